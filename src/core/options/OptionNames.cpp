/*
 * Holds the fixed tables behind the options file's symbolic names and looks them up by linear
 * search in both directions: by name without regard to ASCII case, and by value exactly, the first
 * matching row winning. The enumeration name lists are constexpr arrays of static storage returned
 * as spans, so a name's index is its enumeration value and the spans stay valid for the whole run.
 * DisplayName turns an option's identifier into the words the Options window shows.
 */
#include "core/options/OptionNames.h"

#include "core/engine/StringUtils.h"

#include <array>

namespace plimo {

namespace {

struct ColorSymbolRow {
    std::string_view name;
    Color value;
};

// The file's values are in the color model's layout (red in the low byte); system colors
// carry the system tag and their index.
constexpr ColorSymbolRow kColorSymbols[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clActiveBorder", SystemColor(10)},
    {"clActiveCaption", SystemColor(2)},
    {"clAppWorkSpace", SystemColor(12)},
    {"clBackground", SystemColor(1)},
    {"clBtnFace", SystemColor(15)},
    {"clBtnHighlight", SystemColor(20)},
    {"clBtnShadow", SystemColor(16)},
    {"clBtnText", SystemColor(18)},
    {"clCaptionText", SystemColor(9)},
    {"clDefault", 0x20000000},
    {"clGradientActiveCaption", SystemColor(27)},
    {"clGradientInactiveCaption", SystemColor(28)},
    {"clGrayText", SystemColor(17)},
    {"clHighlight", SystemColor(13)},
    {"clHighlightText", SystemColor(14)},
    {"clHotLight", SystemColor(26)},
    {"clInactiveBorder", SystemColor(11)},
    {"clInactiveCaption", SystemColor(3)},
    {"clInactiveCaptionText", SystemColor(19)},
    {"clInfoBk", SystemColor(24)},
    {"clInfoText", SystemColor(23)},
    {"clMenu", SystemColor(4)},
    {"clMenuBar", SystemColor(30)},
    {"clMenuHighlight", SystemColor(29)},
    {"clMenuText", SystemColor(7)},
    {"clNone", 0x1FFFFFFF},
    {"clScrollBar", SystemColor(0)},
    {"cl3DDkShadow", SystemColor(21)},
    {"cl3DLight", SystemColor(22)},
    {"clWindow", SystemColor(5)},
    {"clWindowFrame", SystemColor(6)},
    {"clWindowText", SystemColor(8)},
};

struct CharsetRow {
    std::string_view name;
    int value;
};

// Charset numbers with their names; a number that is not listed, such as 3, has no symbol, and
// CharsetSymbol gives nullopt for it.
constexpr CharsetRow kCharsets[] = {
    {"ANSI_CHARSET", 0},      {"DEFAULT_CHARSET", 1},    {"SYMBOL_CHARSET", 2},
    {"MAC_CHARSET", 77},      {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},
    {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162},  {"VIETNAMESE_CHARSET", 163},
    {"HEBREW_CHARSET", 177},  {"ARABIC_CHARSET", 178},   {"BALTIC_CHARSET", 186},
    {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},     {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
};

// Each array's order is that of its enumeration: ButtonStyle 0 is bsRectangle and 1 is bsTriangle,
// and kPitches[0] is fpDefault, the pitch that OptionOmitted treats as the default.
constexpr std::array<std::string_view, 2> kButtonStyles{"bsRectangle", "bsTriangle"};
constexpr std::array<std::string_view, 10> kCheckImageKinds{
    "ckLightCheck", "ckDarkCheck", "ckLightTick", "ckDarkTick",   "ckFlat",
    "ckXP",         "ckCustom",    "ckSystem",    "ckSystemFlat", "ckSystemDefault"};
constexpr std::array<std::string_view, 3> kLineStyles{"lsCustomStyle", "lsDotted", "lsSolid"};
constexpr std::array<std::string_view, 3> kPitches{"fpDefault", "fpVariable", "fpFixed"};
constexpr std::array<std::string_view, 4> kFontStyles{"fsBold", "fsItalic", "fsUnderline",
                                                      "fsStrikeOut"};

} // namespace

// Returns the first row whose value equals the color; a value in no row, such as 0x123456, gives
// nullopt.
std::optional<std::string_view> ColorSymbol(Color color) {
    for (const ColorSymbolRow& row : kColorSymbols)
        if (row.value == color)
            return row.name;
    return std::nullopt;
}

// "CLBLUE" and "clblue" both find clBlue's row.
std::optional<Color> ColorOfSymbol(std::string_view name) {
    for (const ColorSymbolRow& row : kColorSymbols)
        if (SameText(row.name, name))
            return row.value;
    return std::nullopt;
}

std::optional<std::string_view> CharsetSymbol(int charset) {
    for (const CharsetRow& row : kCharsets)
        if (row.value == charset)
            return row.name;
    return std::nullopt;
}

// "default_charset" gives 1; an unknown name gives nullopt.
std::optional<int> CharsetOfSymbol(std::string_view name) {
    for (const CharsetRow& row : kCharsets)
        if (SameText(row.name, name))
            return row.value;
    return std::nullopt;
}

// A blank goes only between an ASCII lower-case letter and the ASCII upper-case letter after it:
// "NodeHeight" gives "Node Height", but "HTMLText" stays whole and "Line3D" gets no blank before
// "D".
std::string DisplayName(std::string_view name) {
    std::string shown;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
        if (i > 0 && name[i] >= 'A' && name[i] <= 'Z' && lower(name[i - 1]))
            shown += ' ';
        shown += name[i];
    }
    return shown;
}

// The span views the static array, so it never dangles.
std::span<const std::string_view> ButtonStyleNames() {
    return kButtonStyles;
}
std::span<const std::string_view> CheckImageKindNames() {
    return kCheckImageKinds;
}
std::span<const std::string_view> LineStyleNames() {
    return kLineStyles;
}
std::span<const std::string_view> FontPitchNames() {
    return kPitches;
}
// Bit i of a Style value takes name i, so a style of 5 reads fsBold and fsUnderline.
std::span<const std::string_view> FontStyleNames() {
    return kFontStyles;
}

} // namespace plimo
