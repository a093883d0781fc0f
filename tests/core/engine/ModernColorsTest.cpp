/*
 * Tests of the color reader and writers. ParseColorText turns CSS color text into a ParsedColor
 * holding the written form, a packed RGB value and a separate alpha. The writers turn a color and
 * alpha back into hexadecimal, rgb(), percentage or keyword text. Tables pin each syntax to sRGB
 * bytes, and written strings are read back to check the round trip.
 */
#include "core/engine/CSSColors.h"
#include "core/engine/CSSTypes.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// One reading to check. Alpha defaults to 255 (opaque) for cases that give none, and tolerance
// defaults to an exact match.
struct ReadCase {
    std::string text;
    ColorTextForm form;
    int r, g, b;
    int alpha = 255;
    int tolerance = 0; // the converted spaces land within one step of the sRGB value
};

// Every color of today's CSS: its form, its sRGB value and its alpha.
TEST(ModernColors, ReadsEveryColorOfTodaysCss) {
    constexpr auto K = ColorTextForm::Keyword, H = ColorTextForm::Hexadecimal,
                   D = ColorTextForm::Decimal, P = ColorTextForm::Percentage,
                   F = ColorTextForm::Function;
    // Alphas are the fraction times 255, rounded: .5 gives 127.5, so 128, and 0.25 gives 63.75, so
    // 64. "#F008" repeats its last digit into 0x88, which is 136. Hue units convert to degrees, so
    // 0.5turn, 200grad and 3.14159265rad all give 180, which is cyan.
    const std::vector<ReadCase> cases = {
        {"darkred", K, 139, 0, 0},
        {"Crimson", K, 220, 20, 60},
        {"aliceblue", K, 240, 248, 255},
        {"REBECCAPURPLE", K, 102, 51, 153},
        {"grey", K, 128, 128, 128},
        {"darkslategrey", K, 47, 79, 79},
        {"cyan", K, 0, 255, 255},
        {"magenta", K, 255, 0, 255},
        {"yellowgreen", K, 154, 205, 50},
        {"#ff000080", H, 255, 0, 0, 128},
        {"#F008", H, 255, 0, 0, 136},
        {"#FF00", H, 255, 255, 0, 0},
        {"#12345678", H, 0x12, 0x34, 0x56, 0x78},
        {"rgba(0,0,0,.5)", D, 0, 0, 0, 128},
        {"rgba(0,0,0,1)", D, 0, 0, 0},
        {"rgb(0,0,0,0)", D, 0, 0, 0, 0},
        {"rgba(255, 0, 0, 50%)", D, 255, 0, 0, 128},
        {"rgb(1.5,0,0)", D, 2, 0, 0},
        {"rgb(1e2,0,0)", D, 100, 0, 0},
        {"rgb(255 0 0)", D, 255, 0, 0},
        {"rgb(255 0 0 / 0.25)", D, 255, 0, 0, 64},
        {"rgb(0 128 255/50%)", D, 0, 128, 255, 128},
        {"rgba(none 0 0)", D, 0, 0, 0},
        {"rgb(100% 0% 0% / .5)", P, 255, 0, 0, 128},
        {"rgba(50.5%,0%,0%,0.1)", P, 129, 0, 0, 26},
        {"hsl(0 100% 50%)", F, 255, 0, 0},
        {"hsl(0,0%,0%)", F, 0, 0, 0},
        {"hsl(120, 100%, 25%)", F, 0, 128, 0},
        {"hsla(240,100%,50%,.5)", F, 0, 0, 255, 128},
        {"hsl(120deg 100% 50% / 25%)", F, 0, 255, 0, 64},
        {"hsl(0.5turn 100% 50%)", F, 0, 255, 255},
        {"hsl(-120 100% 50%)", F, 0, 0, 255},
        {"hsl(200grad 100 50)", F, 0, 255, 255},
        {"HSL(3.14159265rad 100% 50%)", F, 0, 255, 255},
        {"hwb(0 0% 0%)", F, 255, 0, 0},
        {"hwb(0 60% 60%)", F, 128, 128, 128},
        {"hwb(240 20% 20% / 0.5)", F, 51, 51, 204, 128},
        {"lab(54.29% 80.82 69.91)", F, 255, 0, 0, 255, 1},
        {"lab(100 0 0)", F, 255, 255, 255, 255, 1},
        {"lab(0 0 0 / 0.5)", F, 0, 0, 0, 128},
        {"lch(54.29 106.84 40.85)", F, 255, 0, 0, 255, 1},
        {"oklab(0.628 0.2249 0.1258)", F, 255, 0, 0, 255, 1},
        {"oklab(100% 0 0)", F, 255, 255, 255, 255, 1},
        {"oklch(62.8% 0.2577 29.23deg)", F, 255, 0, 0, 255, 1},
        {"oklch(0.452 0.313 264.05)", F, 0, 0, 255, 255, 1},
        {"color(srgb 1 0 0)", F, 255, 0, 0},
        {"color(srgb 100% 50% 0% / 50%)", F, 255, 128, 0, 128, 1},
        {"color(srgb-linear 0.214 0.214 0.214)", F, 128, 128, 128, 255, 1},
        {"color(display-p3 1 1 1)", F, 255, 255, 255, 255, 1},
        {"color(display-p3 1 0 0)", F, 255, 0, 0, 255, 0},
        {"color(a98-rgb 1 1 1)", F, 255, 255, 255, 255, 1},
        {"color(prophoto-rgb 1 1 1)", F, 255, 255, 255, 255, 1},
        {"color(rec2020 1 1 1)", F, 255, 255, 255, 255, 1},
        {"color(xyz 0.9505 1 1.089)", F, 255, 255, 255, 255, 1},
        {"color(xyz-d50 0.9642 1 0.8252)", F, 255, 255, 255, 255, 1},
        {"color(xyz-d65 0.4124 0.2126 0.0193)", F, 255, 0, 0, 255, 1},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedColor parsed = ParseColorText(c.text, false, ColorInherit);
        EXPECT_EQ(int(parsed.form), int(c.form));
        EXPECT_LE(std::abs(RedOf(parsed.color) - c.r), c.tolerance);
        EXPECT_LE(std::abs(GreenOf(parsed.color) - c.g), c.tolerance);
        EXPECT_LE(std::abs(BlueOf(parsed.color) - c.b), c.tolerance);
        // The top byte of the packed color must be zero. Alpha is carried only in parsed.alpha, so
        // a reader that packed it into the color would fail here even with the right channels.
        EXPECT_EQ(parsed.color >> 24, 0u);
        EXPECT_EQ(int(parsed.alpha), c.alpha);
        EXPECT_TRUE(IsColor(c.text));
    }
}

TEST(ModernColors, CurrentColorIsAKeywordOfItsOwn) {
    for (const char* text : {"currentcolor", "currentColor", " CURRENTCOLOR "}) {
        SCOPED_TRACE(text);
        // The spellings vary in case and one has blanks around it. The keyword is therefore
        // matched after trimming and without regard to case, and it yields ColorCurrent rather
        // than an RGB value.
        const ParsedColor parsed = ParseColorText(text, true, 0);
        EXPECT_EQ(parsed.form, ColorTextForm::Keyword);
        EXPECT_EQ(parsed.color, ColorCurrent);
    }
    // ColorCurrent is written as the keyword whatever form is asked for.
    EXPECT_EQ(ColorToText(ColorCurrent, ColorTextForm::Decimal), "currentcolor");
}

TEST(ModernColors, AlphaIsKeptInEveryWrittenForm) {
    struct Case {
        Color color;
        int alpha;
        std::string hexadecimal, decimal, percentage, text;
    };
    const Color red = RGB(255, 0, 0);
    // At alpha 255, rgb() keeps three values; any other alpha gives rgba() with AlphaText's
    // fraction, such as 136/255 ≈ 0.533. Percentages round each channel to a whole percent: 18, 52
    // and 86 out of 255 give 7%, 20% and 34%.
    const std::vector<Case> cases = {
        {red, 255, "#F00", "rgb(255,0,0)", "rgb(100%,0%,0%)", "red"},
        {red, 128, "#FF000080", "rgba(255,0,0,0.5)", "rgba(100%,0%,0%,0.5)", "#FF000080"},
        {red, 136, "#F008", "rgba(255,0,0,0.533)", "rgba(100%,0%,0%,0.533)", "#F008"},
        {RGB(0, 0, 0), 0, "#0000", "rgba(0,0,0,0)", "rgba(0%,0%,0%,0)", "#0000"},
        {RGB(18, 52, 86), 64, "#12345640", "rgba(18,52,86,0.25)", "rgba(7%,20%,34%,0.25)",
         "#12345640"},
        {RGB(0, 0, 255), 26, "#0000FF1A", "rgba(0,0,255,0.1)", "rgba(0%,0%,100%,0.1)", "#0000FF1A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hexadecimal);
        const auto alpha = std::uint8_t(c.alpha);
        EXPECT_EQ(ColorToHexadecimal(c.color, alpha), c.hexadecimal);
        EXPECT_EQ(ColorToDecimal(c.color, alpha), c.decimal);
        EXPECT_EQ(ColorToPercentage(c.color, alpha), c.percentage);
        // Opaque red comes out as its keyword, while red below full alpha falls back to
        // hexadecimal.
        EXPECT_EQ(ColorToText(c.color, ColorTextForm::Hexadecimal, false, alpha), c.text);
        // Each written form reads back as the same color and alpha.
        for (const std::string& written : {c.hexadecimal, c.decimal}) {
            // Only the hexadecimal and decimal texts are read back. The percentage form loses
            // precision: 20% of 255 is 51, not the 52 that was written.
            const ParsedColor back = ParseColorText(written, false, 0);
            EXPECT_EQ(back.color, c.color) << written;
            EXPECT_EQ(int(back.alpha), c.alpha) << written;
        }
    }
}

TEST(ModernColors, AlphaTextIsTheShortestFractionThatReadsBack) {
    for (int alpha = 0; alpha <= 255; ++alpha) {
        SCOPED_TRACE(alpha);
        const std::string text = AlphaText(std::uint8_t(alpha));
        // Five characters allow "0." plus three digits, which is enough for every alpha. An alpha
        // of 1 gives "0.004", since 0.004 × 255 = 1.02 rounds back to 1.
        EXPECT_LE(text.size(), 5u);
        const ParsedColor back = ParseColorText("rgba(0,0,0," + text + ")", false, 0);
        EXPECT_EQ(int(back.alpha), alpha);
    }
    // 128/255 is about 0.502, but "0.5" is shorter and still reads back as 127.5, which rounds to
    // 128.
    EXPECT_EQ(AlphaText(128), "0.5");
    EXPECT_EQ(AlphaText(1), "0.004");
    EXPECT_EQ(AlphaText(255), "1");
}

// A step of the value box changes the channels and never drops the alpha.
TEST(ModernColors, SteppingKeepsTheAlpha) {
    // In these cases one step moves each channel by 3, so 00 becomes 03 and FF becomes FC, and a
    // channel at 0 stepped down stays at 0. The result is hexadecimal with the alpha byte
    // appended, unless a writer is passed as in the third call.
    EXPECT_EQ(StepValue("rgba(0,0,0,.5)", +1).text, "#03030380");
    EXPECT_EQ(StepValue("#ff000080", -1).text, "#FC000080");
    EXPECT_EQ(StepValue("hsl(0 0% 0% / 0.25)", +1,
                        [](Color c, std::uint8_t a) { return ColorToDecimal(c, a); })
                  .text,
              "rgba(3,3,3,0.25)");
}

} // namespace
} // namespace plimo
