// The theme trees' right-click menus in the real window: their entries follow the focused
// item, and they add, change and take in items and themes.
#include "support/ThemeEditFixture.h"

using namespace plimo;
using namespace plimo::theme_edit_fixture;

// Each test slot calls Start() before anything else and then drives the window through the
// fixture's helpers. QtTest calls initTestCase once, and init and cleanup around every test slot,
// because of those slot names; here each one passes straight on to the fixture.
class ThemeEditMenusTest : public QObject, private ThemeEditFixture {
    Q_OBJECT
private slots:
    void initTestCase() { InitTestCase(this); }
    void init() { Init(); }
    void cleanup() { Cleanup(); }
    void selectorMenuFollowsTheFocusedItem();
    void propertyMenuFollowsTheFocusedItem();
    void valueMenuFollowsTheFocusedItem();
    void ctrlRightClickAsksForTheIconInstead();
    void menuAddsItemsAndOpensTheirCaptionEditor();
    void addThemeTakesOnlyFilesOfTheThemeFolder();
    void altInsAddsByTheFocusedItem();
};

// Right-clicks rows of several kinds in the selector tree and checks that each click focuses the
// row, opens the controller's one selector menu under it, and switches the entries on and off to
// suit the item.
void ThemeEditMenusTest::selectorMenuFollowsTheFocusedItem() {
    Start();
    ShowTree(ThemeKind::Selectors);
    constexpr ThemeKind kind = ThemeKind::Selectors;
    struct Case {
        QStringList path;
        // Each flag is the expected state of one entry: whether Delete/Content is enabled, whether
        // Change/Item Type is enabled, which Item Type radio entry is checked, and whether the
        // theme-level entries are enabled.
        bool deleteContent, itemType, groupChecked, selectorChecked, themeCommands;
    };
    // Only the top row "Edits" gets the theme commands and has Item Type switched off. "Headings"
    // and "Empty" are both checked as groups, but only "Headings" offers Delete/Content.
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
        // The controller keeps one menu per tree, so every right-click must return that same
        // object rather than a new one.
        QCOMPARE(menu, m_controller->menu(kind));
        QCOMPARE(Focused(kind), Model(kind).nodeAt(index));
        // Under the row, from its left edge.
        const QRect row = View(kind)->visualRect(index);
        // The menu's corner sits 2 pixels below the row's bottom-left point, mapped from viewport
        // to screen. A row whose bottom-left is (20, 47) in the viewport puts the menu at the
        // viewport's screen origin plus (20, 49).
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
        // These entries must be enabled whatever kind of item is focused.
        for (const char* on :
             {"Add", "Add/Group", "Add/Selector", "Add/Theme", "Delete", "Delete/Item", "Change",
              "Change/Edit Item", "Expand", "Collapse", "Paste Selectors from Clipboard"})
            QVERIFY2(Entry(menu, on)->isEnabled(), qPrintable(name + ": " + on));
        QCOMPARE(Entry(menu, "Delete/Content")->isEnabled(), c.deleteContent);
        QCOMPARE(Entry(menu, "Change/Item Type")->isEnabled(), c.itemType);
        QCOMPARE(Entry(menu, "Change/Item Type/Group")->isChecked(), c.groupChecked);
        QCOMPARE(Entry(menu, "Change/Item Type/Selector")->isChecked(), c.selectorChecked);
        // Change/Theme, Save Theme and Reload Theme all follow the one themeCommands flag, so they
        // are either all enabled or all disabled.
        for (const char* theme : {"Change/Theme", "Save Theme", "Reload Theme"})
            QVERIFY2(Entry(menu, theme)->isEnabled() == c.themeCommands,
                     qPrintable(name + ": " + theme));
        // The open menu is closed before the next right-click, so each case starts with no popup
        // showing.
        CloseMenus();
    }

    // Without a focused item only adding a theme is offered, at the mouse.
    View(kind)->setCurrentIndex({});
    // With no current index and every row collapsed, the click below the second theme row is
    // expected to find no item, so nothing is focused.
    View(kind)->collapseAll();
    QVERIFY(!Focused(kind));
    const QPoint below(30, View(kind)->visualRect(Model(kind).index(1, 0)).bottom() + 20);
    QMenu* menu = RightClick(kind, below);
    QVERIFY(menu);
    // With no row under the mouse, the menu opens at the clicked point itself and not beneath a
    // row.
    QCOMPARE(menu->pos(), View(kind)->viewport()->mapToGlobal(below));
    QVERIFY(Entry(menu, "Add")->isEnabled());
    QVERIFY(Entry(menu, "Add/Theme")->isEnabled());
    for (const char* off : {"Add/Group", "Add/Selector", "Delete", "Change", "Save Theme"})
        QVERIFY2(!Entry(menu, off)->isEnabled(), off);

    // "Item Type > Selector" turns the focused group into a selector, children and all.
    CloseMenus();
    // Changing the type in place keeps the node and its two children; only its CheckType changes
    // from the group's kind to CheckBox.
    const QModelIndex headings = Row(kind, {"Edits", "Headings"});
    menu = RightClick(kind, headings);
    Choose(menu, "Change/Item Type/Selector");
    ThemeNode* node = Model(kind).nodeAt(headings);
    QCOMPARE(node->Type, CheckType::CheckBox);
    QCOMPARE(node->ChildCount(), std::size_t(2));
}

// Runs the same checks for the property tree, whose menu adds a Value level, a Values submenu and
// an HTML export entry.
void ThemeEditMenusTest::propertyMenuFollowsTheFocusedItem() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Properties;
    ShowTree(kind);
    struct Case {
        QStringList path;
        bool addValue, deleteContent, itemType, clearValues, themeCommands;
        // The Item Type loop below compares entry t against checkedType == t + 1. Group, Property
        // and Value are therefore checked for the values 1, 2 and 3, and 0 leaves all three
        // unchecked.
        int checkedType; // 0 none, 1 group, 2 property, 3 value
    };
    // Add/Value is switched off only on the theme and on the group. Clear Values is switched on
    // only for margin-left, the one case whose node is expected to carry a named set of values.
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
        // Saves a picture of the menu beside the test executable. The check fails if the image
        // cannot be written.
        if (c.path.last() == "margin-left") {
            const QString file =
                QDir(QCoreApplication::applicationDirPath()).filePath("ThemeEditMenu.png");
            QVERIFY(menu->grab().save(file));
        }
        CloseMenus();
    }

    // "Clear Values" keeps the value items but drops the set's name.
    const QModelIndex marginLeft = Row(kind, {"Box", "Margins", "margin-left"});
    // Clear Values empties Data.Values but leaves the two value children under margin-left in
    // place.
    Choose(RightClick(kind, marginLeft), "Change/Values/Clear Values");
    ThemeNode* node = Model(kind).nodeAt(marginLeft);
    QVERIFY(node->Data.Values.empty());
    QCOMPARE(node->ChildCount(), std::size_t(2));
}

// Runs the menu checks for the Values tree, whose menu has no Item Type entry and only one kind of
// item to add.
void ThemeEditMenusTest::valueMenuFollowsTheFocusedItem() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Values;
    ShowTree(kind);
    // The Values tree's rows can appear after ShowTree returns, so the check is retried until it
    // passes or QTRY's default timeout runs out.
    QTRY_VERIFY(Row(kind, {"Test lengths"}).isValid());
    struct Case {
        QStringList path;
        bool values, themeCommands, deleteContent;
    };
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
        // The Values submenu is enabled only on a value item; on the theme row it is off.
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
    // Clicks 20 pixels below the last top-level row. After collapseAll that aims at a point with
    // no item under it.
    const int last = Model(kind).rowCount() - 1;
    QMenu* menu = RightClick(
        kind, QPoint(30, View(kind)->visualRect(Model(kind).index(last, 0)).bottom() + 20));
    QVERIFY(menu);
    QVERIFY(!Entry(menu, "Expand")->isEnabled());
    QVERIFY(!Entry(menu, "Add/Value")->isEnabled());
    // Delete/Content stays enabled with nothing focused, while Expand and Add/Value are off.
    QVERIFY(Entry(menu, "Delete/Content")->isEnabled());
    // The tool bar's FullExpand action stays enabled, because only the popup's own entries depend
    // on the focused item.
    QVERIFY(m_window->actions()->action("FullExpand")->isEnabled());
}

// A right-click with Ctrl held opens no menu. Instead it emits iconFileRequested once and still
// moves the focus to the clicked row.
void ThemeEditMenusTest::ctrlRightClickAsksForTheIconInstead() {
    Start();
    ShowTree(ThemeKind::Selectors);
    // The spy counts emissions of the signal from here on, so any earlier emissions are not
    // counted.
    QSignalSpy asked(m_controller, &ThemeEditController::iconFileRequested);
    const QModelIndex p = Row(ThemeKind::Selectors, {"Edits", "p"});
    QMenu* menu =
        RightClick(ThemeKind::Selectors, View(ThemeKind::Selectors)->visualRect(p).center(),
                   Qt::ControlModifier);
    QVERIFY(!menu);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(Focused(ThemeKind::Selectors), Model(ThemeKind::Selectors).nodeAt(p));
}

// The cases run in order and depend on each other: "Lists" is the parent in the second case and is
// created in the first, and "margin-bottom" is added in the third case before the fourth case adds
// a value under it.
void ThemeEditMenusTest::menuAddsItemsAndOpensTheirCaptionEditor() {
    Start();
    struct Case {
        ThemeKind kind;
        QStringList parent;
        QString entry, caption;
        CheckType type;
    };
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
        // The Values tree can still be loading when its case comes up, so the test waits for the
        // parent row to appear.
        QTRY_VERIFY(Row(c.kind, c.parent).isValid());
        const QModelIndex parent = Row(c.kind, c.parent);
        const int rows = Model(c.kind).rowCount(parent);
        Choose(RightClick(c.kind, parent), c.entry);
        // The new item is the parent's last child, focused, its caption editor open.
        QCOMPARE(Model(c.kind).rowCount(parent), rows + 1);
        const QModelIndex added = Model(c.kind).index(rows, 0, parent);
        QCOMPARE(Focused(c.kind), Model(c.kind).nodeAt(added));
        QCOMPARE(View(c.kind)->currentIndex(), added);
        QVERIFY(View(c.kind)->isExpanded(parent));
        // The editor opens once the menu has handed the focus back.
        QTRY_VERIFY2(qobject_cast<CaptionEditor*>(QApplication::focusWidget()),
                     qPrintable(c.entry));
        auto* editor = qobject_cast<CaptionEditor*>(QApplication::focusWidget());
        QVERIFY(editor->text().isEmpty());
        QTest::keyClicks(editor, c.caption);
        Key(editor, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), View(c.kind));
        QCOMPARE(added.data().toString(), c.caption);
        // The kind of item added sets its CheckType: groups are TriState, selectors and properties
        // CheckBox, and values RadioButton.
        QCOMPARE(Model(c.kind).nodeAt(added)->Type, c.type);
    }
}

// The Add Theme dialog accepts only files from this tree's own theme folder and keeps reopening
// until it gets one or is cancelled.
void ThemeEditMenusTest::addThemeTakesOnlyFilesOfTheThemeFolder() {
    Start();
    ShowTree(ThemeKind::Selectors);
    const int themes = Model(ThemeKind::Selectors).rowCount();
    // A property theme is refused: the dialog comes again, and a selector theme is taken.
    QString shown;
    // The first answer is a property theme. It is refused, so the script's second answer goes to
    // the dialog when it opens again, and answered records the "Add Theme" title twice.
    m_script->then(TypeFileName(Q(*m_dir / "Themes/Properties/Box.xml"), &shown));
    m_script->then(TypeFileName(Q(*m_dir / "Themes/Selectors/Pseudo-elements.xml")));
    Choose(RightClick(ThemeKind::Selectors, Row(ThemeKind::Selectors, {"Edits", "p"})),
           "Add/Theme");
    QVERIFY(m_script->done());
    QCOMPARE(m_script->answered, QStringList({"Add Theme", "Add Theme"}));
    QCOMPARE(Model(ThemeKind::Selectors).rowCount(), themes + 1);
    const QModelIndex added = Model(ThemeKind::Selectors).index(themes, 0);
    QCOMPARE(added.data().toString(), QString("Pseudo-elements"));
    QVERIFY(Model(ThemeKind::Selectors).rowCount(added) > 0);
    // The newly added theme becomes the current row.
    QCOMPARE(View(ThemeKind::Selectors)->currentIndex(), added);

    // Cancel adds nothing.
    m_script->then(Cancel());
    // Cancelling the dialog leaves the row count at themes + 1.
    Choose(RightClick(ThemeKind::Selectors, added), "Add/Theme");
    QVERIFY(m_script->done());
    QCOMPARE(Model(ThemeKind::Selectors).rowCount(), themes + 1);
}

// Alt+Ins adds an empty item next to the focused one, unlike the menu's Add entries. On a
// container the new item becomes its last child; on a selector or a value it becomes the item's
// last sibling.
void ThemeEditMenusTest::altInsAddsByTheFocusedItem() {
    Start();
    struct Case {
        ThemeKind kind;
        // With nothing focused, the new item is added at the top level as a TriState row.
        QStringList focused, parent; // an empty parent path: the top level
        CheckType type;
    };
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
        if (c.focused.isEmpty())
            View(c.kind)->setCurrentIndex({});
        else
            Focus(c.kind, Row(c.kind, c.focused));
        // An invalid QModelIndex stands for the root, so rowCount(parent) then counts the
        // top-level rows.
        const QModelIndex parent = c.parent.isEmpty() ? QModelIndex() : Row(c.kind, c.parent);
        const int rows = Model(c.kind).rowCount(parent);
        Key(View(c.kind), Qt::Key_Insert, Qt::AltModifier);
        QVERIFY2(Model(c.kind).rowCount(parent) == rows + 1, qPrintable(name));
        // The new item is appended, so it sits at the old row count. For example, two children
        // before the key press put the new one at row 2.
        const QModelIndex added = Model(c.kind).index(rows, 0, parent);
        ThemeNode* node = Model(c.kind).nodeAt(added);
        QCOMPARE(node->Type, c.type);
        QVERIFY(node->Caption().empty());
        QCOMPARE(Focused(c.kind), node);
        QCOMPARE(View(c.kind)->currentIndex(), added);
        // No editor: the focus stays in the tree.
        QCOMPARE(QApplication::focusWidget(), View(c.kind));
    }
    // In the project tree the key is the project's: the themes are left alone.
    const int themes = Model(ThemeKind::Properties).rowCount();
    // With the focus in the project tree, Alt+Ins belongs to the project view, so the number of
    // property themes must not change.
    m_window->projectView()->setFocus();
    Key(m_window->projectView(), Qt::Key_Insert, Qt::AltModifier);
    QCOMPARE(Model(ThemeKind::Properties).rowCount(), themes);
}

QTEST_MAIN(ThemeEditMenusTest)
#include "ThemeEditMenusTest.moc"
