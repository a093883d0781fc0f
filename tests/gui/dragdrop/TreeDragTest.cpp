// Drags with the mouse between the real window's trees: the drop menus answered as a user
// would, then the project and theme trees checked.
#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "gui/dragdrop/DragDropMark.h"
#include "gui/dragdrop/TreeDragController.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ThemeTreeModel.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <deque>
#include <memory>

using namespace plimo;

namespace {

// Answers the drop menus in order: the caption to choose, or an empty text to close the
// menu without a choice. A menu with no answer left is closed and recorded.
class MenuAnswers : public QObject {
public:
    // Polls every 10 ms from construction for as long as the object lives. A drop menu opened
    // during any later drag is found without the test arming anything. One instance serves the
    // whole run and clear() resets it for each test.
    explicit MenuAnswers(QObject* parent = nullptr) : QObject(parent) {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
    }
    // Queues the answer for the next menu not yet seen. Answers are taken front first, one per
    // menu, so then("Copy") followed by one drop menu picks Copy.
    void then(const QString& caption) { m_answers.push_back(caption); }
    // True once every queued answer has been used. Cleanup fails the test otherwise, since a
    // leftover answer means a menu the test counted on never opened.
    bool done() const { return m_answers.empty(); }
    // Leaves onShow alone; init clears that separately.
    void clear() {
        m_answers.clear();
        shown.clear();
        disabled.clear();
        unexpected = 0;
    }

    // The captions of every menu shown, and those of its items that were disabled.
    QList<QStringList> shown;
    // Parallel to shown, entry by entry: disabled[i] lists the greyed captions of menu i, and is
    // empty when all of its items were enabled.
    QList<QStringList> disabled;
    // Counts menus that appeared with no answer queued. Each is closed without a choice, and
    // cleanup requires the count to stay 0.
    int unexpected = 0;
    // Runs with each menu before it is answered (a picture is taken).
    std::function<void(QMenu*)> onShow;

private:
    // Handles each menu once. m_current remembers the last menu answered, and as a QPointer it
    // turns null when that menu is destroyed, so a later menu created at the same address still
    // counts as new.
    void Poll() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Skips ticks with no popup, ticks where the handled menu is still closing, and menus not
        // yet visible, so the same menu is never recorded twice.
        if (!menu || menu == m_current || !menu->isVisible())
            return;
        m_current = menu;
        QStringList captions;
        QStringList off;
        // Separators are left out, so the counts the tests compare (twelve for the selector menu,
        // four for theme items) cover only real items.
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            captions << action->text();
            if (!action->isEnabled())
                off << action->text();
        }
        shown << captions;
        disabled << off;
        // Runs before the answer, so a picture still shows the menu open.
        if (onShow)
            onShow(menu);
        if (m_answers.empty()) {
            ++unexpected;
            menu->close();
            return;
        }
        // The answer is consumed even when it matches no caption.
        const QString answer = m_answers.front();
        m_answers.pop_front();
        // An empty answer matches nothing and falls through to close(), which is how the "menu
        // closed" rows act as a user dismissing the menu. A matching caption is made active and
        // triggered with Return, as from the keyboard.
        for (QAction* action : menu->actions())
            if (!answer.isEmpty() && action->text() == answer) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        menu->close();
    }

    QTimer m_timer;
    std::deque<QString> m_answers;
    QPointer<QMenu> m_current;
};

// Every row's text, indented by depth: what a tree shows, to compare before and after.
QStringList Rows(const QAbstractItemModel& model, const QModelIndex& parent = {}, int depth = 0) {
    // Walks depth first, each row followed by its children, with one leading blank per level: a
    // sheet main.css holding rule body gives "main.css" then " body". Comparing two such lists
    // catches any added, removed, renamed or reordered row.
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        rows << QString(depth, QLatin1Char(' ')) + index.data().toString();
        rows << Rows(model, index, depth + 1);
    }
    return rows;
}

// Finds a direct child of parent by the text shown on the row.
QModelIndex Shown(const QAbstractItemModel& model, const QModelIndex& parent, const QString& text) {
    return Child(model, parent, text, Qt::DisplayRole);
}

} // namespace

// Each test function gets fresh copies of the sheets from init and must call Start itself to open
// the window. The dialog script and the menu answers are made once and survive between tests; init
// resets them and cleanup checks them.
class TreeDragTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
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
    void refusedDropsChangeNothing_data();
    void refusedDropsChangeNothing();
    void escapeCancelsTheDrag();

private:
    // Opens the window on main.css and extra.css and leaves main.css as the active sheet. Every
    // test calls it first, as init makes no window.
    void Start();
    QTreeView* Project() const { return m_window->projectView(); }
    ProjectTreeModel& ProjectRows() const { return *m_window->projectModel(); }
    QTreeView* Theme(ThemeKind kind) const { return m_window->themeView(kind); }
    ThemeTreeModel& ThemeRows(ThemeKind kind) const { return *m_window->themeModel(kind); }
    // A project row by the names of its path below the folder items (a declaration by its
    // property name).
    QModelIndex Item(const QStringList& names);
    // Focuses a project item by clicking it, as the user does before looking at the themes.
    void ClickItem(const QStringList& names);
    // A row of the document theme of main.css in a theme tree, by its path of texts.
    QModelIndex DocumentItem(ThemeKind kind, const QStringList& names);
    // Presses on the source row, pulls past the drag distance, moves over the target row at
    // the mode's height (over empty space without a target), and releases there.
    void Drag(QTreeView* from, const QModelIndex& source, QTreeView* to, const QModelIndex& target,
              DropMode mode, const std::function<void()>& whileOver = {});
    // The pointer position on a row for a drop mode, in viewport coordinates.
    QPoint PointIn(QTreeView* view, const QModelIndex& index, DropMode mode) const;
    ProjectItem* ItemAt(const QModelIndex& index) const { return ProjectRows().itemAt(index); }

    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // Owned by the window: either found there or made with the window as parent, so it goes with
    // m_window and is looked up again in each Start.
    TreeDragController* m_drags = nullptr;
    ModalScript* m_dialogs = nullptr;
    // Parented to the test object and made once in initTestCase.
    MenuAnswers* m_menus = nullptr;
};

void TreeDragTest::initTestCase() {
    // Points the program folder at PLIMO_DATA once, before any window is made.
    SetProgramFolder(PLIMO_DATA);
    m_dialogs = new ModalScript(this);
    m_menus = new MenuAnswers(this);
}

void TreeDragTest::init() {
    // onShow is reset here because clear() keeps it, and a picture hook set for one data row must
    // not fire in the next.
    m_dialogs->clear();
    m_menus->clear();
    m_menus->onShow = nullptr;
    // A new temporary folder per test, so a drop that changed a sheet cannot carry over into the
    // next test.
    m_dir = std::make_unique<TempDir>();
    // The three sheets come from the site fixture at the same relative paths; base.css lies in a
    // subfolder.
    for (const char* file : {"css/main.css", "css/parts/base.css", "css/extra.css"})
        m_dir->Write(file, Fixture(std::string("site/") + file));
}

void TreeDragTest::cleanup() {
    if (m_window) {
        // Any question on closing is answered No, so tearing down a window with modified sheets
        // does not wait on a dialog.
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    // The folder goes only after the window that opened its files is gone.
    m_dir.reset();
    // A finished or cancelled drag must have restored the cursor. Every queued menu answer must
    // have been used, no menu may have been left unanswered, and no dialog the script did not
    // expect may have shown.
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(m_menus->unexpected, 0);
    QVERIFY2(m_menus->done(), "a menu the test expected never showed");
    QVERIFY2(m_dialogs->unexpected.isEmpty(), qPrintable(m_dialogs->unexpected.join(", ")));
}

void TreeDragTest::Start() {
    // Only main.css is given at start; extra.css is opened afterwards, and each file gets its own
    // folder item.
    m_window = std::make_unique<MainWindow>(QStringList{Q(*m_dir / "css/main.css")});
    m_window->show();
    // Both waits come before any mouse input, which needs the views exposed and the window
    // started.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->started());
    // The input focus is checked after drops: the window must be the active one.
    m_window->activateWindow();
    QTRY_VERIFY(m_window->isActiveWindow());
    m_window->openPaths({Q(*m_dir / "css/extra.css")});
    // The window brings its own controller once it installs one.
    m_drags = m_window->findChild<TreeDragController*>();
    if (!m_drags) {
        // Without one, a controller is made for the project tree and the three theme trees,
        // parented to the window so it goes when the window is reset.
        m_drags =
            new TreeDragController(m_window->session(), Project(), &ProjectRows(), m_window.get());
        for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values})
            m_drags->addThemeTree(kind, Theme(kind), &ThemeRows(kind));
    }
    // The sheets are read (focusing reads a file), main.css last so it is the active one.
    ClickItem({"extra.css"});
    ClickItem({"main.css", "body"});
}

// Tries the path under each top-level folder item in turn and returns the first full match, or an
// invalid index. For {"main.css","body"} it goes from the folder item to main.css, then to body.
QModelIndex TreeDragTest::Item(const QStringList& names) {
    // Each opened file sits in a folder item of its own.
    for (int top = 0; top < ProjectRows().rowCount(); ++top) {
        QModelIndex index = ProjectRows().index(top, 0);
        for (const QString& name : names) {
            // Each level is expanded before its child is looked up, so the row found is showing
            // and can be scrolled to and clicked.
            Project()->expand(index);
            index = Child(ProjectRows(), index, name);
            // A missing name ends the search in this folder; the next one is tried.
            if (!index.isValid())
                break;
        }
        if (index.isValid())
            return index;
    }
    return {};
}

void TreeDragTest::ClickItem(const QStringList& names) {
    const QModelIndex index = Item(names);
    // On failure, prints the path sought and the whole project tree.
    QVERIFY2(index.isValid(), qPrintable(names.join('/') + "\n" + Rows(ProjectRows()).join('\n')));
    // Scrolled into view first, as the click lands inside the row's visual rectangle.
    Project()->scrollTo(index);
    QTest::mouseClick(Project()->viewport(), Qt::LeftButton, {},
                      PointIn(Project(), index, DropMode::On));
    // Proves the click hit the row and made it current.
    QCOMPARE(Project()->currentIndex(), index);
}

// Starts from the top row titled main.css and then follows each text downwards; an empty list
// returns that top row itself.
QModelIndex TreeDragTest::DocumentItem(ThemeKind kind, const QStringList& names) {
    const ThemeTreeModel& model = ThemeRows(kind);
    QModelIndex index = Shown(model, {}, "main.css");
    for (const QString& name : names)
        index = Shown(model, index, name);
    return index;
}

QPoint TreeDragTest::PointIn(QTreeView* view, const QModelIndex& index, DropMode mode) const {
    if (!index.isValid())
        return QPoint(view->viewport()->width() / 2, view->viewport()->height() - 2);
    const QRect row = view->visualRect(index);
    // Right of the check box and the image, on the text.
    const int x = row.left() + std::min(row.width() / 2, row.height() * 3);
    switch (mode) {
    case DropMode::Above:
        // One pixel inside the top edge for Above and inside the bottom edge for Below; any other
        // mode uses the vertical centre, the On area.
        return {x, row.top() + 1};
    case DropMode::Below:
        return {x, row.bottom() - 1};
    default:
        return {x, row.center().y()};
    }
}

// Takes the steps in the order a user would: press on the source, pull just past the drag distance
// so the controller starts, move onto the target, let whileOver check the hover state, then
// release. Each step is verified, so a drag that never started or hovered the wrong row fails at
// that step.
void TreeDragTest::Drag(QTreeView* from, const QModelIndex& source, QTreeView* to,
                        const QModelIndex& target, DropMode mode,
                        const std::function<void()>& whileOver) {
    QVERIFY(source.isValid());
    from->scrollTo(source);
    if (target.isValid())
        to->scrollTo(target);
    // Lets the scrolling take effect before the rows' positions are read.
    QApplication::processEvents();
    const QPoint over = PointIn(to, target, mode);
    // The drop menus open at the pointer; moved there before the button goes down.
    QCursor::setPos(to->viewport()->mapToGlobal(over));
    const QPoint press = PointIn(from, source, DropMode::On);
    QTest::mousePress(from->viewport(), Qt::LeftButton, {}, press);
    // The press must select the source, or the point missed the row.
    QCOMPARE(from->currentIndex(), QModelIndex(source));
    // One pixel beyond the start drag distance, and sideways so the pointer stays on the source
    // row.
    QTest::mouseMove(from->viewport(), press + QPoint(QApplication::startDragDistance() + 1, 0));
    QVERIFY(m_drags->dragging());
    // The move goes to the target's viewport even when that is the source view, so the hover is
    // worked out against the target row.
    QTest::mouseMove(to->viewport(), over);
    // An invalid target must give Nowhere, whatever mode was asked for.
    QCOMPARE(m_drags->hoverMode(), target.isValid() ? mode : DropMode::Nowhere);
    // Runs while the pointer still hovers, when the cursor shape, the acceptance and the drop mark
    // reflect the target.
    if (whileOver)
        whileOver();
    // Tests read the menu results right after Drag, so any drop menu must have been shown and
    // answered by the time the release returns.
    QTest::mouseRelease(to->viewport(), Qt::LeftButton, {}, over);
    QVERIFY(!m_drags->dragging());
}

// ---------------------------------------------------------------- theme items on the project

void TreeDragTest::selectorOnRuleCombinesAsChosen_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("rule");
    // Whether the selector themes list the whole new selector (unions and pieces are).
    QTest::addColumn<bool>("listed");
    // A is the rule's selector body and B the dragged .intro: union gives "body, .intro" and
    // concatenation gives "body.intro".
    QTest::newRow("union") << "Union (A, B)"
                           << "body, .intro" << true;
    QTest::newRow("concatenation") << "Concatenation (AB)"
                                   << "body.intro" << true;
    QTest::newRow("descendant of the dragged") << "A is a descendant of B (B A)"
                                               << ".intro body" << false;
    // The caption holds two blanks before its bracket and must match exactly for the answer to be
    // picked.
    QTest::newRow("preceded (two blanks)") << "B is immediately preceded by A  (A + B)"
                                           << "body + .intro" << false;
    QTest::newRow("nothing") << "Nothing (A)"
                             << "body" << true;
    // An empty choice closes the menu without a choice, and the rule stays body.
    QTest::newRow("menu closed") << ""
                                 << "body" << true;
}

void TreeDragTest::selectorOnRuleCombinesAsChosen() {
    QFETCH(QString, choice);
    QFETCH(QString, rule);
    QFETCH(bool, listed);
    Start();
    const QModelIndex intro = DocumentItem(ThemeKind::Selectors, {"Classes", ".intro"});
    const QModelIndex body = Item({"main.css", "body"});
    ProjectItem* target = ItemAt(body);
    m_menus->then(choice);
    // A picture is taken only when the variable names a file, and only for the concatenation row.
    if (qEnvironmentVariableIsSet("PLIMO_DROP_MENU_PICTURE") && choice == "Concatenation (AB)")
        m_menus->onShow = [this](QMenu* menu) {
            // The window with the menu over it, as the screen shows them.
            QPixmap picture = m_window->grab();
            QPainter painter(&picture);
            // The menu's global position is mapped into the window, so the menu is painted where
            // the screen shows it.
            painter.drawPixmap(m_window->mapFromGlobal(menu->pos()), menu->grab());
            painter.end();
            picture.save(qEnvironmentVariable("PLIMO_DROP_MENU_PICTURE"));
        };
    // While over the rule, the drop is accepted with the copy cursor and the mark shows the On
    // shape.
    Drag(Theme(ThemeKind::Selectors), intro, Project(), body, DropMode::On, [this] {
        QVERIFY(m_drags->accepted());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::DragCopyCursor);
        auto* mark = Project()->viewport()->findChild<DragDropMark*>();
        QVERIFY(mark && mark->isVisible());
        QCOMPARE(mark->shape(), DragDropMark::Shape::On);
    });

    QCOMPARE(m_menus->shown.size(), 1);
    // Twelve non-separator captions are expected, whichever answer is given.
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

void TreeDragTest::selectorOnEmptyRuleTakesItWithoutMenu() {
    Start();
    ProjectItem* body = ItemAt(Item({"main.css", "body"}));
    // A selector of blanks counts as empty.
    body->Data.Name.assign(2, ' ');
    const QModelIndex intro = DocumentItem(ThemeKind::Selectors, {"Classes", ".intro"});
    Drag(Theme(ThemeKind::Selectors), intro, Project(), ProjectRows().index(body), DropMode::On);
    // With an empty selector there is nothing to combine with, so no menu shows and the dragged
    // selector becomes the rule's whole name.
    QVERIFY(m_menus->shown.isEmpty());
    QCOMPARE(body->Name(), std::string(".intro"));
}

void TreeDragTest::valueOnDeclarationCombinesAsChosen_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("declaration");
    // A is the declaration's value 40em and B the dragged #555. Replace keeps only #555, add
    // appends it after a blank, and insert puts it first with a comma.
    QTest::newRow("replace") << "Replace value (B)"
                             << "max-width: #555";
    QTest::newRow("add") << "Add value (A B)"
                         << "max-width: 40em #555";
    QTest::newRow("insert with comma") << "Insert value (B, A)"
                                       << "max-width: #555, 40em";
    QTest::newRow("menu closed") << ""
                                 << "max-width: 40em";
}

void TreeDragTest::valueOnDeclarationCombinesAsChosen() {
    QFETCH(QString, choice);
    QFETCH(QString, declaration);
    Start();
    // Page 1 shows the property themes' tree; the mouse can reach it only while that page is
    // current.
    m_window->pages()->setCurrentIndex(1);
    const QModelIndex value = DocumentItem(ThemeKind::Properties, {"color", "#555"});
    const QModelIndex target = Item({"main.css", "body", "max-width"});
    ProjectItem* item = ItemAt(target);
    m_menus->then(choice);
    Drag(Theme(ThemeKind::Properties), value, Project(), target, DropMode::On);

    QCOMPARE(m_menus->shown.size(), 1);
    // Replace value is listed first.
    QCOMPARE(m_menus->shown[0].first(), QString("Replace value (B)"));
    QCOMPARE(ProjectRows().index(item).data().toString(), declaration);
    QCOMPARE(Project()->currentIndex(), ProjectRows().index(item));
    // The property themes mark the declaration's new value.
    const QString newValue = declaration.mid(QString("max-width: ").size());
    const QModelIndex marked = DocumentItem(ThemeKind::Properties, {"max-width", newValue});
    QVERIFY(marked.isValid());
    QCOMPARE(marked.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void TreeDragTest::propertyOnDeclarationRenamesIt() {
    Start();
    m_window->pages()->setCurrentIndex(1);
    // Dropping margin-left on max-width keeps the value 40em and changes only the name, with no
    // menu.
    const QModelIndex property = FindCaption(ThemeRows(ThemeKind::Properties), "margin-left");
    const QModelIndex target = Item({"main.css", "body", "max-width"});
    ProjectItem* item = ItemAt(target);
    Drag(Theme(ThemeKind::Properties), property, Project(), target, DropMode::On);
    QVERIFY(m_menus->shown.isEmpty());
    QCOMPARE(ProjectRows().index(item).data().toString(), QString("margin-left: 40em"));
}

// ---------------------------------------------------------------- within the project

void TreeDragTest::ruleOnAnotherSheetIsCopied() {
    Start();
    const QModelIndex body = Item({"main.css", "body"});
    const QModelIndex extra = Item({"extra.css"});
    // Counted before the drop; the copy is expected as the last rule, at row rules.
    const int rules = ProjectRows().rowCount(extra);
    // A rule dropped on another sheet is copied, which the copy cursor shows while hovering.
    Drag(Project(), body, Project(), extra, DropMode::On,
         [] { QCOMPARE(QApplication::overrideCursor()->shape(), Qt::DragCopyCursor); });

    QVERIFY(m_menus->shown.isEmpty());
    QCOMPARE(ProjectRows().rowCount(extra), rules + 1);
    const QModelIndex copy = ProjectRows().index(rules, 0, extra);
    QCOMPARE(copy.data().toString(), QString("body"));
    // The copy carries as many declarations as the original.
    QCOMPARE(ProjectRows().rowCount(copy), ProjectRows().rowCount(body));
    // The original stays; the copy is focused and shown.
    QVERIFY(Item({"main.css", "body"}).isValid());
    QCOMPARE(Project()->currentIndex(), copy);
    // The receiving sheet is marked modified.
    QCOMPARE(ItemAt(extra)->Data.State, FileState::Modified);
}

void TreeDragTest::ruleBelowASiblingIsMoved() {
    Start();
    const QModelIndex body = Item({"main.css", "body"});
    ProjectItem* rule = ItemAt(body);
    // Below a sibling in the same sheet moves the rule, so the move cursor shows while hovering.
    Drag(Project(), body, Project(), Item({"main.css", ".intro"}), DropMode::Below,
         [] { QCOMPARE(QApplication::overrideCursor()->shape(), Qt::DragMoveCursor); });

    const QModelIndex sheet = Item({"main.css"});
    QStringList order;
    for (int row = 0; row < ProjectRows().rowCount(sheet); ++row)
        order << ProjectRows().index(row, 0, sheet).data().toString();
    // Exactly one body means the rule moved rather than being copied, and it now follows .intro.
    QCOMPARE(order.count("body"), 1);
    QVERIFY(order.indexOf(".intro") < order.indexOf("body"));
    // The moved rule stays current at its new row.
    QCOMPARE(Project()->currentIndex(), ProjectRows().index(rule));
}

// ---------------------------------------------------------------- the project into the themes

void TreeDragTest::declarationOnAPropertyMarksItsValue() {
    Start();
    m_window->pages()->setCurrentIndex(1);
    ThemeTreeModel& model = ThemeRows(ThemeKind::Properties);
    const QModelIndex color = FindCaption(model, "color");
    QVERIFY(color.isValid());
    // Before the drop the color property has no #555 value, so the check afterwards shows the drop
    // added it.
    QVERIFY(!Shown(model, color, "#555").isValid());
    // The color declaration of the .intro rule is dragged onto the color property.
    Drag(Project(), Item({"main.css", ".intro", "color"}), Theme(ThemeKind::Properties), color,
         DropMode::On);

    const QModelIndex value = Shown(model, color, "#555");
    QVERIFY(value.isValid());
    QCOMPARE(value.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The new value becomes the theme tree's current row.
    QCOMPARE(Theme(ThemeKind::Properties)->currentIndex(), value);
}

// ---------------------------------------------------------------- within a theme tree

void TreeDragTest::themeItemIsCopiedOrMovedAsChosen_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("sourceStays");
    QTest::addColumn<bool>("targetHolds");
    // Copy adds to the target and keeps the source; move also removes the item from the source;
    // closing the menu changes neither.
    QTest::newRow("copy") << "Copy" << true << true;
    QTest::newRow("move") << "Move" << false << true;
    QTest::newRow("menu closed") << "" << true << false;
}

void TreeDragTest::themeItemIsCopiedOrMovedAsChosen() {
    QFETCH(QString, choice);
    QFETCH(bool, sourceStays);
    QFETCH(bool, targetHolds);
    Start();
    // Between two themes of files: the document's own theme is rebuilt on every
    // synchronisation.
    const ThemeTreeModel& model = ThemeRows(ThemeKind::Selectors);
    // The target is the first top-level item and the source is the first child of the second one.
    const QModelIndex target = model.index(0, 0);
    const QModelIndex from = model.index(1, 0);
    const QModelIndex source = model.index(0, 0, from);
    const QString caption = source.data().toString();
    const int targetRows = model.rowCount(target);
    const int sourceRows = model.rowCount(from);
    m_menus->then(choice);
    Drag(Theme(ThemeKind::Selectors), source, Theme(ThemeKind::Selectors), target, DropMode::On);

    QCOMPARE(m_menus->shown.size(), 1);
    // The full menu for a theme item dropped on another theme item: four items, all enabled here.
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

void TreeDragTest::themeItemOntoItsOwnChildCannotMove() {
    Start();
    const ThemeTreeModel& model = ThemeRows(ThemeKind::Selectors);
    // The Classes group is dragged onto one of its own members.
    const QModelIndex classes = DocumentItem(ThemeKind::Selectors, {"Classes"});
    const QModelIndex intro = Shown(model, classes, ".intro");
    const int rows = model.rowCount(classes);
    m_menus->then("Copy");
    Drag(Theme(ThemeKind::Selectors), classes, Theme(ThemeKind::Selectors), intro, DropMode::On);

    // value(0) yields an empty list when no menu showed, so the check fails instead of indexing
    // out of range. Both move items are refused, while the Copy answer still works.
    QCOMPARE(m_menus->disabled.value(0), (QStringList{"Move", "Move Content"}));
    // The copy holds the group as it was before the copy, once.
    const QModelIndex copy = Shown(model, intro, "Classes");
    QVERIFY(copy.isValid());
    QCOMPARE(model.rowCount(copy), rows);
    // No Classes sits inside the copy's own .intro, so the copy did not take itself in.
    QVERIFY(!Shown(model, Shown(model, copy, ".intro"), "Classes").isValid());
}

// ---------------------------------------------------------------- refused drops

void TreeDragTest::refusedDropsChangeNothing_data() {
    QTest::addColumn<int>("from"); // -1: the project, else a ThemeKind
    QTest::addColumn<QStringList>("source");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<int>("mode");
    const int project = -1;
    const int selectors = int(ThemeKind::Selectors);
    const int properties = int(ThemeKind::Properties);
    // Six drops the controller must refuse. Each must leave the trees, the file and its state
    // untouched, with no menu.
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
    // No target path gives an invalid index, dropped with Nowhere over empty space.
    QTest::newRow("rule into the project's empty space")
        << project << QStringList{"main.css", "body"} << project << QStringList{}
        << int(DropMode::Nowhere);
}

void TreeDragTest::refusedDropsChangeNothing() {
    QFETCH(int, from);
    QFETCH(QStringList, source);
    QFETCH(int, to);
    QFETCH(QStringList, target);
    QFETCH(int, mode);
    Start();
    const auto kind = [](int tree) { return ThemeKind(tree); };
    // Page 1 is opened whenever the property themes take part, so their tree can be reached by the
    // mouse.
    if (from == int(ThemeKind::Properties) || to == int(ThemeKind::Properties))
        m_window->pages()->setCurrentIndex(1);
    QTreeView* fromView = from < 0 ? Project() : Theme(kind(from));
    QTreeView* toView = to < 0 ? Project() : Theme(kind(to));
    const QModelIndex sourceIndex = from < 0 ? Item(source) : DocumentItem(kind(from), source);
    // No path means empty space; a project path is looked up with Item, and a theme path under
    // main.css's document theme.
    const QModelIndex targetIndex = target.isEmpty() ? QModelIndex()
                                    : to < 0         ? Item(target)
                                                     : DocumentItem(kind(to), target);
    // A named target must exist, or the row would silently test a drop into empty space instead.
    QVERIFY(target.isEmpty() || targetIndex.isValid());
    const QStringList projectBefore = Rows(ProjectRows());
    // Only a theme target's tree is saved; with the project as target, the project snapshot covers
    // it.
    const QStringList themeBefore = to < 0 ? QStringList() : Rows(ThemeRows(kind(to)));

    Drag(fromView, sourceIndex, toView, targetIndex, DropMode(mode), [&] {
        // Over a refused target the controller does not accept, the cursor is forbidden, and the
        // drop mark exists but stays hidden.
        QVERIFY(!m_drags->accepted());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
        auto* mark = toView->viewport()->findChild<DragDropMark*>();
        QVERIFY(mark && !mark->isVisible());
    });

    QVERIFY(m_menus->shown.isEmpty());
    QCOMPARE(Rows(ProjectRows()), projectBefore);
    if (to >= 0)
        QCOMPARE(Rows(ThemeRows(kind(to))), themeBefore);
    // The sheet on disk still matches its fixture, and its item is not marked modified.
    QCOMPARE(Q(ReadFileText(*m_dir / "css/main.css")), Q(Fixture("site/css/main.css")));
    QVERIFY(ItemAt(Item({"main.css"}))->Data.State != FileState::Modified);
}

// Builds the drag by hand instead of with Drag, so Escape can be pressed while hovering over a
// target that accepts.
void TreeDragTest::escapeCancelsTheDrag() {
    Start();
    const QModelIndex body = Item({"main.css", "body"});
    const QModelIndex extra = Item({"extra.css"});
    const QStringList before = Rows(ProjectRows());
    const QPoint press = PointIn(Project(), body, DropMode::On);
    QTest::mousePress(Project()->viewport(), Qt::LeftButton, {}, press);
    QTest::mouseMove(Project()->viewport(),
                     press + QPoint(QApplication::startDragDistance() + 1, 0));
    const QPoint over = PointIn(Project(), extra, DropMode::On);
    QTest::mouseMove(Project()->viewport(), over);
    // Over extra.css the drop would be accepted as a copy, so the Escape has something to cancel.
    QVERIFY(m_drags->accepted());
    QTest::keyClick(Project(), Qt::Key_Escape);
    // Escape ends the drag and restores the cursor at once, before the button is released.
    QVERIFY(!m_drags->dragging());
    QVERIFY(!QApplication::overrideCursor());
    // The later release drops nothing: the tree is as before and body remains current.
    QTest::mouseRelease(Project()->viewport(), Qt::LeftButton, {}, over);
    QCOMPARE(Rows(ProjectRows()), before);
    QCOMPARE(Project()->currentIndex(), Item({"main.css", "body"}));
}

QTEST_MAIN(TreeDragTest)
#include "TreeDragTest.moc"
