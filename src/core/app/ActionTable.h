#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace plimo {

// One command of the main window. The id is stable (menus, tool bars and saved settings
// name commands by it). The hint is "short|long": the tool tip before the "|", the status
// bar text after it; a hint without "|" serves as both. The shortcut is Qt's portable key
// text ("Ctrl+Num++" is Ctrl with the keypad plus); alternatives are separated by "; ".
struct ActionInfo {
    std::string_view id, category, caption, hint, shortcut;
    bool checkable;
};

// Every command of the main window, grouped by category.
std::span<const ActionInfo> MainActions();
// The categories the commands are filed under, in the order of the table.
std::span<const std::string_view> ActionCategories();
// The row with this id, or nullptr.
const ActionInfo* FindAction(std::string_view id);

struct HintParts {
    std::string_view toolTip, statusTip;
};
// Splits a hint at its first "|".
HintParts SplitHint(std::string_view hint);

// The alternative key texts of a shortcut ("Ctrl+Ins; Ctrl+C" gives two; "" gives none).
std::vector<std::string_view> ShortcutKeys(std::string_view shortcut);

} // namespace plimo
