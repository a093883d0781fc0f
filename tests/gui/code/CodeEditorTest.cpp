/*
 * Qt Test cases for CodeEditor, a QScintilla editor that holds a text's exact bytes, and for
 * CodeViewController, which shows the focused project item as text and parses typed text back into
 * that item. The editor cases check several things: byte and encoding round trips, lexer choice
 * per Highlighting, search, view switches, colour settings, and which edits are announced through
 * userEdited once the typing pause has passed. The controller cases build a Site, where project,
 * hooks, editor and controller share one project. Each change is typed and then waited on until
 * hasPendingEdit() is false, so the parse-back has run before the checks.
 */
#include "gui/code/CodeEditor.h"

#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "gui/code/CodeViewController.h"
#include "support/ProjectEvents.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerxml.h>
#include <QtTest>
#include <memory>
#include <vector>

using namespace plimo;
using namespace std::string_literals;

namespace {

// Types like a slow user: each key is handled by the editor, and typing pauses so that its
// edit is announced, before the next one.
void TypeSlowly(CodeEditor& editor, const QString& text) {
    // Each QChar is sent as its Latin-1 byte, so this helper can only type characters that Latin-1
    // holds.
    for (QChar c : text) {
        QTest::keyClick(&editor, c.toLatin1());
        // Polling until no edit is pending lets each key's edit be announced and parsed back
        // before the next key is sent.
        QTRY_VERIFY(!editor.hasPendingEdit());
    }
}

// Renders the visible rules under parent as "name{prop:value;...}" so that a whole sheet can be
// compared as one string. Hidden rules and hidden declarations are skipped, and a parent with no
// children gives "". For example, a sheet holding rule a with color:red gives "a{color:red;}".
std::string Rules(const ProjectItem* parent) {
    std::string out;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        const ProjectItem* rule = parent->Child(i);
        if (!rule->Visible)
            continue;
        out += rule->Name() + "{";
        for (std::size_t j = 0; j < rule->ChildCount(); ++j)
            if (const ProjectItem* d = rule->Child(j); d->Visible)
                out += d->Name() + ":" + d->Data.Value + ";";
        out += "}";
    }
    return out;
}

// A project with one folder holding a loaded style sheet; the code view follows the
// focus as the main window has it follow.
struct Site {
    // Members are built in declaration order, so the temp folder exists before the project points
    // at it. The project also exists before hooks and controller take it by reference.
    TempDir dir;
    Project project;
    // The hooks are bound to this project; the fixture sets their callbacks below and in single
    // tests.
    ProjectEvents hooks{project};
    CodeEditor editor;
    // The controller shows project items in this fixture's editor.
    CodeViewController controller{project, &editor, nullptr};
    // Stays null when no CSS is given, as in the empty-project case.
    ProjectItem* sheet = nullptr;

    explicit Site(const std::string& css = {}) {
        // The texts below are the whole-file layout's; the code view of a sheet kept in its
        // own layout is tested with the saving that writes it.
        project.Format().KeepLayout = false;
        // Documents folder is the temp folder, so files written by the fixture and by the project
        // both land there.
        project.SetDocumentsFolder(dir.Path().string());
        // Each time the project derives its active items, the controller refreshes. Focus changes
        // and DeriveActiveItems therefore reach the editor through this hook.
        hooks.OnActiveItemsDerived = [this] { controller.refresh(); };
        // Without CSS the project stays empty: no folder and no sheet.
        if (css.empty())
            return;
        // The sheet is written to disk, added under a new root folder as its last child, and then
        // loaded, so its rules become child items.
        dir.Write("a.css", css);
        ProjectItem* folder = AddRootDirectory(project, dir.Path().string());
        sheet = AddFileItem(project, dir / "a.css", folder, InsertMode::LastChild,
                            ItemKind::StyleSheet);
        LoadFileItem(project, sheet);
    }
};

} // namespace

// Each private slot is one test case, run in declaration order by QTEST_MAIN.
class CodeEditorTest : public QObject {
    Q_OBJECT
private slots:
    void lexerFollowsTheHighlighting();
    void bytesSurviveTheEditor();
    void newLinesEndAsTheTextsLinesDo();
    void onlyTheUsersEditsAreAnnounced();
    void typedLatin1StaysLatin1();
    void wholeTextReplacedAsOneUndoableEdit();
    void searchTable();
    void findNextWalksThroughTheMatchesWithoutWrapping();
    void viewSwitches();
    void switchesSurviveALexerChange();
    void settingsColourTheLexers();
    void caretColumnIsClampedToTheLine();
    void largeTextLoadsWhole();
    void controllerParsesATypedRuleBack();
    void bareSelectorTypedIntoAnEmptyProject();
    void refreshDuringAnEditLeavesTheTypedText();
    void refreshWithTheSameTextKeepsTheCaret();
    void textForOnlyTheShownItem();
    void grabShowsColouredCss();
};

// A new editor starts with the CSS lexer. Unchanged keeps whatever lexer the previous step left,
// and CSSDeclaration also uses the CSS lexer.
void CodeEditorTest::lexerFollowsTheHighlighting() {
    struct Step {
        Highlighting highlighting;
        const char* language; // of the lexer in use afterwards
    };
    // The steps depend on their order, because each Unchanged entry is checked against the lexer
    // set one step before.
    const std::vector<Step> steps = {
        {Highlighting::HTML, "HTML"},     {Highlighting::Unchanged, "HTML"},
        {Highlighting::XML, "XML"},       {Highlighting::CSSDeclaration, "CSS"},
        {Highlighting::Unchanged, "CSS"}, {Highlighting::CSS, "CSS"},
    };
    CodeEditor editor;
    QVERIFY(editor.lexer());
    QCOMPARE(editor.lexer()->language(), "CSS");
    QCOMPARE(editor.objectName(), QStringLiteral("CodeEditor"));
    for (const Step& step : steps) {
        editor.setContent("x", step.highlighting);
        QCOMPARE(editor.lexer()->language(), step.language);
    }
}

// replaceAllAsEdit must replace the whole text, announce it exactly once, and be undone by a
// single undo back to the text that setContent gave.
void CodeEditorTest::wholeTextReplacedAsOneUndoableEdit() {
    struct Case {
        const char* what;
        // The std::string literals keep the embedded NUL. The \xE9 and \xA9 bytes are not valid
        // UTF-8, so those cases test that the editor writes back the text's own single-byte
        // encoding.
        std::string before, after;
    } cases[] = {
        {"UTF-8", "<p>a<p>b", "<p>a</p>\r\n<p>\xE2\x82\xAC</p>"},
        {"Latin-1 stays Latin-1", "<p>caf\xE9", "<p>caf\xE9</p>\r\n<p>\xA9</p>"},
        {"to nothing", "<p>x", ""},
        {"Latin-1 into a UTF-8 text", "<p>a", "<p>caf\xE9"},
        {"NUL byte", "a", "a\0b"s},
    };
    for (const Case& c : cases) {
        // A fresh editor per case keeps undo history and connections from leaking between cases.
        CodeEditor editor;
        std::vector<std::string> announced;
        connect(&editor, &CodeEditor::userEdited, this,
                [&](const std::string& bytes) { announced.push_back(bytes); });
        editor.setContent(c.before, Highlighting::HTML);
        editor.replaceAllAsEdit(c.after);
        // The announcement comes only after the typing pause, so the test polls until nothing is
        // pending.
        QTRY_VERIFY(!editor.hasPendingEdit());
        QVERIFY2(editor.content() == c.after, c.what);
        QCOMPARE(announced.size(), std::size_t(1));
        QVERIFY2(announced.back() == c.after, c.what);
        // One undo gives the text back whole.
        editor.undo();
        QVERIFY2(editor.content() == c.before, c.what);
        // With nothing left to undo, the text set by setContent was never on the undo stack.
        QVERIFY2(!editor.isUndoAvailable(), c.what);
    }
}

// content() must return the bytes given to setContent unchanged, including encoding, NUL, every
// line-end style and trailing blanks. One editor is reused, so each setContent must drop the
// previous text fully.
void CodeEditorTest::bytesSurviveTheEditor() {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"Latin-1", "a { content: \"caf\xE9\" }\r\n/* \xA9 */"},
        {"UTF-8", "a { content: \"\xE2\x82\xAC \xC3\xA9\" }"},
        {"NUL byte", "a{x:1}\0b{y:2}"s},
        {"mixed line ends", "a\r\nb\nc\rd\r\n"},
        {"tabs and trailing blanks", "a {\t\r\n  x: 1;   \r\n}  "},
    };
    CodeEditor editor;
    for (const auto& [what, bytes] : cases) {
        editor.setContent(bytes, Highlighting::CSS);
        QVERIFY2(editor.content() == bytes, what);
    }
}

// Return inserts the line end the text already uses; a text without one gets "\n". Example: for
// "a\r\nb" the caret sits after "a" at (0,1), and Return makes the text start with "a\r\n".
void CodeEditorTest::newLinesEndAsTheTextsLinesDo() {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\r\nb", "\r\n"},
        {"a\nb", "\n"},
        {"a", "\n"},
    };
    CodeEditor editor;
    for (const auto& [text, eol] : cases) {
        editor.setContent(text, Highlighting::CSS);
        editor.setCursorPosition(0, 1);
        QTest::keyClick(&editor, Qt::Key_Return);
        // Lets the key event be handled before the content is read.
        QCoreApplication::processEvents();
        const std::string content = editor.content();
        // Only the prefix is compared: "a" followed by the expected line end.
        QVERIFY2(content.substr(0, 1 + eol.size()) == "a" + eol, text.c_str());
    }
}

// setContent is neither announced nor undoable. Typed keys, replaced selections and undo are each
// announced with the whole new text.
void CodeEditorTest::onlyTheUsersEditsAreAnnounced() {
    CodeEditor editor;
    std::vector<std::string> announced;
    connect(&editor, &CodeEditor::userEdited, this,
            [&](const std::string& bytes) { announced.push_back(bytes); });

    editor.setContent("a{}", Highlighting::CSS);
    QCoreApplication::processEvents();
    QVERIFY(announced.empty());
    QVERIFY(!editor.isUndoAvailable());

    // Caret after "a", so typing "b" gives "ab{}".
    editor.setCursorPosition(0, 1);
    QTest::keyClicks(&editor, "b");
    QTRY_VERIFY(!editor.hasPendingEdit());
    QCOMPARE(announced.size(), std::size_t(1));
    QCOMPARE(announced.back(), "ab{}"s);

    // Replacing a selection is one edit.
    editor.setSelection(0, 0, 0, 2);
    // The selection from (0,0) to (0,2) covers "ab", so one key replaces it with "h".
    QTest::keyClicks(&editor, "h");
    QTRY_VERIFY(!editor.hasPendingEdit());
    QCOMPARE(announced.size(), std::size_t(2));
    QCOMPARE(announced.back(), "h{}"s);

    // Undo is the user's too; the program's text is not undone.
    QVERIFY(editor.isUndoAvailable());
    // The first undo reverts the "h" replacement and the second removes "b". A third undo would
    // have nothing to undo, since "a{}" came from setContent.
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(!editor.hasPendingEdit());
    QCOMPARE(editor.content(), "a{}"s);
    QCOMPARE(announced.back(), "a{}"s);

    // A text set before an edit was announced replaces it.
    QTest::keyClicks(&editor, "x");
    editor.setContent("p{}", Highlighting::CSS);
    const std::size_t before = announced.size();
    // If the pending "x" edit had survived setContent, its announcement would come during this
    // wait of three pauses.
    QTest::qWait(3 * CodeEditor::kTypingPauseMs);
    QCOMPARE(announced.size(), before);
}

// A text holding the byte \xE9, which is not valid UTF-8, is taken as Latin-1. A typed è must then
// come back as the single byte \xE8, not as two UTF-8 bytes.
void CodeEditorTest::typedLatin1StaysLatin1() {
    CodeEditor editor;
    std::string announced;
    connect(&editor, &CodeEditor::userEdited, this,
            [&](const std::string& bytes) { announced = bytes; });
    editor.setContent("/* caf\xE9 */", Highlighting::CSS);
    QCOMPARE(editor.encoding(), TextEncoding::Latin1);
    editor.setCursorPosition(0, 2);
    QTest::sendKeyEvent(QTest::Click, &editor, Qt::Key_Egrave, QString(QChar(0xE8)),
                        Qt::NoModifier);
    QTRY_VERIFY(!editor.hasPendingEdit());
    QCOMPARE(announced, "/*\xE8 caf\xE9 */"s);
}

void CodeEditorTest::searchTable() {
    const QString text = QStringLiteral("a { color: Red; }\n"
                                        "b { background-color: red; }\n"
                                        "redirect { x: red }\n");
    struct Case {
        const char* what;
        QString find;
        bool matchCase, wholeWord, fromStart;
        int caretLine, caretIndex; // where the caret is before the search
        bool found;
        int line, index; // start of the selected match
    };
    const std::vector<Case> cases = {
        {"any case from the start", "red", false, false, true, 2, 0, true, 0, 11},
        {"match case", "red", true, false, true, 0, 0, true, 1, 22},
        {"match case, whole word", "red", true, true, true, 0, 0, true, 1, 22},
        {"a hyphen joins words", "color", false, true, true, 0, 0, true, 0, 4},
        {"from the caret", "red", true, false, false, 1, 23, true, 2, 0},
        {"whole word skips a word's part", "red", false, true, false, 1, 23, true, 2, 14},
        {"nothing after the caret", "color", false, true, false, 0, 5, false, 0, 5},
        {"not in the text", "blue", false, false, true, 1, 3, false, 1, 3},
        {"empty search text", "", false, false, true, 1, 3, false, 1, 3},
    };
    CodeEditor editor;
    editor.setContent(text.toStdString(), Highlighting::CSS);
    for (const Case& c : cases) {
        editor.setCursorPosition(c.caretLine, c.caretIndex);
        // The returned flag must match; the selection and caret are then checked separately.
        QCOMPARE_EQ(editor.findText(c.find, c.matchCase, c.wholeWord, c.fromStart), c.found);
        int line = 0, index = 0, endLine = 0, endIndex = 0;
        editor.getSelection(&line, &index, &endLine, &endIndex);
        if (c.found) {
            QVERIFY2(line == c.line && index == c.index, c.what);
            // Compared ignoring case because the any-case search selects "Red".
            QVERIFY2(editor.selectedText().compare(c.find, Qt::CaseInsensitive) == 0, c.what);
        } else {
            // A failed search leaves the caret where it was.
            QVERIFY2(!editor.hasSelectedText(), c.what);
            editor.getCursorPosition(&line, &index);
            QVERIFY2(line == c.line && index == c.index, c.what);
        }
    }
}

void CodeEditorTest::findNextWalksThroughTheMatchesWithoutWrapping() {
    CodeEditor editor;
    editor.setContent("red\r\na: Red red;\r\nred", Highlighting::CSS);
    std::vector<std::pair<int, int>> found;
    bool fromStart = true;
    // The cap of nine stops the loop if searching ever wrapped around. Without wrapping it ends at
    // the first failed search.
    while (editor.findText(QStringLiteral("red"), false, false, fromStart) && found.size() < 9) {
        int line = 0, index = 0, endLine = 0, endIndex = 0;
        editor.getSelection(&line, &index, &endLine, &endIndex);
        found.emplace_back(line, index);
        // Later searches start from the caret, so each one begins past the match just selected.
        fromStart = false;
    }
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 3}, {1, 7}, {2, 0}};
    QCOMPARE(found, expected);
}

// Each switch maps to a QScintilla setting. The gutter is margin 0 with line numbers, wrap is word
// wrap, special symbols show blanks and line ends, and the right margin is an edge line at the
// given column. A right margin of 0 turns the edge off.
void CodeEditorTest::viewSwitches() {
    CodeEditor editor;
    editor.setContent("a{}\r\nb{}", Highlighting::CSS);
    // Off by default.
    QCOMPARE(editor.marginWidth(0), 0);
    QCOMPARE(editor.wrapMode(), QsciScintilla::WrapNone);
    QCOMPARE(editor.whitespaceVisibility(), QsciScintilla::WsInvisible);
    QVERIFY(!editor.eolVisibility());
    QCOMPARE(editor.edgeMode(), QsciScintilla::EdgeNone);

    editor.setGutter(true);
    QVERIFY(editor.marginLineNumbers(0));
    QVERIFY(editor.marginWidth(0) > 0);
    editor.setWrap(true);
    QCOMPARE(editor.wrapMode(), QsciScintilla::WrapWord);
    editor.setSpecialSymbols(true);
    QCOMPARE(editor.whitespaceVisibility(), QsciScintilla::WsVisible);
    QVERIFY(editor.eolVisibility());
    editor.setRightMargin(80);
    QCOMPARE(editor.edgeMode(), QsciScintilla::EdgeLine);
    QCOMPARE(editor.edgeColumn(), 80);

    editor.setGutter(false);
    QCOMPARE(editor.marginWidth(0), 0);
    editor.setWrap(false);
    QCOMPARE(editor.wrapMode(), QsciScintilla::WrapNone);
    editor.setSpecialSymbols(false);
    QCOMPARE(editor.whitespaceVisibility(), QsciScintilla::WsInvisible);
    editor.setRightMargin(0);
    QCOMPARE(editor.edgeMode(), QsciScintilla::EdgeNone);
}

// Switches set before a lexer change still hold afterwards. The program's word characters also
// hold under the HTML lexer.
void CodeEditorTest::switchesSurviveALexerChange() {
    CodeEditor editor;
    editor.setGutter(true);
    editor.setSpecialSymbols(true);
    editor.setWrap(true);
    const int width = editor.marginWidth(0);
    editor.setContent("<p class=\"x\">font-size</p>", Highlighting::HTML);
    QCOMPARE(editor.marginWidth(0), width);
    QCOMPARE(editor.whitespaceVisibility(), QsciScintilla::WsVisible);
    QCOMPARE(editor.wrapMode(), QsciScintilla::WrapWord);
    // The program's word characters hold under every lexer: "size" is part of a word.
    QVERIFY(!editor.findText(QStringLiteral("size"), false, true, true));
    QVERIFY(editor.findText(QStringLiteral("font-size"), false, true, true));

    // The gutter grows with the number of lines.
    std::string many;
    // With 20000 lines the numbers need five digits, so the gutter must widen.
    for (int i = 0; i < 20000; ++i)
        many += "a{}\r\n";
    editor.setContent(many, Highlighting::CSS);
    QVERIFY(editor.marginWidth(0) > width);
}

// applySettings colours styles by role across lexers. Selector covers tag and ID selector, and
// property covers CSS property, CSS operator and HTML attribute. Comment and text cover comments,
// values and strings. The font size reaches every style checked.
void CodeEditorTest::settingsColourTheLexers() {
    CodeEditorSettings settings;
    settings.selectorColor = QColor(1, 2, 3);
    settings.propertyColor = QColor(4, 5, 6);
    settings.commentColor = QColor(7, 8, 9);
    settings.textColor = QColor(10, 11, 12);
    settings.font = QFont(QStringLiteral("DejaVu Sans Mono"), 13);
    CodeEditor editor;
    editor.applySettings(settings);

    struct Case {
        Highlighting highlighting;
        int style;
        QColor color;
    };
    const std::vector<Case> cases = {
        {Highlighting::CSS, QsciLexerCSS::Tag, settings.selectorColor},
        {Highlighting::CSS, QsciLexerCSS::IDSelector, settings.selectorColor},
        {Highlighting::CSS, QsciLexerCSS::CSS1Property, settings.propertyColor},
        {Highlighting::CSS, QsciLexerCSS::Operator, settings.propertyColor},
        {Highlighting::CSS, QsciLexerCSS::Comment, settings.commentColor},
        {Highlighting::CSS, QsciLexerCSS::Value, settings.textColor},
        {Highlighting::HTML, QsciLexerHTML::Tag, settings.selectorColor},
        {Highlighting::HTML, QsciLexerHTML::Attribute, settings.propertyColor},
        {Highlighting::HTML, QsciLexerHTML::HTMLComment, settings.commentColor},
        {Highlighting::XML, QsciLexerHTML::Tag, settings.selectorColor},
        {Highlighting::XML, QsciLexerHTML::HTMLDoubleQuotedString, settings.textColor},
    };
    for (const Case& c : cases) {
        // Switching highlighting swaps the lexer, so the settings must carry over to the lexer now
        // in use.
        editor.setContent("x", c.highlighting);
        QCOMPARE(editor.lexer()->color(c.style), c.color);
        QCOMPARE(editor.lexer()->font(c.style).pointSize(), 13);
    }
    // The defaults are the options' defaults.
    CodeEditor plain;
    // An editor without applySettings uses Courier at 10 points and the default colours checked
    // below.
    QCOMPARE(plain.settings().font.family(), QStringLiteral("Courier"));
    QCOMPARE(plain.settings().font.pointSize(), 10);
    QCOMPARE(plain.lexer()->color(QsciLexerCSS::Tag), QColor(0, 0, 255));
    QCOMPARE(plain.lexer()->color(QsciLexerCSS::CSS1Property), QColor(0, 128, 192));
    QCOMPARE(plain.lexer()->color(QsciLexerCSS::Comment), QColor(0, 128, 0));
}

void CodeEditorTest::caretColumnIsClampedToTheLine() {
    const std::vector<std::tuple<int, int>> cases = {{1, 0}, {3, 2}, {5, 4}, {99, 4}, {0, 0}};
    CodeEditor editor;
    editor.setContent("x\r\nabcd\r\nyz", Highlighting::CSS);
    for (const auto& [column, index] : cases) {
        // The caret is reset before each case, so the results do not depend on the previous case.
        editor.setCursorPosition(1, 2);
        editor.setCaretColumn(column);
        int line = 0, at = 0;
        editor.getCursorPosition(&line, &at);
        QCOMPARE(line, 1);
        QCOMPARE(at, index);
    }
}

void CodeEditorTest::largeTextLoadsWhole() {
    std::string css;
    // Each line carries the size so far, so no two lines are alike and a dropped or repeated chunk
    // would show.
    while (css.size() < 5'000'000)
        css += ".rule-" + std::to_string(css.size()) + " { color: red; margin: 0 auto; }\r\n";
    CodeEditor editor;
    editor.setContent(css, Highlighting::CSS);
    QCOMPARE(editor.content().size(), css.size());
    QVERIFY(editor.content() == css);
    // Even a text this large is loaded with no undo step.
    QVERIFY(!editor.isUndoAvailable());
}

void CodeEditorTest::controllerParsesATypedRuleBack() {
    Site s("a{color:red}");
    s.project.Focus(s.sheet);
    // The sheet is shown in the whole-file layout, which puts the brace on its own line and
    // indents declarations by four spaces.
    QCOMPARE(s.editor.content(), "a \n{\n    color: red;\n}"s);
    QCOMPARE(s.controller.shownItem(), s.sheet);

    const int lastLine = s.editor.lines() - 1;
    s.editor.setCursorPosition(lastLine, 1);
    // The caret sits after the closing "}", so the typed rule follows it on the same line.
    TypeSlowly(s.editor, QStringLiteral(" h2{margin:0}"));

    QCOMPARE(Rules(s.sheet), "a{color:red;}h2{margin:0;}"s);
    QCOMPARE(s.sheet->Data.State, FileState::Modified);
    QCOMPARE(s.project.Focused(), s.sheet);
    // What the user typed stays as typed, with the caret after it.
    QCOMPARE(s.editor.content(), "a \n{\n    color: red;\n} h2{margin:0}"s);
    int line = 0, index = 0;
    s.editor.getCursorPosition(&line, &index);
    QCOMPARE(line, lastLine);
    // The index is 1 for the "}" plus the 13 typed characters.
    QCOMPARE(index, 14);

    // A rule focused: the edit goes into that rule.
    ProjectItem* rule = s.sheet->FirstChild();
    s.project.Focus(rule);
    QCOMPARE(s.editor.content(), "a \n{\n    color: red;\n}\n"s);
    s.editor.setCursorPosition(0, 1);
    TypeSlowly(s.editor, QStringLiteral(".x"));
    QCOMPARE(rule->Name(), "a.x"s);
    QCOMPARE(Rules(s.sheet), "a.x{color:red;}h2{margin:0;}"s);
    QCOMPARE(s.editor.content(), "a.x \n{\n    color: red;\n}\n"s);
}

void CodeEditorTest::bareSelectorTypedIntoAnEmptyProject() {
    Site s;
    // Shows the empty project's text before typing starts.
    s.controller.refresh();
    QCOMPARE(s.editor.content(), ""s);
    TypeSlowly(s.editor, QStringLiteral("h1"));

    // The first key made a new style sheet with a rule "h"; the view shows that sheet
    // and the second key went on after the "h".
    ProjectItem* sheet = s.project.Focused();
    QVERIFY(sheet);
    QCOMPARE(sheet->Kind(), ItemKind::StyleSheet);
    QCOMPARE(Rules(sheet), "h1{}"s);
    QCOMPARE(s.controller.shownItem(), sheet);
    // The rest of the shown text is the sheet's formatted layout after the selector.
    QVERIFY(s.editor.content().starts_with("h1 "));
    int line = 0, index = 0;
    s.editor.getCursorPosition(&line, &index);
    QCOMPARE(line, 0);
    QCOMPARE(index, 2);
}

// The refresh comes from the status hook while the typed ",b" is being parsed back. refreshes > 0
// proves the hook fired, yet the typed text and the caret after "a,b" stay.
void CodeEditorTest::refreshDuringAnEditLeavesTheTypedText() {
    Site s("a{color:red}");
    s.project.Focus(s.sheet);
    // Anything that asks for a refresh while the edit is parsed back (here: the file
    // turning "Modified") must not put the item's written text over the typed one.
    int refreshes = 0;
    s.hooks.OnStatusChanged = [&] {
        ++refreshes;
        s.controller.refresh();
    };
    s.editor.setCursorPosition(0, 1);
    TypeSlowly(s.editor, QStringLiteral(",b"));
    QVERIFY(refreshes > 0);
    QCOMPARE(s.editor.content(), "a,b \n{\n    color: red;\n}"s);
    int line = 0, index = 0;
    s.editor.getCursorPosition(&line, &index);
    QCOMPARE(line, 0);
    QCOMPARE(index, 3);
    QCOMPARE(Rules(s.sheet), "a,b{color:red;}"s);
}

void CodeEditorTest::refreshWithTheSameTextKeepsTheCaret() {
    Site s("a{color:red}");
    s.project.Focus(s.sheet);
    s.editor.setCursorPosition(2, 5);
    // This derive reaches controller.refresh through the fixture's hook. The item's text is
    // unchanged, so the caret at (2,5), inside "color", stays.
    s.project.DeriveActiveItems(true);
    int line = 0, index = 0;
    s.editor.getCursorPosition(&line, &index);
    QCOMPARE(line, 2);
    QCOMPARE(index, 5);
}

void CodeEditorTest::textForOnlyTheShownItem() {
    Site s("a{color:red}");
    s.project.Focus(s.sheet);
    s.editor.setCursorPosition(0, 0);
    TypeSlowly(s.editor, QStringLiteral("b,"));
    // Typing "b," at (0,0) puts it before "a". textFor returns the editor's text only for the
    // shown item, and nullopt for its child rule or for null.
    QCOMPARE(s.controller.textFor(s.sheet), std::optional("b,a \n{\n    color: red;\n}"s));
    QCOMPARE(s.controller.textFor(s.sheet->FirstChild()), std::nullopt);
    QCOMPARE(s.controller.textFor(nullptr), std::nullopt);
}

void CodeEditorTest::grabShowsColouredCss() {
    CodeEditor editor;
    // The size, gutter, edge at column 40 and selection of "color" at (3,4)-(3,9) give the picture
    // its features.
    editor.resize(520, 260);
    editor.setGutter(true);
    editor.setRightMargin(40);
    editor.setContent("/* the site's colours */\r\n"
                      "body, #main > p.note:hover\r\n"
                      "{\r\n"
                      "    color: red;\r\n"
                      "    margin: 0 auto !important;\r\n"
                      "    background: url(\"a.png\") no-repeat;\r\n"
                      "}\r\n"
                      "@media print { h1 { font-size: 12pt } }\r\n",
                      Highlighting::CSS);
    editor.setSelection(3, 4, 3, 9);
    editor.show();
    // The widget must be shown and exposed before grab renders its pixels.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QString path = QDir::currentPath() + QStringLiteral("/CodeEditor.png");
    // Saves the picture in the working folder. The test only checks that saving succeeds.
    QVERIFY(editor.grab().save(path));
}

// QTEST_MAIN builds main to run the slots. The moc include is needed because this Q_OBJECT class
// is declared in a .cpp file.
QTEST_MAIN(CodeEditorTest)
#include "CodeEditorTest.moc"
