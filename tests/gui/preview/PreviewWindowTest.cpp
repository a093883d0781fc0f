#include "core/engine/StringUtils.h"
#include "gui/common/ActionRegistry.h"
#include "gui/preview/BasicBrowser.h"
#include "gui/preview/BrowserPlace.h"
#include "gui/preview/ChromiumBrowser.h"
#include "gui/preview/DocumentPreviewPage.h"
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
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace plimo;

namespace {

// Whether a widget shows more than one color: a browser has drawn its page.
bool Drawn(QWidget* widget) {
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

} // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void selectorPreviewFollowsTheValueBox();
    void previewPageShowsTheSheetAndTheDocument();

private:
    void Open(const std::string& path);
    void Select(const QModelIndex& index);
    QModelIndex Find(const QStringList& names);
    void SaveShot(const QString& name, QWidget* browser);

    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    DialogWatch m_dialogs;
};

void PreviewWindowTest::initTestCase() {
    SetProgramFolder(PLIMO_DATA);
    m_dialogs.Start();
}

void PreviewWindowTest::init() {
    m_dialogs.Clear();
    m_dir = std::make_unique<TempDir>();
    m_dir->Write("css/parts/base.css", Fixture("site/css/parts/base.css"));
    m_dir->Write("css/main.css", Fixture("site/css/main.css"));
    m_dir->Write("css/extra.css", Fixture("site/css/extra.css"));
    m_dir->Write("index.html", Fixture("site/index.html"));
    m_dir->Write("frame.html", Fixture("site/frame.html"));
}

void PreviewWindowTest::cleanup() {
    if (m_window) {
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    m_dir.reset();
    QVERIFY2(m_dialogs.Unexpected().isEmpty(), qPrintable(m_dialogs.Unexpected().join(", ")));
}

void PreviewWindowTest::Open(const std::string& path) {
    m_window = std::make_unique<MainWindow>(QStringList{QString::fromStdString(path)});
    m_window->resize(1000, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->started());
}

QModelIndex PreviewWindowTest::Find(const QStringList& names) {
    ProjectTreeModel& model = *m_window->projectModel();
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
    QTest::keyClicks(value, "monospace");
    QCOMPARE(value->text(), QString("monospace"));
    QTRY_COMPARE_WITH_TIMEOUT(
        Probe(chromium->view(), "getComputedStyle(document.querySelector('.def')).fontFamily"),
        Json("monospace"), 20000);
    QVERIFY(!chromium->loading());
    QCOMPARE(loaded.size(), 1);

    // The sample box and the boxes around it rebuild the body.
    panel->sampleBox()->setEditText("a<b");
    window.actions()->action("BeforeAndAfterBlock")->setChecked(true);
    QTRY_COMPARE_WITH_TIMEOUT(Probe(chromium->view(), "document.querySelectorAll('.sur').length"),
                              QString("2"), 20000);
    QCOMPARE(Probe(chromium->view(), "document.querySelector('.def').textContent"), Json("a<b"));
    window.pages()->setCurrentIndex(0);
    SaveShot("Selector", chromium->view());

    // "Basic" and back: one browser of each kind, the Basic one showing the same sample.
    panel->browserBox()->setCurrentIndex(1);
    auto* basic = qobject_cast<BasicBrowser*>(panel->place()->current());
    QVERIFY(basic);
    QVERIFY(!chromium->isVisible());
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
    QCOMPARE(window.pages()->count(), 5);
    QCOMPARE(window.pages()->tabText(4), QString("Preview"));
    const QModelIndex sheet = Find({"index.html", "css/main.css"});
    QVERIFY(sheet.isValid());
    Select(sheet);
    QVERIFY(!page->place()->current()); // nothing is loaded before the page shows

    window.pages()->setCurrentIndex(4);
    auto* chromium = qobject_cast<ChromiumBrowser*>(page->place()->current());
    QVERIFY(chromium);
    QCOMPARE(page->documentUrl(), QString::fromStdString(PLIMO_DATA + "/Preview/Style.html"));
    QSignalSpy loaded(chromium, &SubBrowser::loaded);
    QVERIFY(loaded.wait(30000));
    // The default page, styled with the active sheet's rules (body: max-width: 40em).
    QCOMPARE(Probe(chromium->view(), "getComputedStyle(document.body).maxWidth"), Json("640px"));
    QCOMPARE(Probe(chromium->view(), "document.querySelectorAll('table, form, ul').length > 2"),
             QString("true"));
    SaveShot("Page", chromium->view());

    // "View Document": the page itself as it lies on disk.
    QVERIFY(page->viewDocumentButton()->isEnabled());
    page->viewDocumentButton()->click();
    QCOMPARE(page->documentUrl(), QString::fromStdString(m_dir->Path().string() + "/index.html"));
    QVERIFY(loaded.wait(30000));
    QCOMPARE(Probe(chromium->view(), "document.title"), Json("Fixture site"));
    QCOMPARE(Probe(chromium->view(), "getComputedStyle(document.querySelector('h1')).color"),
             Json("rgb(0, 0, 128)"));
    SaveShot("Document", chromium->view());
}

int main(int argc, char* argv[]) {
    PrepareWebEngine();
    QApplication app(argc, argv);
    PreviewWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreviewWindowTest.moc"
