#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The color functions of today's CSS beyond rgb(r,g,b): rgb()/rgba() and hsl()/hsla() in
// comma and space syntax with alpha, hwb(), lab(), lch(), oklab(), oklch() and color().
// Each is converted to sRGB for its swatch and marks; the text itself is never rewritten
// from this, so a value is written back as it was read.
namespace plimo {

struct SrgbColor {
    int red, green, blue; // 0..255, clipped into the sRGB gamut
    std::uint8_t alpha;   // 0..255
    // rgb()/rgba() read as the Decimal or the Percentage form (by its red channel); any
    // other function is a form of its own.
    enum class Kind { Decimal, Percentage, Other } kind;
};

// upper: the trimmed, upper-cased text of one value.
std::optional<SrgbColor> ReadModernColorFunction(std::string_view upper);

} // namespace plimo
