#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// The color model: the name tables, reading a CSS color text and writing a color in
// four forms. A color is 32 bits: red in bits 0-7, green 8-15, blue 16-23, and a tag in
// bits 24-31 (0 for a plain color, 0xFF for a system color whose bits 0-7 hold its index).
namespace plimo {

using Color = std::uint32_t;

inline constexpr Color ColorInherit = 0x20000000;
inline constexpr Color ColorTransparent = 0x1FFFFFFF;
inline constexpr Color SystemColorTag = 0xFF000000;

enum class ColorTextForm { None = 0, Keyword = 1, Hexadecimal = 2, Decimal = 3, Percentage = 4 };

struct ColorName {
    std::string_view Name;
    Color Value;
};

// The 17 basic keywords, the 2 special names, the 28 system names and the 138 extended
// keywords (these only for the pickers: the reader does not know them).
std::span<const ColorName> KeywordColors();
std::span<const ColorName> SpecialColors();
std::span<const ColorName> SystemColors();
std::span<const ColorName> VerbalColors();

constexpr Color RGB(int r, int g, int b) {
    return Color(r & 0xFF) | (Color(g & 0xFF) << 8) | (Color(b & 0xFF) << 16);
}
constexpr int RedOf(Color c) {
    return int(c & 0xFF);
}
constexpr int GreenOf(Color c) {
    return int((c >> 8) & 0xFF);
}
constexpr int BlueOf(Color c) {
    return int((c >> 16) & 0xFF);
}
constexpr bool IsSystemColor(Color c) {
    return (c & 0xFF000000) == SystemColorTag;
}
constexpr Color SystemColor(int index) {
    return SystemColorTag | Color(index & 0xFF);
}

// The current RGB value of a system color index; the widgets fill it from the palette,
// until then a fixed table of defaults answers.
using SystemColorSource = std::function<Color(int index)>;
void SetSystemColorSource(SystemColorSource source);
Color DefaultSystemColor(int index);

struct ParsedColor {
    Color color;
    ColorTextForm form;
};

// Integers out of 0..255 are clamped however long they are; a percentage channel is
// p * 255 / 100 rounded half up.
ParsedColor ParseColorText(std::string_view text, bool resolveSystem, Color fallback);
Color ColorFromText(std::string_view text, Color fallback);
Color ResolveColor(Color color);

std::string ColorToHexadecimal(Color color);
std::string ColorToDecimal(Color color);
std::string ColorToPercentage(Color color);
std::string ColorToText(Color color, ColorTextForm fallbackForm, bool skipSystem = false);

// Each keyword name, then each system name, in table order.
void EnumerateColorNames(const std::function<void(std::string_view)>& callback);

} // namespace plimo
