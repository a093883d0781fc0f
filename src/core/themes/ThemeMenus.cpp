/*
 * Works out the context-menu states of the selector, property and value-set trees from the focused
 * node. Each function starts from the previous states, so any field it leaves alone keeps what the
 * menu last showed. With no focus, the commands that need a node go off. A node of a kind the menu
 * does not handle returns the previous states as they are.
 */
#include "core/themes/ThemeMenus.h"

namespace plimo {

bool IsFileTheme(const ThemeNode* node) {
    return node && node->IsTopLevel() && node->ContentLoaded;
}

SelectorMenuStates SelectorMenuStatesOf(const ThemeTree& tree, const SelectorMenuStates& previous) {
    const ThemeNode* node = tree.Focused();
    SelectorMenuStates s = previous;
    s.Add = true;
    s.AddTheme = true;
    // Without a focused node, Add and Add Theme stay on, everything that needs a node goes off,
    // and the checked marks stay as they were.
    if (!node) {
        s.AddGroup = s.AddSelector = false;
        s.Delete = s.DeleteItem = s.DeleteContent = false;
        s.Change = s.ItemType = s.SetAsGroup = s.SetAsSelector = false;
        s.ChangeTheme = s.SaveTheme = s.ReloadTheme = false;
        return s;
    }
    const bool theme = IsFileTheme(node);
    // Values and nodes of type None end up here and change nothing.
    if (!theme && !node->IsGroup() && !node->IsItem())
        return previous;
    s.AddGroup = s.AddSelector = true;
    s.Delete = s.DeleteItem = true;
    s.DeleteContent = node->HasChildren();
    s.Change = true;
    s.ItemType = s.SetAsGroup = s.SetAsSelector = !theme;
    s.ChangeTheme = s.SaveTheme = s.ReloadTheme = theme;
    // A file theme keeps the previous checked marks.
    if (!theme) {
        s.SetAsGroupChecked = node->IsGroup();
        s.SetAsSelectorChecked = node->IsItem();
    }
    return s;
}

PropertyMenuStates PropertyMenuStatesOf(const ThemeTree& tree, const PropertyMenuStates& previous) {
    const ThemeNode* node = tree.Focused();
    PropertyMenuStates s = previous;
    s.Add = true;
    s.AddTheme = true;
    if (!node) {
        s.AddGroup = s.AddProperty = s.AddValue = false;
        s.Delete = s.DeleteItem = s.DeleteContent = false;
        s.Change = s.ItemType = s.SetAsGroup = s.SetAsProperty = s.SetAsValue = false;
        s.Values = s.LoadValues = s.SaveValues = s.ClearValues = false;
        s.ChangeTheme = s.SaveTheme = s.ReloadTheme = false;
        return s;
    }
    const bool theme = IsFileTheme(node);
    if (!theme && !node->IsGroup() && !node->IsItem() && !node->IsValue())
        return previous;
    s.AddGroup = s.AddProperty = true;
    // Values can be added only under items and values, never under groups or file themes.
    s.AddValue = !theme && !node->IsGroup();
    s.Delete = s.DeleteItem = true;
    s.DeleteContent = node->HasChildren();
    s.Change = true;
    s.ItemType = s.SetAsGroup = s.SetAsProperty = s.SetAsValue = !theme;
    s.Values = s.LoadValues = s.SaveValues = true;
    s.ClearValues = !node->Data.Values.empty();
    s.ChangeTheme = s.SaveTheme = s.ReloadTheme = theme;
    if (!theme) {
        s.SetAsGroupChecked = node->IsGroup();
        s.SetAsPropertyChecked = node->IsItem();
        s.SetAsValueChecked = node->IsValue();
    }
    return s;
}

ValueMenuStates ValueMenuStatesOf(const ThemeTree& tree, const ValueMenuStates& previous) {
    const ThemeNode* node = tree.Focused();
    // A focused item, or a node of type None, leaves every state as it was, before anything is
    // set.
    if (node && !node->IsGroup() && !node->IsValue())
        return previous;
    ValueMenuStates s = previous;
    s.Add = s.AddTheme = s.DeleteItem = s.EditItem = true;
    s.LoadValues = s.SaveValues = s.ClearValues = true;
    if (!node) {
        s.AddValue = s.Delete = s.Change = false;
        // Delete Content still works on the whole tree as long as it holds any node.
        s.DeleteContent = !tree.Empty();
        s.Values = false;
        s.ChangeTheme = s.SaveTheme = s.ReloadTheme = false;
        s.Expand = s.Collapse = false;
        return s;
    }
    // Every tri-state node counts here, a set or a group inside one.
    const bool set = node->IsGroup();
    s.AddValue = s.Delete = s.Change = true;
    s.DeleteContent = node->HasChildren();
    // For example, a focused value gets Values on and the theme commands off, while a focused set
    // or group gets the reverse.
    s.Values = !set;
    s.ChangeTheme = s.SaveTheme = s.ReloadTheme = set;
    s.Expand = s.Collapse = true;
    return s;
}

} // namespace plimo
