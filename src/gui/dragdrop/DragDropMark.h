#pragma once

#include <QWidget>

namespace plimo {

// The mark a drag leaves over the row it would drop on: a line above or below the row, or
// a frame around it. It lies on top of a view's viewport and lets the mouse through.
class DragDropMark : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Above, On, Below };

    explicit DragDropMark(QWidget* viewport);

    // Marks the row (viewport coordinates) in the shape; the mark spans the viewport's width.
    void mark(const QRect& row, Shape shape);
    Shape shape() const { return m_shape; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape m_shape = Shape::On;
};

} // namespace plimo
