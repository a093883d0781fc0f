/*
 * Names the kind of a value word and steps a value for the value box's arrows. The checks run in
 * table order, and the first one that passes decides. A step moves a color's channels and leaves
 * writing the color to the caller. Otherwise it takes the last number in the text as an integer
 * scaled by its fraction digits, adds delta in units of its last digit and writes it back in
 * place.
 */
#include "core/engine/CSSTypes.h"

#include "core/engine/StringUtils.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace plimo {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view s) {
    for (char c : s)
        if (!IsDigit(c))
            return false;
    return true;
}

// Test order matters: number comes before real, so "12" takes the sample "0" and not "0.0".
constexpr std::array<CSSType, 6> kTable{{
    {IsNumber, "number", "0"},
    {IsLength, "length", "0px"},
    {IsPercent, "percent", "0%"},
    {IsReal, "real", "0.0"},
    {IsUrl, "url", "url(\"\")"},
    {IsColor, "color", "black"},
}};

constexpr std::array<std::string_view, 6> kLengthUnits{"px", "pt", "em", "ex", "mm", "cm"};

// The number a step works on: its place in the text and its value scaled by 10^fraction.
struct NumberSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    int fraction = 0; // digits after the "."
};

// Scans back to the last digit, then over its digits, then over a "." and the digits before it,
// then over a leading "-". For "w 1.25em" this gives begin at "1", end after "5" and fraction 2.
std::optional<NumberSpan> LastNumber(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0 && !IsDigit(s[end - 1]))
        --end;
    if (end == 0)
        return std::nullopt;
    NumberSpan n;
    n.end = end;
    std::size_t begin = end;
    while (begin > 0 && IsDigit(s[begin - 1]))
        --begin;
    if (begin > 0 && s[begin - 1] == '.') {
        n.fraction = int(end - begin);
        --begin;
        while (begin > 0 && IsDigit(s[begin - 1]))
            --begin;
    }
    if (begin > 0 && s[begin - 1] == '-')
        --begin;
    n.begin = begin;
    return n;
}

// The magnitude is negated in unsigned arithmetic, and zeros are padded before the point is put
// back: value -5 with fraction 2 gives "005", then "0.05", then "-0.05". A zero keeps no sign.
std::string FormatScaled(long long value, int fraction) {
    bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    if (fraction > 0) {
        if (digits.size() <= std::size_t(fraction))
            digits.insert(0, std::size_t(fraction) + 1 - digits.size(), '0');
        digits.insert(digits.size() - std::size_t(fraction), ".");
    }
    return (negative && magnitude != 0 ? "-" : "") + digits;
}

Color StepColor(Color color, int delta) {
    Color rgb = ResolveColor(color);
    auto step = [&](int channel) {
        // Each step of 2.55 moves a channel by one percent of 255: 100 stepped up gives
        // lround(102.55), which is 103, then clamped to 0..255.
        return std::clamp(int(std::lround(channel + delta * 2.55)), 0, 255);
    };
    // The top byte of the resolved value stays: a system color steps as its RGB value.
    return (rgb & 0xFF000000) | RGB(step(RedOf(rgb)), step(GreenOf(rgb)), step(BlueOf(rgb)));
}

} // namespace

bool IsNumber(std::string_view text) {
    auto sign = text.find_first_of("+-");
    return AllDigits(sign == std::string_view::npos ? text : text.substr(sign + 1));
}

bool IsReal(std::string_view text) {
    if (IsNumber(text))
        return true;
    auto dot = text.find('.');
    if (dot == std::string_view::npos)
        return false;
    std::string_view before = text.substr(0, dot);
    std::string_view after = text.substr(dot + 1);
    return (before.empty() || IsNumber(before)) && !after.empty() && AllDigits(after);
}

bool IsPercent(std::string_view text) {
    return !text.empty() && text.back() == '%' && IsReal(text.substr(0, text.size() - 1));
}

bool IsLength(std::string_view text) {
    if (text.size() < 2)
        return false;
    std::string_view unit = text.substr(text.size() - 2);
    for (auto u : kLengthUnits)
        if (unit == u)
            return IsReal(text.substr(0, text.size() - 2));
    return false;
}

bool IsUrl(std::string_view text) {
    return text.size() >= 3 && SameText(text.substr(0, 3), "url");
}

bool IsColor(std::string_view text) {
    return ParseColorText(text, false, 0).form != ColorTextForm::None;
}

std::span<const CSSType> CSSTypeTable() {
    return kTable;
}

std::string_view CSSTypeSample(std::string_view value) {
    std::string_view v = TrimView(value);
    for (const auto& type : kTable)
        if (type.Check(v))
            return type.Sample;
    return "*";
}

StepResult StepValueText(std::string_view text, int delta) {
    StepResult result;
    result.text = std::string(text);
    if (text.empty()) {
        result.text = "0";
        result.changed = true;
        return result;
    }
    // A color is tried before numbers, so "#102030" steps as a color, not by its last digit. The
    // text stays as it is here, and StepValue writes the color.
    auto parsed = ParseColorText(text, false, 0);
    if (parsed.form != ColorTextForm::None) {
        result.steppedColor = StepColor(parsed.color, delta);
        result.steppedAlpha = parsed.alpha;
        return result;
    }
    auto number = LastNumber(text);
    if (!number)
        return result;
    std::string_view numberText = text.substr(number->begin, number->end - number->begin);
    std::string digits;
    // With the point dropped, "1.25" reads as 125; a "-" stays in for from_chars.
    for (char c : numberText)
        if (c != '.')
            digits += c;
    long long value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    bool fits = ec == std::errc() && end == digits.data() + digits.size();
    // A plain integer must fit in 32 bits and a scaled one in half the long long range; either
    // bound leaves room for value + delta.
    if (number->fraction == 0)
        fits = fits && value >= INT32_MIN && value <= INT32_MAX;
    else
        fits = fits && value > INT64_MIN / 2 && value < INT64_MAX / 2;
    if (!fits) {
        result.error = "'" + std::string(numberText) + "' is not a valid integer value";
        return result;
    }
    // Stepping is in units of the last digit: ".5" stepped up gives value 6 with fraction 1,
    // written "0.6".
    result.text = std::string(text.substr(0, number->begin)) +
                  FormatScaled(value + delta, number->fraction) +
                  std::string(text.substr(number->end));
    result.changed = true;
    return result;
}

StepResult StepValue(std::string_view text, int delta, const ColorWriter& writeColor) {
    StepResult result = StepValueText(text, delta);
    if (result.steppedColor) {
        result.text = writeColor ? writeColor(*result.steppedColor, result.steppedAlpha)
                                 : ColorToHexadecimal(*result.steppedColor, result.steppedAlpha);
        // This is compared rather than set, since the written color can equal the input, as when
        // every channel already stands at 255 and is stepped up.
        result.changed = result.text != text;
    }
    return result;
}

} // namespace plimo
