#pragma once

#include <QColor>
#include <QPalette>

namespace plimo {

// The option colors that every owner-drawn tree uses, with the options' defaults. The
// colors whose default is a system color start invalid: an invalid color means "the
// system's color", read from the palette when drawing, so the trees follow the desktop.
struct TreeColors {
    QColor TextColor;       // system window text
    QColor BackgroundColor; // system window
    QColor SelectorColor{0, 0, 255};
    QColor PropertyColor{0, 128, 192};
    QColor CommentColor{0, 128, 0};
    QColor HintColor; // system window
    QColor FocusedSelectionColor{224, 224, 224};
    QColor UnfocusedBorderColor{0, 0, 255};

    QColor text(const QPalette& palette) const { return Or(TextColor, palette, QPalette::Text); }
    QColor background(const QPalette& palette) const {
        return Or(BackgroundColor, palette, QPalette::Base);
    }
    QColor hint(const QPalette& palette) const { return Or(HintColor, palette, QPalette::Base); }

private:
    static QColor Or(const QColor& color, const QPalette& palette, QPalette::ColorRole role) {
        return color.isValid() ? color : palette.color(role);
    }
};

} // namespace plimo
