/*
 * Tests the CSS text writer and the case helpers it relies on. Each test builds a project tree,
 * either by hand through Add and NewSheet or by parsing text with ParseStyleText. It then compares
 * what StyleWriter returns from ItemText, ContentText, AppendContentText or WriteContentText
 * against exact strings, under FormatSettings from Normal (indented, CR LF layout) or Compact.
 * Round-trip tests parse the written text into a fresh Project and compare Dump listings, so a
 * rewrite must keep the same visible tree. The CaseRules tests check SelectorCase and PropertyCase
 * by table and byte by byte.
 */
#include "core/project/StyleWriter.h"

#include "core/engine/StringUtils.h"
#include "core/project/CaseRules.h"
#include "core/project/Project.h"
#include "core/project/StyleTextParser.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// Changes only IndentWidth from the defaults; the default of 4 matches the four-space indentation
// that most expected strings use.
FormatSettings Normal(int indent = 4) {
    FormatSettings f;
    f.IndentWidth = indent;
    return f;
}

// Changes only CompactMode; CaseSettings relies on the other defaults giving lowercase selectors
// and property names.
FormatSettings Compact() {
    FormatSettings f;
    f.CompactMode = true;
    return f;
}

// Fills a CSSData and appends it under parent through the project's tree; a null parent makes a
// top-level item, as NewSheet and the document tests use. The new item is returned, so calls can
// nest, e.g. Add(p, Add(p, sheet, Selector, "a"), Property, "b", "c") gives a rule holding one
// declaration.
ProjectItem* Add(Project& p, ProjectItem* parent, ItemKind kind, std::string name,
                 std::string value = {}, bool important = false) {
    CSSData d;
    d.Kind = kind;
    d.Name = std::move(name);
    d.Value = std::move(value);
    d.Important = important;
    return p.Tree().AddChild(parent, std::move(d));
}

// Creates a top-level style sheet named test.css and parses css into it only when css is not
// empty; an empty argument leaves a bare sheet for tests to fill with Add.
ProjectItem* NewSheet(Project& p, const std::string& css = {}) {
    ProjectItem* sheet = Add(p, nullptr, ItemKind::StyleSheet, "test.css");
    if (!css.empty())
        ParseStyleText(p, sheet, css);
    return sheet;
}

// Every line break is CR LF: no lone CR, no lone LF.
bool OnlyCrLfBreaks(const std::string& s) {
    // Each CR must be followed by LF and each LF preceded by CR, e.g. "a\r\nb" passes, "a\nb"
    // fails at the LF because the byte before is 'a', and "a\r" fails because the CR is the last
    // byte.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'))
            return false;
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r'))
            return false;
    }
    return true;
}

// The items below an item, one line each, to compare trees.
void Dump(const ProjectItem* item, int depth, std::string& out) {
    // Recursion happens only after the visibility check, so a hidden item drops out together with
    // its whole subtree, even where its children are visible.
    item->ForEachChild([&](const ProjectItem* c) {
        if (!c->Visible)
            return;
        // Two spaces per depth, e.g. a declaration inside a top-level rule gives "  property
        // [color] [red]"; a trailing " !" marks an important one.
        out += std::string(std::size_t(depth) * 2, ' ') + std::string(KindWord(c->Kind())) + " [" +
               c->Name() + "] [" + c->Data.Value + "]" + (c->Data.Important ? " !" : "") + "\n";
        Dump(c, depth + 1, out);
    });
}

// Lists the descendants of item, not item itself, starting at depth 0, so sheets with different
// names but the same content dump alike.
std::string Dump(const ProjectItem* item) {
    std::string out;
    Dump(item, 0, out);
    return out;
}

// One rule with two declarations, written under four indent widths and in compact mode. In normal
// mode the selector is followed by a space and CR LF, each brace sits on its own line and each
// declaration is indented by IndentWidth spaces, so width 0 gives none; compact mode drops every
// blank and break.
TEST(StyleWriter, RuleInEachModeAndIndentWidth) {
    struct Case {
        FormatSettings format;
        std::string text;
    };
    const std::vector<Case> cases = {
        {Normal(4), "h1 \r\n{\r\n    color: red;\r\n    margin: 0;\r\n}\r\n"},
        {Normal(0), "h1 \r\n{\r\ncolor: red;\r\nmargin: 0;\r\n}\r\n"},
        {Normal(2), "h1 \r\n{\r\n  color: red;\r\n  margin: 0;\r\n}\r\n"},
        {Normal(8), "h1 \r\n{\r\n        color: red;\r\n        margin: 0;\r\n}\r\n"},
        {Compact(), "h1{color:red;margin:0;}"},
    };
    Project p;
    ProjectItem* sheet = NewSheet(p);
    ProjectItem* rule = Add(p, sheet, ItemKind::Selector, "h1");
    Add(p, rule, ItemKind::Property, "color", "red");
    Add(p, rule, ItemKind::Property, "margin", "0");
    for (const Case& c : cases) {
        // Labels failures with the mode and width, since all five cases share one loop.
        SCOPED_TRACE(testing::Message()
                     << "compact " << c.format.CompactMode << ", indent " << c.format.IndentWidth);
        StyleWriter writer(c.format);
        EXPECT_EQ(writer.ItemText(rule), c.text);
        // The sheet's text is its content, trimmed: no final line break.
        EXPECT_EQ(writer.ContentText(sheet), c.text.substr(0, c.text.find_last_not_of("\r\n") + 1));
    }
}

// Writes each kind of item on its own: a declaration loses the blank after its colon in compact
// mode, importance is written as " ! important", a normal-mode empty rule keeps one indented blank
// line, and a comment gets a trailing blank only in normal mode.
TEST(StyleWriter, ItemTextOfEveryKind) {
    Project p;
    ProjectItem* sheet = NewSheet(p);
    ProjectItem* declaration = Add(p, sheet, ItemKind::Property, "color", "red", true);
    ProjectItem* plainDeclaration = Add(p, sheet, ItemKind::Property, "margin", "0 auto");
    ProjectItem* emptyRule = Add(p, sheet, ItemKind::Selector, "p");
    ProjectItem* media = Add(p, sheet, ItemKind::Media, "@media print");
    Add(p, Add(p, media, ItemKind::Selector, "a"), ItemKind::Property, "b", "c");
    ProjectItem* import = Add(p, sheet, ItemKind::StyleSheet, "@import \"x.css\"");
    ProjectItem* comment = Add(p, sheet, ItemKind::Comment, "/* note */");
    ProjectItem* atRule = Add(p, sheet, ItemKind::AtRule, "@charset \"UTF-8\"");

    struct Case {
        const char* what;
        ProjectItem* item;
        std::string normal;
        std::string compact;
    };
    std::vector<Case> cases = {
        {"important declaration", declaration, "color: red ! important;", "color:red ! important;"},
        {"declaration", plainDeclaration, "margin: 0 auto;", "margin:0 auto;"},
        {"empty rule", emptyRule, "p \r\n{\r\n    \r\n}\r\n", "p{}"},
        {"@media", media, "@media print \r\n{\r\na \r\n{\r\n    b: c;\r\n}\r\n}\r\n",
         "@media print\r\n{\r\na{b:c;}\r\n}"},
        {"@import", import, "@import \"x.css\";", "@import \"x.css\";"},
        {"comment", comment, "/* note */ ", "/* note */"},
        {"at-statement", atRule, "@charset \"UTF-8\";", "@charset \"UTF-8\";"},
    };
    // Files other than style sheets and directories have no CSS text of their own, even
    // when they hold rules.
    for (ItemKind kind : {ItemKind::XMLDocument, ItemKind::XHTMLDocument, ItemKind::HTMLDocument,
                          ItemKind::SVGDocument, ItemKind::OtherFile, ItemKind::Directory}) {
        // Each of these top-level items holds a rule with a declaration, yet both modes expect
        // empty text.
        ProjectItem* file = Add(p, nullptr, kind, "f");
        Add(p, Add(p, file, ItemKind::Selector, "a"), ItemKind::Property, "b", "c");
        cases.push_back({KindWord(kind).data(), file, "", ""});
    }
    // Each case is written with a fresh writer per mode, so no state carries over between items.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StyleWriter(Normal()).ItemText(c.item), c.normal);
        EXPECT_EQ(StyleWriter(Compact()).ItemText(c.item), c.compact);
    }
}

// A declaration's content is its value, then " ! important" when flagged, then ";", e.g. margin 0
// gives "0;" and an empty value gives ";" alone; no name or colon is involved, so both modes
// agree.
TEST(StyleWriter, ContentTextOfADeclarationIsItsValuePart) {
    Project p;
    ProjectItem* sheet = NewSheet(p);
    ProjectItem* plain = Add(p, sheet, ItemKind::Property, "margin", "0");
    ProjectItem* important = Add(p, sheet, ItemKind::Property, "color", "red", true);
    ProjectItem* empty = Add(p, sheet, ItemKind::Property, "color", "");
    for (const FormatSettings& f : {Normal(), Compact()}) {
        StyleWriter writer(f);
        EXPECT_EQ(writer.ContentText(plain), "0;");
        EXPECT_EQ(writer.ContentText(important), "red ! important;");
        EXPECT_EQ(writer.ContentText(empty), ";");
    }
}

// A sheet holding one item of each top-level kind in a fixed order, used to check spacing between
// statements and rules.
TEST(StyleWriter, StyleSheetLayout) {
    Project p;
    ProjectItem* sheet = NewSheet(p);
    Add(p, sheet, ItemKind::AtRule, "@charset \"UTF-8\"");
    Add(p, sheet, ItemKind::StyleSheet, "@import \"x.css\"");
    Add(p, sheet, ItemKind::Comment, "/* c */");
    Add(p, Add(p, sheet, ItemKind::Selector, "a"), ItemKind::Property, "x", "1");
    ProjectItem* media = Add(p, sheet, ItemKind::Media, "@media print");
    Add(p, Add(p, media, ItemKind::Selector, "b"), ItemKind::Property, "y", "2");
    Add(p, Add(p, sheet, ItemKind::Selector, "c"), ItemKind::Property, "z", "3");

    // Rules are parted by an empty line in normal mode and take one line each in compact
    // mode; an @media block keeps its braces on lines of their own in both.
    const std::string normal = "@charset \"UTF-8\";\r\n"
                               "@import \"x.css\";\r\n"
                               "/* c */\r\n"
                               "a \r\n{\r\n    x: 1;\r\n}\r\n\r\n"
                               "@media print \r\n{\r\nb \r\n{\r\n    y: 2;\r\n}\r\n}\r\n\r\n"
                               "c \r\n{\r\n    z: 3;\r\n}";
    const std::string compact = "@charset \"UTF-8\";\r\n"
                                "@import \"x.css\";\r\n"
                                "/* c */\r\n"
                                "a{x:1;}\r\n"
                                "@media print\r\n{\r\nb{y:2;}\r\n}\r\n"
                                "c{z:3;}";
    // The sheet's text ends with the last rule's closing brace, with no line break after it.
    EXPECT_EQ(StyleWriter(Normal()).ContentText(sheet), normal);
    EXPECT_EQ(StyleWriter(Compact()).ContentText(sheet), compact);
    // Checks the expected literals themselves, so a stray bare LF typed into an expectation fails
    // here too.
    EXPECT_TRUE(OnlyCrLfBreaks(normal));
    EXPECT_TRUE(OnlyCrLfBreaks(compact));

    // The Append forms add to what is there.
    std::string out = "head:";
    // The prefix "head:" must survive, which shows the Append form adds to the string rather than
    // replacing it.
    StyleWriter(Compact()).AppendContentText(out, sheet);
    EXPECT_EQ(out, "head:" + compact);
}

// The input mixes LF, CR and CR LF breaks with @media, @supports and a nested rule.
TEST(StyleWriter, LineBreaksAreCrLfWhateverTheInput) {
    // Text read with LF or CR line breaks (outside comments) is written with CR LF only.
    const std::string css = "@charset \"x\";\n@import url(a.css);\r"
                            "a,\nb{color:red;\rmargin:0}\n@media print{\rp{x:1}\n}\n"
                            "@supports (display:grid){.g{display:grid}}\r\n"
                            ".n{color:red;&:hover{color:blue}}";
    for (const FormatSettings& f : {Normal(), Normal(2), Compact()}) {
        // A new Project per format, so each parse starts from an empty tree.
        Project p;
        std::string text = StyleWriter(f).ContentText(NewSheet(p, css));
        SCOPED_TRACE(text);
        EXPECT_TRUE(OnlyCrLfBreaks(text));
    }
}

// Hides one item of each kind, inside a rule and at sheet level. The children z and c stay
// visible, but they must vanish with their hidden parents.
TEST(StyleWriter, HiddenItemsAreNotWritten) {
    Project p;
    ProjectItem* sheet = NewSheet(p);
    ProjectItem* rule = Add(p, sheet, ItemKind::Selector, "a");
    std::vector<ProjectItem*> hidden = {
        Add(p, rule, ItemKind::Property, "x", "1"),
        Add(p, rule, ItemKind::Comment, "/* in rule */"),
    };
    Add(p, rule, ItemKind::Property, "y", "2");
    hidden.push_back(Add(p, sheet, ItemKind::Selector, "b"));
    Add(p, hidden.back(), ItemKind::Property, "z", "3");
    hidden.push_back(Add(p, sheet, ItemKind::Media, "@media print"));
    Add(p, hidden.back(), ItemKind::Selector, "c");
    hidden.push_back(Add(p, sheet, ItemKind::Comment, "/* c */"));
    hidden.push_back(Add(p, sheet, ItemKind::StyleSheet, "@import \"x.css\""));
    hidden.push_back(Add(p, sheet, ItemKind::AtRule, "@charset \"x\""));
    for (ProjectItem* item : hidden)
        item->Visible = false;

    // Only rule a with declaration y remains, in both modes.
    EXPECT_EQ(StyleWriter(Compact()).ContentText(sheet), "a{y:2;}");
    EXPECT_EQ(StyleWriter(Normal()).ContentText(sheet), "a \r\n{\r\n    y: 2;\r\n}");
    for (ProjectItem* item : hidden) {
        SCOPED_TRACE(item->Name());
        // A hidden item's own text is empty as well, not only its place in the sheet's text.
        EXPECT_EQ(StyleWriter(Normal()).ItemText(item), "");
        EXPECT_EQ(StyleWriter(Compact()).ItemText(item), "");
    }
}

// Hiding every declaration leaves the rule written as an empty rule, the same text as a rule with
// no children.
TEST(StyleWriter, RuleWithEveryDeclarationHidden) {
    Project p;
    ProjectItem* sheet = NewSheet(p);
    ProjectItem* rule = Add(p, sheet, ItemKind::Selector, "h1");
    Add(p, rule, ItemKind::Property, "color", "red")->Visible = false;
    Add(p, rule, ItemKind::Property, "margin", "0")->Visible = false;

    EXPECT_EQ(StyleWriter(Normal(4)).ItemText(rule), "h1 \r\n{\r\n    \r\n}\r\n");
    EXPECT_EQ(StyleWriter(Normal(2)).ItemText(rule), "h1 \r\n{\r\n  \r\n}\r\n");
    EXPECT_EQ(StyleWriter(Compact()).ItemText(rule), "h1{}");
    // The empty rule is still there on the next load.
    Project again;
    // Parsing the written sheet gives the selector with no children, so the rule is not lost on
    // reload.
    ProjectItem* reread = NewSheet(again, StyleWriter(Normal()).ContentText(sheet));
    EXPECT_EQ(Dump(reread), "selector [h1] []\n");
}

// Comments at sheet level, at the start of a rule, between declarations and as the child of a
// declaration.
TEST(StyleWriter, CommentsAreWrittenAsRead) {
    Project p;
    ProjectItem* sheet = NewSheet(p);
    Add(p, sheet, ItemKind::Comment, "/* first */");
    // The bare LF inside this comment is kept as read, so this output would not pass
    // OnlyCrLfBreaks and the test does not call it.
    Add(p, sheet, ItemKind::Comment, "/* multi\n   line */");
    ProjectItem* rule = Add(p, sheet, ItemKind::Selector, "a");
    Add(p, rule, ItemKind::Comment, "/* lead */");
    Add(p, rule, ItemKind::Property, "x", "1");
    Add(p, rule, ItemKind::Comment, "/* after x */");
    ProjectItem* y = Add(p, rule, ItemKind::Property, "y", "2");
    // A comment added below declaration y, which the writer places straight after y's semicolon.
    Add(p, y, ItemKind::Comment, "/* on y */");

    // A comment follows the declaration before it on the same line; the comment's own
    // bytes (its line break included) are kept.
    EXPECT_EQ(StyleWriter(Normal()).ContentText(sheet),
              "/* first */\r\n/* multi\n   line */\r\n"
              "a \r\n{\r\n    /* lead */\r\n\r\n    x: 1;/* after x */\r\n\r\n"
              "    y: 2;/* on y */\r\n}");
    EXPECT_EQ(StyleWriter(Compact()).ContentText(sheet),
              "/* first */\r\n/* multi\n   line */\r\n"
              "a{/* lead */\r\nx:1;/* after x */\r\ny:2;/* on y */}");
    // The item text of a declaration includes the comments below it.
    EXPECT_EQ(StyleWriter(Normal()).ItemText(y), "y: 2;/* on y */");
}

TEST(StyleWriter, ImportForms) {
    struct Case {
        std::string name;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"@import \"a.css\"", "@import \"a.css\";"},
        // Backslashes typed into the path become slashes.
        {"@import \"css\\sub\\a.css\"", "@import \"css/sub/a.css\";"},
        {"  @import \"a.css\"  ", "@import \"a.css\";"},
        // Read again, a blank dropped here would give a different rule name.
        {"@import  \"b\\c.css\"", "@import  \"b/c.css\";"},
        // Any other form is written exactly as it was read.
        {"@import url(a.css)", "@import url(a.css);"},
        {"@import url(\"a;b.css\") screen", "@import url(\"a;b.css\") screen;"},
        {"@import 'a.css'", "@import 'a.css';"},
        {"@import \"a.css\" print", "@import \"a.css\" print;"},
        {"@import url(\"theme.css\") layer(base) supports(display: grid) screen and "
         "(min-width: 600px)",
         "@import url(\"theme.css\") layer(base) supports(display: grid) screen and "
         "(min-width: 600px);"},
        // A style sheet added below a style sheet is written as an @import of it.
        {"parts\\base.css", "@import \"parts/base.css\";"},
        {"parts/base.css", "@import \"parts/base.css\";"},
    };
    // A fresh project per case, so the sheet holds only the import; its compact content then
    // equals the item text, with no trailing break.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p;
        ProjectItem* sheet = NewSheet(p);
        ProjectItem* import = Add(p, sheet, ItemKind::StyleSheet, c.name);
        EXPECT_EQ(StyleWriter(Normal()).ItemText(import), c.text);
        EXPECT_EQ(StyleWriter(Compact()).ContentText(sheet), c.text);
    }
}

// A style sheet below a document is written only when its name is an @import; sheets named by a
// plain path give empty text, whichever slash they use.
TEST(StyleWriter, BelowADocumentOnlyImportsAreWritten) {
    Project p;
    ProjectItem* document = Add(p, nullptr, ItemKind::HTMLDocument, "index.html");
    ProjectItem* linked = Add(p, document, ItemKind::StyleSheet, "css/main.css");
    ProjectItem* linkedBackslash = Add(p, document, ItemKind::StyleSheet, "css\\other.css");
    ProjectItem* import = Add(p, document, ItemKind::StyleSheet, "@import \"css\\extra.css\"");
    Add(p, Add(p, document, ItemKind::Selector, "h1"), ItemKind::Property, "color", "navy");

    EXPECT_EQ(StyleWriter(Normal()).ItemText(linked), "");
    EXPECT_EQ(StyleWriter(Normal()).ItemText(linkedBackslash), "");
    EXPECT_EQ(StyleWriter(Normal()).ItemText(import), "@import \"css/extra.css\";");
    // The document's content holds the import with backslashes turned to slashes, then its own
    // rules, in tree order.
    EXPECT_EQ(StyleWriter(Compact()).ContentText(document),
              "@import \"css/extra.css\";\r\nh1{color:navy;}");
}

// Each at-statement is written as its name plus ";", unchanged in both modes.
TEST(StyleWriter, AtStatementsAreWrittenAsRead) {
    const std::vector<std::string> names = {
        "@charset \"UTF-8\"",
        "@namespace svg url(http://www.w3.org/2000/svg)",
        "@layer reset, base, components",
        "@custom-media --narrow (max-width: 30em)",
        "@font-feature-values",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Project p;
        ProjectItem* sheet = NewSheet(p);
        ProjectItem* item = Add(p, sheet, ItemKind::AtRule, name);
        EXPECT_EQ(StyleWriter(Normal()).ItemText(item), name + ";");
        EXPECT_EQ(StyleWriter(Compact()).ContentText(sheet), name + ";");
    }
    // One inside a rule, and one as the last statement before "}", survive a rewrite.
    Project p;
    // "@include x" has no semicolon before "}", yet the dump shows it parsed as an at-rule, not a
    // declaration.
    ProjectItem* sheet = NewSheet(p, "a{@apply --mixin;color:red;@include x}");
    ASSERT_EQ(Dump(sheet), "selector [a] []\n"
                           "  atrule [@apply --mixin] []\n"
                           "  property [color] [red]\n"
                           "  atrule [@include x] []\n");
    // Round trip in both modes: the dump of the reparsed text must equal the original dump.
    for (const FormatSettings& f : {Normal(), Compact()}) {
        Project again;
        EXPECT_EQ(Dump(NewSheet(again, StyleWriter(f).ContentText(sheet))), Dump(sheet));
    }
}

// Rules inside rules, several levels deep, and an @media block inside a rule.
TEST(StyleWriter, NestedRulesStayNested) {
    Project p;
    ProjectItem* sheet = NewSheet(p, ".card{color:red;&:hover{color:blue}.title{margin:0;b{x:1}}}"
                                     ".a{color:red;@media (min-width: 600px){color:blue}}");
    ASSERT_EQ(Dump(sheet), "selector [.card] []\n"
                           "  property [color] [red]\n"
                           "  selector [&:hover] []\n"
                           "    property [color] [blue]\n"
                           "  selector [.title] []\n"
                           "    property [margin] [0]\n"
                           "    selector [b] []\n"
                           "      property [x] [1]\n"
                           "selector [.a] []\n"
                           "  property [color] [red]\n"
                           "  media [@media (min-width: 600px)] []\n"
                           "    property [color] [blue]\n");

    // In compact mode the nested rules stay on one line, but the @media block still puts its
    // braces on lines of their own.
    EXPECT_EQ(StyleWriter(Compact()).ContentText(sheet),
              ".card{color:red;&:hover{color:blue;}.title{margin:0;b{x:1;}}}\r\n"
              ".a{color:red;@media (min-width: 600px)\r\n{\r\ncolor:blue;\r\n}}");
    // A nested rule sits on an indented line inside its parent's braces, its own braces at
    // its indentation and its content one step further in.
    EXPECT_EQ(StyleWriter(Normal()).ContentText(sheet),
              ".card \r\n{\r\n"
              "    color: red;\r\n"
              "    &:hover \r\n    {\r\n        color: blue;\r\n    }\r\n"
              "    .title \r\n    {\r\n"
              "        margin: 0;\r\n"
              "        b \r\n        {\r\n            x: 1;\r\n        }\r\n"
              "    }\r\n"
              "}\r\n\r\n"
              ".a \r\n{\r\n"
              "    color: red;\r\n"
              "    @media (min-width: 600px) \r\n    {\r\n        color: blue;\r\n    }\r\n"
              "}");
    // Normal(0) is included, so the tree must come back from nesting braces alone, without
    // indentation.
    for (const FormatSettings& f : {Normal(), Normal(0), Compact()}) {
        Project again;
        EXPECT_EQ(Dump(NewSheet(again, StyleWriter(f).ContentText(sheet))), Dump(sheet));
    }
}

// Broken input is written so that reading it again gives the same items, and writing those
// the same text.
TEST(StyleWriter, BrokenInputIsAFixedPoint) {
    struct Case {
        std::string text;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"a{b:c} /* open", "a{b:c;}\r\n/* open*/"},
        {"a{b:c} /* open *", "a{b:c;}\r\n/* open **/"},
        // «/*/» closes on its opening "*" here but not in a browser: written apart.
        {"/*/ a{}", "/* /*/\r\na{}"},
        {"a{color-->: #0864d1}", "a{color-->:#0864d1;}"},
        {"a{: x}", "a{: x;}"},
        {"a{x:}", "a{x:;}"},
        {"x <!--y-->z", "{x <!--y-->z:;}"},
        // A string left open, or a final backslash, ends its line wherever it falls.
        {"a{b:\"cdefghijklmnop}", "a{b:\"cdefghijklmnop\r\n;}"},
        {"a{b:cdefghijklmn\\", "a{b:cdefghijklmn\\\r\n;}"},
        {"a{b:cdefg'h}", "a{b:cdefg'h\r\n;}"},
        {"a{b:cdefghijklmn\"opqrstuvwxyz}", "a{b:cdefghijklmn\"opqrstuvwxyz\r\n;}"},
    };
    // Written once from the broken text, then parsed in a new project and written again; the
    // second text must equal the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Project p;
        const std::string once = StyleWriter(Compact()).ContentText(NewSheet(p, c.text));
        EXPECT_EQ(once, c.written);
        Project again;
        EXPECT_EQ(StyleWriter(Compact()).ContentText(NewSheet(again, once)), once);
    }
}

// A rule below @media with mixed-case names, a custom property and a comment.
TEST(StyleWriter, CaseSettings) {
    Project p;
    ProjectItem* sheet = NewSheet(p);
    ProjectItem* media = Add(p, sheet, ItemKind::Media, "@media Screen AND (Min-Width: 1PX)");
    ProjectItem* rule = Add(p, media, ItemKind::Selector, "DIV#Main .Note > A:Hover");
    Add(p, rule, ItemKind::Property, "Background-Color", "Red");
    Add(p, rule, ItemKind::Property, "--Main-Color", "Blue");
    Add(p, rule, ItemKind::Comment, "/* Keep ME */");

    FormatSettings lower = Compact();
    FormatSettings upper = Compact();
    upper.UppercaseSelectors = true;
    upper.UppercaseProperties = true;
    // By default the element names become lowercase, while ids, classes, pseudo-classes, values,
    // the custom property, the comment and the @media prelude keep their case.
    EXPECT_EQ(StyleWriter(lower).ContentText(sheet),
              "@media Screen AND (Min-Width: 1PX)\r\n{\r\n"
              "div#Main .Note > a:Hover{background-color:Red;--Main-Color:Blue;/* Keep ME */}"
              "\r\n}");
    // With both flags set, element names and the ordinary property name become uppercase; the
    // other parts still keep their case.
    EXPECT_EQ(StyleWriter(upper).ContentText(sheet),
              "@media Screen AND (Min-Width: 1PX)\r\n{\r\n"
              "DIV#Main .Note > A:Hover{BACKGROUND-COLOR:Red;--Main-Color:Blue;/* Keep ME */}"
              "\r\n}");
    // The two settings are independent.
    FormatSettings mixed = Compact();
    mixed.UppercaseProperties = true;
    EXPECT_EQ(StyleWriter(mixed).ItemText(rule),
              "div#Main .Note > a:Hover{BACKGROUND-COLOR:Red;--Main-Color:Blue;/* Keep ME */}");
}

// SelectorCase changes element names, attribute names and namespace prefixes, leaving ids,
// classes, pseudo-classes, attribute values and escaped text as they are. In upper mode the " i"
// flag in "A[HREF$='.PDF' i]" also stays lowercase.
TEST(CaseRules, SelectorCase) {
    struct Case {
        std::string in;
        std::string lower;
        std::string upper;
    };
    const std::vector<Case> cases = {
        {"H1", "h1", "H1"},
        {"DIV#Main .Note", "div#Main .Note", "DIV#Main .Note"},
        {"p > EM + b ~ I", "p > em + b ~ i", "P > EM + B ~ I"},
        {"A:Hover", "a:Hover", "A:Hover"},
        {"Li:Nth-Child(2N+1)", "li:Nth-Child(2N+1)", "LI:Nth-Child(2N+1)"},
        {"P::Before", "p::Before", "P::Before"},
        {"Div:Not(.Big, P)", "div:Not(.Big, P)", "DIV:Not(.Big, P)"},
        {"Input[Type=\"Text\"]", "input[type=\"Text\"]", "INPUT[TYPE=\"Text\"]"},
        {"A[HREF$='.PDF' i]", "a[href$='.PDF' i]", "A[HREF$='.PDF' i]"},
        {"[Data-Id=X]", "[data-id=X]", "[DATA-ID=X]"},
        {"Svg|Rect", "svg|rect", "SVG|RECT"},
        {"*, *::Before", "*, *::Before", "*, *::Before"},
        {"#A.B c", "#A.B c", "#A.B C"},
        {".A\\:B Div", ".A\\:B div", ".A\\:B DIV"},
        // Only ASCII letters change.
        {"Caf\xC9 \xE9L", "caf\xC9 \xE9l", "CAF\xC9 \xE9L"},
        // An at-rule prelude is kept whole.
        {"@Media Screen", "@Media Screen", "@Media Screen"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(SelectorCase(c.in, false), c.lower);
        EXPECT_EQ(SelectorCase(c.in, true), c.upper);
        // The Append form is checked in upper mode against a prefix, which must stay in front.
        std::string out = "x";
        AppendSelectorCase(out, c.in, true);
        EXPECT_EQ(out, "x" + c.upper);
    }
}

// PropertyCase changes every ASCII letter of a name, vendor prefix words included, but leaves
// names that begin with "--" untouched.
TEST(CaseRules, PropertyCase) {
    struct Case {
        std::string in;
        std::string lower;
        std::string upper;
    };
    const std::vector<Case> cases = {
        {"Color", "color", "COLOR"},
        {"-WebKit-Box-Shadow", "-webkit-box-shadow", "-WEBKIT-BOX-SHADOW"},
        {"--Main-Color", "--Main-Color", "--Main-Color"},
        {"--x", "--x", "--x"},
        {"Caf\xC9", "caf\xC9", "CAF\xC9"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(PropertyCase(c.in, false), c.lower);
        EXPECT_EQ(PropertyCase(c.in, true), c.upper);
        // The Append form is checked in lower mode, the opposite of the selector test.
        std::string out = "x";
        AppendPropertyCase(out, c.in, false);
        EXPECT_EQ(out, "x" + c.lower);
    }
}

} // namespace
} // namespace plimo

namespace plimo {
namespace {

// A sheet written to disk in pieces must give exactly the text written whole, whatever
// falls on a piece boundary: leading blanks, trailing blanks, the end.
// Names are looked at several bytes at a time: every byte, in every place of a word and of
// the rest, changes case exactly when it is a letter of the other case.
TEST(CaseRules, EveryByteInEveryPlace) {
    // The filler is already in the target case, so any change other than the one expected fails.
    // Only one byte is replaced, so the name never begins with "--" and the custom-property rule
    // never applies.
    for (bool upper : {false, true}) {
        const char filler = upper ? 'X' : 'x';
        for (int b = 0; b < 256; ++b) {
            // The 19 positions run from 0 to 18, putting the odd byte at the start, the end and
            // every place in between.
            for (std::size_t at = 0; at < 19; ++at) {
                std::string name(19, filler);
                name[at] = char(b);
                std::string expected = name;
                // E.g. lower mode, b = 'Q' at 5: "xxxxxQ..." is expected as "xxxxxq..."; any other
                // byte, letter of the target case or not, is expected unchanged.
                if (!upper && b >= 'A' && b <= 'Z')
                    expected[at] = char(b - 'A' + 'a');
                if (upper && b >= 'a' && b <= 'z')
                    expected[at] = char(b - 'a' + 'A');
                // ASSERT stops at the first failure, so one bad byte does not repeat thousands of
                // messages.
                ASSERT_EQ(PropertyCase(name, upper), expected) << b << " at " << at;
            }
        }
    }
}

TEST(StyleWriter, WrittenInPiecesEqualsWrittenWhole) {
    // A large real-world sheet from the fixtures directory.
    std::string large = ReadFileText(std::string(PLIMO_FIXTURES) + "/realworld/bulma.css");
    // Covers an empty sheet, a lone comment and a declaration at sheet level before any rule.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"only a hidden-free comment", "/* only */"},
        {"declaration first (leading blanks)", "color: red; a{b:c}"},
        {"bulma, several pieces", large},
    };
    for (const auto& [what, css] : cases) {
        for (const FormatSettings& format : {Normal(), Compact()}) {
            SCOPED_TRACE(what + (format.CompactMode ? " compact" : " normal"));
            Project p;
            ProjectItem* sheet = NewSheet(p, css);
            std::string pieces;
            int calls = 0;
            // WriteContentText hands the text to the callback in pieces; joined, they must equal
            // ContentText's text.
            StyleWriter(format).WriteContentText(sheet, [&](std::string_view piece) {
                pieces += piece;
                ++calls;
            });
            EXPECT_EQ(pieces, StyleWriter(format).ContentText(sheet));
            // Only the large fixture must be split into more than two pieces; small inputs may
            // come in a single call.
            if (css.size() > 500000) {
                EXPECT_GT(calls, 2);
            }
        }
    }
}

} // namespace
} // namespace plimo
