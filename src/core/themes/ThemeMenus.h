#pragma once

#include "core/themes/ThemeTree.h"

namespace plimo {

// The enabled (and checked) states of the three theme trees' context menus, worked out each
// time a menu opens from the tree's focused item. Items not listed here (Edit Item, Expand,
// Collapse, the paste and export commands of the first two menus) are always enabled.
//
// A focused item of a kind the menu does not know leaves every state as it was, so each
// query takes the states the menu showed last and may hand them back unchanged. A fresh
// menu has everything enabled and nothing checked.

// SelectorMenu of the selector tree.
struct SelectorMenuStates {
    bool Add = true; // the "Add" submenu
    bool AddTheme = true;
    bool AddGroup = true;
    bool AddSelector = true;
    bool Delete = true; // the "Delete" submenu
    bool DeleteItem = true;
    bool DeleteContent = true;
    bool Change = true;   // the "Change" submenu
    bool ItemType = true; // the "Item Type" submenu
    bool SetAsGroup = true;
    bool SetAsSelector = true;
    bool SetAsGroupChecked = false;
    bool SetAsSelectorChecked = false;
    bool ChangeTheme = true;
    bool SaveTheme = true;
    bool ReloadTheme = true;

    bool operator==(const SelectorMenuStates&) const = default;
};

// PropertyMenu of the property tree.
struct PropertyMenuStates {
    bool Add = true;
    bool AddTheme = true;
    bool AddGroup = true;
    bool AddProperty = true;
    bool AddValue = true;
    bool Delete = true;
    bool DeleteItem = true;
    bool DeleteContent = true;
    bool Change = true;
    bool ItemType = true;
    bool SetAsGroup = true;
    bool SetAsProperty = true;
    bool SetAsValue = true;
    bool SetAsGroupChecked = false;
    bool SetAsPropertyChecked = false;
    bool SetAsValueChecked = false;
    bool Values = true; // the "Values" submenu
    bool LoadValues = true;
    bool SaveValues = true;
    bool ClearValues = true;
    bool ChangeTheme = true;
    bool SaveTheme = true;
    bool ReloadTheme = true;

    bool operator==(const PropertyMenuStates&) const = default;
};

// ValuePopupMenu of the value-set tree.
struct ValueMenuStates {
    bool Add = true;
    bool AddTheme = true;
    bool AddValue = true;
    bool Delete = true;
    bool DeleteItem = true;
    bool DeleteContent = true;
    bool Change = true;
    bool EditItem = true;
    bool Values = true;
    bool LoadValues = true;
    bool SaveValues = true;
    bool ClearValues = true;
    bool ChangeTheme = true;
    bool SaveTheme = true;
    bool ReloadTheme = true;
    bool Expand = true;
    bool Collapse = true;

    bool operator==(const ValueMenuStates&) const = default;
};

// A theme of a file: a top-level node with the ContentLoaded mark (document themes and
// quickly added top-level groups count as groups).
bool IsFileTheme(const ThemeNode* node);

SelectorMenuStates SelectorMenuStatesOf(const ThemeTree& tree, const SelectorMenuStates& previous);
PropertyMenuStates PropertyMenuStatesOf(const ThemeTree& tree, const PropertyMenuStates& previous);
ValueMenuStates ValueMenuStatesOf(const ThemeTree& tree, const ValueMenuStates& previous);

} // namespace plimo
