// A user's session with the real window: keys, clicks and dialogs answered as a user would,
// then the files on disk checked.
#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "gui/code/CodeEditor.h"
#include "gui/common/ActionRegistry.h"
#include "gui/edit/EditController.h"
#include "gui/project/ProjectController.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ThemeTreeModel.h"
#include "gui/themes/ValueSpinBox.h"
#include "gui/themes/ValueToolBar.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>
#include <filesystem>
#include <memory>

using namespace plimo;

namespace {

// Clicks a dialog's button by its object name.
void Click(QWidget* dialog, const char* name) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    // QVERIFY2 returns only from this helper, so a missing button fails the test with the object
    // name as the message, and the click below is skipped.
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// A step that answers a choice dialog with one of its two choices and OK.
std::function<void(QWidget*)> Choose(const char* choice) {
    // The choice pointer is copied into the step, so it must outlive the step; the string literals
    // passed here do. The choice button is clicked before OK so the dialog closes with that option
    // set.
    return [choice](QWidget* dialog) {
        Click(dialog, choice);
        Click(dialog, "okButton");
    };
}

// A step that answers a message box with one of its standard buttons, keeping its text.
std::function<void(QWidget*)> Answer(QMessageBox::StandardButton button, QStringList* texts) {
    // The texts list is captured by pointer and may be null, in which case nothing is recorded; a
    // non-null list must outlive the step. Each answered box appends its text, so one list can
    // collect a sequence of questions and read them back by position.
    return [button, texts](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        if (texts)
            *texts << box->text();
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    };
}

} // namespace

// QtTest runs each private slot as a test function: initTestCase once, then init and cleanup
// around every other slot. Each test drives the real MainWindow by keys and clicks, then checks
// the model, status panels or files under a fresh temporary site.
class EditingFlowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensAFolderAndAddsItsFilesByKeys();
    void addsARuleAndADeclarationThroughTheValueBar();
    void checksAndUnchecksAPropertyWithTheMouse();
    void deletesAndRestoresADeclaration();
    void editsARuleInTheCodeView();
    void copiesAndPastesARuleBetweenFiles();
    void findsTheFocusedRuleInTheSelectorThemes();
    void sortOnTheCodePageIsWhatASaveWrites();
    void projectKeysStayOutOfTheCodeView();
    void enterEndsACaptionEdit();
    void doubleClickInTheSelectorThemesFocusesTheRule();
    void rightClickMenusFollowTheItem();
    void filesDroppedOnTheWindowJoinTheProject();
    void closingAsksAboutEachModifiedFile();
    void unreadableFileIsReportedAndNeverWrittenOver();
    void vanishedFileAndFailedSaveLoseNothing();
    void failedSaveAtCloseKeepsTheWindow();
    void reloadAndClearAskAboutEdits();
    void opensEveryCommandLinePath();

private:
    // Builds the window with the given command-line paths and waits until it reports that start-up
    // has finished.
    void Start(const QStringList& arguments);
    // Focuses a project item by clicking it; the path is of names from the top level.
    QModelIndex ClickItem(const QStringList& names);
    // Sends one key to a widget, first making the window active when no modal dialog is open, then
    // runs pending events so later checks see the result.
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Adds a comment to the focused item through the comment dialog (Alt+C).
    void AddComment(const QString& text);
    // The project tree view and its model belong to the window, so these are only usable after
    // Start.
    QTreeView* View() const { return m_window->projectView(); }
    ProjectTreeModel& Model() const { return *m_window->projectModel(); }
    // Joins a path relative to the temporary site folder, such as "css/main.css", and returns it
    // as a string.
    std::string SitePath(const std::string& relative) const { return *m_dir / relative; }

    // A new folder for each test, made in init and dropped in cleanup after the window.
    std::unique_ptr<TempDir> m_dir;
    // Null until Start; cleanup resets it before the folder so the window goes away while its
    // files still exist.
    std::unique_ptr<MainWindow> m_window;
    // Parented to the test object, so it lives across all tests; init clears it. Steps are queued
    // with then(), each answering one modal dialog in order.
    ModalScript* m_script = nullptr;
};

void EditingFlowTest::initTestCase() {
    // Set once, before any window is built, so every MainWindow in the run finds its program data.
    SetProgramFolder(PLIMO_DATA);
    m_script = new ModalScript(this);
}

void EditingFlowTest::init() {
    // Drops steps left over from an earlier test so they cannot answer this test's dialogs.
    m_script->clear();
    m_dir = std::make_unique<TempDir>();
    // Copies the same four site files from the fixtures for each test, keeping their relative
    // paths, so every test starts from identical, unmodified files.
    for (const char* file : {"css/main.css", "css/parts/base.css", "css/extra.css", "index.html"})
        m_dir->Write(file, Fixture(std::string("site/") + file));
}

void EditingFlowTest::cleanup() {
    if (m_window) {
        // Any question the window asks while closing is answered No, so teardown writes nothing
        // and needs no scripted step.
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    // The folder goes only after the window, because the window still holds items for files inside
    // it.
    m_dir.reset();
    // A dialog for which no step was queued is recorded as unexpected; any such dialog fails the
    // test here, listing them all.
    QVERIFY2(m_script->unexpected.isEmpty(), qPrintable(m_script->unexpected.join(", ")));
    // The other way round: every queued step must have been used by the end of the test.
    QVERIFY2(m_script->done(), "a dialog the test expected never showed");
}

void EditingFlowTest::Start(const QStringList& arguments) {
    m_window = std::make_unique<MainWindow>(arguments);
    m_window->show();
    // Not "active": a message of the start-up may hold the focus.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // QTRY_VERIFY keeps processing events while it polls, up to its default timeout, so start-up
    // work queued after show can run.
    QTRY_VERIFY(m_window->started());
}

void EditingFlowTest::Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Shortcuts reach only the active window.
    if (!QApplication::activeModalWidget() && !m_window->isActiveWindow()) {
        m_window->activateWindow();
        QTRY_VERIFY(m_window->isActiveWindow());
    }
    QTest::keyClick(target, key, modifiers);
    // Lets queued handlers, such as a model update posted by the key, run before the caller checks
    // the result.
    QApplication::processEvents();
}

QModelIndex EditingFlowTest::ClickItem(const QStringList& names) {
    QModelIndex index;
    // Each parent is expanded before its child is looked up, because expanding is what reads a
    // file's content. For {folder, "main.css", "body"} the folder and the sheet are expanded, and
    // then body is found.
    for (const QString& name : names) {
        if (index.isValid())
            View()->expand(index);
        index = Child(Model(), index, name);
        // A missing name ends the walk with an invalid index and no click, so callers can QVERIFY
        // the result.
        if (!index.isValid())
            return {};
    }
    // Scrolling first matters: visualRect is empty for an item outside the viewport, and the click
    // would then miss it.
    View()->scrollTo(index);
    const QRect rect = View()->visualRect(index);
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, rect.center());
    return index;
}

void EditingFlowTest::opensAFolderAndAddsItsFilesByKeys() {
    // A folder on the command line becomes the single top-level item, captioned with the path and
    // a trailing slash.
    Start({Q(m_dir->Path().string())});
    QCOMPARE(Model().rowCount(), 1);
    const QString folder = Q(m_dir->Path().string() + "/");
    QVERIFY(Child(Model(), {}, folder).isValid());
    QCOMPARE(QApplication::focusWidget(), View());

    // Alt+F: the file dialog (answered by the test) gives the page and a style sheet.
    QStringList asked;
    // Stands in for the file dialog: the title and start folder are recorded, and the page and one
    // sheet are returned as if the user had picked them.
    m_window->chooseFiles = [&](const QString& title, const QString& start) {
        asked << title << start;
        return QStringList{Q(SitePath("index.html")), Q(SitePath("css/extra.css"))};
    };
    Key(View(), Qt::Key_F, Qt::AltModifier);
    QCOMPARE(asked.value(0), QString("Add File"));
    // The dialog starts in the focused folder item's path.
    QCOMPARE(asked.value(1), folder);

    const QModelIndex page = Child(Model(), Model().index(0, 0), "index.html");
    QVERIFY(page.isValid());
    // Expanding the page by keyboard reads it: its linked sheet and its style block.
    View()->setCurrentIndex(page);
    // Right expands the current item, as an arrow key does in any tree view.
    Key(View(), Qt::Key_Right);
    // Reading the page may finish after the key, so this polls until children appear.
    QTRY_VERIFY(Model().rowCount(page) > 0);
    QVERIFY(Child(Model(), page, "css/main.css").isValid());
    QVERIFY(Child(Model(), page, "h1").isValid());
    QVERIFY(Child(Model(), Model().index(0, 0), "css/extra.css").isValid());
    // The first status panel names the focused file.
    QCOMPARE(m_window->statusPanel(0)->text(), QString("index.html"));
}

void EditingFlowTest::addsARuleAndADeclarationThroughTheValueBar() {
    Start({Q(SitePath("css/main.css"))});
    // Sheets opened by path sit under an item for their folder, here ".../css/".
    QVERIFY(ClickItem({Q(m_dir->Path().string() + "/css/"), "main.css"}).isValid());

    // Alt+S shows the Values page with the selector box ready for the new rule's text.
    Key(View(), Qt::Key_S, Qt::AltModifier);
    ValueToolBar* bar = m_window->valueBar();
    QCOMPARE(QApplication::focusWidget(), bar->selectorEdit());
    // Typing alone names the new rule: the active selector reads "h2" right away, with no Enter.
    QTest::keyClicks(bar->selectorEdit(), "h2");
    ProjectItem* rule = m_window->session().Active().Selector;
    QVERIFY(rule);
    QCOMPARE(rule->Name(), std::string("h2"));

    // Alt+P: the property box; the value box follows with Tab.
    Key(bar->selectorEdit(), Qt::Key_P, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), bar->propertyEdit());
    QTest::keyClicks(bar->propertyEdit(), "padding-top");
    Key(bar->propertyEdit(), Qt::Key_Tab);
    // Tab has moved focus to the value box, so the text goes to whatever widget holds focus now.
    QTest::keyClicks(QApplication::focusWidget(), "2px");
    // The arrows step the value.
    Key(QApplication::focusWidget(), Qt::Key_Up);
    ProjectItem* declaration = m_window->session().Active().Property;
    QVERIFY(declaration);
    QCOMPARE(declaration->Name(), std::string("padding-top"));
    QCOMPARE(declaration->Data.Value, std::string("3px"));
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Modified"));

    // Ctrl+S still works with the value box focused.
    Key(bar->valueEdit(), Qt::Key_S, Qt::ControlModifier);
    const std::string saved = ReadFileText(SitePath("css/main.css"));
    QVERIFY2(saved.find("h2") != std::string::npos, saved.c_str());
    QVERIFY2(saved.find("padding-top: 3px;") != std::string::npos, saved.c_str());
    // The save first keeps the previous contents as main.css.bak, here the untouched fixture.
    QCOMPARE(ReadFileText(SitePath("css/main.css.bak")), Fixture("site/css/main.css"));
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Saved"));
}

void EditingFlowTest::checksAndUnchecksAPropertyWithTheMouse() {
    Start({Q(SitePath("css/main.css"))});
    QVERIFY(ClickItem({Q(m_dir->Path().string() + "/css/"), "main.css", "body"}).isValid());
    // The second page holds the theme views used below.
    m_window->pages()->setCurrentIndex(1);
    QTreeView* view = m_window->themeView(ThemeKind::Properties);
    ThemeTreeModel& model = *m_window->themeModel(ThemeKind::Properties);
    const QModelIndex color = FindCaption(model, "color");
    QVERIFY(color.isValid());
    view->scrollTo(color);
    // Lets the scroll finish so the visualRect below matches what is on screen.
    QApplication::processEvents();

    // A click on the check box: the rule gets the declaration; a second click hides it.
    const auto indicator = [&] {
        // The check box is taken as a square at the row's left edge: for a row 20 pixels high
        // starting at x 0, the click lands at x 10 on the row's middle line.
        const QRect rect = view->visualRect(color);
        return QPoint(rect.left() + rect.height() / 2, rect.center().y());
    };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, indicator());
    QCOMPARE(color.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    ProjectItem* body = m_window->session().Active().Selector;
    QVERIFY(body);
    // True only for a visible child named color, so after the second click the declaration may
    // remain as a hidden child, and this still reports false.
    const auto declared = [&] {
        for (std::size_t i = 0; i < body->ChildCount(); ++i)
            if (body->Child(i)->Name() == "color" && body->Child(i)->Visible)
                return true;
        return false;
    };
    QVERIFY(declared());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, indicator());
    QCOMPARE(color.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!declared());
}

void EditingFlowTest::deletesAndRestoresADeclaration() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    const QModelIndex declaration = ClickItem({folder, "main.css", "body", "max-width"});
    QVERIFY(declaration.isValid());

    // Ctrl+Del asks whether the item or its content goes: the item.
    m_script->then(Choose("firstChoice"));
    Key(View(), Qt::Key_Delete, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    // The index is looked up again from the top level, since the delete has changed the rows under
    // body.
    const QModelIndex body =
        Child(Model(), Child(Model(), Child(Model(), {}, folder), "main.css"), "body");
    QVERIFY(!Child(Model(), body, "max-width").isValid());

    // Checking the property again brings the declaration back with its value.
    ClickItem({folder, "main.css", "body"});
    m_window->pages()->setCurrentIndex(1);
    ThemeTreeModel& model = *m_window->themeModel(ThemeKind::Properties);
    const QModelIndex maxWidth = FindCaption(model, "max-width");
    QVERIFY(maxWidth.isValid());
    QCOMPARE(maxWidth.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The check is set through the model here rather than by a click; the project gets the same
    // declaration back.
    QVERIFY(model.setData(maxWidth, int(Qt::Checked), Qt::CheckStateRole));
    const QModelIndex back = Child(Model(), body, "max-width");
    QVERIFY(back.isValid());
    // The restored declaration has its original value, 40em, and not an empty one.
    QCOMPARE(back.data(ProjectTreeModel::ValueRole).toString(), QString("40em"));
}

void EditingFlowTest::editsARuleInTheCodeView() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    QVERIFY(ClickItem({folder, "main.css", ".intro"}).isValid());
    // The fourth page is the code view, showing the focused rule's text.
    m_window->pages()->setCurrentIndex(3);
    CodeEditor* code = m_window->codeView();
    QVERIFY2(code->text().contains(".intro"), qPrintable(code->text()));

    // The user types a declaration before the closing brace; the rule takes it.
    code->setFocus();
    const int lastLine = code->lines() - 1;
    int braceLine = lastLine;
    while (braceLine > 0 && !code->text(braceLine).contains('}'))
        --braceLine;
    // Column 0 of the brace line, so the typed text goes before the brace and Return pushes the
    // brace onto the next line.
    code->setCursorPosition(braceLine, 0);
    QTest::keyClicks(code, "  font-weight: bold;");
    QTest::keyClick(code, Qt::Key_Return);
    const QModelIndex intro =
        Child(Model(), Child(Model(), Child(Model(), {}, folder), "main.css"), ".intro");
    // The code view's text reaches the model after the edit, so this polls until the new
    // declaration appears.
    QTRY_VERIFY(Child(Model(), intro, "font-weight").isValid());
    QCOMPARE(Child(Model(), intro, "font-weight").data(ProjectTreeModel::ValueRole).toString(),
             QString("bold"));
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Modified"));

    // The key goes to the project view, but saving writes the sheet the code view changed.
    Key(View(), Qt::Key_S, Qt::ControlModifier);
    const std::string saved = ReadFileText(SitePath("css/main.css"));
    QVERIFY2(saved.find("font-weight: bold") != std::string::npos, saved.c_str());
}

void EditingFlowTest::copiesAndPastesARuleBetweenFiles() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    // With the folder item focused, Add File below puts extra.css under it next to main.css.
    QVERIFY(ClickItem({folder}).isValid());
    m_window->chooseFiles = [&](const QString&, const QString&) {
        return QStringList{Q(SitePath("css/extra.css"))};
    };
    Key(View(), Qt::Key_F, Qt::AltModifier);
    QVERIFY(ClickItem({folder, "main.css", ".intro"}).isValid());

    // Ctrl+C asks what to copy: the item, as CSS text.
    m_script->then(Choose("firstChoice"));
    Key(View(), Qt::Key_C, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY2(QApplication::clipboard()->text().contains(".intro"),
             qPrintable(QApplication::clipboard()->text()));

    // Ctrl+V on the other sheet: "Paste as Text".
    QVERIFY(ClickItem({folder, "extra.css"}).isValid());
    m_script->then(Choose("firstChoice"));
    Key(View(), Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    const QModelIndex extra = Child(Model(), Child(Model(), {}, folder), "extra.css");
    const QModelIndex pasted = Child(Model(), extra, ".intro");
    QVERIFY(pasted.isValid());
    // The pasted rule brings its declarations with it, not only its selector.
    QVERIFY(Child(Model(), pasted, "color").isValid());

    Key(View(), Qt::Key_S, Qt::ControlModifier);
    const std::string saved = ReadFileText(SitePath("css/extra.css"));
    QVERIFY2(saved.find(".intro") != std::string::npos && saved.find("#555") != std::string::npos,
             saved.c_str());
    // Copying leaves the source sheet as it was on disk.
    QCOMPARE(ReadFileText(SitePath("css/main.css")), Fixture("site/css/main.css"));
}

void EditingFlowTest::findsTheFocusedRuleInTheSelectorThemes() {
    Start({Q(SitePath("index.html"))});
    const QString folder = Q(m_dir->Path().string() + "/");
    QVERIFY(ClickItem({folder, "index.html", "h1"}).isValid());
    QTreeView* selectors = m_window->themeView(ThemeKind::Selectors);

    // Ctrl+F on the Selectors page selects a node captioned h1; F3 goes on to the next one.
    Key(View(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), selectors);
    const QModelIndex first = selectors->currentIndex();
    QVERIFY(first.isValid());
    // Captions are compared in lower case, so a theme node captioned "H1" would also match.
    QCOMPARE(first.data(Qt::DisplayRole).toString().toLower(), QString("h1"));
    QCOMPARE(m_window->editController()->searchBox()->currentText(), QString("h1"));
    Key(selectors, Qt::Key_F3);
    const QModelIndex second = selectors->currentIndex();
    // F3 may find no further match, so the second node is checked only when the current index is
    // still valid.
    if (second.isValid()) {
        QVERIFY(second != first);
        QCOMPARE(second.data(Qt::DisplayRole).toString().toLower(), QString("h1"));
    }
}

void EditingFlowTest::sortOnTheCodePageIsWhatASaveWrites() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    QVERIFY(ClickItem({folder, "main.css", "body"}).isValid());
    m_window->pages()->setCurrentIndex(3);
    // Focus goes back to the project view; the next test shows that Sort is disabled while the
    // code view has focus.
    View()->setFocus();
    // Alt+A sorts the rule's declarations; the code view follows and Save writes that.
    Key(View(), Qt::Key_A, Qt::AltModifier);
    const QString code = m_window->codeView()->text();
    // The sort order must be the same in the code view and in the saved file.
    QVERIFY2(code.indexOf("font-family") < code.indexOf("margin-top"), qPrintable(code));
    Key(View(), Qt::Key_S, Qt::ControlModifier);
    const std::string saved = ReadFileText(SitePath("css/main.css"));
    QVERIFY2(saved.find("font-family") < saved.find("margin-top"), saved.c_str());
}

void EditingFlowTest::projectKeysStayOutOfTheCodeView() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    QVERIFY(ClickItem({folder, "main.css", ".intro"}).isValid());
    m_window->pages()->setCurrentIndex(3);
    m_window->codeView()->setFocus();
    QApplication::processEvents();
    // Alt+Up in the code view moves nothing in the project, and Sort (Alt+A) is off there.
    Key(m_window->codeView(), Qt::Key_Up, Qt::AltModifier);
    // Sort is disabled while the code view has focus, not only when the key is ignored.
    QVERIFY(!m_window->actions()->action("CSSSort")->isEnabled());
    const QModelIndex sheet = Child(Model(), Child(Model(), {}, folder), "main.css");
    // The third child of the sheet is still .intro, so Alt+Up moved nothing.
    QCOMPARE(Model().index(2, 0, sheet).data(ProjectTreeModel::NameRole).toString(),
             QString(".intro"));
    // The file still reads as Loaded, not Modified, so no edit happened.
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Loaded"));
}

void EditingFlowTest::enterEndsACaptionEdit() {
    // With no paths the Selectors theme model still has a first row to rename.
    Start({});
    QTreeView* selectors = m_window->themeView(ThemeKind::Selectors);
    ThemeTreeModel& model = *m_window->themeModel(ThemeKind::Selectors);
    const QModelIndex first = model.index(0, 0);
    selectors->setFocus();
    selectors->setCurrentIndex(first);
    // Return on a theme node opens an inline editor inside the view, which takes focus.
    Key(selectors, Qt::Key_Return);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != selectors && selectors->isAncestorOf(editor));
    // Ctrl+A selects the old caption so the typed text replaces it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Renamed theme");
    // A second Return commits the caption and gives focus back to the view.
    Key(editor, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), selectors);
    QCOMPARE(model.index(0, 0).data(Qt::DisplayRole).toString(), QString("Renamed theme"));
}

void EditingFlowTest::doubleClickInTheSelectorThemesFocusesTheRule() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    QVERIFY(ClickItem({folder, "main.css", ".intro"}).isValid());
    QTreeView* selectors = m_window->themeView(ThemeKind::Selectors);
    ThemeTreeModel& model = *m_window->themeModel(ThemeKind::Selectors);
    // The sheet's own theme lists its selectors, checked.
    const QModelIndex body = FindCaption(model, "body");
    QVERIFY(body.isValid());
    QCOMPARE(body.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    selectors->scrollTo(body);
    const QPoint at = selectors->visualRect(body).center();
    // A single click first makes the node current; the double click then acts on it.
    QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(selectors->viewport(), Qt::LeftButton, {}, at);
    // The last rule "body" of the sheet (the one in @media print) ends focused.
    ProjectItem* focused = m_window->session().GetProject().Focused();
    QVERIFY(focused);
    QCOMPARE(focused->Name(), std::string("body"));
    QCOMPARE(View()->currentIndex().data(ProjectTreeModel::NameRole).toString(), QString("body"));
}

void EditingFlowTest::rightClickMenusFollowTheItem() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    ProjectController& controller = *m_window->projectController();
    QAction* import = m_window->actions()->action("ImportFormatMenuItem");
    QAction* important = m_window->actions()->action("ImportantMenuItem");
    // One row of the table: the item's path and the states the two menu actions must show for it.
    struct Case {
        QStringList path;
        bool importShown, importEnabled, importantEnabled;
    };
    const Case cases[] = {
        {{folder, "main.css"}, true, true, false},
        {{folder, "main.css", "body"}, false, false, false},
        {{folder, "main.css", "body", "max-width"}, false, false, true},
    };
    for (const Case& c : cases) {
        const QModelIndex index = ClickItem(c.path);
        QVERIFY(index.isValid());
        // menuAt picks and prepares the menu for a point without opening it, so the action states
        // can be read right after.
        QMenu* menu = controller.menuAt(View()->visualRect(index).center());
        QCOMPARE(menu, controller.contextMenu());
        QCOMPARE(import->isVisible(), c.importShown);
        QCOMPARE(import->isEnabled(), c.importEnabled);
        QCOMPARE(important->isEnabled(), c.importantEnabled);
        QVERIFY(!important->isChecked());
    }
    // Below the last item the add menu opens.
    const QPoint empty(10, View()->viewport()->height() - 5);
    // A point just above the viewport's bottom edge is below the last item, where the add menu is
    // used instead.
    QCOMPARE(controller.menuAt(empty), controller.addMenu());

    // "! important" from the menu turns the flag on; the menu shows it checked next time.
    ClickItem({folder, "main.css", "body", "max-width"});
    // menuAt runs before trigger so the action is prepared for the current declaration.
    controller.menuAt(View()->visualRect(View()->currentIndex()).center());
    important->trigger();
    QVERIFY(m_window->session().Active().Property->Data.Important);
    // Called again so the action's check state reflects the new flag.
    controller.menuAt(View()->visualRect(View()->currentIndex()).center());
    QVERIFY(important->isChecked());
}

void EditingFlowTest::filesDroppedOnTheWindowJoinTheProject() {
    Start({});
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Q(SitePath("css/main.css"))),
                  QUrl::fromLocalFile(Q(SitePath("index.html"))),
                  QUrl(QStringLiteral("https://example.com/remote.css"))});
    const QPoint at = m_window->rect().center();
    // The drag must be accepted on enter before the drop is sent; sendEvent delivers both at once.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &drop);

    // Both local files went into one directory item for the first one's folder; the last
    // is focused; the remote address is not a file and is left out.
    QCOMPARE(Model().rowCount(), 1);
    const QModelIndex directory = Model().index(0, 0);
    QCOMPARE(Model().rowCount(directory), 2);
    QVERIFY(Child(Model(), directory, "main.css").isValid());
    // The page sits one level above the directory item made for the first file's folder, so it is
    // listed as "../index.html".
    const QModelIndex page = Child(Model(), directory, "../index.html");
    QVERIFY(page.isValid());
    QCOMPARE(View()->currentIndex(), page);
}

void EditingFlowTest::closingAsksAboutEachModifiedFile() {
    Start({Q(m_dir->Path().string())});
    // The sheets are added after the folder so that each has its own item under ".../css/".
    m_window->openPaths({Q(SitePath("css/main.css")), Q(SitePath("css/extra.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    for (const char* sheet : {"main.css", "extra.css"}) {
        QVERIFY(ClickItem({folder, sheet}).isValid());
        m_script->then([](QWidget* dialog) {
            // The comment dialog opens with its text box focused; typing into it and pressing OK
            // modifies the sheet.
            QTest::keyClicks(dialog->focusWidget(), "/* seen */");
            Click(dialog, "okButton");
        });
        Key(View(), Qt::Key_C, Qt::AltModifier);
        QTRY_VERIFY(m_script->done());
    }

    // Cancel on the first question: the window stays and the second file is not asked about.
    QStringList questions;
    m_script->then(Answer(QMessageBox::Cancel, &questions));
    // Cancel on the first question makes close() return false and skips the other questions, as
    // the count of one shows.
    QVERIFY(!m_window->close());
    QTRY_VERIFY(m_script->done());
    QCOMPARE(questions.size(), 1);
    QVERIFY(m_window->isVisible());

    // Yes saves the first, No leaves the second as it was; then the window closes.
    m_script->then(Answer(QMessageBox::Yes, &questions));
    m_script->then(Answer(QMessageBox::No, &questions));
    QVERIFY(m_window->close());
    // Three questions in all: the cancelled one and then one for each sheet, asked main.css first.
    QCOMPARE(questions.size(), 3);
    QVERIFY2(questions[1].contains("main.css"), qPrintable(questions[1]));
    QVERIFY2(questions[2].contains("extra.css"), qPrintable(questions[2]));
    QVERIFY(ReadFileText(SitePath("css/main.css")).find("/* seen */") != std::string::npos);
    // No leaves extra.css exactly as copied in init.
    QCOMPARE(ReadFileText(SitePath("css/extra.css")), Fixture("site/css/extra.css"));
}

void EditingFlowTest::unreadableFileIsReportedAndNeverWrittenOver() {
    // The kernel refuses to read this file's first bytes, whoever asks (root included).
    const std::string locked = SitePath("css/locked.css");
    // The link target is a kernel file, so this test needs Linux.
    std::filesystem::create_symlink("/proc/self/mem", locked);
    QStringList messages;
    // The error appears during start-up, so its answer must be queued before Start.
    m_script->then(Answer(QMessageBox::Ok, &messages));
    Start({Q(locked)});
    QTRY_VERIFY(m_script->done());
    QVERIFY2(messages.value(0).contains("Cannot read") && messages.value(0).contains("locked.css"),
             qPrintable(messages.value(0)));

    // Saving is refused with a reason, and the link stays as it was.
    m_script->then(Answer(QMessageBox::Ok, &messages));
    // Saving the unreadable sheet must give a message, not a write that would replace the link
    // with a regular file.
    Key(View(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY2(messages.value(1).contains("not saved"), qPrintable(messages.value(1)));
    QVERIFY(std::filesystem::is_symlink(locked));
    QCOMPARE(std::filesystem::read_symlink(locked).string(), std::string("/proc/self/mem"));
}

void EditingFlowTest::vanishedFileAndFailedSaveLoseNothing() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    QVERIFY(ClickItem({folder, "main.css", "body"}).isValid());
    QStringList messages;

    // The file vanishes; Reload says so and the items stay.
    std::filesystem::rename(SitePath("css/main.css"), SitePath("css/moved.css"));
    m_script->then(Answer(QMessageBox::Ok, &messages));
    Key(View(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY2(messages.value(0).contains("main.css"), qPrintable(messages.value(0)));
    const QModelIndex sheet = Child(Model(), Child(Model(), {}, folder), "main.css");
    // The failed reload keeps the items that were already read.
    QVERIFY(Child(Model(), sheet, "body").isValid());
    std::filesystem::rename(SitePath("css/moved.css"), SitePath("css/main.css"));

    // A save that cannot put its new file in place leaves the old one and says why.
    m_dir->Write("css/main.css.temp/blocker", "x");
    m_script->then([](QWidget* dialog) {
        QTest::keyClicks(dialog->focusWidget(), "/* lost? */");
        Click(dialog, "okButton");
    });
    Key(View(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(m_script->done());
    m_script->then(Answer(QMessageBox::Ok, &messages));
    Key(View(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY2(messages.value(1).contains("main.css"), qPrintable(messages.value(1)));
    // The failed save leaves the old file unchanged and keeps the sheet marked Modified, so the
    // comment is not lost.
    QCOMPARE(ReadFileText(SitePath("css/main.css")), Fixture("site/css/main.css"));
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Modified"));
}

void EditingFlowTest::AddComment(const QString& text) {
    // Queued before the key, since the dialog opens during the key press; the text goes into the
    // dialog's focused field.
    m_script->then([text](QWidget* dialog) {
        QTest::keyClicks(dialog->focusWidget(), text);
        Click(dialog, "okButton");
    });
    Key(View(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(m_script->done());
}

void EditingFlowTest::failedSaveAtCloseKeepsTheWindow() {
    Start({Q(SitePath("css/main.css"))});
    QVERIFY(ClickItem({Q(m_dir->Path().string() + "/css/"), "main.css", "body"}).isValid());
    AddComment("/* kept */");
    // The old ".bak" copy cannot be replaced, so the save fails.
    m_dir->Write("css/main.css.bak/blocker", "x");

    // Yes to the question, then the error, shown as an error: the window stays.
    QStringList texts;
    m_script->then(Answer(QMessageBox::Yes, &texts));
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The second box is an error; its icon is recorded before it is answered like the others.
    m_script->then([&](QWidget* widget) {
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            icon = box->icon();
        Answer(QMessageBox::Ok, &texts)(widget);
    });
    QVERIFY(!m_window->close());
    QTRY_VERIFY(m_script->done());
    QVERIFY(m_window->isVisible());
    // Two boxes only: the save question and the error; close stops without asking anything else.
    QCOMPARE(texts.size(), 2);
    QVERIFY2(texts[0].startsWith("Save changes to") && texts[0].contains("main.css"),
             qPrintable(texts[0]));
    // The error names the backup path that could not be written.
    QVERIFY2(texts[1].contains("main.css.bak"), qPrintable(texts[1]));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(ReadFileText(SitePath("css/main.css")), Fixture("site/css/main.css"));
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Modified"));

    // With the way clear, Yes saves and the window closes.
    std::filesystem::remove_all(SitePath("css/main.css.bak"));
    m_script->then(Answer(QMessageBox::Yes, &texts));
    QVERIFY(m_window->close());
    QVERIFY(ReadFileText(SitePath("css/main.css")).find("/* kept */") != std::string::npos);
}

void EditingFlowTest::reloadAndClearAskAboutEdits() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    QVERIFY(ClickItem({folder, "main.css", "body"}).isValid());
    AddComment("/* mine */");
    const QModelIndex sheet = Child(Model(), Child(Model(), {}, folder), "main.css");
    auto commented = [&] {
        // The comment shows as a child of body captioned with its own text.
        return Child(Model(), Child(Model(), sheet, "body"), "/* mine */").isValid();
    };
    QVERIFY(commented());

    // Reload: Cancel keeps the edit; No gives it up and reads the file again.
    QStringList questions;
    // Reload with an edit pending asks first; Cancel keeps the comment.
    m_script->then(Answer(QMessageBox::Cancel, &questions));
    Key(View(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY(commented());
    // No drops the edit and reads the file again, so the comment is gone and the sheet is Loaded.
    m_script->then(Answer(QMessageBox::No, &questions));
    Key(View(), Qt::Key_R, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QVERIFY(!commented());
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Loaded"));

    // Clear Project: after "Clear Project?", Cancel on the edited file keeps the project.
    QVERIFY(ClickItem({folder, "main.css", "body"}).isValid());
    AddComment("/* mine */");
    // Two steps in order: OK on "Clear Project?", then Cancel on the question about the edited
    // sheet.
    m_script->then([](QWidget* dialog) { Click(dialog, "okButton"); });
    m_script->then(Answer(QMessageBox::Cancel, &questions));
    Key(View(), Qt::Key_N, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
    QCOMPARE(Model().rowCount(), 1);
    QVERIFY(commented());
    // Three questions in all, two from the reloads and one from the clear, each naming main.css;
    // the OK dialog is not recorded.
    QCOMPARE(questions.size(), 3);
    for (const QString& question : questions)
        QVERIFY2(question.contains("main.css"), qPrintable(question));
    // Nothing was saved along the way: the file is still the original copy.
    QCOMPARE(ReadFileText(SitePath("css/main.css")), Fixture("site/css/main.css"));
}

void EditingFlowTest::opensEveryCommandLinePath() {
    const std::string missing = SitePath("css/new.css");
    // The first path does not exist yet; it is still added, with a status message.
    Start({Q(missing), Q(SitePath("css/main.css")), Q(SitePath("css/parts"))});
    // The files share one directory item; the folder is one of its own.
    QCOMPARE(Model().rowCount(), 2);
    const QModelIndex css = Child(Model(), {}, Q(m_dir->Path().string() + "/css/"));
    QVERIFY(css.isValid());
    QVERIFY(Child(Model(), css, "new.css").isValid());
    QVERIFY(Child(Model(), css, "main.css").isValid());
    QVERIFY(Child(Model(), {}, Q(SitePath("css/parts") + "/")).isValid());
    // The third status panel reports the missing path and that saving will create it.
    const QString status = m_window->statusPanel(2)->text();
    QVERIFY2(
        status.contains(Q("\"" + missing + "\" does not exist; it will be created when saved")),
        qPrintable(status));
}

// Creates the application object QtTest needs for widgets and runs every test slot.
QTEST_MAIN(EditingFlowTest)
#include "EditingFlowTest.moc"
