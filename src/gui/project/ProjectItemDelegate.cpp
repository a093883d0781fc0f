/*
 * Paints each project tree row straight from the model's roles: paint finds the text cell right of
 * the optional image slot, fills or outlines the selection over the text only, draws the image,
 * then draws the text in its kind's color. Declarations go through PaintDeclaration, which splits
 * the name from the value and adds the important flag. sizeHint uses the same offset and width
 * margin as paint, so the row width the view scrolls by matches the painted selection. The colors,
 * image source and node height are set from outside and only read while painting.
 */
#include "gui/project/ProjectItemDelegate.h"

#include "gui/common/TreePainting.h"
#include "gui/project/ProjectTreeModel.h"

#include <QPainter>
#include <algorithm>

namespace plimo {

namespace {

// The flag is split off only when the important role is set and the text ends with exactly this
// string, leading space included.
const QString kImportant = QStringLiteral(" ! important");
const QColor kImportantColor(255, 0, 0);

ItemKind KindOf(const QModelIndex& index) {
    // Kinds the switch in paint does not name fall to its default branch and take the palette's
    // text color.
    return ItemKind(index.data(ProjectTreeModel::KindRole).toInt());
}

// The whole tree's focus decides the selection's look, not the current row's.
bool TreeHasFocus(const QStyleOptionViewItem& option) {
    // Without a widget in the option, the state's focus flag stands in for the tree's focus.
    return option.widget ? option.widget->hasFocus() : bool(option.state & QStyle::State_HasFocus);
}

void DrawText(QPainter* painter, const QRect& rect, const QColor& color, const QString& text) {
    painter->setPen(color);
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop | kTreeTextFlags, text);
}

} // namespace

ProjectItemDelegate::ProjectItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

int ProjectItemDelegate::textCellLeft(const QRect& row) const {
    // With an image source the cell starts 16 + 2 = 18 pixels in: a row at x 40 has its text cell
    // at 58.
    return row.left() + (m_images ? kImageSize + 2 : 0);
}

void ProjectItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QRect& row = option.rect;
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics& metrics = option.fontMetrics;
    const int textWidth = TreeTextWidth(metrics, text);
    const int cellLeft = textCellLeft(row);

    // The save and restore keep this row's font, pen and clips from reaching the next row the view
    // paints.
    painter->save();
    painter->setFont(option.font);
    // The area starts at the text cell, so the image is never covered, and is 8 pixels wider than
    // the text.
    PaintSelection(painter, option,
                   QRect(cellLeft, row.top(), textWidth + kWidthMargin, row.height()));
    PaintImage(painter, row, index);

    // As wide as the text, so that a row wider than the view is not cut at its edge.
    const QRect textRect(cellLeft + kTextLeft, row.top() + kTextTop, textWidth + kWidthMargin,
                         row.height() - kTextTop);
    const QPalette& palette = option.palette;
    switch (KindOf(index)) {
    case ItemKind::Property:
        PaintDeclaration(painter, option, textRect, text, index);
        break;
    case ItemKind::Selector:
        DrawText(painter, textRect, m_colors.SelectorColor, text);
        break;
    case ItemKind::Comment:
        DrawText(painter, textRect, m_colors.CommentColor, text);
        break;
    default:
        DrawText(painter, textRect, m_colors.text(palette), text);
        break;
    }
    painter->restore();
}

// "name: value" with the name and its colon in the property color, then the red flag.
void ProjectItemDelegate::PaintDeclaration(QPainter* painter, const QStyleOptionViewItem& option,
                                           QRect textRect, const QString& text,
                                           const QModelIndex& index) const {
    const QFontMetrics& metrics = option.fontMetrics;
    const bool important =
        index.data(ProjectTreeModel::ImportantRole).toBool() && text.endsWith(kImportant);
    const QString shown = important ? text.chopped(kImportant.size()) : text;
    // Name length plus one takes in the colon: name "color" in "color: red" gives 6, so "color:"
    // takes the property color. The min keeps left() within the text when it is no longer than the
    // name.
    const qsizetype nameLength =
        std::min(index.data(ProjectTreeModel::NameRole).toString().size() + 1, shown.size());
    const int split = textRect.left() + TreeTextWidth(metrics, shown.left(nameLength));

    // One text drawn twice under two clips keeps every glyph where one drawing puts it,
    // tabs and kerning included.
    const QRect row = option.rect;
    painter->save();
    painter->setClipRect(QRect(textRect.left(), row.top(), split - textRect.left(), row.height()),
                         Qt::IntersectClip);
    DrawText(painter, textRect, m_colors.PropertyColor, shown);
    painter->restore();
    painter->save();
    // right() is left + width - 1, so the + 1 lets this clip reach the text rect's last column.
    painter->setClipRect(QRect(split, row.top(), textRect.right() - split + 1, row.height()),
                         Qt::IntersectClip);
    DrawText(painter, textRect, m_colors.text(option.palette), shown);
    painter->restore();

    if (important) {
        // The flag starts where the shown text ends, measured with the same font metrics.
        textRect.setLeft(textRect.left() + TreeTextWidth(metrics, shown));
        DrawText(painter, textRect, kImportantColor, kImportant);
    }
}

// Selected rows take the focused selection color while the tree has the focus; otherwise
// they keep the background and show only a border.
void ProjectItemDelegate::PaintSelection(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QRect& area) const {
    if (option.state & QStyle::State_Selected) {
        if (TreeHasFocus(option)) {
            painter->fillRect(area, m_colors.FocusedSelectionColor);
        } else {
            painter->fillRect(area, m_colors.background(option.palette));
            painter->setPen(m_colors.UnfocusedBorderColor);
            // Shrinking by one pixel keeps the outline's right and bottom lines inside the filled
            // area.
            painter->drawRect(area.adjusted(0, 0, -1, -1));
        }
    }
    // The focus mark is drawn whether or not the row is selected.
    if (option.state & QStyle::State_HasFocus)
        DrawFocusMark(painter, area, m_colors.text(option.palette));
}

void ProjectItemDelegate::PaintImage(QPainter* painter, const QRect& row,
                                     const QModelIndex& index) const {
    if (!m_images)
        return;
    const int image = index.data(ProjectTreeModel::ImageIndexRole).toInt();
    if (image < 0)
        return;
    // For a row 18 high the 16-pixel slot starts 1 pixel down and 1 pixel in.
    const QRect slot(row.left() + 1, row.top() + (row.height() - kImageSize) / 2, kImageSize,
                     kImageSize);
    m_images(image).paint(painter, slot, Qt::AlignCenter, QIcon::Normal);
}

QSize ProjectItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    // An empty rect makes textCellLeft return only the image offset, 18 or 0.
    const int width =
        textCellLeft(QRect()) + TreeTextWidth(option.fontMetrics, text) + kWidthMargin;
    // A row is never lower than the node height (18 unless set), nor than the font height plus 2.
    const int height = std::max(m_nodeHeight, option.fontMetrics.height() + kTextTop + 1);
    return {width, height};
}

} // namespace plimo
