#include "core/pickers/HSLColors.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

TEST(HSLColors, RGBToHSLGivesFractions) {
    struct Case {
        Color color;
        double hue, saturation, lightness;
    };
    const std::vector<Case> cases = {
        {RGB(255, 0, 0), 0.0, 1.0, 0.5},
        {RGB(0, 255, 0), 1.0 / 3, 1.0, 0.5},
        {RGB(0, 0, 255), 2.0 / 3, 1.0, 0.5},
        {RGB(255, 0, 255), 5.0 / 6, 1.0, 0.5},
        {RGB(0, 0, 0), 0.0, 0.0, 0.0},
        {RGB(255, 255, 255), 0.0, 0.0, 1.0},
        {RGB(128, 128, 128), 0.0, 0.0, 128.0 / 255},
        // #336699: blue is the maximum, lightness below one half.
        {RGB(0x33, 0x66, 0x99), 7.0 / 12, 0.5, 0.4},
        // #FFCC99: red is the maximum, lightness above one half.
        {RGB(0xFF, 0xCC, 0x99), 1.0 / 12, 1.0, 0.8},
        // Red above blue above green: the hue wraps below one.
        {RGB(0xCC, 0x33, 0x66), 1.0 - 1.0 / 18, 0.6, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        const HSL hsl = RGBToHSL(c.color);
        EXPECT_NEAR(hsl.hue, c.hue, 1e-9);
        EXPECT_NEAR(hsl.saturation, c.saturation, 1e-9);
        EXPECT_NEAR(hsl.lightness, c.lightness, 1e-9);
        EXPECT_GE(hsl.hue, 0.0);
        EXPECT_LT(hsl.hue, 1.0);
    }
}

TEST(HSLColors, RGBToHSLRangeScalesTo240) {
    struct Case {
        Color color;
        int hue, saturation, lightness;
    };
    const std::vector<Case> cases = {
        // A hue of 0 becomes the undefined hue: pure red as well as the grays.
        {RGB(255, 0, 0), 160, 240, 120},
        {RGB(255, 255, 255), 160, 0, 240},
        {RGB(0, 0, 0), 160, 0, 0},
        {RGB(128, 128, 128), 160, 0, 120},
        {RGB(128, 0, 0), 160, 240, 60},
        {RGB(0, 255, 0), 80, 240, 120},
        {RGB(255, 255, 0), 40, 240, 120},
        {RGB(0, 255, 255), 120, 240, 120},
        {RGB(0, 0, 255), 160, 240, 120},
        {RGB(255, 0, 255), 200, 240, 120},
        {RGB(0xFF, 0xA5, 0x00), 26, 240, 120},
        // Just below a full turn the hue comes out as 240, not 0.
        {RGB(255, 0, 1), 240, 240, 120},
        // Halves round to even: hue 72.5 and 77.5, saturation 72.5.
        {RGB(3, 16, 0), 72, 240, 8},
        {RGB(1, 16, 0), 78, 240, 8},
        {RGB(125, 67, 67), 160, 72, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        const HSLBytes hsl = RGBToHSLRange(c.color);
        EXPECT_EQ(int(hsl.hue), c.hue);
        EXPECT_EQ(int(hsl.saturation), c.saturation);
        EXPECT_EQ(int(hsl.lightness), c.lightness);
    }
    EXPECT_EQ(HSLRange, 240);
    EXPECT_EQ(HSLUndefinedHue, 160);
}

TEST(HSLColors, ScaledValuesStayInRange) {
    for (Color color = 0; color <= 0xFFFFFF; color += 0x00010B05) {
        const HSLBytes hsl = RGBToHSLRange(color);
        ASSERT_GE(int(hsl.hue), 1) << color;
        ASSERT_LE(int(hsl.hue), HSLRange) << color;
        ASSERT_LE(int(hsl.saturation), HSLRange) << color;
        ASSERT_LE(int(hsl.lightness), HSLRange) << color;
    }
}

} // namespace
} // namespace plimo
