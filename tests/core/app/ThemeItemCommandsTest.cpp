/*
 * Exercises the item commands on the session's theme trees: adding, retyping and deleting items,
 * quick add and quick delete, which take their place from the focus, ending a caption edit, and
 * cutting clipboard text into items. Each test builds a tree with the fixture's Add, sets the
 * focus, runs one command and compares Dump of the tree. In a dump, G, S and V rows are TriState,
 * CheckBox and RadioButton items, an asterisk marks focus and a plus an open item. ClipboardValues
 * and ClipboardSelectors are checked directly on strings. PasteValues and PasteSelectors take
 * their text from ui.clipboard.
 */
#include "support/ThemeCommandsFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace theme_commands_fixture;

// --- Adding, retyping and deleting items --------------------------------------------------

TEST_F(ThemeCommands, AddItemMakesAFocusedLastChildOfTheCommandsKind) {
    struct Case {
        ThemeKind kind;
        CheckType type;
        std::string expected;
    };
    // The row letter follows the type asked for, not the tree: a RadioButton added in the property
    // tree is a V row. The new caption is empty, so a row reads "G  *", with the letter, a space,
    // no caption, then the focus mark. T gains a plus because it opens to show its new child.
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
        tree.Clear();
        ThemeNode* theme = Add(c.kind, nullptr, "T", CheckType::TriState);
        Add(c.kind, theme, "a", CheckType::CheckBox);
        // T is focused and already has the child a, so the new item must land after a as the last
        // child.
        tree.SetFocused(theme);
        ThemeNode* added = AddThemeItem(session, c.kind, c.type);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(Dump(tree), c.expected);
        EXPECT_EQ(added->Data.ImageIndex, -2);
        // Focus moves to the new item, ready for its caption to be typed.
        EXPECT_EQ(tree.Focused(), added);
    }
}

TEST_F(ThemeCommands, CommandsWithoutAFocusedItemDoNothing) {
    ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "T", CheckType::TriState);
    // The setup gives each command something to act on if an item were focused: a theme of a file,
    // a property with a values name, and clipboard text.
    theme->ContentLoaded = true;
    Add(ThemeKind::Properties, theme, "color", CheckType::CheckBox, "Colors");
    const std::string before = Dump(session.SpaceTree());
    // The focus area is the space tree, but nothing in that tree is focused.
    session.SetFocusArea(FocusArea::SpaceTree);
    ui.clipboard = "red|blue";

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

    // Neither the tree nor the dialogs changed: every command returned early.
    EXPECT_EQ(Dump(session.SpaceTree()), before);
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(ui.unexpected, 0);
}

TEST_F(ThemeCommands, SetTypeRetypesTheItemAndKeepsItsChildren) {
    ThemeNode* theme = Add(ThemeKind::Properties, nullptr, "T", CheckType::TriState);
    ThemeNode* border = Add(ThemeKind::Properties, theme, "border", CheckType::CheckBox);
    Add(ThemeKind::Properties, border, "none", CheckType::RadioButton);
    session.SpaceTree().SetFocused(border);

    // Retyping a CheckBox to TriState turns the S row into a G row, and the child none stays under
    // it.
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
    // Delete Content removes both headings but keeps Headings itself, still focused.
    DeleteThemeContent(session, ThemeKind::Selectors);
    EXPECT_EQ(Dump(tree), "G T\n  G Headings *\n  S p\n");

    // Delete Item then removes Headings, and the focus moves to the row above, its parent T.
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
    // An item with children loses only them and keeps the focus. A leaf is removed, and the focus
    // goes to the visible row above it: an open sibling's last child, a closed sibling itself, the
    // parent of a first child, or the closed group hiding the item. Removing the first row leaves
    // nothing focused.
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
        // T is opened so that A, B and C are visible rows in every case. Whether A's children are
        // visible depends on openA.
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
        ThemeKind kind;
        const char* focus;  // "" for none
        const char* parent; // "" for the top level
        CheckType type;
    };
    // No focus adds a top-level group. A focused top-level group gets a group child, and a nested
    // group gets a CheckBox. In the selector tree, a focused CheckBox or plain item gets a
    // CheckBox sibling. In the other trees, a CheckBox gets a RadioButton child, and a RadioButton
    // or plain item gets a RadioButton sibling.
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
        // CheckType::None makes x a plain item of neither kind.
        nodes["x"] = Add(c.kind, nodes["T"], "x", CheckType::None);
        // The empty key maps to nullptr, so "" means no focus as a focus and the top level as a
        // parent.
        nodes[""] = nullptr;
        tree.SetFocused(nodes[c.focus]);

        ThemeNode* added = QuicklyAddThemeItem(session, c.kind);

        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->Parent(), nodes[c.parent]);
        // ChildOf and ChildCountOf with a null parent look at the top level, so this check also
        // covers the no-focus cases.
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
    // Spaces and tabs are trimmed from both ends only, so inner double spaces stay. An all-blank
    // text gives an empty caption.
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
            ThemeNode* node = Add(kind, nullptr, "old", CheckType::CheckBox);
            // Each round starts from a new top-level item captioned "old" in each tree.
            EndCaptionEdit(session, kind, node, c.text, c.changed);
            EXPECT_EQ(node->Caption(), c.caption);
            EXPECT_EQ(node->Data.ImageIndex, -2);
        }
    }
}

// The check marks follow an edited caption: the item now names what the project holds.
TEST_F(ThemeCommands, EndCaptionEditBringsTheCheckMarksUpToDate) {
    Project& project = session.GetProject();
    AddRule(project, "h1");
    SetDeclaration(project, "margin", "0");
    ThemeNode* selectors = Add(ThemeKind::Selectors, nullptr, "T", CheckType::TriState);
    // The empty captions start unchecked, and only the edit can make them match the project.
    ThemeNode* selector = Add(ThemeKind::Selectors, selectors, "", CheckType::CheckBox);
    ThemeNode* properties = Add(ThemeKind::Properties, nullptr, "T", CheckType::TriState);
    ThemeNode* property = Add(ThemeKind::Properties, properties, "", CheckType::CheckBox);
    // The value 0 under the property can be checked only once its property names margin.
    ThemeNode* zero = Add(ThemeKind::Properties, property, "0", CheckType::RadioButton);

    // " H1 " is trimmed to H1, and it matches the rule h1 regardless of case.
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
    // For values, bar, CR, LF, tab, byte 30 and NUL cut the text. Spaces are dropped rather than
    // cutting, so "1px solid" gives one value. Commas, semicolons, byte 31 and high bytes stay in
    // a value, and empty pieces are skipped.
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
    // For selectors, commas, semicolons, both brackets, bar, CR and LF cut the text, and so do
    // bytes 192 to 255. Spaces are dropped as with values, so "div p" becomes divp.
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
    // The focused property already has the value justify, so the pasted values must follow it.
    session.SpaceTree().SetFocused(align);
    ui.clipboard = "left|right\r\ncenter";

    PasteValues(session);

    // The pasted values are appended after justify in clipboard order. The property opens and
    // keeps the focus.
    EXPECT_EQ(Dump(session.SpaceTree()),
              "G T\n  S text-align * +\n    V justify\n    V left\n    V right\n    V center\n");
    // Each pasted value is a new item, checked here through the first one added.
    EXPECT_EQ(align->Child(1)->Data.ImageIndex, -2);
}

TEST_F(ThemeCommands, PasteSelectorsAppendsSelectorItemsAndOpensTheItem) {
    ThemeNode* theme = Add(ThemeKind::Selectors, nullptr, "T", CheckType::TriState);
    session.SelectorTree().SetFocused(theme);
    // Both cutting rules meet here: "h1, h2;p" splits into three, and the spaces of "div p" vanish
    // into divp.
    ui.clipboard = "h1, h2;p\r\ndiv p";

    PasteSelectors(session);

    EXPECT_EQ(Dump(session.SelectorTree()), "G T * +\n  S h1\n  S h2\n  S p\n  S divp\n");
}

} // namespace
} // namespace plimo
