/*
 * Paints each theme-tree row as a fixed check slot, an optional image slot, the caption and,
 * outside the selector tree, a smaller value-set name, and turns left clicks in the check slot or
 * Space on a row into setData calls on the model. CheckSlot is the single source of that geometry:
 * indicatorRect, textCellLeft, PaintImage, sizeHint and updateEditorGeometry all derive from it,
 * so painting, sizing and editing agree on where the text starts. The row's control kind and check
 * state are read from the model through its roles on every call, so the delegate keeps no per-row
 * state. The value-set font is derived lazily from the tree's font and cached in mutable fields
 * unless setValuesFont fixed it.
 */
#include "gui/themes/ThemeItemDelegate.h"

#include "gui/common/TreePainting.h"
#include "gui/themes/CaptionEditor.h"
#include "gui/themes/ThemeTreeModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

namespace plimo {

namespace {

CheckType CheckTypeOf(const QModelIndex& index) {
    return CheckType(index.data(ThemeTreeModel::CheckTypeRole).toInt());
}

Qt::CheckState CheckStateOf(const QModelIndex& index) {
    return Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
}

// Falls back to the application style when the option carries no widget, so metrics and drawing
// still work outside a view.
const QStyle* StyleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

// Check boxes and radio buttons share one slot so that captions line up whatever their kind.
int IndicatorSlotWidth(const QStyleOptionViewItem& option) {
    const QStyle* style = StyleOf(option);
    // Two pixels of padding go on the wider of the two indicators; with a check width of 13 and a
    // radio width of 12 the slot is 15 wide.
    return std::max(
               style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
               style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, option.widget)) +
           2;
}

QStyle::State IndicatorState(const QStyleOptionViewItem& option, Qt::CheckState state) {
    // Only the enabled and active flags are kept, so the row's selection, hover and focus flags
    // never change how the indicator is drawn.
    QStyle::State flags = option.state & (QStyle::State_Enabled | QStyle::State_Active);
    switch (state) {
    case Qt::Checked:
        return flags | QStyle::State_On;
    case Qt::PartiallyChecked:
        // A mixed state is drawn with the style's NoChange look.
        return flags | QStyle::State_NoChange;
    case Qt::Unchecked:
        break;
    }
    return flags | QStyle::State_Off;
}

// A click checks an unchecked or mixed box and clears a checked one; a radio button is only
// ever marked, never unmarked by a click.
Qt::CheckState NextState(CheckType type, Qt::CheckState state) {
    // Radio buttons never toggle off; Toggle also skips the model call entirely when the radio
    // button is already checked.
    if (type == CheckType::RadioButton)
        return Qt::Checked;
    return state == Qt::Checked ? Qt::Unchecked : Qt::Checked;
}

} // namespace

ThemeItemDelegate::ThemeItemDelegate(ThemeKind kind, QObject* parent)
    : QStyledItemDelegate(parent), m_kind(kind) {}

// Setting both flags makes ValuesMetrics return these metrics for any tree font from now on,
// without deriving a font again.
void ThemeItemDelegate::setValuesFont(const QFont& font) {
    m_valuesFontSet = true;
    m_valuesReady = true;
    m_valuesFont = font;
    m_valuesMetrics = QFontMetrics(font);
}

// The slot is reserved at the row's left edge even for plain items, since nothing here checks the
// row's type; this keeps captions aligned across kinds.
QRect ThemeItemDelegate::CheckSlot(const QStyleOptionViewItem& option) const {
    const QRect& row = option.rect;
    return {row.left(), row.top(), IndicatorSlotWidth(option), row.height()};
}

QRect ThemeItemDelegate::indicatorRect(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const CheckType type = CheckTypeOf(index);
    if (type == CheckType::None)
        return {};
    const QStyle* style = StyleOf(option);
    const bool radio = type == CheckType::RadioButton;
    const int width =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                           &option, option.widget);
    const int height =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight,
                           &option, option.widget);
    const QRect slot = CheckSlot(option);
    // Centers the indicator in the slot with integer division: in a 15 by 18 slot a 13 by 13
    // indicator starts 1 pixel right and 2 pixels down.
    return {slot.left() + (slot.width() - width) / 2, slot.top() + (slot.height() - height) / 2,
            width, height};
}

int ThemeItemDelegate::textCellLeft(const QStyleOptionViewItem& option) const {
    // With the row at x 20 and a 15-pixel slot, right() is 34, so text starts at 35, or at 53 when
    // an image slot of 16 + 2 is kept.
    return CheckSlot(option).right() + 1 + (m_images ? kImageSize + 2 : 0);
}

void ThemeItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QRect& row = option.rect;
    const QString caption = index.data(Qt::DisplayRole).toString();
    const QString values = ValuesOf(index);
    const int left = textCellLeft(option) + kTextLeft;
    const int captionWidth = TreeTextWidth(option.fontMetrics, caption);

    // The save and restore bracket the font and pen changes made below, so the view's painter
    // state is left untouched.
    painter->save();
    PaintIndicator(painter, option, index);
    PaintImage(painter, option, index);

    painter->setFont(option.font);
    painter->setPen(CaptionColor(option, index));
    constexpr int align = Qt::AlignLeft | Qt::AlignVCenter | kTreeTextFlags;
    // Rectangles a little wider than the text, so that nothing is cut at the row's end.
    painter->drawText(QRect(left, row.top(), captionWidth + kWidthMargin, row.height()), align,
                      caption);
    // textEnd tracks the right edge of everything drawn so the focus mark can span caption and
    // value-set name together.
    int textEnd = left + captionWidth;
    if (!values.isEmpty()) {
        // ValuesMetrics must run before setFont below, because it is what brings m_valuesFont up
        // to date for the current tree font.
        const QFontMetrics& metrics = ValuesMetrics(option.font);
        const int valuesWidth = TreeTextWidth(metrics, values);
        const int valuesLeft = textEnd + kValuesGap;
        painter->setFont(m_valuesFont);
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
        painter->drawText(
            QRect(valuesLeft, row.top() - kValuesRaise, valuesWidth + kWidthMargin, row.height()),
            align, values);
        textEnd = valuesLeft + valuesWidth;
    }

    // The focus mark reaches 2 pixels beyond the text on each side; selection itself is never
    // painted.
    if (option.state & QStyle::State_HasFocus)
        DrawFocusMark(painter, QRect(left - 2, row.top(), textEnd - left + 4, row.height()),
                      option.palette.color(QPalette::Text));
    painter->restore();
}

void ThemeItemDelegate::PaintIndicator(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    const CheckType type = CheckTypeOf(index);
    if (type == CheckType::None)
        return;
    const QStyle* style = StyleOf(option);
    const QStyle::State state = IndicatorState(option, CheckStateOf(index));
    if (type == CheckType::RadioButton) {
        QStyleOptionButton radio;
        radio.direction = option.direction;
        radio.palette = option.palette;
        radio.rect = indicatorRect(option, index);
        radio.state = state;
        style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &radio, painter, option.widget);
        return;
    }
    // The check box copies the whole view option for the item-view check primitive, while the
    // radio button gets a plain button option with just the fields that primitive reads.
    QStyleOptionViewItem check(option);
    check.rect = indicatorRect(option, index);
    check.state = state;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, option.widget);
}

void ThemeItemDelegate::PaintImage(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    if (!m_images)
        return;
    const int image = index.data(ThemeTreeModel::ImageIndexRole).toInt();
    // A negative image index means the row has no image, so its slot stays blank.
    if (image < 0)
        return;
    const QRect& row = option.rect;
    // right() is the slot's last pixel, so right() + 2 leaves a 1-pixel gap; together with the 2
    // extra pixels in textCellLeft that puts 1 pixel on each side of the image, which is centered
    // vertically in the row.
    const QRect slot(CheckSlot(option).right() + 2, row.top() + (row.height() - kImageSize) / 2,
                     kImageSize, kImageSize);
    m_images(image).paint(painter, slot, Qt::AlignCenter, QIcon::Normal);
}

// Selectors of the selector tree and properties of the other two trees stand out; every
// other item keeps the system's text color.
QColor ThemeItemDelegate::CaptionColor(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    if (CheckTypeOf(index) != CheckType::CheckBox)
        return option.palette.color(QPalette::Text);
    return m_kind == ThemeKind::Selectors ? m_colors.SelectorColor : m_colors.PropertyColor;
}

QString ThemeItemDelegate::ValuesOf(const QModelIndex& index) const {
    if (m_kind == ThemeKind::Selectors)
        return {};
    return index.data(ThemeTreeModel::ValuesRole).toString();
}

// The cached font is reused while the tree font equals the one it was derived from; a new tree
// font triggers a fresh derivation.
const QFontMetrics& ThemeItemDelegate::ValuesMetrics(const QFont& treeFont) const {
    if (m_valuesFontSet || (m_valuesReady && treeFont == m_valuesBase))
        return m_valuesMetrics;
    m_valuesReady = true;
    m_valuesBase = treeFont;
    m_valuesFont = treeFont;
    // Point-sized fonts shrink to 85 % with a 6 pt floor, so 10 pt gives 8.5 pt and 6 pt stays 6;
    // otherwise the pixel size shrinks, 12 px giving 10 and anything up to 9 px giving the 8 px
    // floor.
    if (treeFont.pointSizeF() > 0)
        m_valuesFont.setPointSizeF(std::max(6.0, treeFont.pointSizeF() * 0.85));
    else
        m_valuesFont.setPixelSize(std::max(8, treeFont.pixelSize() * 85 / 100));
    m_valuesMetrics = QFontMetrics(m_valuesFont);
    return m_valuesMetrics;
}

QSize ThemeItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const QString values = ValuesOf(index);
    // The width is measured from the row's left and always includes the gap and margin, even when
    // no value-set name follows.
    int width = textCellLeft(option) - option.rect.left() + kTextLeft +
                TreeTextWidth(option.fontMetrics, index.data(Qt::DisplayRole).toString()) +
                kValuesGap + kWidthMargin;
    if (!values.isEmpty())
        width += TreeTextWidth(ValuesMetrics(option.font), values);
    // Rows never get lower than the node height, and grow with the font to its height plus 2.
    const int height = std::max(m_nodeHeight, option.fontMetrics.height() + 2);
    return {width, height};
}

QWidget* ThemeItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    // The view's palette is preferred over the option's when a view is present.
    const QPalette& palette = option.widget ? option.widget->palette() : option.palette;
    return new CaptionEditor(editorColor(palette, index), parent);
}

// Selectors and properties are typed in their own colors; in the selector tree everything
// else is typed in black, in the other trees in the trees' text color.
QColor ThemeItemDelegate::editorColor(const QPalette& palette, const QModelIndex& index) const {
    // item is true only for check-box rows, the selectors and properties that get their own
    // colors.
    const bool item = CheckTypeOf(index) == CheckType::CheckBox;
    if (m_kind == ThemeKind::Selectors)
        return item ? m_colors.SelectorColor : QColor(Qt::black);
    return item ? m_colors.PropertyColor : m_colors.text(palette);
}

void ThemeItemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
    // A little taller than the row, so the box's border leaves the text where it was drawn.
    QRect rect = option.rect;
    rect.setLeft(textCellLeft(option));
    rect.setTop(rect.top() - kEditorRaise);
    // QRect's right edge is inclusive, so this widens the editor by one pixel past the row.
    rect.setRight(rect.right() + 1);
    if (rect.width() < kMinEditorWidth)
        rect.setWidth(kMinEditorWidth);
    editor->setGeometry(rect);
}

bool ThemeItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    const Qt::ItemFlags flags = model->flags(index);
    // Only rows with a control that the model marks both user-checkable and enabled react;
    // anything else falls through to the base editing behavior.
    if (CheckTypeOf(index) == CheckType::None || !flags.testFlag(Qt::ItemIsUserCheckable) ||
        !flags.testFlag(Qt::ItemIsEnabled))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        // The cases above are all mouse event types, which is what makes the cast hold.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The whole check slot counts as a hit, not just the indicator's own rectangle.
        if (mouse->button() != Qt::LeftButton ||
            !CheckSlot(option).contains(mouse->position().toPoint()))
            return false;
        // The press is taken so that it does not start an edit; the release toggles.
        if (event->type() != QEvent::MouseButtonRelease)
            return true;
        // Only the release reaches the toggle below, so one click changes the state once.
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Keys are not tested against any position; they act on whichever row holds them.
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }
    // The event is consumed even when Toggle makes no change.
    Toggle(model, index);
    return true;
}

bool ThemeItemDelegate::Toggle(QAbstractItemModel* model, const QModelIndex& index) const {
    const CheckType type = CheckTypeOf(index);
    const Qt::CheckState state = CheckStateOf(index);
    if (type == CheckType::RadioButton && state == Qt::Checked)
        return false;
    // The model decides the outcome; a refusal shows as no repaint, and its result is returned.
    return model->setData(index, int(NextState(type, state)), Qt::CheckStateRole);
}

} // namespace plimo
