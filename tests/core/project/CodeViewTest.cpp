/*
 * Tests the code view in two directions. CodeViewContentFor picks the text and highlighting shown
 * for an item, and CodeEditorChange parses edited text back into the focused item. Most tests
 * build a project, either by hand with TempDir, Project and the tree's AddChild or through the
 * save fixture's Site. Each then focuses an item, feeds text to CodeEditorChange and compares the
 * sheet's Dump, file state, expansion and focus. A round-trip test types each item's shown text
 * back, in both formatting modes, and expects unchanged items. Further tests cover typing into an
 * empty project, a bare selector as the whole sheet, and text typed with a directory focused.
 */
#include "support/SaveFixture.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace plimo {
namespace {

using namespace save_fixture;

// --- the code view

TEST(CodeView, ContentPerItemKind) {
    TempDir dir;
    dir.Write("d.xml", "<?xml version=\"1.0\"?>\n<r/>\n");
    dir.Write("d.svg", "<svg/>");
    Project p;
    // Compact mode shapes the expected texts below: a rule prints on one line as "a{x:1;}", while
    // a media block still puts its braces on their own lines.
    p.Format().CompactMode = true;
    ProjectItem* folder = AddRootDirectory(p, dir.Path().string());
    // Adds a child of the given kind below parent and returns it. The value is left empty unless
    // given, as for the property and the HTML and XHTML documents whose shown text is their value.
    auto add = [&](ProjectItem* parent, ItemKind kind, std::string name, std::string value = {}) {
        CSSData d;
        d.Kind = kind;
        d.Name = std::move(name);
        d.Value = std::move(value);
        return p.Tree().AddChild(parent, std::move(d));
    };
    ProjectItem* sheet = add(folder, ItemKind::StyleSheet, "s.css");
    // Marked as loaded so that the hand-built children below stand as the sheet's content.
    sheet->ContentLoaded = true;
    ProjectItem* media = add(sheet, ItemKind::Media, "@media print");
    ProjectItem* rule = add(media, ItemKind::Selector, "a");
    ProjectItem* declaration = add(rule, ItemKind::Property, "x", "1");
    ProjectItem* comment = add(sheet, ItemKind::Comment, "/* c */");
    ProjectItem* atRule = add(sheet, ItemKind::AtRule, "@charset \"x\"");
    // The XML and SVG items get no value, yet their expected text is exactly what was written to
    // d.xml and d.svg in the folder above.
    ProjectItem* xml = add(folder, ItemKind::XMLDocument, "d.xml");
    ProjectItem* svg = add(folder, ItemKind::SVGDocument, "d.svg");
    ProjectItem* xhtml = add(folder, ItemKind::XHTMLDocument, "d.xhtml", "<p>x</p>");
    ProjectItem* html = add(folder, ItemKind::HTMLDocument, "d.html", "<p>y</p>");
    ProjectItem* other = add(folder, ItemKind::OtherFile, "o.txt", "text");

    struct Case {
        const char* what;
        ProjectItem* item;
        std::string text;
        Highlighting highlighting;
    };
    // The expected results differ by kind. A null item and a directory show empty CSS, and another
    // file shows empty text with highlighting left unchanged. An at-rule alone shows nothing, but
    // inside its sheet it gains a ";". A sheet joins its children with newlines.
    const std::vector<Case> cases = {
        {"nothing", nullptr, "", Highlighting::CSS},
        {"declaration", declaration, "x:1;", Highlighting::CSSDeclaration},
        {"rule", rule, "a{x:1;}", Highlighting::CSS},
        {"media", media, "@media print\n{\na{x:1;}\n}", Highlighting::CSS},
        {"comment", comment, "/* c */", Highlighting::CSS},
        {"style sheet", sheet, "@media print\n{\na{x:1;}\n}\n/* c */\n@charset \"x\";",
         Highlighting::CSS},
        {"xml", xml, "<?xml version=\"1.0\"?>\n<r/>\n", Highlighting::XML},
        {"svg", svg, "<svg/>", Highlighting::XML},
        {"xhtml", xhtml, "<p>x</p>", Highlighting::HTML},
        {"html", html, "<p>y</p>", Highlighting::HTML},
        {"other file", other, "", Highlighting::Unchanged},
        {"directory", folder, "", Highlighting::CSS},
        {"at-statement", atRule, "", Highlighting::CSS},
    };
    // SCOPED_TRACE names the failing case in the test output.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CodeViewContent content = CodeViewContentFor(p, c.item);
        EXPECT_EQ(content.text, c.text);
        EXPECT_EQ(content.highlighting, c.highlighting);
    }
}

TEST(CodeView, EditParsesTheTextIntoTheFocusedItem) {
    struct Case {
        const char* what;
        std::string css;      // the sheet
        // For example, 0 focuses the sheet itself, 1 its first rule, and 2 with "a{x:1}" the
        // declaration x.
        int depth;            // the item to focus: this many first children down from the sheet
        std::string typed;    // the code view's new text
        std::string expected; // the sheet afterwards
    };
    // Only the focused item's own kind is taken from the text. In the rule case the trailing
    // "ignored{}" is dropped. In the sheet case the @import turns into a stylesheet item.
    const std::vector<Case> cases = {
        {"declaration", "a{x:1}", 2, "color: blue !important /* why */",
         "selector [a] []\n  property [color] [blue] !\n    comment [/* why */] []\n"},
        {"rule", "a{x:1}", 1, "h2 { margin: 0; /* c */ } ignored{}",
         "selector [h2] []\n  property [margin] [0]\n  comment [/* c */] []\n"},
        {"media", "@media print{a{x:1}}", 1, "@media screen { p { y: 2 } q{} }",
         "media [@media screen] []\n  selector [p] []\n    property [y] [2]\n"
         "  selector [q] []\n"},
        {"comment", "/* old */", 1, "/* new */", "comment [/* new */] []\n"},
        {"sheet", "a{x:1}", 0, "b{y:2} /* c */ @import \"z.css\";",
         "selector [b] []\n  property [y] [2]\ncomment [/* c */] []\n"
         "stylesheet [@import \"z.css\"] []\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Site s;
        ProjectItem* sheet = s.LoadedFile("a.css", c.css);
        ProjectItem* focus = sheet;
        for (int i = 0; i < c.depth; ++i)
            focus = focus->FirstChild();
        s.project.Focus(focus);
        // A null focus in the result means focus stays with the edited item.
        CodeEditResult r = CodeEditorChange(s.project, c.typed);
        EXPECT_EQ(r.focus, nullptr);
        EXPECT_EQ(Dump(sheet), c.expected);
        EXPECT_EQ(sheet->Data.State, FileState::Modified);
        // The same item pointer is still expanded and focused afterwards, so the edit rebuilds
        // what lies below it rather than replacing the item.
        EXPECT_TRUE(focus->Expanded);
        EXPECT_EQ(s.project.Focused(), focus);
    }
}

TEST(CodeView, EditOfADocument) {
    Site s;
    ProjectItem* html = s.LoadedFile("a.html", "<html><head></head></html>");
    s.project.Focus(html);
    const std::string typed =
        "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"x.css\">"
        "<style>p{x:1}</style></head><body></body></html>";
    CodeEditorChange(s.project, typed);
    EXPECT_EQ(html->Data.Value, typed);
    EXPECT_EQ(Dump(html), "stylesheet [x.css] []\nselector [p] []\n  property [x] [1]\n");
    EXPECT_EQ(html->Data.State, FileState::Modified);

    ProjectItem* xml = s.LoadedFile("a.xml", "<?xml version=\"1.0\"?>\n<r/>\n");
    s.project.Focus(xml);
    CodeEditorChange(s.project,
                     "<?xml version=\"1.0\"?>\n<?xml-stylesheet type=\"text/css\" href=\"y.css\"?>"
                     "\n<r/>\n");
    EXPECT_EQ(Dump(xml), "stylesheet [y.css] []\n");
    EXPECT_EQ(xml->Data.State, FileState::Modified);
}

// The items read again from the typed text open where the user had opened them.
TEST(CodeView, AnEditKeepsTheItemsBelowOpen) {
    // Three top-level items: a, @media print holding b and c, then d.
    const std::string css = "a{x:1} @media print{b{y:2} c{z:3}} d{w:4}";
    struct Case {
        const char* what;
        std::string typed;
        std::string open; // the open items below the sheet, depth first
    };
    // With a rule added first, a is still open rather than the new e. With the first rule renamed,
    // the new name a2 is open. Removing it leaves only media and c open.
    const std::vector<Case> cases = {
        {"unchanged", css, "a | @media print | c"},
        {"a comment added at the end", css + " /* more */", "a | @media print | c"},
        {"a rule added first", "e{} " + css, "a | @media print | c"},
        {"the open rule renamed", "a2{x:1} @media print{b{y:2} c{z:3}} d{w:4}",
         "a2 | @media print | c"},
        {"the open rule removed", "@media print{b{y:2} c{z:3}} d{w:4}", "@media print | c"},
        {"nothing left", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Site s;
        ProjectItem* sheet = s.LoadedFile("a.css", css);
        ASSERT_EQ(sheet->ChildCount(), 3u);
        ProjectItem* media = sheet->Child(1);
        // Opens a, the media block and its second rule c before the edit.
        for (ProjectItem* item : {sheet->Child(0), media, media->Child(1)})
            item->Expanded = true;
        s.project.Focus(sheet);
        CodeEditorChange(s.project, c.typed);
        std::string open;
        // Collects, depth first, each expanded item strictly below the sheet and joins their names
        // with " | ". Returning true keeps the walk going.
        s.project.Tree().Walk([&](ProjectItem* item) {
            if (item != sheet && sheet->IsAncestorOf(item) && item->Expanded)
                open += (open.empty() ? "" : " | ") + item->Name().str();
            return true;
        });
        EXPECT_EQ(open, c.open);
        EXPECT_TRUE(sheet->Expanded);
    }
}

TEST(CodeView, TextShownIsParsedBackToTheSameItems) {
    // The sheet mixes at-rules, comments, a compound selector, !important, a comment inside a
    // declaration, a url string holding ";{}" and a nested "&:hover" rule, so each shown text must
    // survive being parsed again.
    const std::string css = "@charset \"UTF-8\";\n/* head */\n@import url(x.css) screen;\n"
                            "h1, h2 > a:hover { color: red !important; margin: 0 /* m */ }\n"
                            "@media (min-width: 600px) { .a { x: url(\"a;b{}.png\") } }\n"
                            ".n { color: red; &:hover { color: blue } }\n";
    for (bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "normal");
        Site s;
        s.project.Format().CompactMode = compact;
        ProjectItem* sheet = s.LoadedFile("a.css", css);
        const std::string before = Dump(sheet);
        // Every item the code view shows as CSS, found afresh each time: an edit rebuilds
        // the items below the focused one.
        auto nth = [&](std::size_t n) {
            ProjectItem* found = nullptr;
            std::size_t seen = 0;
            s.project.Tree().Walk([&](ProjectItem* item) {
                if (item->IsKind(KindSet{ItemKind::Property, ItemKind::Selector, ItemKind::Media,
                                         ItemKind::Comment, ItemKind::StyleSheet}) &&
                    !item->Name().starts_with("@import") && seen++ == n)
                    found = item;
                return true;
            });
            return found;
        };
        std::size_t count = 0;
        // The count is found by probing until nth finds nothing.
        while (nth(count))
            ++count;
        // Guards against a walk that finds almost nothing and so would pass trivially.
        ASSERT_GT(count, 10u);
        for (std::size_t i = 0; i < count; ++i) {
            ProjectItem* item = nth(i);
            ASSERT_NE(item, nullptr);
            SCOPED_TRACE(item->Name());
            s.project.Focus(item);
            // Retypes exactly what the view shows for the item; the whole sheet's dump must match
            // the one taken before any edit.
            CodeEditorChange(s.project, CodeViewContentFor(s.project, item).text);
            EXPECT_EQ(Dump(sheet), before);
        }
    }
}

TEST(CodeView, BareSelectorTypedIntoAnEmptyProject) {
    TempDir dir;
    Project p;
    p.SetDocumentsFolder(dir.Path().string());
    // The spaces around the selector are dropped. Columns count from 1 here, so h1 in columns 1–2
    // puts the caret at 3.
    CodeEditResult r = CodeEditorChange(p, "  h1  ");
    // A new style sheet in the documents folder holds an empty rule h1; the sheet is
    // focused and the caret goes right after the selector.
    ASSERT_NE(r.focus, nullptr);
    EXPECT_EQ(r.focus->Kind(), ItemKind::StyleSheet);
    EXPECT_EQ(r.focus->Name(), "style1.css");
    EXPECT_EQ(FileNameOf(r.focus), dir / "style1.css");
    EXPECT_EQ(p.Focused(), r.focus);
    EXPECT_TRUE(r.focus->Expanded);
    ProjectItem* rule = r.focus->LastChild();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->Kind(), ItemKind::Selector);
    EXPECT_EQ(rule->Name(), "h1");
    EXPECT_EQ(rule->ChildCount(), 0u);
    EXPECT_EQ(r.caretColumn, 3);
    // The documents folder is the only top-level item, so the new sheet is placed below it and not
    // at the top.
    ASSERT_EQ(p.Tree().TopLevelCount(), 1u);
    EXPECT_EQ(p.Tree().TopLevel(0)->Kind(), ItemKind::Directory);
    // The new sheet exists only as an item; nothing is written to disk yet.
    EXPECT_FALSE(fs::exists(dir / "style1.css"));
}

TEST(CodeView, BareSelectorTypedAsTheWholeTextOfASheet) {
    struct Case {
        std::string typed;
        std::string expected; // the sheet afterwards
    };
    // Surrounding whitespace is trimmed, and a comment before the selector is kept. Text that is
    // only whitespace empties the sheet.
    const std::vector<Case> cases = {
        {"h2", "selector [h2] []\n"},
        {"  h1, h2 > a.x\n", "selector [h1, h2 > a.x] []\n"},
        {"/* c */ h2", "comment [/* c */] []\nselector [h2] []\n"},
        // Not a bare selector: read as the parser reads it.
        {"color: red", "selector [] []\n  property [color] [red]\n"},
        {"/* only */", "comment [/* only */] []\n"},
        {"  ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Site s;
        ProjectItem* sheet = s.LoadedFile("a.css", "a{x:1}");
        s.project.Focus(sheet);
        CodeEditResult r = CodeEditorChange(s.project, c.typed);
        // Editing the whole sheet keeps focus on it, so the result carries no new focus.
        EXPECT_EQ(r.focus, nullptr);
        EXPECT_EQ(s.project.Focused(), sheet);
        EXPECT_EQ(Dump(sheet), c.expected);
    }
}

TEST(CodeView, TextTypedWithADirectoryFocused) {
    Site s;
    s.project.Focus(s.folder);
    // The Site's folder is focused, and the text holds two rules, one with a declaration.
    CodeEditResult r = CodeEditorChange(s.project, "a{color:red} b{}");
    // A new style sheet below the directory takes the text and the focus; with a "{" in
    // the text the caret goes to column 1.
    EXPECT_EQ(r.caretColumn, 1);
    ASSERT_NE(r.focus, nullptr);
    EXPECT_EQ(r.focus->Kind(), ItemKind::StyleSheet);
    EXPECT_EQ(r.focus->Parent(), s.folder);
    EXPECT_EQ(s.project.Focused(), r.focus);
    // The new sheet also becomes the active style item.
    EXPECT_EQ(s.project.Active().Style, r.focus);
    std::string items = Dump(r.focus);
    // Searched with find rather than compared whole, so only these three lines in this order are
    // checked.
    EXPECT_NE(items.find("selector [a] []\n  property [color] [red]\nselector [b] []\n"),
              std::string::npos)
        << items;
}

} // namespace
} // namespace plimo
