// Editing the theme trees in the real window: right-click menus, the caption editor, the
// quick keys, saving a theme and exporting a page, with the files checked on disk. The
// program folder is a copy, so the shipped themes are never written.
#include "core/engine/StringUtils.h"
#include "core/themes/ThemeTree.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/TreeColors.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/CaptionEditor.h"
#include "gui/themes/ThemeEditController.h"
#include "gui/themes/ThemeItemDelegate.h"
#include "gui/themes/ThemeTreeModel.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>
#include <filesystem>
#include <memory>

using namespace plimo;
namespace fs = std::filesystem;

namespace {

// Small themes of our own beside the shipped ones, listed first.
constexpr const char* kSelectorTheme = "<?xml version=\"1.0\"?>\r\n<theme>Edits\r\n"
                                       "\t<group>Headings\r\n"
                                       "\t\t<selector>h1</selector>\r\n"
                                       "\t\t<selector>h2</selector>\r\n"
                                       "\t</group>\r\n"
                                       "\t<group>Empty</group>\r\n"
                                       "\t<selector>p</selector>\r\n"
                                       "\t<item>plain</item>\r\n"
                                       "</theme>\r\n";
// Property theme fixture: a group of two properties, where margin-left names the value set "Test
// lengths" through its values attribute; a property "color" with two values; and a paragraph item
// "note". The property-menu test expects "note" to be checked as a Value under Item Type.
constexpr const char* kPropertyTheme =
    "<?xml version=\"1.0\"?>\r\n<theme>Box\r\n"
    "\t<group>Margins\r\n"
    "\t\t<property>margin-top</property>\r\n"
    "\t\t<property values=\"Test lengths\">margin-left</property>\r\n"
    "\t</group>\r\n"
    "\t<property>color\r\n"
    "\t\t<value>red</value>\r\n"
    "\t\t<value>blue</value>\r\n"
    "\t</property>\r\n"
    "\t<paragraph>note</paragraph>\r\n"
    "</theme>\r\n";
// Value set fixture. It is written as "Test lengths.xml" so that margin-left's values attribute
// resolves to it. Its items "0" and "1px" appear under margin-left and in the exported HTML page.
constexpr const char* kValueSet = "<?xml version=\"1.0\"?>\r\n<theme>Test lengths\r\n"
                                  "\t<value>0</value>\r\n"
                                  "\t<value>1px</value>\r\n"
                                  "</theme>\r\n";

// A menu's entries as the user reads them: "-" for a separator, no shortcut column.
QStringList Entries(const QMenu* menu) {
    // Each entry's text is cut at the first tab, so a text such as "Save Theme\tCtrl+S" is
    // compared as "Save Theme"; a separator gives "-", keeping the menu's layout visible in the
    // comparisons.
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text().section('\t', 0, 0));
    return texts;
}

// An entry by its path of captions, "Change/Item Type/Group".
QAction* Entry(const QMenu* menu, const QString& path) {
    // Walks the path one caption at a time, descending into the sub-menu of each match. For
    // "Change/Item Type/Group" it finds "Change" in the top menu, "Item Type" in its sub-menu,
    // then "Group". A step past an entry that has no sub-menu sees an empty list and yields
    // nullptr. If two entries share a caption, the last one wins.
    QAction* found = nullptr;
    for (const QString& caption : path.split('/')) {
        found = nullptr;
        for (QAction* action : menu ? menu->actions() : QList<QAction*>())
            if (!action->isSeparator() && action->text().section('\t', 0, 0) == caption)
                found = action;
        if (!found)
            return nullptr;
        menu = found->menu();
    }
    return found;
}

// Answers a theme file dialog with a name typed into its file box; the name it showed
// first is kept.
std::function<void(QWidget*)> TypeFileName(const QString& name, QString* shown = nullptr) {
    // The returned step captures the name by value and the pointer as given, so *shown must still
    // exist when the dialog appears. QVERIFY failures inside the lambda return only from the
    // lambda, but they are still recorded against the running test.
    return [name, shown](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(dialog);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        // Recorded as "title|proposed name", for example "Save Theme|Box.xml", before the typed
        // name overwrites the box.
        if (shown)
            *shown = dialog->windowTitle() + '|' + edit->text();
        edit->setText(name);
        // Later: the dialog may ask about replacing a file, and the script answers that.
        QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    };
}

// The names a file dialog lists in its folder, once it has read them.
QStringList Listed(QFileDialog* dialog) {
    // Looks up Qt's own widget dialog's child named "listView". If it is missing, as with a native
    // dialog, the result is an empty list. The folder is read asynchronously, so callers poll
    // until the expected name turns up.
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!list)
        return {};
    QStringList names;
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row)
        names << list->model()->index(row, 0, root).data().toString();
    return names;
}

// Rejects whatever widget the script hands it, on the assumption that it is a QDialog. The action
// that opened the dialog sees a cancel.
std::function<void(QWidget*)> Cancel() {
    return [](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); };
}

} // namespace

// Test slots run between init and cleanup. Each test gets a fresh copy of the theme folder from
// init and builds its own window in Start, so one test's edits never reach another.
class ThemeEditTest : public QObject {
    Q_OBJECT
private slots:
    // Creates the single ModalScript shared by all tests; init clears it before each test.
    void initTestCase();
    void init();
    void cleanup();
    void selectorMenuFollowsTheFocusedItem();
    void propertyMenuFollowsTheFocusedItem();
    void valueMenuFollowsTheFocusedItem();
    void ctrlRightClickAsksForTheIconInstead();
    void menuAddsItemsAndOpensTheirCaptionEditor();
    void addThemeTakesOnlyFilesOfTheThemeFolder();
    void altInsAddsByTheFocusedItem();
    void enterRenamesAndSaveThemeWritesTheFile();
    void captionEditorTakesTheColorOfTheItem();
    void altDelRemovesTheContentThenTheItem();
    void ctrlKeypadPlusAndMinusExpandAndCollapse();
    void saveAsHtmlPageRenamesAndWritesThePage();
    void themeDialogsOfferThemeFilesOnly();
    void collapsingOverTheFocusedItemFocusesTheCollapsedNode();

private:
    // Must be the first call of every test slot after any extra files are written. The accessors
    // below dereference m_window and are only valid once it has run.
    void Start();
    // Switches the page tab to the tree of that kind and gives the tree the keyboard focus, so
    // that later key clicks reach it.
    void ShowTree(ThemeKind kind);
    QTreeView* View(ThemeKind kind) const { return m_window->themeView(kind); }
    ThemeTreeModel& Model(ThemeKind kind) const { return *m_window->themeModel(kind); }
    ThemeTree& Tree(ThemeKind kind) const { return m_window->session().TreeOf(kind); }
    // The row of a path of captions from the top level, made visible.
    QModelIndex Row(ThemeKind kind, const QStringList& path);
    // The row of a path of captions, as it is (nothing opened).
    QModelIndex Find(ThemeKind kind, const QStringList& path) const;
    // Focuses a row as a click does.
    void Focus(ThemeKind kind, const QModelIndex& index);
    // The tree's notion of the focused node, compared against the view's current row. It is null
    // when nothing is focused.
    ThemeNode* Focused(ThemeKind kind) const { return Tree(kind).Focused(); }
    // A right click at a point of the tree; the menu that popped up, if any.
    QMenu* RightClick(ThemeKind kind, const QPoint& pos, Qt::KeyboardModifiers modifiers = {});
    // Clicks the centre of the row, which is on screen because Row scrolls to it.
    QMenu* RightClick(ThemeKind kind, const QModelIndex& index) {
        return RightClick(kind, View(kind)->visualRect(index).center());
    }
    // Chooses an entry of the open menu by its path of captions, as the mouse does.
    void Choose(QMenu* menu, const QString& path);
    // Closes every open popup, sub-menus first, so that the next right click starts from no menu.
    void CloseMenus();
    // Processes events after the click, so that reactions queued by the key have run before the
    // test checks anything.
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Reads a file relative to the temporary program folder, which is where saved themes are
    // written.
    std::string ThemeFile(const std::string& relative) const { return m_dir->Read(relative); }

    // Temporary program folder of the current test; it is replaced in init and removed in cleanup
    // after the window is gone.
    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // Not owned: a child of the window, found in Start and cleared in cleanup when the window is
    // destroyed.
    ThemeEditController* m_controller = nullptr;
    // Queue of answers to modal dialogs, consumed in order. Owned by the test object through its
    // Qt parent.
    ModalScript* m_script = nullptr;
};

void ThemeEditTest::initTestCase() {
    // Parented to the test object, so Qt deletes it with the object; it is not reset between
    // tests, only cleared.
    m_script = new ModalScript(this);
}

void ThemeEditTest::init() {
    // Drops any steps and records left over from the previous test.
    m_script->clear();
    m_dir = std::make_unique<TempDir>();
    // PLIMO_DATA is the build's data folder; the program folder is switched away from it below and
    // back in cleanup.
    const fs::path data(PLIMO_DATA);
    // A recursive copy, so every theme save in these tests lands in the copy rather than in the
    // data folder.
    fs::copy(data / "Themes", m_dir->Path() / "Themes", fs::copy_options::recursive);
    // Icons and Images are linked rather than copied; the tests write only under Themes.
    for (const char* folder : {"Icons", "Images"})
        fs::create_directory_symlink(data / folder, m_dir->Path() / folder);
    m_dir->Write("Themes/Selectors/Edits.xml", kSelectorTheme);
    // The list names Edits first, so Edits is row 0 of the selector tree; the bare-name save test
    // renames index(0, 0) and relies on this.
    m_dir->Write("Themes/Selectors/selectors.init",
                 "<selectors>\r\n\t<theme>Edits</theme>\r\n\t<theme>Pseudo-elements</theme>\r\n"
                 "</selectors>\r\n");
    m_dir->Write("Themes/Properties/Box.xml", kPropertyTheme);
    // Box first and Typography second. The expand test checks that Typography stays closed while
    // Box opens fully.
    m_dir->Write("Themes/Properties/properties.init",
                 "<properties>\r\n\t<theme>Box</theme>\r\n\t<theme>Typography</theme>\r\n"
                 "</properties>\r\n");
    m_dir->Write("Themes/Values/Test lengths.xml", kValueSet);
    // Test lengths is the first value set, and the value-tree checks look it up by that caption.
    m_dir->Write("Themes/Values/values.init",
                 "<values>\r\n\t<theme>Test lengths</theme>\r\n\t<theme>Borders</theme>\r\n"
                 "</values>\r\n");
    // From here on the window loads its themes from the temporary copy.
    SetProgramFolder(m_dir->Path().string());
}

void ThemeEditTest::cleanup() {
    // Popups are closed before the window that owns the menus is destroyed.
    CloseMenus();
    if (m_window) {
        // Any question the window asks while it is being torn down gets No at once, so no modal
        // dialog appears during reset.
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    // The controller was a child of the window just destroyed.
    m_controller = nullptr;
    // Removed only after the window, which had the folder as its program folder.
    m_dir.reset();
    // Restores the data folder for whatever runs next in this process.
    SetProgramFolder(PLIMO_DATA);
    // Any dialog that appeared with no script step queued for it is listed here and fails the
    // test.
    QVERIFY2(m_script->unexpected.isEmpty(), qPrintable(m_script->unexpected.join(", ")));
    // Steps still queued at the end mean a dialog the test waited for never appeared.
    QVERIFY2(m_script->done(), "a dialog the test expected never showed");
}

void ThemeEditTest::Start() {
    m_window = std::make_unique<MainWindow>();
    MainWindow& w = *m_window;
    // The window's own controller.
    m_controller = w.findChild<ThemeEditController*>();
    QVERIFY(m_controller);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Polls until the window reports that its start-up work is finished, with QTRY's default
    // timeout.
    QTRY_VERIFY(w.started());
    // Key clicks, focus changes and popup menus need an active window; without it the menus never
    // take the focus that RightClick waits for.
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());
}

void ThemeEditTest::ShowTree(ThemeKind kind) {
    // The page order is Selectors 0, Properties 1, and any other kind (Values) 2.
    m_window->pages()->setCurrentIndex(kind == ThemeKind::Selectors    ? 0
                                       : kind == ThemeKind::Properties ? 1
                                                                       : 2);
    View(kind)->setFocus();
    // setFocus on a widget of a page just made current can take effect late, so this polls.
    QTRY_VERIFY(View(kind)->hasFocus());
}

QModelIndex ThemeEditTest::Row(ThemeKind kind, const QStringList& path) {
    QModelIndex index;
    for (const QString& caption : path) {
        // Each ancestor is expanded before its child is looked up, so the final row is laid out
        // and has a visualRect.
        if (index.isValid())
            View(kind)->expand(index);
        // Matches the display text of the children of index; a missing caption ends the walk with
        // an invalid index.
        index = Child(Model(kind), index, caption, Qt::DisplayRole);
        if (!index.isValid())
            return {};
    }
    // Brings the row into the viewport so that clicks at its visualRect land on it.
    View(kind)->scrollTo(index);
    return index;
}

// Unlike Row it expands nothing, so isExpanded checks see the view exactly as the keys left it.
QModelIndex ThemeEditTest::Find(ThemeKind kind, const QStringList& path) const {
    QModelIndex index;
    for (const QString& caption : path)
        index = Child(Model(kind), index, caption, Qt::DisplayRole);
    return index;
}

void ThemeEditTest::Focus(ThemeKind kind, const QModelIndex& index) {
    QTreeView* view = View(kind);
    // Scrolled first so that visualRect below is inside the viewport.
    view->scrollTo(index);
    // A click on the focused item would start its caption editor after a pause.
    if (view->currentIndex() == index)
        return;
    QRect rect = view->visualRect(index);
    // Right of the check control, so the click does not toggle it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(rect.left() + 40, rect.center().y()));
    // The click must also move the tree's focused node, not just the view's current index.
    QCOMPARE(Focused(kind), Model(kind).nodeAt(index));
}

QMenu* ThemeEditTest::RightClick(ThemeKind kind, const QPoint& pos,
                                 Qt::KeyboardModifiers modifiers) {
    QWidget* viewport = View(kind)->viewport();
    // Press and release give the view its usual mouse handling, such as moving the current row,
    // before the menu event.
    QTest::mousePress(viewport, Qt::RightButton, modifiers, pos);
    QTest::mouseRelease(viewport, Qt::RightButton, modifiers, pos);
    // Qt Test's clicks bring no context menu event; the desktop sends one with the click.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos), modifiers);
    // Sent synchronously, so any menu the handler pops up is open when this call returns.
    QApplication::sendEvent(viewport, &event);
    // Null when no popup is open, as after a Ctrl right click.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // As a user's hand would, the click on an entry comes after the menu took the focus.
    if (menu &&
        !QTest::qWaitFor([menu] { return QGuiApplication::focusWindow() == menu->windowHandle(); }))
        qWarning("the menu never took the focus");
    return menu;
}

void ThemeEditTest::Choose(QMenu* menu, const QString& path) {
    // Each step is looked up alone in the current menu, so a failure message names the exact
    // caption that was missing or disabled.
    const QStringList steps = path.split('/');
    for (int i = 0; i < steps.size(); ++i) {
        QAction* action = Entry(menu, steps[i]);
        QVERIFY2(action, qPrintable(steps[i]));
        QVERIFY2(action->isEnabled(), qPrintable(steps[i]));
        if (i + 1 == steps.size()) {
            // Clicks the centre of the entry's geometry; this triggers the action and closes the
            // menu chain.
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            break;
        }
        // Resting on a sub-menu's entry opens it.
        menu->setActiveAction(action);
        QMenu* sub = action->menu();
        QTRY_VERIFY(sub->isVisible());
        // The next step's click needs the sub-menu to have taken the focus from its parent.
        QTRY_COMPARE(QGuiApplication::focusWindow(), sub->windowHandle());
        menu = sub;
    }
    // Lets the triggered action and anything it queued run before the caller checks the result.
    QApplication::processEvents();
}

void ThemeEditTest::CloseMenus() {
    // Each close can make a parent menu the active popup, so the loop repeats until none is left.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

void ThemeEditTest::Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

void ThemeEditTest::selectorMenuFollowsTheFocusedItem() {
    Start();
    ShowTree(ThemeKind::Selectors);
    constexpr ThemeKind kind = ThemeKind::Selectors;
    // Expected state of the menu entries for one focused row; themeCommands covers Change/Theme,
    // Save Theme and Reload Theme together.
    struct Case {
        QStringList path;
        bool deleteContent, itemType, groupChecked, selectorChecked, themeCommands;
    };
    // Only the theme row "Edits" enables the theme commands. "Empty" has no children, so
    // Delete/Content is off. A theme row has no item type to change.
    const Case cases[] = {
        {{"Edits"}, true, false, false, false, true},
        {{"Edits", "Headings"}, true, true, true, false, false},
        {{"Edits", "Empty"}, false, true, true, false, false},
        {{"Edits", "p"}, false, true, false, true, false},
        // A plain item leaves the menu as it was.
        {{"Edits", "plain"}, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        const QString name = c.path.join('/');
        const QModelIndex index = Row(kind, c.path);
        QVERIFY2(index.isValid(), qPrintable(name));
        QMenu* menu = RightClick(kind, index);
        QVERIFY2(menu, qPrintable(name));
        // The controller reuses one menu object per tree, and that object is what popped up.
        QCOMPARE(menu, m_controller->menu(kind));
        // The right click moves the focus to the clicked row before the menu is built.
        QCOMPARE(Focused(kind), Model(kind).nodeAt(index));
        // Under the row, from its left edge.
        const QRect row = View(kind)->visualRect(index);
        // The menu opens two pixels below the row's bottom-left corner, mapped to global
        // coordinates.
        QCOMPARE(menu->pos(), View(kind)->viewport()->mapToGlobal(row.bottomLeft() + QPoint(0, 2)));
        QCOMPARE(Entries(menu),
                 QStringList({"Add", "Delete", "Change", "-", "Expand", "Collapse", "-",
                              "Save Theme", "Reload Theme", "Paste Selectors from Clipboard"}));
        QCOMPARE(Entries(Entry(menu, "Add")->menu()),
                 QStringList({"Group", "Selector", "-", "Theme"}));
        QCOMPARE(Entries(Entry(menu, "Delete")->menu()), QStringList({"Item", "Content"}));
        QCOMPARE(Entries(Entry(menu, "Change")->menu()),
                 QStringList({"Item Type", "Edit Item", "-", "Theme"}));
        QCOMPARE(Entries(Entry(menu, "Change/Item Type")->menu()),
                 QStringList({"Group", "Selector"}));
        // Entries expected to be enabled for every row in the table.
        for (const char* on :
             {"Add", "Add/Group", "Add/Selector", "Add/Theme", "Delete", "Delete/Item", "Change",
              "Change/Edit Item", "Expand", "Collapse", "Paste Selectors from Clipboard"})
            QVERIFY2(Entry(menu, on)->isEnabled(), qPrintable(name + ": " + on));
        QCOMPARE(Entry(menu, "Delete/Content")->isEnabled(), c.deleteContent);
        QCOMPARE(Entry(menu, "Change/Item Type")->isEnabled(), c.itemType);
        QCOMPARE(Entry(menu, "Change/Item Type/Group")->isChecked(), c.groupChecked);
        QCOMPARE(Entry(menu, "Change/Item Type/Selector")->isChecked(), c.selectorChecked);
        for (const char* theme : {"Change/Theme", "Save Theme", "Reload Theme"})
            QVERIFY2(Entry(menu, theme)->isEnabled() == c.themeCommands,
                     qPrintable(name + ": " + theme));
        CloseMenus();
    }

    // Without a focused item only adding a theme is offered, at the mouse.
    View(kind)->setCurrentIndex({});
    View(kind)->collapseAll();
    QVERIFY(!Focused(kind));
    // 20 pixels below the second top-level row, at x = 30; in the shown layout this spot lies past
    // the rows.
    const QPoint below(30, View(kind)->visualRect(Model(kind).index(1, 0)).bottom() + 20);
    QMenu* menu = RightClick(kind, below);
    QVERIFY(menu);
    // With no row under the click, the menu opens at the mouse point itself.
    QCOMPARE(menu->pos(), View(kind)->viewport()->mapToGlobal(below));
    QVERIFY(Entry(menu, "Add")->isEnabled());
    QVERIFY(Entry(menu, "Add/Theme")->isEnabled());
    for (const char* off : {"Add/Group", "Add/Selector", "Delete", "Change", "Save Theme"})
        QVERIFY2(!Entry(menu, off)->isEnabled(), off);

    // "Item Type > Selector" turns the focused group into a selector, children and all.
    CloseMenus();
    const QModelIndex headings = Row(kind, {"Edits", "Headings"});
    menu = RightClick(kind, headings);
    Choose(menu, "Change/Item Type/Selector");
    ThemeNode* node = Model(kind).nodeAt(headings);
    // CheckBox is the type that new selectors get in the adding test. The two children h1 and h2
    // are kept.
    QCOMPARE(node->Type, CheckType::CheckBox);
    QCOMPARE(node->ChildCount(), std::size_t(2));
}

void ThemeEditTest::propertyMenuFollowsTheFocusedItem() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Properties;
    ShowTree(kind);
    struct Case {
        QStringList path;
        bool addValue, deleteContent, itemType, clearValues, themeCommands;
        // Encodes which Item Type entry is checked, so the three checks below become one
        // comparison each.
        int checkedType; // 0 none, 1 group, 2 property, 3 value
    };
    // margin-left alone has a value set named, so only it enables Clear Values. A value row
    // ("red") and a paragraph ("note") are both checked as Value.
    const Case cases[] = {
        {{"Box"}, false, true, false, false, true, 0},
        {{"Box", "Margins"}, false, true, true, false, false, 1},
        {{"Box", "Margins", "margin-top"}, true, false, true, false, false, 2},
        {{"Box", "Margins", "margin-left"}, true, true, true, true, false, 2},
        {{"Box", "color", "red"}, true, false, true, false, false, 3},
        {{"Box", "note"}, true, false, true, false, false, 3},
    };
    for (const Case& c : cases) {
        const QString name = c.path.join('/');
        const QModelIndex index = Row(kind, c.path);
        QVERIFY2(index.isValid(), qPrintable(name));
        QMenu* menu = RightClick(kind, index);
        QVERIFY2(menu, qPrintable(name));
        // Identified by object name, unlike the selector test, which compares against the
        // controller's menu.
        QCOMPARE(menu->objectName(), QString("PropertyMenu"));
        QCOMPARE(Entries(menu), QStringList({"Add", "Delete", "Change", "-", "Expand", "Collapse",
                                             "-", "Save Theme", "Reload Theme", "-",
                                             "Paste Values From Clipboard", "Save as HTML Page"}));
        QCOMPARE(Entries(Entry(menu, "Add")->menu()),
                 QStringList({"Group", "Property", "Value", "-", "Theme"}));
        QCOMPARE(Entries(Entry(menu, "Change")->menu()),
                 QStringList({"Item Type", "Values", "Edit Item", "-", "Theme"}));
        QCOMPARE(Entries(Entry(menu, "Change/Item Type")->menu()),
                 QStringList({"Group", "Property", "Value"}));
        QCOMPARE(Entries(Entry(menu, "Change/Values")->menu()),
                 QStringList({"Load Values", "Save Values", "Clear Values"}));
        for (const char* on :
             {"Add/Group", "Add/Property", "Add/Theme", "Delete/Item", "Change/Values/Load Values",
              "Change/Values/Save Values", "Paste Values From Clipboard", "Save as HTML Page"})
            QVERIFY2(Entry(menu, on)->isEnabled(), qPrintable(name + ": " + on));
        QCOMPARE(Entry(menu, "Add/Value")->isEnabled(), c.addValue);
        QCOMPARE(Entry(menu, "Delete/Content")->isEnabled(), c.deleteContent);
        QCOMPARE(Entry(menu, "Change/Item Type")->isEnabled(), c.itemType);
        QCOMPARE(Entry(menu, "Change/Values/Clear Values")->isEnabled(), c.clearValues);
        QCOMPARE(Entry(menu, "Save Theme")->isEnabled(), c.themeCommands);
        QCOMPARE(Entry(menu, "Change/Theme")->isEnabled(), c.themeCommands);
        const char* const types[] = {"Group", "Property", "Value"};
        for (int t = 0; t < 3; ++t)
            QCOMPARE(Entry(menu, QString("Change/Item Type/") + types[t])->isChecked(),
                     c.checkedType == t + 1);
        // A picture of the menu for the row with a value set is saved next to the test executable;
        // the test fails if it cannot be written.
        if (c.path.last() == "margin-left") {
            const QString file =
                QDir(QCoreApplication::applicationDirPath()).filePath("ThemeEditMenu.png");
            QVERIFY(menu->grab().save(file));
        }
        CloseMenus();
    }

    // "Clear Values" keeps the value items but drops the set's name.
    const QModelIndex marginLeft = Row(kind, {"Box", "Margins", "margin-left"});
    Choose(RightClick(kind, marginLeft), "Change/Values/Clear Values");
    ThemeNode* node = Model(kind).nodeAt(marginLeft);
    // The set's name is gone, but the two value items stay as children.
    QVERIFY(node->Data.Values.empty());
    QCOMPARE(node->ChildCount(), std::size_t(2));
}

void ThemeEditTest::valueMenuFollowsTheFocusedItem() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Values;
    ShowTree(kind);
    // Polls until the theme row exists, since the values tree may fill later than the window
    // start.
    QTRY_VERIFY(Row(kind, {"Test lengths"}).isValid());
    struct Case {
        QStringList path;
        bool values, themeCommands, deleteContent;
    };
    // The set row enables the theme commands and Delete/Content; a value row disables both and
    // enables Values.
    const Case cases[] = {
        {{"Test lengths"}, false, true, true},
        {{"Test lengths", "1px"}, true, false, false},
    };
    for (const Case& c : cases) {
        const QString name = c.path.join('/');
        QMenu* menu = RightClick(kind, Row(kind, c.path));
        QVERIFY2(menu, qPrintable(name));
        QCOMPARE(menu->objectName(), QString("ValuePopupMenu"));
        QCOMPARE(Entries(menu), QStringList({"Add", "Delete", "Change", "-", "Expand", "Collapse",
                                             "-", "Save Theme", "Reload Theme"}));
        QCOMPARE(Entries(Entry(menu, "Add")->menu()), QStringList({"Value", "-", "Theme"}));
        QCOMPARE(Entries(Entry(menu, "Change")->menu()),
                 QStringList({"Edit Item", "Values", "-", "Theme"}));
        for (const char* on :
             {"Add/Value", "Add/Theme", "Delete/Item", "Change/Edit Item", "Expand", "Collapse"})
            QVERIFY2(Entry(menu, on)->isEnabled(), qPrintable(name + ": " + on));
        QCOMPARE(Entry(menu, "Change/Values")->isEnabled(), c.values);
        QCOMPARE(Entry(menu, "Delete/Content")->isEnabled(), c.deleteContent);
        for (const char* theme : {"Change/Theme", "Save Theme", "Reload Theme"})
            QVERIFY2(Entry(menu, theme)->isEnabled() == c.themeCommands,
                     qPrintable(name + ": " + theme));
        CloseMenus();
    }
    // With no focused item, Expand and Collapse have nothing to act on; the menu's own
    // entries are switched off, not the tool bar's commands.
    View(kind)->setCurrentIndex({});
    View(kind)->collapseAll();
    const int last = Model(kind).rowCount() - 1;
    QMenu* menu = RightClick(
        kind, QPoint(30, View(kind)->visualRect(Model(kind).index(last, 0)).bottom() + 20));
    QVERIFY(menu);
    QVERIFY(!Entry(menu, "Expand")->isEnabled());
    QVERIFY(!Entry(menu, "Add/Value")->isEnabled());
    // With no focused item Delete/Content stays enabled, unlike Expand and Add/Value.
    QVERIFY(Entry(menu, "Delete/Content")->isEnabled());
    // The tool bar's full-expand action is not switched off along with the menu's entry.
    QVERIFY(m_window->actions()->action("FullExpand")->isEnabled());
}

void ThemeEditTest::ctrlRightClickAsksForTheIconInstead() {
    Start();
    ShowTree(ThemeKind::Selectors);
    // Counts emissions of iconFileRequested while the modifier click is made.
    QSignalSpy asked(m_controller, &ThemeEditController::iconFileRequested);
    const QModelIndex p = Row(ThemeKind::Selectors, {"Edits", "p"});
    QMenu* menu =
        RightClick(ThemeKind::Selectors, View(ThemeKind::Selectors)->visualRect(p).center(),
                   Qt::ControlModifier);
    // With Ctrl held no popup is open after the click.
    QVERIFY(!menu);
    // Exactly one request per click.
    QCOMPARE(asked.count(), 1);
    // The click still focuses the row.
    QCOMPARE(Focused(ThemeKind::Selectors), Model(ThemeKind::Selectors).nodeAt(p));
}

void ThemeEditTest::menuAddsItemsAndOpensTheirCaptionEditor() {
    Start();
    struct Case {
        ThemeKind kind;
        QStringList parent;
        QString entry, caption;
        CheckType type;
    };
    // The order matters: the second case adds under "Lists" and the fourth under "margin-bottom",
    // both created by the case before. Groups come out TriState, selectors and properties
    // CheckBox, and values RadioButton.
    const Case cases[] = {
        {ThemeKind::Selectors, {"Edits"}, "Add/Group", "Lists", CheckType::TriState},
        {ThemeKind::Selectors, {"Edits", "Lists"}, "Add/Selector", "ul > li", CheckType::CheckBox},
        {ThemeKind::Properties,
         {"Box", "Margins"},
         "Add/Property",
         "margin-bottom",
         CheckType::CheckBox},
        {ThemeKind::Properties,
         {"Box", "Margins", "margin-bottom"},
         "Add/Value",
         "auto",
         CheckType::RadioButton},
        {ThemeKind::Properties, {"Box"}, "Add/Group", "Padding", CheckType::TriState},
        {ThemeKind::Values, {"Test lengths"}, "Add/Value", "2px", CheckType::RadioButton},
    };
    for (const Case& c : cases) {
        ShowTree(c.kind);
        // Polls because the values tree may fill after the window starts.
        QTRY_VERIFY(Row(c.kind, c.parent).isValid());
        const QModelIndex parent = Row(c.kind, c.parent);
        // The count before adding; the new item is expected at row index rows, the parent's last
        // child.
        const int rows = Model(c.kind).rowCount(parent);
        Choose(RightClick(c.kind, parent), c.entry);
        // The new item is the parent's last child, focused, its caption editor open.
        QCOMPARE(Model(c.kind).rowCount(parent), rows + 1);
        const QModelIndex added = Model(c.kind).index(rows, 0, parent);
        QCOMPARE(Focused(c.kind), Model(c.kind).nodeAt(added));
        QCOMPARE(View(c.kind)->currentIndex(), added);
        // The parent is opened so that the new child is visible.
        QVERIFY(View(c.kind)->isExpanded(parent));
        // The editor opens once the menu has handed the focus back.
        QTRY_VERIFY2(qobject_cast<CaptionEditor*>(QApplication::focusWidget()),
                     qPrintable(c.entry));
        auto* editor = qobject_cast<CaptionEditor*>(QApplication::focusWidget());
        QVERIFY(editor->text().isEmpty());
        // Typed into the empty editor and committed with Return, which returns the focus to the
        // tree.
        QTest::keyClicks(editor, c.caption);
        Key(editor, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), View(c.kind));
        QCOMPARE(added.data().toString(), c.caption);
        // The type that comes from the parent and the entry chosen, as listed in the table.
        QCOMPARE(Model(c.kind).nodeAt(added)->Type, c.type);
    }
}

void ThemeEditTest::addThemeTakesOnlyFilesOfTheThemeFolder() {
    Start();
    ShowTree(ThemeKind::Selectors);
    const int themes = Model(ThemeKind::Selectors).rowCount();
    // A property theme is refused: the dialog comes again, and a selector theme is taken.
    QString shown;
    // The first answer is a property theme. It is refused, the dialog opens again, and the second
    // answer is used.
    m_script->then(TypeFileName(Q(*m_dir / "Themes/Properties/Box.xml"), &shown));
    m_script->then(TypeFileName(Q(*m_dir / "Themes/Selectors/Pseudo-elements.xml")));
    Choose(RightClick(ThemeKind::Selectors, Row(ThemeKind::Selectors, {"Edits", "p"})),
           "Add/Theme");
    QVERIFY(m_script->done());
    // The script records the title of each dialog it answered; two "Add Theme" titles show that
    // the refusal reopened the dialog.
    QCOMPARE(m_script->answered, QStringList({"Add Theme", "Add Theme"}));
    QCOMPARE(Model(ThemeKind::Selectors).rowCount(), themes + 1);
    const QModelIndex added = Model(ThemeKind::Selectors).index(themes, 0);
    QCOMPARE(added.data().toString(), QString("Pseudo-elements"));
    // The added theme is read from its file, so it has children.
    QVERIFY(Model(ThemeKind::Selectors).rowCount(added) > 0);
    // The new theme row becomes the current row.
    QCOMPARE(View(ThemeKind::Selectors)->currentIndex(), added);

    // Cancel adds nothing.
    m_script->then(Cancel());
    Choose(RightClick(ThemeKind::Selectors, added), "Add/Theme");
    QVERIFY(m_script->done());
    QCOMPARE(Model(ThemeKind::Selectors).rowCount(), themes + 1);
}

void ThemeEditTest::altInsAddsByTheFocusedItem() {
    Start();
    struct Case {
        ThemeKind kind;
        QStringList focused, parent; // an empty parent path: the top level
        CheckType type;
    };
    // Focused theme or group: the new item goes inside it. Focused leaf (h1, red): it goes beside
    // the leaf, under the same parent. No focus: a new top-level TriState row.
    const Case cases[] = {
        {ThemeKind::Selectors, {"Edits"}, {"Edits"}, CheckType::TriState},
        {ThemeKind::Selectors, {"Edits", "Headings"}, {"Edits", "Headings"}, CheckType::CheckBox},
        {ThemeKind::Selectors,
         {"Edits", "Headings", "h1"},
         {"Edits", "Headings"},
         CheckType::CheckBox},
        {ThemeKind::Properties, {"Box", "Margins"}, {"Box", "Margins"}, CheckType::CheckBox},
        {ThemeKind::Properties, {"Box", "color"}, {"Box", "color"}, CheckType::RadioButton},
        {ThemeKind::Properties, {"Box", "color", "red"}, {"Box", "color"}, CheckType::RadioButton},
        {ThemeKind::Properties, {}, {}, CheckType::TriState},
    };
    for (const Case& c : cases) {
        const QString name = c.focused.join('/');
        ShowTree(c.kind);
        // An empty focus path clears the current row, leaving the tree without a focused node.
        if (c.focused.isEmpty())
            View(c.kind)->setCurrentIndex({});
        else
            Focus(c.kind, Row(c.kind, c.focused));
        const QModelIndex parent = c.parent.isEmpty() ? QModelIndex() : Row(c.kind, c.parent);
        const int rows = Model(c.kind).rowCount(parent);
        // Alt+Insert adds one item according to the focused row.
        Key(View(c.kind), Qt::Key_Insert, Qt::AltModifier);
        QVERIFY2(Model(c.kind).rowCount(parent) == rows + 1, qPrintable(name));
        const QModelIndex added = Model(c.kind).index(rows, 0, parent);
        ThemeNode* node = Model(c.kind).nodeAt(added);
        QCOMPARE(node->Type, c.type);
        // Added by key, the item has an empty caption, and no editor is opened for it.
        QVERIFY(node->Caption().empty());
        QCOMPARE(Focused(c.kind), node);
        QCOMPARE(View(c.kind)->currentIndex(), added);
        // No editor: the focus stays in the tree.
        QCOMPARE(QApplication::focusWidget(), View(c.kind));
    }
    // In the project tree the key is the project's: the themes are left alone.
    const int themes = Model(ThemeKind::Properties).rowCount();
    // The same keys with the project tree focused must not reach the theme trees.
    m_window->projectView()->setFocus();
    Key(m_window->projectView(), Qt::Key_Insert, Qt::AltModifier);
    QCOMPARE(Model(ThemeKind::Properties).rowCount(), themes);
}

void ThemeEditTest::enterRenamesAndSaveThemeWritesTheFile() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Properties;
    ShowTree(kind);
    const QModelIndex top = Row(kind, {"Box", "Margins", "margin-top"});
    Focus(kind, top);

    // Esc leaves the caption as it was.
    Key(View(kind), Qt::Key_Return);
    auto* editor = qobject_cast<CaptionEditor*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("margin-top"));
    QVERIFY(!editor->hasSelectedText());
    // Typing therefore appends to the caption, and Escape then throws the edit away.
    QTest::keyClicks(editor, "xyz");
    Key(editor, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), View(kind));
    QCOMPARE(top.data().toString(), QString("margin-top"));

    // Enter, new text, Enter: the caption is the text without its outer blanks.
    Key(View(kind), Qt::Key_Return);
    editor = qobject_cast<CaptionEditor*>(QApplication::focusWidget());
    QVERIFY(editor);
    // Ctrl+A selects the whole caption so that the typed text replaces it.
    Key(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "  margin-block-start  ");
    // Enter on the keypad commits just as Return does; the outer spaces are trimmed from the
    // caption.
    Key(editor, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), View(kind));
    QCOMPARE(top.data().toString(), QString("margin-block-start"));

    // Save Theme on the theme writes it over its file in the program folder's copy.
    QString shown;
    // The dialog proposes Box.xml, the name is typed back, and the dialog then asks about
    // replacing the file.
    m_script->then(TypeFileName("Box.xml", &shown));
    // The file dialog's own question about replacing the file.
    m_script->then([](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        // Yes confirms the replacement, so the theme is written over Themes/Properties/Box.xml in
        // the copy.
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    Choose(RightClick(kind, Row(kind, {"Box"})), "Save Theme");
    QVERIFY(m_script->done());
    QCOMPARE(shown, QString("Save Theme|Box.xml"));
    const std::string saved = ThemeFile("Themes/Properties/Box.xml");
    // The saved text keeps CRLF line ends and tab indents, holds the new caption, and keeps
    // margin-left's values attribute.
    QVERIFY2(saved.find("<theme>Box\r\n\t<group>Margins\r\n\t\t<property>margin-block-start"
                        "</property>\r\n\t\t<property values=\"Test lengths\">margin-left"
                        "</property>\r\n") != std::string::npos,
             saved.c_str());
    // The shipped list in the data folder still has no Box entry, which shows the save stayed in
    // the temporary copy.
    QCOMPARE(ReadFileText(std::string(PLIMO_DATA) + "/Themes/Properties/properties.init")
                 .find("<theme>Box</theme>"),
             std::string::npos);
}

void ThemeEditTest::captionEditorTakesTheColorOfTheItem() {
    Start();
    struct Case {
        ThemeKind kind;
        QStringList path;
        QColor color;
    };
    // Colours are read from a default-constructed TreeColors.
    const TreeColors colors;
    const QColor text = View(ThemeKind::Properties)->palette().color(QPalette::Text);
    // A selector and a property take their kind's colour. A group takes black in the selector tree
    // but the palette's text colour in the property tree.
    const Case cases[] = {
        {ThemeKind::Selectors, {"Edits", "p"}, colors.SelectorColor},
        {ThemeKind::Selectors, {"Edits", "Headings"}, QColor(Qt::black)},
        {ThemeKind::Properties, {"Box", "color"}, colors.PropertyColor},
        {ThemeKind::Properties, {"Box", "Margins"}, text},
    };
    for (const Case& c : cases) {
        const QString name = c.path.join('/');
        ShowTree(c.kind);
        const QModelIndex index = Row(c.kind, c.path);
        Focus(c.kind, index);
        Key(View(c.kind), Qt::Key_Return);
        auto* editor = qobject_cast<CaptionEditor*>(QApplication::focusWidget());
        QVERIFY2(editor, qPrintable(name));
        QCOMPARE(editor->textColor(), c.color);
        // Over the text cell, reaching 3 pixels above the row and 1 to the right.
        const QRect row = View(c.kind)->visualRect(index);
        // The editor's top is raised by kEditorRaise above the row, and its bottom matches the
        // row's.
        QCOMPARE(editor->geometry().top(), row.top() - ThemeItemDelegate::kEditorRaise);
        QCOMPARE(editor->geometry().bottom(), row.bottom());
        QVERIFY(editor->geometry().left() > row.left());
        // The editor is never narrower than kMinEditorWidth.
        QVERIFY(editor->width() >= ThemeItemDelegate::kMinEditorWidth);
        Key(editor, Qt::Key_Escape);
    }
    // A narrow column still gives room to type.
    QTreeView* view = View(ThemeKind::Selectors);
    ShowTree(ThemeKind::Selectors);
    const QModelIndex p = Row(ThemeKind::Selectors, {"Edits", "p"});
    Focus(ThemeKind::Selectors, p);
    // Interactive resize mode lets setColumnWidth below take effect.
    view->header()->setSectionResizeMode(QHeaderView::Interactive);
    // Only 30 pixels of the column lie past the row's left edge, less than the minimum the editor
    // keeps.
    view->setColumnWidth(0, view->visualRect(p).left() + 30);
    Key(view, Qt::Key_Return);
    auto* editor = qobject_cast<CaptionEditor*>(QApplication::focusWidget());
    QVERIFY(editor);
    // The width is clamped to exactly kMinEditorWidth.
    QCOMPARE(editor->width(), ThemeItemDelegate::kMinEditorWidth);
    Key(editor, Qt::Key_Escape);
}

void ThemeEditTest::altDelRemovesTheContentThenTheItem() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Properties;
    ShowTree(kind);
    const QModelIndex box = Row(kind, {"Box"});
    // Row opens Margins but not margin-left, so margin-left is the last row shown above color.
    Row(kind, {"Box", "Margins", "margin-left"}); // Margins open, margin-left closed
    const QModelIndex color = Row(kind, {"Box", "color"});
    Focus(kind, color);
    // The first Alt+Del removes color's values "red" and "blue" but keeps the item and its
    // caption.
    Key(View(kind), Qt::Key_Delete, Qt::AltModifier);
    QCOMPARE(Model(kind).rowCount(color), 0);
    QCOMPARE(color.data().toString(), QString("color"));
    // A second Alt+Del on the now empty item removes the item itself.
    Key(View(kind), Qt::Key_Delete, Qt::AltModifier);
    QVERIFY(!Child(Model(kind), box, "color", Qt::DisplayRole).isValid());
    // The row shown above it takes the focus.
    QCOMPARE(Focused(kind)->Caption(), std::string("margin-left"));
    QCOMPARE(View(kind)->currentIndex().data().toString(), QString("margin-left"));
}

void ThemeEditTest::ctrlKeypadPlusAndMinusExpandAndCollapse() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Properties;
    ShowTree(kind);
    QTreeView* view = View(kind);
    const QModelIndex box = Row(kind, {"Box"});
    Focus(kind, box);
    // Ctrl+keypad plus opens the focused item's whole subtree, including margin-left, whose
    // value-set items are its children.
    Key(view, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    for (const QStringList& path :
         {QStringList{"Box"}, QStringList{"Box", "Margins"},
          QStringList{"Box", "Margins", "margin-left"}, QStringList{"Box", "color"}}) {
        const QModelIndex index = Find(kind, path);
        QVERIFY2(view->isExpanded(index), qPrintable(path.join('/')));
    }
    // The other themes stay as they were.
    QVERIFY(!view->isExpanded(Find(kind, {"Typography"})));

    const QModelIndex color = Find(kind, {"Box", "color"});
    Focus(kind, color);
    // Ctrl+keypad minus closes all rows but the ancestors of the focused row; "color" itself
    // closes too.
    Key(view, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    // Everything closes but the way to the focused item.
    QVERIFY(view->isExpanded(box));
    QVERIFY(!view->isExpanded(color));
    QVERIFY(!view->isExpanded(Find(kind, {"Box", "Margins"})));
    // The current row stays on color.
    QCOMPARE(view->currentIndex(), color);
}

void ThemeEditTest::saveAsHtmlPageRenamesAndWritesThePage() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Properties;
    ShowTree(kind);
    const QModelIndex box = Row(kind, {"Box"});

    // Cancel: no page, no new name.
    m_script->then(Cancel());
    Choose(RightClick(kind, box), "Save as HTML Page");
    QVERIFY(m_script->done());
    QCOMPARE(box.data().toString(), QString("Box"));
    QVERIFY(!fs::exists(m_dir->Path() / "Themes/Properties/Box.html"));

    QString shown;
    // The name is typed without an extension; the page is written as Export.html.
    m_script->then(TypeFileName("Export", &shown));
    Choose(RightClick(kind, box), "Save as HTML Page");
    QVERIFY(m_script->done());
    // The export dialog's title is "Save Theme" and it proposes the theme's caption with .html.
    QCOMPARE(shown, QString("Save Theme|Box.html"));
    // The theme row takes the typed name as its caption and stays open.
    QCOMPARE(box.data().toString(), QString("Export"));
    QVERIFY(View(kind)->isExpanded(box));
    const std::string page = ThemeFile("Themes/Properties/Export.html");
    // The page opens with a stylesheet link and nests spans with tab indents and CRLF line ends.
    const std::string expected =
        "<html>\r\n<head>\r\n"
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"style1.css\" />\r\n"
        "</head>\r\n<body>\r\n"
        "<span class=\"theme\">Export\r\n"
        "\t<span class=\"group\">Margins\r\n"
        "\t\t<span class=\"property\">margin-top</span>\r\n";
    QVERIFY2(page.starts_with(expected), page.c_str());
    // A value-set item of margin-left appears three tabs deep, below its property.
    QVERIFY2(page.find("\t\t\t<span class=\"value\">1px</span>\r\n") != std::string::npos,
             page.c_str());
    QVERIFY2(page.ends_with("</span>\r\n</body>\r\n</html>\r\n"), page.c_str());
}

void ThemeEditTest::themeDialogsOfferThemeFilesOnly() {
    // Beside the themes the folder holds their list, a backup and an exported page.
    m_dir->Write("Themes/Selectors/Edits.xml.bak", kSelectorTheme);
    m_dir->Write("Themes/Selectors/Edits.html", "<html></html>");
    Start();
    constexpr ThemeKind kind = ThemeKind::Selectors;
    ShowTree(kind);
    const int themes = Model(kind).rowCount();

    QStringList listed;
    QStringList filters;
    QString suffix;
    // The step captures the local lists by reference; it runs inside Choose below, while they
    // still exist.
    m_script->then([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(dialog);
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        // Polls until the folder listing has been read, since the dialog fills its list later.
        QTRY_VERIFY(Listed(dialog).contains("Edits.xml"));
        listed = Listed(dialog);
        // Typed by hand, a file that is no theme is refused: the dialog comes again.
        TypeFileName("selectors.init")(widget);
    });
    // A name without its extension is the theme file of that name.
    m_script->then(TypeFileName("Pseudo-elements"));
    Choose(RightClick(kind, Row(kind, {"Edits", "p"})), "Add/Theme");
    QVERIFY(m_script->done());
    QCOMPARE(m_script->answered, QStringList({"Add Theme", "Add Theme"}));
    QCOMPARE(filters, QStringList({"Selector themes (*.xml)"}));
    QCOMPARE(suffix, QString("xml"));
    // Neither the .bak backup, the .html page nor the .init list shows up; every listed name ends
    // with .xml.
    for (const QString& name : listed)
        QVERIFY2(name.endsWith(".xml"), qPrintable(listed.join(", ")));
    // The bare name "Pseudo-elements" was taken as Pseudo-elements.xml and added as one new theme.
    QCOMPARE(Model(kind).rowCount(), themes + 1);
    const QModelIndex added = Model(kind).index(themes, 0);
    QCOMPARE(added.data().toString(), QString("Pseudo-elements"));
    QVERIFY(Model(kind).rowCount(added) > 0);

    // Save Theme with a name typed bare writes the theme file of that name. Typed key by key
    // into the focused box, as a user does: only then does the list let go of the file the
    // dialog proposed.
    m_script->then([](QWidget* widget) {
        auto* edit = widget->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        // The dialog is activated and its name box focused first, so that the key clicks reach the
        // box.
        widget->activateWindow();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // Selecting all makes the typed name replace the proposed one.
        edit->selectAll();
        QTest::keyClicks(edit, "Mine");
        // Accepted by name and queued, so it runs once this step has returned to the dialog's
        // loop.
        QMetaObject::invokeMethod(widget, "accept", Qt::QueuedConnection);
    });
    Choose(RightClick(kind, Row(kind, {"Edits"})), "Save Theme");
    QVERIFY(m_script->done());
    // Edits is row 0, per selectors.init in init, and is renamed after the saved file.
    QCOMPARE(Model(kind).index(0, 0).data().toString(), QString("Mine"));
    QVERIFY(ThemeFile("Themes/Selectors/Mine.xml").find("<theme>Mine\r\n") != std::string::npos);
    // No file without an extension was written; the default suffix was applied.
    QVERIFY(!fs::exists(m_dir->Path() / "Themes/Selectors/Mine"));
}

void ThemeEditTest::collapsingOverTheFocusedItemFocusesTheCollapsedNode() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Properties;
    ShowTree(kind);
    QTreeView* view = View(kind);
    // Row opens Box and Margins on the way to margin-left, which is then focused.
    const QModelIndex left = Row(kind, {"Box", "Margins", "margin-left"});
    Focus(kind, left);
    const QModelIndex margins = Find(kind, {"Box", "Margins"});
    // A click on the branch arrow closes "Margins" over the focused item.
    const QRect row = view->visualRect(margins);
    // Half an indentation left of the row's own rect lands on the branch arrow of "Margins", which
    // collapses it without a normal click on the row.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() - view->indentation() / 2, row.center().y()));
    QVERIFY(!view->isExpanded(margins));
    // The current row moves up to the collapsed node, since the focused row is now hidden.
    QCOMPARE(view->currentIndex(), margins);
    QCOMPARE(Focused(kind), Model(kind).nodeAt(margins));

    // The keys act on the row the user sees: Enter edits its caption...
    Key(view, Qt::Key_Return);
    auto* editor = qobject_cast<CaptionEditor*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("Margins"));
    Key(editor, Qt::Key_Escape);
    // ...and Alt+Del deletes its content, the hidden item with it.
    Key(view, Qt::Key_Delete, Qt::AltModifier);
    QCOMPARE(Model(kind).rowCount(margins), 0);
    QCOMPARE(margins.data().toString(), QString("Margins"));
    QVERIFY(Find(kind, {"Box", "color"}).isValid());
}

// QTEST_MAIN builds the application object and runs each slot between init and cleanup.
QTEST_MAIN(ThemeEditTest)
#include "ThemeEditTest.moc"
