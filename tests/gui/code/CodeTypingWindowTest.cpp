// Typing in the code view: the project takes what was typed once typing pauses, and
// whatever reads the project before then finds it there.
#include "core/app/Session.h"
#include "core/project/CodeView.h"
#include "support/CodePageFixture.h"
#include "support/TestPaths.h"

#include <QLabel>
#include <QTreeView>
#include <functional>

using namespace plimo;

namespace {

const std::string kSheet = "a { color: red; }\n"
                           "@media print {\n"
                           "  b { margin: 0 }\n"
                           "}\n"
                           "d { padding: 1px }\n";

// Types a rule at the end of the text, key by key, leaving the events to the caller.
void TypeRule(CodePage& page, const char* rule = "e { x: 1 }") {
    CodeEditor& code = page.Code();
    code.setFocus();
    code.setCursorPosition(code.lines() - 1, 0);
    QTest::keyClicks(&code, rule);
}

std::string ProjectText(CodePage& page, ProjectItem* item) {
    return CodeViewContentFor(page.window->session().GetProject(), item).text;
}

bool HasRule(ProjectItem* sheet, const char* name) {
    for (std::size_t i = 0; i < sheet->ChildCount(); ++i)
        if (sheet->Child(i)->Name() == name)
            return true;
    return false;
}

} // namespace

class CodeTypingWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        SetProgramFolder(PLIMO_DATA);
        m_dialogs.Start();
    }
    void cleanup() {
        const QStringList unexpected = m_dialogs.Unexpected();
        m_dialogs.Clear();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(", ")));
    }
    void theProjectFollowsWhenTypingPauses();
    void whatReadsTheProjectFirstFindsWhatWasTyped();
    void undoReachesTheProject();

private:
    DialogWatch m_dialogs;
};

void CodeTypingWindowTest::theProjectFollowsWhenTypingPauses() {
    CodePage page("a.css", kSheet);
    ProjectItem* sheet = page.File();
    ProjectItem* a = sheet->Child(0);
    ProjectItem* media = sheet->Child(1);
    TypeRule(page);
    QTRY_VERIFY(HasRule(sheet, "e"));
    QVERIFY(!page.Code().hasPendingEdit());
    QCOMPARE(page.window->statusPanel(1)->text(), QString("Modified"));
    // Only the rule typed was read again: the rules before it are the items they were.
    QCOMPARE(sheet->Child(0), a);
    QCOMPARE(sheet->Child(1), media);
    QCOMPARE(ProjectText(page, sheet), page.Code().content());

    // A rule typed in the middle, inside @media, the same way.
    CodeEditor& code = page.Code();
    code.setCursorPosition(2, 2);
    QTest::keyClicks(&code, "c {} ");
    QTRY_VERIFY(!code.hasPendingEdit());
    QCOMPARE(sheet->Child(0), a);
    QCOMPARE(media->ChildCount(), std::size_t(2));
    QCOMPARE(media->Child(0)->Name().str(), std::string("c"));
    QCOMPARE(media->Child(1)->Name().str(), std::string("b"));
    QCOMPARE(ProjectText(page, sheet), code.content());
}

// Each way of turning from the code view to something that reads the project, done at once
// after the keys, with no pause: the project holds the rule typed, and nothing typed comes
// back later to undo what was done (a save marked modified again).
void CodeTypingWindowTest::whatReadsTheProjectFirstFindsWhatWasTyped() {
    struct Case {
        const char* what;
        std::function<void(CodePage&)> turn;
        FileState state; // the file's afterwards
    };
    const std::vector<Case> cases = {
        {"save by its key",
         [](CodePage& p) { QTest::keyClick(&p.Code(), Qt::Key_S, Qt::ControlModifier); },
         FileState::Saved},
        {"save from the menu", [](CodePage& p) { p.Action("CSSSaveFile")->trigger(); },
         FileState::Saved},
        {"another page", [](CodePage& p) { p.window->pages()->setCurrentIndex(0); },
         FileState::Modified},
        {"the project tree", [](CodePage& p) { p.window->projectView()->setFocus(); },
         FileState::Modified},
        {"another item",
         [](CodePage& p) {
             ProjectTreeModel& model = *p.window->projectModel();
             p.window->projectView()->setCurrentIndex(model.index(0, 0));
         },
         FileState::Modified},
        {"sort",
         [](CodePage& p) {
             p.window->projectView()->setFocus();
             p.Action("CSSSort")->trigger();
         },
         FileState::Modified},
    };
    for (const Case& c : cases) {
        CodePage page("a.css", kSheet);
        ProjectItem* sheet = page.File();
        TypeRule(page);
        c.turn(page);
        QVERIFY2(HasRule(sheet, "e"), c.what);
        QVERIFY2(!page.Code().hasPendingEdit(), c.what);
        // Longer than a pause: an edit still waiting would be taken by now.
        QTest::qWait(3 * CodeEditor::kTypingPauseMs);
        QVERIFY2(HasRule(sheet, "e"), c.what);
        QVERIFY2(sheet->Data.State == c.state, c.what);
        if (c.state == FileState::Saved) {
            const std::string saved = ReadFileText(page.path);
            QVERIFY2(saved.find("e { x: 1 }") != std::string::npos, saved.c_str());
        }
        // The code view still shows what was typed, while it shows the sheet.
        if (page.window->pages()->currentIndex() == 3 && page.File() == sheet)
            QVERIFY2(page.Code().text().contains("e { x: 1 }"), c.what);
    }

    // Closing the window asks about the file with the rule typed in it, and saves that.
    CodePage page("a.css", kSheet);
    TypeRule(page);
    std::vector<std::string> asked;
    page.window->closeQuestion = [&](const std::string& question) {
        asked.push_back(question);
        return CloseAnswer::Yes;
    };
    QVERIFY(page.window->close());
    QCOMPARE(asked.size(), std::size_t(1));
    const std::string saved = ReadFileText(page.path);
    QVERIFY2(saved.find("e { x: 1 }") != std::string::npos, saved.c_str());
}

void CodeTypingWindowTest::undoReachesTheProject() {
    CodePage page("a.css", kSheet);
    ProjectItem* sheet = page.File();
    CodeEditor& code = page.Code();
    TypeRule(page);
    QTRY_VERIFY(HasRule(sheet, "e"));
    // Undone key by key before the pause, and after it: the project follows either way.
    QTest::keyClick(&code, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&code, Qt::Key_Z, Qt::ControlModifier);
    page.Action("CSSSaveFile")->trigger();
    QVERIFY(!HasRule(sheet, "e"));
    QCOMPARE(ReadFileText(page.path), code.content());
    QCOMPARE(ProjectText(page, sheet), code.content());
}

QTEST_MAIN(CodeTypingWindowTest)
#include "CodeTypingWindowTest.moc"
