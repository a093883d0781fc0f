#pragma once

#include <QString>

class QLabel;

namespace plimo {

// A status bar panel shows texts of many kinds (read-outs, hints, messages), each set by
// whoever has something to say. A tool tip given with one text belongs to that text only:
// once the panel shows another, it has no tool tip until it is given one again.
void SetPanelText(QLabel* panel, const QString& text, const QString& tip);

// The tool tip the panel shows now: the one given with the text it shows, else none.
QString PanelTip(const QLabel* panel);

} // namespace plimo
