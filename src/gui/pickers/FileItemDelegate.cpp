/*
 * Paints the cells of the Files tree and sets up their in-place editors. Non-folder rows get the
 * background from the tree colors before the usual painting. A text wider than its cell then gets
 * a short bar at the edge: the right edge for column 0 and the left edge for the others. While an
 * editor is open, Return, Enter and Escape are kept from the window's shortcuts, and each editor
 * is aligned like its column.
 */
#include "gui/pickers/FileItemDelegate.h"

#include "gui/pickers/FileSystemModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>

namespace plimo {

namespace {

// The bar's width in pixels.
constexpr int kBarWidth = 5;

} // namespace

// The option is given the same display, decoration and check features the painted cell has, so the
// style returns the text rectangle it really paints in. The text counts as cut off when it is
// wider than that rectangle less a focus margin on each side. For example, with a margin of 2 + 1
// and a 100-pixel rectangle, text wider than 94 pixels is cut off.
bool FileItemDelegate::textCutOff(const QStyleOptionViewItem& option, const QModelIndex& index) {
    QStyleOptionViewItem opt = option;
    opt.features |= QStyleOptionViewItem::HasDisplay;
    opt.text = index.data(Qt::DisplayRole).toString();
    if (opt.text.isEmpty())
        return false;
    if (!index.data(Qt::DecorationRole).isNull())
        opt.features |= QStyleOptionViewItem::HasDecoration;
    if (index.flags() & Qt::ItemIsUserCheckable)
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return option.fontMetrics.horizontalAdvance(opt.text) > textRect.width() - 2 * margin;
}

void FileItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    // Folder rows keep the view's own background.
    const bool folder = index.data(FileSystemModel::FolderRole).toBool();
    if (!folder)
        painter->fillRect(option.rect, m_colors.background(option.palette));
    QStyledItemDelegate::paint(painter, option, index);
    // The check runs on a fully initialised option, so its widget and font match the painted cell.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!textCutOff(opt, index))
        return;
    QRect bar = option.rect;
    // For column 0 at x 0 with width 215, right() is 214, so the bar covers 210 to 214: five
    // pixels at the right edge. The other columns are right-aligned and have their bar at the left
    // edge.
    if (index.column() == 0)
        bar.setLeft(bar.right() - kBarWidth + 1);
    else
        bar.setWidth(kBarWidth);
    painter->fillRect(bar, folder ? QColor(Qt::white) : option.palette.color(QPalette::Button));
}

// Accepting the ShortcutOverride event turns the key into an ordinary key press for the editor.
// The base filter then commits or ends the edit.
bool FileItemDelegate::eventFilter(QObject* editor, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            event->accept();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

// Only line editors are aligned; column 0 is left-aligned and the others right-aligned, as their
// cells are.
QWidget* FileItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setAlignment(index.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignRight | Qt::AlignVCenter);
    return editor;
}

} // namespace plimo
