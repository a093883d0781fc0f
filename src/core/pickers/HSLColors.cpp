/*
 * Converts an RGB color into hue, saturation and lightness. RGBToHSL gives fractions in 0..1 using
 * the channels' maximum and minimum. RGBToHSLRange scales those fractions to whole numbers on the
 * 240-step scale.
 */
#include "core/pickers/HSLColors.h"

#include <algorithm>
#include <cmath>

namespace plimo {

HSL RGBToHSL(Color color) {
    const double r = RedOf(color) / 255.0;
    const double g = GreenOf(color) / 255.0;
    const double b = BlueOf(color) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    HSL hsl{0.0, 0.0, (max + min) / 2};
    // A gray has all channels equal, so its hue and saturation stay 0.
    if (max == min)
        return hsl;
    const double d = max - min;
    hsl.saturation = hsl.lightness < 0.5 ? d / (max + min) : d / (2 - max - min);
    // On a tie the earlier channel counts as the maximum.
    double hue;
    if (r == max)
        hue = (g - b) / d;
    else if (g == max)
        hue = 2 + (b - r) / d;
    else
        hue = 4 + (r - g) / d;
    // Before this division the hue counts sixths of a turn, from -1 to 5. Magenta (r=b=1, g=0)
    // gives (0-1)/1 = -1, which becomes -1/6 here and 5/6 after wrapping.
    hue /= 6;
    if (hue < 0)
        hue += 1;
    hsl.hue = hue;
    return hsl;
}

HSLBytes RGBToHSLRange(Color color) {
    const HSL hsl = RGBToHSL(color);
    // std::nearbyint under the default rounding mode rounds halves to even.
    auto scale = [](double v) { return std::uint8_t(std::nearbyint(v * HSLRange)); };
    HSLBytes bytes{scale(hsl.hue), scale(hsl.saturation), scale(hsl.lightness)};
    if (bytes.hue == 0)
        bytes.hue = HSLUndefinedHue;
    return bytes;
}

} // namespace plimo
