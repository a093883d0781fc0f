/*
 * Tests the CSS value type checks, the table that lists them, the choice of a sample value for a
 * text, and the stepping of a value up or down. Passes runs the six checks in the order the table
 * lists them, and a separate test pins that order and the exact check functions. CSSTypeSample
 * returns the sample of the first type whose check fits. StepValueText steps the last number in a
 * text, or returns a stepped color without rewriting the text. StepValue then writes that color
 * through the default hexadecimal writer or a writer the caller passes.
 */
#include "core/engine/CSSTypes.h"

#include "core/engine/CSSColors.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace plimo {
namespace {

// The sample the table gives for the url type. The table test and the sample test both use it, so
// the two cannot disagree.
constexpr std::string_view kUrlSample = "url(\"\")";

// The keyword form of the Colors page: a name where the color has one, else hexadecimal.
std::string KeywordWriter(Color c, std::uint8_t alpha) {
    // Has the writer shape that StepValue accepts. In the cases below it gives "black" where the
    // default writer gives "#000".
    return ColorToText(c, ColorTextForm::Hexadecimal, false, alpha);
}

// The names of the tests a word passes, in table order.
std::string Passes(std::string_view text) {
    // Builds a space-separated list of the checks that accept the text, or an empty string if none
    // do. For example, "0" passes IsNumber and IsReal and gives "number real".
    std::string out;
    auto add = [&](bool passed, const char* name) {
        // The space goes only before the second and later names, so the result never starts with a
        // space.
        if (passed)
            out += out.empty() ? name : " "s + name;
    };
    add(IsNumber(text), "number");
    add(IsLength(text), "length");
    add(IsPercent(text), "percent");
    add(IsReal(text), "real");
    add(IsUrl(text), "url");
    add(IsColor(text), "color");
    return out;
}

// Each case lists every check its text passes, so a check that wrongly accepts a text also fails
// the case.
TEST(CSSTypes, TypeTests) {
    struct Case {
        std::string text;
        std::string passes;
    };
    const std::vector<Case> cases = {
        {"0", "number real"},
        {"123", "number real"},
        {"-5", "number real"},
        {"+5", "number real"},
        // Whatever follows the first sign must be digits, and nothing at all will do.
        {"-", "number real"},
        {"+", "number real"},
        {"5-", "number real"},
        {"1-2", "number real"},
        {"--5", ""},
        {"1.5", "real"},
        {".5", "real"},
        {"-.5", "real"},
        {"1.25", "real"},
        {"+3.0", "real"},
        {"1.", ""},
        {"1.2.3", ""},
        {".", ""},
        {"1.a", ""},
        {"a.5", ""},
        {"12px", "length"},
        {"12pt", "length"},
        {"1.5em", "length"},
        {"2ex", "length"},
        {"-3mm", "length"},
        {".5cm", "length"},
        // Units are case-sensitive and only these six count.
        {"12PX", ""},
        {"12Px", ""},
        {"1in", ""},
        {"1pc", ""},
        {"1rem", ""},
        {"1.px", ""},
        {"p", ""},
        {"50%", "percent"},
        {"1.5%", "percent"},
        {"-.5%", "percent"},
        {"50%%", ""},
        {"a%", ""},
        {"1.%", ""},
        {"url(a.png)", "url"},
        // Only the first three letters are looked at, without regard to case.
        {"URL(x)", "url"},
        {"urlx", "url"},
        {"Url", "url"},
        {"ur", ""},
        {"xurl(a)", ""},
        {"red", "color"},
        {"RED", "color"},
        {"#fff", "color"},
        {"#FF0000", "color"},
        {"rgb(1,2,3)", "color"},
        {"rgb(50%,0,0)", "color"},
        {"inherit", "color"},
        {"transparent", "color"},
        {"Window", "color"},
        // Every color of today's CSS is a color.
        {"aliceblue", "color"},
        {"#ffff", "color"},
        {"rgba(0,0,0,1)", "color"},
        {"hsl(0 100% 50%)", "color"},
        {"#fffff", ""},
        {"rgb(var(--c))", ""},
        {"bold", ""},
    };
    for (const auto& c : cases) {
        // Labels a failure with its text, so the failing row in the table can be found.
        SCOPED_TRACE("text: \"" + c.text + "\"");
        EXPECT_EQ(Passes(c.text), c.passes);
    }
}

TEST(CSSTypes, TableOrderNamesAndSamples) {
    auto table = CSSTypeTable();
    // Asserted rather than expected because the loop and the Check comparisons below index up to
    // table[5].
    ASSERT_EQ(table.size(), 6u);
    const std::vector<std::pair<std::string_view, std::string_view>> want = {
        {"number", "0"}, {"length", "0px"},   {"percent", "0%"},
        {"real", "0.0"}, {"url", kUrlSample}, {"color", "black"},
    };
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].Name, want[i].first);
        EXPECT_EQ(table[i].Sample, want[i].second);
    }
    // Pins the constant itself, so that both tests cannot quietly change together.
    EXPECT_EQ(kUrlSample.size(), 7u);
    // Compares function pointers, so each table entry must be this very function, not a wrapper
    // with the same behaviour.
    EXPECT_EQ(table[0].Check, &IsNumber);
    EXPECT_EQ(table[1].Check, &IsLength);
    EXPECT_EQ(table[2].Check, &IsPercent);
    EXPECT_EQ(table[3].Check, &IsReal);
    EXPECT_EQ(table[4].Check, &IsUrl);
    EXPECT_EQ(table[5].Check, &IsColor);
}

// A value that no check accepts gets "*". For example, "12PX" fails IsLength because the unit's
// case matters, and it passes nothing else.
TEST(CSSTypes, SampleOfTheFirstTypeThatFits) {
    struct Case {
        std::string value;
        std::string_view sample;
    };
    const std::vector<Case> cases = {
        // The value is trimmed of every character up to code 32 first.
        {" 12pt ", "0px"},
        {"\t12pt\r\n", "0px"},
        {"12PX", "*"},
        {"-", "0"},
        {"5-", "0"},
        {"1.", "*"},
        {"URL(x)", kUrlSample},
        {"urlx", kUrlSample},
        {"inherit", "black"},
        {"transparent", "black"},
        // A word that passes several tests gets the first: 0 is a number, not a length.
        {"0", "0"},
        {"12px", "0px"},
        {"50%", "0%"},
        {"1.5", "0.0"},
        {"url(a.png)", kUrlSample},
        {"#fff", "black"},
        {"red", "black"},
        {" red ", "black"},
        {"bold", "*"},
        {"Arial", "*"},
        {"'Times New Roman'", "*"},
        {"\"Arial\"", "*"},
        {"aliceblue", "black"},
        {"oklch(0.5 0.1 20)", "black"},
        {".5", "0.0"},
        {"-.5", "0.0"},
        {"1.25", "0.0"},
        {"+3.0", "0.0"},
        {"1.2.3", "*"},
        {"linear-gradient(red, blue)", "*"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("value: \"" + c.value + "\"");
        EXPECT_EQ(CSSTypeSample(c.value), c.sample);
    }
}

// changed is false when no number was stepped. The color cases further down show that it is also
// false when only a color came back.
struct StepCase {
    std::string text;
    int delta;
    std::string want;
    bool changed;
};

// Worked examples: "" becomes "0", "007" +1 becomes "8" without its leading zeros, and "1.9" +1
// becomes "2.0" with its number of decimals kept. A step always moves the last decimal place by
// one.
TEST(CSSTypes, StepValueTextStepsTheLastNumber) {
    const std::vector<StepCase> cases = {
        {"", +1, "0", true},
        {"", -1, "0", true},
        {"auto", +1, "auto", false},
        {"Arial", -1, "Arial", false},
        {"12px", +1, "13px", true},
        {"10px 20px", +1, "10px 21px", true},
        {"1.5em", -1, "1.4em", true},
        {"1.5", +1, "1.6", true},
        {"h1", +1, "h2", true},
        {"007", +1, "8", true},
        {"-1", +1, "0", true},
        {"0", -1, "-1", true},
        {"-1px", -1, "-2px", true},
        {"9", +1, "10", true},
        {"10", -1, "9", true},
        // A "+" stays in the prefix; only a "-" belongs to the number.
        {"+5", +1, "+6", true},
        {"0.95", +1, "0.96", true},
        {"1.9", +1, "2.0", true},
        {"-.5", -1, "-0.6", true},
        {".5", +1, "0.6", true},
        {"0.1", -1, "0.0", true},
        {"-0.1", +1, "0.0", true},
        {"0.0", -1, "-0.1", true},
        {"1.00", -1, "0.99", true},
        {"1.5px 2.25em", -1, "1.5px 2.24em", true},
        {"10px red", +1, "11px red", true},
        {"#12", +1, "#13", true},
        {"rotate(45deg)", +1, "rotate(46deg)", true},
        // The number only just fits: the result may leave the 32-bit range.
        {"2147483647px", +1, "2147483648px", true},
        {"-2147483648", -1, "-2147483649", true},
        // Decimals are read as scaled integers, so long ones step exactly.
        {"99999999999.5", +1, "99999999999.6", true},
        {"0.00000000000000000001", +1, "0.00000000000000000002", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text: \"" + c.text + "\" delta " + std::to_string(c.delta));
        StepResult r = StepValueText(c.text, c.delta);
        EXPECT_EQ(r.text, c.want);
        EXPECT_EQ(r.changed, c.changed);
        // Number stepping must never also report a color or an error for these texts.
        EXPECT_FALSE(r.steppedColor.has_value());
        EXPECT_EQ(r.error, "");
    }
}

// The limit applies to the number as written, not to the result: "2147483647px" +1 steps to
// 2147483648, while "2147483648" itself is refused.
TEST(CSSTypes, IntegerTooLargeIsAnErrorAndKeepsTheText) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"99999999999px", "99999999999"},
        {"2147483648", "2147483648"},
        {"-2147483649px", "-2147483649"},
        {"10px 99999999999999999999999", "99999999999999999999999"},
    };
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE("text: " + text);
        // Both directions are tried because the error comes from reading the number, whatever the
        // delta.
        for (int delta : {+1, -1}) {
            StepResult r = StepValueText(text, delta);
            EXPECT_EQ(r.text, text);
            EXPECT_FALSE(r.changed);
            EXPECT_EQ(r.error, "'" + number + "' is not a valid integer value");
            // StepValue passes on the same error and leaves the text as it was.
            StepResult written = StepValue(text, delta);
            EXPECT_EQ(written.text, text);
            EXPECT_FALSE(written.changed);
            EXPECT_EQ(written.error, r.error);
        }
    }
}

// A color is not rewritten by the stepping itself: the stepped color is handed on.
TEST(CSSTypes, StepValueTextHandsOnAColor) {
    struct Case {
        std::string text;
        int delta;
        Color want;
    };
    // Worked numbers: each channel moves by 3 per step and is clamped to 0..255. So red +1 is
    // (255,3,3), and #808080 (128) gives 131 up and 125 down. 50% becomes 128 before stepping,
    // giving 131.
    const std::vector<Case> cases = {
        {"#000000", -1, RGB(0, 0, 0)},         {"#000000", +1, RGB(3, 3, 3)},
        {"red", +1, RGB(255, 3, 3)},           {"red", -1, RGB(252, 0, 0)},
        {" RED ", +1, RGB(255, 3, 3)},         {"#FFF", +1, RGB(255, 255, 255)},
        {"#808080", +1, RGB(131, 131, 131)},   {"#808080", -1, RGB(125, 125, 125)},
        {"rgb(10,20,30)", -1, RGB(7, 17, 27)}, {"rgb(100%,0%,50%)", +1, RGB(255, 3, 131)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text: \"" + c.text + "\" delta " + std::to_string(c.delta));
        StepResult r = StepValueText(c.text, c.delta);
        // The text stays unchanged and changed stays false; the caller writes the new color from
        // steppedColor.
        EXPECT_EQ(r.text, c.text);
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(r.error, "");
        ASSERT_TRUE(r.steppedColor.has_value());
        // On failure, prints the stepped color in hexadecimal.
        EXPECT_EQ(*r.steppedColor, c.want) << std::hex << *r.steppedColor;
    }
}

TEST(CSSTypes, ASteppedSystemColorIsAPlainColor) {
    // The expectation takes index 5 of the default system colors to be the color that "window"
    // names.
    const Color window = DefaultSystemColor(5);
    StepResult r = StepValueText("window", +1);
    ASSERT_TRUE(r.steppedColor.has_value());
    EXPECT_FALSE(IsSystemColor(*r.steppedColor));
    // Mirrors the step: plus 3 on a channel, capped at 255.
    auto up = [](int channel) { return std::min(255, channel + 3); };
    EXPECT_EQ(*r.steppedColor, RGB(up(RedOf(window)), up(GreenOf(window)), up(BlueOf(window))));
    // The default writer turns the stepped color into ColorToHexadecimal text.
    EXPECT_EQ(StepValue("window", +1).text, ColorToHexadecimal(*r.steppedColor));
}

TEST(CSSTypes, StepValueWritesTheSteppedColor) {
    struct Case {
        std::string text;
        int delta;
        bool keyword; // the keyword writer, else the default (hexadecimal)
        std::string want;
        bool changed;
    };
    // changed compares the written text with the original. "#000" -1 clamps to black and writes
    // "#000" again, so it is false, while "#000000" -1 is rewritten and true.
    const std::vector<Case> cases = {
        {"#000000", -1, false, "#000", true},
        {"#000000", -1, true, "black", true},
        {"#000", -1, false, "#000", false},
        {"black", -1, true, "black", false},
        {"red", +1, false, "#FF0303", true},
        {"red", +1, true, "#FF0303", true},
        {"#FF0000", +1, false, "#FF0303", true},
        {"#030303", -1, true, "black", true},
        {"white", +1, false, "#FFF", true},
        {"rgb(10,20,30)", -1, false, "#07111B", true},
        // "transparent" stepped up stays what it was in the keyword form.
        {"transparent", +1, true, "transparent", false},
        // Numbers go the ordinary way.
        {"12px", +1, false, "13px", true},
        {"", +1, false, "0", true},
        {"auto", +1, true, "auto", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("text: \"" + c.text + "\" delta " + std::to_string(c.delta) +
                     (c.keyword ? " keyword" : " hexadecimal"));
        // The keyword cases pass KeywordWriter; the others rely on StepValue's default writer.
        StepResult r =
            c.keyword ? StepValue(c.text, c.delta, KeywordWriter) : StepValue(c.text, c.delta);
        EXPECT_EQ(r.text, c.want);
        EXPECT_EQ(r.changed, c.changed);
        EXPECT_EQ(r.error, "");
    }
}

// Whichever way "inherit" is treated, stepping must leave a color text behind.
TEST(CSSTypes, SteppedInheritStaysAColor) {
    for (int delta : {+1, -1}) {
        SCOPED_TRACE(delta);
        // Checked with both writers, since they may write the result differently.
        EXPECT_TRUE(IsColor(StepValue("inherit", delta).text));
        EXPECT_TRUE(IsColor(StepValue("inherit", delta, KeywordWriter).text));
    }
}

} // namespace
} // namespace plimo
