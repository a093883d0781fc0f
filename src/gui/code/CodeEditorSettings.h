#pragma once

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

namespace plimo {

// The code view's look: the code font, the syntax colors of the options and the view
// switches of the code tool bar. The defaults are the options' defaults.
struct CodeEditorSettings {
    QFont font = DefaultCodeFont();
    QColor textColor = QGuiApplication::palette().color(QPalette::WindowText);
    QColor backgroundColor = QGuiApplication::palette().color(QPalette::Base);
    QColor selectorColor = QColor(0, 0, 255);
    QColor propertyColor = QColor(0, 128, 192);
    QColor commentColor = QColor(0, 128, 0);
    QColor selectionColor = QColor(224, 224, 224);

    bool specialSymbols = false; // blanks, tabs and line ends shown
    bool gutter = false;         // line numbers shown
    bool wrap = false;           // long lines wrapped at the window edge
    int rightMargin = 0;         // column of the right margin line; 0: none

    static QFont DefaultCodeFont() {
        QFont font(QStringLiteral("Courier"), 10);
        // Where no Courier is installed the fixed-pitch face of the system stands in.
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        return font;
    }
};

} // namespace plimo
