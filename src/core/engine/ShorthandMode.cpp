/*
 * Maps each ShorthandMode to its lower-case name and back through one three-entry table, so both
 * directions stay in step; a mode missing from the table gives an empty name.
 */
#include "core/engine/ShorthandMode.h"

#include <array>
#include <utility>

namespace plimo {

namespace {

constexpr std::array<std::pair<ShorthandMode, std::string_view>, 3> kNames{{
    {ShorthandMode::Lossless, "lossless"},
    {ShorthandMode::Always, "always"},
    {ShorthandMode::Keep, "keep"},
}};

} // namespace

std::string_view ShorthandModeName(ShorthandMode mode) {
    for (const auto& [m, name] : kNames)
        if (m == mode)
            return name;
    return {};
}

std::optional<ShorthandMode> ShorthandModeNamed(std::string_view name) {
    for (const auto& [mode, n] : kNames)
        if (n == name)
            return mode;
    return std::nullopt;
}

} // namespace plimo
