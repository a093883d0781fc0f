// The code page's commands as a user runs them: "Clean source code" by F9, the strip
// commands from the Delete menu with their report, and moving inner styles out.
#include "core/app/Session.h"
#include "core/code/TidyLibrary.h"
#include "core/project/CodeView.h"
#include "gui/code/CodeToolBar.h"
#include "support/CodePageFixture.h"
#include "support/TestPaths.h"

#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using namespace plimo;

namespace {

// Holds one of each thing the strip commands remove: a comment, a class and an onclick attribute,
// a script, a form with an input, an object and an image; each row checks that its own kind goes
// and another stays.
const std::string kPage = "<html><head><title>t</title></head><body>\n"
                          "<!-- note -->\n"
                          "<p class=\"a\" onclick=\"f()\">x</p><script>s()</script>\n"
                          "<form><input></form><object data=\"o\"></object><img src=\"i.gif\">\n"
                          "</body></html>\n";

// Finds the tool button made for the page's action with this id on the code tool bar; qobject_cast
// gives nullptr if that widget is not a QToolButton.
QToolButton* ButtonOf(CodePage& page, const char* id) {
    return qobject_cast<QToolButton*>(
        page.window->codeToolBar()->toolBar()->widgetForAction(page.Action(id)));
}

// Opens the Delete menu as a user does; what it offers (caption: enabled) is recorded and
// the item with the caption, if any, is clicked.
QStringList OpenDeleteMenu(CodePage& page, const QString& choose = {}) {
    QStringList offered;
    // Queued before the click so it runs once events are handled with the menu up; if no popup is
    // active by then, nothing is recorded and offered stays empty.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            // Each entry is the caption plus ": on" or ": off", the form
            // deleteMenuOffersWhatTheFocusedItemAllows compares against.
            offered << action->text() + (action->isEnabled() ? ": on" : ": off");
            if (action->text() == choose)
                chosen = action;
        }
        // Clicking the centre of the item's rectangle runs it; without a match the menu is closed
        // and nothing runs.
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    QToolButton* button = ButtonOf(page, "DeleteButton");
    QTest::mouseClick(button, Qt::LeftButton);
    // Handles pending events so that whatever the chosen item set going has run before offered is
    // returned.
    QApplication::processEvents();
    return offered;
}

// The text the project holds for the file, as it would be saved.
std::string ProjectText(CodePage& page, ProjectItem* item) {
    // Reads through CodeViewContentFor, so it shows what the project holds rather than the
    // editor's own text.
    return CodeViewContentFor(page.window->session().GetProject(), item).text;
}

} // namespace

class CodeCommandsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Data files come from PLIMO_DATA, and the dialog watch is started once for the whole run.
    void initTestCase() {
        SetProgramFolder(PLIMO_DATA);
        m_dialogs.Start();
    }
    // Fails a test on any modal it did not expect; the list is cleared before QVERIFY, which
    // returns on failure, so one test's leftovers never fail the next.
    void cleanup() {
        const QStringList unexpected = m_dialogs.Unexpected();
        m_dialogs.Clear();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(", ")));
    }
    void cleanByF9ReplacesThePageAsOneEdit();
    void cleanLeavesAStyleSheetAlone();
    void cleanWithoutTheLibrarySaysSo();
    void cleanRunsNothingQueuedInItsMiddle();
    void cleanSurvivesWhatEndedTheLibrary_data();
    void cleanSurvivesWhatEndedTheLibrary();
    void stripCommandsFromTheDeleteMenu_data();
    void stripCommandsFromTheDeleteMenu();
    void deleteMenuOffersWhatTheFocusedItemAllows();
    void deleteAllCommentsOnAStyleSheet();
    void excludeStyleFocusesTheNewSheet();

private:
    DialogWatch m_dialogs;
};

void CodeCommandsWindowTest::cleanByF9ReplacesThePageAsOneEdit() {
    // Unclosed p elements and a stray </td> give the library something to repair.
    CodePage page("index.html",
                  "<html><head><title>t</title></head><body><p>a<p>b</td></body></html>");
    CodeEditor& code = page.Code();
    const QString before = code.text();
    ProjectItem* document = page.File();
    // From another page: the clean-up shows the Code page first.
    page.window->pages()->setCurrentIndex(0);
    QTest::keyClick(page.window.get(), Qt::Key_F9);
    QCOMPARE(page.window->pages()->currentIndex(), 3);
    const QString cleaned = code.text();
    QVERIFY2(cleaned != before && cleaned.contains("<p>a</p>"), qPrintable(cleaned));
    // The project took the new text as it takes a typed edit.
    QCOMPARE(QString::fromStdString(ProjectText(page, document)), cleaned);
    // Status panel 1 reads Modified, as after typing.
    QCOMPARE(page.window->statusPanel(1)->text(), QString("Modified"));
    // What the library repaired is shown.
    auto* messages = page.window->findChild<QPlainTextEdit*>("TidyMessages");
    QVERIFY(messages && messages->isVisible());
    QVERIFY2(messages->toPlainText().contains("Warning"), qPrintable(messages->toPlainText()));

    // One undo brings the page back, in the view and in the project.
    code.setFocus();
    QTest::keyClick(&code, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(code.text(), before);
    // Hands the undone text to the project now, so the project check that follows sees it.
    code.deliverPendingEdit();
    QCOMPARE(QString::fromStdString(ProjectText(page, document)), before);
}

void CodeCommandsWindowTest::cleanLeavesAStyleSheetAlone() {
    // A stylesheet is not handed to the clean-up: F9 changes nothing and leaves no undo step.
    CodePage page("a.css", "h1 { color: red }\n");
    const QString before = page.Code().text();
    QTest::keyClick(page.window.get(), Qt::Key_F9);
    QCOMPARE(page.Code().text(), before);
    QVERIFY(!page.Code().isUndoAvailable());
}

void CodeCommandsWindowTest::cleanWithoutTheLibrarySaysSo() {
    // The library path is global, so it is kept and put back later.
    const std::string kept = TidyLibraryFile();
    // A path that cannot exist makes loading the library fail.
    SetTidyLibraryFile("/nonexistent/libtidy-missing.so");
    CodePage page("index.html", "<p>a<p>b");
    const QString before = page.Code().text();
    QString told;
    // Records the message box text and closes the modal so the key click can return.
    m_dialogs.Expect([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            told = box->text();
        modal->close();
    });
    QTest::keyClick(page.window.get(), Qt::Key_F9);
    QVERIFY(m_dialogs.AllAnswered());
    // Restored before the QCOMPAREs, which return on failure, so later tests find the real
    // library.
    SetTidyLibraryFile(kept);
    QCOMPARE(told, QString("HTMLTidy not initialized."));
    QCOMPARE(page.Code().text(), before);
    QVERIFY(!page.Code().isUndoAvailable());
}

void CodeCommandsWindowTest::cleanRunsNothingQueuedInItsMiddle() {
    CodePage page("index.html", "<html><head><title>t</title></head><body><p>a<p>b</body></html>");
    const QString before = page.Code().text();
    // Queued before the command, as a close, a delete or a second command may be: it must
    // run after the command, never inside it while the page is half changed.
    QString seen = "(never ran)";
    // A queued call posted before F9: if the command handled events while it worked, this call
    // would run then and see half-changed text.
    QMetaObject::invokeMethod(
        this, [&] { seen = page.Code().text(); }, Qt::QueuedConnection);
    QTest::keyClick(page.window.get(), Qt::Key_F9);
    const QString cleaned = page.Code().text();
    QVERIFY(cleaned != before);
    // Still not run right after the command.
    QCOMPARE(seen, QString("(never ran)"));
    // The next pass over the event queue runs it, and it sees the finished text.
    QApplication::processEvents();
    QCOMPARE(seen, cleaned);
}

void CodeCommandsWindowTest::cleanSurvivesWhatEndedTheLibrary_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("report"); // what Tidy said, shown beside the code view
    // With "input-xml" and "add-xml-decl" on, libtidy 5.6 called exit(2) on these, and the
    // editor went with every unsaved edit.
    QTest::newRow("plain text") << "a.svg"
                                << "x"
                                << "discarding unexpected plain text";
    // The empty row expects no report, so for it the messages panel stays hidden.
    QTest::newRow("empty") << "b.svg"
                           << ""
                           << "";
    QTest::newRow("an entity") << "c.xml"
                               << "&amp;"
                               << "discarding unexpected plain text";
    QTest::newRow("a stray end tag") << "d.xml"
                                     << "</a>"
                                     << "unexpected </a>";
}

void CodeCommandsWindowTest::cleanSurvivesWhatEndedTheLibrary() {
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, report);
    CodePage page(file.toStdString(), text.toStdString());
    const QString before = page.Code().text();
    QString told;
    m_dialogs.Expect([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            told = box->text();
        modal->close();
    });
    QTest::keyClick(page.window.get(), Qt::Key_F9);
    QVERIFY(m_dialogs.AllAnswered());
    // The message starts with the cause in parentheses and says the text stayed as it was.
    QVERIFY2(told.startsWith("The clean-up failed (") &&
                 told.contains("the text is left as it was"),
             qPrintable(told));
    QCOMPARE(page.Code().text(), before);
    QVERIFY(!page.Code().isUndoAvailable());
    auto* messages = page.window->findChild<QPlainTextEdit*>("TidyMessages");
    QVERIFY(messages);
    // The messages panel is visible only when Tidy reported something.
    QCOMPARE(messages->isVisible(), !report.isEmpty());
    QVERIFY2(messages->toPlainText().contains(report), qPrintable(messages->toPlainText()));
    // The window is still shown after the failed clean-up.
    QVERIFY(page.window->isVisible());
    // The editor goes on: the next command works on the same document.
    page.Code().setFocus();
    // Typing into the view still edits the document.
    QTest::keyClicks(&page.Code(), "<g/>");
    page.Code().deliverPendingEdit();
    QVERIFY2(page.Code().text().contains("<g/>"), qPrintable(page.Code().text()));
}

void CodeCommandsWindowTest::stripCommandsFromTheDeleteMenu_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("gone");
    QTest::addColumn<QStringList>("kept");
    // The kept strings show the neighbours that survive; for scripts, "<p
    // class=\"a\">x</p>\n<form>" means the script between </p> and the line break went, and
    // onclick with its leading blank went too.
    QTest::newRow("scripts") << "Delete all scripts"
                             << "Deleted 2 script(s)" << QStringList{"<script", "onclick"}
                             << QStringList{"<p class=\"a\">x</p>\n<form>"};
    QTest::newRow("controls") << "Delete all controls"
                              << "Deleted 1 control forms(s)" << QStringList{"<form", "<input"}
                              << QStringList{"<object"};
    QTest::newRow("objects") << "Delete all objects"
                             << "Deleted 1 object(s)" << QStringList{"<object"}
                             << QStringList{"<form>"};
    QTest::newRow("comments") << "Delete all comments"
                              << "Deleted 1 comment(s)" << QStringList{"<!--"}
                              << QStringList{"<script>"};
    QTest::newRow("classes") << "Delete all classes"
                             << "Deleted 1 class(es)" << QStringList{"class="}
                             << QStringList{"onclick"};
    QTest::newRow("images") << "Delete all images"
                            << "Deleted 1 image(s)" << QStringList{"<img"}
                            << QStringList{"<object"};
    // The markup row has no fixed report, since the count of ML tags is checked only by its start
    // and end; the script's text s() is among what survives.
    QTest::newRow("markup") << "Delete all ML"
                            << "" << QStringList{"<"} << QStringList{"s()"};
}

void CodeCommandsWindowTest::stripCommandsFromTheDeleteMenu() {
    QFETCH(QString, command);
    QFETCH(QString, report);
    QFETCH(QStringList, gone);
    QFETCH(QStringList, kept);
    CodePage page("index.html", kPage);
    CodeEditor& code = page.Code();
    ProjectItem* document = page.File();
    const QString before = code.text();
    // Runs the command by picking it from the menu, as a user does.
    OpenDeleteMenu(page, command);
    const QString text = code.text();
    for (const QString& part : gone)
        QVERIFY2(!text.contains(part), qPrintable(part + " in " + text));
    for (const QString& part : kept)
        QVERIFY2(text.contains(part), qPrintable(part + " not in " + text));
    // The project holds the stripped text too.
    QCOMPARE(QString::fromStdString(ProjectText(page, document)), text);
    // One undo gives the page back.
    code.undo();
    QCOMPARE(code.text(), before);

    // The report shows while the pointer is over the code view, never as a tool tip.
    const QString shown = code.statusTip();
    if (report.isEmpty())
        QVERIFY2(shown.startsWith("Deleted ") && shown.endsWith(" ML tags"), qPrintable(shown));
    else
        QCOMPARE(shown, report);
    QVERIFY(code.toolTip().isEmpty());
    // Moving to the project view replaces the status text, and coming back to the code view shows
    // the report again; the QTRY_ macros wait for each change.
    QTest::mouseMove(page.window->projectView()->viewport());
    QTRY_VERIFY(page.window->statusPanel(2)->text() != shown);
    QTest::mouseMove(code.viewport());
    QTRY_COMPARE(page.window->statusPanel(2)->text(), shown);
}

void CodeCommandsWindowTest::deleteMenuOffersWhatTheFocusedItemAllows() {
    {
        // Scoped so this window is gone before the stylesheet page is made.
        CodePage page("index.html", kPage);
        const QStringList offered = OpenDeleteMenu(page);
        // Seven commands, every one enabled for an HTML page.
        QCOMPARE(offered.size(), 7);
        for (const QString& item : offered)
            QVERIFY2(item.endsWith(": on"), qPrintable(item));
    }
    // On a stylesheet only comment deletion is enabled.
    CodePage page("a.css", "h1 { color: red }\n");
    QCOMPARE(
        OpenDeleteMenu(page),
        (QStringList{"Delete all scripts: off", "Delete all controls: off",
                     "Delete all objects: off", "Delete all comments: on",
                     "Delete all classes: off", "Delete all images: off", "Delete all ML: off"}));
    // A strip that finds nothing leaves the view and its undo history as they were.
    const QString before = page.Code().text();
    OpenDeleteMenu(page, "Delete all comments");
    QCOMPARE(page.Code().text(), before);
    // The report still appears, with a count of 0.
    QCOMPARE(page.Code().statusTip(), QString("Deleted 0 comment(s)"));
}

void CodeCommandsWindowTest::deleteAllCommentsOnAStyleSheet() {
    // Both comments count, the one before the rule and the one inside it, which gives 2.
    CodePage page("a.css", "/* one */\nh1 { color: red; /* two */ }\n");
    ProjectItem* sheet = page.File();
    OpenDeleteMenu(page, "Delete all comments");
    QVERIFY2(!page.Code().text().contains("/*"), qPrintable(page.Code().text()));
    QVERIFY(ProjectText(page, sheet).find("/*") == std::string::npos);
    QCOMPARE(page.Code().statusTip(), QString("Deleted 2 comment(s)"));
    QCOMPARE(page.window->statusPanel(1)->text(), QString("Modified"));
}

void CodeCommandsWindowTest::excludeStyleFocusesTheNewSheet() {
    CodePage page("index.html", "<html><head><title>t</title>\n"
                                "<style>h1 { color: red }\np { margin: 0 }</style>\n"
                                "</head><body><p>x</p></body></html>\n");
    ProjectItem* document = page.File();
    QVERIFY(page.Code().text().contains("<style"));
    // Clicking CSSExcludeStyle moves the inner style to a new sheet and focuses it.
    ButtonOf(page, "CSSExcludeStyle")->click();
    ProjectItem* sheet = page.window->session().GetProject().Focused();
    QVERIFY(sheet && sheet != document);
    // Only the file name is compared, whatever folder the new sheet lies in.
    QCOMPARE(QString::fromStdString(sheet->Name()).section('/', -1), QString("style1.css"));
    // The project view's current row is the same item the project has focused.
    QCOMPARE(page.window->projectModel()->itemAt(page.window->projectView()->currentIndex()),
             sheet);
    // The view shows the new sheet with the moved rules; the page now links it.
    const QString shown = page.CodeText();
    QVERIFY2(shown.contains("h1") && shown.contains("margin: 0"), qPrintable(shown));
    const std::string pageText = ProjectText(page, document);
    QVERIFY2(pageText.find("<style") == std::string::npos &&
                 pageText.find("style1.css") != std::string::npos,
             pageText.c_str());
}

QTEST_MAIN(CodeCommandsWindowTest)
#include "CodeCommandsWindowTest.moc"
