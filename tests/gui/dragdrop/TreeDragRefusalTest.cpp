// Drags with the mouse between the real window's trees that are refused or cancelled: the
// pointer and the drop mark say so, and neither tree nor file changes.
#include "core/app/Session.h"
#include "support/ScriptedUi.h"
#include "support/TreeDragFixture.h"

#include <QStandardItemModel>

using namespace plimo;
using namespace plimo::tree_drag_fixture;

// The slots forward to the private TreeDragFixture, which supplies the window, its trees, the drag
// controller and the menu record the tests read through m_window, m_drags and m_menus.
class TreeDragRefusalTest : public QObject, private TreeDragFixture {
    Q_OBJECT
private slots:
    void initTestCase() { InitTestCase(this); }
    void init() { Init(); }
    void cleanup() { Cleanup(); }
    void refusedDropsChangeNothing_data();
    void refusedDropsChangeNothing();
    void escapeCancelsTheDrag();
    void treeDeletedBeforeTheControllerIsLeftAlone();
};

// ---------------------------------------------------------------- refused drops

void TreeDragRefusalTest::refusedDropsChangeNothing_data() {
    QTest::addColumn<int>("from"); // -1: the project, else a ThemeKind
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<int>("mode");
    // -1 marks the project tree; any other value is cast back to ThemeKind.
    const int project = -1;
    const int selectors = int(ThemeKind::Selectors);
    const int properties = int(ThemeKind::Properties);
    QTest::newRow("selector on a style sheet")
        << selectors << QStringList{"Classes", ".intro"} << project << QStringList{"main.css"}
        << int(DropMode::On);
    QTest::newRow("selector beside a rule")
        << selectors << QStringList{"Classes", ".intro"} << project
        << QStringList{"main.css", "body"} << int(DropMode::Above);
    QTest::newRow("property on a rule") << properties << QStringList{"color"} << project
                                        << QStringList{"main.css", ".intro"} << int(DropMode::On);
    QTest::newRow("declaration into the selector themes")
        << project << QStringList{"main.css", ".intro", "color"} << selectors
        << QStringList{"Classes"} << int(DropMode::On);
    QTest::newRow("style sheet into its own rule")
        << project << QStringList{"main.css"} << project << QStringList{"main.css", "body"}
        << int(DropMode::On);
    QTest::newRow("rule into the project's empty space")
        << project << QStringList{"main.css", "body"} << project << QStringList{}
        << int(DropMode::Nowhere);
}

void TreeDragRefusalTest::refusedDropsChangeNothing() {
    QFETCH(int, from);
    QFETCH(QStringList, source);
    QFETCH(int, to);
    QFETCH(QStringList, target);
    QFETCH(int, mode);
    Start();
    const auto kind = [](int tree) { return ThemeKind(tree); };
    // Page 1 is shown whenever the Properties tree is source or target, so that tree is on screen
    // to drag from or over.
    if (from == int(ThemeKind::Properties) || to == int(ThemeKind::Properties))
        m_window->pages()->setCurrentIndex(1);
    QTreeView* fromView = from < 0 ? Project() : Theme(kind(from));
    QTreeView* toView = to < 0 ? Project() : Theme(kind(to));
    const QModelIndex sourceIndex = from < 0 ? Item(source) : DocumentItem(kind(from), source);
    // An empty target stands for the project tree's empty space and becomes an invalid index, used
    // with DropMode::Nowhere.
    const QModelIndex targetIndex = target.isEmpty() ? QModelIndex()
                                    : to < 0         ? Item(target)
                                                     : DocumentItem(kind(to), target);
    // A non-empty path must resolve, or the drag would aim at empty space and the row would not
    // test the refusal it names.
    QVERIFY(target.isEmpty() || targetIndex.isValid());
    const QStringList projectBefore = Rows(ProjectRows());
    // The theme tree is snapshotted only when it is the target; for drops into the project it
    // stays empty and is not compared.
    const QStringList themeBefore = to < 0 ? QStringList() : Rows(ThemeRows(kind(to)));

    // These checks run while the drag is over the target: refused, the pointer shows the forbidden
    // cursor and the drop mark in the target's viewport stays hidden.
    Drag(fromView, sourceIndex, toView, targetIndex, DropMode(mode), [&] {
        QVERIFY(!m_drags->accepted());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
        auto* mark = toView->viewport()->findChild<DragDropMark*>();
        QVERIFY(mark && !mark->isVisible());
    });

    // No menu may appear after the release, so a refused drop offers no choice either.
    QVERIFY(m_menus->shown.isEmpty());
    QCOMPARE(Rows(ProjectRows()), projectBefore);
    if (to >= 0)
        QCOMPARE(Rows(ThemeRows(kind(to))), themeBefore);
    QCOMPARE(Q(ReadFileText(*m_dir / "css/main.css")), Q(Fixture("site/css/main.css")));
    // The file on disk must match the fixture copy and the style sheet's item must not be marked
    // Modified.
    QVERIFY(ItemAt(Item({"main.css"}))->Data.State != FileState::Modified);
}

void TreeDragRefusalTest::escapeCancelsTheDrag() {
    Start();
    const QModelIndex body = Item({"main.css", "body"});
    const QModelIndex extra = Item({"extra.css"});
    const QStringList before = Rows(ProjectRows());
    const QPoint press = PointIn(Project(), body, DropMode::On);
    QTest::mousePress(Project()->viewport(), Qt::LeftButton, {}, press);
    // One pixel past the start-drag distance, so this move starts a drag from the body rule.
    QTest::mouseMove(Project()->viewport(),
                     press + QPoint(QApplication::startDragDistance() + 1, 0));
    const QPoint over = PointIn(Project(), extra, DropMode::On);
    QTest::mouseMove(Project()->viewport(), over);
    QVERIFY(m_drags->accepted());
    // Esc ends the drag and removes the override cursor while the button is still held.
    QTest::keyClick(Project(), Qt::Key_Escape);
    QVERIFY(!m_drags->dragging());
    QVERIFY(!QApplication::overrideCursor());
    // Releasing over extra.css after Esc must not drop; the rows and the current item stay as
    // before.
    QTest::mouseRelease(Project()->viewport(), Qt::LeftButton, {}, over);
    QCOMPARE(Rows(ProjectRows()), before);
    QCOMPARE(Project()->currentIndex(), Item({"main.css", "body"}));
}

// A window deletes its trees one by one while the controller still filters the others'
// events: the tree that is gone must not be looked at again.
void TreeDragRefusalTest::treeDeletedBeforeTheControllerIsLeftAlone() {
    ScriptedUi ui;
    Session session(ui);
    ProjectTreeModel projectRows(session.Tree());
    // Made on the heap so it can be deleted while the controller still refers to it.
    auto* projectView = new QTreeView;
    projectView->setModel(&projectRows);
    QStandardItemModel fileRows;
    fileRows.appendRow(new QStandardItem(QStringLiteral("a.css")));
    QTreeView files;
    files.setModel(&fileRows);
    files.resize(200, 100);
    files.show();
    QVERIFY(QTest::qWaitForWindowExposed(&files));
    TreeDragController drags(session, projectView, &projectRows);
    drags.addFileSource(&files, [] { return std::string("/tmp/a.css"); });
    // Deleted after the controller was given it, as a window deleting its trees one at a time
    // would do.
    delete projectView;

    const QPoint press = files.visualRect(fileRows.index(0, 0)).center();
    QTest::mousePress(files.viewport(), Qt::LeftButton, {}, press);
    QTest::mouseMove(files.viewport(), press + QPoint(QApplication::startDragDistance() + 1, 0));
    QVERIFY(drags.dragging());
    // The drag starts from the file list, but nothing under the pointer accepts it.
    QVERIFY(!drags.accepted());
    QTest::keyClick(&files, Qt::Key_Escape);
    QVERIFY(!drags.dragging());
    QTest::mouseRelease(files.viewport(), Qt::LeftButton, {}, press);
}

QTEST_MAIN(TreeDragRefusalTest)
#include "TreeDragRefusalTest.moc"
