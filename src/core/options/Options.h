#pragma once

#include "core/engine/CSSColors.h"

#include <cstdint>
#include <string>

namespace plimo {

// A font as the options keep it, in the terms of the options file: Height is the pixel
// height of the characters, negative as the file stores it (-13 is 10 points at 96 pixels
// per inch); Color is a color value (system colors tagged, as everywhere).
enum class FontPitch { Default, Variable, Fixed };
enum FontStyleBit : unsigned { FontBold = 1, FontItalic = 2, FontUnderline = 4, FontStrikeOut = 8 };

struct FontOption {
    int Charset = 1; // DEFAULT_CHARSET
    Color FontColor = SystemColor(8);
    int Height = -13;
    std::string Name;
    FontPitch Pitch = FontPitch::Default;
    unsigned Style = 0; // FontStyleBit flags

    bool operator==(const FontOption&) const = default;
};

// Points <-> the file's height, at the 96 pixels per inch the height is counted in.
int FontPointSize(int height);
int FontHeightOfPoints(int points);

struct OptColors {
    Color TextColor = SystemColor(8);       // window text
    Color BackgroundColor = SystemColor(5); // window
    Color SelectorColor = RGB(0, 0, 255);
    Color PropertyColor = RGB(0, 128, 192);
    Color CommentColor = RGB(0, 128, 0);
    Color HintColor = SystemColor(5);
    Color FocusedSelectionColor = RGB(224, 224, 224);
    Color UnfocusedBorderColor = RGB(0, 0, 255);

    bool operator==(const OptColors&) const = default;
};

struct OptFonts {
    FontOption DefaultFont;
    FontOption CodeFont;

    bool operator==(const OptFonts&) const = default;
};

enum class ButtonStyle { Rectangle, Triangle };
enum class CheckImageKind {
    LightCheck,
    DarkCheck,
    LightTick,
    DarkTick,
    Flat,
    XP,
    Custom,
    System,
    SystemFlat,
    SystemDefault
};
enum class LineStyle { CustomStyle, Dotted, Solid };

struct OptTrees {
    ButtonStyle Buttons = ButtonStyle::Rectangle;
    CheckImageKind CheckImages = CheckImageKind::LightTick;
    std::uint32_t NodeHeight = 18;
    std::uint32_t Indent = 18;
    LineStyle Lines = LineStyle::Dotted;
    bool LineShow = true;

    bool operator==(const OptTrees&) const = default;
};

// The options proper: the colors every tree and the code view draw with, the tree and
// code fonts, and the look of the trees.
struct Options {
    OptColors Colors;
    OptFonts Fonts;
    OptTrees Trees;

    bool operator==(const Options&) const = default;
};

// The desktop's ordinary font family where nothing better is known (the command line).
inline constexpr const char* kPlainFontFamily = "Sans Serif";

// The defaults: both fonts at 10 points, the tree font in menuFontFamily (the desktop's
// menu font), the code font "Courier".
Options DefaultOptions(const std::string& menuFontFamily = kPlainFontFamily);

} // namespace plimo
