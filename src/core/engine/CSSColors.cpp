#include "core/engine/CSSColors.h"

#include "core/engine/ModernColors.h"
#include "core/engine/StringUtils.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace plimo {

namespace {

constexpr std::array<ColorName, 17> KeywordTable = {{
    {"aqua", RGB(0x00, 0xFF, 0xFF)},
    {"black", RGB(0x00, 0x00, 0x00)},
    {"blue", RGB(0x00, 0x00, 0xFF)},
    {"fuchsia", RGB(0xFF, 0x00, 0xFF)},
    {"gray", RGB(0x80, 0x80, 0x80)},
    {"green", RGB(0x00, 0x80, 0x00)},
    {"lime", RGB(0x00, 0xFF, 0x00)},
    {"maroon", RGB(0x80, 0x00, 0x00)},
    {"navy", RGB(0x00, 0x00, 0x80)},
    {"olive", RGB(0x80, 0x80, 0x00)},
    {"orange", RGB(0xFF, 0xA5, 0x00)},
    {"purple", RGB(0x80, 0x00, 0x80)},
    {"red", RGB(0xFF, 0x00, 0x00)},
    {"silver", RGB(0xC0, 0xC0, 0xC0)},
    {"teal", RGB(0x00, 0x80, 0x80)},
    {"white", RGB(0xFF, 0xFF, 0xFF)},
    {"yellow", RGB(0xFF, 0xFF, 0x00)},
}};

constexpr std::array<ColorName, 2> SpecialTable = {{
    {"inherit", ColorInherit},
    {"transparent", ColorTransparent},
}};

// Bound to the Windows system color indexes; several names share the button face and its
// shades, and the writer names such a value after the first of them.
constexpr std::array<ColorName, 28> SystemTable = {{
    {"ActiveBorder", SystemColor(10)},
    {"ActiveCaption", SystemColor(2)},
    {"AppWorkspace", SystemColor(12)},
    {"Background", SystemColor(1)},
    {"ButtonFace", SystemColor(15)},
    {"ButtonHighlight", SystemColor(20)},
    {"ButtonShadow", SystemColor(16)},
    {"ButtonText", SystemColor(18)},
    {"CaptionText", SystemColor(9)},
    {"GrayText", SystemColor(17)},
    {"Highlight", SystemColor(13)},
    {"HighlightText", SystemColor(14)},
    {"InactiveBorder", SystemColor(11)},
    {"InactiveCaption", SystemColor(3)},
    {"InactiveCaptionText", SystemColor(19)},
    {"InfoBackground", SystemColor(24)},
    {"InfoText", SystemColor(23)},
    {"Menu", SystemColor(4)},
    {"MenuText", SystemColor(7)},
    {"Scrollbar", SystemColor(0)},
    {"ThreeDDarkShadow", SystemColor(21)},
    {"ThreeDFace", SystemColor(15)},
    {"ThreeDHighlight", SystemColor(20)},
    {"ThreeDLightShadow", SystemColor(15)},
    {"ThreeDShadow", SystemColor(16)},
    {"Window", SystemColor(5)},
    {"WindowFrame", SystemColor(6)},
    {"WindowText", SystemColor(8)},
}};

constexpr std::array<ColorName, 138> VerbalTable = {{
    {"Aliceblue", RGB(0xF0, 0xF8, 0xFF)},
    {"Antiquewhite", RGB(0xFA, 0xEB, 0xD7)},
    {"Aqua", RGB(0x00, 0xFF, 0xFF)},
    {"Aquamarine", RGB(0x7F, 0xFF, 0xD4)},
    {"Azure", RGB(0xF0, 0xFF, 0xFF)},
    {"Beige", RGB(0xF5, 0xF5, 0xDC)},
    {"Bisque", RGB(0xFF, 0xE4, 0xC4)},
    {"Black", RGB(0x00, 0x00, 0x00)},
    {"Blanchedalmond", RGB(0xFF, 0xEB, 0xCD)},
    {"Blue", RGB(0x00, 0x00, 0xFF)},
    {"Blueviolet", RGB(0x8A, 0x2B, 0xE2)},
    {"Brown", RGB(0xA5, 0x2A, 0x2A)},
    {"Burlywood", RGB(0xDE, 0xB8, 0x87)},
    {"Cadetblue", RGB(0x5F, 0x9E, 0xA0)},
    {"Chartreuse", RGB(0x7F, 0xFF, 0x00)},
    {"Chocolate", RGB(0xD2, 0x69, 0x1E)},
    {"Coral", RGB(0xFF, 0x7F, 0x50)},
    {"Cornflowerblue", RGB(0x64, 0x95, 0xED)},
    {"Cornsilk", RGB(0xFF, 0xF8, 0xDC)},
    {"Crimson", RGB(0xDC, 0x14, 0x3C)},
    {"Darkblue", RGB(0x00, 0x00, 0x8B)},
    {"Darkcyan", RGB(0x00, 0x8B, 0x8B)},
    {"Darkgoldenrod", RGB(0xB8, 0x86, 0x0B)},
    {"Darkgray", RGB(0xA9, 0xA9, 0xA9)},
    {"Darkgreen", RGB(0x00, 0x64, 0x00)},
    {"Darkkhaki", RGB(0xBD, 0xB7, 0x6B)},
    {"Darkmagenta", RGB(0x8B, 0x00, 0x8B)},
    {"Darkolivegreen", RGB(0x55, 0x6B, 0x2F)},
    {"Darkorange", RGB(0xFF, 0x8C, 0x00)},
    {"Darkorchid", RGB(0x99, 0x32, 0xCC)},
    {"Darkred", RGB(0x8B, 0x00, 0x00)},
    {"Darksalmon", RGB(0xE9, 0x96, 0x7A)},
    {"Darkseagreen", RGB(0x8F, 0xBC, 0x8F)},
    {"Darkslateblue", RGB(0x48, 0x3D, 0x8B)},
    {"Darkslategray", RGB(0x2F, 0x4F, 0x4F)},
    {"Darkturquoise", RGB(0x00, 0xCE, 0xD1)},
    {"Darkviolet", RGB(0x94, 0x00, 0xD3)},
    {"Deeppink", RGB(0xFF, 0x14, 0x93)},
    {"Deepskyblue", RGB(0x00, 0xBF, 0xFF)},
    {"Dimgray", RGB(0x69, 0x69, 0x69)},
    {"Dodgerblue", RGB(0x1E, 0x90, 0xFF)},
    {"Firebrick", RGB(0xB2, 0x22, 0x22)},
    {"Floralwhite", RGB(0xFF, 0xFA, 0xF0)},
    {"Forestgreen", RGB(0x22, 0x8B, 0x22)},
    {"Fuchsia", RGB(0xFF, 0x00, 0xFF)},
    {"Gainsboro", RGB(0xDC, 0xDC, 0xDC)},
    {"Ghostwhite", RGB(0xF8, 0xF8, 0xFF)},
    {"Gold", RGB(0xFF, 0xD7, 0x00)},
    {"Goldenrod", RGB(0xDA, 0xA5, 0x20)},
    {"Gray", RGB(0x80, 0x80, 0x80)},
    {"Green", RGB(0x00, 0x80, 0x00)},
    {"Greenyellow", RGB(0xAD, 0xFF, 0x2F)},
    {"Honeydew", RGB(0xF0, 0xFF, 0xF0)},
    {"Hotpink", RGB(0xFF, 0x69, 0xB4)},
    {"Indianred", RGB(0xCD, 0x5C, 0x5C)},
    {"Indigo", RGB(0x4B, 0x00, 0x82)},
    {"Ivory", RGB(0xFF, 0xFF, 0xF0)},
    {"Khaki", RGB(0xF0, 0xE6, 0x8C)},
    {"Lavender", RGB(0xE6, 0xE6, 0xFA)},
    {"Lavenderblush", RGB(0xFF, 0xF0, 0xF5)},
    {"Lawngreen", RGB(0x7C, 0xFC, 0x00)},
    {"Lemonchiffon", RGB(0xFF, 0xFA, 0xCD)},
    {"Lightblue", RGB(0xAD, 0xD8, 0xE6)},
    {"Lightcoral", RGB(0xF0, 0x80, 0x80)},
    {"Lightcyan", RGB(0xE0, 0xFF, 0xFF)},
    {"Lightgoldenrodyellow", RGB(0xFA, 0xFA, 0xD2)},
    {"Lightgray", RGB(0xD3, 0xD3, 0xD3)},
    {"Lightgreen", RGB(0x90, 0xEE, 0x90)},
    {"Lightpink", RGB(0xFF, 0xB6, 0xC1)},
    {"Lightsalmon", RGB(0xFF, 0xA0, 0x7A)},
    {"Lightseagreen", RGB(0x20, 0xB2, 0xAA)},
    {"Lightskyblue", RGB(0x87, 0xCE, 0xFA)},
    {"Lightslategray", RGB(0x77, 0x88, 0x99)},
    {"Lightsteelblue", RGB(0xB0, 0xC4, 0xDE)},
    {"Lightyellow", RGB(0xFF, 0xFF, 0xE0)},
    {"Lime", RGB(0x00, 0xFF, 0x00)},
    {"Limegreen", RGB(0x32, 0xCD, 0x32)},
    {"Linen", RGB(0xFA, 0xF0, 0xE6)},
    {"Maroon", RGB(0x80, 0x00, 0x00)},
    {"Mediumaquamarine", RGB(0x66, 0xCD, 0xAA)},
    {"Mediumblue", RGB(0x00, 0x00, 0xCD)},
    {"Mediumorchid", RGB(0xBA, 0x55, 0xD3)},
    {"Mediumpurple", RGB(0x93, 0x70, 0xDB)},
    {"Mediumseagreen", RGB(0x3C, 0xB3, 0x71)},
    {"Mediumslateblue", RGB(0x7B, 0x68, 0xEE)},
    {"Mediumspringgreen", RGB(0x00, 0xFA, 0x9A)},
    {"Mediumturquoise", RGB(0x48, 0xD1, 0xCC)},
    {"Mediumvioletred", RGB(0xC7, 0x15, 0x85)},
    {"Midnightblue", RGB(0x19, 0x19, 0x70)},
    {"Mintcream", RGB(0xF5, 0xFF, 0xFA)},
    {"Mistyrose", RGB(0xFF, 0xE4, 0xE1)},
    {"Moccasin", RGB(0xFF, 0xE4, 0xB5)},
    {"Navajowhite", RGB(0xFF, 0xDE, 0xAD)},
    {"Navy", RGB(0x00, 0x00, 0x80)},
    {"Oldlace", RGB(0xFD, 0xF5, 0xE6)},
    {"Olive", RGB(0x80, 0x80, 0x00)},
    {"Olivedrab", RGB(0x6B, 0x8E, 0x23)},
    {"Orange", RGB(0xFF, 0xA5, 0x00)},
    {"Orangered", RGB(0xFF, 0x45, 0x00)},
    {"Orchid", RGB(0xDA, 0x70, 0xD6)},
    {"Palegoldenrod", RGB(0xEE, 0xE8, 0xAA)},
    {"Palegreen", RGB(0x98, 0xFB, 0x98)},
    {"Paleturquoise", RGB(0xAF, 0xEE, 0xEE)},
    {"Palevioletred", RGB(0xDB, 0x70, 0x93)},
    {"Papayawhip", RGB(0xFF, 0xEF, 0xD5)},
    {"Peachpuff", RGB(0xFF, 0xDA, 0xB9)},
    {"Peru", RGB(0xCD, 0x85, 0x3F)},
    {"Pink", RGB(0xFF, 0xC0, 0xCB)},
    {"Plum", RGB(0xDD, 0xA0, 0xDD)},
    {"Powderblue", RGB(0xB0, 0xE0, 0xE6)},
    {"Purple", RGB(0x80, 0x00, 0x80)},
    {"Red", RGB(0xFF, 0x00, 0x00)},
    {"Rosybrown", RGB(0xBC, 0x8F, 0x8F)},
    {"Royalblue", RGB(0x41, 0x69, 0xE1)},
    {"Saddlebrown", RGB(0x8B, 0x45, 0x13)},
    {"Salmon", RGB(0xFA, 0x80, 0x72)},
    {"Sandybrown", RGB(0xF4, 0xA4, 0x60)},
    {"Seagreen", RGB(0x2E, 0x8B, 0x57)},
    {"Seashell", RGB(0xFF, 0xF5, 0xEE)},
    {"Sienna", RGB(0xA0, 0x52, 0x2D)},
    {"Silver", RGB(0xC0, 0xC0, 0xC0)},
    {"Skyblue", RGB(0x87, 0xCE, 0xEB)},
    {"Slateblue", RGB(0x6A, 0x5A, 0xCD)},
    {"Slategray", RGB(0x70, 0x80, 0x90)},
    {"Snow", RGB(0xFF, 0xFA, 0xFA)},
    {"Springgreen", RGB(0x00, 0xFF, 0x7F)},
    {"Steelblue", RGB(0x46, 0x82, 0xB4)},
    {"Tan", RGB(0xD2, 0xB4, 0x8C)},
    {"Teal", RGB(0x00, 0x80, 0x80)},
    {"Thistle", RGB(0xD8, 0xBF, 0xD8)},
    {"Tomato", RGB(0xFF, 0x63, 0x47)},
    {"Turquoise", RGB(0x40, 0xE0, 0xD0)},
    {"Violet", RGB(0xEE, 0x82, 0xEE)},
    {"Wheat", RGB(0xF5, 0xDE, 0xB3)},
    {"White", RGB(0xFF, 0xFF, 0xFF)},
    {"Whitesmoke", RGB(0xF5, 0xF5, 0xF5)},
    {"Yellow", RGB(0xFF, 0xFF, 0x00)},
    {"Yellowgreen", RGB(0x9A, 0xCD, 0x32)},
}};

// The named colors of today's CSS that the Verbal group leaves out: the "grey" spellings,
// two synonyms and rebeccapurple.
constexpr std::array<ColorName, 10> FurtherNamesTable = {{
    {"cyan", RGB(0x00, 0xFF, 0xFF)},
    {"darkgrey", RGB(0xA9, 0xA9, 0xA9)},
    {"darkslategrey", RGB(0x2F, 0x4F, 0x4F)},
    {"dimgrey", RGB(0x69, 0x69, 0x69)},
    {"grey", RGB(0x80, 0x80, 0x80)},
    {"lightgrey", RGB(0xD3, 0xD3, 0xD3)},
    {"lightslategrey", RGB(0x77, 0x88, 0x99)},
    {"magenta", RGB(0xFF, 0x00, 0xFF)},
    {"rebeccapurple", RGB(0x66, 0x33, 0x99)},
    {"slategrey", RGB(0x70, 0x80, 0x90)},
}};

// A light desktop's colors for the Windows system color indexes 0..30, used until the
// widgets supply the palette's.
constexpr std::array<Color, 31> DefaultSystemTable = {
    RGB(0xC8, 0xC8, 0xC8), // 0 scroll bar
    RGB(0x3A, 0x6E, 0xA5), // 1 desktop background
    RGB(0x99, 0xB4, 0xD1), // 2 active caption
    RGB(0xBF, 0xCD, 0xDB), // 3 inactive caption
    RGB(0xF0, 0xF0, 0xF0), // 4 menu
    RGB(0xFF, 0xFF, 0xFF), // 5 window
    RGB(0x64, 0x64, 0x64), // 6 window frame
    RGB(0x00, 0x00, 0x00), // 7 menu text
    RGB(0x00, 0x00, 0x00), // 8 window text
    RGB(0x00, 0x00, 0x00), // 9 caption text
    RGB(0xB4, 0xB4, 0xB4), // 10 active border
    RGB(0xF4, 0xF7, 0xFC), // 11 inactive border
    RGB(0xAB, 0xAB, 0xAB), // 12 application workspace
    RGB(0x00, 0x78, 0xD7), // 13 highlight
    RGB(0xFF, 0xFF, 0xFF), // 14 highlight text
    RGB(0xF0, 0xF0, 0xF0), // 15 button face
    RGB(0xA0, 0xA0, 0xA0), // 16 button shadow
    RGB(0x6D, 0x6D, 0x6D), // 17 gray text
    RGB(0x00, 0x00, 0x00), // 18 button text
    RGB(0x00, 0x00, 0x00), // 19 inactive caption text
    RGB(0xFF, 0xFF, 0xFF), // 20 button highlight
    RGB(0x69, 0x69, 0x69), // 21 3D dark shadow
    RGB(0xE3, 0xE3, 0xE3), // 22 3D light
    RGB(0x00, 0x00, 0x00), // 23 tool tip text
    RGB(0xFF, 0xFF, 0xE1), // 24 tool tip background
    RGB(0x00, 0x00, 0x00), // 25 unused by Windows
    RGB(0x00, 0x66, 0xCC), // 26 hot-tracked item
    RGB(0xB9, 0xD1, 0xEA), // 27 active caption gradient
    RGB(0xD7, 0xE4, 0xF2), // 28 inactive caption gradient
    RGB(0x33, 0x99, 0xFF), // 29 menu highlight
    RGB(0xF0, 0xF0, 0xF0), // 30 menu bar
};

SystemColorSource& CurrentSource() {
    static SystemColorSource source;
    return source;
}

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

const ColorName* FindByValue(std::span<const ColorName> table, Color value) {
    for (const ColorName& row : table)
        if (row.Value == value)
            return &row;
    return nullptr;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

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

std::span<const ColorName> KeywordColors() {
    return KeywordTable;
}
std::span<const ColorName> SpecialColors() {
    return SpecialTable;
}
std::span<const ColorName> SystemColors() {
    return SystemTable;
}
std::span<const ColorName> VerbalColors() {
    return VerbalTable;
}

void SetSystemColorSource(SystemColorSource source) {
    CurrentSource() = std::move(source);
}

Color DefaultSystemColor(int index) {
    if (index < 0 || index >= int(DefaultSystemTable.size()))
        return RGB(0, 0, 0);
    return DefaultSystemTable[std::size_t(index)];
}

Color ResolveColor(Color color) {
    if (!IsSystemColor(color))
        return color;
    const int index = RedOf(color);
    const SystemColorSource& source = CurrentSource();
    const Color value = source ? source(index) : DefaultSystemColor(index);
    // Only the RGB part: a resolved color is never a system color or a special value again.
    return value & 0x00FFFFFF;
}

ParsedColor ParseColorText(std::string_view text, bool resolveSystem, Color fallback) {
    std::string upper = AsciiUpper(TrimView(text));
    if (upper.empty())
        return {fallback, ColorTextForm::None};

    Color color = 0;
    std::uint8_t alpha = Opaque;
    if (ReadHexadecimal(upper, color, alpha))
        return {color, ColorTextForm::Hexadecimal, alpha};
    if (ReadFunctional(upper, color)) {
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
    if (const ColorName* row = FindByName(KeywordTable, upper))
        return {row->Value, ColorTextForm::Keyword};
    if (const ColorName* row = FindByName(SpecialTable, upper))
        return {row->Value, ColorTextForm::Keyword};
    if (const ColorName* row = FindByName(SystemTable, upper))
        return {resolveSystem ? ResolveColor(row->Value) : row->Value, ColorTextForm::Keyword};
    if (const ColorName* row = FindByName(VerbalTable, upper))
        return {row->Value, ColorTextForm::Keyword};
    if (const ColorName* row = FindByName(FurtherNamesTable, upper))
        return {row->Value, ColorTextForm::Keyword};
    if (upper == "CURRENTCOLOR")
        return {ColorCurrent, ColorTextForm::Keyword};
    return {fallback, ColorTextForm::None};
}

Color ColorFromText(std::string_view text, Color fallback) {
    return ParseColorText(text, false, fallback).color;
}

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

std::string ColorToHexadecimal(Color color, std::uint8_t alpha) {
    const Color c = ResolveColor(color);
    const int channels[4] = {RedOf(c), GreenOf(c), BlueOf(c), alpha};
    const int count = alpha == Opaque ? 3 : 4;
    bool shortForm = true;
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
    if (!skipSystem)
        if (const ColorName* row = FindByValue(SystemTable, color))
            return std::string(row->Name);
    const Color resolved = ResolveColor(color);
    if (const ColorName* row = FindByValue(SpecialTable, resolved))
        return std::string(row->Name);
    if (const ColorName* row = FindByValue(KeywordTable, resolved))
        return std::string(row->Name);
    switch (fallbackForm) {
    case ColorTextForm::Decimal:
        return ColorToDecimal(resolved);
    case ColorTextForm::Percentage:
        return ColorToPercentage(resolved);
    default:
        return ColorToHexadecimal(resolved);
    }
}

void EnumerateColorNames(const std::function<void(std::string_view)>& callback) {
    for (const ColorName& row : KeywordTable)
        callback(row.Name);
    for (const ColorName& row : SystemTable)
        callback(row.Name);
}

} // namespace plimo
