// The tools around the code view: the caret read-out in the status bar, the search box
// with its options, "Copy As HTML" and the view's context menu.
#include "core/app/Session.h"
#include "gui/edit/EditController.h"
#include "support/CodePageFixture.h"
#include "support/TestPaths.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

using namespace plimo;

namespace {

// Checks the tools around the code view, with each test on a fresh CodePage opened on a one-rule
// style sheet: the caret read-out in status panel 2, the search box with its Match Case, Whole
// Word, Auto Search and Auto Fill options, Copy As HTML, and the view's context menu. Most tests
// replace the sheet with their own text through setContent and then drive the view with real key
// presses, so every read-out follows actual caret moves. Selections are compared only on
// single-line texts, which is all the Selection helper can describe.
const std::string kSheet = "h1 { color: red; margin: 0 }\n";

// Sends the same key press times times; a count of 0 sends nothing.
void Keys(QWidget* widget, Qt::Key key, int times, Qt::KeyboardModifiers modifiers = {}) {
    for (int i = 0; i < times; ++i)
        QTest::keyClick(widget, key, modifiers);
}

// The selection as (start, end) character positions of the one line of text.
QPair<int, int> Selection(CodeEditor& code) {
    // The line numbers are read but dropped, so the pair only means something when the selection
    // stays within one line.
    int lineFrom = 0, from = 0, lineTo = 0, to = 0;
    code.getSelection(&lineFrom, &from, &lineTo, &to);
    return {from, to};
}

} // namespace

class CodeViewToolsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests, pointing the program folder at PLIMO_DATA and starting the
    // dialog watch.
    void initTestCase() {
        SetProgramFolder(PLIMO_DATA);
        m_dialogs.Start();
    }
    // The list is cleared before the check because a failing QVERIFY2 returns early.
    void cleanup() {
        const QStringList unexpected = m_dialogs.Unexpected();
        m_dialogs.Clear();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(", ")));
    }
    void caretReadOutFollowsCaretAndSelection();
    void autoFillTakesTheWordOrTheSelection();
    void searchBoxSearchesTheCodeWithItsOptions();
    void nothingFoundTurnsTheBoxRedUntilTheCaretMoves();
    void copyAsHtmlPutsAColoredPageOnTheClipboard();
    void contextMenuOffersTheCodeCommands();

private:
    DialogWatch m_dialogs;
};

void CodeViewToolsTest::caretReadOutFollowsCaretAndSelection() {
    CodePage page("a.css", kSheet);
    CodeEditor& code = page.Code();
    QLabel* panel = page.window->statusPanel(2);
    code.setContent(std::string(10, 'a') + "\r\n" + std::string(20, 'b') + "\r\nfont-size",
                    Highlighting::CSS);
    code.setFocus();
    QTest::keyClick(&code, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(panel->text(), QString("1:1 0"));
    Keys(&code, Qt::Key_Down, 2);
    Keys(&code, Qt::Key_Right, 4);
    QCOMPARE(panel->text(), QString("5:3 38"));
    // A selection over two lines ending in the same column.
    Keys(&code, Qt::Key_Up, 1, Qt::ShiftModifier);
    QCOMPARE(panel->text(), QString("5:(2-3) 16-38 [22]"));
    Keys(&code, Qt::Key_Left, 1, Qt::ShiftModifier);
    // Once the columns differ, each end is shown as column:line and the offsets go in parentheses;
    // 38 - 15 = 23.
    QCOMPARE(panel->text(), QString("(4:2)-(5:3) (15-38) [23]"));

    // Text typed changes the read-out too.
    QTest::keyClick(&code, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&code, "x");
    QTRY_COMPARE(panel->text(), QString("11:3 44"));
}

void CodeViewToolsTest::autoFillTakesTheWordOrTheSelection() {
    CodePage page("a.css", kSheet);
    CodeEditor& code = page.Code();
    QComboBox* box = page.window->editController()->searchBox();
    code.setContent("xabcx  font-size my_class", Highlighting::CSS);
    code.setFocus();
    QTest::keyClick(&code, Qt::Key_Home, Qt::ControlModifier);
    // Without "Auto Fill" the box keeps its text.
    box->setEditText("kept");
    Keys(&code, Qt::Key_Right, 1);
    QCOMPARE(box->currentText(), QString("kept"));

    page.Action("AutoFill")->trigger();
    // From column 1, three shifted steps select abc (offsets 1 to 4), and with Auto Fill on the
    // box takes the selection.
    Keys(&code, Qt::Key_Right, 3, Qt::ShiftModifier);
    QCOMPARE(page.window->statusPanel(2)->text(), QString("(2-5):1  1-4 [3]"));
    QCOMPARE(box->currentText(), QString("abc"));
    struct Case {
        int column; // where the caret goes, 0-based
        const char* word;
    } cases[] = {{10, "font-size"}, {19, "my"}, {21, "class"}, {6, ""}};
    for (const Case& c : cases) {
        QTest::keyClick(&code, Qt::Key_Home);
        Keys(&code, Qt::Key_Right, c.column);
        QCOMPARE(box->currentText(), QString(c.word));
    }
}

void CodeViewToolsTest::searchBoxSearchesTheCodeWithItsOptions() {
    CodePage page("a.css", kSheet);
    CodeEditor& code = page.Code();
    QComboBox* box = page.window->editController()->searchBox();
    QVERIFY(box->isEnabled());
    code.setContent("Color colorful color", Highlighting::CSS);

    // Typing does not search while "Auto Search" is off.
    box->setFocus();
    QTest::keyClicks(box->lineEdit(), "color");
    QVERIFY(!code.hasSelectedText());

    // With it, every change searches from the start.
    page.Action("AutoSearch")->trigger();
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), "colorf");
    QCOMPARE(Selection(code), qMakePair(6, 12));
    QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
    // Each change searches from the start, so cutting the text back to color goes back to Color at
    // 0 and does not continue from colorful; case is ignored while Match Case is off.
    QCOMPARE(Selection(code), qMakePair(0, 5));

    // The rows run in order, each starting from the previous selection: Find First restarts at the
    // start and Find Next goes on past the selection. With Match Case on, colorful at 6 is the
    // first lower-case match, and adding Whole Word skips it for color at 15.
    struct Case {
        bool matchCase, wholeWord;
        const char* action;
        QPair<int, int> selected;
    } cases[] = {
        {false, false, "CSSFindFirst", {0, 5}}, {false, false, "CSSFindItem", {6, 11}},
        {true, false, "CSSFindFirst", {6, 11}}, {true, true, "CSSFindFirst", {15, 20}},
        {false, true, "CSSFindFirst", {0, 5}},  {false, true, "CSSFindItem", {15, 20}},
    };
    for (const Case& c : cases) {
        page.Action("MatchCase")->setChecked(c.matchCase);
        page.Action("WholeWord")->setChecked(c.wholeWord);
        page.Action(c.action)->trigger();
        QCOMPARE(Selection(code), c.selected);
        QVERIFY(!page.window->editController()->showsNotFound());
    }
    // What was looked for joined the drop-down list, once.
    QCOMPARE(box->findText("color"), 0);
    QCOMPARE(box->count(), 1);
}

void CodeViewToolsTest::nothingFoundTurnsTheBoxRedUntilTheCaretMoves() {
    CodePage page("a.css", kSheet);
    CodeEditor& code = page.Code();
    EditController& edit = *page.window->editController();
    QComboBox* box = edit.searchBox();
    // Read before the failed search so the restored background can be compared with it later.
    const QColor normal = box->lineEdit()->palette().color(QPalette::Base);
    box->setEditText("nowhere");
    page.Action("CSSFindFirst")->trigger();
    QVERIFY(edit.showsNotFound());
    QCOMPARE(box->lineEdit()->palette().color(QPalette::Base), QColor(Qt::red));
    QCOMPARE(box->lineEdit()->palette().color(QPalette::Text), QColor(Qt::white));

    // Moving the caret in the code view turns it back.
    code.setFocus();
    QTest::keyClick(&code, Qt::Key_Right);
    QVERIFY(!edit.showsNotFound());
    QCOMPARE(box->lineEdit()->palette().color(QPalette::Base), normal);

    // So does the next search that finds something.
    page.Action("CSSFindFirst")->trigger();
    // Searching for nowhere again turns the box red first, so the later success is seen to clear
    // it.
    QVERIFY(edit.showsNotFound());
    box->setEditText("color");
    page.Action("CSSFindItem")->trigger();
    QVERIFY(!edit.showsNotFound());
    QVERIFY(code.selectedText() == "color");
}

void CodeViewToolsTest::copyAsHtmlPutsAColoredPageOnTheClipboard() {
    // The value holds <, & and >, so the page must escape them for its parsed text to match the
    // view's.
    CodePage page("a.css", "h1 { content: \"<&>\" }\n");
    CodeEditor& code = page.Code();
    const QString shown = page.CodeText();
    QVERIFY(shown.contains("h1"));
    page.Action("CopyAsHTML")->trigger();
    const QString html = QGuiApplication::clipboard()->text();
    QVERIFY2(html.startsWith("<!DOCTYPE html>"), qPrintable(html));
    QVERIFY(!html.contains("background"));

    QTextDocument parsed;
    parsed.setHtml(html);
    QCOMPARE(parsed.metaInformation(QTextDocument::DocumentTitle), QString("Untitled"));
    // Parsing the page back and comparing its plain text with the view's text shows that the
    // markup round-trips, escaped characters included.
    QCOMPARE(parsed.toPlainText().trimmed(), shown.trimmed());
    // The selector is drawn in the code view's selector color.
    bool found = false;
    // Walks every text fragment; each fragment whose trimmed text is h1 must carry the selector
    // colour from the view's settings, and found makes sure at least one exists.
    for (QTextBlock block = parsed.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().trimmed() == "h1") {
                found = true;
                QCOMPARE(it.fragment().charFormat().foreground().color(),
                         code.settings().selectorColor);
            }
    QVERIFY(found);

    // An empty text still gives a whole page.
    code.setContent("", Highlighting::CSS);
    page.Action("CopyAsHTML")->trigger();
    const QString empty = QGuiApplication::clipboard()->text();
    QVERIFY2(empty.contains("<title>Untitled</title>") && empty.contains("</html>"),
             qPrintable(empty));
    parsed.setHtml(empty);
    // The page for an empty text parses back to no visible text.
    QCOMPARE(parsed.toPlainText().trimmed(), QString());
}

void CodeViewToolsTest::contextMenuOffersTheCodeCommands() {
    CodePage page("a.css", kSheet);
    CodeEditor& code = page.Code();
    code.setFocus();
    QStringList items;
    bool selectAllTaken = false;
    // sendEvent below does not return while the menu is up, so a zero timer queued now runs inside
    // the menu's loop: it records the items, clicks Select All, and closes the menu if it is still
    // open.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no popup open the lambda returns early, leaving items empty so the comparison below
        // fails.
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            items << (action->isSeparator() ? QString("-") : action->text());
        for (QAction* action : menu->actions())
            if (action->text() == "Select All") {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                selectAllTaken = true;
            }
        if (menu->isVisible())
            menu->close();
    });
    // What a right click in the view sends.
    const QPoint at = code.viewport()->rect().center();
    // Built by hand with the viewport's centre in both local and global coordinates, as a right
    // mouse click would produce it.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, code.viewport()->mapToGlobal(at));
    QApplication::sendEvent(code.viewport(), &click);
    QCOMPARE(items, (QStringList{"Copy", "Paste", "Cut", "Select All", "-", "Save", "Reload", "-",
                                 "Copy As HTML"}));
    QVERIFY(selectAllTaken);
    // Select All, clicked in the menu, selected the whole text.
    QCOMPARE(code.selectedText(), code.text());
    // The view's Copy copies its own selection (the window gets the focus back from the
    // menu, which the test platform leaves to the program).
    page.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.window.get()));
    // QTRY_VERIFY waits for the focus to return to the view after the window is activated.
    QTRY_VERIFY(code.hasFocus());
    page.Action("CopyAction")->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), code.text());
}

// Creates the application and runs every private slot; the moc include supplies the Q_OBJECT code
// for the class declared in this file.
QTEST_MAIN(CodeViewToolsTest)
#include "CodeViewToolsTest.moc"
