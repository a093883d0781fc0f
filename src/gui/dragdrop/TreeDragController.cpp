/*
 * Runs drags between the project tree, the theme trees and file sources without Qt's
 * drag-and-drop, by filtering events. Each registered viewport is filtered: a plain left press on
 * a row is recorded, and pulling it past the start distance while it is still current starts a
 * drag if currentSource finds something to drag. During a drag an application-wide filter takes
 * moves, the release, Esc and deactivation; hoverAt finds the target tree, row and drop mode, asks
 * CanDropOnProject or CanDropOnTheme, and sets the mark and the cursor, while timers scroll near
 * the edges and open rows the pointer rests on. finishDrag ends the drag first; an accepted
 * release then runs the session's drop and moves the target view to the session's focused item
 * before emitting dropped.
 */
#include "gui/dragdrop/TreeDragController.h"

#include "core/app/Session.h"
#include "core/app/ThemeKinds.h"
#include "gui/dragdrop/DragDropMark.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/themes/ThemeTreeModel.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeView>

namespace plimo {

namespace {

// How near the viewport's top or bottom edge the pointer scrolls the tree.
constexpr int kScrollMargin = 16;
// Milliseconds between scroll steps while the pointer stays in the margin.
constexpr int kScrollInterval = 50;
// How long the pointer rests on a closed row before it opens.
constexpr int kExpandDelay = 700;

// Every mode but Above and Below, Nowhere included, draws the frame; showMark hides the mark
// anyway when the hover is not accepted or is off any row.
DragDropMark::Shape ShapeOf(DropMode mode) {
    switch (mode) {
    case DropMode::Above:
        return DragDropMark::Shape::Above;
    case DropMode::Below:
        return DragDropMark::Shape::Below;
    default:
        return DragDropMark::Shape::On;
    }
}

bool Shown(const QWidget* widget) {
    // A viewport counts only when it is visible and some part of it is not clipped away.
    return widget && widget->isVisible() && !widget->visibleRegion().isEmpty();
}

} // namespace

TreeDragController::TreeDragController(Session& session, QTreeView* projectView,
                                       ProjectTreeModel* projectModel, QObject* parent)
    : QObject(parent), m_session(session), m_projectView(projectView),
      m_projectModel(projectModel) {
    // Trees are added by address; the list must not move once filters point into it.
    m_trees.reserve(8);
    // The project tree is always registered first.
    Tree project;
    project.view = projectView;
    project.origin = DragOrigin::Project;
    addTree(std::move(project));
    m_scrollTimer.setInterval(kScrollInterval);
    connect(&m_scrollTimer, &QTimer::timeout, this, &TreeDragController::autoScroll);
    // Single shot and restarted by hoverAt on each change of row, so it fires only after the
    // pointer rests that long on one row.
    m_expandTimer.setSingleShot(true);
    m_expandTimer.setInterval(kExpandDelay);
    connect(&m_expandTimer, &QTimer::timeout, this, &TreeDragController::autoExpand);
}

TreeDragController::~TreeDragController() {
    // Destroyed mid-drag, the application filter and the override cursor set by startDrag are
    // undone here, since endDrag will no longer run.
    if (m_dragging) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

void TreeDragController::addThemeTree(ThemeKind kind, QTreeView* view, ThemeTreeModel* model) {
    Tree tree;
    tree.view = view;
    tree.origin = FactsOf(kind).dragOrigin;
    tree.kind = kind;
    tree.model = model;
    addTree(std::move(tree));
}

void TreeDragController::addFileSource(QAbstractItemView* view,
                                       std::function<std::string()> focusedPath) {
    Tree tree;
    tree.view = view;
    tree.origin = DragOrigin::FileTree;
    tree.path = std::move(focusedPath);
    addTree(std::move(tree));
}

void TreeDragController::addTree(Tree tree) {
    // m_sourceTree, m_pressTree and m_hover.tree point into m_trees, so registering a ninth tree
    // would reallocate the vector and leave them dangling.
    Q_ASSERT(m_trees.size() < m_trees.capacity());
    tree.viewport = tree.view->viewport();
    // File sources get no mark, and targetAt needs one, so they can start drags but never take a
    // drop.
    if (tree.origin != DragOrigin::FileTree)
        tree.mark = new DragDropMark(tree.viewport);
    // Mouse events reach a view through its viewport, so that is where the filter goes.
    tree.viewport->installEventFilter(this);
    m_trees.push_back(std::move(tree));
}

DropMode TreeDragController::dropModeAt(const QAbstractItemView* view, const QPoint& pos) {
    const QModelIndex index = view->indexAt(pos);
    // The empty area below the last row gives Nowhere.
    if (!index.isValid())
        return DropMode::Nowhere;
    const QRect row = view->visualRect(index);
    // The top and bottom quarters mean Above and Below and the middle half On; for a 20-pixel row
    // at top 100 the quarter is 5, so y below 105 is Above, y above 114 is Below and the rest is
    // On.
    const int quarter = row.height() / 4;
    if (pos.y() < row.top() + quarter)
        return DropMode::Above;
    if (pos.y() > row.bottom() - quarter)
        return DropMode::Below;
    return DropMode::On;
}

const TreeDragController::Tree* TreeDragController::treeOfViewport(const QObject* object) const {
    for (const Tree& tree : m_trees)
        if (tree.viewport && tree.viewport == object)
            return &tree;
    return nullptr;
}

// The tree under the pointer; only the trees on the pages shown can take a drop.
const TreeDragController::Tree* TreeDragController::targetAt(const QPoint& globalPos) const {
    for (const Tree& tree : m_trees) {
        QWidget* viewport = tree.viewport;
        if (tree.mark && Shown(viewport) &&
            viewport->rect().contains(viewport->mapFromGlobal(globalPos)))
            return &tree;
    }
    return nullptr;
}

// The dragged item is the focused item of the tree the drag started in.
DragSource TreeDragController::currentSource() const {
    if (!m_sourceTree)
        return {};
    if (m_sourceTree->origin == DragOrigin::FileTree) {
        // With no callback or an empty path there is nothing to drag.
        const std::string path = m_sourceTree->path ? m_sourceTree->path() : std::string();
        return path.empty() ? DragSource{} : FileDrag(path);
    }
    return FocusedDrag(m_session, m_sourceTree->origin);
}

bool TreeDragController::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // During a drag this filter sits on qApp and sees events for every object, not only viewports.
    if (m_dragging) {
        switch (type) {
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A move without the left button means the release was lost somewhere, so the drag is
            // cancelled.
            if (!(mouse->buttons() & Qt::LeftButton))
                finishDrag(false);
            else
                hoverAt(mouse->globalPosition().toPoint());
            // Swallowed, so no view selects or scrolls by itself during the drag.
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // Hover at the release point first, so the drop uses the final position even if no
                // move reported it.
                hoverAt(mouse->globalPosition().toPoint());
                finishDrag(true);
            }
            return true;
        }
        // Other presses, double clicks and the wheel are swallowed during a drag.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                finishDrag(false);
            return true;
        // Leaving the application cancels the drag, and the event still passes on.
        case QEvent::ApplicationDeactivate:
            finishDrag(false);
            return false;
        default:
            return false;
        }
    }
    // Outside a drag only registered viewports matter.
    const Tree* tree = treeOfViewport(watched);
    if (!tree)
        return false;
    switch (type) {
    case QEvent::MouseButtonPress:
        return pressed(tree, static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return movedBeforeDrag(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        // A release clears the pending press, so a later move cannot start a drag from it; the
        // view still gets the click.
        m_pressTree = nullptr;
        return false;
    default:
        return false;
    }
}

bool TreeDragController::pressed(const Tree* tree, QMouseEvent* event) {
    m_pressTree = nullptr;
    // Only a plain left press can start a drag; presses with modifiers are left to the view's
    // selection.
    if (event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return false;
    // The press arrives at the viewport, so its position is already in viewport coordinates.
    const QModelIndex index = tree->view->indexAt(event->position().toPoint());
    if (!index.isValid())
        return false;
    m_pressTree = tree;
    m_pressIndex = index;
    m_pressPos = event->globalPosition().toPoint();
    // The view makes the row current (and so the focused item) as usual.
    return false;
}

// While the button is held over a pressed row the view does not select along the way: the
// row stays the focused item, and the drag starts once the pointer is pulled far enough.
bool TreeDragController::movedBeforeDrag(QMouseEvent* event) {
    if (!m_pressTree || !(event->buttons() & Qt::LeftButton))
        return false;
    const QPoint pos = event->globalPosition().toPoint();
    // Moves shorter, by Manhattan length, than the platform's start distance are swallowed and
    // start nothing.
    if ((pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return true;
    // Only a row the press made current is dragged (not one whose check box or expand
    // button was hit).
    if (m_pressIndex.isValid() && m_pressIndex == m_pressTree->view->currentIndex()) {
        m_sourceTree = m_pressTree;
        const DragSource source = currentSource();
        // A drag needs a project item, a theme node or a file path to carry.
        if (source.item || source.node || !source.path.empty()) {
            startDrag();
            hoverAt(pos);
            return true;
        }
    }
    // A failed start drops the press, so later moves pass to the view until the next press.
    m_pressTree = nullptr;
    m_sourceTree = nullptr;
    return true;
}

void TreeDragController::startDrag() {
    m_dragging = true;
    m_pressTree = nullptr;
    m_hover = {};
    // Forbidden until hoverAt finds an accepting target; this one override cursor is popped in
    // endDrag.
    QApplication::setOverrideCursor(Qt::ForbiddenCursor);
    // Moves and the release may reach any widget (the implicit grab, or a test's events).
    qApp->installEventFilter(this);
    // The scroll timer runs for the whole drag; autoScroll checks the margins itself.
    m_scrollTimer.start();
}

bool TreeDragController::accepts(const Tree& target, const QModelIndex& index,
                                 DropMode mode) const {
    const DragSource source = currentSource();
    // Any target other than the project is a theme tree, since file sources have no mark and are
    // never targets.
    if (target.origin == DragOrigin::Project)
        return CanDropOnProject(source, m_projectModel->itemAt(index), mode);
    return CanDropOnTheme(target.kind, source, target.model->nodeAt(index), mode);
}

void TreeDragController::hoverAt(const QPoint& globalPos) {
    m_lastPos = globalPos;
    Hover hover;
    hover.tree = targetAt(globalPos);
    if (hover.tree) {
        const QPoint pos = hover.tree->view->viewport()->mapFromGlobal(globalPos);
        hover.index = hover.tree->view->indexAt(pos);
        hover.mode = dropModeAt(hover.tree->view, pos);
        hover.accepted = accepts(*hover.tree, hover.index, hover.mode);
    }
    // The expand delay restarts whenever the row changes, moving off every row included.
    if (hover.index != m_hover.index)
        m_expandTimer.start();
    // Leaving a tree hides its mark; showMark handles the new tree's mark.
    if (m_hover.tree && m_hover.tree != hover.tree && m_hover.tree->mark)
        m_hover.tree->mark->hide();
    m_hover = hover;
    showMark();
    Qt::CursorShape shape = Qt::ForbiddenCursor;
    if (m_hover.accepted) {
        const DragSource source = currentSource();
        // The move cursor shows only for a project-to-project drop whose action is Move; every
        // other accepted drop shows the copy cursor.
        const bool moves = source.origin == DragOrigin::Project &&
                           m_hover.tree->origin == DragOrigin::Project &&
                           ProjectDropActionFor(source.item, m_projectModel->itemAt(m_hover.index),
                                                m_hover.mode) == ProjectDropAction::Move;
        shape = moves ? Qt::DragMoveCursor : Qt::DragCopyCursor;
    }
    QApplication::changeOverrideCursor(QCursor(shape));
}

void TreeDragController::showMark() {
    if (!m_hover.tree || !m_hover.tree->mark)
        return;
    DragDropMark* mark = m_hover.tree->mark;
    // A rejected hover or one off any row shows no mark.
    if (!m_hover.accepted || !m_hover.index.isValid()) {
        mark->hide();
        return;
    }
    mark->mark(m_hover.tree->view->visualRect(m_hover.index), ShapeOf(m_hover.mode));
}

void TreeDragController::finishDrag(bool drop) {
    // The hover is copied because endDrag resets m_hover, and the drag is over before the drop's
    // effects run.
    const Hover hover = m_hover;
    endDrag();
    // Only a release over an accepted target drops; every cancel path passes false.
    if (drop && hover.tree && hover.accepted)
        runDrop(hover);
}

void TreeDragController::endDrag() {
    // Does nothing outside a drag, so calling it twice is harmless.
    if (!m_dragging)
        return;
    m_dragging = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    m_scrollTimer.stop();
    m_expandTimer.stop();
    if (m_hover.tree && m_hover.tree->mark)
        m_hover.tree->mark->hide();
    m_hover = {};
}

void TreeDragController::runDrop(const Hover& hover) {
    // The source is read before m_sourceTree is cleared, since currentSource depends on it.
    const DragSource source = currentSource();
    const Tree& target = *hover.tree;
    m_sourceTree = nullptr;
    if (target.origin == DragOrigin::Project) {
        // A refused drop returns without a focus change and without emitting dropped.
        if (!DropOnProject(m_session, source, m_projectModel->itemAt(hover.index), hover.mode))
            return;
        // A theme item or a file dropped on the project hands it the input focus.
        if (source.origin != DragOrigin::Project)
            m_projectView->setFocus();
        // The view's current row follows the session's focused project item after the drop.
        followProject();
    } else {
        if (!DropOnTheme(m_session, target.kind, source, target.model->nodeAt(hover.index),
                         hover.mode))
            return;
        followTheme(target);
    }
    emit dropped();
}

void TreeDragController::followProject() {
    ProjectItem* focused = m_session.GetProject().Focused();
    const QModelIndex index = focused ? m_projectModel->index(focused) : QModelIndex();
    if (!index.isValid())
        return;
    // Set only when it differs, since ClearAndSelect would otherwise reset the selection for
    // nothing.
    if (index != m_projectView->currentIndex())
        m_projectView->selectionModel()->setCurrentIndex(index,
                                                         QItemSelectionModel::ClearAndSelect);
    m_projectView->scrollTo(index);
}

void TreeDragController::followTheme(const Tree& tree) {
    ThemeNode* focused = m_session.TreeOf(tree.kind).Focused();
    const QModelIndex index = focused ? tree.model->index(focused) : QModelIndex();
    if (!index.isValid())
        return;
    tree.view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    tree.view->scrollTo(index);
}

// Near the top or bottom edge of the tree under the pointer, the tree scrolls a line.
void TreeDragController::autoScroll() {
    if (!m_dragging || !m_hover.tree)
        return;
    QWidget* viewport = m_hover.tree->view->viewport();
    const int y = viewport->mapFromGlobal(m_lastPos).y();
    QScrollBar* bar = m_hover.tree->view->verticalScrollBar();
    int step = 0;
    // Inside the margin the bar moves one single step; for a 300-pixel viewport, y below 16
    // scrolls up and y above 284 scrolls down.
    if (y < kScrollMargin)
        step = -bar->singleStep();
    else if (y > viewport->height() - kScrollMargin)
        step = bar->singleStep();
    // No step past either end of the scroll range.
    if (step == 0 || bar->value() + step < bar->minimum() || bar->value() + step > bar->maximum())
        return;
    bar->setValue(bar->value() + step);
    // Rows have moved under the pointer, so the hover is worked out anew.
    hoverAt(m_lastPos);
}

// A closed row the pointer rests on opens, so the drop can go into it.
void TreeDragController::autoExpand() {
    if (!m_dragging || !m_hover.tree || !m_hover.index.isValid())
        return;
    // Views are registered as QAbstractItemView; only a QTreeView can expand.
    auto* view = qobject_cast<QTreeView*>(m_hover.tree->view);
    // Only a closed row that has children opens.
    if (view && !view->isExpanded(m_hover.index) && view->model()->hasChildren(m_hover.index)) {
        view->expand(m_hover.index);
        // Opening shifts the rows below, so the hover is worked out again.
        hoverAt(m_lastPos);
    }
}

} // namespace plimo
