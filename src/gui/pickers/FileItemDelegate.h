#pragma once

#include "gui/common/TreeColors.h"

#include <QStyledItemDelegate>

namespace plimo {

// Paints the Files page's cells: file rows on the options' background, a bar at the edge of
// a text cut off by its column (right for names, left for the right-aligned columns), and
// in-place editors aligned as their column.
class FileItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setColors(const TreeColors& colors) { m_colors = colors; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

    // Return, Enter and Escape end the edit in place rather than run the window's shortcuts.
    bool eventFilter(QObject* editor, QEvent* event) override;

    // Whether the cell's text is wider than the room it has (the bar shows then).
    static bool textCutOff(const QStyleOptionViewItem& option, const QModelIndex& index);

private:
    TreeColors m_colors;
};

} // namespace plimo
