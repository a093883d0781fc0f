#pragma once

#include <cstdint>
#include <string>

namespace plimo {

// The kind of a theme item is the check control its node shows.
enum class CheckType : std::uint8_t {
    None,        // plain item
    CheckBox,    // selector or property
    RadioButton, // value
    TriState,    // theme, document theme or group
};

enum class CheckState : std::uint8_t { Unchecked, Checked, Mixed };

// The record of every theme-tree node.
struct SpaceData {
    std::int32_t ImageIndex = -2; // -2: not yet worked out; -1: no image
    std::string Caption;
    std::string Values; // the name of a value set whose items are this item's children
};

// The three theme trees.
enum class ThemeKind : std::uint8_t { Selectors, Properties, Values };
// The three kinds in their order, for the places that do the same for each.
inline constexpr ThemeKind AllThemeKinds[] = {ThemeKind::Selectors, ThemeKind::Properties,
                                              ThemeKind::Values};

} // namespace plimo
