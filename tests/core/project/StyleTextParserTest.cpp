/*
 * Checks the style text parser by parsing text into a small project tree and comparing a text dump
 * of the items it builds with the expected lines. The fixture makes a directory holding one loaded
 * sheet. Each test parses onto a target (the sheet, a rule, a declaration, a media block, a
 * comment, the directory or no item) in normal or reparse mode. The table-driven tests empty the
 * sheet before every case, so one case's items never show up in the next. Other checks cover the
 * file's state, the item the parser returns, how new sheets are named and parsing a file by name.
 */
#include "core/project/StyleTextParser.h"

#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace plimo {
namespace {

// One line per item below the given one: kind word, name, and for a declaration its value
// and importance, indented by depth.
void DumpBelow(const ProjectItem* item, int depth, std::string& out) {
    // Children are walked by index and each level recurses with depth + 1, so every level is
    // indented two more spaces; for example a sheet holding rule a with color: red dumps as
    // "selector a\n  property color: red\n".
    for (std::size_t i = 0; i < item->ChildCount(); ++i) {
        const ProjectItem* c = item->Child(i);
        out += std::string(std::size_t(depth) * 2, ' ');
        out += KindWord(c->Kind());
        out += ' ';
        out += c->Name();
        // Only declarations print a value, and they print it even when it is empty, so "a{x}"
        // dumps as "property x: " with a trailing space; " !important" comes from the flag alone,
        // so a flag spelled "!IMPORTANT" that the parser leaves in the value shows up there
        // instead.
        if (c->Kind() == ItemKind::Property) {
            out += ": " + c->Data.Value;
            if (c->Data.Important)
                out += " !important";
        }
        out += '\n';
        DumpBelow(c, depth + 1, out);
    }
}

// The item itself is not printed, only what lies below it, so an item with no children dumps as
// the empty string; the tests use that to mean nothing was added.
std::string Dump(const ProjectItem* item) {
    std::string out;
    DumpBelow(item, 0, out);
    return out;
}

// Every top-level item is printed with the word "directory" whatever its kind, and its children
// start at depth 1; it is only used on trees whose top level is directories.
std::string DumpTopLevel(const ProjectTree& tree) {
    std::string out;
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i) {
        out += "directory " + tree.TopLevel(i)->Name() + "\n";
        DumpBelow(tree.TopLevel(i), 1, out);
    }
    return out;
}

// Builds the data for a new item; the value defaults to empty, which is what directories, sheets,
// rules and comments are given here.
CSSData Data(ItemKind kind, std::string name, std::string value = {}) {
    CSSData d;
    d.Kind = kind;
    d.Name = std::move(name);
    d.Value = std::move(value);
    return d;
}

// A directory with one loaded style sheet in it, the usual target of a parse.
class StyleTextParser : public ::testing::Test {
protected:
    // The sheet is marked both content-loaded and Loaded so it counts as already read; one test
    // depends on Loaded to see a parse turn it into Modified.
    void SetUp() override {
        m_dir = project.Tree().AddChild(nullptr, Data(ItemKind::Directory, folder / ""));
        sheet = project.Tree().AddChild(m_dir, Data(ItemKind::StyleSheet, "style.css"));
        sheet->ContentLoaded = true;
        sheet->Data.State = FileState::Loaded;
    }

    // Appends an item without parsing anything, so tests can set up a tree before the parse they
    // check.
    ProjectItem* Add(ProjectItem* parent, ItemKind kind, std::string name, std::string value = {}) {
        return project.Tree().AddChild(parent, Data(kind, std::move(name), std::move(value)));
    }

    // Members are destroyed in reverse order of declaration, so the project goes before the
    // temporary folder its items name.
    TempDir folder;
    Project project;
    // Kept as a member so tests can parse onto the directory itself and not only onto the sheet.
    ProjectItem* m_dir = nullptr;
    ProjectItem* sheet = nullptr;
};

// Input text and the dump expected below the sheet after a normal parse.
struct TextCase {
    std::string text;
    std::string items;
};

TEST_F(StyleTextParser, NormalModeBuildsItems) {
    // As the cases show, spacing around ":" and "!important" is normalised, empty statements and
    // stray "}" are dropped, comments become items where they appear, "@import" becomes a
    // stylesheet item, block at-rules become media items and other at-rules become atrule items.
    const std::vector<TextCase> cases = {
        {"a{color:red}", "selector a\n"
                         "  property color: red\n"},
        {"a { color : red ! important ; }", "selector a\n"
                                            "  property color: red !important\n"},
        {"a{x:1 !important}", "selector a\n"
                              "  property x: 1 !important\n"},
        {"a{x: 1 !IMPORTANT}", "selector a\n"
                               "  property x: 1 !IMPORTANT\n"},
        {"a{x: 1 ! important2}", "selector a\n"
                                 "  property x: 1 ! important2\n"},
        {"a{x}", "selector a\n"
                 "  property x: \n"},
        {"a{b:c;d:e}", "selector a\n"
                       "  property b: c\n"
                       "  property d: e\n"},
        {"a{b:c;;}", "selector a\n"
                     "  property b: c\n"},
        {"a{\r\n  color: red;\r\n}\r\n", "selector a\n"
                                         "  property color: red\n"},
        {"a:hover{b:url(http://x/y.png)}", "selector a:hover\n"
                                           "  property b: url(http://x/y.png)\n"},
        {"a{b: c : d}", "selector a\n"
                        "  property b: c : d\n"},
        // A NUL byte is an ordinary byte.
        {"a{b:x\0y}c{}"s, "selector a\n"
                          "  property b: x\0y\n"
                          "selector c\n"s},
        {"p /* note */ { color:red }", "comment /* note */\n"
                                       "selector p\n"
                                       "  property color: red\n"},
        {"a{color:/* why */red}", "selector a\n"
                                  "  comment /* why */\n"
                                  "  property color: red\n"},
        {"/*/ a{}", "comment /*/\n"
                    "selector a\n"},
        {"a{b:c} /* end */", "selector a\n"
                             "  property b: c\n"
                             "comment /* end */\n"},
        {"a{b:c} /* open", "selector a\n"
                           "  property b: c\n"
                           "comment /* open\n"},
        {"<!-- a{b:c} -->", "selector a\n"
                            "  property b: c\n"},
        {"@import \"a.css\"; @charset \"utf-8\"; b{}", "stylesheet @import \"a.css\"\n"
                                                       "atrule @charset \"utf-8\"\n"
                                                       "selector b\n"},
        {"@import url(\"x.css\") screen; a{}", "stylesheet @import url(\"x.css\") screen\n"
                                               "selector a\n"},
        {"@media print { a{b:c} } d{e:f}", "media @media print\n"
                                           "  selector a\n"
                                           "    property b: c\n"
                                           "selector d\n"
                                           "  property e: f\n"},
        {"@media print { a{b:c} d{e:f} } g{h:i}", "media @media print\n"
                                                  "  selector a\n"
                                                  "    property b: c\n"
                                                  "  selector d\n"
                                                  "    property e: f\n"
                                                  "selector g\n"
                                                  "  property h: i\n"},
        {"@media print { /* c */ @import \"p.css\"; }", "media @media print\n"
                                                        "  comment /* c */\n"
                                                        "  stylesheet @import \"p.css\"\n"},
        {"color: red", "selector \n"
                       "  property color: red\n"},
        // A nameless rule made for a stray declaration was opened by no "{": what follows
        // goes beside it.
        {"a{x:1} y:2; b{z:3} c{w:4}", "selector a\n"
                                      "  property x: 1\n"
                                      "selector \n"
                                      "  property y: 2\n"
                                      "selector b\n"
                                      "  property z: 3\n"
                                      "selector c\n"
                                      "  property w: 4\n"},
        {"y:2; v:3; @media print { b{z:3} }", "selector \n"
                                              "  property y: 2\n"
                                              "  property v: 3\n"
                                              "media @media print\n"
                                              "  selector b\n"
                                              "    property z: 3\n"},
        {"y:2; @charset \"x\"; @import \"i.css\";", "selector \n"
                                                    "  property y: 2\n"
                                                    "atrule @charset \"x\"\n"
                                                    "stylesheet @import \"i.css\"\n"},
        {"@media print { y:2; b{z:3} }", "media @media print\n"
                                         "  selector \n"
                                         "    property y: 2\n"
                                         "  selector b\n"
                                         "    property z: 3\n"},
        // The "}" after a stray declaration closes the block around it: the rule after it
        // stays outside, where it applies to every medium.
        {"@media print { y:2 } b{z:3}", "media @media print\n"
                                        "  selector \n"
                                        "    property y: 2\n"
                                        "selector b\n"
                                        "  property z: 3\n"},
        // Read in the order of the text, so that written back an unmatched "(" is still
        // the last one and matches nothing.
        {"y:2; @x); (", "selector \n"
                        "  property y: 2\n"
                        "atrule @x)\n"
                        "selector \n"
                        "  property (: \n"},
        {"h1 ,  h2 {}", "selector h1 , h2\n"},
        {"h1\t,\r\n\th2 {}", "selector h1 , h2\n"},
        {"} } a{b:c}", "selector a\n"
                       "  property b: c\n"},
        {"a{b:c}} d{e:f}", "selector a\n"
                           "  property b: c\n"
                           "selector d\n"
                           "  property e: f\n"},
        {"a{b:c", "selector a\n"
                  "  property b: c\n"},
        {"a{} b{} c{}", "selector a\n"
                        "selector b\n"
                        "selector c\n"},
        // A "{" or ";" inside a string or parentheses belongs to the value.
        {"a{content:\"}\";b:c}", "selector a\n"
                                 "  property content: \"}\"\n"
                                 "  property b: c\n"},
        {"a{background-image:url(data:x;y)}", "selector a\n"
                                              "  property background-image: url(data:x;y)\n"},
        // Block at-rules hold their rules, whatever their spelling.
        {"@supports (display:grid) { a{b:c} }", "media @supports (display:grid)\n"
                                                "  selector a\n"
                                                "    property b: c\n"},
        {"@media(min-width:1px){a{b:c}}", "media @media(min-width:1px)\n"
                                          "  selector a\n"
                                          "    property b: c\n"},
        {"@MEDIA print{a{b:c}}", "media @MEDIA print\n"
                                 "  selector a\n"
                                 "    property b: c\n"},
        {"@keyframes k { from{x:1} to{x:2} }", "media @keyframes k\n"
                                               "  selector from\n"
                                               "    property x: 1\n"
                                               "  selector to\n"
                                               "    property x: 2\n"},
        {"@-webkit-keyframes k { 0%{x:1} }", "media @-webkit-keyframes k\n"
                                             "  selector 0%\n"
                                             "    property x: 1\n"},
        {"@layer base { a{b:c} }", "media @layer base\n"
                                   "  selector a\n"
                                   "    property b: c\n"},
        {"@layer base, theme; a{}", "atrule @layer base, theme\n"
                                    "selector a\n"},
        {"@container card (min-width: 1px) { a{b:c} }", "media @container card (min-width: 1px)\n"
                                                        "  selector a\n"
                                                        "    property b: c\n"},
        {"@scope (.card) { a{b:c} }", "media @scope (.card)\n"
                                      "  selector a\n"
                                      "    property b: c\n"},
        {"@starting-style { a{b:c} }", "media @starting-style\n"
                                       "  selector a\n"
                                       "    property b: c\n"},
        {"@-moz-document url-prefix() { a{b:c} }", "media @-moz-document url-prefix()\n"
                                                   "  selector a\n"
                                                   "    property b: c\n"},
        {"@supports (a:b) { @media print { a{b:c} } } d{}", "media @supports (a:b)\n"
                                                            "  media @media print\n"
                                                            "    selector a\n"
                                                            "      property b: c\n"
                                                            "selector d\n"},
        // At-rules that hold declarations stay rules.
        {"@font-face { font-family: x }", "selector @font-face\n"
                                          "  property font-family: x\n"},
        {"@page :first { margin: 1in }", "selector @page :first\n"
                                         "  property margin: 1in\n"},
        // Rules nested in a rule stay inside it.
        {"a { color:red; &:hover { color:blue } }", "selector a\n"
                                                    "  property color: red\n"
                                                    "  selector &:hover\n"
                                                    "    property color: blue\n"},
        {"a { b { c:d } e:f } g{}", "selector a\n"
                                    "  selector b\n"
                                    "    property c: d\n"
                                    "  property e: f\n"
                                    "selector g\n"},
        {"a{ @media (x) { color:red } }", "selector a\n"
                                          "  media @media (x)\n"
                                          "    property color: red\n"},
        {"a{ @media (x) { color:red } b:c }", "selector a\n"
                                              "  media @media (x)\n"
                                              "    property color: red\n"
                                              "  property b: c\n"},
        // A last statement that starts with "@" is an at-statement, not a declaration.
        {"a{} @charset \"x\"", "selector a\n"
                               "atrule @charset \"x\"\n"},
        {"a{color:red; @apply --x}", "selector a\n"
                                     "  property color: red\n"
                                     "  atrule @apply --x\n"},
    };
    // Emptying the sheet first keeps each dump down to the current case; the sheet itself stays
    // and stays loaded.
    for (const auto& c : cases) {
        SCOPED_TRACE("text: " + c.text);
        project.Tree().DeleteChildren(sheet);
        ParseStyleText(project, sheet, c.text);
        EXPECT_EQ(Dump(sheet), c.items);
    }
}

// An import becomes a style sheet item in state Added that reports children but is not
// content-loaded: it can be expanded and is read only later. Its file name is resolved from the
// sheet's folder, so "sub/x.css" becomes folder/sub/x.css.
TEST_F(StyleTextParser, ImportItemsWaitToBeRead) {
    ParseStyleText(project, sheet, "@import \"sub/x.css\";");
    ASSERT_EQ(sheet->ChildCount(), 1u);
    ProjectItem* import = sheet->Child(0);
    EXPECT_EQ(import->Kind(), ItemKind::StyleSheet);
    EXPECT_EQ(import->Data.State, FileState::Added);
    EXPECT_TRUE(import->HasChildren());
    EXPECT_FALSE(import->ContentLoaded);
    EXPECT_EQ(FileNameOf(import), folder / "sub/x.css");
}

// Even empty text parsed into a rule marks the sheet that owns it Modified and the rule
// content-loaded.
TEST_F(StyleTextParser, MarksTheFileModifiedAndTheTargetLoaded) {
    ProjectItem* rule = Add(sheet, ItemKind::Selector, "a");
    // Set again after Add so the state checked below is changed by the parse and by nothing else.
    sheet->Data.State = FileState::Loaded;
    ParseStyleText(project, rule, "");
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
    EXPECT_TRUE(rule->ContentLoaded);
}

// As the cases show, the result is the item that holds the innermost unclosed rule, and surplus
// "}" never climb above the target: "a{ b{c:d" returns a, "@media print { a{b:c} d{" returns the
// media block and "a{b:c}}}}" stays at style.css.
TEST_F(StyleTextParser, ReturnsTheItemOpenWhenTheTextEnds) {
    struct Case {
        std::string text;
        std::string returned; // the name of the returned item
    };
    const std::vector<Case> cases = {
        {"a{b:c}", "style.css"},
        {"a{b:c", "style.css"},
        {"a{b:c}}}}", "style.css"},
        {"color: red;", "style.css"},
        {"@media print { a{b:c} d{", "@media print"},
        {"@media print { a{ b{c:d", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text: " + c.text);
        project.Tree().DeleteChildren(sheet);
        ProjectItem* result = ParseStyleText(project, sheet, c.text);
        // Asserted rather than expected, so a null result stops the case before Name() would
        // dereference it.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Name(), c.returned);
        // Whatever is returned is the target itself or lies below it.
        EXPECT_TRUE(sheet == result || sheet->IsAncestorOf(result));
    }
}

// Text pasted onto an item inside a sheet goes where it belongs.
TEST_F(StyleTextParser, PastesBelowItemsInsideASheet) {
    ProjectItem* media = Add(sheet, ItemKind::Media, "@media print");
    ProjectItem* rule = Add(sheet, ItemKind::Selector, "a");
    ProjectItem* declaration = Add(rule, ItemKind::Property, "color", "red");

    // A declaration pasted onto a rule goes inside it, and one pasted onto a declaration goes
    // beside it in the same rule, after x: 1. A rule pasted onto a rule goes after it in the
    // sheet, and text pasted onto the media block goes inside it, where the stray "h: i" gets a
    // nameless rule.
    ParseStyleText(project, rule, "x: 1");
    ParseStyleText(project, declaration, "y: 2");
    ParseStyleText(project, rule, "b{c:d}");
    ParseStyleText(project, media, "e{f:g} h: i");
    EXPECT_EQ(Dump(sheet), "media @media print\n"
                           "  selector e\n"
                           "    property f: g\n"
                           "  selector \n"
                           "    property h: i\n"
                           "selector a\n"
                           "  property color: red\n"
                           "  property x: 1\n"
                           "  property y: 2\n"
                           "selector b\n"
                           "  property c: d\n");
}

// A comment pasted onto a declaration or a comment stays with it, as new comments do.
TEST_F(StyleTextParser, CommentPastedOntoADeclarationOrCommentStaysWithIt) {
    // A comment pasted onto a declaration becomes that declaration's child, and one pasted onto a
    // comment becomes a child of that comment, so both item kinds can hold comments.
    ProjectItem* rule = Add(sheet, ItemKind::Selector, "a");
    ProjectItem* declaration = Add(rule, ItemKind::Property, "color", "red");
    ProjectItem* comment = Add(sheet, ItemKind::Comment, "/* notes */");
    ParseStyleText(project, declaration, "/* why red */");
    ParseStyleText(project, comment, "/* more */");
    EXPECT_EQ(Dump(sheet), "selector a\n"
                           "  property color: red\n"
                           "    comment /* why red */\n"
                           "comment /* notes */\n"
                           "  comment /* more */\n");
}

// Text pasted onto a directory or into an empty project makes one new style sheet for it.
TEST_F(StyleTextParser, TextWithoutAContainerGoesIntoOneNewSheet) {
    // Whether the target is a directory or nothing, every case makes exactly one sheet, named
    // style1.css in these cases. Comments, at-rules and stray declarations all go inside that new
    // sheet.
    const std::vector<TextCase> cases = {
        {"a{b:c}", "  stylesheet style1.css\n"
                   "    selector a\n"
                   "      property b: c\n"},
        {"color: red", "  stylesheet style1.css\n"
                       "    selector \n"
                       "      property color: red\n"},
        {"/* x */ a{b:c}", "  stylesheet style1.css\n"
                           "    comment /* x */\n"
                           "    selector a\n"
                           "      property b: c\n"},
        {"@charset \"utf-8\"; a{b:c}", "  stylesheet style1.css\n"
                                       "    atrule @charset \"utf-8\"\n"
                                       "    selector a\n"
                                       "      property b: c\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text: " + c.text);
        {
            SCOPED_TRACE("onto a directory");
            // A new project for each case, so every run starts empty and sheet numbering starts
            // over.
            Project p;
            ProjectItem* dir = p.Tree().AddChild(nullptr, Data(ItemKind::Directory, folder / ""));
            ParseStyleText(p, dir, c.text);
            EXPECT_EQ(DumpTopLevel(p.Tree()), "directory " + (folder / "") + "\n" + c.items);
        }
        {
            SCOPED_TRACE("into an empty project");
            Project p;
            // With no target, the parser makes a top-level directory for the documents folder
            // (dumped with a trailing "/") and puts the new sheet inside it.
            p.SetDocumentsFolder(folder / "docs");
            ParseStyleText(p, nullptr, c.text);
            EXPECT_EQ(DumpTopLevel(p.Tree()), "directory " + (folder / "docs/") + "\n" + c.items);
        }
    }
}

// Each parse onto the directory adds a fresh sheet after the existing ones, taking the next name
// not in use: style1.css, then style2.css, since style.css is already there. The fixture's own
// sheet stays empty.
TEST_F(StyleTextParser, NewSheetsTakeTheNextFreeName) {
    ParseStyleText(project, m_dir, "a{}");
    ParseStyleText(project, m_dir, "b{}");
    EXPECT_EQ(Dump(m_dir), "stylesheet style.css\n"
                           "stylesheet style1.css\n"
                           "  selector a\n"
                           "stylesheet style2.css\n"
                           "  selector b\n");
}

// With the last argument true, the text is a path and the file's contents are parsed as if they
// had been passed in.
TEST_F(StyleTextParser, ParsesAFileByName) {
    std::string path = folder.Write("in.css", "a{b:c}\n@media print{d{e:f}}\n");
    ParseStyleText(project, sheet, path, ParseMode::Normal, true);
    EXPECT_EQ(Dump(sheet), "selector a\n"
                           "  property b: c\n"
                           "media @media print\n"
                           "  selector d\n"
                           "    property e: f\n");
    project.Tree().DeleteChildren(sheet);
    // A file that does not exist adds no items to the sheet.
    ParseStyleText(project, sheet, folder / "missing.css", ParseMode::Normal, true);
    EXPECT_EQ(Dump(sheet), "");
}

// Shared by the rule, media and comment reparse tests: the text, the target's name after the parse
// and the dump of its children.
struct ReparseCase {
    std::string text;
    std::string name;     // the target's name afterwards
    std::string children; // below the target
};

// Reparsing a declaration rewrites the target's own name, value and flag instead of adding items.
// Only the first declaration is taken: later declarations and rules are dropped, surrounding
// comments become its children, and empty text clears the name and the value.
TEST_F(StyleTextParser, ReparsesADeclaration) {
    struct Case {
        std::string text;
        std::string name, value;
        bool important;
        std::string children;
    };
    const std::vector<Case> cases = {
        {"color: blue", "color", "blue", false, ""},
        {"color: blue !important", "color", "blue", true, ""},
        {"width", "width", "", false, ""},
        {"margin: 0 auto;", "margin", "0 auto", false, ""},
        {"/* c */ color: blue; x: y /* d */", "color", "blue", false,
         "comment /* c */\n"
         "comment /* d */\n"},
        {"color: blue; x: y; z{}", "color", "blue", false, ""},
        {"", "", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text: " + c.text);
        project.Tree().DeleteChildren(sheet);
        ProjectItem* rule = Add(sheet, ItemKind::Selector, "a");
        ProjectItem* declaration = Add(rule, ItemKind::Property, "old", "value");
        // Set to the opposite of the expected flag, so each case proves the parse writes the flag
        // rather than leaving it as it was.
        declaration->Data.Important = !c.important;
        ParseStyleText(project, declaration, c.text, ParseMode::Reparse);
        EXPECT_EQ(declaration->Name(), c.name);
        EXPECT_EQ(declaration->Data.Value, c.value);
        EXPECT_EQ(declaration->Data.Important, c.important);
        EXPECT_EQ(Dump(declaration), c.children);
        // Checks that nothing is added beside the declaration or beside its rule.
        EXPECT_EQ(rule->ChildCount(), 1u) << "nothing is added beside the declaration";
        EXPECT_EQ(sheet->ChildCount(), 1u);
    }
}

// The rule's name is the selector exactly as written, spaces included ("h1  ,  h2"), unlike a
// normal parse, which writes "h1 , h2". Only the first rule counts: a following rule or "; x:y" is
// dropped, a leading comment goes inside, and "} b:c" leaves an empty name holding the
// declaration.
TEST_F(StyleTextParser, ReparsesARule) {
    const std::vector<ReparseCase> cases = {
        {"h1 { color: red; margin: 0 }", "h1",
         "property color: red\n"
         "property margin: 0\n"},
        {"h1  ,  h2 { }", "h1  ,  h2", ""},
        {"/* c */ a { b:c }", "a",
         "comment /* c */\n"
         "property b: c\n"},
        {"a { b:c } d { e:f }", "a", "property b: c\n"},
        {"a { b:c; } ; x:y", "a", "property b: c\n"},
        {"a { b { c:d } e:f }", "a",
         "selector b\n"
         "  property c: d\n"
         "property e: f\n"},
        {"a { @media (x) { c:d } }", "a",
         "media @media (x)\n"
         "  property c: d\n"},
        {"<!-- a { b:c } -->", "a", "property b: c\n"},
        {"} b:c", "", "property b: c\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text: " + c.text);
        project.Tree().DeleteChildren(sheet);
        // Named "old" so that the name check shows whether the reparse renamed it.
        ProjectItem* rule = Add(sheet, ItemKind::Selector, "old");
        ParseStyleText(project, rule, c.text, ParseMode::Reparse);
        EXPECT_EQ(rule->Name(), c.name);
        EXPECT_EQ(Dump(rule), c.children);
        // The sheet still holds one child, so nothing spilled out beside the rule.
        EXPECT_EQ(sheet->ChildCount(), 1u) << Dump(sheet);
    }
}

// The media block takes its name from the at-rule's prelude. Text with no block at-rule, such as
// "a{b:c} d{e:f}", keeps the old name "@media print" and puts the rules inside, and an inner media
// block stays nested.
TEST_F(StyleTextParser, ReparsesAMediaBlock) {
    const std::vector<ReparseCase> cases = {
        {"@media screen { a{b:c} }", "@media screen",
         "selector a\n"
         "  property b: c\n"},
        {"@media(min-width:1px){a{b:c}}", "@media(min-width:1px)",
         "selector a\n"
         "  property b: c\n"},
        {"@supports (x:y) { a{} }", "@supports (x:y)", "selector a\n"},
        {"a{b:c} d{e:f}", "@media print",
         "selector a\n"
         "  property b: c\n"
         "selector d\n"
         "  property e: f\n"},
        {"/* c */ @media screen { a{} }", "@media screen",
         "comment /* c */\n"
         "selector a\n"},
        {"@media screen { @media (x) { a{} } }", "@media screen",
         "media @media (x)\n"
         "  selector a\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text: " + c.text);
        project.Tree().DeleteChildren(sheet);
        ProjectItem* media = Add(sheet, ItemKind::Media, "@media print");
        ParseStyleText(project, media, c.text, ParseMode::Reparse);
        EXPECT_EQ(media->Name(), c.name);
        EXPECT_EQ(Dump(media), c.children);
        EXPECT_EQ(sheet->ChildCount(), 1u) << Dump(sheet);
    }
}

TEST_F(StyleTextParser, ReparsesAComment) {
    const std::vector<ReparseCase> cases = {
        {"/* new */", "/* new */", ""},
        {"plain words", "/*plain words*/", ""},
        // The HTML comment markers are the comment's delimiters here, not text to drop.
        {"<!-- note -->", "<!-- note -->", ""},
        {"/* a */ /* b */", "/* a */", "comment /* b */\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text: " + c.text);
        project.Tree().DeleteChildren(sheet);
        ProjectItem* comment = Add(sheet, ItemKind::Comment, "/* old */");
        ParseStyleText(project, comment, c.text, ParseMode::Reparse);
        EXPECT_EQ(comment->Name(), c.name);
        // Only a second comment in the text leaves anything below the reparsed comment.
        EXPECT_EQ(Dump(comment), c.children);
        EXPECT_EQ(sheet->ChildCount(), 1u);
    }
}

} // namespace
} // namespace plimo
