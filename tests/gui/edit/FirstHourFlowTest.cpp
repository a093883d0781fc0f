// What a new user meets in a first hour with the real window: a page's style moved into a
// new sheet, a file sent to the trash, a question cancelled while the value bar has the
// keyboard, typing in the code view. Keys and clicks first, then the files on disk.
#include "core/project/DocumentWriter.h"
#include "support/EditingFlowFixture.h"

#include <QToolBar>
#include <QToolButton>

using namespace plimo;
using namespace plimo::editing_flow_fixture;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class FirstHourFlowTest : public QObject, private EditingFlowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { InitTestCase(this); }
    void init() { Init(); }
    void cleanup() { Cleanup(); }
    void excludedStyleIsSavedWithThePage();
    void removedFileGoesToTheDesktopTrash();
    void fileTheTrashCannotTakeStays();
    void valueBarFollowsTheFocusAfterACancelledQuestion();
    void treeKeepsItsExpansionWhileTypingInTheCodeView();

private:
    // Clicks the tool button of an action, wherever in the window it sits.
    void ClickActionButton(const char* id);
    QModelIndex Sheet() const {
        return Child(Model(), Child(Model(), {}, Q(m_dir->Path().string() + "/css/")), "main.css");
    }
};

void FirstHourFlowTest::ClickActionButton(const char* id) {
    QAction* action = m_window->actions()->action(id);
    QVERIFY2(action, id);
    for (QToolBar* bar : m_window->findChildren<QToolBar*>()) {
        if (QWidget* button = bar->widgetForAction(action); button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
            return;
        }
    }
    QFAIL(qPrintable(QString("no visible button for ") + id));
}

void FirstHourFlowTest::excludedStyleIsSavedWithThePage() {
    Start({Q(SitePath("index.html"))});
    QVERIFY(ClickItem({Q(m_dir->Path().string() + "/"), "index.html"}).isValid());
    m_window->pages()->setCurrentIndex(3);
    ClickActionButton("CSSExcludeStyle");
    QCOMPARE(m_window->statusPanel(0)->text(), QString("style1.css"));
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Modified"));

    // The close question names the page, then the new sheet; Cancel keeps the window.
    QStringList questions;
    m_script->then(Answer(QMessageBox::No, &questions));
    m_script->then(Answer(QMessageBox::Cancel, &questions));
    QVERIFY(!m_window->close());
    QTRY_VERIFY(m_script->done());
    QCOMPARE(questions.size(), 2);
    QVERIFY2(questions[0].contains("index.html"), qPrintable(questions[0]));
    QVERIFY2(questions[1].contains("style1.css"), qPrintable(questions[1]));
    QVERIFY(!std::filesystem::exists(SitePath("style1.css")));

    // Yes for the page saves the sheet with it, and the window closes.
    m_script->then(Answer(QMessageBox::Yes, &questions));
    QVERIFY(m_window->close());
    QCOMPARE(questions.size(), 3);
    const std::string page = ReadFileText(SitePath("index.html"));
    QVERIFY2(page.find("href=\"style1.css\"") != std::string::npos, page.c_str());
    QVERIFY2(page.find("navy") == std::string::npos, page.c_str());
    const std::string sheet = ReadFileText(SitePath("style1.css"));
    QVERIFY2(sheet.find("navy") != std::string::npos, sheet.c_str());
    QVERIFY2(sheet.find(".intro") != std::string::npos, sheet.c_str());
}

void FirstHourFlowTest::removedFileGoesToTheDesktopTrash() {
    // A user whose data folder is not made yet, working from a folder of their own.
    const std::string data = SitePath("home/.local/share");
    ScopedEnv home("HOME", QByteArray::fromStdString(SitePath("home")));
    ScopedEnv dataHome("XDG_DATA_HOME", QByteArray::fromStdString(data));
    m_dir->Write("work/notes.txt", "x");
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(Q(SitePath("work")));

    Start({Q(SitePath("css/main.css"))});
    QVERIFY(ClickItem({Q(m_dir->Path().string() + "/css/"), "main.css"}).isValid());
    ClickActionButton("CSSRemoveFile");
    QDir::setCurrent(oldCurrent);

    const std::string trashed = data + "/Trash/files/main.css";
    QVERIFY(!std::filesystem::exists(SitePath("css/main.css")));
    QCOMPARE(ReadFileText(trashed), Fixture("site/css/main.css"));
    QVERIFY(std::filesystem::exists(data + "/Trash/info/main.css.trashinfo"));
    // Nothing was made in the folder the program was started from.
    QVERIFY(!std::filesystem::exists(SitePath("work/files")));
    QVERIFY(!std::filesystem::exists(SitePath("work/info")));
    const QString said = m_window->statusPanel(2)->text();
    QVERIFY2(said.contains(Q(trashed)), qPrintable(said));
    // The item stays; the next save writes the file again.
    QVERIFY(Sheet().isValid());
}

void FirstHourFlowTest::fileTheTrashCannotTakeStays() {
    // The data folder would have to be made inside a file.
    m_dir->Write("home/blocker", "x");
    ScopedEnv home("HOME", QByteArray::fromStdString(SitePath("home")));
    ScopedEnv dataHome("XDG_DATA_HOME", QByteArray::fromStdString(SitePath("home/blocker/share")));
    m_dir->Write("work/notes.txt", "x");
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(Q(SitePath("work")));

    Start({Q(SitePath("css/main.css"))});
    QVERIFY(ClickItem({Q(m_dir->Path().string() + "/css/"), "main.css"}).isValid());
    QStringList messages;
    m_script->then(Answer(QMessageBox::Ok, &messages));
    ClickActionButton("CSSRemoveFile");
    QTRY_VERIFY(m_script->done());
    QDir::setCurrent(oldCurrent);

    QCOMPARE(ReadFileText(SitePath("css/main.css")), Fixture("site/css/main.css"));
    QVERIFY(!std::filesystem::exists(SitePath("work/files")));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains("main.css") && messages[0].contains("left where it is"),
             qPrintable(messages[0]));
}

void FirstHourFlowTest::valueBarFollowsTheFocusAfterACancelledQuestion() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    QVERIFY(ClickItem({folder, "main.css", "body", "max-width"}).isValid());
    // F2 on a declaration: the value box takes the keyboard; the user types on.
    Key(View(), Qt::Key_F2);
    ValueToolBar* bar = m_window->valueBar();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar->valueEdit()));
    QTest::keyClicks(bar->valueEdit(), "x");
    QCOMPARE(m_window->session().Active().Property->Data.Value, std::string("40emx"));

    // The close question focuses the file; Cancel.
    QStringList questions;
    m_script->then(Answer(QMessageBox::Cancel, &questions));
    QVERIFY(!m_window->close());
    QTRY_VERIFY(m_script->done());
    QVERIFY(!m_window->session().Active().Selector);
    // Once the keyboard is back in the window (the desktop gives it back; offscreen, the test).
    m_window->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar->valueEdit()));
    QCOMPARE(bar->selectorEdit()->text(), QString());
    QCOMPARE(bar->propertyEdit()->text(), QString());
    QCOMPARE(bar->valueEdit()->text(), QString());

    // The next key acts on what is focused now: no copy of the old rule with its value.
    QTest::keyClicks(bar->valueEdit(), "q");
    const QModelIndex sheet = Sheet();
    int bodies = 0;
    for (int row = 0; row < Model().rowCount(sheet); ++row)
        bodies +=
            Model().index(row, 0, sheet).data(ProjectTreeModel::NameRole).toString() == "body";
    QCOMPARE(bodies, 1);
    const std::string text = DocumentText(m_window->session().GetProject().Active().File,
                                          m_window->session().GetProject().Format());
    QVERIFY2(text.find("40emxq") == std::string::npos, text.c_str());
}

void FirstHourFlowTest::treeKeepsItsExpansionWhileTypingInTheCodeView() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    // The user opens rules with the keyboard: the "body" of "@media print", then two of the
    // sheet's own.
    QVERIFY(ClickItem({folder, "main.css", "@media print", "body"}).isValid());
    Key(View(), Qt::Key_Right);
    for (const char* name : {"body", ".intro"}) {
        View()->setCurrentIndex(Child(Model(), Sheet(), name));
        Key(View(), Qt::Key_Right);
    }
    QVERIFY(ClickItem({folder, "main.css"}).isValid());
    const QStringList open{"body", ".intro", "@media print"};
    for (const QString& name : open)
        QVERIFY2(View()->isExpanded(Child(Model(), Sheet(), name)), qPrintable(name));

    // Typing a comment at the end of the sheet's text, key by key.
    m_window->pages()->setCurrentIndex(3);
    CodeEditor* code = m_window->codeView();
    QVERIFY2(code->text().contains("@media print"), qPrintable(code->text()));
    code->setFocus();
    code->setCursorPosition(code->lines() - 1, code->text(code->lines() - 1).size());
    QTest::keyClick(code, Qt::Key_Return);
    QTest::keyClicks(code, "/* more */");
    QTRY_VERIFY(Child(Model(), Sheet(), "/* more */").isValid());

    QVERIFY(View()->isExpanded(Sheet()));
    for (const QString& name : open)
        QVERIFY2(View()->isExpanded(Child(Model(), Sheet(), name)), qPrintable(name));
    const QModelIndex media = Child(Model(), Sheet(), "@media print");
    QVERIFY(View()->isExpanded(Child(Model(), media, "body")));
    QVERIFY(!View()->isExpanded(Child(Model(), media, "iframe")));
}

QTEST_MAIN(FirstHourFlowTest)
#include "FirstHourFlowTest.moc"
