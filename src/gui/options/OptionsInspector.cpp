/*
 * Shows the Options as a two-column tree and edits them in place. build makes a bold group row for
 * each name prefix and one row per property, and keeps the property's full name under kNameRole in
 * column 0, which is how each later call finds the property again. Values reach m_options through
 * the property's setNumber, by way of checkbox toggles, the ValueDelegate editors through setText,
 * or the font and color dialogs; each successful write shows the row again and emits changed.
 * m_filling is raised while the code sets values itself, so the itemChanged handler does not take
 * those changes for the user's.
 */
#include "gui/options/OptionsInspector.h"

#include "core/options/OptionNames.h"
#include "core/options/OptionProperties.h"
#include "gui/options/OptionsLook.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>

namespace plimo {

namespace {

// kRowHeight is the smallest row height, kNameShare is the name column's share of the width in
// resizeEvent, kSwatchWidth is the clickable swatch strip, and kMaxPixels caps both the spin box
// and setText.
constexpr int kRowHeight = 17;
constexpr int kNameShare = 44; // percent of the width
constexpr int kSwatchWidth = 22;
constexpr int kMaxPixels = 1000;
const int kNameRole = Qt::UserRole;

// An invalid color is drawn as a white hatch. The outline rectangle ends at 15 by 11 so its pen
// stays inside the 16 by 12 pixmap.
QIcon Swatch(const QColor& color) {
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(color.isValid() ? QBrush(color) : QBrush(Qt::white, Qt::BDiagPattern));
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

// The part of the options a group item stands for: the text before the first full stop of
// the file's name, and the item's own name after the last one.
QString GroupOf(const std::string& name) {
    // For example, "Fonts.CodeFont.Size" gives "Fonts"; a name without a full stop is its own
    // group.
    return QString::fromStdString(name.substr(0, name.find('.')));
}

// The font items stand for the fonts, not for their stored parts.
std::string FontOf(const std::string& name) {
    // The text up to the second full stop: "Fonts.CodeFont.Size" gives "Fonts.CodeFont". A name
    // with fewer full stops comes back whole.
    const std::size_t second = name.find('.', name.find('.') + 1);
    return name.substr(0, second);
}

// Editors inside the value column: a list of names for enumerations, an editable list of
// the named colors for colors, a spin box for numbers.
class ValueDelegate : public QStyledItemDelegate {
public:
    // The inspector is the Qt parent, so it owns the delegate.
    ValueDelegate(OptionsInspector* inspector)
        : QStyledItemDelegate(inspector), m_inspector(inspector) {}

    // The name column and rows without a property get no editor. Enumeration items are added in
    // the order of names, so a list position matches the number stored for it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QString name = index.siblingAtColumn(0).data(kNameRole).toString();
        const OptionProperty* property = FindOptionProperty(name.toStdString());
        if (!property || index.column() != 1)
            return nullptr;
        switch (property->kind) {
        case OptionKind::Enumeration: {
            auto* box = new QComboBox(parent);
            for (std::string_view id : property->names)
                box->addItem(QString::fromLatin1(id.data(), int(id.size())));
            return box;
        }
        case OptionKind::Color: {
            auto* box = new QComboBox(parent);
            box->setEditable(true);
            box->setInsertPolicy(QComboBox::NoInsert);
            EnumerateColorNames([box](std::string_view colorName) {
                const QString text = QString::fromLatin1(colorName.data(), int(colorName.size()));
                box->addItem(Swatch(ToQColor(ColorFromText(std::string(colorName), 0))), text);
            });
            return box;
        }
        case OptionKind::Unsigned: {
            auto* box = new QSpinBox(parent);
            box->setRange(0, kMaxPixels);
            return box;
        }
        default:
            return QStyledItemDelegate::createEditor(parent, option, index);
        }
    }

    // An editable combo takes any text. A fixed list selects the item whose text matches, and
    // stays where it is when none does.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data(Qt::DisplayRole).toString();
            if (box->isEditable())
                box->setEditText(text);
            else
                box->setCurrentText(text);
        } else if (auto* spin = qobject_cast<QSpinBox*>(editor)) {
            spin->setValue(index.data(Qt::DisplayRole).toInt());
        } else {
            QStyledItemDelegate::setEditorData(editor, index);
        }
    }

    // Nothing is written to the model directly: setText checks the text, stores it in the options
    // and shows the row again, and a text it rejects changes nothing. Editors of any other type
    // are ignored.
    void setModelData(QWidget* editor, QAbstractItemModel*,
                      const QModelIndex& index) const override {
        QString text;
        if (auto* box = qobject_cast<QComboBox*>(editor))
            text = box->currentText();
        else if (auto* spin = qobject_cast<QSpinBox*>(editor))
            text = QString::number(spin->value());
        else
            return;
        m_inspector->setText(m_inspector->itemFromIndex(index.siblingAtColumn(0)), text);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), kRowHeight));
        return size;
    }

private:
    OptionsInspector* m_inspector;
};

} // namespace

// chooseFont and chooseColor open the standard dialogs. The font dialog lists only monospaced
// fonts when fixedOnly is set. The handlers are connected after build so that filling the tree
// sends nothing.
OptionsInspector::OptionsInspector(Options& options, QWidget* parent)
    : QTreeWidget(parent), m_options(options) {
    setObjectName(QStringLiteral("JvInspector1"));
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    header()->setStretchLastSection(true);
    setRootIsDecorated(true);
    setUniformRowHeights(true);
    setItemDelegate(new ValueDelegate(this));
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    chooseFont = [this](const QFont& initial, bool fixedOnly) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, this, QStringLiteral("Font"),
                                                fixedOnly ? QFontDialog::MonospacedFonts
                                                          : QFontDialog::FontDialogOptions());
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    chooseColor = [this](const QColor& initial) -> std::optional<QColor> {
        QColorDialog dialog(initial, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    };
    build();
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        const OptionProperty* property = propertyOf(item);
        // Only the check box in the value column of a Boolean row writes; it stores 1 when checked
        // and 0 otherwise.
        if (m_filling || column != 1 || !property || property->kind != OptionKind::Boolean)
            return;
        property->setNumber(m_options, item->checkState(1) == Qt::Checked);
        emit changed();
    });
    connect(this, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { activate(item); });
}

// A new group row starts each time the prefix differs from the previous property's, so properties
// of one group must be adjacent to share a row. The font parts in a row collapse into one row per
// font through fontDone. Font rows are neither checkable nor editable, since their values change
// only through the font dialog.
void OptionsInspector::build() {
    m_filling = true;
    QTreeWidgetItem* group = nullptr;
    QString groupName;
    std::string fontDone;
    for (const OptionProperty& property : OptionProperties()) {
        if (GroupOf(property.name) != groupName) {
            groupName = GroupOf(property.name);
            group = new QTreeWidgetItem(this, {groupName});
            group->setFlags(Qt::ItemIsEnabled);
            group->setFirstColumnSpanned(true);
            QFont bold = font();
            bold.setBold(true);
            group->setFont(0, bold);
        }
        std::string name = property.name;
        if (name.starts_with("Fonts.")) {
            name = FontOf(name);
            if (name == fontDone)
                continue;
            fontDone = name;
        }
        // The own name follows the last full stop, or is the whole name when there is none;
        // DisplayName turns it into the shown text.
        const std::string own = name.substr(name.rfind('.') + 1);
        auto* item = new QTreeWidgetItem(group, {QString::fromStdString(DisplayName(own))});
        item->setData(0, kNameRole, QString::fromStdString(name));
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (property.kind == OptionKind::Boolean)
            flags |= Qt::ItemIsUserCheckable;
        else if (!name.starts_with("Fonts."))
            flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        showValue(item);
    }
    expandAll();
    m_filling = false;
}

const OptionProperty* OptionsInspector::propertyOf(const QTreeWidgetItem* item) const {
    return item ? FindOptionProperty(item->data(0, kNameRole).toString().toStdString()) : nullptr;
}

// A linear search over every row by stored name, giving nullptr when none matches; the iterator
// needs a non-const tree.
QTreeWidgetItem* OptionsInspector::item(const QString& name) const {
    for (QTreeWidgetItemIterator it(const_cast<OptionsInspector*>(this)); *it; ++it)
        if ((*it)->data(0, kNameRole).toString() == name)
            return *it;
    return nullptr;
}

void OptionsInspector::showValue(QTreeWidgetItem* item) {
    const QString name = item->data(0, kNameRole).toString();
    // Font rows show CodeFont when the name ends in "CodeFont", otherwise DefaultFont.
    if (name.startsWith(QStringLiteral("Fonts."))) {
        const FontOption& font = name.endsWith(QStringLiteral("CodeFont"))
                                     ? m_options.Fonts.CodeFont
                                     : m_options.Fonts.DefaultFont;
        item->setText(1, FontItemText(font));
        return;
    }
    const OptionProperty* property = propertyOf(item);
    if (!property)
        return;
    switch (property->kind) {
    case OptionKind::Boolean:
        item->setCheckState(1, property->number(m_options) ? Qt::Checked : Qt::Unchecked);
        break;
    case OptionKind::Color: {
        const Color color = Color(property->number(m_options));
        item->setText(1, ColorItemText(color));
        item->setIcon(1, Swatch(ToQColor(color)));
        break;
    }
    case OptionKind::Enumeration:
        item->setText(1, QString::fromLatin1(
                             property->names[std::size_t(property->number(m_options))].data()));
        break;
    default:
        item->setText(1, QString::number(property->number(m_options)));
        break;
    }
}

// An open editor is committed before the values are read again, so a pending edit is kept rather
// than overwritten. Group rows carry no name and are skipped.
void OptionsInspector::refresh() {
    if (QWidget* editor = indexWidget(currentIndex()))
        commitData(editor);
    closePersistentEditor(currentItem(), 1);
    m_filling = true;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if (!(*it)->data(0, kNameRole).toString().isEmpty())
            showValue(*it);
    m_filling = false;
}

// Returns false, emitting error, for text that does not parse; kinds without a case here, such as
// Boolean, give false without an error. For example, an Unsigned " 12 " stores 12, while "1001"
// and "-1" are rejected.
bool OptionsInspector::setText(QTreeWidgetItem* item, const QString& text) {
    const OptionProperty* property = propertyOf(item);
    if (!property)
        return false;
    switch (property->kind) {
    case OptionKind::Color: {
        const auto color = ColorOfItemText(text);
        if (!color) {
            emit error(QStringLiteral("\"%1\" is not a color").arg(text));
            return false;
        }
        property->setNumber(m_options, *color);
        break;
    }
    case OptionKind::Enumeration: {
        // The stored number is the value's position in names, the same order the editor lists them
        // in.
        std::size_t index = 0;
        while (index < property->names.size() &&
               QString::fromLatin1(property->names[index].data()) != text)
            ++index;
        if (index == property->names.size()) {
            emit error(QStringLiteral("\"%1\" is not one of its values").arg(text));
            return false;
        }
        property->setNumber(m_options, std::int64_t(index));
        break;
    }
    case OptionKind::Unsigned: {
        bool ok = false;
        const uint value = text.trimmed().toUInt(&ok);
        if (!ok || value > uint(kMaxPixels)) {
            emit error(QStringLiteral("\"%1\" is not a number of pixels from 0 to %2")
                           .arg(text)
                           .arg(kMaxPixels));
            return false;
        }
        property->setNumber(m_options, value);
        break;
    }
    default:
        return false;
    }
    m_filling = true;
    showValue(item);
    m_filling = false;
    emit changed();
    return true;
}

// Only font rows react to activation; every other row edits through the delegate.
void OptionsInspector::activate(QTreeWidgetItem* item) {
    const QString name = item ? item->data(0, kNameRole).toString() : QString();
    if (name.startsWith(QStringLiteral("Fonts.")))
        chooseFontOf(item);
}

// A name containing "Code" picks the code font and limits the dialog to monospaced fonts. The old
// option is passed to FromQFont with the chosen font. Cancelling changes nothing.
void OptionsInspector::chooseFontOf(QTreeWidgetItem* item) {
    const bool code = item->data(0, kNameRole).toString().contains(QStringLiteral("Code"));
    FontOption& option = code ? m_options.Fonts.CodeFont : m_options.Fonts.DefaultFont;
    const std::optional<QFont> font = chooseFont(ToQFont(option), code);
    if (!font)
        return;
    option = FromQFont(*font, option);
    showValue(item);
    emit changed();
}

// Called only for rows whose property mousePressEvent found to be a color. The chosen color is
// also put into the dialog's first custom color slot.
void OptionsInspector::chooseColorOf(QTreeWidgetItem* item) {
    const OptionProperty* property = propertyOf(item);
    const std::optional<QColor> color = chooseColor(ToQColor(Color(property->number(m_options))));
    if (!color || !color->isValid())
        return;
    QColorDialog::setCustomColor(0, *color);
    property->setNumber(m_options, FromQColor(*color));
    m_filling = true;
    showValue(item);
    m_filling = false;
    emit changed();
}

// A press within kSwatchWidth pixels of the value column's left edge opens the color dialog and is
// not passed on, so no editing starts. With the column at x = 150, presses from 150 to 171 open
// it. A press in a font row's value column opens the font dialog after the normal handling.
void OptionsInspector::mousePressEvent(QMouseEvent* event) {
    QTreeWidgetItem* clicked = itemAt(event->position().toPoint());
    const OptionProperty* property = propertyOf(clicked);
    // The swatch at the left of a color's value opens the color dialog; a click elsewhere
    // on the value edits its text.
    if (property && property->kind == OptionKind::Color &&
        event->position().x() >= header()->sectionViewportPosition(1) &&
        event->position().x() < header()->sectionViewportPosition(1) + kSwatchWidth) {
        setCurrentItem(clicked);
        chooseColorOf(clicked);
        return;
    }
    QTreeWidget::mousePressEvent(event);
    if (clicked && clicked->data(0, kNameRole).toString().startsWith(QStringLiteral("Fonts.")) &&
        columnAt(int(event->position().x())) == 1)
        chooseFontOf(clicked);
}

// For example, a 300 pixel viewport gives the name column 300 × 44 / 100 = 132 pixels; the
// stretched value column takes the rest.
void OptionsInspector::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    header()->resizeSection(0, viewport()->width() * kNameShare / 100);
}

} // namespace plimo
