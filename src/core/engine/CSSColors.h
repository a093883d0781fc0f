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
// "currentcolor": like the two keywords above, a value of its own and not a color.
inline constexpr Color ColorCurrent = 0x21000000;

// Function: one of today's other color functions (hsl(), hwb(), lab(), color(), ...), read
// for its color and written back only as it was read.
enum class ColorTextForm {
    None = 0,
    Keyword = 1,
    Hexadecimal = 2,
    Decimal = 3,
    Percentage = 4,
    Function = 5
};

inline constexpr std::uint8_t Opaque = 255;

struct ColorName {
    std::string_view Name;
    Color Value;
};

// The 17 basic keywords, the 2 special names, the 28 system names and the 138 extended
// keywords of the Colors page. The reader knows all of them, and the nine spellings with
// "grey", cyan, magenta and rebeccapurple besides: every named color of today's CSS.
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
    std::uint8_t alpha = Opaque; // 0 (clear) .. 255 (opaque)
};

// Integers out of 0..255 are clamped however long they are; a percentage channel is
// p * 255 / 100 rounded half up. Besides the classic forms it reads every color of today's
// CSS: #rgba and #rrggbbaa, rgb()/rgba()/hsl()/hsla() in both syntaxes with alpha, hwb(),
// lab(), lch(), oklab(), oklch() and color() (converted to sRGB), all named colors and
// currentcolor.
ParsedColor ParseColorText(std::string_view text, bool resolveSystem, Color fallback);
Color ColorFromText(std::string_view text, Color fallback);
Color ResolveColor(Color color);

// A color that is not opaque keeps its alpha: #RRGGBBAA (or #RGBA), rgba(r,g,b,a) and
// rgba(r%,g%,b%,a); it has no name, so ColorToText writes the fallback form.
std::string ColorToHexadecimal(Color color, std::uint8_t alpha = Opaque);
std::string ColorToDecimal(Color color, std::uint8_t alpha = Opaque);
std::string ColorToPercentage(Color color, std::uint8_t alpha = Opaque);
std::string ColorToText(Color color, ColorTextForm fallbackForm, bool skipSystem = false,
                        std::uint8_t alpha = Opaque);
// The alpha as the shortest decimal fraction (at most three places) that reads back as the
// same byte: 128 gives 0.5.
std::string AlphaText(std::uint8_t alpha);

// Each keyword name, then each system name, in table order.
void EnumerateColorNames(const std::function<void(std::string_view)>& callback);

} // namespace plimo
