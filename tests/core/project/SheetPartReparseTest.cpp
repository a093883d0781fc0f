#include "core/project/SheetPartReparse.h"

#include "core/project/KeptLayout.h"
#include "support/SaveFixture.h"

#include <gtest/gtest.h>
#include <random>

namespace plimo {
namespace {

using namespace save_fixture;

const std::string kSheet = "/* head */\n"
                           "@import url(x.css);\n"
                           "a { color: red; }\n"
                           "@media print {\n"
                           "  b { margin: 0 }\n"
                           "  c { padding: 1px }\n"
                           "}\n"
                           "d { content: \"}\"; background: url(a;b.png) }\n"
                           "/* tail */\n"
                           "e { x: 1 }\n";

// A site that keeps each file's layout, as the editor does by default.
struct LayoutSite : Site {
    LayoutSite() { project.Format().KeepLayout = true; }
};

// The tree a sheet of this text has when it is read whole.
std::string ReadWhole(const std::string& text) {
    LayoutSite s;
    return Dump(s.LoadedFile("whole.css", text));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The code view's text taken into the focused sheet: the part when it can be, else the whole.
PartReparse Take(Project& project, ProjectItem* sheet, const std::string& text) {
    const PartReparse how = ReparseChangedPart(project, sheet, text);
    if (how == PartReparse::Refused)
        CodeEditorChange(project, text);
    return how;
}

TEST(SheetPartReparse, ReadsAsTheWholeTextWouldBe) {
    struct Case {
        const char* what;
        std::string before;
        std::string from; // replaced in before by to
        std::string to;
        PartReparse how;
    };
    const std::vector<Case> cases = {
        {"a value", kSheet, "red", "blue", PartReparse::Part},
        {"a selector typed on", kSheet, "a {", "ab {", PartReparse::Part},
        {"a word after a rule's brace joins the next selector", kSheet, "}\n@media", "} f\n@media",
         PartReparse::Part},
        {"a word before a rule joins its selector", kSheet, "d {", "x d {", PartReparse::Part},
        {"inside @media", kSheet, "margin: 0", "margin: 1", PartReparse::Part},
        {"the @media prelude", kSheet, "@media print", "@media screen", PartReparse::Part},
        {"@media turned into a rule", kSheet, "@media print", "media", PartReparse::Part},
        {"a comment's text", kSheet, "/* head */", "/* header */", PartReparse::Part},
        {"a comment opened", kSheet, "a { color", "/* a { color", PartReparse::Part},
        {"a comment's end taken away", kSheet, "/* head */", "/* head *", PartReparse::Part},
        {"a string with a brace typed", kSheet, "color: red;", "color: \"{\";", PartReparse::Part},
        {"a string's closing quote taken away", kSheet, "\"}\";", "\"};", PartReparse::Part},
        {"a \"(\" left open", kSheet, "url(a;b.png)", "url(a;b.png", PartReparse::Part},
        {"a rule's \"}\" taken away", kSheet, "color: red; }", "color: red; ", PartReparse::Part},
        {"a \"{\" too many", kSheet, "b { margin", "b { { margin", PartReparse::Part},
        {"a \"}\" too many", kSheet, "padding: 1px }", "padding: 1px } }", PartReparse::Part},
        {"rules pasted", kSheet, "d {", "x{y:1}\nz{w:2}\nd {", PartReparse::Part},
        {"a rule deleted", kSheet, "e { x: 1 }\n", "", PartReparse::Part},
        {"everything deleted", kSheet, kSheet, "", PartReparse::Part},
        {"typed at the very end", kSheet, "e { x: 1 }\n", "e { x: 1 }\nf", PartReparse::Part},
        {"typed at the very start", kSheet, "/* head */", "g{} /* head */", PartReparse::Part},
        {"a stray declaration typed", kSheet, "d {", "color: blue;\nd {", PartReparse::Part},
        {"an import's path", kSheet, "x.css", "y.css", PartReparse::Part},
        {"a page's comment marker", kSheet, "/* head */", "<!-- /* head */", PartReparse::Part},
        {"beside a stray declaration", "x: 1;\na{}\nb{}\n", "a{}", "a{y:2}", PartReparse::Refused},
        {"after a string broken earlier", "a{content:\"x}\nb{}\nc{}\n", "c{}", "c{y:1}",
         PartReparse::Refused},
        {"no change", kSheet, "a", "a", PartReparse::Unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutSite s;
        ProjectItem* sheet = s.LoadedFile("a.css", c.before);
        s.project.Focus(sheet);
        s.project.SetState(sheet, FileState::Saved);
        const std::string after = Replaced(c.before, c.from, c.to);
        EXPECT_EQ(Take(s.project, sheet, after), c.how);
        EXPECT_EQ(Dump(sheet), ReadWhole(after));
        // What the code view shows afterwards, and what a save writes, is the text typed.
        EXPECT_EQ(SavedText(s.project, sheet), after);
        EXPECT_EQ(sheet->Data.State, FileState::Modified);
    }
}

// The items the change did not touch stay themselves, open as they were; the rule typed in
// is read again and opens as it was.
TEST(SheetPartReparse, KeepsTheItemsAroundTheChange) {
    LayoutSite s;
    ProjectItem* sheet = s.LoadedFile("a.css", kSheet);
    s.project.Focus(sheet);
    ProjectItem* a = sheet->Child(2);
    ProjectItem* media = sheet->Child(3);
    ProjectItem* d = sheet->Child(4);
    ASSERT_EQ(d->Name(), "d");
    media->Expanded = true;
    d->Expanded = true;
    const std::size_t rows = sheet->ChildCount();

    ASSERT_EQ(ReparseChangedPart(s.project, sheet, Replaced(kSheet, "url(a;b.png)", "none")),
              PartReparse::Part);
    EXPECT_EQ(sheet->ChildCount(), rows);
    EXPECT_EQ(sheet->Child(2), a);
    EXPECT_EQ(sheet->Child(3), media);
    EXPECT_TRUE(media->Expanded);
    EXPECT_EQ(sheet->Child(4)->Name(), "d");
    EXPECT_TRUE(sheet->Child(4)->Expanded);
    EXPECT_EQ(sheet->Child(4)->Child(1)->Data.Value, "none");
}

TEST(SheetPartReparse, RefusedWhenTheItemsNoLongerStandForTheText) {
    // Without a layout nothing tells where the items stood.
    Site plain;
    ProjectItem* sheet = plain.LoadedFile("a.css", kSheet);
    EXPECT_EQ(ReparseChangedPart(plain.project, sheet, kSheet + "f{}"), PartReparse::Refused);

    // A declaration changed in the tree since the text was read: the text no longer says
    // what the rule holds, so the sheet is left for the whole text to be read.
    LayoutSite s;
    sheet = s.LoadedFile("a.css", kSheet);
    ProjectItem* a = sheet->Child(2);
    a->Child(0)->Data.Value = std::string("green");
    const std::string before = Dump(sheet);
    EXPECT_EQ(ReparseChangedPart(s.project, sheet, Replaced(kSheet, "x: 1", "x: 2")),
              PartReparse::Refused);
    EXPECT_EQ(Dump(sheet), before);
}

// Many edits one after the other, each read where it was made whenever it can be: after each,
// the sheet is what reading the whole text gives, and it writes back as the text.
TEST(SheetPartReparse, ManyEditsInARowMatchReadingTheWholeText) {
    LayoutSite s;
    std::string text = kSheet + kSheet;
    ProjectItem* sheet = s.LoadedFile("a.css", text);
    s.project.Focus(sheet);
    std::mt19937 random(27);
    const std::string pieces[] = {"{", "}", ";",        ":", "/*", "*/", "\"",     "'",
                                  "(", ")", "@media x", "a", " ",  "\n", "b{c:d}", "--"};
    int parts = 0;
    for (int edit = 0; edit < 300; ++edit) {
        const std::size_t at = random() % (text.size() + 1);
        const std::size_t cut = std::min<std::size_t>(random() % 4, text.size() - at);
        std::string typed;
        for (unsigned n = random() % 3; n > 0; --n)
            typed += pieces[random() % std::size(pieces)];
        text.replace(at, cut, typed);
        SCOPED_TRACE("edit " + std::to_string(edit) + ": " + text);
        parts += Take(s.project, sheet, text) == PartReparse::Part;
        ASSERT_EQ(Dump(sheet), ReadWhole(text));
        ASSERT_EQ(SavedText(s.project, sheet), text);
    }
    // Most edits of a sheet this small still touch only a part of it.
    EXPECT_GT(parts, 100);
}

} // namespace
} // namespace plimo
