#pragma once

#include "core/themes/SpaceData.h"
#include "gui/common/TreeColors.h"

#include <QFont>
#include <QFontMetrics>
#include <QIcon>
#include <QStyledItemDelegate>
#include <functional>

namespace plimo {

// Draws the rows of a theme tree (ThemeTreeModel): the check control of the item's kind
// (a tri-state box for themes and groups, a check box for selectors and properties, a radio
// button for values, nothing for plain items), the image, the caption in the color of its
// kind and, in the property and value-set trees, the name of the attached value set in a
// smaller font. Only the check marks carry meaning, so the selection is not painted; the
// current row shows a focus mark.
//
// A click on the check control, or Space on the current row, asks the model for the next
// state through setData(Qt::CheckStateRole); the model's answer comes back as a repaint.
class ThemeItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The icon of an image index of the icon list; called only for indexes >= 0.
    using ImageSource = std::function<QIcon(int imageIndex)>;

    static constexpr int kImageSize = 16;
    // Caption distance from the left of the text cell.
    static constexpr int kTextLeft = 3;
    // The value-set name follows the caption this far and sits this much higher.
    static constexpr int kValuesGap = 2;
    static constexpr int kValuesRaise = 1;
    // Added after the text for the row's width (scrolling).
    static constexpr int kWidthMargin = 5;

    explicit ThemeItemDelegate(ThemeKind kind, QObject* parent = nullptr);

    ThemeKind kind() const { return m_kind; }
    const TreeColors& colors() const { return m_colors; }
    // The views repaint on their own terms; the caller updates them after a change.
    void setColors(const TreeColors& colors) { m_colors = colors; }
    // Without a source no image is drawn and no room is kept for one.
    void setImageSource(ImageSource source) { m_images = std::move(source); }
    int nodeHeight() const { return m_nodeHeight; }
    void setNodeHeight(int height) { m_nodeHeight = height; }
    // The font of the value-set names; by default the tree's font, a little smaller.
    void setValuesFont(const QFont& font);

    // Where the check control of a row is drawn; empty for a plain item.
    QRect indicatorRect(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // Where the text cell of a row starts: right of the check and image slots.
    int textCellLeft(const QStyleOptionViewItem& option) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The caption editor: a CaptionEditor in the color of the item's kind.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // The caption editor's text color for an item.
    QColor editorColor(const QPalette& palette, const QModelIndex& index) const;
    // The caption editor covers the text cell, leaving the check control and image in view;
    // it reaches a little above the row and is never narrower than kMinEditorWidth.
    static constexpr int kEditorRaise = 3;
    static constexpr int kMinEditorWidth = 80;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QRect CheckSlot(const QStyleOptionViewItem& option) const;
    void PaintIndicator(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const;
    void PaintImage(QPainter* painter, const QStyleOptionViewItem& option,
                    const QModelIndex& index) const;
    QColor CaptionColor(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The value-set name a row shows after its caption; empty in the selector tree.
    QString ValuesOf(const QModelIndex& index) const;
    const QFontMetrics& ValuesMetrics(const QFont& treeFont) const;
    bool Toggle(QAbstractItemModel* model, const QModelIndex& index) const;

    ThemeKind m_kind;
    TreeColors m_colors;
    ImageSource m_images;
    int m_nodeHeight = 18;
    bool m_valuesFontSet = false;
    // The value-set font and its metrics, derived again only when the tree's font changes.
    mutable bool m_valuesReady = false;
    mutable QFont m_valuesBase;
    mutable QFont m_valuesFont;
    mutable QFontMetrics m_valuesMetrics{QFont()};
};

} // namespace plimo
