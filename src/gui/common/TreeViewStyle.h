#pragma once

#include <QProxyStyle>

class QTreeView;

namespace plimo {

// The style of the owner-drawn trees: their delegates draw the selection over the text
// alone (or not at all, in the theme trees), so the style must not fill the indentation
// and branch area of a selected row. It draws the tree lines and expand buttons and keeps
// rows at least as high as the options' tree look says (TreeLook); everything else is the
// application's style.
class TreeViewStyle : public QProxyStyle {
    Q_OBJECT
public:
    // The owner (usually the view) deletes the style.
    explicit TreeViewStyle(QObject* owner = nullptr);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

// A view of the program's trees: no header, rows of one height, this style, widths from
// the items (long texts scroll sideways).
QTreeView* NewTreeView(QWidget* parent, const QString& name);

} // namespace plimo
