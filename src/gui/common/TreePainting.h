#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QString>

namespace plimo {

// Tree rows show their text on one line as it is: no mnemonic prefix, tabs expanded, and
// line breaks (a comment spanning lines) drawn as blanks.
inline constexpr int kTreeTextFlags = Qt::TextSingleLine | Qt::TextExpandTabs;

// The width the text takes when drawn with kTreeTextFlags. The plain advance is the fast
// path; only text holding tabs or line breaks needs the layout.
inline int TreeTextWidth(const QFontMetrics& metrics, const QString& text) {
    for (QChar c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            return metrics.size(kTreeTextFlags, text).width();
    return metrics.horizontalAdvance(text);
}

// The focused row's mark: a dotted outline. Drawn here rather than by the style, whose
// focus frames tint the area and would change the option colors beneath.
inline void DrawFocusMark(QPainter* painter, const QRect& area, const QColor& color) {
    painter->save();
    painter->setPen(QPen(color, 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(area.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace plimo
