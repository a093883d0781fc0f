/*
 * These tests check how the three menu-state queries (selector, property and value) enable and
 * check menu items depending on which node of a theme tree has focus. Each case builds a fresh
 * Items tree of one ThemeKind and focuses a node chosen through a pointer-to-member. It then calls
 * the query with a previous state and compares a space-separated list of the enabled flags with an
 * expected string. Expected strings must list names in the order the matching Describe function
 * adds them. The last test passes a previous state that no query would produce and expects it back
 * unchanged for node kinds the menu does not handle.
 */
#include "core/themes/ThemeMenus.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// The enabled items by name, "Name*" for a checked type item, in the menu's order.
std::string Describe(const SelectorMenuStates& s) {
    std::string out;
    // Adds a separating space only once the output already holds a name. For example, with only
    // Add and Delete set the result is "Add Delete", and with no flag set it is the empty string.
    auto add = [&](bool on, const char* name) {
        if (on)
            out += std::string(out.empty() ? "" : " ") + name;
    };
    add(s.Add, "Add");
    add(s.AddTheme, "AddTheme");
    add(s.AddGroup, "AddGroup");
    add(s.AddSelector, "AddSelector");
    add(s.Delete, "Delete");
    add(s.DeleteItem, "DeleteItem");
    add(s.DeleteContent, "DeleteContent");
    add(s.Change, "Change");
    add(s.ItemType, "ItemType");
    add(s.SetAsGroup, "SetAsGroup");
    add(s.SetAsSelector, "SetAsSelector");
    // Checked type items get the names "Group*" and "Selector*" rather than their field names.
    // This keeps "enabled" apart from "checked" in the expected strings.
    add(s.SetAsGroupChecked, "Group*");
    add(s.SetAsSelectorChecked, "Selector*");
    add(s.ChangeTheme, "ChangeTheme");
    add(s.SaveTheme, "SaveTheme");
    add(s.ReloadTheme, "ReloadTheme");
    return out;
}

// Uses the same scheme for the property menu, in this menu's own order. The type section has three
// entries (group, property, value) and a block of value-set items follows it.
std::string Describe(const PropertyMenuStates& s) {
    std::string out;
    auto add = [&](bool on, const char* name) {
        if (on)
            out += std::string(out.empty() ? "" : " ") + name;
    };
    add(s.Add, "Add");
    add(s.AddTheme, "AddTheme");
    add(s.AddGroup, "AddGroup");
    add(s.AddProperty, "AddProperty");
    add(s.AddValue, "AddValue");
    add(s.Delete, "Delete");
    add(s.DeleteItem, "DeleteItem");
    add(s.DeleteContent, "DeleteContent");
    add(s.Change, "Change");
    add(s.ItemType, "ItemType");
    add(s.SetAsGroup, "SetAsGroup");
    add(s.SetAsProperty, "SetAsProperty");
    add(s.SetAsValue, "SetAsValue");
    add(s.SetAsGroupChecked, "Group*");
    add(s.SetAsPropertyChecked, "Property*");
    add(s.SetAsValueChecked, "Value*");
    add(s.Values, "Values");
    add(s.LoadValues, "LoadValues");
    add(s.SaveValues, "SaveValues");
    add(s.ClearValues, "ClearValues");
    add(s.ChangeTheme, "ChangeTheme");
    add(s.SaveTheme, "SaveTheme");
    add(s.ReloadTheme, "ReloadTheme");
    return out;
}

// The value menu has no type items. It adds EditItem plus Expand and Collapse, which come last in
// the description.
std::string Describe(const ValueMenuStates& s) {
    std::string out;
    auto add = [&](bool on, const char* name) {
        if (on)
            out += std::string(out.empty() ? "" : " ") + name;
    };
    add(s.Add, "Add");
    add(s.AddTheme, "AddTheme");
    add(s.AddValue, "AddValue");
    add(s.Delete, "Delete");
    add(s.DeleteItem, "DeleteItem");
    add(s.DeleteContent, "DeleteContent");
    add(s.Change, "Change");
    add(s.EditItem, "EditItem");
    add(s.Values, "Values");
    add(s.LoadValues, "LoadValues");
    add(s.SaveValues, "SaveValues");
    add(s.ClearValues, "ClearValues");
    add(s.ChangeTheme, "ChangeTheme");
    add(s.SaveTheme, "SaveTheme");
    add(s.ReloadTheme, "ReloadTheme");
    add(s.Expand, "Expand");
    add(s.Collapse, "Collapse");
    return out;
}

// One tree holding every kind of item the menus tell apart:
//   Theme (a theme of a file)          Document (a top-level group without the mark)
//     Group > Inner                      (empty)
//     Empty group
//     Item (no children), Item with children > Value child
//     Value (no children), Value with set {Borders} > Value child
//     Plain
struct Items {
    // Builds the same fixed tree for every kind. Only theme and emptyTheme get ContentLoaded, so
    // document, which is otherwise a tri-state top-level node, is handled by the selector and
    // property menus as a group. Check types follow node roles: TriState for themes and groups,
    // CheckBox for items, RadioButton for values, and None for plain.
    explicit Items(ThemeKind kind) : tree(kind) {
        theme = Add(nullptr, "Theme", CheckType::TriState);
        theme->ContentLoaded = true;
        group = Add(theme, "Group", CheckType::TriState);
        Add(group, "Inner", CheckType::CheckBox);
        emptyGroup = Add(theme, "Empty group", CheckType::TriState);
        item = Add(theme, "Item", CheckType::CheckBox);
        itemWithChildren = Add(theme, "Item with children", CheckType::CheckBox);
        Add(itemWithChildren, "Value child", CheckType::RadioButton);
        value = Add(theme, "Value", CheckType::RadioButton);
        valueWithSet = Add(theme, "Value with set", CheckType::RadioButton);
        // A non-empty Values field is what lets the property menu offer ClearValues for this node
        // and not for value.
        valueWithSet->Data.Values = "Borders";
        Add(valueWithSet, "solid", CheckType::RadioButton);
        plain = Add(theme, "Plain", CheckType::None);
        document = Add(nullptr, "Document", CheckType::TriState);
        emptyTheme = Add(nullptr, "Empty theme", CheckType::TriState);
        emptyTheme->ContentLoaded = true;
    }
    ThemeNode* Add(ThemeNode* parent, const std::string& caption, CheckType type) {
        // Every node gets the same data apart from its caption, so the menus can tell nodes apart
        // only by check type, children, ContentLoaded and Values.
        return tree.AddChild(parent, SpaceData{-2, caption, {}}, type);
    }

    ThemeTree tree;
    ThemeNode* theme;
    ThemeNode* group;
    ThemeNode* emptyGroup;
    ThemeNode* item;
    ThemeNode* itemWithChildren;
    ThemeNode* value;
    ThemeNode* valueWithSet;
    ThemeNode* plain;
    ThemeNode* document;
    ThemeNode* emptyTheme;
};

struct MenuCase {
    const char* name;
    // A pointer-to-member lets the case table name a node before any Items exists. Each loop
    // iteration applies it to its own freshly built tree.
    ThemeNode* Items::*focused; // nullptr: no focused item
    std::string expected;
};

TEST(ThemeMenus, SelectorMenuByFocusedItem) {
    // The trailing space lets each case append its own names directly.
    const std::string anyItem = "Add AddTheme AddGroup AddSelector Delete DeleteItem ";
    const std::vector<MenuCase> cases = {
        {"none", nullptr, "Add AddTheme"},
        {"theme with items", &Items::theme,
         anyItem + "DeleteContent Change ChangeTheme SaveTheme ReloadTheme"},
        {"theme without items", &Items::emptyTheme,
         anyItem + "Change ChangeTheme SaveTheme ReloadTheme"},
        {"group with items", &Items::group,
         anyItem + "DeleteContent Change ItemType SetAsGroup SetAsSelector Group*"},
        {"group without items", &Items::emptyGroup,
         anyItem + "Change ItemType SetAsGroup SetAsSelector Group*"},
        // A document theme has no ContentLoaded mark: it is a group, not a theme of a file.
        {"document theme", &Items::document,
         anyItem + "Change ItemType SetAsGroup SetAsSelector Group*"},
        {"selector", &Items::item, anyItem + "Change ItemType SetAsGroup SetAsSelector Selector*"},
        {"selector with children", &Items::itemWithChildren,
         anyItem + "DeleteContent Change ItemType SetAsGroup SetAsSelector Selector*"},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree per case keeps the focus and marks of one case from reaching the next.
        Items items(ThemeKind::Selectors);
        items.tree.SetFocused(c.focused ? items.*c.focused : nullptr);
        // Default-constructed states serve as the previous value, so whatever a focused kind does
        // not set comes from those defaults.
        EXPECT_EQ(Describe(SelectorMenuStatesOf(items.tree, SelectorMenuStates{})), c.expected);
    }
}

// The second query receives states in which Group* was checked by the first query. The result must
// show the selector type alone as checked, so the query clears the other type's mark rather than
// keeping it.
TEST(ThemeMenus, SelectorMenuSwitchesTheCheckedTypeBetweenGroupAndSelector) {
    Items items(ThemeKind::Selectors);
    items.tree.SetFocused(items.group);
    SelectorMenuStates states = SelectorMenuStatesOf(items.tree, SelectorMenuStates{});
    items.tree.SetFocused(items.item);
    // Reusing the returned states as the previous value mirrors a menu that is refreshed after
    // each focus change.
    states = SelectorMenuStatesOf(items.tree, states);
    EXPECT_TRUE(states.SetAsSelectorChecked);
    EXPECT_FALSE(states.SetAsGroupChecked);
}

TEST(ThemeMenus, PropertyMenuByFocusedItem) {
    const std::string anyItem = "Add AddTheme AddGroup AddProperty ";
    // Shared by every case whose node can change type. The theme cases leave it out, since a node
    // marked as a theme of a file offers no type switching.
    const std::string types = "ItemType SetAsGroup SetAsProperty SetAsValue ";
    const std::vector<MenuCase> cases = {
        {"none", nullptr, "Add AddTheme"},
        {"theme with items", &Items::theme,
         anyItem + "Delete DeleteItem DeleteContent Change Values LoadValues SaveValues "
                   "ChangeTheme SaveTheme ReloadTheme"},
        {"theme without items", &Items::emptyTheme,
         anyItem + "Delete DeleteItem Change Values LoadValues SaveValues "
                   "ChangeTheme SaveTheme ReloadTheme"},
        {"group", &Items::group,
         anyItem + "Delete DeleteItem DeleteContent Change " + types +
             "Group* Values LoadValues SaveValues"},
        {"document theme", &Items::document,
         anyItem + "Delete DeleteItem Change " + types + "Group* Values LoadValues SaveValues"},
        {"property", &Items::item,
         anyItem + "AddValue Delete DeleteItem Change " + types +
             "Property* Values LoadValues SaveValues"},
        {"property with values", &Items::itemWithChildren,
         anyItem + "AddValue Delete DeleteItem DeleteContent Change " + types +
             "Property* Values LoadValues SaveValues"},
        {"value", &Items::value,
         anyItem + "AddValue Delete DeleteItem Change " + types +
             "Value* Values LoadValues SaveValues"},
        // Clear Values only when the item names a value set.
        {"value naming a set", &Items::valueWithSet,
         anyItem + "AddValue Delete DeleteItem DeleteContent Change " + types +
             "Value* Values LoadValues SaveValues ClearValues"},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        Items items(ThemeKind::Properties);
        items.tree.SetFocused(c.focused ? items.*c.focused : nullptr);
        EXPECT_EQ(Describe(PropertyMenuStatesOf(items.tree, PropertyMenuStates{})), c.expected);
    }
}

TEST(ThemeMenus, ValueMenuByFocusedItem) {
    // With no focus the value menu still enables DeleteItem, EditItem and the value-set loading
    // items. DeleteContent depends only on whether the tree holds any nodes, as the two "none"
    // cases show.
    const std::string always = "Add AddTheme ";
    const std::string edits = "EditItem ";
    const std::string values = "LoadValues SaveValues ClearValues ";
    struct Case {
        const char* name;
        ThemeNode* Items::*focused;
        bool emptyTree;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"none, tree with items", nullptr, false,
         always + "DeleteItem DeleteContent " + edits + "LoadValues SaveValues ClearValues"},
        {"none, empty tree", nullptr, true,
         always + "DeleteItem " + edits + "LoadValues SaveValues ClearValues"},
        {"set", &Items::theme, false,
         always + "AddValue Delete DeleteItem DeleteContent Change " + edits + values +
             "ChangeTheme SaveTheme ReloadTheme Expand Collapse"},
        // Every tri-state node counts here, with or without the ContentLoaded mark.
        {"group inside a set", &Items::group, false,
         always + "AddValue Delete DeleteItem DeleteContent Change " + edits + values +
             "ChangeTheme SaveTheme ReloadTheme Expand Collapse"},
        {"set without the mark", &Items::document, false,
         always + "AddValue Delete DeleteItem Change " + edits + values +
             "ChangeTheme SaveTheme ReloadTheme Expand Collapse"},
        {"value", &Items::value, false,
         always + "AddValue Delete DeleteItem Change " + edits + "Values " + values +
             "Expand Collapse"},
        {"value with children", &Items::valueWithSet, false,
         always + "AddValue Delete DeleteItem DeleteContent Change " + edits + "Values " + values +
             "Expand Collapse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Items items(ThemeKind::Values);
        // Only the "none, empty tree" case clears the tree, and its focused member is nullptr, so
        // no cleared node is ever focused.
        if (c.emptyTree)
            items.tree.Clear();
        items.tree.SetFocused(c.focused ? items.*c.focused : nullptr);
        // A trace names the failing case, because all cases share this single expectation.
        EXPECT_EQ(Describe(ValueMenuStatesOf(items.tree, ValueMenuStates{})), c.expected);
    }
}

// Items the menu does not know keep whatever the menu showed before: a state that no
// query would produce comes back unchanged.
TEST(ThemeMenus, UnknownItemKindsKeepThePreviousStates) {
    // These previous states cannot come from any query. AddGroup and SaveTheme are off while both
    // type marks are on, so an unchanged result shows the query returned the input untouched.
    SelectorMenuStates selectorPrevious;
    selectorPrevious.AddGroup = false;
    selectorPrevious.SaveTheme = false;
    selectorPrevious.SetAsGroupChecked = selectorPrevious.SetAsSelectorChecked = true;
    PropertyMenuStates propertyPrevious;
    propertyPrevious.AddValue = false;
    propertyPrevious.ClearValues = false;
    propertyPrevious.SetAsValueChecked = propertyPrevious.SetAsGroupChecked = true;
    // Expand off with Values off is a combination that no value-menu case in the table above
    // produces.
    ValueMenuStates valuePrevious;
    valuePrevious.Expand = false;
    valuePrevious.Values = false;

    struct Case {
        ThemeKind kind;
        ThemeNode* Items::*focused;
    };
    const std::vector<Case> cases = {
        {ThemeKind::Selectors, &Items::plain},
        {ThemeKind::Selectors, &Items::value}, // values have no place in selector themes
        {ThemeKind::Properties, &Items::plain},
        {ThemeKind::Values, &Items::plain},
        {ThemeKind::Values, &Items::item},
    };
    for (const Case& c : cases) {
        // The tree is built before the traces because the caption trace needs the focused node.
        Items items(c.kind);
        SCOPED_TRACE(int(c.kind));
        // The caption identifies the case, since kinds repeat across entries.
        SCOPED_TRACE((items.*c.focused)->Caption());
        items.tree.SetFocused(items.*c.focused);
        // Picks the query that matches the tree's kind. Comparing Describe strings rather than
        // structs makes a failure print the differing item names.
        switch (c.kind) {
        case ThemeKind::Selectors:
            EXPECT_EQ(Describe(SelectorMenuStatesOf(items.tree, selectorPrevious)),
                      Describe(selectorPrevious));
            break;
        case ThemeKind::Properties:
            EXPECT_EQ(Describe(PropertyMenuStatesOf(items.tree, propertyPrevious)),
                      Describe(propertyPrevious));
            break;
        case ThemeKind::Values:
            EXPECT_EQ(Describe(ValueMenuStatesOf(items.tree, valuePrevious)),
                      Describe(valuePrevious));
            break;
        }
    }
}

} // namespace
} // namespace plimo
