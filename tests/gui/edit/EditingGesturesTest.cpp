// A user editing with the real window: keys, clicks, menus and drops on the project, the themes
// and the code view, then the trees and the files on disk checked.
#include "support/EditingFlowFixture.h"

using namespace plimo;
using namespace plimo::editing_flow_fixture;

// Each private slot is run by QtTest; the privately inherited EditingFlowFixture supplies the
// window, the temporary site folder and the helpers (Start, ClickItem, Child, Key) every test
// uses.
class EditingGesturesTest : public QObject, private EditingFlowFixture {
    Q_OBJECT
private slots:
    // QtTest calls initTestCase once before the first test, and the fixture receives this object.
    void initTestCase() { InitTestCase(this); }
    // QtTest calls init before each test and cleanup after it, so every test begins with its own
    // Start call and its own window.
    void init() { Init(); }
    void cleanup() { Cleanup(); }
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
};

void EditingGesturesTest::opensAFolderAndAddsItsFilesByKeys() {
    Start({Q(m_dir->Path().string())});
    QCOMPARE(Model().rowCount(), 1);
    const QString folder = Q(m_dir->Path().string() + "/");
    QVERIFY(Child(Model(), {}, folder).isValid());
    QCOMPARE(QApplication::focusWidget(), View());

    // Alt+F: the file dialog (answered by the test) gives the page and a style sheet.
    QStringList asked;
    // The hook replaces the real file dialog, so no modal window blocks the test. It records the
    // title and start folder it was given and answers with two files. The lambda captures asked by
    // reference, so it may only run inside this test.
    m_window->chooseFiles = [&](const QString& title, const QString& start) {
        asked << title << start;
        return QStringList{Q(SitePath("index.html")), Q(SitePath("css/extra.css"))};
    };
    Key(View(), Qt::Key_F, Qt::AltModifier);
    // The start folder handed to the dialog must equal the caption of the focused folder item.
    QCOMPARE(asked.value(0), QString("Add File"));
    QCOMPARE(asked.value(1), folder);

    const QModelIndex page = Child(Model(), Model().index(0, 0), "index.html");
    QVERIFY(page.isValid());
    // Expanding the page by keyboard reads it: its linked sheet and its style block.
    View()->setCurrentIndex(page);
    // QTRY_VERIFY polls until the page has rows or its timeout passes. The children are captioned
    // relative to the page: the linked sheet as "css/main.css" and the style block rule as "h1".
    Key(View(), Qt::Key_Right);
    QTRY_VERIFY(Model().rowCount(page) > 0);
    QVERIFY(Child(Model(), page, "css/main.css").isValid());
    QVERIFY(Child(Model(), page, "h1").isValid());
    QVERIFY(Child(Model(), Model().index(0, 0), "css/extra.css").isValid());
    // Status panel 0 shows the file of the current item.
    QCOMPARE(m_window->statusPanel(0)->text(), QString("index.html"));
}

void EditingGesturesTest::addsARuleAndADeclarationThroughTheValueBar() {
    Start({Q(SitePath("css/main.css"))});
    // ClickItem takes the caption path from the top level down and returns the clicked index,
    // invalid when the path is not found.
    QVERIFY(ClickItem({Q(m_dir->Path().string() + "/css/"), "main.css"}).isValid());

    // Alt+S shows the Values page with the selector box ready for the new rule's text.
    Key(View(), Qt::Key_S, Qt::AltModifier);
    ValueToolBar* bar = m_window->valueBar();
    // After Alt+S, focus must be in the selector box, not left on the project view.
    QCOMPARE(QApplication::focusWidget(), bar->selectorEdit());
    QTest::keyClicks(bar->selectorEdit(), "h2");
    ProjectItem* rule = m_window->session().Active().Selector;
    QVERIFY(rule);
    QCOMPARE(rule->Name(), std::string("h2"));

    // Alt+P: the property box; the value box follows with Tab.
    Key(bar->selectorEdit(), Qt::Key_P, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), bar->propertyEdit());
    QTest::keyClicks(bar->propertyEdit(), "padding-top");
    // Tab moves focus from the property box to the value box, so the next keyClicks goes to
    // whichever widget now has focus.
    Key(bar->propertyEdit(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "2px");
    // The arrows step the value.
    Key(QApplication::focusWidget(), Qt::Key_Up);
    ProjectItem* declaration = m_window->session().Active().Property;
    QVERIFY(declaration);
    QCOMPARE(declaration->Name(), std::string("padding-top"));
    QCOMPARE(declaration->Data.Value, std::string("3px"));
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Modified"));

    // Ctrl+S is sent to the value box, so saving must also work while the bar has focus.
    Key(bar->valueEdit(), Qt::Key_S, Qt::ControlModifier);
    const std::string saved = ReadFileText(SitePath("css/main.css"));
    QVERIFY2(saved.find("h2") != std::string::npos, saved.c_str());
    QVERIFY2(saved.find("padding-top: 3px;") != std::string::npos, saved.c_str());
    // Before writing, the save keeps the old content as main.css.bak, which must equal the
    // untouched fixture.
    QCOMPARE(ReadFileText(SitePath("css/main.css.bak")), Fixture("site/css/main.css"));
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Saved"));
}

void EditingGesturesTest::checksAndUnchecksAPropertyWithTheMouse() {
    Start({Q(SitePath("css/main.css"))});
    QVERIFY(ClickItem({Q(m_dir->Path().string() + "/css/"), "main.css", "body"}).isValid());
    // The theme view must be on screen before it is scrolled and measured; otherwise visualRect
    // and the mouse click would not hit a real row.
    m_window->pages()->setCurrentIndex(1);
    QTreeView* view = m_window->themeView(ThemeKind::Properties);
    ThemeTreeModel& model = *m_window->themeModel(ThemeKind::Properties);
    const QModelIndex color = FindCaption(model, "color");
    QVERIFY(color.isValid());
    view->scrollTo(color);
    // Processing events lets the scroll take effect before visualRect reads the row geometry.
    QApplication::processEvents();

    // A click on the check box: the rule gets the declaration; a second click hides it.
    const auto indicator = [&] {
        // The indicator is taken to sit half a row height in from the left edge. For a row with
        // left 0 and height 20, the click lands at x 10 on the row's centre line. The rect is
        // recomputed on each call.
        const QRect rect = view->visualRect(color);
        return QPoint(rect.left() + rect.height() / 2, rect.center().y());
    };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, indicator());
    QCOMPARE(color.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    ProjectItem* body = m_window->session().Active().Selector;
    QVERIFY(body);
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

void EditingGesturesTest::deletesAndRestoresADeclaration() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    const QModelIndex declaration = ClickItem({folder, "main.css", "body", "max-width"});
    QVERIFY(declaration.isValid());

    // Ctrl+Del asks whether the item or its content goes: the item.
    m_script->then(Choose("firstChoice"));
    Key(View(), Qt::Key_Delete, Qt::ControlModifier);
    QTRY_VERIFY(m_script->done());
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
    // setData is called on the model directly instead of clicking. It returns true only if the
    // model accepts the new check state.
    QVERIFY(model.setData(maxWidth, int(Qt::Checked), Qt::CheckStateRole));
    const QModelIndex back = Child(Model(), body, "max-width");
    QVERIFY(back.isValid());
    // The restored declaration carries "40em", the value the deleted max-width had.
    QCOMPARE(back.data(ProjectTreeModel::ValueRole).toString(), QString("40em"));
}

void EditingGesturesTest::editsARuleInTheCodeView() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    QVERIFY(ClickItem({folder, "main.css", ".intro"}).isValid());
    // Page 3 holds the code view, which shows the text of the focused rule.
    m_window->pages()->setCurrentIndex(3);
    CodeEditor* code = m_window->codeView();
    QVERIFY2(code->text().contains(".intro"), qPrintable(code->text()));

    // The user types a declaration before the closing brace; the rule takes it.
    code->setFocus();
    const int lastLine = code->lines() - 1;
    int braceLine = lastLine;
    while (braceLine > 0 && !code->text(braceLine).contains('}'))
        --braceLine;
    code->setCursorPosition(braceLine, 0);
    QTest::keyClicks(code, "  font-weight: bold;");
    // Return ends the typed line. The rule's children are polled until font-weight appears with
    // the value "bold".
    QTest::keyClick(code, Qt::Key_Return);
    const QModelIndex intro =
        Child(Model(), Child(Model(), Child(Model(), {}, folder), "main.css"), ".intro");
    QTRY_VERIFY(Child(Model(), intro, "font-weight").isValid());
    QCOMPARE(Child(Model(), intro, "font-weight").data(ProjectTreeModel::ValueRole).toString(),
             QString("bold"));
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Modified"));

    // Ctrl+S goes to the project view, not the code view, and must still write the code view's
    // edit.
    Key(View(), Qt::Key_S, Qt::ControlModifier);
    const std::string saved = ReadFileText(SitePath("css/main.css"));
    QVERIFY2(saved.find("font-weight: bold") != std::string::npos, saved.c_str());
}

void EditingGesturesTest::copiesAndPastesARuleBetweenFiles() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    // Making the folder current means the file added by Alt+F joins that folder item.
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
    // The copied text must name the rule's selector; the clipboard content is printed on failure.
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
    // The pasted rule keeps its declarations, not only its selector.
    QVERIFY(Child(Model(), pasted, "color").isValid());

    Key(View(), Qt::Key_S, Qt::ControlModifier);
    const std::string saved = ReadFileText(SitePath("css/extra.css"));
    QVERIFY2(saved.find(".intro") != std::string::npos && saved.find("#555") != std::string::npos,
             saved.c_str());
    // Only extra.css was changed, so main.css must still match its fixture byte for byte.
    QCOMPARE(ReadFileText(SitePath("css/main.css")), Fixture("site/css/main.css"));
}

void EditingGesturesTest::findsTheFocusedRuleInTheSelectorThemes() {
    Start({Q(SitePath("index.html"))});
    const QString folder = Q(m_dir->Path().string() + "/");
    QVERIFY(ClickItem({folder, "index.html", "h1"}).isValid());
    QTreeView* selectors = m_window->themeView(ThemeKind::Selectors);

    // Ctrl+F on the Selectors page selects a node captioned h1; F3 goes on to the next one.
    Key(View(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), selectors);
    const QModelIndex first = selectors->currentIndex();
    QVERIFY(first.isValid());
    // Captions are compared in lower case, so a capitalised "H1" node also matches.
    QCOMPARE(first.data(Qt::DisplayRole).toString().toLower(), QString("h1"));
    QCOMPARE(m_window->editController()->searchBox()->currentText(), QString("h1"));
    Key(selectors, Qt::Key_F3);
    const QModelIndex second = selectors->currentIndex();
    // F3 may find no further match. Only when it leaves a valid current index must that index
    // differ from the first and also read h1.
    if (second.isValid()) {
        QVERIFY(second != first);
        QCOMPARE(second.data(Qt::DisplayRole).toString().toLower(), QString("h1"));
    }
}

void EditingGesturesTest::sortOnTheCodePageIsWhatASaveWrites() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    QVERIFY(ClickItem({folder, "main.css", "body"}).isValid());
    m_window->pages()->setCurrentIndex(3);
    View()->setFocus();
    // Alt+A sorts the rule's declarations; the code view follows and Save writes that.
    Key(View(), Qt::Key_A, Qt::AltModifier);
    const QString code = m_window->codeView()->text();
    QVERIFY2(code.indexOf("font-family") < code.indexOf("margin:"), qPrintable(code));
    Key(View(), Qt::Key_S, Qt::ControlModifier);
    const std::string saved = ReadFileText(SitePath("css/main.css"));
    QVERIFY2(saved.find("font-family") < saved.find("margin:"), saved.c_str());
}

void EditingGesturesTest::projectKeysStayOutOfTheCodeView() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    QVERIFY(ClickItem({folder, "main.css", ".intro"}).isValid());
    m_window->pages()->setCurrentIndex(3);
    m_window->codeView()->setFocus();
    // Processing events lets the focus change settle before the key is sent, so the disabled Sort
    // action reflects the code view's focus.
    QApplication::processEvents();
    // Alt+Up in the code view moves nothing in the project, and Sort (Alt+A) is off there.
    Key(m_window->codeView(), Qt::Key_Up, Qt::AltModifier);
    QVERIFY(!m_window->actions()->action("CSSSort")->isEnabled());
    const QModelIndex sheet = Child(Model(), Child(Model(), {}, folder), "main.css");
    // .intro still sits at row 2 of the sheet and the status still reads "Loaded", so Alt+Up
    // neither moved nor modified anything.
    QCOMPARE(Model().index(2, 0, sheet).data(ProjectTreeModel::NameRole).toString(),
             QString(".intro"));
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Loaded"));
}

void EditingGesturesTest::enterEndsACaptionEdit() {
    // With no paths, the project is empty, but the Selectors theme model still has a first row to
    // rename.
    Start({});
    QTreeView* selectors = m_window->themeView(ThemeKind::Selectors);
    ThemeTreeModel& model = *m_window->themeModel(ThemeKind::Selectors);
    const QModelIndex first = model.index(0, 0);
    selectors->setFocus();
    selectors->setCurrentIndex(first);
    // Return on the current row opens an inline editor, found as the focused widget inside the
    // view.
    Key(selectors, Qt::Key_Return);
    QWidget* editor = QApplication::focusWidget();
    QVERIFY(editor && editor != selectors && selectors->isAncestorOf(editor));
    // Ctrl+A selects the old caption so the typed text replaces it instead of being appended.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Renamed theme");
    Key(editor, Qt::Key_Return);
    // Return commits the edit and gives focus back to the view.
    QCOMPARE(QApplication::focusWidget(), selectors);
    QCOMPARE(model.index(0, 0).data(Qt::DisplayRole).toString(), QString("Renamed theme"));
}

void EditingGesturesTest::doubleClickInTheSelectorThemesFocusesTheRule() {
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
    // The single click selects the row first; the double click at the same point then acts on it.
    QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(selectors->viewport(), Qt::LeftButton, {}, at);
    // The last rule "body" of the sheet (the one in @media print) ends focused.
    ProjectItem* focused = m_window->session().GetProject().Focused();
    QVERIFY(focused);
    QCOMPARE(focused->Name(), std::string("body"));
    QCOMPARE(View()->currentIndex().data(ProjectTreeModel::NameRole).toString(), QString("body"));
}

void EditingGesturesTest::rightClickMenusFollowTheItem() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    ProjectController& controller = *m_window->projectController();
    QAction* import = m_window->actions()->action("ImportFormatMenuItem");
    QAction* important = m_window->actions()->action("ImportantMenuItem");
    // Each case gives a project path and the expected state of the import action (visible,
    // enabled) and whether the important action is enabled.
    struct Case {
        QStringList path;
        bool importShown, importEnabled, importantEnabled;
    };
    // A sheet offers import but not important, a rule offers neither, and a declaration offers
    // only important.
    const Case cases[] = {
        {{folder, "main.css"}, true, true, false},
        {{folder, "main.css", "body"}, false, false, false},
        {{folder, "main.css", "body", "max-width"}, false, false, true},
    };
    for (const Case& c : cases) {
        const QModelIndex index = ClickItem(c.path);
        QVERIFY(index.isValid());
        // menuAt takes a point in viewport coordinates and returns the menu it chose; all three
        // item kinds must get the same context menu.
        QMenu* menu = controller.menuAt(View()->visualRect(index).center());
        QCOMPARE(menu, controller.contextMenu());
        QCOMPARE(import->isVisible(), c.importShown);
        QCOMPARE(import->isEnabled(), c.importEnabled);
        QCOMPARE(important->isEnabled(), c.importantEnabled);
        // No declaration in the fixture is marked important, so the action is unchecked in every
        // case.
        QVERIFY(!important->isChecked());
    }
    // Below the last item the add menu opens.
    const QPoint empty(10, View()->viewport()->height() - 5);
    QCOMPARE(controller.menuAt(empty), controller.addMenu());

    // "! important" from the menu turns the flag on; the menu shows it checked next time.
    ClickItem({folder, "main.css", "body", "max-width"});
    // The menu is built first so the actions match the current item before important is triggered.
    controller.menuAt(View()->visualRect(View()->currentIndex()).center());
    important->trigger();
    QVERIFY(m_window->session().Active().Property->Data.Important);
    // Building the menu again refreshes the check state from the declaration's Important flag.
    controller.menuAt(View()->visualRect(View()->currentIndex()).center());
    QVERIFY(important->isChecked());
}

void EditingGesturesTest::filesDroppedOnTheWindowJoinTheProject() {
    Start({});
    QMimeData data;
    // The list holds two local files, in different folders, and one remote URL.
    data.setUrls({QUrl::fromLocalFile(Q(SitePath("css/main.css"))),
                  QUrl::fromLocalFile(Q(SitePath("index.html"))),
                  QUrl(QStringLiteral("https://example.com/remote.css"))});
    const QPoint at = m_window->rect().center();
    // The drag-enter event must be accepted before the drop is sent, as a real drag would be.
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
    // The directory item belongs to the first file's css folder, so the page one level up is
    // captioned "../index.html".
    const QModelIndex page = Child(Model(), directory, "../index.html");
    QVERIFY(page.isValid());
    QCOMPARE(View()->currentIndex(), page);
}

// QTEST_MAIN creates the application object and runs every private slot in declaration order.
QTEST_MAIN(EditingGesturesTest)
#include "EditingGesturesTest.moc"
