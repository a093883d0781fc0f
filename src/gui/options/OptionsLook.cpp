/*
 * Converts the options' own color and font values to Qt's QColor and QFont and back, and builds
 * from the options the tree look that the trees draw with. The text helpers at the end give the
 * item texts for colors and fonts and read a typed color back. Font sizes go through FontPointSize
 * and FontHeightOfPoints in both directions.
 */
#include "gui/options/OptionsLook.h"

#include "gui/common/TextCodec.h"

#include <QApplication>
#include <QMenu>

namespace plimo {

QColor ToQColor(Color color) {
    if (color == ColorInherit || color == ColorTransparent || color == ColorCurrent)
        return {};
    // A system color is resolved to the palette's present value first, so the QColor holds plain
    // red, green and blue. It is always opaque.
    const Color c = IsSystemColor(color) ? ResolveColor(color) : color;
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

Color FromQColor(const QColor& color) {
    // Only red, green and blue go into the color, so any alpha of the QColor is lost.
    return RGB(color.red(), color.green(), color.blue());
}

TreeColors ToTreeColors(const OptColors& colors) {
    // Only a color equal to the given system value becomes an invalid QColor. Any other color goes
    // through ToQColor.
    const auto orSystem = [](Color color, Color system) {
        return color == system ? QColor() : ToQColor(color);
    };
    TreeColors tree;
    tree.TextColor = orSystem(colors.TextColor, SystemColor(8));
    tree.BackgroundColor = orSystem(colors.BackgroundColor, SystemColor(5));
    tree.SelectorColor = ToQColor(colors.SelectorColor);
    tree.PropertyColor = ToQColor(colors.PropertyColor);
    tree.CommentColor = ToQColor(colors.CommentColor);
    tree.HintColor = orSystem(colors.HintColor, SystemColor(5));
    tree.FocusedSelectionColor = ToQColor(colors.FocusedSelectionColor);
    tree.UnfocusedBorderColor = ToQColor(colors.UnfocusedBorderColor);
    return tree;
}

QFont ToQFont(const FontOption& option) {
    QFont font(FromBytes(option.Name));
    // The point size is kept at 1 or more, since QFont does not take a size of zero or less.
    font.setPointSize(std::max(1, FontPointSize(option.Height)));
    font.setBold(option.Style & FontBold);
    font.setItalic(option.Style & FontItalic);
    font.setUnderline(option.Style & FontUnderline);
    font.setStrikeOut(option.Style & FontStrikeOut);
    // Only a fixed pitch is carried over. Any other pitch leaves the font's own pitch and style
    // hint.
    if (option.Pitch == FontPitch::Fixed) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    return font;
}

FontOption FromQFont(const QFont& font, FontOption option) {
    option.Name = font.family().toStdString();
    // A font set in pixels has no point size, so its pixels are scaled by 0.75, giving 12 points
    // for 16 pixels. The + 0.5 rounds, so 10.6 points become 11.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75;
    option.Height = FontHeightOfPoints(int(points + 0.5));
    option.Style = (font.bold() ? FontBold : 0) | (font.italic() ? FontItalic : 0) |
                   (font.underline() ? FontUnderline : 0) | (font.strikeOut() ? FontStrikeOut : 0);
    return option;
}

TreeLook ToTreeLook(const Options& options) {
    TreeLook look;
    look.font = ToQFont(options.Fonts.DefaultFont);
    look.colors = ToTreeColors(options.Colors);
    // Node height and indent are capped at 1000 before the cast to int, so an oversized unsigned
    // value cannot turn negative.
    look.nodeHeight = int(std::min<std::uint32_t>(options.Trees.NodeHeight, 1000));
    look.indent = int(std::min<std::uint32_t>(options.Trees.Indent, 1000));
    look.lineShow = options.Trees.LineShow;
    look.lineStyle = options.Trees.Lines;
    look.buttonStyle = options.Trees.Buttons;
    return look;
}

Options DesktopDefaultOptions() {
    return DefaultOptions(QApplication::font("QMenu").family().toStdString());
}

QString ColorItemText(Color color) {
    return QString::fromStdString(ColorToText(color, ColorTextForm::Decimal));
}

std::optional<Color> ColorOfItemText(const QString& text) {
    // Blanks around the text are dropped before it is parsed.
    const ParsedColor parsed = ParseColorText(text.trimmed().toStdString(), false, 0);
    // Text that reads as the current color is refused, just like text that is no color.
    if (parsed.form == ColorTextForm::None || parsed.color == ColorCurrent)
        return std::nullopt;
    return parsed.color;
}

QString FontItemText(const FontOption& font) {
    return QStringLiteral("[%1, %2]").arg(FromBytes(font.Name)).arg(FontPointSize(font.Height));
}

} // namespace plimo
