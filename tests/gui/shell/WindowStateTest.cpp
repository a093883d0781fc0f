// What the window shows follows the project and the keys: the theme pages locate the
// selected item, the Values page keeps the pages it has, Tab walks the value bar's boxes and
// a collapsed node takes the focus from the item hidden inside it. The program folder is a
// small one of the test's own, so the shipped themes can change freely.
#include "core/project/Project.h"
#include "gui/code/CodeEditor.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/PanelTip.h"
#include "gui/edit/EditController.h"
#include "gui/pickers/ColorListModel.h"
#include "gui/pickers/ColorPage.h"
#include "gui/preview/ChromiumBrowser.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ThemePages.h"
#include "gui/themes/ThemeTreeModel.h"
#include "gui/themes/ValueSpinBox.h"
#include "gui/themes/ValueToolBar.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace plimo;

namespace {

// "body" comes twice: the first one in display order is the one located.
constexpr const char* kSelectorTheme = "<?xml version=\"1.0\"?>\r\n<theme>Tags\r\n"
                                       "\t<group>Text\r\n"
                                       "\t\t<selector>p</selector>\r\n"
                                       "\t</group>\r\n"
                                       "\t<group>Page\r\n"
                                       "\t\t<selector>html</selector>\r\n"
                                       "\t\t<selector>body</selector>\r\n"
                                       "\t</group>\r\n"
                                       "\t<selector>body</selector>\r\n"
                                       "</theme>\r\n";
constexpr const char* kPropertyTheme = "<?xml version=\"1.0\"?>\r\n<theme>Box\r\n"
                                       "\t<group>Sizes\r\n"
                                       "\t\t<property>max-width</property>\r\n"
                                       "\t</group>\r\n"
                                       "\t<property>color\r\n"
                                       "\t\t<value>red</value>\r\n"
                                       "\t\t<value>blue</value>\r\n"
                                       "\t</property>\r\n"
                                       "</theme>\r\n";
constexpr const char* kValueSet = "<?xml version=\"1.0\"?>\r\n<theme>Colors\r\n"
                                  "\t<value>red</value>\r\n"
                                  "\t<value>blue</value>\r\n"
                                  "</theme>\r\n";
constexpr const char* kSheet = "body { max-width: 40em; color: blue }\n"
                               "/* note */\n"
                               ".intro { color: red }\n";

enum Page { Selectors = 0, Properties = 1, Values = 2, Code = 3 };

} // namespace

class WindowStateTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void showingAThemePageLocatesTheSelectedItem();
    void changeOnAColorOpensTheColorsPage();
    void tabGoesFromBoxToBoxInTheValueBar();
    void collapsingOverTheSelectedItemSelectsTheCollapsedItem();
    void valueBoxTakesTheWidestShareAndGrowsWithTheWindow();
    void pageKeysWorkFromAnywhere_data();
    void pageKeysWorkFromAnywhere();
    void tabStaysATabInTheCodeView();
    void statusPanelsNameTheirNumbersAndStates();

private:
    void Start();
    // Selects a project item by a click; the path is of names below the sheet.
    QModelIndex ClickItem(const QStringList& names);
    QModelIndex SheetIndex() const;
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The caption of a theme tree's current row, "" when there is none.
    QString Current(ThemeKind kind) const;
    QTreeView* View() const { return m_window->projectView(); }
    ProjectTreeModel& Model() const { return *m_window->projectModel(); }

    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    std::string m_sheet;
    ModalScript* m_script = nullptr;
};

void WindowStateTest::initTestCase() {
    m_script = new ModalScript(this);
}

void WindowStateTest::init() {
    m_script->clear();
    m_dir = std::make_unique<TempDir>();
    m_dir->Write("program/Themes/Selectors/Tags.xml", kSelectorTheme);
    m_dir->Write("program/Themes/Properties/Box.xml", kPropertyTheme);
    m_dir->Write("program/Themes/Values/Colors.xml", kValueSet);
    m_sheet = m_dir->Write("site/main.css", kSheet);
    SetProgramFolder(m_dir->Path().string() + "/program");
}

void WindowStateTest::cleanup() {
    if (m_window) {
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    m_dir.reset();
    SetProgramFolder(PLIMO_DATA);
    QVERIFY2(m_script->unexpected.isEmpty(), qPrintable(m_script->unexpected.join(", ")));
}

void WindowStateTest::Start() {
    m_window = std::make_unique<MainWindow>(QStringList{Q(m_sheet)});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->started());
    m_window->activateWindow();
    QTRY_VERIFY(m_window->isActiveWindow());
}

QModelIndex WindowStateTest::SheetIndex() const {
    return Child(Model(), Model().index(0, 0), "main.css");
}

QModelIndex WindowStateTest::ClickItem(const QStringList& names) {
    View()->expand(Model().index(0, 0));
    QModelIndex index = SheetIndex();
    for (const QString& name : names) {
        View()->expand(index);
        index = Child(Model(), index, name);
        if (!index.isValid())
            return {};
    }
    View()->scrollTo(index);
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, View()->visualRect(index).center());
    return index;
}

void WindowStateTest::Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

QString WindowStateTest::Current(ThemeKind kind) const {
    return m_window->themeView(kind)->currentIndex().data(Qt::DisplayRole).toString();
}

void WindowStateTest::showingAThemePageLocatesTheSelectedItem() {
    Start();
    QTabWidget* pages = m_window->pages();
    QVERIFY(ClickItem({"body", "color"}).isValid());
    QCOMPARE(QApplication::focusWidget(), View());

    // The declaration "color: blue": its value below the property.
    pages->setCurrentIndex(Properties);
    QCOMPARE(Current(ThemeKind::Properties), QString("blue"));
    QCOMPARE(m_window->themeView(ThemeKind::Properties)->currentIndex().parent().data().toString(),
             QString("color"));
    // Its rule's selector: the first "body" in display order, brought into view.
    pages->setCurrentIndex(Selectors);
    QTreeView* selectors = m_window->themeView(ThemeKind::Selectors);
    QCOMPARE(Current(ThemeKind::Selectors), QString("body"));
    QCOMPARE(selectors->currentIndex().parent().data().toString(), QString("Page"));
    QVERIFY(selectors->isExpanded(selectors->currentIndex().parent()));
    // The value set's value the value box holds.
    pages->setCurrentIndex(Values);
    QCOMPARE(Current(ThemeKind::Values), QString("blue"));
    QCOMPARE(
        m_window->themeView(ThemeKind::Values)->currentIndex().data(Qt::CheckStateRole).toInt(),
        int(Qt::Checked));
    // The user stays where he works: the project tree keeps the input focus.
    QCOMPARE(QApplication::focusWidget(), View());
    QCOMPARE(m_window->editController()->searchBox()->currentText(), QString("body"));

    // A rule of the sheet's own classes is found in the sheet's document theme.
    QVERIFY(ClickItem({".intro"}).isValid());
    pages->setCurrentIndex(Code);
    pages->setCurrentIndex(Selectors);
    QCOMPARE(Current(ThemeKind::Selectors), QString(".intro"));
    // A comment has nothing to look for: the tree stays as it was.
    QVERIFY(ClickItem({"/* note */"}).isValid());
    pages->setCurrentIndex(Code);
    pages->setCurrentIndex(Selectors);
    QCOMPARE(Current(ThemeKind::Selectors), QString(".intro"));
    QCOMPARE(QApplication::focusWidget(), View());
}

void WindowStateTest::changeOnAColorOpensTheColorsPage() {
    Start();
    m_window->pages()->setCurrentIndex(Values);
    QVERIFY(ClickItem({"body", "color"}).isValid());

    // F2 on a color declaration: the value box takes the focus on the Colors page.
    Key(View(), Qt::Key_F2);
    ValueSpinBox* valueEdit = m_window->valueBar()->valueEdit();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(valueEdit));
    ColorPage* colors = m_window->themePages()->colorPage();
    QCOMPARE(m_window->valuesPages()->currentWidget(), static_cast<QWidget*>(colors));
    QCOMPARE(m_window->session().SubPage(), ValuesPage::Colors);
    const ColorListModel& list = *colors->model();
    const QModelIndex keywords = FindCaption(list, "Keyword");
    auto keyword = [&](const QString& name) {
        return Child(list, keywords, name, Qt::DisplayRole).data(Qt::CheckStateRole).toInt();
    };
    QCOMPARE(keyword("blue"), int(Qt::Checked));

    // The marks follow what is typed.
    valueEdit->selectAll();
    QTest::keyClicks(valueEdit, "red");
    QCOMPARE(m_window->session().Active().Property->Data.Value, std::string("red"));
    QCOMPARE(keyword("red"), int(Qt::Checked));
    QCOMPARE(keyword("blue"), int(Qt::Unchecked));
}

void WindowStateTest::tabGoesFromBoxToBoxInTheValueBar() {
    Start();
    QVERIFY(ClickItem({"body", "max-width"}).isValid());
    m_window->pages()->setCurrentIndex(Values);
    ValueToolBar* bar = m_window->valueBar();
    bar->selectorEdit()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar->selectorEdit()));

    Key(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar->propertyEdit()));
    // What is typed next lands in the box.
    QTest::keyClicks(QApplication::focusWidget(), "-inline");
    QCOMPARE(bar->propertyEdit()->text(), QString("max-width-inline"));
    Key(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar->valueEdit()));
    // And back.
    Key(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar->propertyEdit()));
    Key(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar->selectorEdit()));
    // The picture buttons still switch pages by a click.
    QTest::mouseClick(bar->propertyButton(), Qt::LeftButton);
    QCOMPARE(m_window->pages()->currentIndex(), int(Properties));
}

void WindowStateTest::collapsingOverTheSelectedItemSelectsTheCollapsedItem() {
    Start();
    const QModelIndex color = ClickItem({"body", "color"});
    QVERIFY(color.isValid());
    const QModelIndex sheet = SheetIndex();
    // A click on the sheet's branch arrow closes it over the selected declaration.
    const QRect row = View()->visualRect(sheet);
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() - View()->indentation() / 2, row.center().y()));
    QVERIFY(!View()->isExpanded(sheet));
    QCOMPARE(View()->currentIndex(), sheet);
    QCOMPARE(m_window->session().GetProject().Focused(), Model().itemAt(sheet));
    // Closing a node with the selection elsewhere leaves the selection alone.
    View()->expand(sheet);
    const QModelIndex intro = ClickItem({".intro"});
    View()->collapse(Child(Model(), sheet, "body"));
    QCOMPARE(View()->currentIndex(), intro);
}

// rgb(235,235,235) showed as "jb(235,235,235)": the value box had the least of the bar.
void WindowStateTest::valueBoxTakesTheWidestShareAndGrowsWithTheWindow() {
    Start();
    m_window->pages()->setCurrentIndex(Values);
    QVERIFY(ClickItem({"body", "color"}).isValid());
    ValueToolBar* bar = m_window->valueBar();
    const QString value = QStringLiteral("rgb(235,235,235)");
    bar->valueEdit()->setText(value);

    int before = 0;
    for (const QSize size : {QSize(1024, 768), QSize(1600, 900)}) {
        m_window->resize(size);
        QTRY_COMPARE(m_window->size(), size);
        QApplication::processEvents();
        const int width = bar->valueEdit()->width();
        QVERIFY2(width > bar->selectorEdit()->width(), qPrintable(QString::number(width)));
        QVERIFY(width > bar->propertyEdit()->width());
        // The whole value shows, with room to spare.
        QVERIFY(width > 2 * bar->valueEdit()->fontMetrics().horizontalAdvance(value));
        QVERIFY2(width > before, qPrintable(QString::number(width)));
        before = width;
    }
}

void WindowStateTest::pageKeysWorkFromAnywhere_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("step");
    const int ctrl = int(Qt::ControlModifier);
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    for (const char* origin : {"project tree", "code view", "value box"}) {
        const QByteArray o(origin);
        QTest::newRow(o + " Ctrl+Tab") << origin << int(Qt::Key_Tab) << ctrl << 1;
        QTest::newRow(o + " Ctrl+PgDown") << origin << int(Qt::Key_PageDown) << ctrl << 1;
        QTest::newRow(o + " Ctrl+Shift+Tab") << origin << int(Qt::Key_Backtab) << ctrlShift << -1;
        QTest::newRow(o + " Ctrl+PgUp") << origin << int(Qt::Key_PageUp) << ctrl << -1;
    }
}

// Tab from the project tree enters the code view and stays there: the page keys are the
// way out, from any part of the window, and they go round.
void WindowStateTest::pageKeysWorkFromAnywhere() {
    QFETCH(QString, origin);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, step);
    Start();
    QVERIFY(ClickItem({"body", "color"}).isValid());
    QTabWidget* pages = m_window->pages();
    QWidget* focus = View();
    int start = Selectors; // the first page: one step back goes round to the last
    if (origin == QLatin1String("code view")) {
        start = pages->indexOf(m_window->codeView()->parentWidget());
        focus = m_window->codeView();
    } else if (origin == QLatin1String("value box")) {
        start = Values;
        focus = m_window->valueBar()->valueEdit();
    }
    pages->setCurrentIndex(start);
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus() || focus->isAncestorOf(QApplication::focusWidget()));

    Key(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const int count = pages->count();
    QCOMPARE(pages->currentIndex(), (start + step + count) % count);
    // And back again, from wherever the focus is now.
    const Qt::Key back = key == Qt::Key_Tab        ? Qt::Key_Backtab
                         : key == Qt::Key_Backtab  ? Qt::Key_Tab
                         : key == Qt::Key_PageDown ? Qt::Key_PageUp
                                                   : Qt::Key_PageDown;
    const Qt::KeyboardModifiers backModifiers =
        back == Qt::Key_Backtab ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    Key(QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get(), back,
        backModifiers);
    QCOMPARE(pages->currentIndex(), start);
}

void WindowStateTest::tabStaysATabInTheCodeView() {
    Start();
    QVERIFY(ClickItem({"body", "color"}).isValid());
    CodeEditor* code = m_window->codeView();
    QTabWidget* pages = m_window->pages();
    pages->setCurrentWidget(code->parentWidget());
    code->setFocus();
    QTRY_VERIFY(code->hasFocus());
    const QString before = code->text();
    Key(code, Qt::Key_Tab);
    QVERIFY(code->hasFocus());
    QCOMPARE(pages->currentWidget(), code->parentWidget());
    QVERIFY(code->text().size() > before.size());
}

// The caret read-out and the file's state say what they are in a tool tip; a hint that
// takes the read-out's place does not keep the read-out's tip.
void WindowStateTest::statusPanelsNameTheirNumbersAndStates() {
    Start();
    QVERIFY(ClickItem({"body", "color"}).isValid());
    QLabel* state = m_window->statusPanel(1);
    QCOMPARE(state->text(), QStringLiteral("Loaded"));
    QVERIFY(PanelTip(state).startsWith(QStringLiteral("Loaded: ")));
    Project& project = m_window->session().GetProject();
    project.SetState(project.Active().File, FileState::Undefined);
    QTRY_COMPARE(state->text(), QStringLiteral("Undefined"));
    QVERIFY(PanelTip(state).contains(QStringLiteral("could not be read")));

    CodeEditor* code = m_window->codeView();
    m_window->pages()->setCurrentWidget(code->parentWidget());
    code->setFocus();
    QTRY_VERIFY(code->hasFocus());
    code->setCursorPosition(0, 2);
    QLabel* readOut = m_window->statusPanel(2);
    QTRY_COMPARE(readOut->text(), QStringLiteral("3:1 2"));
    QCOMPARE(PanelTip(readOut), QStringLiteral("Column 3, line 1; offset 2 from the start of the "
                                               "text (a line break counts as two)"));
    QStatusTipEvent hint(QStringLiteral("Some hint"));
    QApplication::sendEvent(m_window.get(), &hint);
    QCOMPARE(readOut->text(), QStringLiteral("Some hint"));
    QVERIFY(PanelTip(readOut).isEmpty());
}

// The page keys go round to the Preview page, whose browser needs its engine prepared.
int main(int argc, char* argv[]) {
    PrepareWebEngine();
    QApplication app(argc, argv);
    WindowStateTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "WindowStateTest.moc"
