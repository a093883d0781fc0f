// The code page's tool bar: its controls, their enabling, the states they keep, the
// writer's settings they drive, and the Clear Options dialog.
#include "gui/code/CodeToolBar.h"

#include "core/app/Session.h"
#include "gui/code/ClearOptionsDialog.h"
#include "support/CodePageFixture.h"
#include "support/TestPaths.h"

#include <QCheckBox>
#include <QMenu>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

using namespace plimo;

namespace {

// Checks the code page's tool bar through a CodePage fixture opened on a one-rule style sheet,
// with each test building its own page. ButtonOf reaches a button through the bar's widget for an
// action, so clicks land on the real widget and not only on the action. TypeNumber edits a spin
// box with keys, so the change takes the same path as a user's. Most tests act on a control and
// then read the result from the session's settings, the code view or the saved file. The
// DialogWatch is started once and is checked and cleared after each test, so a dialog that no test
// expected fails that test.
const std::string kSheet = "h1 { color: red; margin: 0 }\n";

// Gives null when the action has no widget on the code tool bar or its widget is not a
// QToolButton, because qobject_cast yields null on a mismatch; callers that click the result
// straight away rely on the id being a button on this bar.
QToolButton* ButtonOf(CodePage& page, const char* id) {
    return qobject_cast<QToolButton*>(
        page.window->codeToolBar()->toolBar()->widgetForAction(page.Action(id)));
}

// Replaces a spin box's number as a user does: select all, type.
void TypeNumber(QSpinBox* box, int number) {
    // The focus comes first so that Ctrl+A selects the box's own text, and the typed digits then
    // replace the old number instead of being added to it.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(number));
    QTest::keyClick(box, Qt::Key_Enter);
}

} // namespace

class CodeToolBarTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests: the program folder is pointed at PLIMO_DATA and the dialog watch
    // starts collecting before any page opens.
    void initTestCase() {
        SetProgramFolder(PLIMO_DATA);
        m_dialogs.Start();
    }
    // The list is copied and cleared before the check because a failing QVERIFY2 returns from the
    // function, which would otherwise leave stale entries for the next test.
    void cleanup() {
        const QStringList unexpected = m_dialogs.Unexpected();
        m_dialogs.Clear();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(", ")));
    }
    void holdsTheCodeToolsInOrder();
    void boxesAreEnabledWhileTheirSwitchIsDown();
    void switchesKeepTheirStatesInTheSession();
    void compactModeAndIndentWidthRewriteTheSheet();
    void closingWithTheFocusInTheToolBarIsSafe();
    void wrapColumnSetsTheRightMargin();
    void clearOptionsShowsItsControlsWithoutBlocking();
    void caseBoxesDriveTheWriter();
    void formatRewritesTheFileInTheEditorsLayout();

private:
    // Shared by every test in the class; cleanup empties it between them.
    DialogWatch m_dialogs;
};

void CodeToolBarTest::holdsTheCodeToolsInOrder() {
    CodePage page("a.css", kSheet);
    QToolBar* bar = page.window->codeToolBar()->toolBar();
    QVERIFY(bar->isVisible());
    QVERIFY(page.window->actions()->unknownIds().isEmpty());
    QStringList names;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        // An action shown as a widget without an object name of its own is listed by its widget's
        // name, and every other entry is listed by the action's name; separators are skipped, so
        // only the order is compared and not the grouping.
        if (QWidget* widget = bar->widgetForAction(action); widget && !action->objectName().size())
            names << widget->objectName();
        else
            names << action->objectName();
    }
    // QCOMPARE on two QStringLists checks both the names and their positions, so a reordered bar
    // fails here.
    const QStringList expected{"ShowClearOptions", "Clear",      "Indent",        "IndentSpinEdit",
                               "IndentAttrib",     "Wrap",       "WrapSpinEdit",  "DeleteButton",
                               "CSSExcludeStyle",  "FormatFile", "CompactModeTB", "SpecialsSymbols",
                               "Gutter",           "WrapEditor"};
    QCOMPARE(names, expected);
    QCOMPARE(page.Action("Clear")->shortcut(), QKeySequence(Qt::Key_F9));

    // "Auto Indent" drops down from the indent button, which stays a switch of its own.
    QToolButton* indent = ButtonOf(page, "Indent");
    QVERIFY(indent && indent->menu());
    // MenuButtonPopup keeps a click on the button's main part for the Indent switch and leaves the
    // arrow to open the menu, which is why the enabling test clicks near the left edge.
    QCOMPARE(indent->popupMode(), QToolButton::MenuButtonPopup);
    QCOMPARE(indent->menu()->actions().value(0), page.Action("AutoIndent"));

    // "Delete" only opens the strip commands, in the menu's order.
    QToolButton* strip = ButtonOf(page, "DeleteButton");
    QVERIFY(strip && strip->menu());
    // InstantPopup opens the menu on any click, so the button runs no command of its own.
    QCOMPARE(strip->popupMode(), QToolButton::InstantPopup);
    QStringList captions;
    for (QAction* action : strip->menu()->actions())
        captions << action->text();
    QCOMPARE(captions, (QStringList{"Delete all scripts", "Delete all controls",
                                    "Delete all objects", "Delete all comments",
                                    "Delete all classes", "Delete all images", "Delete all ML"}));

    // Find Next drops down the four search options.
    QStringList options;
    // Find Next sits on the main tool bar and not on the code tool bar, so ButtonOf cannot reach
    // it.
    auto* findNext = qobject_cast<QToolButton*>(
        page.window->mainToolBar()->widgetForAction(page.Action("CSSFindItem")));
    QVERIFY(findNext && findNext->menu());
    for (QAction* action : findNext->menu()->actions())
        options << (action->isSeparator() ? "-" : action->text());
    QCOMPARE(options, (QStringList{"Match Case", "Whole Word", "-", "Auto Search", "Auto Fill"}));

    CodePage::Grab(page.window.get(), "CodeToolBar-window");
    CodePage::Grab(bar, "CodeToolBar-bar");
}

void CodeToolBarTest::boxesAreEnabledWhileTheirSwitchIsDown() {
    CodePage page("a.css", kSheet);
    CodeToolBar& tools = *page.window->codeToolBar();
    // Pairs each switch with the spin box it unlocks; both boxes start disabled.
    struct Case {
        const char* id;
        QSpinBox* box;
    } cases[] = {{"Indent", tools.indentBox()}, {"Wrap", tools.wrapBox()}};
    for (const Case& c : cases) {
        QToolButton* button = ButtonOf(page, c.id);
        QVERIFY2(!c.box->isEnabled(), c.id);
        // The click lands 4 pixels from the left edge at half the height, so on Indent it hits the
        // switch part; a click on the arrow would open the Auto Indent menu and toggle nothing.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        QVERIFY2(page.Action(c.id)->isChecked(), c.id);
        QVERIFY2(c.box->isEnabled(), c.id);
        // A second click releases the switch and must disable the box again, so each case ends the
        // way it began.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        QVERIFY2(!c.box->isEnabled(), c.id);
    }
}

void CodeToolBarTest::switchesKeepTheirStatesInTheSession() {
    CodePage page("a.css", kSheet);
    // A reference, so the checks below read the session's live values after each trigger.
    CodeToolSettings& state = page.window->session().Code().Tools;
    // Initial states: the wrap column 80, everything else off.
    QCOMPARE(page.window->codeToolBar()->wrapBox()->value(), 80);
    struct Case {
        const char* id;
        bool* state;
    } cases[] = {{"Indent", &state.Indent},
                 {"AutoIndent", &state.AutoIndent},
                 {"IndentAttrib", &state.IndentAttributes},
                 {"Wrap", &state.Wrap},
                 {"SpecialsSymbols", &state.SpecialSymbols},
                 {"Gutter", &state.Gutter},
                 {"WrapEditor", &state.WrapEditor},
                 {"MatchCase", &state.MatchCase},
                 {"WholeWord", &state.WholeWord},
                 {"AutoSearch", &state.AutoSearch},
                 {"AutoFill", &state.AutoFill}};
    // Each switch starts off both in the session and on its action; triggering it twice shows that
    // the action writes the bool in both directions and leaves it off for the next case.
    for (const Case& c : cases) {
        QVERIFY2(!*c.state && !page.Action(c.id)->isChecked(), c.id);
        page.Action(c.id)->trigger();
        QVERIFY2(*c.state, c.id);
        page.Action(c.id)->trigger();
        QVERIFY2(!*c.state, c.id);
    }
    // The view switches act on the code view.
    CodeEditor& code = page.Code();
    // Clicked through the buttons this time, so the view's own reaction is checked and not only
    // the session flag; the gutter is read as the width of margin 0, more than 0 when shown and 0
    // when hidden.
    ButtonOf(page, "Gutter")->click();
    QVERIFY(code.marginWidth(0) > 0);
    ButtonOf(page, "WrapEditor")->click();
    QCOMPARE(code.wrapMode(), QsciScintilla::WrapWord);
    // Special symbols turn on both visible whitespace and visible line ends.
    ButtonOf(page, "SpecialsSymbols")->click();
    QCOMPARE(code.whitespaceVisibility(), QsciScintilla::WsVisible);
    QVERIFY(code.eolVisibility());
    ButtonOf(page, "Gutter")->click();
    QCOMPARE(code.marginWidth(0), 0);
}

void CodeToolBarTest::compactModeAndIndentWidthRewriteTheSheet() {
    CodePage page("a.css", kSheet);
    // Kept in its own layout, the sheet shows as it was read; the whole-file layout follows
    // the writer's settings.
    QCOMPARE(page.CodeText(), QString::fromStdString(kSheet));
    // KeepFileLayout starts checked; triggering it turns it off and lets the writer lay out the
    // whole file.
    page.Action("KeepFileLayout")->trigger();
    QVERIFY(!page.window->session().GetProject().Format().KeepLayout);
    // In the writer's layout the selector ends its line, the brace opens the next one, and each
    // property is indented by four spaces.
    QVERIFY2(page.CodeText().contains("h1 \n{\n    color: red;"), qPrintable(page.CodeText()));

    // Compact mode drops the newlines and spaces around the rule, giving h1{color:red;; a second
    // click brings the expanded layout back.
    ButtonOf(page, "CompactModeTB")->click();
    QVERIFY(page.window->session().GetProject().Format().CompactMode);
    QVERIFY2(!page.CodeText().contains("\n    color") && page.CodeText().contains("h1{color:red;"),
             qPrintable(page.CodeText()));
    ButtonOf(page, "CompactModeTB")->click();
    QVERIFY2(page.CodeText().contains("h1 \n{\n    color: red;"), qPrintable(page.CodeText()));

    // The width box is the writer's indent, once Indent lets it be changed.
    ButtonOf(page, "Indent")->click();
    // The box is enabled only after the Indent click above, so typing into it before that would
    // change nothing.
    TypeNumber(page.window->codeToolBar()->indentBox(), 2);
    QCOMPARE(page.window->session().GetProject().Format().IndentWidth, 2);
    QVERIFY2(page.CodeText().contains("h1 \n{\n  color: red;"), qPrintable(page.CodeText()));
    // The file is written the same way.
    page.Action("CSSSaveFile")->trigger();
    // Reads the saved file from disk to show that the two-space indent reached the writer's output
    // and not only the view.
    QVERIFY2(ReadFileText(page.path).find("\n  color: red;") != std::string::npos,
             ReadFileText(page.path).c_str());
}

// Deleting the tool bar moves the focus from its width box while the window is going.
void CodeToolBarTest::closingWithTheFocusInTheToolBarIsSafe() {
    // Held in a unique_ptr so the page can be destroyed at a chosen moment, while the spin box
    // still has the focus.
    auto page = std::make_unique<CodePage>("a.css", kSheet);
    ButtonOf(*page, "Indent")->click();
    QSpinBox* box = page->window->codeToolBar()->indentBox();
    box->setFocus();
    // QTRY_VERIFY waits because the focus can arrive through the event loop instead of at once.
    QTRY_VERIFY(box->hasFocus());
    // Destroying the page tears the window down with the focus still in the tool bar; the test
    // passes when this returns.
    page.reset();
}

void CodeToolBarTest::wrapColumnSetsTheRightMargin() {
    CodePage page("a.css", kSheet);
    CodeEditor& code = page.Code();
    // The edge line starts at column 80, the wrap box's initial value.
    QCOMPARE(code.edgeMode(), QsciScintilla::EdgeLine);
    QCOMPARE(code.edgeColumn(), 80);
    ButtonOf(page, "Wrap")->click();
    TypeNumber(page.window->codeToolBar()->wrapBox(), 60);
    QCOMPARE(page.window->session().Code().Tools.WrapColumn, 60);
    QCOMPARE(code.edgeColumn(), 60);
    // A column of 0 turns the edge off altogether instead of drawing it at column 0.
    TypeNumber(page.window->codeToolBar()->wrapBox(), 0);
    QCOMPARE(code.edgeMode(), QsciScintilla::EdgeNone);
}

void CodeToolBarTest::clearOptionsShowsItsControlsWithoutBlocking() {
    CodePage page("a.css", kSheet);
    ButtonOf(page, "ShowClearOptions")->click();
    ClearOptionsDialog* dialog = page.window->codeToolBar()->clearOptions();
    // The click does not block, so the test goes on past it and then waits for the dialog's window
    // to show.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(!dialog->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(dialog->windowTitle(), QString("Clear Options"));
    // Equal cache keys show that the dialog uses the same icon as the ShowClearOptions action.
    QCOMPARE(dialog->windowIcon().cacheKey(), page.Action("ShowClearOptions")->icon().cacheKey());
    // Fixed size, over the middle of the main window.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    // Centre-to-centre distance: an offset of (6, 8) gives a Manhattan length of 14 and passes,
    // while (15, 10) gives 25 and fails.
    const QPoint offset = dialog->frameGeometry().center() - page.window->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() < 20, qPrintable(QString::number(offset.manhattanLength())));

    // Each check box's object name, caption and default state; four of them start checked.
    struct Box {
        const char* name;
        const char* caption;
        bool checked;
    } boxes[] = {{"TypeHTML", "HTML", false},
                 {"TypeXHTML", "XHTML", false},
                 {"TypeXML", "XML", false},
                 {"CleanupHTMLviaCSS", "Clean up HTML via CSS", true},
                 {"CleanFromMSWordStuff", "Clean from MS Word stuff", true},
                 {"MergeDIVtags", "Merge DIV tags", true},
                 {"DropEmptyParagraphs", "Drop empty P tags", true},
                 {"DropFONTandCENTERtags", "Drop FONT and CENTER tags", false},
                 {"DropComments", "Drop comments", false},
                 {"EscapeCDATA", "Escape CDATA", false},
                 {"UppercaseSelectors", "Uppercase selectors", false},
                 {"UppercasePropirties", "Uppercase properties", false},
                 {"FixURI", "Fix URI by %", false},
                 {"FixBackslash", "Fix \"\\\" backslash", false}};
    for (const Box& b : boxes) {
        QCheckBox* box = dialog->box(b.name);
        QVERIFY2(box, b.name);
        QCOMPARE(box->text(), QString(b.caption));
        QCOMPARE(box->isChecked(), b.checked);
    }
    QVERIFY(dialog->box("DropFONTandCENTERtags")->toolTip().contains("no option"));
    // Radio buttons by object name and caption; only RadioButton2 starts checked.
    const char* radios[][2] = {{"RadioButton1", "Omit"},
                               {"RadioButton2", "Auto"},
                               {"RadioButton3", "Strict"},
                               {"RadioButton4", "Transitional"}};
    for (const auto& r : radios) {
        QRadioButton* radio = dialog->radio(r[0]);
        QVERIFY2(radio, r[0]);
        QCOMPARE(radio->text(), QString(r[1]));
        // "Auto" keeps a page's own doctype.
        QCOMPARE(radio->isChecked(), QString(r[0]) == "RadioButton2");
    }

    // Clicks go straight into the session's clean-up options.
    CleanOptions& clean = page.window->session().Code().Clean;
    QTest::mouseClick(dialog->radio("RadioButton4"), Qt::LeftButton);
    QCOMPARE(clean.DocType, DocTypeChoice::Transitional);
    // Checking Transitional unchecks Auto, because radio buttons in one group exclude each other.
    QVERIFY(!dialog->radio("RadioButton2")->isChecked());
    // Each of these three flips its default (TypeXML on, MergeDIVtags off, DropFONTandCENTERtags
    // on), and the session reads back every change with no apply step.
    QTest::mouseClick(dialog->box("TypeXML"), Qt::LeftButton);
    QTest::mouseClick(dialog->box("MergeDIVtags"), Qt::LeftButton);
    QTest::mouseClick(dialog->box("DropFONTandCENTERtags"), Qt::LeftButton);
    QVERIFY(clean.TypeXML);
    QVERIFY(!clean.MergeDIVtags);
    QVERIFY(clean.DropFONTandCENTERtags);
    CodePage::Grab(dialog, "ClearOptions-dialog");

    // The main window goes on working while it is up.
    page.Code().setFocus();
    // A key reaches the code view while the dialog is still open, which a modal dialog would
    // prevent.
    QTest::keyClick(&page.Code(), Qt::Key_End);
    QVERIFY(dialog->isVisible());
    dialog->close();
}

void CodeToolBarTest::caseBoxesDriveTheWriter() {
    CodePage page("a.css", kSheet);
    page.Action("KeepFileLayout")->trigger(); // the case rules shape the whole-file layout
    page.Action("ShowClearOptions")->trigger();
    ClearOptionsDialog* dialog = page.window->codeToolBar()->clearOptions();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // With both case boxes on, the check below expects the selector and property names in upper
    // case, while the value red stays as it was.
    QTest::mouseClick(dialog->box("UppercaseSelectors"), Qt::LeftButton);
    QTest::mouseClick(dialog->box("UppercasePropirties"), Qt::LeftButton);
    const FormatSettings& format = page.window->session().GetProject().Format();
    QVERIFY(format.UppercaseSelectors && format.UppercaseProperties);
    QVERIFY2(page.CodeText().contains("H1 \n{\n    COLOR: red;"), qPrintable(page.CodeText()));
    dialog->close();
}

void CodeToolBarTest::formatRewritesTheFileInTheEditorsLayout() {
    CodePage page("a.css", kSheet);
    QCOMPARE(page.CodeText(), QString::fromStdString(kSheet));
    // While the file keeps its own layout, compact mode alone leaves the shown text untouched;
    // FormatFile then applies the writer's settings once.
    ButtonOf(page, "CompactModeTB")->click();
    QCOMPARE(page.CodeText(), QString::fromStdString(kSheet)); // nothing edited yet
    ButtonOf(page, "FormatFile")->click();
    // The compact output also ends the last declaration with a semicolon that the sheet did not
    // have (margin:0;}).
    QCOMPARE(page.CodeText(), QStringLiteral("h1{color:red;margin:0;}\n"));
    ProjectItem* file = page.window->session().Active().File;
    QVERIFY(file);
    // Formatting counts as an edit, so the file is marked modified.
    QCOMPARE(file->Data.State, FileState::Modified);
    // The choice itself stays checked: other files keep their layout.
    QVERIFY(page.Action("KeepFileLayout")->isChecked());
}

// Creates the application and runs every private slot in declaration order; the moc include
// supplies the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(CodeToolBarTest)
#include "CodeToolBarTest.moc"
