// The Integration dialog is reached from the main tool bar and asked for by ":1".
#include "core/engine/StringUtils.h"
#include "gui/common/ActionRegistry.h"
#include "gui/shell/MainWindow.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QToolBar>
#include <QtTest>

using namespace plimo;

// Runs the main window once per data row and counts calls to its showIntegration hook instead of
// showing the dialog.
class IntegrationActionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetProgramFolder(PLIMO_DATA); }

    // Each row gives the command line and how often the dialog is asked for by start: ":1" once,
    // no arguments never.
    void switchOneShowsTheDialogOnceStarted_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("shown");
        QTest::newRow(":1") << QStringList{":1"} << 1;
        QTest::newRow("none") << QStringList{} << 0;
    }
    void switchOneShowsTheDialogOnceStarted() {
        QFETCH(QStringList, arguments);
        QFETCH(int, shown);
        MainWindow window(arguments);
        int asked = 0;
        // The counting hook stands in for the dialog, so no modal window blocks the test.
        window.showIntegration = [&] { ++asked; };
        window.show();
        QTRY_VERIFY(window.started());
        QCOMPARE(asked, shown);

        QAction* action = window.actions()->action("IntegrationAction");
        QVERIFY(action);
        QVERIFY(window.mainToolBar()->actions().contains(action));
        action->trigger();
        // The tool bar action asks once more whatever the command line, so ":1" gives 2 and no
        // arguments give 1.
        QCOMPARE(asked, shown + 1);
        // Any close question raised when the window is destroyed at scope end is answered No
        // rather than put to the user.
        window.closeQuestion = [](const std::string&) { return CloseAnswer::No; };
    }
};

QTEST_MAIN(IntegrationActionTest)
#include "IntegrationActionTest.moc"
