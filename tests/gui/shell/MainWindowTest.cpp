#include "gui/shell/MainWindow.h"

#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "gui/code/CodeEditor.h"
#include "gui/common/ActionRegistry.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/project/ReadProgressWatch.h"
#include "gui/themes/ThemeTreeModel.h"
#include "support/DialogWatch.h"
#include "support/Fixtures.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>
#include <QWidgetAction>
#include <QtTest>
#include <fstream>
#include <memory>
#include <sstream>

using namespace plimo;

namespace {} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void assemblesTheWindow();
    void projectSelectionDrivesTheThemeTrees();
    void saveWritesTheActiveFile();
    void shippedThemeToolbarsShow();
    void escStopsTheOpeningOfALargeSheet();

private:
    // The window on a copy of the site's main style sheet, shown; the rule "body" selected.
    void OpenSheet();
    QModelIndex SelectBody();
    void SavePage(const QString& name);

    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    std::string m_sheetPath;
    DialogWatch m_dialogs;
};

void MainWindowTest::initTestCase() {
    SetProgramFolder(PLIMO_DATA);
    m_dialogs.Start();
}

void MainWindowTest::init() {
    m_dialogs.Clear();
    m_dir = std::make_unique<TempDir>();
    m_dir->Write("css/parts/base.css", Fixture("site/css/parts/base.css"));
    m_sheetPath = m_dir->Write("css/main.css", Fixture("site/css/main.css"));
}

void MainWindowTest::cleanup() {
    if (m_window) {
        // Nothing is left to ask about, whatever the test changed.
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    m_dir.reset();
    QVERIFY2(m_dialogs.Unexpected().isEmpty(), qPrintable(m_dialogs.Unexpected().join(", ")));
}

void MainWindowTest::OpenSheet() {
    m_window = std::make_unique<MainWindow>(QStringList{QString::fromStdString(m_sheetPath)});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The theme trees follow the project once the window has been painted.
    QTRY_VERIFY(m_window->started());
}

QModelIndex MainWindowTest::SelectBody() {
    ProjectTreeModel& model = *m_window->projectModel();
    const QModelIndex directory = model.index(0, 0);
    const QModelIndex sheet = Child(model, directory, "main.css");
    if (!sheet.isValid())
        return {};
    m_window->projectView()->expand(directory);
    m_window->projectView()->expand(sheet);
    const QModelIndex body = Child(model, sheet, "body");
    if (body.isValid())
        m_window->projectView()->selectionModel()->setCurrentIndex(
            body, QItemSelectionModel::ClearAndSelect);
    return body;
}

void MainWindowTest::SavePage(const QString& name) {
    QApplication::processEvents();
    const QString file =
        QDir(QCoreApplication::applicationDirPath()).filePath("MainWindow-" + name + ".png");
    QVERIFY2(m_window->grab().save(file), qPrintable(file));
}

void MainWindowTest::assemblesTheWindow() {
    OpenSheet();
    MainWindow& window = *m_window;

    // The tool bar holds the file commands and nothing the action table lacks.
    QVERIFY(window.actions()->unknownIds().isEmpty());
    const auto toolActions = window.mainToolBar()->actions();
    QVERIFY(toolActions.contains(window.actions()->action("OpenFile")));
    QVERIFY(toolActions.contains(window.actions()->action("CSSSaveFile")));
    QVERIFY(!toolActions.front()->isSeparator());
    QVERIFY(!toolActions.back()->isSeparator());

    // Reload offers the ".bak" copy from its drop-down; the action stays a plain menu entry.
    auto* reload = qobject_cast<QToolButton*>(
        window.mainToolBar()->widgetForAction(window.actions()->action("CSSReloadFile")));
    QVERIFY(reload && reload->menu());
    QCOMPARE(reload->menu()->actions().value(0), window.actions()->action("ReloadFromBakCopy"));
    QVERIFY(!window.actions()->action("CSSReloadFile")->menu());
    // Every command of the tool bar is in a menu too.
    QList<QAction*> inMenus;
    for (QAction* menu : window.menuBar()->actions())
        inMenus += menu->menu()->actions();
    for (QAction* action : toolActions)
        if (!action->isSeparator() && !qobject_cast<QWidgetAction*>(action) &&
            action->objectName() != "AddAction")
            QVERIFY2(inMenus.contains(action), qPrintable(action->objectName()));

    QCOMPARE(window.pages()->count(), 5);
    const QStringList captions{"Selectors", "Properties", "Values", "Code", "Preview"};
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(window.pages()->tabText(i), captions[i]);
    QCOMPARE(window.pages()->currentIndex(), 0);
    QCOMPARE(window.valuesPages()->count(), 4);
    QCOMPARE(window.valuesPages()->tabText(0), QString("Sets"));
    QCOMPARE(window.valuesPages()->tabText(1), QString("Colors"));
    QCOMPARE(window.valuesPages()->tabText(2), QString("Files"));
    QCOMPARE(window.valuesPages()->tabText(3), QString("Fonts"));
    QCOMPARE(window.projectView()->width(), 290);

    // The command-line file joined the project below its folder.
    ProjectTreeModel& model = *window.projectModel();
    QCOMPARE(model.rowCount(), 1);
    const QModelIndex directory = model.index(0, 0);
    QCOMPARE(directory.data(ProjectTreeModel::NameRole).toString(),
             QString::fromStdString((m_dir->Path() / "css").string() + "/"));
    QVERIFY(Child(model, directory, "main.css").isValid());

    // The themes shipped with the program were read at start.
    QVERIFY(window.themeModel(ThemeKind::Selectors)->rowCount() > 0);
    QVERIFY(window.themeModel(ThemeKind::Properties)->rowCount() > 0);
    // The caption names the active file.
    QVERIFY2(window.windowTitle().endsWith("main.css"), qPrintable(window.windowTitle()));
}

void MainWindowTest::projectSelectionDrivesTheThemeTrees() {
    OpenSheet();
    MainWindow& window = *m_window;
    const QModelIndex body = SelectBody();
    QVERIFY(body.isValid());
    QCOMPARE(window.session().GetProject().Focused(), window.projectModel()->itemAt(body));
    QCOMPARE(window.statusPanel(0)->text().endsWith("main.css"), true);
    QVERIFY(!window.statusPanel(1)->text().isEmpty());

    // "margin: 0 auto" stays whole (saving keeps the file's layout); the property tree
    // marks what the rule has.
    ThemeTreeModel& properties = *window.themeModel(ThemeKind::Properties);
    const QModelIndex margin = FindCaption(properties, "margin");
    QVERIFY(margin.isValid());
    QCOMPARE(margin.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    const QModelIndex color = FindCaption(properties, "color");
    QVERIFY(color.isValid());
    QCOMPARE(color.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    SavePage("Selectors");

    window.pages()->setCurrentIndex(1);
    SavePage("Properties");

    // The value sets are read when the page first shows.
    QVERIFY(!window.session().ValueSetsRead());
    window.pages()->setCurrentIndex(2);
    QVERIFY(window.session().ValueSetsRead());
    QVERIFY(window.themeModel(ThemeKind::Values)->rowCount() > 0);
    SavePage("Values");

    window.pages()->setCurrentIndex(3);
    const QString code = window.codeView()->text();
    QVERIFY2(code.contains("body") && code.contains("max-width"), qPrintable(code));
    SavePage("Code");

    // A check in the property tree acts on the project: unchecking hides the declaration
    // and leaves the sheet modified, so closing asks about it.
    window.pages()->setCurrentIndex(1);
    QVERIFY(properties.setData(margin, int(Qt::Unchecked), Qt::CheckStateRole));
    QCOMPARE(margin.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

    QStringList asked;
    window.closeQuestion = [&](const std::string& question) {
        asked << QString::fromStdString(question);
        return CloseAnswer::Cancel;
    };
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.front().contains("main.css"), qPrintable(asked.front()));

    window.closeQuestion = [&](const std::string& question) {
        asked << QString::fromStdString(question);
        return CloseAnswer::No;
    };
    QVERIFY(window.close());
    QCOMPARE(asked.size(), 2);
    // "No" leaves the file as it was.
    QCOMPARE(ReadFileText(m_sheetPath), Fixture("site/css/main.css"));
}

void MainWindowTest::saveWritesTheActiveFile() {
    OpenSheet();
    MainWindow& window = *m_window;
    QVERIFY(SelectBody().isValid());
    ThemeTreeModel& properties = *window.themeModel(ThemeKind::Properties);
    const QModelIndex color = FindCaption(properties, "color");
    QVERIFY(properties.setData(color, int(Qt::Checked), Qt::CheckStateRole));

    window.actions()->action("CSSSaveFile")->trigger();
    const std::string saved = ReadFileText(m_sheetPath);
    QVERIFY(saved != Fixture("site/css/main.css"));
    QVERIFY2(saved.find("color") < saved.find(".intro"), saved.c_str());
    QCOMPARE(ReadFileText(m_sheetPath + ".bak"), Fixture("site/css/main.css"));

    // Nothing is left to ask about.
    window.closeQuestion = [](const std::string&) -> CloseAnswer {
        qFatal("asked after saving");
        return CloseAnswer::Cancel;
    };
    QVERIFY(window.close());
}

void MainWindowTest::shippedThemeToolbarsShow() {
    OpenSheet();
    MainWindow& window = *m_window;
    QTRY_VERIFY(window.started());
    QVERIFY(SelectBody().isValid());
    window.actions()->action("ToolbarsAction")->trigger();
    auto* selectors = window.findChild<QToolBar*>("SelectorsToolbar");
    auto* properties = window.findChild<QToolBar*>("PropertiesToolbar");
    QVERIFY(selectors && properties);
    // The shipped lists give many buttons, each with its picture; "body" is down for the
    // focused rule's sheet.
    QVERIFY(selectors->actions().size() > 10);
    QVERIFY(properties->actions().size() > 10);
    bool bodyDown = false;
    for (QAction* action : selectors->actions()) {
        if (!action->isSeparator())
            QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
        if (action->text().startsWith("body"))
            bodyDown = action->isChecked();
    }
    QVERIFY(bodyDown);
    SavePage("SelectorsToolbar");
    window.pages()->setCurrentIndex(1);
    SavePage("PropertiesToolbar");
}

// A sheet too large to read at once opens with the window answering; Esc while it reads
// leaves the project as it was before the open, nothing modified and the file untouched.
void MainWindowTest::escStopsTheOpeningOfALargeSheet() {
    std::string text;
    for (int i = 0; i < 50000; ++i)
        text += ".rule" + std::to_string(i) + " > a:hover { color: #123456; margin: 0 auto }\n";
    m_sheetPath = m_dir->Write("big.css", text);

    // The watch's clock finds the read 100 ms further on at each look, so the read lets
    // events through at every progress report; at the first look once the read runs, Esc
    // is posted, which only works if the window lets events through while it reads.
    struct Clock {
        qint64 now = 0;
        bool pressed = false;
    };
    auto clock = std::make_shared<Clock>();
    m_window = std::make_unique<MainWindow>(QStringList{QString::fromStdString(m_sheetPath)});
    ReadProgressWatch* watch = m_window->readWatch();
    QTreeView* view = m_window->projectView();
    watch->setClock([clock, watch, view] {
        if (!clock->pressed && watch->running()) {
            clock->pressed = true;
            QCoreApplication::postEvent(
                view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
        return clock->now += 100;
    });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->started());
    const bool pressed = clock->pressed;
    QVERIFY(pressed);
    QApplication::processEvents();

    Project& project = m_window->session().GetProject();
    QCOMPARE(project.Tree().TopLevelCount(), std::size_t(0));
    QCOMPARE(m_window->projectModel()->rowCount(), 0);
    QVERIFY(!m_window->readWatch()->running());
    QVERIFY(!m_window->readWatch()->progressBar()->isVisible());
    QVERIFY(m_window->statusPanel(2)->text().contains(QStringLiteral("stopped")));
    std::ifstream file(m_sheetPath, std::ios::binary);
    std::stringstream onDisk;
    onDisk << file.rdbuf();
    QVERIFY(onDisk.str() == text);
    // The window answers after it: the sheet opens in full when asked again.
    m_window->openPaths({QString::fromStdString(m_sheetPath)});
    QVERIFY(project.Tree().TopLevelCount() > 0);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
