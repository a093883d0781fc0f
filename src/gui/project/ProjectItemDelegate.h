#pragma once

#include "gui/common/TreeColors.h"

#include <QIcon>
#include <QStyledItemDelegate>
#include <functional>

namespace plimo {

// Draws the rows of the project tree (ProjectTreeModel): the item's image, then its text
// in the color of its kind; a declaration shows its name and colon in the property color
// and " ! important" in red. The selection covers the text only: filled while the tree
// has the focus, outlined while it has not.
//
// It paints straight from the model's roles, with no widget and no cached state per row,
// so a sheet of a hundred thousand rows costs only the rows on screen.
class ProjectItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The icon of an image index of the icon list; called only for indexes >= 0.
    using ImageSource = std::function<QIcon(int imageIndex)>;

    static constexpr int kImageSize = 16;
    // Text distance from the left of the text cell and from the top of the row.
    static constexpr int kTextLeft = 4;
    static constexpr int kTextTop = 1;
    // Added to the text's width for the row's width (scrolling) and its selection.
    static constexpr int kWidthMargin = 8;

    explicit ProjectItemDelegate(QObject* parent = nullptr);

    const TreeColors& colors() const { return m_colors; }
    // The views repaint on their own terms; the caller updates them after a change.
    void setColors(const TreeColors& colors) { m_colors = colors; }
    // Without a source no image is drawn and no room is kept for one.
    void setImageSource(ImageSource source) { m_images = std::move(source); }
    int nodeHeight() const { return m_nodeHeight; }
    void setNodeHeight(int height) { m_nodeHeight = height; }

    // Where the text cell of a row starts: right of the image slot.
    int textCellLeft(const QRect& row) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void PaintSelection(QPainter* painter, const QStyleOptionViewItem& option,
                        const QRect& area) const;
    void PaintImage(QPainter* painter, const QRect& row, const QModelIndex& index) const;
    void PaintDeclaration(QPainter* painter, const QStyleOptionViewItem& option, QRect textRect,
                          const QString& text, const QModelIndex& index) const;

    TreeColors m_colors;
    ImageSource m_images;
    int m_nodeHeight = 18;
};

} // namespace plimo
