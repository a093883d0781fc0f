// A saved file keeps the line ends it had when read; a new file gets the platform's.

#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/Project.h"
#include "support/ProjectEvents.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// Root folder of the test fixtures, taken from the PLIMO_FIXTURES macro; AnEditChangesOnlyItsLine
// reads a real-world sheet from under it.
const std::string kFixtures = PLIMO_FIXTURES;

// The line breaks of a text by kind: "\r\n", lone "\n" and lone "\r".
struct Breaks {
    int crLf = 0;
    int lf = 0;
    int cr = 0;
};

// A "\r\n" pair counts once, as crLf, and its "\n" is skipped, so it is never also counted as a
// lone LF. A "\r" at the very end counts as a lone CR. For "a\r\nb\nc\r" the result is crLf 1, lf
// 1, cr 1.
Breaks CountBreaks(const std::string& text) {
    Breaks b;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++b.crLf;
            // Together with the loop's own ++i, this steps past the "\n" of the pair.
            ++i;
        } else if (text[i] == '\n') {
            ++b.lf;
        } else if (text[i] == '\r') {
            ++b.cr;
        }
    }
    return b;
}

// A file of a folder opened and read as the editor does.
struct Opened {
    // The project is built fresh for each path. The first item AddPaths returns is the file under
    // test, and it is loaded right away.
    explicit Opened(const std::string& path) {
        project.Format().KeepLayout = false; // the line ends the whole-file layout writes
        // The hook is installed before AddPaths and LoadFileItem, so any error they report lands
        // in errors.
        hooks.ShowError = [this](const std::string& m) { errors.push_back(m); };
        file = AddPaths(project, {path}, nullptr).front();
        LoadFileItem(project, file);
    }
    // Returns what SaveFileItem returns; the tests assert it is true before reading the file back.
    bool Save() { return SaveFileItem(project, file, false); }

    Project project;
    // Declared after project, so it is built from a constructed project and destroyed before it.
    ProjectEvents hooks{project};
    ProjectItem* file = nullptr;
    std::vector<std::string> errors;
};

// Splits on "\n" only, so a "\r" of a CRLF stays at the end of its line. A final "\n" yields a
// trailing empty line, and text without breaks gives one line: "a\nb\n" gives {"a", "b", ""}.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

// Searches depth-first, in child order, for the first Property item with the given name; the item
// passed in is not itself checked. Once a match is found, the remaining children are still visited
// but not searched. Returns null when nothing matches.
ProjectItem* FindDeclaration(ProjectItem* item, const std::string& name) {
    ProjectItem* found = nullptr;
    item->ForEachChild([&](ProjectItem* c) {
        if (!found)
            found =
                c->Kind() == ItemKind::Property && c->Name() == name ? c : FindDeclaration(c, name);
    });
    return found;
}

TEST(LineEndsOnSave, StyleSheetsKeepTheirLineEnds) {
    struct Case {
        std::string text;
        std::string lineBreak;
        bool finalBreak;
    };
    const std::vector<Case> cases = {
        {"a{b:c}\n/* x\n y */\nd{e:f}\n", "\n", true},
        {"a{b:c}\nd{e:f}", "\n", false},
        {"a{b:c}\r\n/* x\r\n y */\r\nd{e:f}\r\n", "\r\n", true},
        {"a{b:c}\r\nd{e:f}", "\r\n", false},
        {"a{b:c}\rd{e:f}\r", "\r", true},
        // A file of one line gets the platform's breaks and keeps its ending.
        {"a{b:c}d{e:f}", "\n", false},
    };
    for (const Case& c : cases) {
        for (bool compact : {false, true}) {
            SCOPED_TRACE(::testing::PrintToString(c.text) + (compact ? " compact" : ""));
            TempDir dir;
            Opened sheet(dir.Write("a.css", c.text));
            // CompactMode is set after the file is read, so it changes only how the sheet is
            // written.
            sheet.project.Format().CompactMode = compact;
            ASSERT_TRUE(sheet.Save());
            const std::string out = dir.Read("a.css");
            Breaks b = CountBreaks(out);
            // Every case, the one-line one too, must come out with at least one break; otherwise
            // the kind checks below would pass with no breaks at all.
            EXPECT_GT(b.crLf + b.lf + b.cr, 0) << out;
            EXPECT_EQ(b.crLf > 0, c.lineBreak == "\r\n") << out;
            EXPECT_EQ(b.lf > 0, c.lineBreak == "\n") << out;
            EXPECT_EQ(b.cr > 0, c.lineBreak == "\r") << out;
            // For the CR case this expects a trailing "\r". For the cases without a final break it
            // expects the output not to end in the case's own break.
            EXPECT_EQ(out.ends_with(c.lineBreak), c.finalBreak) << out;
        }
    }
}

TEST(LineEndsOnSave, NewFilesGetThePlatformsLineEnds) {
    TempDir dir;
    Opened sheet(dir / "new.css");
    // new.css is never written before the save; the tree is filled here by hand rather than read
    // from disk.
    sheet.file->ContentLoaded = true;
    CSSData rule;
    rule.Kind = ItemKind::Selector;
    rule.Name = "a";
    ProjectItem* a = sheet.project.Tree().AddChild(sheet.file, rule);
    CSSData decl;
    decl.Kind = ItemKind::Property;
    decl.Name = "color";
    decl.Value = "red";
    sheet.project.Tree().AddChild(a, decl);
    ASSERT_TRUE(sheet.Save());
    // The expected breaks are LF, with none after the closing brace.
    EXPECT_EQ(dir.Read("new.css"), "a \n{\n    color: red;\n}");
}

// An LF sheet edited in one declaration differs from the same sheet saved unedited only in
// that declaration's line.
TEST(LineEndsOnSave, AnEditChangesOnlyItsLine) {
    // The same text is saved twice in separate folders, once unedited and once with one value
    // changed. Comparing the two isolates the edit from the writer's own reformatting of the rest.
    const std::string original = ReadFileText(kFixtures + "/realworld/normalize.css");
    TempDir dir;
    Opened plain(dir.Write("plain/normalize.css", original));
    ASSERT_TRUE(plain.Save());
    Opened edited(dir.Write("edited/normalize.css", original));
    ProjectItem* lineHeight = FindDeclaration(edited.file, "line-height");
    ASSERT_NE(lineHeight, nullptr);
    lineHeight->Data.Value = "1.5";
    // The value is changed on Data directly, so the file is marked Modified by hand before saving.
    edited.project.SetState(edited.file, FileState::Modified);
    ASSERT_TRUE(edited.Save());

    const std::string before = dir.Read("plain/normalize.css");
    const std::string after = dir.Read("edited/normalize.css");
    // The fixture uses LF, so the edited output must hold no CRLF and no lone CR.
    EXPECT_EQ(CountBreaks(after).crLf + CountBreaks(after).cr, 0);
    EXPECT_TRUE(after.ends_with("}\n"));
    std::vector<std::string> a = SplitLines(before);
    std::vector<std::string> b = SplitLines(after);
    // Equal line counts mean the edit neither added nor removed lines; after that, exactly one
    // line may differ.
    ASSERT_EQ(a.size(), b.size());
    int changed = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            ++changed;
            EXPECT_TRUE(b[i].starts_with("    line-height: 1.5;")) << b[i];
        }
    EXPECT_EQ(changed, 1);
}

// Each page gains a linked style sheet and is saved. The lines the writer adds must use the page's
// own break kind, and no lone CR may appear.
TEST(LineEndsOnSave, DocumentsWriteTheirNewLinesWithTheirOwnBreaks) {
    struct Case {
        std::string name;
        std::string text;
        std::string lineBreak;
    };
    const std::vector<Case> cases = {
        {"a.html",
         "<!DOCTYPE html>\n<html>\n<head>\n<title>t</title>\n</head>\n<body></body>\n</html>\n",
         "\n"},
        {"b.html",
         "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<style>a{b:c}</style>\r\n</head>\r\n</html>\r\n",
         "\r\n"},
        {"c.svg", "<?xml version=\"1.0\"?>\n<svg></svg>\n", "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.Write("s.css", "x{y:z}\n");
        Opened page(dir.Write(c.name, c.text));
        AddFileItem(page.project, dir / "s.css", page.file, InsertMode::LastChild,
                    ItemKind::StyleSheet);
        // Adding the sheet item is followed by marking the page Modified by hand before the save.
        page.project.SetState(page.file, FileState::Modified);
        ASSERT_TRUE(page.Save());
        const std::string out = dir.Read(c.name);
        // The saved text must name the added sheet, which shows the new content was written.
        EXPECT_NE(out.find("s.css"), std::string::npos) << out;
        Breaks b = CountBreaks(out);
        EXPECT_EQ(b.crLf > 0, c.lineBreak == "\r\n") << out;
        EXPECT_EQ(b.lf > 0, c.lineBreak == "\n") << out;
        EXPECT_EQ(b.cr, 0) << out;
    }
}

} // namespace
} // namespace plimo
