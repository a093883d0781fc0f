#include "core/themes/ThemeFiles.h"

#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace plimo {
namespace {

namespace fs = std::filesystem;

const char* KindWord(CheckType type) {
    switch (type) {
    case CheckType::TriState:
        return "group";
    case CheckType::CheckBox:
        return "check";
    case CheckType::RadioButton:
        return "radio";
    case CheckType::None:
        break;
    }
    return "plain";
}

// One line per node: indentation, kind, [caption], and {values} when the node names a set.
void Dump(const ThemeNode* node, int depth, std::string& out) {
    node->ForEachChild([&](const ThemeNode* c) {
        out += std::string(std::size_t(depth) * 2, ' ') + KindWord(c->Type) + " [" + c->Caption() +
               "]" + (c->Data.Values.empty() ? "" : " {" + c->Data.Values + "}") + "\n";
        Dump(c, depth + 1, out);
    });
}

std::string Dump(const ThemeNode* node) {
    std::string out;
    Dump(node, 0, out);
    return out;
}

std::string TopLevelNames(const ThemeTree& tree) {
    std::string out;
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
        out += (out.empty() ? "" : ",") + tree.TopLevel(i)->Caption();
    return out;
}

ThemeNode* Add(ThemeTree& tree, ThemeNode* parent, const std::string& caption, CheckType type,
               const std::string& values = "") {
    return tree.AddChild(parent, SpaceData{-2, caption, values}, type);
}

const char* FolderOf(ThemeKind kind) {
    switch (kind) {
    case ThemeKind::Selectors:
        return "Themes/Selectors/";
    case ThemeKind::Properties:
        return "Themes/Properties/";
    case ThemeKind::Values:
        break;
    }
    return "Themes/Values/";
}

std::string Head(const std::string& sheet, const std::string& name) {
    return "<?xml version=\"1.0\"?>\r\n<?xml-stylesheet type=\"text/css\" href=\"" + sheet +
           "\"?>\r\n<theme>" + name + "\r\n";
}

// Every test gets a program folder of its own; the previous one comes back afterwards.
class ThemeFilesTest : public testing::Test {
protected:
    void SetUp() override {
        m_previous = ProgramFolder();
        SetProgramFolder(dir.Path().string());
    }
    void TearDown() override { SetProgramFolder(m_previous); }

    std::string WriteTheme(ThemeKind kind, const std::string& name, const std::string& text) {
        return dir.Write(FolderOf(kind) + name + ".xml", text);
    }
    std::string ReadTheme(ThemeKind kind, const std::string& name) {
        return dir.Read(FolderOf(kind) + name + ".xml");
    }
    void MakeFolders() {
        for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values})
            fs::create_directories(dir / FolderOf(kind));
    }
    // A theme node read from its file, as the start-up reads a listed theme.
    ThemeNode* ReadNamed(ThemeTree& tree, const std::string& name) {
        ThemeNode* theme = Add(tree, nullptr, name, CheckType::TriState);
        EXPECT_TRUE(ReadThemeFile(tree, theme));
        return theme;
    }

    TempDir dir;

private:
    std::string m_previous;
};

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

TEST_F(ThemeFilesTest, WriteThenReadGivesTheSameTree) {
    MakeFolders();
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
        SCOPED_TRACE(FolderOf(kind));
        const bool selectors = kind == ThemeKind::Selectors;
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
        for (const ThemeNode* n : {outer, inner})
            EXPECT_NE(ReadTheme(kind, "Round").find(">" + n->Caption() + "\r\n"),
                      std::string::npos);
    }
}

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
    ASSERT_EQ(again->ChildCount(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].caption);
        EXPECT_EQ(EscapeCaption(cases[i].caption), cases[i].written);
        EXPECT_NE(text.find("\t<selector>" + cases[i].written + "</selector>\r\n"),
                  std::string::npos);
        EXPECT_EQ(again->Child(i)->Caption(), cases[i].caption);
    }
}

TEST_F(ThemeFilesTest, ReadsItemsAsTheTagsSay) {
    struct Case {
        std::string name;
        ThemeKind kind;
        std::string text;
        std::string expected;
    };
    const std::string head = "<?xml version=\"1.0\"?>\r\n";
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The set exists, so a selector theme that read the attribute would show its items.
        WriteTheme(ThemeKind::Values, "Set", "<theme>Set<value>v</value></theme>");
        WriteTheme(c.kind, "T", c.text);
        ThemeTree tree(c.kind);
        ThemeNode* theme = ReadNamed(tree, "T");
        EXPECT_EQ(Dump(theme), c.expected);
        EXPECT_TRUE(theme->ContentLoaded);
        bool fresh = true;
        tree.Walk([&](ThemeNode* n) {
            fresh = fresh && (n == theme || n->Data.ImageIndex == -2);
            return true;
        });
        EXPECT_TRUE(fresh) << "new items have no image worked out yet";
    }
}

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

TEST_F(ThemeFilesTest, ThemeListNamesTheReadThemesOnly) {
    MakeFolders();
    const std::string list = "<selectors>\r\n\t<theme>Here</theme>\r\n\t<theme>Gone</theme>\r\n"
                             "\t<theme> Spaced </theme>\r\n</selectors>\r\n";
    dir.Write("Themes/Selectors/selectors.init", list);
    WriteTheme(ThemeKind::Selectors, "Here", "<theme>Here<selector>p</selector></theme>");
    WriteTheme(ThemeKind::Selectors, "Spaced", "<theme>Spaced</theme>");
    // Not in the list, so not shown.
    WriteTheme(ThemeKind::Selectors, "Unlisted", "<theme>Unlisted</theme>");

    ThemeTree selectors(ThemeKind::Selectors);
    ReadThemeList(selectors);
    ASSERT_EQ(TopLevelNames(selectors), "Here,Gone,Spaced");
    for (std::size_t i = 0; i < selectors.TopLevelCount(); ++i) {
        const ThemeNode* node = selectors.TopLevel(i);
        SCOPED_TRACE(node->Caption());
        EXPECT_EQ(node->Type, CheckType::TriState);
        EXPECT_TRUE(node->HasChildrenMark);
        EXPECT_FALSE(node->ContentLoaded);
        EXPECT_FALSE(node->HasChildren()) << "listed themes are read later";
    }
    EXPECT_TRUE(ReadThemeFile(selectors, selectors.TopLevel(0)));
    EXPECT_FALSE(ReadThemeFile(selectors, selectors.TopLevel(1)));
    EXPECT_TRUE(ReadThemeFile(selectors, selectors.TopLevel(2)));
    EXPECT_EQ(Dump(selectors.TopLevel(0)), "check [p]\n");
    const ThemeNode* gone = selectors.TopLevel(1);
    EXPECT_FALSE(gone->ContentLoaded);
    EXPECT_FALSE(gone->HasChildren());
    EXPECT_TRUE(selectors.TopLevel(2)->ContentLoaded);

    // A document theme (never marked) is not listed either.
    Add(selectors, nullptr, "style.css", CheckType::TriState);
    ThemeTree properties(ThemeKind::Properties);
    ThemeTree values(ThemeKind::Values);
    WriteThemeLists(selectors, properties, values, false);
    EXPECT_EQ(dir.Read("Themes/Selectors/selectors.init"),
              "<selectors>\r\n\t<theme>Here</theme>\r\n\t<theme>Spaced</theme>\r\n"
              "</selectors>\r\n");
}

TEST_F(ThemeFilesTest, ListFileIsReadAfterItsRootOnly) {
    MakeFolders();
    dir.Write("Themes/Properties/properties.init",
              "<theme>Before</theme><properties><theme>A&amp;B</theme><other>x</other>"
              "<theme/><theme>A&amp;B</theme></properties><theme>After</theme>");
    ThemeTree tree(ThemeKind::Properties);
    ReadThemeList(tree);
    // Names are taken in file order, repeats and all.
    EXPECT_EQ(TopLevelNames(tree), "A&B,A&B,After");
}

TEST_F(ThemeFilesTest, WithoutListFileEveryXmlFileIsATheme) {
    MakeFolders();
    for (const char* name : {"Tables", "Box", "Text"})
        WriteTheme(ThemeKind::Properties, name, "<theme>x<property>p</property></theme>");
    dir.Write("Themes/Properties/notes.txt", "not a theme");
    dir.Write("Themes/Properties/Box.xml.bak", "an old copy");
    fs::create_directories(dir / "Themes/Properties/Folder.xml");

    ThemeTree properties(ThemeKind::Properties);
    ReadThemeList(properties);
    EXPECT_EQ(TopLevelNames(properties), "Box,Tables,Text");
    for (std::size_t i = 0; i < properties.TopLevelCount(); ++i) {
        ThemeNode* node = properties.TopLevel(i);
        EXPECT_TRUE(node->HasChildrenMark);
        EXPECT_TRUE(ReadThemeFile(properties, node));
        EXPECT_TRUE(node->ContentLoaded);
    }
    ThemeTree selectors(ThemeKind::Selectors);
    ReadThemeList(selectors);
    EXPECT_TRUE(selectors.Empty());

    ThemeTree values(ThemeKind::Values);
    WriteThemeLists(selectors, properties, values, true);
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values})
        EXPECT_FALSE(fs::exists(ThemeListPath(kind))) << ThemeListPath(kind);
}

TEST_F(ThemeFilesTest, ValueSetsAreReadAtOnceAndListedOnlyWhenRead) {
    MakeFolders();
    const std::string list = "<values>\r\n\t<theme>Colors</theme>\r\n\t<theme>Gone</theme>\r\n"
                             "</values>\r\n";
    dir.Write("Themes/Values/values.init", list);
    WriteTheme(ThemeKind::Values, "Colors", "<theme>Colors<value>red</value></theme>");

    ThemeTree values(ThemeKind::Values);
    ReadThemeList(values);
    ASSERT_EQ(TopLevelNames(values), "Colors,Gone");
    EXPECT_EQ(Dump(values.TopLevel(0)), "radio [red]\n");
    EXPECT_TRUE(values.TopLevel(0)->ContentLoaded);
    EXPECT_FALSE(values.TopLevel(1)->ContentLoaded);
    for (std::size_t i = 0; i < values.TopLevelCount(); ++i) {
        EXPECT_EQ(values.TopLevel(i)->Type, CheckType::TriState);
        EXPECT_EQ(values.TopLevel(i)->Data.ImageIndex, -1);
    }
    Add(values, nullptr, "Added", CheckType::TriState);

    EXPECT_TRUE(WriteThemeList(values, false).ok);
    EXPECT_EQ(dir.Read("Themes/Values/values.init"), list);
    // Once read, every set is named, read or not.
    EXPECT_TRUE(WriteThemeList(values, true).ok);
    EXPECT_EQ(dir.Read("Themes/Values/values.init"),
              "<values>\r\n\t<theme>Colors</theme>\r\n\t<theme>Gone</theme>\r\n"
              "\t<theme>Added</theme>\r\n</values>\r\n");
}

TEST_F(ThemeFilesTest, ReadOnlyListIsLeftAlone) {
    MakeFolders();
    const std::string list = "<properties>\r\n\t<theme>Old</theme>\r\n</properties>\r\n";
    const std::string path = dir.Write("Themes/Properties/properties.init", list);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ThemeTree tree(ThemeKind::Properties);
    ThemeNode* node = Add(tree, nullptr, "New", CheckType::TriState);
    node->ContentLoaded = true;

    const WriteResult result = WriteThemeList(tree, false);
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(dir.Read("Themes/Properties/properties.init"), list);
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(ThemeFilesTest, FailedListWriteEndsTheRest) {
    MakeFolders();
    const std::string selectorList = "<selectors>\r\n\t<theme>S</theme>\r\n</selectors>\r\n";
    const std::string propertyList = "<properties>\r\n\t<theme>P</theme>\r\n</properties>\r\n";
    dir.Write("Themes/Selectors/selectors.init", selectorList);
    dir.Write("Themes/Properties/properties.init", propertyList);
    // A folder in the place of the temporary file makes the selector list fail (not empty, so
    // that it outlives the failed attempt's clean-up).
    dir.Write("Themes/Selectors/selectors.init.temp/keep", "");

    ThemeTree selectors(ThemeKind::Selectors);
    ThemeTree properties(ThemeKind::Properties);
    ThemeTree values(ThemeKind::Values);
    Add(selectors, nullptr, "S2", CheckType::TriState)->ContentLoaded = true;
    Add(properties, nullptr, "P2", CheckType::TriState)->ContentLoaded = true;

    const WriteResult failed = WriteThemeList(selectors, false);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.error.empty());
    WriteThemeLists(selectors, properties, values, false);
    EXPECT_EQ(dir.Read("Themes/Selectors/selectors.init"), selectorList);
    EXPECT_EQ(dir.Read("Themes/Properties/properties.init"), propertyList);

    fs::remove_all(dir / "Themes/Selectors/selectors.init.temp");
    WriteThemeLists(selectors, properties, values, false);
    EXPECT_EQ(dir.Read("Themes/Properties/properties.init"),
              "<properties>\r\n\t<theme>P2</theme>\r\n</properties>\r\n");
}

TEST_F(ThemeFilesTest, FailedThemeWriteKeepsTheOldFile) {
    struct Case {
        std::string name;
        bool makeFolders;
        bool blockTemp;
    };
    const std::vector<Case> cases = {
        {"theme folder missing", false, false},
        {"temporary file cannot be made", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir / "Themes");
        const std::string old = Head("properties.css", "Box") + "</theme>\r\n";
        if (c.makeFolders) {
            MakeFolders();
            WriteTheme(ThemeKind::Properties, "Box", old);
        }
        if (c.blockTemp)
            dir.Write("Themes/Properties/Box.xml.temp/keep", "");

        ThemeTree tree(ThemeKind::Properties);
        ThemeNode* box = Add(tree, nullptr, "Box", CheckType::TriState);
        Add(tree, box, "color", CheckType::CheckBox);
        const WriteResult result = WriteThemeFile(tree, box);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("Box.xml"), std::string::npos) << result.error;
        if (c.makeFolders)
            EXPECT_EQ(ReadTheme(ThemeKind::Properties, "Box"), old);
        else
            EXPECT_FALSE(fs::exists(ThemeFilePath(ThemeKind::Properties, "Box")));

        ThemeNode* item = Add(tree, box, "margin", CheckType::CheckBox, "Box");
        if (c.blockTemp)
            dir.Write("Themes/Values/Box.xml.temp/keep", "");
        EXPECT_FALSE(WriteValueSet(item).ok);
    }
}

TEST_F(ThemeFilesTest, PathsAndNames) {
    EXPECT_EQ(ThemeFolder(ThemeKind::Selectors), dir / "Themes/Selectors/");
    EXPECT_EQ(ThemeFilePath(ThemeKind::Values, "Lengths"), dir / "Themes/Values/Lengths.xml");
    EXPECT_EQ(ThemeListPath(ThemeKind::Properties), dir / "Themes/Properties/properties.init");

    struct NameCase {
        std::string path;
        std::string name;
    };
    const std::vector<NameCase> names = {
        {"/x/Themes/Selectors/HTML tags.xml", "HTML tags"},
        {"C:\\Themes\\Box.xml", "Box"},
        {"C:Box.xml", "Box"},
        {"a.b.xml", "a.b"},
        {"NoExtension", "NoExtension"},
        {"/folder.with.dot/name", "name"},
    };
    for (const NameCase& c : names) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ThemeNameOfPath(c.path), c.name);
    }

    MakeFolders();
    fs::create_directories(dir / "Themes/Selectors/sub");
    struct FolderCase {
        ThemeKind kind;
        std::string path;
        bool inside;
    };
    const std::vector<FolderCase> folders = {
        {ThemeKind::Selectors, dir / "Themes/Selectors/New.xml", true},
        {ThemeKind::Selectors, dir / "Themes/Selectors/../Selectors/New.xml", true},
        {ThemeKind::Selectors, dir / "Themes/Selectors//New.xml", true},
        {ThemeKind::Properties, dir / "Themes/Selectors/New.xml", false},
        {ThemeKind::Selectors, dir / "Themes/Selectors/sub/New.xml", false},
        {ThemeKind::Selectors, dir / "Themes/New.xml", false},
        {ThemeKind::Selectors, dir / "Themes/Selectors/", false},
        {ThemeKind::Values, "/elsewhere/Themes/Values/New.xml", false},
    };
    for (const FolderCase& c : folders) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsInThemeFolder(c.kind, c.path), c.inside);
    }
}

TEST_F(ThemeFilesTest, ListTextAndEmptyTheme) {
    EXPECT_EQ(ThemeListText(ThemeKind::Selectors, {"HTML tags", "Pseudo-classes"}),
              "<selectors>\r\n\t<theme>HTML tags</theme>\r\n\t<theme>Pseudo-classes</theme>\r\n"
              "</selectors>\r\n");
    EXPECT_EQ(ThemeListText(ThemeKind::Values, {}), "<values>\r\n</values>\r\n");
    EXPECT_EQ(ThemeFileText(ThemeKind::Values, "Empty", nullptr, true),
              Head("values.css", "Empty") + "</theme>\r\n");

    // A theme file without items still marks its node as read.
    MakeFolders();
    WriteTheme(ThemeKind::Selectors, "Empty",
               ThemeFileText(ThemeKind::Selectors, "Empty", nullptr, true));
    ThemeTree tree(ThemeKind::Selectors);
    ThemeNode* empty = ReadNamed(tree, "Empty");
    EXPECT_TRUE(empty->ContentLoaded);
    EXPECT_FALSE(empty->HasChildren());
}

// The themes shipped with the program: every list names a file that is there, every value
// set named by an item exists, and no theme is empty.
TEST(ThemeFilesShippedTest, ShippedThemesAllLoad) {
    const fs::path themes = fs::path(PLIMO_DATA) / "Themes";
    bool anyList = false;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(themes, ec), end; !ec && it != end; it.increment(ec))
        anyList = anyList || it->path().extension() == ".init";
    if (!anyList)
        GTEST_SKIP() << "no theme lists in " << themes;

    const std::string previous = ProgramFolder();
    SetProgramFolder(PLIMO_DATA);
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
        SCOPED_TRACE(FolderOf(kind));
        EXPECT_TRUE(fs::is_regular_file(ThemeListPath(kind))) << ThemeListPath(kind);
        ThemeTree tree(kind);
        ReadThemeList(tree);
        EXPECT_FALSE(tree.Empty());
        std::set<std::string> seen;
        for (std::size_t i = 0; i < tree.TopLevelCount(); ++i) {
            ThemeNode* theme = tree.TopLevel(i);
            SCOPED_TRACE(theme->Caption());
            EXPECT_TRUE(seen.insert(theme->Caption()).second) << "listed twice";
            if (kind != ThemeKind::Values) {
                EXPECT_TRUE(ReadThemeFile(tree, theme)) << "listed but missing";
            }
            EXPECT_TRUE(theme->ContentLoaded) << "listed but missing";
            EXPECT_TRUE(theme->HasChildren()) << "empty theme";
        }
        tree.Walk([&](ThemeNode* node) {
            if (!node->Data.Values.empty()) {
                EXPECT_TRUE(
                    fs::is_regular_file(ThemeFilePath(ThemeKind::Values, node->Data.Values)))
                    << node->Caption() << " names the missing value set " << node->Data.Values;
            }
            return true;
        });
    }
    SetProgramFolder(previous);
}

} // namespace
} // namespace plimo
