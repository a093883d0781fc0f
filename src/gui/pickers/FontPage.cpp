/*
 * Builds and drives the Fonts page: a tree of installed fonts from FontTreeModel, a toolbar of
 * filter buttons and a preview height, and a side panel with the value's family list, a glyph
 * sample and the focused font's character sets. The first pageShown builds the tree. After that,
 * loadFontList reads the value box, splits it into the part before the families and the family
 * list, and marks those fonts in the tree. Checking a font in the tree edits that list, writes it
 * back through WritePickedValue and reloads the list. Focus moves in the tree refresh the side
 * panel unless m_followFocus is off, as it is while a double-click in the list moves the tree's
 * current row.
 */
#include "gui/pickers/FontPage.h"

#include "core/app/PickerCommands.h"
#include "core/app/Session.h"
#include "core/engine/StringUtils.h"
#include "core/pickers/FontCharsets.h"
#include "core/pickers/FontFamilies.h"
#include "core/pickers/FontKinds.h"
#include "gui/common/IconLibrary.h"
#include "gui/pickers/FontTreeModel.h"
#include "gui/pickers/InstalledFonts.h"
#include "gui/themes/ValueSpinBox.h"
#include "gui/themes/ValueToolBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace plimo {

namespace {

// The delegate's row height, and the floor a preview height must exceed before rows grow.
constexpr int kDefaultRowHeight = 22;

// The tree's rows are all one height: the default, or the preview's when it is taller.
class FontRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // PreviewChanged sets this field. Every row reports it, which the view's uniform row heights
    // rely on.
    int rowHeight = kDefaultRowHeight;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(rowHeight);
        return size;
    }
};

// name is the action's object name, which button() looks up. down is the initial checked state.
struct ButtonFacts {
    const char* name;
    const char* caption;
    const char* hint;
    bool down;
};
// The filter buttons, then the preview; a button without a hint shows its caption.
constexpr ButtonFacts kButtons[] = {
    {"DefaultFont", "Default Fonts", "OS default fonts", false},
    {"Raster", "Raster Font", "", true},
    {"VectorFont", "Vector Font", "", true},
    {"TrueType", "TrueType", "", true},
    {"OpenType", "OpenType", "", true},
    {"FontPreview", "Font Preview", "", false},
};

// Converts UTF-8 text with its explicit length, so the view needs no terminating null.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

FontPage::FontPage(Session& session, IconLibrary& icons, const ImageSource& imageOf,
                   ValueToolBar* valueBar, QWidget* parent)
    : QWidget(parent), m_session(session), m_icons(icons), m_imageOf(imageOf),
      m_valueBar(valueBar) {
    setObjectName(QStringLiteral("FontsTabSheet"));
    setStatusTip(QStringLiteral("Font set values"));
    // installedFonts is a member so the source of fonts can be swapped. pageShown calls it once,
    // at the first build.
    installedFonts = [] { return InstalledFonts(); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    BuildToolBar();
    layout->addWidget(m_toolBar);

    m_model = new FontTreeModel(this);
    m_model->setIcons(&icons, imageOf);
    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("FontTree"));
    m_view->setStatusTip(QStringLiteral("Grouped system fonts"));
    m_view->setHeaderHidden(true);
    // PreviewChanged casts the view's delegate back to FontRowDelegate, so it must stay this
    // delegate.
    m_view->setItemDelegate(new FontRowDelegate(m_view));
    m_view->setModel(m_model);
    m_view->setUniformRowHeights(true);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_view);
    splitter->addWidget(BuildSidePanel());
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter, 1);

    connect(m_model, &FontTreeModel::fontChecked, this, &FontPage::FontChecked);
    // m_followFocus lets FontListDoubleClicked move the current row without changing the sample or
    // the character sets.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (m_followFocus)
                    FocusChanged(current);
            });
    connect(m_list, &QListWidget::itemDoubleClicked, this, &FontPage::FontListDoubleClicked);
    // The list and the marks follow the value box, whoever changed it.
    if (m_valueBar)
        if (auto* edit = m_valueBar->valueEdit()->findChild<QLineEdit*>())
            connect(edit, &QLineEdit::textChanged, this, [this] {
                // A hidden page skips the reload; pageShown reloads when it appears.
                if (isVisible())
                    loadFontList();
            });
}

void FontPage::BuildToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("FontToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const ButtonFacts& facts : kButtons) {
        auto* action = m_toolBar->addAction(QString::fromLatin1(facts.caption));
        action->setObjectName(QString::fromLatin1(facts.name));
        action->setCheckable(true);
        // The state is set before toggled is connected, so construction never runs FilterClicked
        // or PreviewChanged.
        action->setChecked(facts.down);
        // An empty hint (first character null) falls back to the caption.
        const QString hint = QString::fromLatin1(*facts.hint ? facts.hint : facts.caption);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        if (QString::fromLatin1(facts.name) == QLatin1String("FontPreview"))
            connect(action, &QAction::toggled, this, &FontPage::PreviewChanged);
        else
            connect(action, &QAction::toggled, this, &FontPage::FilterClicked);
    }
    m_previewHeight = new QSpinBox(m_toolBar);
    m_previewHeight->setObjectName(QStringLiteral("FontPreviewHeight"));
    m_previewHeight->setToolTip(QStringLiteral("Font Preview Height"));
    m_previewHeight->setStatusTip(QStringLiteral("Font Preview Height"));
    // The height box starts at 16 and stays disabled until the preview button is checked.
    m_previewHeight->setRange(0, 512);
    m_previewHeight->setValue(16);
    m_previewHeight->setEnabled(false);
    m_toolBar->addWidget(m_previewHeight);
    connect(m_previewHeight, &QSpinBox::valueChanged, this, &FontPage::PreviewChanged);
}

// Icons are looked up by caption, a negative index means there is none, and nothing is set without
// an image source.
void FontPage::SetButtonImages() {
    for (const ButtonFacts& facts : kButtons)
        if (const int image = m_icons.IconIndexOf(facts.caption); image >= 0 && m_imageOf)
            button(QString::fromLatin1(facts.name))->setIcon(m_imageOf(image));
}

QWidget* FontPage::BuildSidePanel() {
    auto* panel = new QWidget(this);
    auto* side = new QVBoxLayout(panel);
    side->setContentsMargins(0, 0, 0, 0);
    side->setSpacing(2);
    m_list = new QListWidget(panel);
    m_list->setObjectName(QStringLiteral("FontList"));
    m_list->setStatusTip(QStringLiteral("List of the active value"));
    side->addWidget(m_list, 2);

    m_glyph = new QLabel(QStringLiteral("A"), panel);
    m_glyph->setObjectName(QStringLiteral("PanelA"));
    m_glyph->setAlignment(Qt::AlignCenter);
    m_glyph->setFrameShape(QFrame::StyledPanel);
    m_glyph->setMinimumHeight(96);
    m_glyph->setToolTip(QStringLiteral("Click for the next character"));
    m_glyph->setAutoFillBackground(true);
    m_glyph->installEventFilter(this);
    side->addWidget(m_glyph, 2);
    m_glyphName = new QLabel(panel);
    m_glyphName->setObjectName(QStringLiteral("PanelFontName"));
    m_glyphName->setAlignment(Qt::AlignCenter);
    side->addWidget(m_glyphName);

    m_charsets = new QListWidget(panel);
    m_charsets->setObjectName(QStringLiteral("CharsetList"));
    m_charsets->setStatusTip(QStringLiteral("Charset list of the active font"));
    // One row per character set number, shown only for the focused font's sets.
    for (int number = 0; number < 256; ++number) {
        // Row i holds character set number i, so FocusChanged can show item(charset) directly.
        m_charsets->addItem(Text(CharsetName(number)));
        m_charsets->item(number)->setHidden(true);
    }
    m_charsets->installEventFilter(this);
    side->addWidget(m_charsets, 1);
    return panel;
}

QAction* FontPage::button(const QString& name) const {
    return m_toolBar->findChild<QAction*>(name);
}

bool FontPage::eventFilter(QObject* watched, QEvent* event) {
    // Clicks on the sample step it to the next character; the event still goes on to the base
    // filter.
    if (watched == m_glyph && event->type() == QEvent::MouseButtonPress)
        StepGlyph();
    // Leaving the character set list clears its selection.
    if (watched == m_charsets && event->type() == QEvent::FocusOut)
        m_charsets->clearSelection();
    return QWidget::eventFilter(watched, event);
}

// The value bar is refreshed before loadFontList reads it. The first showing builds the tree and
// then applies the toolbar filters, and the view then moves to a checked font found with no start
// position.
void FontPage::pageShown() {
    m_session.SetSubPage(ValuesPage::Fonts);
    FocusFittingDeclaration(m_session, IsFontProperty);
    if (m_valueBar)
        m_valueBar->refresh();
    if (!m_model->built()) {
        // The icons have been read by the first showing.
        SetButtonImages();
        m_model->build(installedFonts());
        FilterClicked();
    }
    loadFontList();
    m_view->setFocus(Qt::OtherFocusReason);
    if (const auto first = m_model->tree().FindChecked(std::nullopt, false))
        ShowCurrent(m_model->indexOf(*first));
}

// For a "font" property the value is a shorthand: SplitFontShorthand keeps the part before the
// families in m_beforeFamilies, so FontChecked can rejoin it. Any other property's value is read
// whole as the family list.
void FontPage::loadFontList() {
    const std::string& value = m_session.Bar().ValueEdit;
    FontShorthandParts parts{{}, value};
    if (SameText(TrimView(m_session.Bar().PropertyEdit), "font"))
        parts = SplitFontShorthand(value);
    m_beforeFamilies = parts.before;
    m_names = ReadFontList(parts.families);
    m_list->clear();
    for (const std::string& name : m_names)
        m_list->addItem(Text(name));
    // Marks need a built tree; pageShown builds it before calling here.
    if (m_model->built())
        m_model->setMarks(m_names);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

// An invalid index clears both the selection and the current row, so no earlier row stays
// highlighted.
void FontPage::ShowCurrent(const QModelIndex& index) {
    if (!index.isValid()) {
        m_view->clearSelection();
        m_view->setCurrentIndex(QModelIndex());
        return;
    }
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

// CheckFontName edits m_names, and added is the last index of the edited list when checking, for
// example 2 after a third name was added to two. After the value is written and reread, that row
// is selected if the reloaded list reaches it.
void FontPage::FontChecked(const QModelIndex& index, bool checked) {
    m_view->setFocus(Qt::OtherFocusReason);
    m_view->setCurrentIndex(index);
    const std::string name(m_model->tree().NameAt(m_model->pathOf(index)));
    CheckFontName(m_names, name, checked);
    const int added = checked ? int(m_names.size()) - 1 : -1;
    WritePickedValue(m_session, JoinFontShorthand({m_beforeFamilies, WriteFontList(m_names)}),
                     "font-family");
    if (m_valueBar)
        m_valueBar->refresh();
    loadFontList();
    if (added >= 0 && added < m_list->count())
        m_list->setCurrentRow(added);
}

// Rows without a heading change nothing. A heading row has no font node, so it shows the generic
// face of its heading's family.
void FontPage::FocusChanged(const QModelIndex& current) {
    const FontPath path = m_model->pathOf(current);
    if (path.heading < 0)
        return;
    const std::string name(m_model->tree().NameAt(path));
    const FontNode* node = m_model->tree().NodeAt(path);
    // A heading shows the face this desktop draws its family with.
    QFont face(
        node ? Text(name)
             : GenericSampleFace(m_model->tree().Headings()[std::size_t(path.heading)].Family));
    // The sample is drawn at 64 pixels and resets to "A" for each newly focused font.
    face.setPixelSize(64);
    m_glyph->setFont(face);
    m_glyph->setText(QStringLiteral("A"));
    m_glyphName->setText(Text(name));
    for (int row = 0; row < m_list->count(); ++row)
        if (SameText(m_list->item(row)->text().toStdString(), name)) {
            m_list->setCurrentRow(row);
            break;
        }
    // All sets are hidden, then the focused font's numbers are shown; numbers outside 0 to 255 are
    // skipped.
    for (int number = 0; number < m_charsets->count(); ++number)
        m_charsets->item(number)->setHidden(true);
    if (node)
        for (int charset : node->Face.Charsets)
            if (charset >= 0 && charset < m_charsets->count())
                m_charsets->item(charset)->setHidden(false);
    m_charsets->clearSelection();
}

// Only the low byte of the first character's code is passed on, and empty text passes an empty
// string. The first byte of the result is shown as an unsigned character code.
void FontPage::StepGlyph() {
    const QString text = m_glyph->text();
    const std::string glyph =
        text.isEmpty() ? std::string() : std::string(1, char(text.at(0).unicode() & 0xFF));
    const std::string next = NextSampleGlyph(glyph);
    m_glyph->setText(QString(QChar(static_cast<unsigned char>(next.front()))));
}

void FontPage::FilterClicked() {
    FontFilter filter;
    filter.defaultOnly = button(QStringLiteral("DefaultFont"))->isChecked();
    filter.raster = button(QStringLiteral("Raster"))->isChecked();
    filter.vector = button(QStringLiteral("VectorFont"))->isChecked();
    filter.trueType = button(QStringLiteral("TrueType"))->isChecked();
    filter.openType = button(QStringLiteral("OpenType"))->isChecked();
    // The buttons are read even before the tree is built, but the filter is applied only to a
    // built tree.
    if (!m_model->built())
        return;
    m_model->filter(filter);
    ApplyHiddenRows();
    if (m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
}

void FontPage::ApplyHiddenRows() {
    const FontTree& tree = m_model->tree();
    // Paths with a negative head are skipped; each other row is hidden or shown by the tree's
    // visibility.
    for (const FontPath& path : tree.Walk()) {
        if (path.head < 0)
            continue;
        const QModelIndex index = m_model->indexOf(path);
        m_view->setRowHidden(index.row(), index.parent(), !tree.VisibleAt(path));
    }
}

void FontPage::PreviewChanged() {
    const bool on = button(QStringLiteral("FontPreview"))->isChecked();
    m_previewHeight->setEnabled(on);
    auto* rows = static_cast<FontRowDelegate*>(m_view->itemDelegate());
    const int height = m_previewHeight->value();
    // The height counts only when it exceeds both the view's font height and the default: 40 gives
    // 40-pixel rows, while 16 leaves them at 22.
    if (!on)
        rows->rowHeight = kDefaultRowHeight;
    else if (height > m_view->fontMetrics().height() && height > kDefaultRowHeight)
        rows->rowHeight = height;
    // Rows lower than the default keep the height they have.
    m_model->setPreviewHeight(on ? height : 0);
    // Uniform heights are cached, so the layout is redone for the new height to take effect.
    m_view->doItemsLayout();
    if (m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
}

void FontPage::FontListDoubleClicked() {
    if (m_list->count() == 0)
        return;
    if (!m_list->currentItem())
        m_list->setCurrentRow(0);
    const std::string name = m_list->currentItem()->text().toStdString();
    std::optional<FontPath> after;
    if (m_view->currentIndex().isValid())
        after = m_model->pathOf(m_view->currentIndex());
    // The sample and the character sets keep showing the font they showed.
    m_followFocus = false;
    // The search starts from the tree's current row when there is one; no match clears the current
    // row.
    const auto found = m_model->tree().FindNamed(after, name);
    ShowCurrent(found ? m_model->indexOf(*found) : QModelIndex());
    m_followFocus = true;
}

void FontPage::findMark(bool next, bool fromStart, bool focusTree) {
    if (!m_model->built())
        return;
    std::optional<FontPath> start;
    // fromStart ignores the current row, and next is passed to FindChecked as its direction.
    if (m_view->currentIndex().isValid() && !fromStart)
        start = m_model->pathOf(m_view->currentIndex());
    const auto found = m_model->tree().FindChecked(start, next);
    ShowCurrent(found ? m_model->indexOf(*found) : QModelIndex());
    if (focusTree)
        m_view->setFocus(Qt::OtherFocusReason);
}

void FontPage::copy() {
    QString text;
    if (m_list->hasFocus()) {
        if (m_list->currentItem())
            text = m_list->currentItem()->text();
    } else if (m_view->currentIndex().isValid()) {
        text = m_view->currentIndex().data().toString();
    }
    // The list's current text is copied when the list has focus, otherwise the tree's current
    // display text; empty text leaves the clipboard as it was.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

} // namespace plimo
