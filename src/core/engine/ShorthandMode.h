#pragma once

#include <optional>
#include <string_view>

namespace plimo {

// What becomes of a shorthand declaration (margin, font, background, border, ...) that is
// read into the project. A shorthand also resets the longhands its words leave out, so a
// split into the words' longhands alone can change how a page renders.
enum class ShorthandMode {
    // Split only when the longhands written set everything the shorthand sets.
    Lossless,
    // Split wherever the shorthand patterns give every word a place.
    Always,
    // Never split.
    Keep,
};

// The mode's name as the command line and the settings write it: "lossless", "always",
// "keep".
std::string_view ShorthandModeName(ShorthandMode mode);
// The mode of that name (exact, lower case); nothing for any other text.
std::optional<ShorthandMode> ShorthandModeNamed(std::string_view name);

} // namespace plimo
