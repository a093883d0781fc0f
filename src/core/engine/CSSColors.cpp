/*
 * Reads CSS color text into the packed Color plus an alpha byte, and writes colors back as
 * hexadecimal, rgb()/rgba() with integers or percentages, or a name. ParseColorText tries
 * hexadecimal, then the classic rgb() form, then the modern color functions, then the name tables
 * in a fixed order, and finally currentcolor. The writers resolve system colors through one
 * process-wide source that SetSystemColorSource replaces, with the default table answering while
 * it is empty. ColorToText writes an opaque color by name when a table has it and uses the
 * requested numeric form otherwise.
 */
#include "core/engine/CSSColors.h"

#include "core/engine/CSSColorTables.h"
#include "core/engine/ModernColors.h"
#include "core/engine/StringUtils.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace plimo {

namespace {

// A function-local static, so the source starts empty on first use; while it stays empty,
// ResolveColor asks DefaultSystemColor instead.
SystemColorSource& CurrentSource() {
    static SystemColorSource source;
    return source;
}

// Binary search over [low, high). The table must be sorted in the order CompareTextSign gives for
// the upper-cased text, or a present name can be missed.
const ColorName* FindByName(std::span<const ColorName> table, std::string_view upper) {
    std::size_t low = 0;
    std::size_t high = table.size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        const int c = CompareTextSign(upper, table[mid].Name);
        if (c == 0)
            return &table[mid];
        if (c < 0)
            high = mid;
        else
            low = mid + 1;
    }
    return nullptr;
}

// A linear scan: the first row holding the value wins, so when two names share a value, the
// table's order decides which one is written.
const ColorName* FindByValue(std::span<const ColorName> table, Color value) {
    for (const ColorName& row : table)
        if (row.Value == value)
            return &row;
    return nullptr;
}

// Only upper-case letters count, which is why callers upper-case the text before reading it.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Sizes count the '#': 4 or 5 for the short forms, 7 or 9 for the long ones. Any other size fails
// even when every character is a hex digit. In the short form each digit times 17 doubles it:
// "#F0A" gives 0xFF, 0x00, 0xAA.
bool ReadHexadecimal(std::string_view upper, Color& color, std::uint8_t& alpha) {
    if (upper.empty() || upper.front() != '#')
        return false;
    for (char c : upper.substr(1))
        if (HexDigitValue(c) < 0)
            return false;
    alpha = Opaque;
    if (upper.size() == 4 || upper.size() == 5) {
        color = RGB(HexDigitValue(upper[1]) * 17, HexDigitValue(upper[2]) * 17,
                    HexDigitValue(upper[3]) * 17);
        if (upper.size() == 5)
            alpha = std::uint8_t(HexDigitValue(upper[4]) * 17);
        return true;
    }
    if (upper.size() == 7 || upper.size() == 9) {
        auto pair = [&](std::size_t i) {
            return HexDigitValue(upper[i]) * 16 + HexDigitValue(upper[i + 1]);
        };
        color = RGB(pair(1), pair(3), pair(5));
        if (upper.size() == 9)
            alpha = std::uint8_t(pair(7));
        return true;
    }
    return false;
}

// An optional sign and decimal digits. The magnitude saturates far above any channel, so
// a huge number still counts as a number and is clamped like any other out-of-range one.
bool ReadInteger(std::string_view s, long long& value) {
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return false;
    // Once n reaches the limit, further digits are ignored, so n stays below ten times the limit
    // and cannot overflow.
    constexpr long long Limit = 1'000'000'000;
    long long n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        if (n < Limit)
            n = n * 10 + (c - '0');
    }
    value = negative ? -n : n;
    return true;
}

int ClampChannel(long long n) {
    return n < 0 ? 0 : (n > 255 ? 255 : int(n));
}

// A percentage is clamped to 0..100 before scaling: "50%" gives (50*255+50)/100 = 128, and "150%"
// gives 255.
bool ReadChannel(std::string_view component, int& channel) {
    component = TrimView(component);
    if (component.empty())
        return false;
    long long n = 0;
    if (component.back() == '%') {
        if (!ReadInteger(component.substr(0, component.size() - 1), n))
            return false;
        // p / 100 * 255 to the nearest integer, halves up; clamped first so nothing overflows.
        const long long p = n < 0 ? 0 : (n > 100 ? 100 : n);
        channel = int((p * 255 + 50) / 100);
        return true;
    }
    if (!ReadInteger(component, n))
        return false;
    channel = ClampChannel(n);
    return true;
}

// Only the "RGB(" prefix matches here. The blue part takes everything after the second comma, so
// "rgb(1,2,3,4)" hands "3,4" to ReadInteger, which rejects it, and the whole reading fails.
bool ReadFunctional(std::string_view upper, Color& color) {
    if (upper.size() < 5 || upper.substr(0, 4) != "RGB(" || upper.back() != ')')
        return false;
    const std::string_view inner = upper.substr(4, upper.size() - 5);
    const std::size_t first = inner.find(',');
    if (first == std::string_view::npos)
        return false;
    const std::size_t second = inner.find(',', first + 1);
    if (second == std::string_view::npos)
        return false;
    int r = 0, g = 0, b = 0;
    if (!ReadChannel(inner.substr(0, first), r) ||
        !ReadChannel(inner.substr(first + 1, second - first - 1), g) ||
        !ReadChannel(inner.substr(second + 1), b))
        return false;
    color = RGB(r, g, b);
    return true;
}

const char HexDigits[] = "0123456789ABCDEF";

} // namespace

// Every later ResolveColor uses the new source; an empty function brings back the default table.
void SetSystemColorSource(SystemColorSource source) {
    CurrentSource() = std::move(source);
}

// Any index outside the default table gives black.
Color DefaultSystemColor(int index) {
    if (index < 0 || index >= int(DefaultSystemColors().size()))
        return RGB(0, 0, 0);
    return DefaultSystemColors()[std::size_t(index)];
}

// The index sits in bits 0-7 of a system color.
Color ResolveColor(Color color) {
    if (!IsSystemColor(color))
        return color;
    const int index = RedOf(color);
    const SystemColorSource& source = CurrentSource();
    const Color value = source ? source(index) : DefaultSystemColor(index);
    // Only the RGB part: a resolved color is never a system color or a special value again.
    return value & 0x00FFFFFF;
}

// Read on the trimmed, upper-cased text. Empty or unrecognised text gives the fallback with form
// None, so callers can tell a miss from a color.
ParsedColor ParseColorText(std::string_view text, bool resolveSystem, Color fallback) {
    std::string upper = AsciiUpper(TrimView(text));
    if (upper.empty())
        return {fallback, ColorTextForm::None};

    Color color = 0;
    std::uint8_t alpha = Opaque;
    if (ReadHexadecimal(upper, color, alpha))
        return {color, ColorTextForm::Hexadecimal, alpha};
    if (ReadFunctional(upper, color)) {
        // Any '%' in the text picks the percentage form, even when only one channel was written as
        // a percentage.
        const bool percentage = upper.find('%') != std::string::npos;
        return {color, percentage ? ColorTextForm::Percentage : ColorTextForm::Decimal};
    }
    if (const auto modern = ReadModernColorFunction(upper)) {
        const ColorTextForm form = modern->kind == SrgbColor::Kind::Decimal ? ColorTextForm::Decimal
                                   : modern->kind == SrgbColor::Kind::Percentage
                                       ? ColorTextForm::Percentage
                                       : ColorTextForm::Function;
        return {RGB(modern->red, modern->green, modern->blue), form, modern->alpha};
    }
    if (const ColorName* row = FindByName(KeywordColors(), upper))
        return {row->Value, ColorTextForm::Keyword};
    if (const ColorName* row = FindByName(SpecialColors(), upper))
        return {row->Value, ColorTextForm::Keyword};
    // The tagged value is kept unless resolution is asked for, so ColorToText can write the system
    // name back.
    if (const ColorName* row = FindByName(SystemColors(), upper))
        return {resolveSystem ? ResolveColor(row->Value) : row->Value, ColorTextForm::Keyword};
    if (const ColorName* row = FindByName(VerbalColors(), upper))
        return {row->Value, ColorTextForm::Keyword};
    if (const ColorName* row = FindByName(FurtherColorNames(), upper))
        return {row->Value, ColorTextForm::Keyword};
    if (upper == "CURRENTCOLOR")
        return {ColorCurrent, ColorTextForm::Keyword};
    return {fallback, ColorTextForm::None};
}

Color ColorFromText(std::string_view text, Color fallback) {
    return ParseColorText(text, false, fallback).color;
}

// Finds the smallest number of places (1 to 3) whose rounded fraction maps back to the same byte.
std::string AlphaText(std::uint8_t alpha) {
    if (alpha == 0)
        return "0";
    if (alpha == Opaque)
        return "1";
    for (int places = 1, scale = 10; places <= 3; ++places, scale *= 10) {
        // The nearest fraction with this many places; its byte is round(x * 255), halves up.
        const int n = (alpha * scale * 2 + 255) / 510;
        if ((n * 255 * 2 + scale) / (2 * scale) == alpha) {
            std::string digits = std::to_string(n);
            digits.insert(0, std::size_t(places) - std::min<std::size_t>(digits.size(), places),
                          '0');
            while (digits.back() == '0')
                digits.pop_back();
            return "0." + digits;
        }
    }
    return "0." + std::to_string((alpha * 2000 + 255) / 510);
}

// System colors are written as their current RGB.
std::string ColorToHexadecimal(Color color, std::uint8_t alpha) {
    const Color c = ResolveColor(color);
    const int channels[4] = {RedOf(c), GreenOf(c), BlueOf(c), alpha};
    // The alpha pair is written only when the color is not opaque.
    const int count = alpha == Opaque ? 3 : 4;
    bool shortForm = true;
    // The short form is used only when every written channel has two equal nibbles: 0x11, 0x22,
    // 0x33 gives "#123".
    for (int i = 0; i < count; ++i)
        if ((channels[i] >> 4) != (channels[i] & 0xF))
            shortForm = false;
    std::string text = "#";
    for (int i = 0; i < count; ++i) {
        if (!shortForm)
            text += HexDigits[channels[i] >> 4];
        text += HexDigits[channels[i] & 0xF];
    }
    return text;
}

std::string ColorToDecimal(Color color, std::uint8_t alpha) {
    const Color c = ResolveColor(color);
    const std::string channels = std::to_string(RedOf(c)) + "," + std::to_string(GreenOf(c)) + "," +
                                 std::to_string(BlueOf(c));
    if (alpha != Opaque)
        return "rgba(" + channels + "," + AlphaText(alpha) + ")";
    return "rgb(" + channels + ")";
}

std::string ColorToPercentage(Color color, std::uint8_t alpha) {
    const Color c = ResolveColor(color);
    // c / 255 * 100 to the nearest integer; no channel falls exactly on a half.
    auto percent = [](int channel) { return std::to_string((channel * 200 + 255) / 510) + "%"; };
    const std::string channels =
        percent(RedOf(c)) + "," + percent(GreenOf(c)) + "," + percent(BlueOf(c));
    if (alpha != Opaque)
        return "rgba(" + channels + "," + AlphaText(alpha) + ")";
    return "rgb(" + channels + ")";
}

std::string ColorToText(Color color, ColorTextForm fallbackForm, bool skipSystem,
                        std::uint8_t alpha) {
    // A translucent color goes straight to a numeric form; Keyword and every other form fall to
    // hexadecimal here.
    if (alpha != Opaque) {
        switch (fallbackForm) {
        case ColorTextForm::Decimal:
            return ColorToDecimal(color, alpha);
        case ColorTextForm::Percentage:
            return ColorToPercentage(color, alpha);
        default:
            return ColorToHexadecimal(color, alpha);
        }
    }
    if (color == ColorCurrent)
        return "currentcolor";
    // System names are matched on the unresolved value, before resolution turns them into plain
    // RGB.
    if (!skipSystem)
        if (const ColorName* row = FindByValue(SystemColors(), color))
            return std::string(row->Name);
    // After resolution, a system color skipped above can still match a special or keyword name by
    // its current RGB.
    const Color resolved = ResolveColor(color);
    if (const ColorName* row = FindByValue(SpecialColors(), resolved))
        return std::string(row->Name);
    if (const ColorName* row = FindByValue(KeywordColors(), resolved))
        return std::string(row->Name);
    // Keyword, None, Hexadecimal and Function all end in hexadecimal.
    switch (fallbackForm) {
    case ColorTextForm::Decimal:
        return ColorToDecimal(resolved);
    case ColorTextForm::Percentage:
        return ColorToPercentage(resolved);
    default:
        return ColorToHexadecimal(resolved);
    }
}

// Only the keyword and system tables are listed; the special, verbal and further names are not.
void EnumerateColorNames(const std::function<void(std::string_view)>& callback) {
    for (const ColorName& row : KeywordColors())
        callback(row.Name);
    for (const ColorName& row : SystemColors())
        callback(row.Name);
}

} // namespace plimo
