// Ctrl with a right click on a theme item opens its icon file in the desktop's program.
#include "core/engine/StringUtils.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ThemeEditController.h"
#include "gui/themes/ThemeTreeModel.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QContextMenuEvent>
#include <QTreeView>
#include <QUrl>
#include <QtTest>
#include <filesystem>
#include <memory>

using namespace plimo;

class IconFileTest : public QObject {
    Q_OBJECT
private slots:
    void itemWithAnIconOpensItsFile();
    void itemWithoutOneGetsACopyOfTheBlankIcon();
    void ctrlRightClickOpensTheIconFile();

private:
    void Start();
    QModelIndex Theme(const QString& caption) const;

    TempDir m_program;
    std::unique_ptr<MainWindow> m_window;
    QList<QUrl> m_opened;
};

void IconFileTest::Start() {
    m_opened.clear();
    // The icons are copied: the blank icon is copied below them when an item has none.
    namespace fs = std::filesystem;
    fs::copy(fs::path(PLIMO_DATA) / "Icons", m_program / "Icons",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    SetProgramFolder(m_program.Path().string());
    m_program.Write("site/main.css", Fixture("site/css/main.css"));
    m_window = std::make_unique<MainWindow>(QStringList{Q(m_program / "site/main.css")});
    m_window->openUrl = [this](const QUrl& url) { m_opened << url; };
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->started());
}

QModelIndex IconFileTest::Theme(const QString& caption) const {
    return FindCaption(*m_window->themeModel(ThemeKind::Selectors), caption);
}

void IconFileTest::itemWithAnIconOpensItsFile() {
    Start();
    // The sheet's own theme lists "body", which has a shipped icon.
    const QModelIndex body = Theme("body");
    QVERIFY(body.isValid());
    QTreeView* view = m_window->themeView(ThemeKind::Selectors);
    view->setCurrentIndex(body);
    m_window->openIconFile(ThemeKind::Selectors);
    QCOMPARE(m_opened.size(), 1);
    QVERIFY2(m_opened[0].toLocalFile().endsWith("/body.ico"), qPrintable(m_opened[0].toString()));
    QVERIFY(QFile::exists(m_opened[0].toLocalFile()));
    m_window.reset();
}

void IconFileTest::itemWithoutOneGetsACopyOfTheBlankIcon() {
    Start();
    // The sheet's own theme shows the file's system icon, which has no icon file.
    const QModelIndex sheet = Theme("main.css");
    QVERIFY(sheet.isValid());
    m_window->themeView(ThemeKind::Selectors)->setCurrentIndex(sheet);
    m_window->openIconFile(ThemeKind::Selectors);
    QCOMPARE(m_opened.size(), 1);
    const std::string expected = m_program / "Icons/User/main.css.ico";
    QCOMPARE(m_opened[0].toLocalFile(), Q(expected));
    QCOMPARE(ReadFileText(expected), ReadFileText(m_program / "Icons/nothing.ico"));
    // A second time the same file opens; what the user drew there stays.
    m_program.Write("Icons/User/main.css.ico", "drawn");
    m_window->openIconFile(ThemeKind::Selectors);
    QCOMPARE(m_opened.value(1), m_opened[0]);
    QCOMPARE(ReadFileText(expected), std::string("drawn"));
    m_window.reset();
}

// The gesture itself: Ctrl with a right click on the item.
void IconFileTest::ctrlRightClickOpensTheIconFile() {
    Start();
    const QModelIndex body = Theme("body");
    QVERIFY(body.isValid());
    QTreeView* view = m_window->themeView(ThemeKind::Selectors);
    view->scrollTo(body);
    const QPoint at = view->visualRect(body).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at),
                            Qt::ControlModifier);
    QCoreApplication::sendEvent(view->viewport(), &click);
    QCOMPARE(m_opened.size(), 1);
    QVERIFY2(m_opened[0].toLocalFile().endsWith("/body.ico"), qPrintable(m_opened[0].toString()));
    m_window.reset();
}

QTEST_MAIN(IconFileTest)
#include "IconFileTest.moc"
