#include "support/RoundTripFixture.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace plimo {
namespace {

using namespace round_trip_fixture;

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
              "stylesheet [https://fonts.example.com/css2?family=Roboto:wght@400;700&"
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
    // The style element keeps its start tag as written: no type is added.
    const std::string expected = input.substr(0, styleAt) +
                                 "<style>\n"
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
