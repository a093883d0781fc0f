// Drags with the mouse between the real window's trees that the drop target takes: the drop
// menus answered as a user would, then the project and theme trees checked.
#include "support/TreeDragFixture.h"

using namespace plimo;
using namespace plimo::tree_drag_fixture;

// The slots hand set-up and tear-down to the privately inherited fixture. It also supplies the
// window, the menu answers, and the helpers Start, Drag and Item that every test here uses; each
// test still calls Start first.
class TreeDropTest : public QObject, private TreeDragFixture {
    Q_OBJECT
private slots:
    void initTestCase() { InitTestCase(this); }
    void init() { Init(); }
    void cleanup() { Cleanup(); }
    void selectorOnRuleCombinesAsChosen_data();
    void selectorOnRuleCombinesAsChosen();
    void selectorOnEmptyRuleTakesItWithoutMenu();
    void valueOnDeclarationCombinesAsChosen_data();
    void valueOnDeclarationCombinesAsChosen();
    void propertyOnDeclarationRenamesIt();
    void ruleOnAnotherSheetIsCopied();
    void ruleBelowASiblingIsMoved();
    void declarationOnAPropertyMarksItsValue();
    void themeItemIsCopiedOrMovedAsChosen_data();
    void themeItemIsCopiedOrMovedAsChosen();
    void themeItemOntoItsOwnChildCannotMove();
};

// ---------------------------------------------------------------- theme items on the project

void TreeDropTest::selectorOnRuleCombinesAsChosen_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("rule");
    // Whether the selector themes list the whole new selector (unions and pieces are).
    QTest::addColumn<bool>("listed");
    // A is the rule's selector body and B the dragged .intro. Each caption must match its menu
    // item exactly, including the two blanks in the preceded row.
    QTest::newRow("union") << "Union (A, B)"
                           << "body, .intro" << true;
    QTest::newRow("concatenation") << "Concatenation (AB)"
                                   << "body.intro" << true;
    QTest::newRow("descendant of the dragged") << "A is a descendant of B (B A)"
                                               << ".intro body" << false;
    QTest::newRow("preceded (two blanks)") << "B is immediately preceded by A  (A + B)"
                                           << "body + .intro" << false;
    QTest::newRow("nothing") << "Nothing (A)"
                             << "body" << true;
    // An empty choice closes the menu without picking, leaving body unchanged.
    QTest::newRow("menu closed") << ""
                                 << "body" << true;
}

void TreeDropTest::selectorOnRuleCombinesAsChosen() {
    QFETCH(QString, choice);
    QFETCH(QString, rule);
    QFETCH(bool, listed);
    Start();
    const QModelIndex intro = DocumentItem(ThemeKind::Selectors, {"Classes", ".intro"});
    const QModelIndex body = Item({"main.css", "body"});
    ProjectItem* target = ItemAt(body);
    m_menus->then(choice);
    // A picture is saved only with the variable set and only for concatenation, to the file the
    // variable names.
    if (qEnvironmentVariableIsSet("PLIMO_DROP_MENU_PICTURE") && choice == "Concatenation (AB)")
        m_menus->onShow = [this](QMenu* menu) {
            // The window with the menu over it, as the screen shows them.
            QPixmap picture = m_window->grab();
            QPainter painter(&picture);
            // menu->pos() is global; mapping it into the window places the menu where it showed.
            painter.drawPixmap(m_window->mapFromGlobal(menu->pos()), menu->grab());
            painter.end();
            picture.save(qEnvironmentVariable("PLIMO_DROP_MENU_PICTURE"));
        };
    // While hovering the rule: the drop is accepted, the copy cursor shows, and the project
    // viewport carries an On-shaped mark.
    Drag(Theme(ThemeKind::Selectors), intro, Project(), body, DropMode::On, [this] {
        QVERIFY(m_drags->accepted());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::DragCopyCursor);
        auto* mark = Project()->viewport()->findChild<DragDropMark*>();
        QVERIFY(mark && mark->isVisible());
        QCOMPARE(mark->shape(), DragDropMark::Shape::On);
    });

    QCOMPARE(m_menus->shown.size(), 1);
    // Twelve captions are expected, whichever answer is given.
    QCOMPARE(m_menus->shown[0].size(), 12);
    QCOMPARE(Q(target->Name()), rule);
    // The rule is focused, the project tree has the input focus and shows the new text.
    QCOMPARE(Project()->currentIndex(), ProjectRows().index(target));
    // The window may have lost the activation to the menu; its focus child tells.
    QCOMPARE(m_window->focusWidget(), Project());
    QCOMPARE(ProjectRows().index(target).data().toString(), rule);
    QCOMPARE(m_window->session().GetProject().StatusStateWord(), std::string("Modified"));
    // The selector themes follow: the new selector is listed and checked.
    if (listed) {
        const QModelIndex item = FindCaption(ThemeRows(ThemeKind::Selectors), rule);
        QVERIFY(item.isValid());
        QCOMPARE(item.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }
}

void TreeDropTest::selectorOnEmptyRuleTakesItWithoutMenu() {
    Start();
    ProjectItem* body = ItemAt(Item({"main.css", "body"}));
    // A selector of blanks counts as empty.
    body->Data.Name = "  ";
    const QModelIndex intro = DocumentItem(ThemeKind::Selectors, {"Classes", ".intro"});
    // With nothing to combine with, no menu shows and .intro becomes the whole selector.
    Drag(Theme(ThemeKind::Selectors), intro, Project(), ProjectRows().index(body), DropMode::On);
    QVERIFY(m_menus->shown.isEmpty());
    QCOMPARE(body->Name(), std::string(".intro"));
}

void TreeDropTest::valueOnDeclarationCombinesAsChosen_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("declaration");
    // Value A is the declaration's 40em and B the dragged #555; add appends B after a blank, and
    // insert puts B first followed by a comma.
    QTest::newRow("replace") << "Replace value (B)"
                             << "max-width: #555";
    QTest::newRow("add") << "Add value (A B)"
                         << "max-width: 40em #555";
    QTest::newRow("insert with comma") << "Insert value (B, A)"
                                       << "max-width: #555, 40em";
    QTest::newRow("menu closed") << ""
                                 << "max-width: 40em";
}

void TreeDropTest::valueOnDeclarationCombinesAsChosen() {
    QFETCH(QString, choice);
    QFETCH(QString, declaration);
    Start();
    // Page 1 is the one showing the property themes, whose tree must be visible for the drag to
    // start there.
    m_window->pages()->setCurrentIndex(1);
    const QModelIndex value = DocumentItem(ThemeKind::Properties, {"color", "#555"});
    const QModelIndex target = Item({"main.css", "body", "max-width"});
    ProjectItem* item = ItemAt(target);
    m_menus->then(choice);
    Drag(Theme(ThemeKind::Properties), value, Project(), target, DropMode::On);

    QCOMPARE(m_menus->shown.size(), 1);
    QCOMPARE(m_menus->shown[0].first(), QString("Replace value (B)"));
    QCOMPARE(ProjectRows().index(item).data().toString(), declaration);
    QCOMPARE(Project()->currentIndex(), ProjectRows().index(item));
    // The property themes mark the declaration's new value.
    const QString newValue = declaration.mid(QString("max-width: ").size());
    const QModelIndex marked = DocumentItem(ThemeKind::Properties, {"max-width", newValue});
    QVERIFY(marked.isValid());
    QCOMPARE(marked.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void TreeDropTest::propertyOnDeclarationRenamesIt() {
    Start();
    m_window->pages()->setCurrentIndex(1);
    const QModelIndex property = FindCaption(ThemeRows(ThemeKind::Properties), "margin-left");
    const QModelIndex target = Item({"main.css", "body", "max-width"});
    ProjectItem* item = ItemAt(target);
    // A property dropped onto a declaration renames it without a menu, and its value 40em stays.
    Drag(Theme(ThemeKind::Properties), property, Project(), target, DropMode::On);
    QVERIFY(m_menus->shown.isEmpty());
    QCOMPARE(ProjectRows().index(item).data().toString(), QString("margin-left: 40em"));
}

// ---------------------------------------------------------------- within the project

void TreeDropTest::ruleOnAnotherSheetIsCopied() {
    Start();
    const QModelIndex body = Item({"main.css", "body"});
    const QModelIndex extra = Item({"extra.css"});
    // The copy is expected at row rules, after the sheet's existing rules.
    const int rules = ProjectRows().rowCount(extra);
    Drag(Project(), body, Project(), extra, DropMode::On,
         [] { QCOMPARE(QApplication::overrideCursor()->shape(), Qt::DragCopyCursor); });

    QVERIFY(m_menus->shown.isEmpty());
    QCOMPARE(ProjectRows().rowCount(extra), rules + 1);
    const QModelIndex copy = ProjectRows().index(rules, 0, extra);
    QCOMPARE(copy.data().toString(), QString("body"));
    // The copy has the same number of declarations as the original.
    QCOMPARE(ProjectRows().rowCount(copy), ProjectRows().rowCount(body));
    // The original stays; the copy is focused and shown.
    QVERIFY(Item({"main.css", "body"}).isValid());
    QCOMPARE(Project()->currentIndex(), copy);
    QCOMPARE(ItemAt(extra)->Data.State, FileState::Modified);
}

void TreeDropTest::ruleBelowASiblingIsMoved() {
    Start();
    const QModelIndex body = Item({"main.css", "body"});
    ProjectItem* rule = ItemAt(body);
    // Below .intro in the same sheet is a move, shown by the move cursor.
    Drag(Project(), body, Project(), Item({"main.css", ".intro"}), DropMode::Below,
         [] { QCOMPARE(QApplication::overrideCursor()->shape(), Qt::DragMoveCursor); });

    const QModelIndex sheet = Item({"main.css"});
    QStringList order;
    for (int row = 0; row < ProjectRows().rowCount(sheet); ++row)
        order << ProjectRows().index(row, 0, sheet).data().toString();
    // Only one body remains, now after .intro.
    QCOMPARE(order.count("body"), 1);
    QVERIFY(order.indexOf(".intro") < order.indexOf("body"));
    QCOMPARE(Project()->currentIndex(), ProjectRows().index(rule));
}

// ---------------------------------------------------------------- the project into the themes

void TreeDropTest::declarationOnAPropertyMarksItsValue() {
    Start();
    m_window->pages()->setCurrentIndex(1);
    ThemeTreeModel& model = ThemeRows(ThemeKind::Properties);
    const QModelIndex color = FindCaption(model, "color");
    QVERIFY(color.isValid());
    // #555 must be absent beforehand, so the check afterwards proves the drop made it.
    QVERIFY(!Shown(model, color, "#555").isValid());
    Drag(Project(), Item({"main.css", ".intro", "color"}), Theme(ThemeKind::Properties), color,
         DropMode::On);

    // The declaration's value now shows under color, checked and current.
    const QModelIndex value = Shown(model, color, "#555");
    QVERIFY(value.isValid());
    QCOMPARE(value.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(Theme(ThemeKind::Properties)->currentIndex(), value);
}

// ---------------------------------------------------------------- within a theme tree

void TreeDropTest::themeItemIsCopiedOrMovedAsChosen_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("sourceStays");
    QTest::addColumn<bool>("targetHolds");
    // Copy: the target gains one and the source keeps its item. Move: the source loses one too.
    // Menu closed: nothing changes.
    QTest::newRow("copy") << "Copy" << true << true;
    QTest::newRow("move") << "Move" << false << true;
    QTest::newRow("menu closed") << "" << true << false;
}

void TreeDropTest::themeItemIsCopiedOrMovedAsChosen() {
    QFETCH(QString, choice);
    QFETCH(bool, sourceStays);
    QFETCH(bool, targetHolds);
    Start();
    // Between two themes of files: the document's own theme is rebuilt on every
    // synchronisation.
    const ThemeTreeModel& model = ThemeRows(ThemeKind::Selectors);
    // The source is the first child of the second top item and the target is the first top item.
    const QModelIndex target = model.index(0, 0);
    const QModelIndex from = model.index(1, 0);
    const QModelIndex source = model.index(0, 0, from);
    const QString caption = source.data().toString();
    const int targetRows = model.rowCount(target);
    const int sourceRows = model.rowCount(from);
    m_menus->then(choice);
    Drag(Theme(ThemeKind::Selectors), source, Theme(ThemeKind::Selectors), target, DropMode::On);

    QCOMPARE(m_menus->shown.size(), 1);
    // All four items are shown, and none is disabled for this pair.
    QCOMPARE(m_menus->shown[0], (QStringList{"Copy", "Move", "Copy Content", "Move Content"}));
    QVERIFY(m_menus->disabled[0].isEmpty());
    QCOMPARE(model.rowCount(target), targetHolds ? targetRows + 1 : targetRows);
    QCOMPARE(model.rowCount(from), sourceStays ? sourceRows : sourceRows - 1);
    if (targetHolds) {
        // The placed item is appended after the target's earlier children.
        const QModelIndex placed = model.index(targetRows, 0, target);
        QCOMPARE(placed.data().toString(), caption);
        QCOMPARE(Theme(ThemeKind::Selectors)->currentIndex(), placed);
    }
}

void TreeDropTest::themeItemOntoItsOwnChildCannotMove() {
    Start();
    const ThemeTreeModel& model = ThemeRows(ThemeKind::Selectors);
    const QModelIndex classes = DocumentItem(ThemeKind::Selectors, {"Classes"});
    const QModelIndex intro = Shown(model, classes, ".intro");
    const int rows = model.rowCount(classes);
    // Copy is chosen because moving a group into its own member is disabled.
    m_menus->then("Copy");
    Drag(Theme(ThemeKind::Selectors), classes, Theme(ThemeKind::Selectors), intro, DropMode::On);

    // value(0) gives an empty list if no menu came, so the check fails cleanly instead of indexing
    // out of range.
    QCOMPARE(m_menus->disabled.value(0), (QStringList{"Move", "Move Content"}));
    // The copy holds the group as it was before the copy, once.
    const QModelIndex copy = Shown(model, intro, "Classes");
    QVERIFY(copy.isValid());
    QCOMPARE(model.rowCount(copy), rows);
    // No Classes sits inside the copy's .intro, so the copy did not take itself in.
    QVERIFY(!Shown(model, Shown(model, copy, ".intro"), "Classes").isValid());
}

QTEST_MAIN(TreeDropTest)
#include "TreeDropTest.moc"
