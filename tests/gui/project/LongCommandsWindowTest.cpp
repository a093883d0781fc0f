// Sorting and Expand all on a large sheet, as the user runs them from the window: the window
// keeps painting, shows the progress bar once the work takes long, and Esc stops it.
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/Project.h"
#include "gui/common/ActionRegistry.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/project/ReadProgressWatch.h"
#include "gui/shell/MainWindow.h"
#include "support/DialogWatch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace plimo;

namespace {

// Counts the paints the window gets while the watch runs, and whether the bar was shown.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(ReadProgressWatch* watch) : m_watch(watch) {}
    int paints = 0;
    bool barSeen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_watch->running()) {
            ++paints;
            barSeen = barSeen || watched == m_watch->progressBar();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ReadProgressWatch* m_watch;
};

} // namespace

class LongCommandsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void longCommandsKeepThePaintGoingAndShowProgress_data();
    void longCommandsKeepThePaintGoingAndShowProgress();
    void escStopsASortAndLeavesTheOrder();
    void escStopsExpandAllAndTheViewShowsWhatIsOpen();

private:
    // The window on a sheet of many rules in reverse order, the sheet read and focused.
    ProjectItem* OpenLargeSheet();
    // The watch's clock moves 100 ms at each look, so every report lets events through and
    // the bar shows from the sixth on; `onLook` runs at each look while the watch runs.
    void DriveClock(std::function<void()> onLook = {});

    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    DialogWatch m_dialogs;
    qint64 m_now = 0;
};

void LongCommandsWindowTest::initTestCase() {
    SetProgramFolder(PLIMO_DATA);
    m_dialogs.Start();
}

void LongCommandsWindowTest::init() {
    m_dialogs.Clear();
    m_dir = std::make_unique<TempDir>();
}

void LongCommandsWindowTest::cleanup() {
    if (m_window) {
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    m_dir.reset();
    QVERIFY2(m_dialogs.Unexpected().isEmpty(), qPrintable(m_dialogs.Unexpected().join(", ")));
}

ProjectItem* LongCommandsWindowTest::OpenLargeSheet() {
    std::string text;
    for (int i = 19999; i >= 0; --i)
        text += ".r" + std::to_string(100000 + i) + " { color: red; margin: 0 }\n";
    const std::string path = m_dir->Write("big.css", text);
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    m_window->startUp();
    m_window->openPaths({QString::fromStdString(path)});
    Project& project = m_window->session().GetProject();
    ProjectItem* sheet = project.Focused();
    if (!sheet)
        return nullptr;
    LoadFileItem(project, sheet);
    m_window->session().SetFocusArea(FocusArea::Project);
    QApplication::processEvents();
    return sheet;
}

void LongCommandsWindowTest::DriveClock(std::function<void()> onLook) {
    ReadProgressWatch* watch = m_window->readWatch();
    watch->setClock([this, watch, onLook] {
        if (watch->running() && onLook)
            onLook();
        return m_now += 100;
    });
}

void LongCommandsWindowTest::longCommandsKeepThePaintGoingAndShowProgress_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("sort") << "CSSSort";
    QTest::newRow("expand all") << "FullExpand";
}

void LongCommandsWindowTest::longCommandsKeepThePaintGoingAndShowProgress() {
    QFETCH(QString, command);
    ProjectItem* sheet = OpenLargeSheet();
    QVERIFY(sheet);
    DriveClock();
    PaintCounter counter(m_window->readWatch());
    qApp->installEventFilter(&counter);
    m_window->actions()->action(command.toStdString())->trigger();
    qApp->removeEventFilter(&counter);

    QVERIFY(counter.paints > 0);
    QVERIFY(counter.barSeen);
    QVERIFY(!m_window->readWatch()->running());
    QVERIFY(!m_window->readWatch()->progressBar()->isVisible());
    QCOMPARE(sheet->ChildCount(), std::size_t(20000));
    if (command == "CSSSort") {
        QCOMPARE(sheet->Child(0)->Name(), std::string(".r100000"));
        QCOMPARE(sheet->Child(19999)->Name(), std::string(".r119999"));
        QCOMPARE(sheet->Data.State, FileState::Modified);
    } else {
        ProjectTreeModel* model = m_window->projectModel();
        const QModelIndex index = model->index(sheet);
        QVERIFY(m_window->projectView()->isExpanded(index));
        QVERIFY(m_window->projectView()->isExpanded(model->index(0, 0, index)));
        QVERIFY(m_window->projectView()->isExpanded(model->index(19999, 0, index)));
        // The open rows are laid out: a rule's first declaration shows right below it.
        const QModelIndex last = model->index(19999, 0, index);
        QCOMPARE(m_window->projectView()->indexBelow(last), model->index(0, 0, last));
    }
}

// Esc pressed while the sort runs: the rules stay in the order they had, the sheet unchanged.
void LongCommandsWindowTest::escStopsASortAndLeavesTheOrder() {
    ProjectItem* sheet = OpenLargeSheet();
    QVERIFY(sheet);
    Project& project = m_window->session().GetProject();
    const FileState before = sheet->Data.State;
    int looks = 0;
    QTreeView* view = m_window->projectView();
    DriveClock([&looks, view] {
        if (++looks == 3)
            QCoreApplication::postEvent(
                view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    m_window->actions()->action("CSSSort")->trigger();
    QVERIFY(looks >= 3);
    QCOMPARE(sheet->ChildCount(), std::size_t(20000));
    QCOMPARE(sheet->Child(0)->Name(), std::string(".r119999"));
    QCOMPARE(sheet->Child(19999)->Name(), std::string(".r100000"));
    QCOMPARE(sheet->Data.State, before);
    ProjectTreeModel* model = m_window->projectModel();
    const QModelIndex index = model->index(sheet);
    QCOMPARE(model->rowCount(index), 20000);
    QCOMPARE(model->index(0, 0, index).data().toString(), QStringLiteral(".r119999"));
    QCOMPARE(project.Focused(), sheet);
}

// Esc pressed while Expand all runs: the rules opened so far show open, the others closed.
void LongCommandsWindowTest::escStopsExpandAllAndTheViewShowsWhatIsOpen() {
    ProjectItem* sheet = OpenLargeSheet();
    QVERIFY(sheet);
    int looks = 0;
    QTreeView* view = m_window->projectView();
    DriveClock([&looks, view] {
        if (++looks == 3)
            QCoreApplication::postEvent(
                view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    m_window->actions()->action("FullExpand")->trigger();
    QApplication::processEvents();
    ProjectTreeModel* model = m_window->projectModel();
    const QModelIndex index = model->index(sheet);
    QVERIFY(view->isExpanded(index));
    int open = 0;
    for (int row = 0; row < 20000; ++row) {
        const bool marked = sheet->Child(std::size_t(row))->Expanded;
        QCOMPARE(view->isExpanded(model->index(row, 0, index)), marked);
        open += marked ? 1 : 0;
    }
    QVERIFY(open > 0);
    QVERIFY(open < 20000);
}

QTEST_MAIN(LongCommandsWindowTest)
#include "LongCommandsWindowTest.moc"
