#pragma once

#include "core/engine/CSSColors.h"

#include <cstdint>

// Hue, saturation and lightness of a color, as fractions and on the 0..240 scale shown to
// the user.
namespace plimo {

inline constexpr int HSLRange = 240;
// The scaled hue given to colors that have none (grays) and to pure reds.
inline constexpr int HSLUndefinedHue = 160;

struct HSL {
    double hue, saturation, lightness;
};

struct HSLBytes {
    std::uint8_t hue, saturation, lightness;
};

// Each value in 0..1. The color is taken as plain RGB: callers resolve system colors first.
HSL RGBToHSL(Color color);
// Each value rounded to 0..HSLRange, ties to even; a hue of 0 becomes HSLUndefinedHue.
HSLBytes RGBToHSLRange(Color color);

} // namespace plimo
