/*
 * Draws a drop indicator as a child widget laid over a viewport: mark() sizes and shows it over a
 * row, and paintEvent paints a line or a frame from the stored shape.
 */
#include "gui/dragdrop/DragDropMark.h"

#include <QPainter>

namespace plimo {

namespace {

constexpr int kLineWidth = 2;

} // namespace

DragDropMark::DragDropMark(QWidget* viewport) : QWidget(viewport) {
    setObjectName(QStringLiteral("DropMark"));
    // Mouse events go through to the viewport beneath, so hover and release tracking are not
    // disturbed.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void DragDropMark::mark(const QRect& row, Shape shape) {
    m_shape = shape;
    // With no parent the width falls back to the row's right edge plus one.
    const int width = parentWidget() ? parentWidget()->width() : row.right() + 1;
    QRect area(0, row.top(), width, row.height());
    // Above and Below become a 2-pixel line centred on the row's edge; for example a row whose top
    // is 40 gives a line covering y 39 and 40.
    if (shape == Shape::Above)
        area = QRect(0, row.top() - kLineWidth / 2, width, kLineWidth);
    else if (shape == Shape::Below)
        area = QRect(0, row.bottom() + 1 - kLineWidth / 2, width, kLineWidth);
    setGeometry(area);
    // Raised above the viewport's other children so the mark is not drawn over.
    raise();
    show();
    update();
}

void DragDropMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = palette().color(QPalette::Highlight);
    if (m_shape == Shape::On) {
        painter.setPen(QPen(color, 1));
        // Shrunk by one pixel so the 1-pixel frame lies wholly inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        painter.fillRect(rect(), color);
    }
}

} // namespace plimo
