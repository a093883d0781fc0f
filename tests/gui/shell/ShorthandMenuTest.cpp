#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "gui/common/ActionRegistry.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "support/CssText.h"
#include "support/DialogWatch.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace plimo;

// The File menu's choice of what becomes of shorthand declarations, as a user makes it:
// the window opens a sheet, a mode is chosen from the menu and the sheet is reloaded.
class ShorthandMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void menuChoiceTakesEffectOnTheNextRead();

private:
    QMenu* ShorthandsMenu() const;
    QAction* MenuAction(const char* id) const;
    // The sheet's item, focused and read.
    ProjectItem* FocusSheet();

    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    DialogWatch m_dialogs;
};

void ShorthandMenuTest::initTestCase() {
    SetProgramFolder(PLIMO_DATA);
    m_dialogs.Start();
}

void ShorthandMenuTest::init() {
    m_dialogs.Clear();
    m_dir = std::make_unique<TempDir>();
    const std::string path = m_dir->Write("nav.css", ".nav-link { margin: 0 auto; background: "
                                                     "none; border: 0 }\n");
    m_window = std::make_unique<MainWindow>(QStringList{QString::fromStdString(path)});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void ShorthandMenuTest::cleanup() {
    m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
    m_window.reset();
    m_dir.reset();
    QVERIFY2(m_dialogs.Unexpected().isEmpty(), qPrintable(m_dialogs.Unexpected().join(", ")));
}

QMenu* ShorthandMenuTest::ShorthandsMenu() const {
    auto* file = m_window->menuBar()->findChild<QMenu*>(QStringLiteral("FileMenu"));
    return file ? file->findChild<QMenu*>(QStringLiteral("ShorthandsMenu")) : nullptr;
}

QAction* ShorthandMenuTest::MenuAction(const char* id) const {
    QMenu* menu = ShorthandsMenu();
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String(id))
            return action;
    return nullptr;
}

ProjectItem* ShorthandMenuTest::FocusSheet() {
    ProjectTreeModel& model = *m_window->projectModel();
    const QModelIndex directory = model.index(0, 0);
    const QModelIndex sheet = Child(model, directory, "nav.css");
    if (!sheet.isValid())
        return nullptr;
    m_window->projectView()->expand(directory);
    m_window->projectView()->selectionModel()->setCurrentIndex(sheet,
                                                               QItemSelectionModel::ClearAndSelect);
    m_window->projectView()->expand(sheet);
    return model.itemAt(sheet);
}

void ShorthandMenuTest::menuChoiceTakesEffectOnTheNextRead() {
    QMenu* menu = ShorthandsMenu();
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("Shorthands"));
    QAction* lossless = MenuAction("ShorthandsLossless");
    QAction* always = MenuAction("ShorthandsAlways");
    QAction* keep = MenuAction("ShorthandsKeep");
    QVERIFY(lossless && always && keep);
    // The sub-menu sits right after the command that reads a file from its backup.
    QMenu* file = qobject_cast<QMenu*>(menu->parent());
    QVERIFY(file);
    const QList<QAction*> fileItems = file->actions();
    const qsizetype at = fileItems.indexOf(menu->menuAction());
    QVERIFY(at > 0);
    QCOMPARE(fileItems.at(at - 1), m_window->actions()->action("ReloadFromBakCopy"));

    // The modes shape what is read for the whole-file layout; a file kept in its own
    // layout keeps its shorthands whole.
    QAction* keepLayout = m_window->actions()->action("KeepFileLayout");
    QVERIFY(keepLayout && keepLayout->isChecked());
    keepLayout->trigger();
    QVERIFY(!m_window->session().GetProject().Format().KeepLayout);
    // The default: only the margin, whose words set all four sides, is split.
    QVERIFY(lossless->isChecked() && !always->isChecked() && !keep->isChecked());
    ProjectItem* sheet = FocusSheet();
    QVERIFY(sheet);
    QVERIFY(sheet->ContentLoaded);
    // Read while the file's layout was kept, the shorthands stayed whole.
    QCOMPARE(Css(sheet), std::string(".nav-link { margin: 0 auto; background: none; border: 0; }"));
    m_window->actions()->action("CSSReloadFile")->trigger();
    sheet = FocusSheet();
    const std::string lossy = ".nav-link { margin-top: 0; margin-right: auto; margin-bottom: 0; "
                              "margin-left: auto; background: none; border: 0; }";
    QCOMPARE(Css(sheet), lossy);

    // A choice counts from the next read on; one mode is checked at a time.
    always->trigger();
    QVERIFY(always->isChecked() && !lossless->isChecked() && !keep->isChecked());
    QVERIFY(m_window->session().GetProject().Shorthands() == ShorthandMode::Always);
    QCOMPARE(Css(sheet), lossy);
    m_window->actions()->action("CSSReloadFile")->trigger();
    sheet = FocusSheet();
    QCOMPARE(Css(sheet), std::string(".nav-link { margin-top: 0; margin-right: auto; "
                                     "margin-bottom: 0; margin-left: auto; "
                                     "background-image: none; border-width: 0; }"));

    keep->trigger();
    QVERIFY(keep->isChecked() && !always->isChecked() && !lossless->isChecked());
    m_window->actions()->action("CSSReloadFile")->trigger();
    sheet = FocusSheet();
    QCOMPARE(Css(sheet), std::string(".nav-link { margin: 0 auto; background: none; border: 0; }"));

    lossless->trigger();
    m_window->actions()->action("CSSReloadFile")->trigger();
    QCOMPARE(Css(FocusSheet()), lossy);
}

QTEST_MAIN(ShorthandMenuTest)
#include "ShorthandMenuTest.moc"
