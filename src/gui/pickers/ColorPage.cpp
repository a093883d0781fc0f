/*
 * Builds the Colors page of the value pickers: a format box, a color dialog button and a dropper
 * above a list of colors. The list's radio marks show which items match the value being edited.
 * Checking an item, choosing in the dialog or taking a color with the dropper writes a color text
 * in the chosen format through the session. The value tool bar is then refreshed and the marks
 * synchronised again. The list is built only on the first pageShown, and marks are not
 * synchronised before that. Afterwards the marks follow every text change of the value box while
 * the page is visible.
 */
#include "gui/pickers/ColorPage.h"

#include "core/app/PickerCommands.h"
#include "core/app/Session.h"
#include "gui/common/IconLibrary.h"
#include "gui/pickers/ColorListModel.h"
#include "gui/pickers/Dropper.h"
#include "gui/pickers/RadioMarkStyle.h"
#include "gui/pickers/SystemPalette.h"
#include "gui/themes/ValueSpinBox.h"
#include "gui/themes/ValueToolBar.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace plimo {

ColorPage::ColorPage(Session& session, IconLibrary& icons, const ImageSource& imageOf,
                     ValueToolBar* valueBar, QWidget* parent)
    : QWidget(parent), m_session(session), m_valueBar(valueBar) {
    setObjectName(QStringLiteral("ColorTabSheet"));
    setStatusTip(QStringLiteral("Color Values"));
    FollowDesktopPalette();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 0);
    m_format = new QComboBox(this);
    m_format->setObjectName(QStringLiteral("ColorTypeComboBox"));
    m_format->setStatusTip(QStringLiteral("The form a picked color is written in"));
    // The rows follow ColorFormatNames in order, so format() turns a row index straight into a
    // ColorFormat.
    for (std::string_view name : ColorFormatNames)
        m_format->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())));
    m_dialogButton = new QToolButton(this);
    m_dialogButton->setObjectName(QStringLiteral("ColorToolButton"));
    m_dialogButton->setStatusTip(QStringLiteral("Color Dialog"));
    m_dialogButton->setToolTip(QStringLiteral("Color Dialog"));
    m_dialogButton->setText(QStringLiteral("..."));
    // Its picture comes with the list's first building, once the icons have been read.
    m_dialogIcon = [&icons, imageOf] {
        const int image = icons.IconIndexOf("color");
        // An empty icon when the library has no "color" icon or no image source was given, and
        // pageShown then leaves the button as it is. icons is held by reference, so the library
        // must outlive the page.
        return image >= 0 && imageOf ? imageOf(image) : QIcon();
    };
    m_dropper = new Dropper(this);
    bar->addWidget(m_format);
    bar->addWidget(m_dialogButton);
    bar->addWidget(m_dropper);
    bar->addStretch(1);
    layout->addLayout(bar);

    m_model = new ColorListModel(this);
    // The model gets the same library and image source, and it builds nothing until pageShown.
    m_model->setIcons(&icons, imageOf);
    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("ColorTree"));
    // One color is the value at a time: the marks are radio buttons.
    m_view->setStyle(new RadioMarkStyle(m_view));
    m_view->setModel(m_model);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    QHeaderView* header = m_view->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // -1 shows no sort column at first, which matches the list's build order.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setMinimumSectionSize(20);
    header->setStretchLastSection(false);
    layout->addWidget(m_view);

    // Replaceable. An invalid color means the dialog was cancelled, and DialogClicked ignores it.
    // ShowAlphaChannel lets an alpha be chosen too.
    chooseColor = [this](const QColor& initial) {
        return QColorDialog::getColor(initial, this, QStringLiteral("Color"),
                                      QColorDialog::ShowAlphaChannel);
    };

    connect(m_model, &ColorListModel::itemChecked, this, &ColorPage::ItemChecked);
    connect(m_format, &QComboBox::activated, this, &ColorPage::FormatChanged);
    connect(m_dialogButton, &QToolButton::clicked, this, &ColorPage::DialogClicked);
    connect(m_dropper, &Dropper::colorTaken, this, &ColorPage::takeColor);
    connect(m_dropper, &Dropper::unavailable, this, &ColorPage::message);
    connect(header, &QHeaderView::sectionClicked, this, [this, header](int column) {
        m_model->headerClick(column);
        const ColorList& list = m_model->list();
        // After the model sorts, the indicator is taken from the list itself, so it follows the
        // list's column and direction. The current row is then scrolled back into view.
        header->setSortIndicator(list.SortColumn(),
                                 list.Descending() ? Qt::DescendingOrder : Qt::AscendingOrder);
        if (m_view->currentIndex().isValid())
            m_view->scrollTo(m_view->currentIndex());
    });
    // The value box's arrows write a stepped color in the format box's form.
    if (m_valueBar)
        m_valueBar->valueEdit()->setColorWriter(
            [this](Color color, std::uint8_t alpha) { return writeStepped(color, alpha); });
    // The marks follow the value box, whoever changed it.
    if (m_valueBar)
        if (auto* edit = m_valueBar->valueEdit()->findChild<QLineEdit*>())
            connect(edit, &QLineEdit::textChanged, this, [this] {
                // Only while visible, so a hidden page skips the work; pageShown synchronises the
                // marks again anyway.
                if (isVisible())
                    synchroniseMarks();
            });
}

ColorFormat ColorPage::format() const {
    // A box with no current row gives -1, which is taken as the first format.
    return ColorFormat(std::max(0, m_format->currentIndex()));
}

void ColorPage::pageShown() {
    m_session.SetSubPage(ValuesPage::Colors);
    FocusFittingDeclaration(m_session, IsColorProperty);
    if (m_valueBar)
        m_valueBar->refresh();
    // The first showing only: the list is built, the name column is set to 200 pixels and each
    // number column to 44, and the dialog button gets its icon now that the icons have been read.
    if (!m_model->built()) {
        m_model->build();
        m_view->setColumnWidth(0, 200);
        for (int column = 1; column < ColorColumnCount; ++column)
            m_view->setColumnWidth(column, 44);
        if (const QIcon icon = m_dialogIcon(); !icon.isNull())
            m_dialogButton->setIcon(icon);
    }
    synchroniseMarks();
    // The list takes the focus and its first marked item becomes current, so keyboard use starts
    // at the value's color.
    m_view->setFocus(Qt::OtherFocusReason);
    const QModelIndex first = m_model->firstChecked();
    if (first.isValid()) {
        m_view->setCurrentIndex(first);
        m_view->scrollTo(first);
    }
}

void ColorPage::synchroniseMarks() {
    // Does nothing before the list is built. The model reads the value text from the session's
    // bar.
    if (m_model->built())
        m_model->synchroniseMarks(m_session.Bar().ValueEdit);
}

void ColorPage::Write(const std::string& text) {
    // Written into the session first. The bar is refreshed so its box shows the new text, and then
    // the marks follow it.
    WritePickedValue(m_session, text, "color");
    if (m_valueBar)
        m_valueBar->refresh();
    synchroniseMarks();
}

void ColorPage::ItemChecked(const QModelIndex& index) {
    const ColorItem* item = m_model->itemAt(index);
    if (!item)
        return;
    // Without a style sheet to write into, the list keeps the focus while one is made.
    if (!m_session.Active().Style)
        m_view->setFocus(Qt::OtherFocusReason);
    // The item's text in the chosen format is written, and the checked row becomes current.
    Write(ItemText(*item, format()));
    m_view->setCurrentIndex(index);
}

void ColorPage::FormatChanged() {
    // When RewriteColorValue gives nothing, the value is left as it is.
    if (auto text = RewriteColorValue(m_session.Bar().ValueEdit, format()))
        Write(*text);
}

void ColorPage::takeColor(const QColor& color) {
    // Only a value that is a color already is rewritten: an empty or other value stays.
    const ParsedColor value = ParseColorText(m_session.Bar().ValueEdit, true, 0);
    if (value.form == ColorTextForm::None || !color.isValid())
        return;
    const Color rgb = RGB(color.red(), color.green(), color.blue());
    // The taken color's alpha goes with it, so a dialog choice with transparency keeps its alpha.
    Write(ColorInFormat(rgb, std::uint8_t(color.alpha()), format()));
    if (m_valueBar)
        m_valueBar->focusBox(ValueBox::Value);
}

void ColorPage::DialogClicked() {
    // Parsed with ColorInherit as the fallback. Keywords and text that is no color open the dialog
    // at grey (128, 128, 128), while a real color opens with its own alpha.
    const ParsedColor value = ParseColorText(m_session.Bar().ValueEdit, true, ColorInherit);
    QColor initial(128, 128, 128);
    if (value.form != ColorTextForm::None && value.color != ColorInherit &&
        value.color != ColorCurrent && value.color != ColorTransparent)
        initial =
            QColor(RedOf(value.color), GreenOf(value.color), BlueOf(value.color), value.alpha);
    // The choice goes through takeColor, so it is written only when the value already is a color;
    // otherwise it is dropped.
    const QColor chosen = chooseColor(initial);
    if (chosen.isValid())
        takeColor(chosen);
}

void ColorPage::findMark(bool next, bool fromStart, bool focusList) {
    if (!m_model->built())
        return;
    // The search starts after the current row: a child gives the pair (heading row, child row),
    // and a top-level row gives (row, -1). With fromStart or no current row, nullopt is passed.
    std::optional<std::pair<int, int>> start;
    const QModelIndex current = m_view->currentIndex();
    if (current.isValid() && !fromStart) {
        const QModelIndex parent = current.parent();
        start = parent.isValid() ? std::pair{parent.row(), current.row()}
                                 : std::pair{current.row(), -1};
    }
    if (const auto found = m_model->list().FindMarked(start, next)) {
        const QModelIndex index = m_model->indexOf(found->first, found->second);
        m_view->setCurrentIndex(index);
        m_view->scrollTo(index);
    } else {
        // When no marked item is found, the selection and the current row are cleared.
        m_view->clearSelection();
        m_view->setCurrentIndex(QModelIndex());
    }
    if (focusList)
        m_view->setFocus(Qt::OtherFocusReason);
}

std::string ColorPage::writeStepped(Color color, std::uint8_t alpha) const {
    // Reads the format box on each call, so a change of format applies to the very next step.
    return ColorInFormat(color, alpha, format());
}

} // namespace plimo
