/*
 * Exercises the commands that edit the theme trees: adding, retyping and deleting items, ending a
 * caption edit, pasting from the clipboard, adding, changing, saving and reloading theme files,
 * loading, saving and clearing value sets, and expanding and collapsing. The ThemeCommands fixture
 * points the program folder at a temporary folder with the three theme folders, and sets the old
 * folder back when the test ends. Trees are compared as text through Dump, and theme files are
 * written and read with CRLF lines. The ScriptedUi answers each file dialog from the ui.files
 * queue, records every question in ui.asked and every report in ui.messages, so tests queue one
 * answer per expected dialog.
 */
#include "core/app/ThemeCommands.h"

#include "core/engine/StringUtils.h"
#include "core/project/EditOperations.h"
#include "core/themes/ThemeFiles.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plimo {
namespace {

namespace fs = std::filesystem;

// "G" group, "S" selector or property, "V" value, "-" plain item; "{set}" a value-set name,
// "*" the focused item, "+" an open item.
void Dump(const ThemeTree& tree, const ThemeNode* node, int depth, std::string& out) {
    // Indexed by the node type's numeric value, so the legend above holds only while the types
    // keep the values 0 to 3 in this order.
    static const char* letters[] = {"-", "S", "V", "G"};
    // One line per node: two spaces per level, the letter, a space and the caption; then " {set}"
    // when the node has a value-set name, " *" for the focused node and " +" for an open one. An
    // empty caption leaves two spaces before the marks: an empty, focused group prints as "G  *".
    out += std::string(std::size_t(depth) * 2, ' ') + letters[int(node->Type)] + " " +
           node->Caption() + (node->Data.Values.empty() ? "" : " {" + node->Data.Values + "}") +
           (tree.Focused() == node ? " *" : "") + (node->Expanded ? " +" : "") + "\n";
    // Children are written after their parent, in order, one level deeper, so the text follows the
    // order the tree shows its rows.
    node->ForEachChild([&](const ThemeNode* c) { Dump(tree, c, depth + 1, out); });
}

// Joins the dumps of the top-level nodes in their order. An empty tree gives "".
std::string Dump(const ThemeTree& tree) {
    std::string out;
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
        Dump(tree, tree.TopLevel(i), 0, out);
    return out;
}

// Ends every line with CRLF, the last one too, which is the form the saved theme files are
// compared against.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

// Values leaves the switch and takes the final return, so every kind gets a folder and the
// function returns on every path.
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

// A session whose program folder is a fresh temporary folder.
class ThemeCommands : public ::testing::Test {
protected:
    // m_oldFolder is read in the initializer list, before the body points the program folder at
    // the temporary one. The three folders are made up front, because the dialogs, reads and saves
    // below expect them to exist.
    ThemeCommands() : m_oldFolder(ProgramFolder()) {
        SetProgramFolder(dir.Path().string());
        fs::create_directories(dir.Path() / "Themes/Selectors");
        fs::create_directories(dir.Path() / "Themes/Properties");
        fs::create_directories(dir.Path() / "Themes/Values");
    }
    // Restores the folder read at construction, so a later test does not run against a deleted
    // temporary folder.
    ~ThemeCommands() override { SetProgramFolder(m_oldFolder); }

    ThemeTree& Tree(ThemeKind kind) { return session.TreeOf(kind); }
    // Adds a node straight to the tree with the given caption, check type and optional value-set
    // name, without going through any command.
    ThemeNode* Add(ThemeKind kind, ThemeNode* parent, const std::string& caption, CheckType type,
                   const std::string& values = {}) {
        return Tree(kind).AddChild(parent, SpaceData{7, caption, values}, type);
    }
    // The path of a file in a theme folder, as a dialog would answer it.
    std::string PathIn(ThemeKind kind, const std::string& file) {
        return dir / (std::string(FolderOf(kind)) + file);
    }
    // Writes "<name>.xml" into the kind's folder: the XML declaration, a stylesheet line naming
    // the kind's CSS file, "<theme>" followed by the name, each item on its own line indented by a
    // tab, and "</theme>", all with CRLF line ends. For example, WriteTheme(Values, "Lines",
    // {"<value>dotted</value>"}) writes five lines to Themes/Values/Lines.xml. It returns the path
    // the file was written to.
    std::string WriteTheme(ThemeKind kind, const std::string& name,
                           const std::vector<std::string>& items) {
        const char* sheet = kind == ThemeKind::Selectors    ? "selectors.css"
                            : kind == ThemeKind::Properties ? "properties.css"
                                                            : "values.css";
        std::vector<std::string> lines = {
            "<?xml version=\"1.0\"?>",
            std::string("<?xml-stylesheet type=\"text/css\" href=\"") + sheet + "\"?>",
            "<theme>" + name};
        for (const std::string& item : items)
            lines.push_back("\t" + item);
        lines.push_back("</theme>");
        return dir.Write(std::string(FolderOf(kind)) + name + ".xml", Lines(lines));
    }
    std::string ReadTheme(ThemeKind kind, const std::string& name) {
        return dir.Read(std::string(FolderOf(kind)) + name + ".xml");
    }
    // Tests only for the file with ".xml" appended to the name.
    bool ThemeExists(ThemeKind kind, const std::string& name) {
        return fs::exists(PathIn(kind, name + ".xml"));
    }

    // Declared before the session, so the folder exists while the session is built and is deleted
    // only after it.
    TempDir dir;
    ScriptedUi ui;
    Session session{ui};

private:
    std::string m_oldFolder;
};

// --- Adding, retyping and deleting items --------------------------------------------------

TEST_F(ThemeCommands, AddItemMakesAFocusedLastChildOfTheCommandsKind) {
    // Each case adds an item of the given check type below the focused theme "T". TriState items
    // show as groups, CheckBox items as selectors or properties, and RadioButton items as values.
    struct Case {
        ThemeKind kind;
        CheckType type;
        std::string expected;
    };
    // The new item is always the last child, has an empty caption (hence "G  *"), and takes the
    // focus. Its parent is opened so that it can be seen.
    const std::vector<Case> cases = {
        {ThemeKind::Selectors, CheckType::TriState, "G T +\n  S a\n  G  *\n"},
        {ThemeKind::Selectors, CheckType::CheckBox, "G T +\n  S a\n  S  *\n"},
        {ThemeKind::Properties, CheckType::CheckBox, "G T +\n  S a\n  S  *\n"},
        {ThemeKind::Properties, CheckType::RadioButton, "G T +\n  S a\n  V  *\n"},
        {ThemeKind::Values, CheckType::RadioButton, "G T +\n  S a\n  V  *\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        SCOPED_TRACE(int(c.type));
        ThemeTree& tree = Tree(c.kind);
        // The fixture's session lives through all the cases, so each case empties the tree first.
        tree.Clear();
        ThemeNode* theme = Add(c.kind, nullptr, "T", CheckType::TriState);
        Add(c.kind, theme, "a", CheckType::CheckBox);
        tree.SetFocused(theme);
        ThemeNode* added = AddThemeItem(session, c.kind, c.type);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(Dump(tree), c.expected);
        EXPECT_EQ(added->Data.ImageIndex, -2);
        EXPECT_EQ(tree.Focused(), added);
    }
}

// Nothing is focused, since Add never moves the focus. Loading the theme, giving its property a
// value set, putting the input focus on the property tree and setting a clipboard give each
// command something it could act on; without a focused item each one still leaves the tree
// unchanged and asks nothing.
TEST_F(ThemeCommands, CommandsWithoutAFocusedItemDoNothing) {
    ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "T", CheckType::TriState);
    theme->ContentLoaded = true;
    Add(ThemeKind::Properties, theme, "color", CheckType::CheckBox, "Colors");
    const std::string before = Dump(session.SpaceTree());
    session.SetFocusArea(FocusArea::SpaceTree);
    ui.clipboard = "red|blue";

    // AddThemeItem needs a focused parent and returns nullptr without one, whereas
    // QuicklyAddThemeItem below adds at the top level instead.
    EXPECT_EQ(AddThemeItem(session, ThemeKind::Properties, CheckType::CheckBox), nullptr);
    SetThemeItemType(session, ThemeKind::Properties, CheckType::RadioButton);
    DeleteThemeItem(session, ThemeKind::Properties);
    DeleteThemeContent(session, ThemeKind::Properties);
    QuickDeleteThemeItem(session, ThemeKind::Properties);
    EXPECT_FALSE(ChangeTheme(session, ThemeKind::Properties));
    EXPECT_FALSE(SaveTheme(session, ThemeKind::Properties));
    ReloadTheme(session, ThemeKind::Properties);
    EXPECT_FALSE(LoadValues(session));
    EXPECT_FALSE(SaveValues(session));
    ClearValues(session);
    PasteValues(session);
    ExpandThemeItem(session, ThemeKind::Properties);

    EXPECT_EQ(Dump(session.SpaceTree()), before);
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, SetTypeRetypesTheItemAndKeepsItsChildren) {
    ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "T", CheckType::TriState);
    ThemeNode* border = Add(ThemeKind::Properties, theme, "border", CheckType::CheckBox);
    Add(ThemeKind::Properties, border, "none", CheckType::RadioButton);
    session.SpaceTree().SetFocused(border);

    // Retyping border as TriState turns it into a group ("G"). It keeps its child and the focus,
    // and its image index is reset to -2.
    SetThemeItemType(session, ThemeKind::Properties, CheckType::TriState);

    EXPECT_EQ(Dump(session.SpaceTree()), "G T\n  G border *\n    V none\n");
    EXPECT_EQ(border->Data.ImageIndex, -2);
}

TEST_F(ThemeCommands, DeleteItemAndDeleteContent) {
    ThemeNode* theme = Add(ThemeKind::Selectors, nullptr, "T", CheckType::TriState);
    ThemeNode* headings = Add(ThemeKind::Selectors, theme, "Headings", CheckType::TriState);
    Add(ThemeKind::Selectors, headings, "h1", CheckType::CheckBox);
    Add(ThemeKind::Selectors, headings, "h2", CheckType::CheckBox);
    Add(ThemeKind::Selectors, theme, "p", CheckType::CheckBox);
    ThemeTree& tree = session.SelectorTree();

    tree.SetFocused(headings);
    // DeleteThemeContent removes h1 and h2 but keeps "Headings" and its focus.
    DeleteThemeContent(session, ThemeKind::Selectors);
    EXPECT_EQ(Dump(tree), "G T\n  G Headings *\n  S p\n");

    // DeleteThemeItem then removes the item itself, and the focus moves to its parent "T".
    DeleteThemeItem(session, ThemeKind::Selectors);
    EXPECT_EQ(Dump(tree), "G T *\n  S p\n");
}

TEST_F(ThemeCommands, QuickDeleteTakesTheContentFirstThenTheItem) {
    // U
    // T (open)
    //   A (open or closed)
    //     a1, a2
    //   B, C
    struct Case {
        const char* name;
        const char* focus;
        bool openA;
        std::string expected;
    };
    // An item with children loses only its children and stays focused. A leaf is removed, and the
    // focus moves to the row shown above it: the last child of an open previous sibling, a closed
    // previous sibling itself, or the parent of a first child. For a2 in a closed A the row above
    // is A itself. Removing the first row of the tree, U, leaves nothing focused.
    const std::vector<Case> cases = {
        {"an item with children loses them and stays", "A", true,
         "G U\nG T +\n  G A * +\n  S B\n  S C\n"},
        {"the row above is the open sibling's last child", "B", true,
         "G U\nG T +\n  G A +\n    S a1\n    S a2 *\n  S C\n"},
        {"the row above is the closed sibling", "C", false,
         "G U\nG T +\n  G A\n    S a1\n    S a2\n  S B *\n"},
        {"a first child: the row above is its parent", "a1", true,
         "G U\nG T +\n  G A * +\n    S a2\n  S B\n  S C\n"},
        {"an item hidden in a closed group: the group is the row above", "a2", false,
         "G U\nG T +\n  G A *\n    S a1\n  S B\n  S C\n"},
        {"the first row leaves nothing focused", "U", true,
         "G T +\n  G A +\n    S a1\n    S a2\n  S B\n  S C\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThemeTree& tree = session.SelectorTree();
        tree.Clear();
        std::map<std::string, ThemeNode*> nodes;
        nodes["U"] = Add(ThemeKind::Selectors, nullptr, "U", CheckType::TriState);
        nodes["T"] = Add(ThemeKind::Selectors, nullptr, "T", CheckType::TriState);
        // T is always open, so A's rows are seen. openA decides whether a1 and a2 are seen too.
        nodes["T"]->Expanded = true;
        nodes["A"] = Add(ThemeKind::Selectors, nodes["T"], "A", CheckType::TriState);
        nodes["A"]->Expanded = c.openA;
        nodes["a1"] = Add(ThemeKind::Selectors, nodes["A"], "a1", CheckType::CheckBox);
        nodes["a2"] = Add(ThemeKind::Selectors, nodes["A"], "a2", CheckType::CheckBox);
        nodes["B"] = Add(ThemeKind::Selectors, nodes["T"], "B", CheckType::CheckBox);
        nodes["C"] = Add(ThemeKind::Selectors, nodes["T"], "C", CheckType::CheckBox);
        tree.SetFocused(nodes[c.focus]);

        QuickDeleteThemeItem(session, ThemeKind::Selectors);

        EXPECT_EQ(Dump(tree), c.expected);
    }
}

TEST_F(ThemeCommands, QuicklyAddItemPicksTheKindAndPlaceFromTheFocusedItem) {
    // T
    //   G
    //     s (selector or property)
    //       v (value)
    //   x (plain)
    struct Case {
        // focus names the focused node, parent the node expected to get the new item, and type its
        // check type.
        ThemeKind kind;
        const char* focus;  // "" for none
        const char* parent; // "" for the top level
        CheckType type;
    };
    // With no focus the new item is a top-level TriState theme, and under a theme it is a TriState
    // group. Under a group it is a CheckBox item. On a selector it becomes a sibling CheckBox,
    // while on a property or value-set item it becomes a RadioButton child. A value or plain item
    // gets a sibling of the kind's leaf type. The value tree has no case for a plain item.
    const std::vector<Case> cases = {
        {ThemeKind::Selectors, "", "", CheckType::TriState},
        {ThemeKind::Selectors, "T", "T", CheckType::TriState},
        {ThemeKind::Selectors, "G", "G", CheckType::CheckBox},
        {ThemeKind::Selectors, "s", "G", CheckType::CheckBox},
        {ThemeKind::Selectors, "x", "T", CheckType::CheckBox},
        {ThemeKind::Properties, "", "", CheckType::TriState},
        {ThemeKind::Properties, "T", "T", CheckType::TriState},
        {ThemeKind::Properties, "G", "G", CheckType::CheckBox},
        {ThemeKind::Properties, "s", "s", CheckType::RadioButton},
        {ThemeKind::Properties, "v", "s", CheckType::RadioButton},
        {ThemeKind::Properties, "x", "T", CheckType::RadioButton},
        {ThemeKind::Values, "", "", CheckType::TriState},
        {ThemeKind::Values, "T", "T", CheckType::TriState},
        {ThemeKind::Values, "G", "G", CheckType::CheckBox},
        {ThemeKind::Values, "s", "s", CheckType::RadioButton},
        {ThemeKind::Values, "v", "s", CheckType::RadioButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        SCOPED_TRACE(std::string("focus ") + c.focus);
        ThemeTree& tree = Tree(c.kind);
        tree.Clear();
        std::map<std::string, ThemeNode*> nodes;
        nodes["T"] = Add(c.kind, nullptr, "T", CheckType::TriState);
        nodes["G"] = Add(c.kind, nodes["T"], "G", CheckType::TriState);
        nodes["s"] = Add(c.kind, nodes["G"], "s", CheckType::CheckBox);
        nodes["v"] = Add(c.kind, nodes["s"], "v", CheckType::RadioButton);
        nodes["x"] = Add(c.kind, nodes["T"], "x", CheckType::None);
        // Lets "" stand for no focus and for the top level. ChildOf and ChildCountOf take a null
        // parent for the tree's top level.
        nodes[""] = nullptr;
        tree.SetFocused(nodes[c.focus]);

        ThemeNode* added = QuicklyAddThemeItem(session, c.kind);

        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->Parent(), nodes[c.parent]);
        // The new item is the last child of its parent, not placed next to the focused item.
        EXPECT_EQ(tree.ChildOf(nodes[c.parent], tree.ChildCountOf(nodes[c.parent]) - 1), added);
        EXPECT_EQ(added->Type, c.type);
        EXPECT_EQ(added->Caption(), "");
        EXPECT_EQ(added->Data.ImageIndex, -2);
        EXPECT_EQ(tree.Focused(), added);
        // The new item is shown: its parent is open.
        if (nodes[c.parent]) {
            EXPECT_TRUE(nodes[c.parent]->Expanded);
        }
    }
    EXPECT_EQ(ui.unexpected, 0);
}

// --- The caption editor ------------------------------------------------------------------

TEST_F(ThemeCommands, EndCaptionEditStoresTheTrimmedTextWhenChanged) {
    struct Case {
        const char* text;
        bool changed;
        std::string caption;
    };
    // Leading and trailing spaces and tabs are trimmed, while inner spaces stay. An all-blank text
    // gives an empty caption. When the editor reports no change, the text is ignored and "old" is
    // kept; the image index is still reset to -2 in every case.
    const std::vector<Case> cases = {
        {"  margin  ", true, "margin"},
        {"\tpadding-top \t", true, "padding-top"},
        {"   ", true, ""}, // an empty caption is allowed
        {"a  b", true, "a  b"},
        {"  ignored  ", false, "old"}, // the editor was left unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
            SCOPED_TRACE(int(kind));
            // Each pass adds a new top-level node to the tree of that kind. The trees are not
            // cleared, but only the node just added is examined.
            ThemeNode* node = Add(kind, nullptr, "old", CheckType::CheckBox);
            EndCaptionEdit(session, kind, node, c.text, c.changed);
            EXPECT_EQ(node->Caption(), c.caption);
            EXPECT_EQ(node->Data.ImageIndex, -2);
        }
    }
}

// The check marks follow an edited caption: the item now names what the project holds.
TEST_F(ThemeCommands, EndCaptionEditBringsTheCheckMarksUpToDate) {
    Project& project = session.GetProject();
    // The project gets a rule "h1" with the declaration "margin: 0" before any theme exists.
    AddRule(project, "h1");
    SetDeclaration(project, "margin", "0");
    ThemeNode* selectors = Add(ThemeKind::Selectors, nullptr, "T", CheckType::TriState);
    ThemeNode* selector = Add(ThemeKind::Selectors, selectors, "", CheckType::CheckBox);
    ThemeNode* properties = Add(ThemeKind::Properties, nullptr, "T", CheckType::TriState);
    ThemeNode* property = Add(ThemeKind::Properties, properties, "", CheckType::CheckBox);
    ThemeNode* zero = Add(ThemeKind::Properties, property, "0", CheckType::RadioButton);

    // " H1 " is trimmed to "H1", which marks the rule "h1" whatever its case. "margin " marks the
    // property and its value "0", which matches the declaration's value.
    EndCaptionEdit(session, ThemeKind::Selectors, selector, " H1 ", true);
    EndCaptionEdit(session, ThemeKind::Properties, property, "margin ", true);

    EXPECT_TRUE(selector->Checked());
    EXPECT_TRUE(property->Checked());
    EXPECT_TRUE(zero->Checked());
    // Marks only: the project is as it was.
    EXPECT_TRUE(RulePresent(project, "h1"));
    EXPECT_TRUE(DeclarationPresent(project, "margin: 0"));
    EXPECT_EQ(ui.unexpected, 0);
}

// --- Pasting from the clipboard ----------------------------------------------------------

TEST_F(ThemeCommands, ClipboardTextIsCutIntoValues) {
    struct Case {
        std::string text;
        std::vector<std::string> values;
    };
    // Values are cut at "|", CR, LF, a tab, byte 30 and byte 0, and spaces inside a piece are
    // dropped, so "1px solid" becomes "1pxsolid". Empty pieces and pieces of blanks make no value.
    // Commas, semicolons, byte 31 and bytes 192..255 stay part of a value.
    const std::vector<Case> cases = {
        {"left|right\r\ncenter", {"left", "right", "center"}},
        {"1px solid", {"1pxsolid"}},
        {"||a||\r\n\r\nb|", {"a", "b"}},
        {"a\tb", {"a", "b"}}, // a tab (9) cuts
        {"a\x1e"
         "b",
         {"a", "b"}}, // 30 cuts
        {"a\x1f"
         "b",
         {"a\x1f"
          "b"}}, // 31 does not, and stays
        {std::string("a\0b", 3), {"a", "b"}},
        {"a,b;c", {"a,b;c"}},                // selector separators do not cut values
        {"caf\xc3\xa9", {"caf\xc3\xa9"}},    // nor do bytes 192..255
        {"red | \r\nblue", {"red", "blue"}}, // a piece of blanks makes no value
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ClipboardValues(c.text), c.values);
    }
}

TEST_F(ThemeCommands, ClipboardTextIsCutIntoSelectors) {
    struct Case {
        std::string text;
        std::vector<std::string> selectors;
    };
    // Selectors are cut at commas, semicolons, square brackets, "|", CR, LF and bytes 192..255,
    // and spaces are dropped, so "div p" becomes "divp". Byte 31 and byte 191 stay part of a
    // selector.
    const std::vector<Case> cases = {
        {"h1, h2;p", {"h1", "h2", "p"}},
        {"div p", {"divp"}},
        {"a[href]", {"a", "href"}},
        {"ul|ol\r\nli", {"ul", "ol", "li"}},
        {"a\x1f"
         "b",
         {"a\x1f"
          "b"}},
        {"x\xc0y\xffz", {"x", "y", "z"}},   // bytes 192..255 cut
        {"x\xbfy", {"x\xbfy"}},             // 191 does not
        {"h1,\r\n h2, \r\n", {"h1", "h2"}}, // blanks at a line's end make no selector
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ClipboardSelectors(c.text), c.selectors);
    }
}

TEST_F(ThemeCommands, PasteValuesAppendsValueItemsAndOpensTheItem) {
    ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "T", CheckType::TriState);
    ThemeNode* align = Add(ThemeKind::Properties, theme, "text-align", CheckType::CheckBox);
    Add(ThemeKind::Properties, align, "justify", CheckType::RadioButton);
    session.SpaceTree().SetFocused(align);
    ui.clipboard = "left|right\r\ncenter";

    // The pasted values are added after the existing "justify" as RadioButton children, and the
    // item is opened; each new child gets the image index -2.
    PasteValues(session);

    EXPECT_EQ(Dump(session.SpaceTree()),
              "G T\n  S text-align * +\n    V justify\n    V left\n    V right\n    V center\n");
    EXPECT_EQ(align->Child(1)->Data.ImageIndex, -2);
}

TEST_F(ThemeCommands, PasteSelectorsAppendsSelectorItemsAndOpensTheItem) {
    ThemeNode* theme = Add(ThemeKind::Selectors, nullptr, "T", CheckType::TriState);
    session.SelectorTree().SetFocused(theme);
    ui.clipboard = "h1, h2;p\r\ndiv p";

    // The selectors are added as CheckBox children of the focused theme, in clipboard order, and
    // the theme is opened.
    PasteSelectors(session);

    EXPECT_EQ(Dump(session.SelectorTree()), "G T * +\n  S h1\n  S h2\n  S p\n  S divp\n");
}

// --- Themes: add, change, save, reload ---------------------------------------------------

TEST_F(ThemeCommands, AddThemeReadsTheChosenFileIntoANewFocusedTheme) {
    struct Case {
        ThemeKind kind;
        std::vector<std::string> items;
        std::string expected;
    };
    // In the property case, the value is written as a sibling of the property, not inside it, so
    // it becomes a sibling value item. Each case adds the new theme "Tags" after the theme "Old"
    // and gives it the focus.
    const std::vector<Case> cases = {
        {ThemeKind::Selectors,
         {"<group>Headings", "\t<selector>h1</selector>", "</group>", "<selector>p</selector>"},
         "G Old\nG Tags *\n  G Headings\n    S h1\n  S p\n"},
        {ThemeKind::Properties,
         {"<property>color</property>", "<value>red</value>"},
         "G Old\nG Tags *\n  S color\n  V red\n"},
        {ThemeKind::Values, {"<value>red</value>"}, "G Old\nG Tags *\n  V red\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ThemeTree& tree = Tree(c.kind);
        Add(c.kind, nullptr, "Old", CheckType::TriState);
        WriteTheme(c.kind, "Tags", c.items);
        // The dialog's question reads "file <title> in <folder> [<proposed name>]". Add Theme
        // proposes no name, hence "[]".
        ui.asked.clear();
        // Each case queues exactly one answer, which the single dialog takes.
        ui.files.push_back(PathIn(c.kind, "Tags.xml"));

        ThemeNode* theme = AddTheme(session, c.kind);

        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(Dump(tree), c.expected);
        EXPECT_TRUE(theme->ContentLoaded);
        EXPECT_EQ(theme->Data.ImageIndex, -2);
        EXPECT_EQ(ui.asked,
                  std::vector<std::string>{"file Add Theme in " + ThemeFolder(c.kind) + " []"});
    }
    EXPECT_EQ(ui.unexpected, 0);
}

// The project's rule "h1" must exist before the theme is read, so the theme is checked against it
// as it loads.
TEST_F(ThemeCommands, AnAddedThemeShowsTheCheckMarksOfTheProject) {
    AddRule(session.GetProject(), "h1");
    WriteTheme(ThemeKind::Selectors, "Tags",
               {"<selector>H1</selector>", "<selector>h2</selector>"});
    ui.files = {PathIn(ThemeKind::Selectors, "Tags.xml")};

    ThemeNode* theme = AddTheme(session, ThemeKind::Selectors);

    ASSERT_NE(theme, nullptr);
    ASSERT_EQ(theme->ChildCount(), 2u);
    // "H1" is checked by the rule "h1" despite the case, "h2" is not, and so the theme comes out
    // Mixed.
    EXPECT_TRUE(theme->Child(0)->Checked());
    EXPECT_FALSE(theme->Child(1)->Checked());
    EXPECT_EQ(theme->State, CheckState::Mixed);
}

TEST_F(ThemeCommands, ADialogChoiceOutsideTheFolderReopensTheDialog) {
    WriteTheme(ThemeKind::Selectors, "Tags", {"<selector>p</selector>"});
    dir.Write("elsewhere/Tags.xml", "<theme>Tags\r\n\t<selector>div</selector>\r\n</theme>\r\n");
    dir.Write("Themes/Selectors/sub/Tags.xml", "<theme>Tags\r\n</theme>\r\n");
    // A file outside the theme folders, one in a sub-folder of the right folder and one in the
    // folder of another kind are each refused. Each refusal opens the dialog again, until the
    // fourth answer names a file in the selector folder itself.
    ui.files = {dir / "elsewhere/Tags.xml", dir / "Themes/Selectors/sub/Tags.xml",
                dir / "Themes/Properties/Tags.xml", PathIn(ThemeKind::Selectors, "Tags.xml")};

    ThemeNode* theme = AddTheme(session, ThemeKind::Selectors);

    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(ui.asked.size(), 4u);
    EXPECT_EQ(Dump(session.SelectorTree()), "G Tags *\n  S p\n");
}

// A name typed without the extension gets ".xml", so that the theme's name and its file
// agree: the theme is read from, and written to, the file of its name.
TEST_F(ThemeCommands, ANameTypedWithoutTheExtensionGetsIt) {
    WriteTheme(ThemeKind::Selectors, "Tags", {"<selector>p</selector>"});
    // The answer has no extension; "Tags.xml" is read.
    ui.files = {dir / "Themes/Selectors/Tags"};
    ThemeNode* tags = AddTheme(session, ThemeKind::Selectors);
    ASSERT_NE(tags, nullptr);
    EXPECT_EQ(Dump(session.SelectorTree()), "G Tags *\n  S p\n");

    struct Case {
        std::string typed;
        std::string name; // the caption and the file's name without ".xml"
    };
    // A name typed without ".xml" or with it gives the same name. Any other extension stays in the
    // name, and ".xml" is added after it, so "Old.bak" is written to "Old.bak.xml".
    const std::vector<Case> cases = {
        {"Spacing", "Spacing"},
        {"Spacing.xml", "Spacing"},
        // Any other extension is part of the name: the file is still a theme file.
        {"Old.bak", "Old.bak"},
        {"properties.init", "properties.init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case saves a fresh "Box" theme, whose caption is renamed to the name chosen in the
        // dialog.
        ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "Box", CheckType::TriState);
        Add(ThemeKind::Properties, theme, "color", CheckType::CheckBox);
        Tree(ThemeKind::Properties).SetFocused(theme);
        ui.files = {PathIn(ThemeKind::Properties, c.typed)};

        EXPECT_TRUE(SaveTheme(session, ThemeKind::Properties));

        EXPECT_EQ(theme->Caption(), c.name);
        EXPECT_NE(ReadTheme(ThemeKind::Properties, c.name).find("<theme>" + c.name + "\r\n"),
                  std::string::npos);
        // Emptied so that the next case's "Box" is the only theme.
        Tree(ThemeKind::Properties).Clear();
    }
    // No file was written under a typed name that lacks ".xml".
    EXPECT_FALSE(fs::exists(PathIn(ThemeKind::Properties, "Spacing")));
    EXPECT_FALSE(fs::exists(PathIn(ThemeKind::Properties, "Old.bak")));
    EXPECT_FALSE(fs::exists(PathIn(ThemeKind::Properties, "properties.init")));
    EXPECT_EQ(ui.unexpected, 0);
}

// Add Theme and Load Values read the chosen theme: a file that is no theme (a list, a backup)
// would add a theme with no file to the list, or empty the item for nothing. The dialog
// comes again, as for a choice outside the folder.
TEST_F(ThemeCommands, AddThemeAndLoadValuesTakeOnlyThemeFilesThatExist) {
    WriteTheme(ThemeKind::Selectors, "Tags", {"<selector>p</selector>"});
    // A list file and a backup file both sit in the folder next to the real theme.
    dir.Write("Themes/Selectors/selectors.init", "<selectors>\r\n</selectors>\r\n");
    dir.Write("Themes/Selectors/Tags.xml.bak", "<theme>Tags\r\n</theme>\r\n");
    // The list file, the backup file and a missing file are each refused and the dialog comes
    // again. The fourth answer, "Tags" without its extension, reads Tags.xml.
    ui.files = {PathIn(ThemeKind::Selectors, "selectors.init"),
                PathIn(ThemeKind::Selectors, "Tags.xml.bak"),
                PathIn(ThemeKind::Selectors, "Missing.xml"), PathIn(ThemeKind::Selectors, "Tags")};

    ASSERT_NE(AddTheme(session, ThemeKind::Selectors), nullptr);

    EXPECT_EQ(ui.asked.size(), 4u);
    EXPECT_EQ(Dump(session.SelectorTree()), "G Tags *\n  S p\n");

    ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "Box", CheckType::TriState);
    ThemeNode* style = Add(ThemeKind::Properties, theme, "border-style", CheckType::CheckBox);
    Add(ThemeKind::Properties, style, "solid", CheckType::RadioButton);
    WriteTheme(ThemeKind::Values, "Lines", {"<value>dotted</value>"});
    dir.Write("Themes/Values/values.init", "<values>\r\n</values>\r\n");
    session.SetFocusArea(FocusArea::SpaceTree);
    Tree(ThemeKind::Properties).SetFocused(style);
    ui.asked.clear();
    // nullopt stands for Cancel: after two refused answers, Load Values gives up with false and
    // leaves the item's children as they were.
    ui.files = {PathIn(ThemeKind::Values, "values.init"), PathIn(ThemeKind::Values, "Gone.xml"),
                std::nullopt};

    EXPECT_FALSE(LoadValues(session));

    EXPECT_EQ(ui.asked.size(), 3u);
    EXPECT_EQ(Dump(Tree(ThemeKind::Properties)), "G Box\n  S border-style *\n    V solid\n");

    ui.files = {PathIn(ThemeKind::Values, "Lines")};
    // Load Values replaces the focused item's children with the set's values and gives the item
    // the set's name "Lines".
    EXPECT_TRUE(LoadValues(session));
    EXPECT_EQ(Dump(Tree(ThemeKind::Properties)),
              "G Box\n  S border-style {Lines} *\n    V dotted\n");
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, CancelChangesNothing) {
    // A dialog answered outside the folder first, then Cancel.
    struct Case {
        const char* name;
        bool (*run)(Session&);
    };
    // Each command gets an answer outside the folder, which reopens its dialog, and then Cancel.
    const std::vector<Case> cases = {
        {"Add Theme", [](Session& s) { return AddTheme(s, ThemeKind::Properties) != nullptr; }},
        {"Change Theme", [](Session& s) { return ChangeTheme(s, ThemeKind::Properties); }},
        {"Save Theme", [](Session& s) { return SaveTheme(s, ThemeKind::Properties); }},
        {"Load Values", LoadValues},
        {"Save Values", SaveValues},
    };
    ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "Box", CheckType::TriState);
    // The theme counts as read from a file and its property has the value set "Borders", so every
    // command has what it needs up to the dialog.
    theme->ContentLoaded = true;
    Add(ThemeKind::Properties, theme, "border-style", CheckType::CheckBox, "Borders");
    WriteTheme(ThemeKind::Values, "Lengths", {"<value>0</value>"});
    session.SetFocusArea(FocusArea::SpaceTree);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The values commands act on the property item; the theme commands act on the theme.
        session.SpaceTree().SetFocused(
            std::string(c.name).find("Values") != std::string::npos ? theme->Child(0) : theme);
        const std::string before = Dump(session.SpaceTree());
        ui.asked.clear();
        ui.files = {dir / "elsewhere/Lengths.xml", std::nullopt};

        EXPECT_FALSE(c.run(session));

        EXPECT_EQ(Dump(session.SpaceTree()), before);
        // Two questions, and the queue emptied: the refused answer did reopen the dialog before
        // Cancel ended the command.
        EXPECT_EQ(ui.asked.size(), 2u);
        EXPECT_TRUE(ui.files.empty());
    }
    // A directory iterator equal to the default end iterator means the properties folder is still
    // empty: no command wrote a theme.
    EXPECT_EQ(fs::directory_iterator(dir.Path() / "Themes/Properties"), fs::directory_iterator());
    EXPECT_FALSE(ThemeExists(ThemeKind::Values, "Borders"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.unexpected, 0);
}

// The dialog proposes the group's caption with ".xml" appended. The file is written in the form
// WriteTheme uses: CheckBox items become <selector> in the selector tree and <property> otherwise,
// TriState items become <group> elements, and RadioButton items become <value>, with one more tab
// per level. The group takes the chosen name as its caption, is left open, and the parent "Box" is
// not written.
TEST_F(ThemeCommands, SaveThemeWritesTheFocusedItemAsAThemeNamedAfterIt) {
    // A group below the top level is written as a theme of its own, named after its
    // caption; the dialog proposes that name.
    struct Case {
        ThemeKind kind;
        std::string file; // the dialog's answer
        std::string name;
        std::vector<std::string> text;
    };
    const std::vector<Case> cases = {
        {ThemeKind::Selectors,
         "Margins.xml",
         "Margins",
         {"<?xml version=\"1.0\"?>", "<?xml-stylesheet type=\"text/css\" href=\"selectors.css\"?>",
          "<theme>Margins", "\t<selector>margin-top</selector>", "\t<group>Inner",
          "\t\t<value>0</value>", "\t</group>", "</theme>"}},
        {ThemeKind::Properties,
         "Margins.xml",
         "Margins",
         {"<?xml version=\"1.0\"?>", "<?xml-stylesheet type=\"text/css\" href=\"properties.css\"?>",
          "<theme>Margins", "\t<property>margin-top</property>", "\t<group>Inner",
          "\t\t<value>0</value>", "\t</group>", "</theme>"}},
        // A name chosen in the dialog renames the item.
        {ThemeKind::Values,
         "Spacing.xml",
         "Spacing",
         {"<?xml version=\"1.0\"?>", "<?xml-stylesheet type=\"text/css\" href=\"values.css\"?>",
          "<theme>Spacing", "\t<property>margin-top</property>", "\t<group>Inner",
          "\t\t<value>0</value>", "\t</group>", "</theme>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ThemeNode* theme = Add(c.kind, nullptr, "Box", CheckType::TriState);
        // Marks "Box" as a theme read from a file; only "Margins", below it, is saved.
        theme->ContentLoaded = true;
        ThemeNode* group = Add(c.kind, theme, "Margins", CheckType::TriState);
        Add(c.kind, group, "margin-top", CheckType::CheckBox);
        ThemeNode* inner = Add(c.kind, group, "Inner", CheckType::TriState);
        Add(c.kind, inner, "0", CheckType::RadioButton);
        Tree(c.kind).SetFocused(group);
        ui.asked.clear();
        ui.files.push_back(PathIn(c.kind, c.file));

        EXPECT_TRUE(SaveTheme(session, c.kind));

        EXPECT_EQ(ui.asked, std::vector<std::string>{"file Save Theme in " + ThemeFolder(c.kind) +
                                                     " [Margins.xml]"});
        EXPECT_EQ(ReadTheme(c.kind, c.name), Lines(c.text));
        EXPECT_EQ(group->Caption(), c.name);
        EXPECT_TRUE(group->Expanded);
        EXPECT_FALSE(ThemeExists(c.kind, "Box"));
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, ChangeThemeRenamesAndReloadThemeReadsTheNewFile) {
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
        SCOPED_TRACE(int(kind));
        // The value tree names its items <property>, like the property tree.
        const std::string item = kind == ThemeKind::Selectors ? "selector" : "property";
        WriteTheme(kind, "Old", {"<" + item + ">color</" + item + ">"});
        WriteTheme(kind, "New", {"<" + item + ">margin</" + item + ">"});
        ThemeTree& tree = Tree(kind);
        ui.asked.clear();
        // The first answer serves Add Theme, the second Change Theme.
        ui.files = {PathIn(kind, "Old.xml"), PathIn(kind, "New.xml")};
        ThemeNode* theme = AddTheme(session, kind);
        ASSERT_NE(theme, nullptr);

        ASSERT_TRUE(ChangeTheme(session, kind));
        // The old items stay under the new name until the theme is reloaded.
        EXPECT_EQ(Dump(tree), "G New *\n  S color\n");
        // Change Theme proposes the current caption without ".xml". After it, the theme is named
        // "New" but keeps its old item until it is reloaded, is marked as having children, and has
        // its image index reset to -2.
        EXPECT_EQ(ui.asked.back(), "file Add Theme in " + ThemeFolder(kind) + " [Old]");
        EXPECT_TRUE(theme->HasChildrenMark);
        EXPECT_EQ(theme->Data.ImageIndex, -2);

        // Reloading reads the file the new caption names and replaces the children.
        ReloadTheme(session, kind);
        EXPECT_EQ(Dump(tree), "G New *\n  S margin\n");
        tree.Clear();
    }
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, ChangeThemeThenSaveThemeWritesTheOldItemsToTheNewFile) {
    WriteTheme(ThemeKind::Properties, "Old", {"<property>color</property>"});
    // One answer each for Add Theme, Change Theme and Save Theme.
    ui.files = {PathIn(ThemeKind::Properties, "Old.xml"), PathIn(ThemeKind::Properties, "New.xml"),
                PathIn(ThemeKind::Properties, "New.xml")};
    ASSERT_NE(AddTheme(session, ThemeKind::Properties), nullptr);
    ASSERT_TRUE(ChangeTheme(session, ThemeKind::Properties));

    ASSERT_TRUE(SaveTheme(session, ThemeKind::Properties));

    // Save Theme proposes the new name. The old items are written to New.xml, and Old.xml is left
    // exactly as WriteTheme made it.
    EXPECT_EQ(ui.asked.back(),
              "file Save Theme in " + ThemeFolder(ThemeKind::Properties) + " [New.xml]");
    EXPECT_EQ(ReadTheme(ThemeKind::Properties, "New"),
              Lines({"<?xml version=\"1.0\"?>",
                     "<?xml-stylesheet type=\"text/css\" href=\"properties.css\"?>", "<theme>New",
                     "\t<property>color</property>", "</theme>"}));
    EXPECT_EQ(dir.Read("Themes/Properties/Old.xml"),
              Lines({"<?xml version=\"1.0\"?>",
                     "<?xml-stylesheet type=\"text/css\" href=\"properties.css\"?>", "<theme>Old",
                     "\t<property>color</property>", "</theme>"}));
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, ChangeThemeNeedsAThemeOfAFile) {
    // A document theme or a group has no file to change to.
    ThemeNode* document = Add(ThemeKind::Selectors, nullptr, "page.html", CheckType::TriState);
    ThemeNode* group = Add(ThemeKind::Selectors, document, "Classes", CheckType::TriState);
    for (ThemeNode* node : {document, group}) {
        SCOPED_TRACE(node->Caption());
        session.SelectorTree().SetFocused(node);
        EXPECT_FALSE(ChangeTheme(session, ThemeKind::Selectors));
    }
    EXPECT_TRUE(ui.asked.empty());
}

TEST_F(ThemeCommands, ReloadThemeReadsTheFileNamedByTheCaption) {
    WriteTheme(ThemeKind::Selectors, "page.html", {"<selector>div</selector>"});
    WriteTheme(ThemeKind::Properties, "Margins", {"<property>margin-top</property>"});
    struct Case {
        const char* name;
        ThemeKind kind;
        const char* caption;
        bool contentLoaded;
        bool nested;
        std::string expected;
    };
    // contentLoaded marks a theme as read from a file; nested puts the node below a top-level
    // theme.
    const std::vector<Case> cases = {
        // Only themes of files are reloaded in the selector tree: a document theme of the
        // same name keeps what the style sheet put there.
        {"selector document theme", ThemeKind::Selectors, "page.html", false, false,
         "G page.html *\n  S p\n"},
        {"selector theme", ThemeKind::Selectors, "page.html", true, false,
         "G page.html *\n  S div\n"},
        {"property group below the top level", ThemeKind::Properties, "Margins", false, true,
         "G T\n  G Margins *\n    S margin-top\n"},
        {"missing file: left empty", ThemeKind::Properties, "Gone", true, false, "G Gone *\n"},
    };
    // A top-level selector theme that was not read from a file keeps its children. One that was
    // read from a file reloads from the file its caption names. A property group below the top
    // level reloads from its caption's file even though it was not marked as read. A caption
    // without a file leaves the theme empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThemeTree& tree = Tree(c.kind);
        tree.Clear();
        ThemeNode* parent = c.nested ? Add(c.kind, nullptr, "T", CheckType::TriState) : nullptr;
        ThemeNode* node = Add(c.kind, parent, c.caption, CheckType::TriState);
        node->ContentLoaded = c.contentLoaded;
        Add(c.kind, node, "p", CheckType::CheckBox);
        tree.SetFocused(node);

        ReloadTheme(session, c.kind);

        EXPECT_EQ(Dump(tree), c.expected);
    }
}

// --- Values of an item -------------------------------------------------------------------

TEST_F(ThemeCommands, LoadValuesReplacesTheChildrenOfTheItemInTheFocusedTree) {
    WriteTheme(ThemeKind::Values, "Borders", {"<value>solid</value>", "<value>dashed</value>"});
    // Load Values works alike with the input focus in the property tree and in the value tree,
    // acting on the item focused in that tree.
    for (auto [area, kind] : {std::pair{FocusArea::SpaceTree, ThemeKind::Properties},
                              std::pair{FocusArea::ValueTree, ThemeKind::Values}}) {
        SCOPED_TRACE(int(kind));
        ThemeTree& tree = Tree(kind);
        ThemeNode* theme = Add(kind, nullptr, "Box", CheckType::TriState);
        ThemeNode* style = Add(kind, theme, "border-style", CheckType::CheckBox);
        Add(kind, style, "none", CheckType::RadioButton);
        tree.SetFocused(style);
        session.SetFocusArea(area);
        ui.asked.clear();
        ui.files = {PathIn(ThemeKind::Values, "Borders.xml")};

        EXPECT_TRUE(LoadValues(session));

        // Load Values proposes no name. The old child "none" is replaced by the set's values, and
        // the item gets the name "Borders".
        EXPECT_EQ(ui.asked, std::vector<std::string>{"file Load Values in " +
                                                     ThemeFolder(ThemeKind::Values) + " []"});
        EXPECT_EQ(Dump(tree), "G Box\n  S border-style {Borders} *\n    V solid\n    V dashed\n");
    }
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, ValuesCommandsActOnlyWhereItemsCarryValueSets) {
    // Both items carry a value set; the commands must leave them alone.
    ThemeNode* selector = Add(ThemeKind::Selectors, nullptr, "p", CheckType::CheckBox, "Sizes");
    session.SelectorTree().SetFocused(selector);
    ThemeNode* property = Add(ThemeKind::Properties, nullptr, "color", CheckType::CheckBox, "C");
    session.SpaceTree().SetFocused(property);
    // With the input focus in the project, the selector tree or the code view, none of the three
    // commands opens a dialog or changes a set name.
    for (FocusArea area : {FocusArea::Project, FocusArea::SelectorTree, FocusArea::CodeView}) {
        SCOPED_TRACE(int(area));
        session.SetFocusArea(area);
        EXPECT_FALSE(LoadValues(session));
        EXPECT_FALSE(SaveValues(session));
        ClearValues(session);
    }
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(selector->Data.Values, "Sizes");
    EXPECT_EQ(property->Data.Values, "C");
}

TEST_F(ThemeCommands, SaveValuesWritesTheChildrenAsTheChosenSet) {
    ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "Box", CheckType::TriState);
    ThemeNode* style =
        Add(ThemeKind::Properties, theme, "border-style", CheckType::CheckBox, "Borders");
    Add(ThemeKind::Properties, style, "solid", CheckType::RadioButton);
    // "a<b" is a value whose "<" has to be escaped as "&lt;" in the file.
    Add(ThemeKind::Properties, style, "a<b", CheckType::RadioButton);
    session.SpaceTree().SetFocused(style);
    session.SetFocusArea(FocusArea::SpaceTree);
    ui.files = {PathIn(ThemeKind::Values, "Lines.xml")};

    EXPECT_TRUE(SaveValues(session));

    // Save Values proposes the item's current set name as it stands, without ".xml". The chosen
    // file names the new set, and the item takes the name "Lines".
    EXPECT_EQ(ui.asked, std::vector<std::string>{"file Save Theme in " +
                                                 ThemeFolder(ThemeKind::Values) + " [Borders]"});
    EXPECT_EQ(style->Data.Values, "Lines");
    EXPECT_EQ(ReadTheme(ThemeKind::Values, "Lines"),
              Lines({"<?xml version=\"1.0\"?>",
                     "<?xml-stylesheet type=\"text/css\" href=\"values.css\"?>", "<theme>Lines",
                     "\t<value>solid</value>", "\t<value>a&lt;b</value>", "</theme>"}));
    // The old set's name is only proposed; no "Borders" file is written.
    EXPECT_FALSE(ThemeExists(ThemeKind::Values, "Borders"));
}

TEST_F(ThemeCommands, ClearValuesKeepsTheChildrenAndTheSavedThemeListsThem) {
    WriteTheme(
        ThemeKind::Properties, "Box",
        {"<property values=\"Borders\">border-style</property>", "<property>color</property>"});
    WriteTheme(ThemeKind::Values, "Borders", {"<value>solid</value>", "<value>dashed</value>"});
    // Two answers: the first for Add Theme here, the second for the Save Theme further down.
    ui.files = {PathIn(ThemeKind::Properties, "Box.xml"), PathIn(ThemeKind::Properties, "Box.xml")};
    ThemeNode* theme = AddTheme(session, ThemeKind::Properties);
    ASSERT_NE(theme, nullptr);
    ThemeNode* style = theme->Child(0);
    ASSERT_EQ(style->Data.Values, "Borders");
    session.SpaceTree().SetFocused(style);
    session.SetFocusArea(FocusArea::SpaceTree);

    // Clearing drops only the set name "Borders"; the children stay under the item.
    ClearValues(session);

    EXPECT_EQ(Dump(session.SpaceTree()),
              "G Box\n  S border-style *\n    V solid\n    V dashed\n  S color\n");
    session.SpaceTree().SetFocused(theme);
    ASSERT_TRUE(SaveTheme(session, ThemeKind::Properties));
    // Without a set name, the saved theme lists the values inside the property element, which is
    // then closed on its own line; the values attribute is gone.
    EXPECT_EQ(
        ReadTheme(ThemeKind::Properties, "Box"),
        Lines({"<?xml version=\"1.0\"?>",
               "<?xml-stylesheet type=\"text/css\" href=\"properties.css\"?>", "<theme>Box",
               "\t<property>border-style", "\t\t<value>solid</value>", "\t\t<value>dashed</value>",
               "\t</property>", "\t<property>color</property>", "</theme>"}));
}

TEST_F(ThemeCommands, AFailedWriteIsReportedAndLeavesTheOldFile) {
    // A folder where the file should go: no write can put the theme in place.
    fs::create_directories(dir.Path() / "Themes/Properties/Box.xml");
    fs::create_directories(dir.Path() / "Themes/Values/Borders.xml");
    ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "Box", CheckType::TriState);
    ThemeNode* style =
        Add(ThemeKind::Properties, theme, "border-style", CheckType::CheckBox, "Borders");
    Add(ThemeKind::Properties, style, "solid", CheckType::RadioButton);
    session.SetFocusArea(FocusArea::SpaceTree);
    // The first answer is for Save Theme, the second for Save Values.
    ui.files = {PathIn(ThemeKind::Properties, "Box.xml"), PathIn(ThemeKind::Values, "Borders.xml")};

    session.SpaceTree().SetFocused(theme);
    EXPECT_FALSE(SaveTheme(session, ThemeKind::Properties));
    // Each failed write returns false and adds exactly one message, which names the file.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("Box.xml"), std::string::npos) << ui.messages[0];

    session.SpaceTree().SetFocused(style);
    EXPECT_FALSE(SaveValues(session));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.messages[1].find("Borders.xml"), std::string::npos) << ui.messages[1];

    // The directory survives, and no ".temp" file is left beside it.
    EXPECT_TRUE(fs::is_directory(dir.Path() / "Themes/Properties/Box.xml"));
    EXPECT_FALSE(fs::exists(dir.Path() / "Themes/Properties/Box.xml.temp"));
    EXPECT_EQ(ui.unexpected, 0);
}

// --- Expand and collapse -----------------------------------------------------------------

TEST_F(ThemeCommands, ExpandOpensTheFocusedItemAndEverythingBelowIt) {
    // T holds A and B. A holds a1, which holds v, and a2; B holds b1.
    ThemeNode* t = Add(ThemeKind::Values, nullptr, "T", CheckType::TriState);
    ThemeNode* a = Add(ThemeKind::Values, t, "A", CheckType::TriState);
    ThemeNode* a1 = Add(ThemeKind::Values, a, "a1", CheckType::CheckBox);
    Add(ThemeKind::Values, a1, "v", CheckType::RadioButton);
    Add(ThemeKind::Values, a, "a2", CheckType::CheckBox);
    ThemeNode* b = Add(ThemeKind::Values, t, "B", CheckType::TriState);
    Add(ThemeKind::Values, b, "b1", CheckType::CheckBox);
    session.ValueTree().SetFocused(a);

    ExpandThemeItem(session, ThemeKind::Values);

    // A and every item below it with children (here a1) are opened. a2 has no children, and
    // neither T nor B is touched.
    EXPECT_EQ(Dump(session.ValueTree()),
              "G T\n  G A * +\n    S a1 +\n      V v\n    S a2\n  G B\n    S b1\n");
}

TEST_F(ThemeCommands, CollapseClosesEverythingButTheWayToTheFocusedItem) {
    struct Case {
        const char* focus;
        std::string expected;
    };
    // Every node with children starts open. With the focus on v, only its ancestors T, A and a1
    // stay open. With the focus on T, or with nothing focused, every node is closed. The focus
    // does not move.
    const std::vector<Case> cases = {
        {"v", "G T +\n  G A +\n    S a1 +\n      V v *\n  G B\n    S b1\nG U\n  S u1\n"},
        {"T", "G T *\n  G A\n    S a1\n      V v\n  G B\n    S b1\nG U\n  S u1\n"},
        {"", "G T\n  G A\n    S a1\n      V v\n  G B\n    S b1\nG U\n  S u1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        ThemeTree& tree = session.SpaceTree();
        tree.Clear();
        std::map<std::string, ThemeNode*> nodes;
        nodes["T"] = Add(ThemeKind::Properties, nullptr, "T", CheckType::TriState);
        nodes["A"] = Add(ThemeKind::Properties, nodes["T"], "A", CheckType::TriState);
        nodes["a1"] = Add(ThemeKind::Properties, nodes["A"], "a1", CheckType::CheckBox);
        nodes["v"] = Add(ThemeKind::Properties, nodes["a1"], "v", CheckType::RadioButton);
        nodes["B"] = Add(ThemeKind::Properties, nodes["T"], "B", CheckType::TriState);
        nodes["b1"] = Add(ThemeKind::Properties, nodes["B"], "b1", CheckType::CheckBox);
        nodes["U"] = Add(ThemeKind::Properties, nullptr, "U", CheckType::TriState);
        nodes["u1"] = Add(ThemeKind::Properties, nodes["U"], "u1", CheckType::CheckBox);
        // Opens exactly the nodes that have children, so the dump shows every row that collapsing
        // could close.
        tree.Walk([](ThemeNode* n) {
            n->Expanded = n->HasChildren();
            return true;
        });
        nodes[""] = nullptr;
        tree.SetFocused(nodes[c.focus]);

        CollapseThemeTree(session, ThemeKind::Properties);

        EXPECT_EQ(Dump(tree), c.expected);
        EXPECT_EQ(tree.Focused(), nodes[c.focus]);
    }
}

} // namespace
} // namespace plimo
