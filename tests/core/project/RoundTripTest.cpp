// Real style sheets and broken input, loaded and saved as the editor does.

#include "core/engine/StringUtils.h"
#include "core/project/CaseRules.h"
#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/StyleTextParser.h"
#include "support/ProjectEvents.h"
#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace plimo {
namespace {

namespace fs = std::filesystem;

const std::string kFixtures = PLIMO_FIXTURES;

FormatSettings Format(bool compact) {
    FormatSettings f;
    f.CompactMode = compact;
    return f;
}

// A project holding one file of a folder, read as the editor reads it.
class LoadedFile {
public:
    explicit LoadedFile(const std::string& path, bool splitShorthands = true) {
        project.SetShorthands(splitShorthands ? ShorthandMode::Always : ShorthandMode::Keep);
        hooks.ShowError = [this](const std::string& m) { errors.push_back(m); };
        ProjectItem* folder = AddRootDirectory(project, std::string(DirectoryPart(path)));
        file = AddFileItem(project, path, folder, InsertMode::LastChild, ItemKind::StyleSheet);
        LoadFileItem(project, file);
    }

    Project project;
    ProjectEvents hooks{project};
    ProjectItem* file = nullptr;
    std::vector<std::string> errors;
};

// One item of a style tree with the at-rules it sits in.
struct Entry {
    std::vector<std::string> atRules;
    ItemKind kind;
    std::string name;
    std::string value;
    bool important;
    bool operator==(const Entry&) const = default;
};

std::string Describe(const Entry& e) {
    std::string out;
    for (const auto& a : e.atRules)
        out += a + " > ";
    return out + std::string(KindWord(e.kind)) + " [" + e.name + "] [" + e.value + "]" +
           (e.important ? " !important" : "");
}

void Flatten(const ProjectItem* item, std::vector<std::string>& atRules, std::vector<Entry>& out) {
    item->ForEachChild([&](const ProjectItem* c) {
        if (!c->Visible)
            return;
        bool file = c->IsKind(FileKinds);
        out.push_back({atRules, c->Kind(), c->Name(), file ? std::string() : c->Data.Value,
                       c->Data.Important});
        if (c->Kind() == ItemKind::Media)
            atRules.push_back(c->Name());
        Flatten(c, atRules, out);
        if (c->Kind() == ItemKind::Media)
            atRules.pop_back();
    });
}

std::vector<Entry> Flatten(const ProjectItem* item) {
    std::vector<Entry> out;
    std::vector<std::string> atRules;
    Flatten(item, atRules, out);
    return out;
}

testing::AssertionResult SameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!(a[i] == b[i]))
            return testing::AssertionFailure()
                   << "item " << i << " differs:\n  " << Describe(a[i]) << "\n  " << Describe(b[i]);
    if (a.size() != b.size())
        return testing::AssertionFailure()
               << a.size() << " items against " << b.size()
               << "; the first extra one: " << Describe(a.size() > n ? a[n] : b[n]);
    return testing::AssertionSuccess();
}

// The tree's shape and content, one line per item; with written case, the names as the
// writer's case rules give them.
void Dump(const ProjectItem* item, int depth, bool writtenCase, std::string& out) {
    item->ForEachChild([&](const ProjectItem* c) {
        if (!c->Visible)
            return;
        std::string name = c->Name();
        if (writtenCase && c->Kind() == ItemKind::Selector)
            name = SelectorCase(name, false);
        if (writtenCase && c->Kind() == ItemKind::Property)
            name = PropertyCase(name, false);
        out += std::string(std::size_t(depth) * 2, ' ') + std::string(KindWord(c->Kind())) + " [" +
               name + "] [" + (c->IsKind(FileKinds) ? "" : c->Data.Value) + "]" +
               (c->Data.Important ? " !" : "") + "\n";
        Dump(c, depth + 1, writtenCase, out);
    });
}

std::string Dump(const ProjectItem* item, bool writtenCase = false) {
    std::string out;
    Dump(item, 0, writtenCase, out);
    return out;
}

// Equal texts; on failure only the first difference is shown, not megabytes.
testing::AssertionResult SameText(const std::string& a, const std::string& b) {
    if (a == b)
        return testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    std::size_t from = at > 80 ? at - 80 : 0;
    return testing::AssertionFailure()
           << "sizes " << a.size() << " and " << b.size() << ", first difference at " << at
           << ":\n  " << testing::PrintToString(a.substr(from, 160)) << "\n  "
           << testing::PrintToString(b.substr(from, 160));
}

// How often each byte that is not blank occurs. The writer ends every declaration with
// ";", so a ";" just before a "}" is not counted on either side.
std::array<std::size_t, 256> NonBlankCounts(const std::string& text) {
    std::array<std::size_t, 256> counts{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsBlank(text[i]))
            continue;
        if (c == ';') {
            std::size_t next = i + 1;
            while (next < text.size() && IsBlank(text[next]))
                ++next;
            if (next < text.size() && text[next] == '}')
                continue;
        }
        ++counts[c];
    }
    return counts;
}

testing::AssertionResult SameNonBlankCharacters(const std::string& in, const std::string& out) {
    auto a = NonBlankCounts(in);
    auto b = NonBlankCounts(out);
    if (a == b)
        return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure();
    for (int c = 0; c < 256; ++c)
        if (a[std::size_t(c)] != b[std::size_t(c)])
            failure << "byte " << c << ": " << a[std::size_t(c)] << " in, " << b[std::size_t(c)]
                    << " out\n";
    return failure;
}

std::size_t CountRules(const ProjectItem* item) {
    std::size_t n = 0;
    item->ForEachChild([&](const ProjectItem* c) {
        n += (c->Kind() == ItemKind::Selector ? 1 : 0) + CountRules(c);
    });
    return n;
}

// Carriage returns that the items themselves hold (comments, multi-line at-rule preludes).
std::size_t CarriageReturnsInItems(const ProjectItem* item) {
    std::size_t n = 0;
    item->ForEachChild([&](const ProjectItem* c) {
        n += std::size_t(std::count(c->Name().begin(), c->Name().end(), '\r'));
        if (!c->IsKind(FileKinds))
            n += std::size_t(std::count(c->Data.Value.begin(), c->Data.Value.end(), '\r'));
        n += CarriageReturnsInItems(c);
    });
    return n;
}

// The sheets are LF files: the writer adds no CR, so every CR is one the items hold.
void ExpectWrittenBreaksAreLf(const std::string& text, const ProjectItem* sheet) {
    EXPECT_EQ(std::size_t(std::count(text.begin(), text.end(), '\r')),
              CarriageReturnsInItems(sheet));
}

// The words of a value: blanks and commas outside quotes and parentheses separate them;
// blanks inside a word do not count (a split writes url( a ) as url(a)).
std::vector<std::string> ValueWords(const std::string& value) {
    std::vector<std::string> words;
    std::string word;
    int depth = 0;
    char quote = 0;
    for (char c : value + " ") {
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && (IsBlank(c) || c == ',')) {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            continue;
        }
        if (!IsBlank(c))
            word += c;
    }
    return words;
}

// Each value word of each rule (keyed by its at-rules and selector) of one tree is found
// among the value words of the same rule in the other.
testing::AssertionResult ValueWordsKept(const ProjectItem* unsplit, const ProjectItem* split) {
    auto collect = [](const ProjectItem* file) {
        std::map<std::string, std::set<std::string>> words;
        std::vector<std::string> path;
        std::function<void(const ProjectItem*)> walk = [&](const ProjectItem* item) {
            item->ForEachChild([&](const ProjectItem* c) {
                if (c->Kind() == ItemKind::Property) {
                    std::string key;
                    for (const auto& p : path)
                        key += p + " > ";
                    for (auto& w : ValueWords(c->Data.Value))
                        words[key].insert(w);
                    return;
                }
                path.push_back(c->Name());
                walk(c);
                path.pop_back();
            });
        };
        walk(file);
        return words;
    };
    auto before = collect(unsplit);
    auto after = collect(split);
    for (const auto& [rule, words] : before)
        for (const auto& w : words)
            if (!after[rule].contains(w))
                return testing::AssertionFailure() << "\"" << w << "\" of " << rule << " is lost";
    return testing::AssertionSuccess();
}

TEST(RoundTrip, RealWorldStyleSheets) {
    const std::vector<std::string> names = {"normalize.css", "bootstrap.css", "bootstrap.min.css",
                                            "bulma.css", "bulma.min.css"};
    for (const std::string& name : names) {
        const std::string input = ReadFileText(kFixtures + "/realworld/" + name);
        ASSERT_FALSE(input.empty()) << name;
        for (auto [compact, split] : {std::pair{false, false}, std::pair{true, false},
                                      std::pair{false, true}, std::pair{true, true}}) {
            SCOPED_TRACE(name + (compact ? " compact" : " normal") +
                         (split ? ", shorthands split" : ", shorthands kept"));
            TempDir dir;
            dir.Write(name, input);
            LoadedFile first(dir / name, split);
            ASSERT_EQ(first.file->Data.State, FileState::Loaded);
            first.project.Format() = Format(compact);
            const std::vector<Entry> read = Flatten(first.file);
            ASSERT_GT(read.size(), 100u);

            ASSERT_TRUE(SaveFileItem(first.project, first.file, false));
            ASSERT_TRUE(first.errors.empty()) << first.errors.front();
            const std::string output = dir.Read(name);
            EXPECT_TRUE(SameText(dir.Read(name + ".bak"), input));
            EXPECT_TRUE(SameText(output, DocumentText(first.file, Format(compact))));

            LoadedFile second(dir / name, split);
            // Every selector, declaration, comment, @import and at-rule comes back, inside
            // the same at-rules, and the tree has the same shape.
            EXPECT_TRUE(SameEntries(read, Flatten(second.file)));
            EXPECT_TRUE(SameText(Dump(first.file), Dump(second.file)));
            // A second save changes nothing.
            EXPECT_TRUE(SameText(DocumentText(second.file, Format(compact)), output));
            if (split) {
                // Split or not, every value word stays in its rule.
                TempDir original;
                original.Write(name, input);
                LoadedFile kept(original / name, false);
                EXPECT_TRUE(ValueWordsKept(kept.file, first.file));
                EXPECT_TRUE(ValueWordsKept(kept.file, second.file));
            } else {
                // No character is lost or made up on the way.
                EXPECT_TRUE(SameNonBlankCharacters(input, output));
            }
            ExpectWrittenBreaksAreLf(output, first.file);
        }
    }
}

TEST(RoundTrip, Latin1BytesComeBackUnchanged) {
    const std::string input = ReadFileText(kFixtures + "/latin1.css");
    ASSERT_NE(input.find('\xE9'), std::string::npos);
    for (auto [compact, split] : {std::pair{false, false}, std::pair{true, false},
                                  std::pair{false, true}, std::pair{true, true}}) {
        SCOPED_TRACE(std::string(compact ? "compact" : "normal") + (split ? ", split" : ""));
        TempDir dir;
        dir.Write("latin1.css", input);
        LoadedFile loaded(dir / "latin1.css", split);
        loaded.project.Format() = Format(compact);
        ASSERT_TRUE(SaveFileItem(loaded.project, loaded.file, false));
        const std::string output = dir.Read("latin1.css");

        // Each word with a byte above 127 (in values, strings and comments) is there as it
        // was, with no conversion on the way.
        std::istringstream words(input);
        int checked = 0;
        for (std::string word; words >> word;) {
            if (std::none_of(word.begin(), word.end(), [](char c) { return c & 0x80; }))
                continue;
            ++checked;
            EXPECT_NE(output.find(word), std::string::npos) << testing::PrintToString(word);
        }
        EXPECT_GE(checked, 8);
        if (!split) {
            EXPECT_TRUE(SameNonBlankCharacters(input, output));
        }

        std::vector<Entry> items = Flatten(loaded.file);
        auto has = [&](ItemKind kind, const std::string& name, const std::string& value) {
            return std::any_of(items.begin(), items.end(), [&](const Entry& e) {
                return e.kind == kind && e.name == name && e.value == value;
            });
        };
        EXPECT_TRUE(has(ItemKind::Property, "font-family", "Caf\xE9 Sans, Georgia, serif"));
        EXPECT_TRUE(has(ItemKind::Property, "content", "\"\xA3 \""));
        EXPECT_TRUE(has(ItemKind::Property, "content", "\"\xB0" + "C \xFC\""s));
        EXPECT_TRUE(has(ItemKind::Comment, "/* Grad Celsius, gr\xFCn */", ""));
        LoadedFile again(dir / "latin1.css", split);
        EXPECT_TRUE(SameEntries(items, Flatten(again.file)));
    }
}

// --- bad input

TEST(RoundTrip, MissingFile) {
    TempDir dir;
    LoadedFile missing(dir / "missing.css");
    EXPECT_EQ(missing.file->Data.State, FileState::Added);
    EXPECT_TRUE(missing.file->ContentLoaded);
    EXPECT_TRUE(missing.errors.empty());
    // Saving makes the file from what the item holds.
    ParseStyleText(missing.project, missing.file, "a{x:1}");
    ASSERT_TRUE(SaveFileItem(missing.project, missing.file, false));
    EXPECT_NE(dir.Read("missing.css").find("a \n{\n    x: 1;\n}"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "missing.css.bak"));
}

TEST(RoundTrip, FolderPassedAsAStyleSheet) {
    TempDir dir;
    dir.Write("folder.css/inside.css", "a{x:1}");
    Project p;
    ProjectEvents hooks{p};
    std::vector<std::string> errors;
    hooks.ShowError = [&](const std::string& m) { errors.push_back(m); };
    CSSData data;
    data.Kind = ItemKind::StyleSheet;
    data.Name = "folder.css";
    data.State = FileState::Added;
    ProjectItem* sheet = p.Tree().AddChild(AddRootDirectory(p, dir.Path().string()), data);

    // A folder reads as empty, whether as a file item or as a path to parse.
    LoadFileItem(p, sheet);
    EXPECT_EQ(sheet->ChildCount(), 0u);
    EXPECT_EQ(sheet->Data.State, FileState::Added);
    ParseStyleText(p, sheet, dir / "folder.css", ParseMode::Normal, true);
    EXPECT_EQ(sheet->ChildCount(), 0u);

    // Saving never writes over the folder; the user is told.
    ParseStyleText(p, sheet, "b{y:2}");
    EXPECT_FALSE(SaveFileItem(p, sheet, false));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
    EXPECT_TRUE(fs::is_directory(dir / "folder.css"));
    EXPECT_EQ(dir.Read("folder.css/inside.css"), "a{x:1}");
    EXPECT_FALSE(fs::exists(dir / "folder.css.temp"));
    EXPECT_FALSE(fs::exists(dir / "folder.css.bak"));
}

// binary.bin is not text: it is refused and never saved
// (FileCommands.BinaryFileIsShownAndNeverWrittenOver).
const std::vector<std::string> kBadFiles = {"unclosed-comment.css", "unclosed-string.css",
                                            "no-tags.html", "nul-byte.css", "broken.html"};

TEST(RoundTrip, BadFilesAsStyleSheets) {
    for (const std::string& name : kBadFiles) {
        const std::string input = ReadFileText(kFixtures + "/bad/" + name);
        ASSERT_FALSE(input.empty()) << name;
        for (bool compact : {false, true}) {
            SCOPED_TRACE(name + (compact ? " compact" : " normal"));
            TempDir dir;
            const std::string sheetName = name + ".css";
            dir.Write(sheetName, input);
            LoadedFile first(dir / sheetName);
            ASSERT_EQ(first.file->Kind(), ItemKind::StyleSheet);
            first.project.Format() = Format(compact);
            ASSERT_TRUE(SaveFileItem(first.project, first.file, false));
            EXPECT_TRUE(first.errors.empty());
            EXPECT_EQ(first.file->Data.State, FileState::Saved);
            const std::string output = dir.Read(sheetName);
            EXPECT_FALSE(output.empty());

            // Whatever was made of it is made again from what was written (names in the
            // case the writer gives them).
            LoadedFile second(dir / sheetName);
            std::string expected = Dump(first.file, true);
            // A comment that ran to the end of the file is written closed.
            if (name == "unclosed-comment.css")
                expected.insert(expected.rfind("] []"), "*/");
            EXPECT_TRUE(SameText(expected, Dump(second.file)));
            EXPECT_TRUE(SameText(DocumentText(second.file, Format(compact)), output));
        }
    }
}

TEST(RoundTrip, UnclosedCommentSwallowsTheRest) {
    const std::string input = ReadFileText(kFixtures + "/bad/unclosed-comment.css");
    TempDir dir;
    dir.Write("a.css", input);
    LoadedFile loaded(dir / "a.css");
    const std::string comment = input.substr(input.find("/* never closed"));
    EXPECT_EQ(Dump(loaded.file), "selector [body] []\n"
                                 "  property [margin] [0]\n"
                                 "  property [color] [#222]\n"
                                 "comment [" +
                                     Trim(comment) + "] []\n");
    ASSERT_TRUE(SaveFileItem(loaded.project, loaded.file, false));
    const std::string output = dir.Read("a.css");
    // Written closed, so that reading the saved file again does not swallow what follows.
    EXPECT_EQ(output.substr(output.find("/*")), Trim(comment) + "*/\n");
}

TEST(RoundTrip, UnclosedStringEndsAtTheLineBreak) {
    TempDir dir;
    dir.Write("a.css", ReadFileText(kFixtures + "/bad/unclosed-string.css"));
    LoadedFile loaded(dir / "a.css");
    EXPECT_EQ(Dump(loaded.file), "selector [.note::before] []\n"
                                 "  property [content] [\"abc\n  color: red]\n"
                                 "selector [.next] []\n"
                                 "  property [color] [blue]\n");
}

TEST(RoundTrip, NulBytesSurviveLoadAndSave) {
    const std::string input = ReadFileText(kFixtures + "/bad/nul-byte.css");
    ASSERT_EQ(std::count(input.begin(), input.end(), '\0'), 2);
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "normal");
        TempDir dir;
        dir.Write("a.css", input);
        LoadedFile loaded(dir / "a.css");
        EXPECT_EQ(Dump(loaded.file), "selector [h1] []\n"
                                     "  property [font-size] [2em]\n"
                                     "comment [/* a comment with a NUL \0 byte in it */] []\n"
                                     "selector [.a] []\n"
                                     "  property [color] [red]\n"
                                     "selector [.b] []\n"
                                     "  property [font-family] [Fo\0o, serif]\n"
                                     "  property [margin] [0]\n"
                                     "selector [.c] []\n"
                                     "  property [color] [blue]\n"s);
        loaded.project.Format() = Format(compact);
        ASSERT_TRUE(SaveFileItem(loaded.project, loaded.file, false));
        const std::string output = dir.Read("a.css");
        EXPECT_EQ(std::count(output.begin(), output.end(), '\0'), 2);
        EXPECT_NE(output.find("Fo\0o, serif;"s), std::string::npos);
        EXPECT_NE(output.find("/* a comment with a NUL \0 byte in it */"s), std::string::npos);
        EXPECT_TRUE(SameNonBlankCharacters(input, output));
    }
}

TEST(RoundTrip, MarkupWithoutTags) {
    const std::string input = ReadFileText(kFixtures + "/bad/no-tags.html");
    for (const std::string name : {"page.html", "page.xml"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        dir.Write(name, input);
        LoadedFile loaded(dir / name);
        EXPECT_EQ(loaded.file->ChildCount(), 0u);
        EXPECT_EQ(loaded.file->Data.State, FileState::Loaded);
        ASSERT_TRUE(SaveFileItem(loaded.project, loaded.file, false));
        EXPECT_EQ(dir.Read(name), input);
    }
}

TEST(RoundTrip, BrokenHTMLDocument) {
    const std::string input = ReadFileText(kFixtures + "/bad/broken.html");
    const std::string link = "<link rel=stylesheet type=text/css href=css/main.css>\n";
    ASSERT_NE(input.find(link), std::string::npos);
    TempDir dir;
    dir.Write("broken.html", input);
    LoadedFile loaded(dir / "broken.html");
    // Only the head is read: the link before the body; the unclosed style block in the
    // body is the page's own text.
    EXPECT_EQ(Dump(loaded.file), "stylesheet [css/main.css] []\n");
    ASSERT_TRUE(SaveFileItem(loaded.project, loaded.file, false));
    // The head has no end tag: the link stays where it stands, and nothing comes before
    // the doctype; the page is written back as it was read.
    EXPECT_TRUE(SameText(dir.Read("broken.html"), input));
}

// A web author opens an HTML5 page, changes one declaration and saves: the saved page
// differs only in the style block, which the writer lays out anew where it stood.
TEST(RoundTrip, HTML5PageChangesOnlyWhereEdited) {
    const std::string input = ReadFileText(kFixtures + "/html5/index.html");
    ASSERT_FALSE(input.empty());
    TempDir dir;
    fs::copy(kFixtures + "/html5", dir.Path(), fs::copy_options::recursive);
    LoadedFile loaded(dir / "index.html");
    EXPECT_EQ(Dump(loaded.file),
              "stylesheet [https://fonts.example.com/css2?family=Roboto:wght@400;700&amp;"
              "display=swap] []\n"
              "stylesheet [css/site.css] []\n"
              "stylesheet [css/contrast.css] []\n"
              "stylesheet [css/print.css] []\n"
              "selector [h1] []\n"
              "  property [color] [navy]\n"
              "selector [.lead] []\n"
              "  property [font-size] [1.25rem]\n");
    ProjectItem* color = loaded.file->Child(4)->Child(0);
    color->Data.Value = "maroon";
    loaded.project.MarkModified(color);
    ASSERT_TRUE(SaveFileItem(loaded.project, loaded.file, false));

    const std::size_t styleAt = input.find("<style>");
    const std::size_t bodyAt = input.find("<body>");
    const std::string expected = input.substr(0, styleAt) +
                                 "<style type=\"text/css\">\n"
                                 "h1 \n{\n    color: maroon;\n}\n\n"
                                 ".lead \n{\n    font-size: 1.25rem;\n}\n"
                                 "</style>\n" +
                                 input.substr(bodyAt);
    EXPECT_TRUE(SameText(dir.Read("index.html"), expected));
    EXPECT_EQ(dir.Read("index.html.bak"), input);
    // The linked files were never written: the local ones are unchanged, the font service
    // left no file behind.
    for (const char* sheet : {"css/site.css", "css/contrast.css", "css/print.css"})
        EXPECT_EQ(dir.Read(sheet), ReadFileText(kFixtures + "/html5/" + sheet)) << sheet;
    EXPECT_FALSE(fs::exists(dir / "https:"));
    EXPECT_TRUE(loaded.errors.empty());
}

TEST(RoundTrip, LargeStyleSheet) {
    const std::string piece = ReadFileText(kFixtures + "/realworld/bootstrap.min.css");
    ASSERT_FALSE(piece.empty());
    const std::size_t copies = 50'000'000 / piece.size() + 1;
    TempDir dir;
    dir.Write("piece.css", piece);
    std::size_t rulesPerPiece = CountRules(LoadedFile(dir / "piece.css").file);
    ASSERT_GT(rulesPerPiece, 1000u);
    {
        std::string big;
        big.reserve(piece.size() * copies);
        for (std::size_t i = 0; i < copies; ++i)
            big += piece;
        ASSERT_GE(big.size(), 50'000'000u);
        dir.Write("big.css", big);
    }
    LoadedFile loaded(dir / "big.css");
    EXPECT_EQ(CountRules(loaded.file), rulesPerPiece * copies);
    const std::string output = DocumentText(loaded.file, Format(true));
    EXPECT_GT(output.size(), 40'000'000u);
    EXPECT_TRUE(output.starts_with("@charset \"UTF-8\";\n"));
}

TEST(FileCommands, SaveThatCannotMakeItsTempFile) {
    TempDir dir;
    Project p;
    ProjectEvents hooks{p};
    std::vector<std::string> errors;
    hooks.ShowError = [&](const std::string& m) { errors.push_back(m); };
    ProjectItem* folder = AddRootDirectory(p, dir.Path().string());
    // The file's folder does not exist, so its ".temp" file cannot be made.
    ProjectItem* lost =
        AddFileItem(p, dir / "missing/a.css", folder, InsertMode::LastChild, ItemKind::StyleSheet);
    LoadFileItem(p, lost);
    ParseStyleText(p, lost, "a{x:1}");
    ASSERT_EQ(lost->Data.State, FileState::Modified);
    ASSERT_EQ(FileNameOf(lost), dir / "missing/a.css");

    EXPECT_FALSE(SaveFileItem(p, lost, false));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(dir / "missing/a.css"), std::string::npos) << errors[0];
    EXPECT_EQ(lost->Data.State, FileState::Modified);
    EXPECT_FALSE(fs::exists(dir / "missing"));

    // The same when the old ".bak" copy is in the way: the old file stays as it was.
    dir.Write("b.css", "b{y:2}");
    ProjectItem* blocked =
        AddFileItem(p, dir / "b.css", folder, InsertMode::LastChild, ItemKind::StyleSheet);
    LoadFileItem(p, blocked);
    dir.Write("b.css.bak/keep", "x");
    EXPECT_FALSE(SaveFileItem(p, blocked, false));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(blocked->Data.State, FileState::Loaded);
    EXPECT_EQ(dir.Read("b.css"), "b{y:2}");
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
        EXPECT_NE(entry.path().extension(), ".temp") << entry.path();
}

} // namespace
} // namespace plimo
