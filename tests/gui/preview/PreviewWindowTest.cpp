/*
 * Drives a whole MainWindow through its two preview places: the selector preview panel that F8
 * toggles, and the Preview tab at index 4. init writes a small fixture site into a fresh TempDir
 * for each test. Each test opens a file of that site in a new window, picks nodes of the project
 * tree through Find and Select, and checks the Chromium page with Probe. SaveShot waits until a
 * browser has drawn something, then stores a screenshot of the window beside the test program.
 * DialogWatch runs for the whole run, and cleanup fails a test if any dialog came up that it did
 * not expect.
 */
#include "core/engine/StringUtils.h"
#include "gui/common/ActionRegistry.h"
#include "gui/preview/BasicBrowser.h"
#include "gui/preview/BrowserPlace.h"
#include "gui/preview/ChromiumBrowser.h"
#include "gui/preview/DocumentPreviewPage.h"
#include "gui/preview/NoticeBrowser.h"
#include "gui/preview/SelectorPreviewPanel.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ValueSpinBox.h"
#include "gui/themes/ValueToolBar.h"
#include "support/DialogWatch.h"
#include "support/Fixtures.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"
#include "support/WebPageProbe.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace plimo;

namespace {

// Whether a widget shows more than one color: a browser has drawn its page.
bool Drawn(QWidget* widget) {
    // Compares every second pixel in each direction with the top-left one. A null image, or one of
    // a single colour, counts as not drawn; a 400×200 grab takes at most 200×100 = 20000 samples.
    const QImage image = widget->grab().toImage();
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

// Whether every control of a tool bar is shown, none moved into its extension menu.
bool AllInView(QToolBar* bar) {
    // A null bar fails. Any action whose widget is missing or hidden, as happens when the bar
    // folds it into its extension menu, also fails and is logged by its text.
    if (!bar)
        return false;
    for (QAction* action : bar->actions()) {
        QWidget* widget = bar->widgetForAction(action);
        if (!widget || !widget->isVisible()) {
            qWarning("not in view: %s", qPrintable(action->text()));
            return false;
        }
    }
    return true;
}

} // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void selectorPreviewFollowsTheValueBox();
    void previewPageShowsTheSheetAndTheDocument();
    void clipboardActionsFollowThePreviewBoxes();
    void engineThatCannotStartShowsTheNoticeInBothPlaces();

private:
    void Open(const std::string& path);
    void Select(const QModelIndex& index);
    QModelIndex Find(const QStringList& names);
    void SaveShot(const QString& name, QWidget* browser);

    // Made anew in init and dropped in cleanup, so each test starts from unchanged fixture files.
    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // Started once in initTestCase and cleared before each test.
    DialogWatch m_dialogs;
};

void PreviewWindowTest::initTestCase() {
    // Points the program at the test data folder, which holds the Preview pages that the tests
    // expect in documentUrl.
    SetProgramFolder(PLIMO_DATA);
    m_dialogs.Start();
}

void PreviewWindowTest::init() {
    m_dialogs.Clear();
    m_dir = std::make_unique<TempDir>();
    // Written under the same relative paths as in the fixture's site folder.
    m_dir->Write("css/parts/base.css", Fixture("site/css/parts/base.css"));
    m_dir->Write("css/main.css", Fixture("site/css/main.css"));
    m_dir->Write("css/extra.css", Fixture("site/css/extra.css"));
    m_dir->Write("index.html", Fixture("site/index.html"));
    m_dir->Write("frame.html", Fixture("site/frame.html"));
}

void PreviewWindowTest::cleanup() {
    if (m_window) {
        // The close question gets No without asking, so destroying the window raises no dialog for
        // DialogWatch to count.
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    m_dir.reset();
    // Checked after the window is gone, so dialogs raised while it closes are counted too.
    QVERIFY2(m_dialogs.Unexpected().isEmpty(), qPrintable(m_dialogs.Unexpected().join(", ")));
}

void PreviewWindowTest::Open(const std::string& path) {
    m_window = std::make_unique<MainWindow>(QStringList{QString::fromStdString(path)});
    m_window->resize(1000, 700);
    m_window->show();
    // Waits until the window is on screen and then until started() is true, before the test uses
    // the window.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->started());
}

QModelIndex PreviewWindowTest::Find(const QStringList& names) {
    ProjectTreeModel& model = *m_window->projectModel();
    // Starts at the model's first top-level row and descends one name at a time, expanding each
    // level before searching it. It returns an empty index as soon as a name is missing.
    QModelIndex index = model.index(0, 0);
    for (const QString& name : names) {
        m_window->projectView()->expand(index);
        index = Child(model, index, name);
        if (!index.isValid())
            return {};
    }
    return index;
}

void PreviewWindowTest::Select(const QModelIndex& index) {
    // ClearAndSelect makes the index the only selected one as well as the current one.
    m_window->projectView()->selectionModel()->setCurrentIndex(index,
                                                               QItemSelectionModel::ClearAndSelect);
}

void PreviewWindowTest::SaveShot(const QString& name, QWidget* browser) {
    // A frame drawn after the last script ran, not a blank one.
    QVERIFY(QTest::qWaitFor([&] { return Drawn(browser); }, 20000));
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).filePath("Preview-" + name + ".png");
    QVERIFY2(m_window->grab().save(file), qPrintable(file));
}

void PreviewWindowTest::selectorPreviewFollowsTheValueBox() {
    Open(m_dir->Path().string() + "/css/main.css");
    MainWindow& window = *m_window;
    auto* panel = window.findChild<SelectorPreviewPanel*>();
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    const QModelIndex body = Find({"main.css", "body"});
    QVERIFY(body.isValid());
    Select(body);

    // F8 shows the panel with a Chromium browser on the selector page.
    QAction* show = window.actions()->action("ActionPreview");
    QCOMPARE(show->shortcut(), QKeySequence(Qt::Key_F8));
    show->trigger();
    QVERIFY(panel->isVisible());
    auto* chromium = qobject_cast<ChromiumBrowser*>(panel->place()->current());
    QVERIFY(chromium);
    QCOMPARE(panel->browserBox()->currentText(), QString("Chromium"));
    QCOMPARE(panel->elementBox()->currentText(), QString("body"));
    QSignalSpy loaded(chromium, &SubBrowser::loaded);
    // The page is still loading right after the panel shows, and waiting for loaded lets the
    // probes read the finished page.
    QVERIFY(chromium->loading());
    QVERIFY(loaded.wait(30000));
    QCOMPARE(Probe(chromium->view(), "document.querySelector('.def').textContent"),
             Json("Sample text"));
    QCOMPARE(Probe(chromium->view(), "getComputedStyle(document.querySelector('.def')).fontFamily"),
             Json("Georgia, serif"));

    // A new value typed into the value box reaches the page without a reload.
    const QModelIndex family = Find({"main.css", "body", "font-family"});
    QVERIFY(family.isValid());
    Select(family);
    window.pages()->setCurrentIndex(2);
    ValueSpinBox* value = window.valueBar()->valueEdit();
    QCOMPARE(value->text(), QString("Georgia, serif"));
    value->setFocus();
    value->selectAll();
    // keyClicks replaces the selected text as typing would.
    QTest::keyClicks(value, "monospace");
    QCOMPARE(value->text(), QString("monospace"));
    QTRY_COMPARE_WITH_TIMEOUT(
        Probe(chromium->view(), "getComputedStyle(document.querySelector('.def')).fontFamily"),
        Json("monospace"), 20000);
    // Still not loading, with loaded fired only once, so the value came through as a style change.
    QVERIFY(!chromium->loading());
    QCOMPARE(loaded.size(), 1);

    // The sample box and the boxes around it rebuild the body.
    panel->sampleBox()->setEditText("a<b");
    window.actions()->action("BeforeAndAfterBlock")->setChecked(true);
    // With BeforeAndAfterBlock on, the body carries two .sur boxes.
    QTRY_COMPARE_WITH_TIMEOUT(Probe(chromium->view(), "document.querySelectorAll('.sur').length"),
                              QString("2"), 20000);
    QCOMPARE(Probe(chromium->view(), "document.querySelector('.def').textContent"), Json("a<b"));
    window.pages()->setCurrentIndex(0);
    SaveShot("Selector", chromium->view());
    QVERIFY(AllInView(panel->findChild<QToolBar*>("PreviewToolBar")));

    // "Basic" and back: one browser of each kind, the Basic one showing the same sample.
    panel->browserBox()->setCurrentIndex(1);
    auto* basic = qobject_cast<BasicBrowser*>(panel->place()->current());
    QVERIFY(basic);
    QVERIFY(!chromium->isVisible());
    // The Basic browser shows the same sample and the boxes around it as the Chromium one.
    QVERIFY(basic->view()->toPlainText().contains("a<b"));
    QVERIFY(basic->view()->toPlainText().contains("Before block"));
    panel->browserBox()->setCurrentIndex(0);
    QCOMPARE(panel->place()->current(), chromium);
    QVERIFY(chromium->isVisible());
    QVERIFY(!basic->isVisible());

    // F8 again hides it.
    show->trigger();
    QVERIFY(!panel->isVisible());
}

void PreviewWindowTest::previewPageShowsTheSheetAndTheDocument() {
    Open(m_dir->Path().string() + "/index.html");
    MainWindow& window = *m_window;
    auto* page = window.findChild<DocumentPreviewPage*>();
    QVERIFY(page);
    // Five tabs, with Preview last at index 4.
    QCOMPARE(window.pages()->count(), 5);
    QCOMPARE(window.pages()->tabText(4), QString("Preview"));
    const QModelIndex sheet = Find({"index.html", "css/main.css"});
    QVERIFY(sheet.isValid());
    Select(sheet);
    QVERIFY(!page->place()->current()); // nothing is loaded before the page shows

    window.pages()->setCurrentIndex(4);
    auto* chromium = qobject_cast<ChromiumBrowser*>(page->place()->current());
    QVERIFY(chromium);
    // Until View Document is pressed, the page shown is the data folder's Style.html, not the
    // project's document.
    QCOMPARE(page->documentUrl(), QString::fromStdString(PLIMO_DATA + "/Preview/Style.html"));
    QSignalSpy loaded(chromium, &SubBrowser::loaded);
    QVERIFY(loaded.wait(30000));
    // The default page, styled with the active sheet's rules (body: max-width: 40em).
    QCOMPARE(Probe(chromium->view(), "getComputedStyle(document.body).maxWidth"), Json("640px"));
    // More than two tables, forms and lists in all show that the default page's sample content is
    // there.
    QCOMPARE(Probe(chromium->view(), "document.querySelectorAll('table, form, ul').length > 2"),
             QString("true"));
    SaveShot("Page", chromium->view());
    // Every control of the bar is in view at this window size, none folded away.
    QVERIFY(AllInView(page->findChild<QToolBar*>("PreviewBar")));

    // "View Document": the page itself as it lies on disk. "Save All and Reload" saves that
    // document, so it is offered only while the button is down.
    QAction* saveAll = window.actions()->action("SavaAllAndReloadTB");
    // Off while the default page shows; the View Document button turns it on and off together with
    // the document.
    QVERIFY(!saveAll->isEnabled());
    QVERIFY(page->viewDocumentButton()->isEnabled());
    page->viewDocumentButton()->click();
    QVERIFY(saveAll->isEnabled());
    QCOMPARE(page->documentUrl(), QString::fromStdString(m_dir->Path().string() + "/index.html"));
    // Switching to the document loads the browser again, so the same spy fires once more.
    QVERIFY(loaded.wait(30000));
    QCOMPARE(Probe(chromium->view(), "document.title"), Json("Fixture site"));
    QCOMPARE(Probe(chromium->view(), "getComputedStyle(document.querySelector('h1')).color"),
             Json("rgb(0, 0, 128)"));
    SaveShot("Document", chromium->view());
    page->viewDocumentButton()->click();
    QVERIFY(!saveAll->isEnabled());
    QCOMPARE(page->documentUrl(), QString::fromStdString(PLIMO_DATA + "/Preview/Style.html"));
}

void PreviewWindowTest::clipboardActionsFollowThePreviewBoxes() {
    Open(m_dir->Path().string() + "/css/main.css");
    MainWindow& window = *m_window;
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* panel = window.findChild<SelectorPreviewPanel*>();
    const QModelIndex body = Find({"main.css", "body"});
    QVERIFY(body.isValid());
    Select(body);
    window.actions()->action("ActionPreview")->trigger();
    auto* chromium = qobject_cast<ChromiumBrowser*>(panel->place()->current());
    QVERIFY(chromium);
    QSignalSpy loaded(chromium, &SubBrowser::loaded);
    QVERIFY(loaded.wait(30000));
    QAction* copy = window.actions()->action("CopyAction");
    QAction* cut = window.actions()->action("CutAction");
    QAction* paste = window.actions()->action("PasteAction");
    // Packs the three enabled states into a string such as "101" (copy, cut, paste), so one
    // compare checks all three.
    const auto enabled = [&] {
        return QString("%1%2%3")
            .arg(copy->isEnabled())
            .arg(cut->isEnabled())
            .arg(paste->isEnabled());
    };
    QClipboard* clipboard = QApplication::clipboard();

    // The element choice holds no text: all three are off.
    panel->elementBox()->setFocus();
    QTRY_VERIFY(panel->elementBox()->hasFocus());
    QCOMPARE(enabled(), QString("000"));

    // The sample box: all three on, the caret at the end, and they act on its text.
    QComboBox* samples = panel->sampleBox();
    QLineEdit* edit = samples->lineEdit();
    // The caret is put at 0 first, so the check below shows that focusing the box moves it to the
    // end.
    edit->setCursorPosition(0);
    samples->setFocus();
    QTRY_VERIFY(samples->hasFocus());
    QCOMPARE(enabled(), QString("111"));
    QCOMPARE(edit->cursorPosition(), edit->text().size());
    edit->setSelection(0, 6); // "Sample"
    copy->trigger();
    QCOMPARE(clipboard->text(), QString("Sample"));
    cut->trigger();
    // Cutting the first six characters of "Sample text" leaves " text"; pasting "Pasted" at 0 then
    // gives "Pasted text".
    QCOMPARE(edit->text(), QString(" text"));
    clipboard->setText("Pasted");
    edit->setCursorPosition(0);
    paste->trigger();
    QCOMPARE(edit->text(), QString("Pasted text"));
    // What the box holds is what the page shows.
    QTRY_COMPARE_WITH_TIMEOUT(Probe(chromium->view(), "document.querySelector('.def').textContent"),
                              Json("Pasted text"), 20000);

    // The page: copy only; it copies what is selected there.
    Probe(chromium->view(),
          "window.getSelection().selectAllChildren(document.querySelector('.def'))");
    chromium->view()->setFocus();
    // Focus lands on a widget inside the Chromium view rather than on the view itself, so ancestry
    // is checked.
    QTRY_VERIFY(chromium->isAncestorOf(QApplication::focusWidget()));
    QCOMPARE(enabled(), QString("100"));
    clipboard->setText("before");
    copy->trigger();
    // The page's copy arrives later, so the clipboard is polled. Setting "before" first keeps the
    // earlier "Pasted" from lingering there.
    QTRY_COMPARE_WITH_TIMEOUT(clipboard->text(), QString("Pasted text"), 20000);
}

void PreviewWindowTest::engineThatCannotStartShowsTheNoticeInBothPlaces() {
    // The engine's helper program missing: the editor keeps running and says why.
    const QByteArray missing = QByteArray::fromStdString(m_dir->Path().string()) + "/missing";
    // Set before the window is made, so both preview places find the helper missing when they
    // first build a Chromium browser.
    qputenv("QTWEBENGINEPROCESS_PATH", missing);
    // Clears the variable however the test ends, so later tests get a working engine.
    const auto restore = qScopeGuard([] { qunsetenv("QTWEBENGINEPROCESS_PATH"); });
    Open(m_dir->Path().string() + "/index.html");
    MainWindow& window = *m_window;
    const QModelIndex sheet = Find({"index.html", "css/main.css"});
    QVERIFY(sheet.isValid());
    Select(sheet);
    window.actions()->action("ActionPreview")->trigger();
    auto* panel = window.findChild<SelectorPreviewPanel*>();
    auto* notice = qobject_cast<NoticeBrowser*>(panel->place()->current());
    QVERIFY(notice);
    QVERIFY(notice->isVisible());
    QVERIFY(notice->findChild<QLabel*>("NoticeText")->text().contains("helper program"));

    // Showing the Preview tab builds its browser only now, and that browser is a notice too.
    window.pages()->setCurrentIndex(4);
    auto* page = window.findChild<DocumentPreviewPage*>();
    QVERIFY(qobject_cast<NoticeBrowser*>(page->place()->current()));
    QVERIFY(page->place()->current()->isVisible());
    // Saved without SaveShot's wait, since a notice has no page to draw.
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).filePath("Preview-Notice.png");
    QVERIFY(m_window->grab().save(file));
}

int main(int argc, char* argv[]) {
    // PrepareWebEngine runs before QApplication is constructed.
    PrepareWebEngine();
    QApplication app(argc, argv);
    PreviewWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreviewWindowTest.moc"
