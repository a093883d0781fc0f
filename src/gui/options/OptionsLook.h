#pragma once

#include "core/options/Options.h"
#include "gui/common/TreeLook.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace plimo {

// The options in the widgets' terms.

// A color value as a QColor: system colors as the palette has them now; the two keyword
// values (no color, the default) as an invalid color.
QColor ToQColor(Color color);
Color FromQColor(const QColor& color);
// The trees' colors: text, background and hint left invalid while they are the system
// colors they default to, so that the trees follow the desktop's palette.
TreeColors ToTreeColors(const OptColors& colors);
QFont ToQFont(const FontOption& font);
// The font's family, size and style into the option; its charset, color and pitch stay.
FontOption FromQFont(const QFont& font, FontOption option);
TreeLook ToTreeLook(const Options& options);

// The defaults with the desktop's menu font as the trees' font.
Options DesktopDefaultOptions();

// How the Options window shows a color: its name among the named colors when it has one,
// else rgb(r,g,b).
QString ColorItemText(Color color);
// A color typed into a color item: a name of the list or any CSS color text; nothing for
// text that is no color.
std::optional<Color> ColorOfItemText(const QString& text);
// The font item's text: "[Name, 10]".
QString FontItemText(const FontOption& font);

} // namespace plimo
