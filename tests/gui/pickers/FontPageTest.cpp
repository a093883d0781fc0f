/*
 * Drives a full MainWindow, opened on a temporary stylesheet, through its font page. Each case
 * focuses a declaration in the project tree, brings the font page forward, and then checks the
 * font tree, the list of names, the check marks and the value written back to the value bar and
 * the project. init gives every case a fresh folder and window, and cleanup tears them down and
 * fails on any dialog the watcher did not expect. Right after opening, the page's installedFonts
 * source is replaced by FakeFonts, so the tree is the same on every machine; only
 * theInstalledFontsAreListed swaps the real InstalledFonts back in.
 */
#include "gui/pickers/FontPage.h"

#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "gui/code/CodeEditor.h"
#include "gui/common/ActionRegistry.h"
#include "gui/pickers/FontTreeModel.h"
#include "gui/pickers/InstalledFonts.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ThemePages.h"
#include "gui/themes/ValueSpinBox.h"
#include "gui/themes/ValueToolBar.h"
#include "support/DialogWatch.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace plimo;

namespace {

// A fixed set of fonts, so that nothing depends on this machine's.
std::vector<FontFace> FakeFonts() {
    using T = FontType;
    using G = GenericFamily;
    // Nine faces over five generic families; modelPassesTheTester expects five top-level rows, one
    // per family used here. Font9 is the only Raster face, which the Raster filter relies on, and
    // Arial's {0, 1, 204} are shown as ANSI, Western and Cyrillic in the charset check.
    return {
        {"Arial", T::TrueType, G::SansSerif, {0, 1, 204}},
        {"Arial Black", T::TrueType, G::SansSerif, {0, 1}},
        {"Arial Narrow", T::OpenType, G::SansSerif, {0}},
        {"Comic Sans MS", T::TrueType, G::Cursive, {0, 1}},
        {"DejaVu Serif", T::TrueType, G::Serif, {0, 1, 161, 204}},
        {"DejaVu Sans Mono", T::TrueType, G::Monospace, {0, 1}},
        {"Font10", T::TrueType, G::Serif, {0}},
        {"Font9", T::Raster, G::Serif, {0}},
        {"Wingdings", T::TrueType, G::Fantasy, {2}},
    };
}

} // namespace

// Each private slot is one Qt Test case, run between init and cleanup; the private helpers act on
// m_window and m_page, so they are only valid after Open.
class FontPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void modelPassesTheTester();
    void theInstalledFontsAreListed();
    void switchingToThePageFocusesTheFontDeclarationAndMarksItsNames();
    void checkingAndUncheckingFontsWritesTheValue();
    void filtersHideFontsAndAMemberTakesItsHeadsPlace();
    void focusingAFontShowsItsSampleAndCharacterSets();
    void doubleClickingANameFindsItInTheTree();
    void thePreviewDrawsRowsInTheirOwnFace();
    void changeOnAFontDeclarationOpensThePage();
    void findFirstAndNextGoFromMarkToMark();
    void aFontShorthandKeepsItsSizeAndWeight();
    void copyPutsTheFocusedNameOnTheClipboard();

private:
    void Open();
    void Focus(const QString& property);
    void ShowFonts();
    QString Value() const;
    QModelIndex Node(const QString& name) const;
    bool Checked(const QString& name) const;
    QStringList ListItems() const;
    void Select(const QModelIndex& index);

    // Owns the folder holding css/main.css; cleanup resets it only after the window that opened
    // the sheet is gone.
    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    std::string m_sheetPath;
    // Started once for the whole run and cleared before each case, so a dialog reported by one
    // case does not leak into the next.
    DialogWatch m_dialogs;
    // Not owned: it points into m_window's theme pages and is replaced on each Open, so it must
    // not be used after cleanup resets the window.
    FontPage* m_page = nullptr;
};

void FontPageTest::initTestCase() {
    // Runs once before any case; the dialog watch must be running before the first window can
    // raise a dialog.
    SetProgramFolder(PLIMO_DATA);
    m_dialogs.Start();
}

void FontPageTest::init() {
    m_dialogs.Clear();
    m_dir = std::make_unique<TempDir>();
    // h1 carries a non-font declaration (width) next to font-family, and p carries a font
    // shorthand; the cases pick declarations by these names, so changing this text changes what
    // they see.
    m_sheetPath = m_dir->Write("css/main.css",
                               "h1 { width: 5px; font-family: Arial, 'Comic Sans MS', serif }\n"
                               "p { font: bold 12px/1.5 Arial, sans-serif }\n");
    Open();
}

void FontPageTest::cleanup() {
    if (m_window) {
        // Any close question is answered No, so a case that edited the sheet ends without waiting
        // on a prompt.
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    m_dir.reset();
    // Runs after the window and folder are gone, so dialogs raised during teardown are counted
    // too.
    QVERIFY2(m_dialogs.Unexpected().isEmpty(), qPrintable(m_dialogs.Unexpected().join(", ")));
}

void FontPageTest::Open() {
    m_window = std::make_unique<MainWindow>(QStringList{QString::fromStdString(m_sheetPath)});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // QTRY_VERIFY polls until the window reports it has started, since that happens after it is
    // shown.
    QTRY_VERIFY(m_window->started());
    m_page = m_window->themePages()->fontPage();
    QVERIFY(m_page);
    // Must be set before ShowFonts, because showing the page is what builds the model (ShowFonts
    // checks built()).
    m_page->installedFonts = FakeFonts;
}

// Selects a property of the h1 rule in the project tree, or the rule itself when property is
// empty. It expands the directory and the sheet before the rule is looked up, and the rule before
// its property is looked up.
void FontPageTest::Focus(const QString& property) {
    ProjectTreeModel& model = *m_window->projectModel();
    const QModelIndex directory = model.index(0, 0);
    const QModelIndex sheet = Child(model, directory, "main.css");
    m_window->projectView()->expand(directory);
    m_window->projectView()->expand(sheet);
    const QModelIndex rule = Child(model, sheet, "h1");
    QVERIFY(rule.isValid());
    m_window->projectView()->expand(rule);
    const QModelIndex target = property.isEmpty() ? rule : Child(model, rule, property);
    QVERIFY(target.isValid());
    m_window->projectView()->setFocus();
    m_window->projectView()->selectionModel()->setCurrentIndex(target,
                                                               QItemSelectionModel::ClearAndSelect);
}

// Switches the window to page 2 and its values pages to the font page. It then expands every node
// so that each font row has a visual rect that the clicks can hit.
void FontPageTest::ShowFonts() {
    m_window->pages()->setCurrentIndex(2);
    m_window->valuesPages()->setCurrentWidget(m_page);
    QVERIFY(m_page->isVisible());
    QVERIFY(m_page->model()->built());
    m_page->view()->expandAll();
}

// The value edit is where the page writes the declaration's new value, so it shows the effect of
// each check or uncheck.
QString FontPageTest::Value() const {
    return m_window->valueBar()->valueEdit()->text();
}

QModelIndex FontPageTest::Node(const QString& name) const {
    return FindCaption(*m_page->model(), name);
}

// Only Qt::Checked counts; any other check state reads as unchecked.
bool FontPageTest::Checked(const QString& name) const {
    return Node(name).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

QStringList FontPageTest::ListItems() const {
    QStringList items;
    for (int row = 0; row < m_page->fontList()->count(); ++row)
        items << m_page->fontList()->item(row)->text();
    return items;
}

// Scrolls first so the row's rect lies inside the viewport, then clicks its centre and checks that
// the click made it current.
void FontPageTest::Select(const QModelIndex& index) {
    QTreeView* view = m_page->view();
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QCOMPARE(view->currentIndex(), index);
}

void FontPageTest::modelPassesTheTester() {
    FontTreeModel model;
    // The tester is attached before build, so every reset caused by build, filter, marks and
    // preview height below is checked as it happens.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.build(FakeFonts());
    QCOMPARE(model.rowCount(), 5);
    model.filter({true, false, true, true, true});
    model.setMarks({"arial", "serif"});
    model.setPreviewHeight(30);
    // An empty filter after the five-flag one leaves the tree in its unfiltered shape for the path
    // walk.
    model.filter({});
    // Every node's path leads back to its index.
    for (const FontPath& path : model.tree().Walk()) {
        const QModelIndex index = model.indexOf(path);
        QVERIFY(index.isValid());
        QCOMPARE(model.pathOf(index), path);
    }
    const QModelIndex arial = FindCaption(model, "Arial");
    QCOMPARE(model.rowCount(arial), 2);
    // setPreviewHeight(30) gives font rows a pixel size of 30.
    QCOMPARE(arial.data(Qt::FontRole).value<QFont>().pixelSize(), 30);
    QCOMPARE(model.index(0, 0).data(Qt::FontRole), QVariant()); // headings keep the tree's font
}

// Uses this machine's fonts and skips when the DejaVu families are missing. It also saves a
// screenshot, FontPageInstalled.png, next to the test binary.
void FontPageTest::theInstalledFontsAreListed() {
    // This machine's fonts as fontconfig gives them (the test machine has DejaVu).
    const std::vector<FontFace> fonts = InstalledFonts();
    QVERIFY(!fonts.empty());
    auto find = [&](const std::string& name) -> const FontFace* {
        for (const FontFace& face : fonts)
            if (face.Name == name)
                return &face;
        return nullptr;
    };
    const FontFace* sans = find("DejaVu Sans");
    const FontFace* mono = find("DejaVu Sans Mono");
    const FontFace* serif = find("DejaVu Serif");
    if (!sans || !mono || !serif)
        QSKIP("the DejaVu fonts are not installed");
    // Enums are compared as ints so that QCOMPARE can print them on a mismatch.
    QCOMPARE(int(sans->Family), int(GenericFamily::SansSerif));
    QCOMPARE(int(mono->Family), int(GenericFamily::Monospace));
    QCOMPARE(int(serif->Family), int(GenericFamily::Serif));
    QCOMPARE(int(sans->Type), int(FontType::TrueType));
    // DejaVu covers Latin, Greek and Cyrillic letters.
    for (int charset : {0, 1, 161, 204})
        QVERIFY2(std::count(sans->Charsets.begin(), sans->Charsets.end(), charset) == 1,
                 qPrintable(QString::number(charset)));
    // A family's styles (Bold, Oblique, Condensed) are one entry.
    QCOMPARE(std::count_if(fonts.begin(), fonts.end(),
                           [](const FontFace& f) { return f.Name == "DejaVu Sans"; }),
             1);
    // The generic headings' samples are faces this desktop has, not names it lacks.
    const QString sample = GenericSampleFace(GenericFamily::Monospace);
    // GenericSampleFace must name a face that InstalledFonts actually returns, or the monospace
    // heading would be drawn in a face that is not there.
    QVERIFY2(find(sample.toStdString()), qPrintable(sample));

    // The page over them, each font drawn in its own face.
    m_page->installedFonts = InstalledFonts;
    Focus("font-family");
    ShowFonts();
    const QModelIndex dejaVu = Node("DejaVu Sans");
    QModelIndex heading = dejaVu;
    // Climbs to the top-level row, which is the generic-family heading DejaVu Sans sits under.
    while (heading.parent().isValid())
        heading = heading.parent();
    QCOMPARE(heading.data().toString(), QString("sans-serif"));
    // The FontPreview button turns the preview on and enables the height box. 26 is above the
    // 22-pixel plain row height, so the row grows to exactly 26.
    QTest::mouseClick(m_page->toolBar()->widgetForAction(m_page->button("FontPreview")),
                      Qt::LeftButton);
    m_page->previewHeight()->setValue(26);
    QCOMPARE(m_page->view()->visualRect(dejaVu).height(), 26);
    m_page->view()->setCurrentIndex(dejaVu);
    QApplication::processEvents();
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).filePath("FontPageInstalled.png");
    QVERIFY(m_window->grab().save(file));
}

void FontPageTest::switchingToThePageFocusesTheFontDeclarationAndMarksItsNames() {
    // Width is focused, yet showing the page moves the project's focus to font-family in the same
    // rule.
    Focus("width");
    ShowFonts();
    ProjectItem* focused = m_window->session().GetProject().Focused();
    QVERIFY(focused);
    QCOMPARE(focused->Name().str(), std::string("font-family"));
    // The list holds the declaration's names in written order, with the quotes around Comic Sans
    // MS removed.
    QCOMPARE(ListItems(), (QStringList{"Arial", "Comic Sans MS", "serif"}));
    QVERIFY(Checked("Arial"));
    QVERIFY(Checked("Comic Sans MS"));
    QVERIFY(Checked("serif"));
    QVERIFY(!Checked("Arial Black"));
    QVERIFY(!Checked("sans-serif"));
    // The tree has the focus on its first mark in tree order.
    QCOMPARE(m_page->view()->currentIndex(), Node("serif"));
    QVERIFY(m_page->view()->hasFocus());

    // The list and marks follow what is typed into the value box.
    ValueSpinBox* box = m_window->valueBar()->valueEdit();
    box->setFocus();
    box->setText(QString());
    // Typing replaces the whole value, and the list and marks are rebuilt from the new text: Arial
    // loses its mark because it is no longer named.
    QTest::keyClicks(box, "'Arial Black', monospace");
    QCOMPARE(ListItems(), (QStringList{"Arial Black", "monospace"}));
    QVERIFY(Checked("Arial Black"));
    QVERIFY(Checked("monospace"));
    QVERIFY(!Checked("Arial"));
}

void FontPageTest::checkingAndUncheckingFontsWritesTheValue() {
    Focus("font-family");
    ShowFonts();
    QTreeView* view = m_page->view();
    // A click on the check box of a family member.
    const QModelIndex font10 = Node("Font10");
    // The check indicator's rect comes from the style, because a click on the row's centre would
    // only select it without toggling the box.
    view->scrollTo(font10);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(font10);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box =
        view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    // Writing the value rewrites every name: Font10 is appended last, and 'Comic Sans MS' comes
    // back in double quotes.
    QCOMPARE(Value(), QString("Arial, \"Comic Sans MS\", serif, Font10"));
    QVERIFY(Checked("Font10"));
    QCOMPARE(m_page->fontList()->currentItem()->text(), QString("Font10"));
    ProjectItem* declaration = m_window->session().GetProject().Focused();
    // The project's declaration holds the same text as the value edit, so the change reaches the
    // model and not only the widget.
    QCOMPARE(declaration->Data.Value.str(), std::string("Arial, \"Comic Sans MS\", serif, Font10"));

    // The keyboard unchecks a font: every name of it goes.
    Select(Node("Arial"));
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(Value(), QString("\"Comic Sans MS\", serif, Font10"));
    QVERIFY(!Checked("Arial"));
    // A heading is a name like any other.
    Select(Node("monospace"));
    QTest::keyClick(view, Qt::Key_Space);
    // A checked heading is appended as its bare generic name, without quotes.
    QCOMPARE(Value(), QString("\"Comic Sans MS\", serif, Font10, monospace"));
    QCOMPARE(ListItems(), (QStringList{"Comic Sans MS", "serif", "Font10", "monospace"}));

    // The code view shows the rule as it is now.
    m_window->pages()->setCurrentIndex(3);
    const QString code = m_window->codeView()->text();
    QTRY_VERIFY2(m_window->codeView()->text().contains(
                     "font-family: \"Comic Sans MS\", serif, Font10, monospace"),
                 qPrintable(m_window->codeView()->text()));
    Q_UNUSED(code);
}

void FontPageTest::filtersHideFontsAndAMemberTakesItsHeadsPlace() {
    Focus("font-family");
    ShowFonts();
    QTreeView* view = m_page->view();
    FontTreeModel* model = m_page->model();
    // Row 0 of the top level is the serif heading, and its row 1 is a font that has another face
    // beneath it.
    const QModelIndex serif = model->index(0, 0);
    const QModelIndex head = model->index(1, 0, serif); // Font9, Font10 below it
    QCOMPARE(head.data().toString(), QString("Font9"));
    auto click = [&](const char* name) {
        QWidget* button = m_page->toolBar()->widgetForAction(m_page->button(name));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    auto hidden = [&](const QModelIndex& index) {
        return view->isRowHidden(index.row(), index.parent());
    };
    // Clicking Raster unchecks the button and hides raster faces. Font9 is the only one, so Font10
    // takes over the row's caption and Font9 becomes its hidden first child.
    click("Raster");
    QVERIFY(!m_page->button("Raster")->isChecked());
    QCOMPARE(head.data().toString(), QString("Font10"));
    QVERIFY(!hidden(head));
    QCOMPARE(model->index(0, 0, head).data().toString(), QString("Font9"));
    QVERIFY(hidden(model->index(0, 0, head)));

    // Only the known fonts: headings stay, Arial stays, the others go.
    click("DefaultFont");
    QVERIFY(!hidden(Node("Arial")));
    QVERIFY(hidden(Node("Arial Black")));
    QVERIFY(hidden(Node("Font10")));
    QVERIFY(!hidden(Node("DejaVu Serif"))); // a font Linux desktops ship
    for (int row = 0; row < 5; ++row)
        QVERIFY(!hidden(model->index(row, 0)));

    // Clicking both buttons again restores the first state: Font9 heads the row again and its
    // child is shown.
    click("DefaultFont");
    click("Raster");
    QCOMPARE(head.data().toString(), QString("Font9"));
    QVERIFY(!hidden(model->index(0, 0, head)));
}

void FontPageTest::focusingAFontShowsItsSampleAndCharacterSets() {
    Focus("font-family");
    ShowFonts();
    QListWidget* charsets = m_page->charsetList();
    auto shownCharsets = [charsets] {
        QStringList shown;
        for (int row = 0; row < charsets->count(); ++row)
            if (!charsets->item(row)->isHidden())
                shown << charsets->item(row)->text();
        return shown;
    };
    // The list has 256 entries, one per charset value, and focusing a face hides every entry
    // except its own.
    QCOMPARE(charsets->count(), 256);
    Select(Node("Arial"));
    QCOMPARE(m_page->sampleName()->text(), QString("Arial"));
    QCOMPARE(m_page->sampleGlyph()->text(), QString("A"));
    QCOMPARE(m_page->sampleGlyph()->font().family(), QString("Arial"));
    // Arial's {0, 1, 204} from FakeFonts show as these three entries, in that order.
    QCOMPARE(shownCharsets(), (QStringList{"ANSI", "Western", "Cyrillic"}));
    QCOMPARE(m_page->fontList()->currentItem()->text(), QString("Arial"));
    // A click on the sample steps its character.
    QTest::mouseClick(m_page->sampleGlyph(), Qt::LeftButton);
    // The sample starts at "A", and each click advances it one character.
    QCOMPARE(m_page->sampleGlyph()->text(), QString("B"));
    // A heading shows the face this desktop draws the family with, and no character sets.
    Select(Node("monospace"));
    // A heading has no face of its own, so the sample uses GenericSampleFace and restarts at "A",
    // with every charset entry hidden.
    QCOMPARE(m_page->sampleGlyph()->font().family(), GenericSampleFace(GenericFamily::Monospace));
    QCOMPARE(m_page->sampleGlyph()->text(), QString("A"));
    QVERIFY(shownCharsets().isEmpty());
}

void FontPageTest::doubleClickingANameFindsItInTheTree() {
    Focus("font-family");
    ShowFonts();
    Select(Node("Arial Black"));
    QListWidget* list = m_page->fontList();
    // Clicks once before the double click, then double-clicks at the same point, the centre of
    // that row.
    auto doubleClick = [list](int row) {
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(1);
    // Double-clicking a name searches the tree forward from the current row. From Arial Black, the
    // next row named Comic Sans MS is found.
    QCOMPARE(m_page->view()->currentIndex(), Node("Comic Sans MS"));
    // The sample still shows the font it showed.
    QCOMPARE(m_page->sampleName()->text(), QString("Arial Black"));
    // From after Comic Sans MS there is no Arial: nothing stays selected.
    doubleClick(0);
    // Searching for Arial starts after Comic Sans MS and does not wrap back to the start, so no
    // row is found and the tree's current index becomes invalid.
    QVERIFY(!m_page->view()->currentIndex().isValid());
}

void FontPageTest::thePreviewDrawsRowsInTheirOwnFace() {
    Focus("font-family");
    ShowFonts();
    QTreeView* view = m_page->view();
    QSpinBox* height = m_page->previewHeight();
    // With the preview off, the height box is disabled and rows have their plain height of 22.
    QVERIFY(!height->isEnabled());
    QCOMPARE(view->visualRect(Node("Arial")).height(), 22);
    QWidget* button = m_page->toolBar()->widgetForAction(m_page->button("FontPreview"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(height->isEnabled());
    // 16 pixels are lower than a row: the rows keep their height.
    QCOMPARE(view->visualRect(Node("Arial")).height(), 22);
    QCOMPARE(Node("Arial").data(Qt::FontRole).value<QFont>().pixelSize(), 16);
    height->setValue(40);
    QCOMPARE(view->visualRect(Node("Arial")).height(), 40);
    QCOMPARE(Node("Arial").data(Qt::FontRole).value<QFont>().family(), QString("Arial"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!height->isEnabled());
    // Turning the preview off restores the 22-pixel rows and removes FontRole from font rows
    // altogether.
    QCOMPARE(view->visualRect(Node("Arial")).height(), 22);
    QCOMPARE(Node("Arial").data(Qt::FontRole), QVariant());
}

void FontPageTest::changeOnAFontDeclarationOpensThePage() {
    Focus("width");
    // CSSEdit on width must not switch to the font page; only a font declaration opens it.
    m_window->actions()->action("CSSEdit")->trigger();
    QVERIFY(m_window->valuesPages()->currentWidget() != m_page);
    Focus("font-family");
    m_window->actions()->action("CSSEdit")->trigger();
    QCOMPARE(m_window->pages()->currentIndex(), 2);
    QCOMPARE(m_window->valuesPages()->currentWidget(), static_cast<QWidget*>(m_page));
    QVERIFY(Checked("Comic Sans MS"));
    m_page->view()->expandAll();
    m_page->view()->setCurrentIndex(Node("Arial"));
    QApplication::processEvents();
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath("FontPage.png");
    // Saves a screenshot, FontPage.png, next to the test binary, with Arial current in the fully
    // expanded tree.
    QVERIFY(m_window->grab().save(file));
}

void FontPageTest::findFirstAndNextGoFromMarkToMark() {
    Focus("font-family");
    ShowFonts();
    QTreeView* view = m_page->view();
    view->setCurrentIndex(Node("Wingdings"));
    // FindFirst ignores the current row (Wingdings) and goes to the first mark in tree order,
    // serif.
    m_window->actions()->action("CSSFindFirst")->trigger();
    QCOMPARE(view->currentIndex(), Node("serif"));
    // Each FindItem moves to the next mark in tree order: serif, then Arial, then Comic Sans MS.
    for (const char* next : {"Arial", "Comic Sans MS"}) {
        m_window->actions()->action("CSSFindItem")->trigger();
        QCOMPARE(view->currentIndex(), Node(next));
    }
    m_window->actions()->action("CSSFindItem")->trigger();
    // After the last mark there is no next one, so the current index becomes invalid rather than
    // wrapping.
    QVERIFY(!view->currentIndex().isValid());
}

void FontPageTest::aFontShorthandKeepsItsSizeAndWeight() {
    ProjectTreeModel& model = *m_window->projectModel();
    const QModelIndex directory = model.index(0, 0);
    const QModelIndex sheet = Child(model, directory, "main.css");
    m_window->projectView()->expand(directory);
    m_window->projectView()->expand(sheet);
    const QModelIndex rule = Child(model, sheet, "p");
    m_window->projectView()->expand(rule);
    QVERIFY(rule.isValid());
    const QModelIndex font = Child(model, rule, "font");
    QVERIFY(font.isValid());
    // The p rule is not reachable through Focus, which only looks under h1, so its font shorthand
    // is selected here directly.
    m_window->projectView()->setCurrentIndex(font);
    ShowFonts();
    // Only the families are the list; size, weight and line height stay as written.
    QCOMPARE(ListItems(), (QStringList{"Arial", "sans-serif"}));
    QVERIFY(Checked("Arial"));
    Select(Node("Comic Sans MS"));
    QTest::keyClick(m_page->view(), Qt::Key_Space);
    // The new name is appended after sans-serif, and the prefix "bold 12px/1.5" is kept as
    // written.
    QCOMPARE(Value(), QString("bold 12px/1.5 Arial, sans-serif, \"Comic Sans MS\""));
    Select(Node("Arial"));
    QTest::keyClick(m_page->view(), Qt::Key_Space);
    // Removing Arial drops only that name; the weight, size and line height before the names stay
    // unchanged.
    QCOMPARE(Value(), QString("bold 12px/1.5 sans-serif, \"Comic Sans MS\""));
    QCOMPARE(m_window->session().GetProject().Focused()->Data.Value.str(),
             std::string("bold 12px/1.5 sans-serif, \"Comic Sans MS\""));
}

void FontPageTest::copyPutsTheFocusedNameOnTheClipboard() {
    Focus("font-family");
    ShowFonts();
    QApplication::clipboard()->setText("before");
    Select(Node("Arial Black"));
    // Copy takes its text from whichever widget has focus: first the tree's current caption, then
    // the list's current row.
    m_page->view()->setFocus();
    m_window->actions()->action("CopyAction")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("Arial Black"));
    QListWidget* list = m_page->fontList();
    list->setFocus();
    list->setCurrentRow(1);
    m_window->actions()->action("CopyAction")->trigger();
    // The list copies a name without the quotes it has in the declaration.
    QCOMPARE(QApplication::clipboard()->text(), QString("Comic Sans MS"));
    // Nothing was changed in the project.
    QCOMPARE(Value(), QString("Arial, 'Comic Sans MS', serif"));
}

// QTEST_MAIN builds the application object and runs every private slot in order. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FontPageTest)
#include "FontPageTest.moc"
