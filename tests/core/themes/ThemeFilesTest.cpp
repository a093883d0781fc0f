/*
 * Checks how theme trees are written to and read from the XML theme file of each kind, and how an
 * item's value set is loaded from and saved to its own file of the Values kind. Writing produces
 * CRLF lines indented with tabs, using one element name per check type and kind. Reading goes by
 * tag names and nesting, decodes some entities and expands a values attribute by reading the named
 * set. The fixture's helpers make the folders, write or read a theme file by kind and name, read a
 * named theme into a tree, and print a subtree as indented "group", "check", "radio" or "plain"
 * lines with the set name in braces. Names are also checked to stay inside the kind's folder.
 */
#include "support/ThemeFilesFixture.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace plimo {
namespace {

using namespace theme_files_fixture;

// A group with children opens on its own line and is closed by "</group>" at its depth, while
// leaves take one line each. The values attribute carries the set name, and margin-left's "0"
// child is left out.
TEST_F(ThemeFilesTest, WritesTheBoxThemeByteForByte) {
    MakeFolders();
    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* box = Add(tree, nullptr, "Box", CheckType::TriState);
    ThemeNode* margins = Add(tree, box, "Margins", CheckType::TriState);
    Add(tree, margins, "margin-top", CheckType::CheckBox);
    ThemeNode* left = Add(tree, margins, "margin-left", CheckType::CheckBox, "Lengths");
    // Items of an attached set are not written: they belong to the set's own file.
    Add(tree, left, "0", CheckType::RadioButton);
    Add(tree, box, "color", CheckType::CheckBox);

    const WriteResult result = WriteThemeFile(tree, box);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadTheme(ThemeKind::Properties, "Box"),
              "<?xml version=\"1.0\"?>\r\n"
              "<?xml-stylesheet type=\"text/css\" href=\"properties.css\"?>\r\n"
              "<theme>Box\r\n"
              "\t<group>Margins\r\n"
              "\t\t<property>margin-top</property>\r\n"
              "\t\t<property values=\"Lengths\">margin-left</property>\r\n"
              "\t</group>\r\n"
              "\t<property>color</property>\r\n"
              "</theme>\r\n");
}

// Only the tag names differ by kind. A Selectors theme writes CheckBox as "selector" and None as
// "item", while the other two kinds write "property" and "paragraph". Each kind links its own
// stylesheet.
TEST_F(ThemeFilesTest, ElementNamesAndHeadLineFollowTheKind) {
    struct Case {
        ThemeKind kind;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {ThemeKind::Selectors, Head("selectors.css", "T") +
                                   "\t<group>g</group>\r\n\t<selector>s</selector>\r\n"
                                   "\t<value>v</value>\r\n\t<item>p</item>\r\n</theme>\r\n"},
        {ThemeKind::Properties, Head("properties.css", "T") +
                                    "\t<group>g</group>\r\n\t<property>s</property>\r\n"
                                    "\t<value>v</value>\r\n\t<paragraph>p</paragraph>\r\n"
                                    "</theme>\r\n"},
        {ThemeKind::Values, Head("values.css", "T") +
                                "\t<group>g</group>\r\n\t<property>s</property>\r\n"
                                "\t<value>v</value>\r\n\t<paragraph>p</paragraph>\r\n"
                                "</theme>\r\n"},
    };
    MakeFolders();
    for (const Case& c : cases) {
        SCOPED_TRACE(FolderOf(c.kind));
        ThemeTree tree(c.kind);
        ThemeNode* theme = Add(tree, nullptr, "T", CheckType::TriState);
        Add(tree, theme, "g", CheckType::TriState);
        Add(tree, theme, "s", CheckType::CheckBox);
        Add(tree, theme, "v", CheckType::RadioButton);
        Add(tree, theme, "p", CheckType::None);
        ASSERT_TRUE(WriteThemeFile(tree, theme).ok);
        EXPECT_EQ(ReadTheme(c.kind, "T"), c.expected);
    }
}

// Round-trips nested groups, an empty group, a note and a missing set for each kind. The tree read
// back must dump the same and be marked ContentLoaded.
TEST_F(ThemeFilesTest, WriteThenReadGivesTheSameTree) {
    MakeFolders();
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
        SCOPED_TRACE(FolderOf(kind));
        const bool selectors = kind == ThemeKind::Selectors;
        // A RadioButton in a selector theme reads back as a plain item, so the selector pass uses
        // None for values to keep the two dumps equal.
        const CheckType value = selectors ? CheckType::None : CheckType::RadioButton;
        ThemeTree tree(kind);
        ThemeNode* theme = Add(tree, nullptr, "Round", CheckType::TriState);
        ThemeNode* outer = Add(tree, theme, "Outer", CheckType::TriState);
        ThemeNode* inner = Add(tree, outer, "Inner", CheckType::TriState);
        ThemeNode* color = Add(tree, inner, "color", CheckType::CheckBox);
        Add(tree, color, "red", value);
        Add(tree, color, "blue", value);
        Add(tree, inner, "note", CheckType::None);
        Add(tree, outer, "empty group", CheckType::TriState);
        // The set is not there: the item keeps its name and has no children.
        if (!selectors)
            Add(tree, theme, "border-style", CheckType::CheckBox, "NoSuchSet");
        Add(tree, theme, "last", CheckType::CheckBox);
        ASSERT_TRUE(WriteThemeFile(tree, theme).ok);

        ThemeTree read(kind);
        ThemeNode* again = ReadNamed(read, "Round");
        EXPECT_EQ(Dump(again), Dump(theme));
        EXPECT_TRUE(again->ContentLoaded);
        // A group with children is written with its caption followed directly by the line end,
        // which is what this search relies on.
        for (const ThemeNode* n : {outer, inner})
            EXPECT_NE(ReadTheme(kind, "Round").find(">" + n->Caption() + "\r\n"),
                      std::string::npos);
    }
}

// Only &, <, > and the double quote are escaped. An apostrophe, "%" and a byte above 127 pass
// through as they are, and "&amp;" becomes "&amp;amp;", so reading gives back the exact text.
TEST_F(ThemeFilesTest, CaptionsAreEscapedAndReadBackUnchanged) {
    struct Case {
        std::string caption;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"a&b", "a&amp;b"},
        {"<", "&lt;"},
        {">", "&gt;"},
        {"\"", "&quot;"},
        {"a[href=\"x\"] > b", "a[href=&quot;x&quot;] &gt; b"},
        // Texts that look like entities already must not be decoded on the way back.
        {"&amp;", "&amp;amp;"},
        {"&#65;", "&amp;#65;"},
        {"it's 100%", "it's 100%"},
        {"caf\xe9", "caf\xe9"},
    };
    MakeFolders();
    ThemeTree tree(ThemeKind::Selectors);
    ThemeNode* theme = Add(tree, nullptr, "Escapes", CheckType::TriState);
    for (const Case& c : cases)
        Add(tree, theme, c.caption, CheckType::CheckBox);
    ASSERT_TRUE(WriteThemeFile(tree, theme).ok);
    const std::string text = ReadTheme(ThemeKind::Selectors, "Escapes");

    ThemeTree read(ThemeKind::Selectors);
    ThemeNode* again = ReadNamed(read, "Escapes");
    // Captions come back in the order they were written, so child i matches case i.
    ASSERT_EQ(again->ChildCount(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].caption);
        EXPECT_EQ(EscapeCaption(cases[i].caption), cases[i].written);
        EXPECT_NE(text.find("\t<selector>" + cases[i].written + "</selector>\r\n"),
                  std::string::npos);
        EXPECT_EQ(again->Child(i)->Caption(), cases[i].caption);
    }
}

// Each case is a whole file read as the theme "T", and the dump lists the items the reader made of
// it.
TEST_F(ThemeFilesTest, ReadsItemsAsTheTagsSay) {
    struct Case {
        std::string name;
        ThemeKind kind;
        std::string text;
        std::string expected;
    };
    const std::string head = "<?xml version=\"1.0\"?>\r\n";
    // Items start at the first tag named exactly "theme", open or self-closed, and the text right
    // after that tag is skipped. Captions are trimmed of blanks and line ends, and an empty
    // element makes nothing. Any end tag closes the innermost open item without its name being
    // checked, and nothing above the theme is ever closed, so items after "</theme>" are still
    // read at the top level. Of the entities, "&gt;" and "&#65;" are decoded, while "&apos;" stays
    // as written.
    const std::vector<Case> cases = {
        {"blanks are trimmed", ThemeKind::Properties,
         head + "<theme>T\r\n\t<property>  padding \t</property>\r\n"
                "<property>\r\n  </property>\r\n</theme>\r\n",
         "check [padding]\ncheck []\n"},
        {"a prefixed theme tag is no theme tag", ThemeKind::Properties,
         "<xsl:theme>X<property>a</property><theme>T<property>b</property></theme>", "check [b]\n"},
        {"the theme tag is case-sensitive", ThemeKind::Properties,
         "<Theme>X<property>a</property></Theme><theme>T<property>b</property></theme>",
         "check [b]\n"},
        {"any kind of theme tag starts the items", ThemeKind::Properties,
         "<theme/><property>a</property>", "check [a]\n"},
        {"no theme tag, no items", ThemeKind::Properties, "<property>a</property>", ""},
        {"the text after the theme tag is no item", ThemeKind::Properties,
         "<theme>Other name</theme>", ""},
        {"empty tags make nothing", ThemeKind::Properties,
         "<theme>T<property/><property>a</property><br/></theme>", "check [a]\n"},
        {"surplus end tags stop at the theme", ThemeKind::Properties,
         "<theme>T</group></group><property>a</property></theme></theme><value>b</value>",
         "check [a]\nradio [b]\n"},
        {"a missing end tag nests what follows", ThemeKind::Properties,
         "<theme>T<group>g<property>a</property><property>b</property></theme>",
         "group [g]\n  check [a]\n  check [b]\n"},
        {"end tags are not matched by name", ThemeKind::Properties,
         "<theme>T<group>g<property>a</value><property>b</x></group>",
         "group [g]\n  check [a]\n  check [b]\n"},
        {"comments and instructions are skipped", ThemeKind::Properties,
         "<theme>T<!-- note --><?pi x?><property>a</property></theme>", "check [a]\n"},
        {"entities in captions", ThemeKind::Selectors,
         "<theme>T<selector>a &gt; b</selector><selector>&#65;&apos;</selector></theme>",
         "check [a > b]\ncheck [A&apos;]\n"},
        // A property theme reads "parameter" as a property; the other kinds do not.
        {"selector column", ThemeKind::Selectors,
         "<theme>T<group>1</group><selector>2</selector><property>3</property>"
         "<parameter>4</parameter><value>5</value><Group>6</Group><item>7</item></theme>",
         "group [1]\ncheck [2]\nplain [3]\nplain [4]\nplain [5]\nplain [6]\nplain [7]\n"},
        {"property column", ThemeKind::Properties,
         "<theme>T<group>1</group><selector>2</selector><property>3</property>"
         "<parameter>4</parameter><value>5</value><Property>6</Property>"
         "<paragraph>7</paragraph></theme>",
         "group [1]\nplain [2]\ncheck [3]\ncheck [4]\nradio [5]\nplain [6]\nplain [7]\n"},
        {"value-set column", ThemeKind::Values,
         "<theme>T<group>1</group><selector>2</selector><property>3</property>"
         "<parameter>4</parameter><value>5</value><VALUE>6</VALUE>"
         "<paragraph>7</paragraph></theme>",
         "group [1]\nplain [2]\ncheck [3]\nplain [4]\nradio [5]\nplain [6]\nplain [7]\n"},
        {"selector themes ignore the values attribute", ThemeKind::Selectors,
         "<theme>T<selector values=\"Set\">p</selector></theme>", "check [p]\n"},
    };
    MakeFolders();
    // Tag names are case-sensitive and are mapped by kind. "group" is always a group. "selector"
    // is a check item only in selector themes. "property" is a check item in the other two kinds,
    // "parameter" only in property themes, and "value" is a radio item in both. Every other tag
    // gives a plain item.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The set exists, so a selector theme that read the attribute would show its items.
        WriteTheme(ThemeKind::Values, "Set", "<theme>Set<value>v</value></theme>");
        WriteTheme(c.kind, "T", c.text);
        ThemeTree tree(c.kind);
        ThemeNode* theme = ReadNamed(tree, "T");
        EXPECT_EQ(Dump(theme), c.expected);
        EXPECT_TRUE(theme->ContentLoaded);
        // Every node the reader creates has image index -2; only the theme node being read into
        // keeps its own.
        bool fresh = true;
        tree.Walk([&](ThemeNode* n) {
            fresh = fresh && (n == theme || n->Data.ImageIndex == -2);
            return true;
        });
        EXPECT_TRUE(fresh) << "new items have no image worked out yet";
    }
}

// The values attribute makes the reader load the set's file of the Values kind, read with the
// Values tag mapping, so "parameter" there is plain and values are radio items. Writing back gives
// the original text because the set's items are not written.
TEST_F(ThemeFilesTest, ValuesAttributeLoadsTheValueSet) {
    MakeFolders();
    const std::string theme = Head("properties.css", "Borders") +
                              "\t<property values=\"Borders\">border-style</property>\r\n"
                              "</theme>\r\n";
    WriteTheme(ThemeKind::Properties, "Borders", theme);
    WriteTheme(ThemeKind::Values, "Borders",
               Head("values.css", "Borders") +
                   "\t<value>solid</value>\r\n\t<group>more\r\n\t\t<value>dashed</value>\r\n"
                   "\t</group>\r\n\t<parameter>p</parameter>\r\n</theme>\r\n");

    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* borders = ReadNamed(tree, "Borders");
    EXPECT_EQ(Dump(borders), "check [border-style] {Borders}\n"
                             "  radio [solid]\n"
                             "  group [more]\n"
                             "    radio [dashed]\n"
                             "  plain [p]\n");
    // Written back, the set's items stay in the set's file.
    ASSERT_TRUE(WriteThemeFile(tree, borders).ok);
    EXPECT_EQ(ReadTheme(ThemeKind::Properties, "Borders"), theme);
}

// A set with no file leaves its name on the item, also inside a group. The attribute is written
// back, so the file comes out unchanged.
TEST_F(ThemeFilesTest, MissingValueSetKeepsItsNameAndIsWrittenBack) {
    MakeFolders();
    const std::string theme = Head("properties.css", "Borders") +
                              "\t<group>g\r\n"
                              "\t\t<property values=\"Borders\">border-style</property>\r\n"
                              "\t</group>\r\n"
                              "</theme>\r\n";
    WriteTheme(ThemeKind::Properties, "Borders", theme);

    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* borders = ReadNamed(tree, "Borders");
    EXPECT_EQ(Dump(borders), "group [g]\n  check [border-style] {Borders}\n");
    ASSERT_TRUE(WriteThemeFile(tree, borders).ok);
    EXPECT_EQ(ReadTheme(ThemeKind::Properties, "Borders"), theme);
}

// A value set is named after its file, and a file name may hold any of these characters:
// written as they stand, a quote or ">" ended the tag and every item after it was lost.
TEST_F(ThemeFilesTest, ValueSetNamesAreEscapedAndReadBackUnchanged) {
    struct Case {
        std::string name;
        std::string written;
    };
    const std::vector<Case> cases = {
        {"Lengths", "Lengths"}, {"my \"best\"", "my &quot;best&quot;"},
        {"a>b", "a&gt;b"},      {"A&B", "A&amp;B"},
        {"&amp;", "&amp;amp;"}, {"caf\xe9", "caf\xe9"},
    };
    MakeFolders();
    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* theme = Add(tree, nullptr, "Sets", CheckType::TriState);
    // Each set file is written under the raw name and followed by an "after" item, so a name that
    // broke the attribute would show up as a lost or misplaced item.
    for (const Case& c : cases) {
        WriteTheme(ThemeKind::Values, c.name,
                   Head("values.css", c.name) + "\t<value>v</value>\r\n</theme>\r\n");
        Add(tree, theme, "p", CheckType::CheckBox, c.name);
        Add(tree, theme, "after", CheckType::CheckBox);
    }
    ASSERT_TRUE(WriteThemeFile(tree, theme).ok);
    const std::string text = ReadTheme(ThemeKind::Properties, "Sets");

    ThemeTree read(ThemeKind::Properties);
    ThemeNode* again = ReadNamed(read, "Sets");
    // Each case adds two children, the named item and "after", which gives twice the count and the
    // indexes 2i and 2i+1.
    ASSERT_EQ(again->ChildCount(), 2 * cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NE(text.find("<property values=\"" + cases[i].written + "\">p</property>"),
                  std::string::npos);
        const ThemeNode* item = again->Child(2 * i);
        EXPECT_EQ(item->Data.Values, cases[i].name);
        // The set's own file was found under the name read back.
        EXPECT_EQ(Dump(item), "radio [v]\n");
        EXPECT_EQ(again->Child(2 * i + 1)->Caption(), "after");
    }
}

// LoadValueSet leaves an item with an empty Values name alone. With a name, it replaces the
// children by the set's items and loads any sets named inside that set too. For a missing set it
// removes the children.
TEST_F(ThemeFilesTest, LoadValueSetReplacesTheChildren) {
    MakeFolders();
    WriteTheme(ThemeKind::Values, "Sizes",
               "<theme>Sizes<value>small</value><value values=\"Units\">length</value></theme>");
    WriteTheme(ThemeKind::Values, "Units", "<theme>Units<value>px</value></theme>");
    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* theme = Add(tree, nullptr, "T", CheckType::TriState);
    ThemeNode* item = Add(tree, theme, "font-size", CheckType::CheckBox);
    Add(tree, item, "old", CheckType::RadioButton);

    // Without a name nothing changes.
    LoadValueSet(tree, item);
    EXPECT_EQ(Dump(theme), "check [font-size]\n  radio [old]\n");

    item->Data.Values = "Sizes";
    LoadValueSet(tree, item);
    EXPECT_EQ(Dump(theme), "check [font-size] {Sizes}\n"
                           "  radio [small]\n"
                           "  radio [length] {Units}\n"
                           "    radio [px]\n");

    // A set that is gone leaves the item empty.
    item->Data.Values = "Gone";
    LoadValueSet(tree, item);
    EXPECT_EQ(Dump(theme), "check [font-size] {Gone}\n");
}

// Nested loading stops at a set already being read on the current chain. From T, A loads B, and
// B's "toA" and "self" get no children because A and B are both above them.
TEST_F(ThemeFilesTest, ValueSetsNamingEachOtherEndTheReading) {
    MakeFolders();
    WriteTheme(ThemeKind::Values, "A",
               "<theme>A<value>a1</value><group values=\"B\">toB</group></theme>");
    WriteTheme(ThemeKind::Values, "B",
               "<theme>B<value>b1</value><group values=\"A\">toA</group>"
               "<group values=\"B\">self</group></theme>");
    WriteTheme(ThemeKind::Properties, "T", "<theme>T<property values=\"A\">p</property></theme>");

    ThemeTree properties(ThemeKind::Properties);
    ThemeNode* t = ReadNamed(properties, "T");
    EXPECT_EQ(Dump(t), "check [p] {A}\n"
                       "  radio [a1]\n"
                       "  group [toB] {B}\n"
                       "    radio [b1]\n"
                       "    group [toA] {A}\n"
                       "    group [self] {B}\n");

    // A value set read as a theme counts as being read itself.
    ThemeTree values(ThemeKind::Values);
    ThemeNode* a = ReadNamed(values, "A");
    EXPECT_EQ(Dump(a), "radio [a1]\n"
                       "group [toB] {B}\n"
                       "  radio [b1]\n"
                       "  group [toA] {A}\n"
                       "  group [self] {B}\n");

    // The same set twice side by side is no cycle: both get its items.
    WriteTheme(ThemeKind::Values, "Twice",
               "<theme>Twice<value values=\"Leaf\">x</value><value values=\"Leaf\">y</value>"
               "</theme>");
    WriteTheme(ThemeKind::Values, "Leaf", "<theme>Leaf<value>l</value></theme>");
    ThemeNode* twice = ReadNamed(values, "Twice");
    EXPECT_EQ(Dump(twice), "radio [x] {Leaf}\n  radio [l]\nradio [y] {Leaf}\n  radio [l]\n");
}

// A RadioButton is written as "<value>" even in a selector theme, but the selector tag mapping
// reads "value" as plain, so the check type is lost on the way back.
TEST_F(ThemeFilesTest, ValueInSelectorThemeReadsBackAsPlainItem) {
    MakeFolders();
    ThemeTree tree(ThemeKind::Selectors);
    ThemeNode* theme = Add(tree, nullptr, "S", CheckType::TriState);
    Add(tree, theme, "v", CheckType::RadioButton);
    ASSERT_TRUE(WriteThemeFile(tree, theme).ok);
    EXPECT_EQ(ReadTheme(ThemeKind::Selectors, "S"),
              Head("selectors.css", "S") + "\t<value>v</value>\r\n</theme>\r\n");

    ThemeTree read(ThemeKind::Selectors);
    EXPECT_EQ(Dump(ReadNamed(read, "S")), "plain [v]\n");
}

// In a selector theme the values name is dropped on writing and the children are written as
// ordinary items. This differs from a property theme, where the children of a named set are not
// written.
TEST_F(ThemeFilesTest, SelectorThemesNeitherWriteNorReadValues) {
    MakeFolders();
    ThemeTree tree(ThemeKind::Selectors);
    ThemeNode* theme = Add(tree, nullptr, "S", CheckType::TriState);
    ThemeNode* p = Add(tree, theme, "p", CheckType::CheckBox, "Set");
    Add(tree, p, "child", CheckType::None);
    ASSERT_TRUE(WriteThemeFile(tree, theme).ok);
    EXPECT_EQ(ReadTheme(ThemeKind::Selectors, "S"),
              Head("selectors.css", "S") +
                  "\t<selector>p\r\n\t\t<item>child</item>\r\n\t</selector>\r\n</theme>\r\n");
}

// WriteValueSet writes the item's children, not the item itself, to the Values file named by its
// set name, using the values head and the same escaping. An item without a name is refused with an
// error, and no file is made.
TEST_F(ThemeFilesTest, WriteValueSetWritesTheChildrenUnderTheSetName) {
    MakeFolders();
    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* theme = Add(tree, nullptr, "T", CheckType::TriState);
    ThemeNode* item = Add(tree, theme, "margin", CheckType::CheckBox, "Lengths");
    Add(tree, item, "0", CheckType::RadioButton);
    ThemeNode* group = Add(tree, item, "a&b", CheckType::TriState);
    Add(tree, group, "auto", CheckType::RadioButton);

    const WriteResult result = WriteValueSet(item);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadTheme(ThemeKind::Values, "Lengths"),
              Head("values.css", "Lengths") +
                  "\t<value>0</value>\r\n\t<group>a&amp;b\r\n\t\t<value>auto</value>\r\n"
                  "\t</group>\r\n</theme>\r\n");

    // Loaded into another item, the set gives the same children.
    ThemeNode* other = Add(tree, theme, "padding", CheckType::CheckBox, "Lengths");
    LoadValueSet(tree, other);
    std::string items = Dump(item);
    EXPECT_EQ(Dump(other), items);

    ThemeNode* unnamed = Add(tree, theme, "unnamed", CheckType::CheckBox);
    const WriteResult refused = WriteValueSet(unnamed);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_FALSE(fs::exists(dir / "Themes/Values/.xml"));
}

// Names come from theme files and lists that travel between users: one that leads out of
// the kind's folder neither reads nor writes a file elsewhere.
TEST_F(ThemeFilesTest, NamesLeadingOutOfTheFolderAreRefused) {
    struct Case {
        std::string name;
        bool inFolder;
    };
    // Names with a ".." part, as in "../Secret" or "a/../../Secret", are refused whichever
    // separator is used. Names starting with a separator and the empty name are refused too. Dots
    // inside a part, as in "..a" or "a..", and a subfolder are allowed.
    const std::vector<Case> cases = {
        {"Lengths", true},
        {"web/colors", true},
        {"..a", true},
        {"a..", true},
        {"..", false},
        {"../Secret", false},
        {"a/../../Secret", false},
        {"..\\Secret", false},
        {"/tmp/Secret", false},
        {"\\Secret", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsThemeNameInFolder(c.name), c.inFolder) << c.name;

    // Secret.xml sits two folders above the Values folder, so "../../Secret" reaches it from
    // there; the assertion checks this before the calls are tried.
    MakeFolders();
    const std::string secret = Head("values.css", "Secret") + "\t<value>s</value>\r\n</theme>\r\n";
    dir.Write("Secret.xml", secret);
    const std::string outside = "../../Secret";
    ASSERT_TRUE(fs::exists(dir / (FolderOf(ThemeKind::Values) + outside + ".xml")));

    // With that name, LoadValueSet adds nothing and WriteValueSet refuses with an error. Reading
    // or writing a Values theme of that name also fails, and the file outside keeps its content.
    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* theme = Add(tree, nullptr, "T", CheckType::TriState);
    ThemeNode* item = Add(tree, theme, "margin", CheckType::CheckBox, outside);
    LoadValueSet(tree, item);
    EXPECT_EQ(Dump(item), "");
    Add(tree, item, "0", CheckType::RadioButton);
    const WriteResult refused = WriteValueSet(item);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());

    ThemeTree values(ThemeKind::Values);
    ThemeNode* set = Add(values, nullptr, outside, CheckType::TriState);
    EXPECT_FALSE(ReadThemeFile(values, set));
    EXPECT_EQ(Dump(set), "");
    Add(values, set, "v", CheckType::RadioButton);
    EXPECT_FALSE(WriteThemeFile(values, set).ok);
    EXPECT_EQ(dir.Read("Secret.xml"), secret);
}

} // namespace
} // namespace plimo
