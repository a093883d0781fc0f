#pragma once

#include "core/app/DropCommands.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class QAbstractItemView;
class QMouseEvent;
class QTreeView;

namespace plimo {

class DragDropMark;
class ProjectTreeModel;
class Session;
class ThemeTreeModel;

// Drag and drop between the project tree and the theme trees (and from the Files page into
// the project). Pulling a row past the drag distance drags the tree's focused item; over a
// row the pointer's height in it picks the drop mode (upper quarter above, lower quarter
// below, else on), the cursor and a mark show whether the drop is taken, and releasing the
// button runs the core's drop, which asks its menus through SessionUi. The views follow
// the new focus afterwards.
//
// The drag is tracked here from the views' own mouse events rather than through QDrag: all
// four trees live in one window, and a QDrag's platform loop cannot be driven on the
// offscreen platform the tests run on, while these events can.
class TreeDragController : public QObject {
    Q_OBJECT
public:
    TreeDragController(Session& session, QTreeView* projectView, ProjectTreeModel* projectModel,
                       QObject* parent = nullptr);
    ~TreeDragController() override;

    // A theme tree takes part as a source and a target.
    void addThemeTree(ThemeKind kind, QTreeView* view, ThemeTreeModel* model);
    // The Files page starts drags of the file its focused row stands for (empty: none).
    void addFileSource(QAbstractItemView* view, std::function<std::string()> focusedPath);

    bool dragging() const { return m_dragging; }
    // Whether the drop under the pointer would be taken (false when not dragging).
    bool accepted() const { return m_dragging && m_hover.accepted; }
    DropMode hoverMode() const { return m_hover.mode; }

    // The drop mode of a point of a view's viewport: by its height in the row under it.
    static DropMode dropModeAt(const QAbstractItemView* view, const QPoint& pos);

signals:
    // A drop has run (the refreshes of the core are done, the views follow).
    void dropped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tree {
        QAbstractItemView* view = nullptr;
        // Kept apart from the view: events reach the filter while a window's trees are torn
        // down one by one, when a view may already be gone and must not be asked for it.
        QPointer<QWidget> viewport;
        DragOrigin origin = DragOrigin::Other;
        ThemeKind kind = ThemeKind::Selectors;
        ThemeTreeModel* model = nullptr;   // theme trees only
        std::function<std::string()> path; // the Files page only
        DragDropMark* mark = nullptr;      // targets only
    };
    struct Hover {
        const Tree* tree = nullptr;
        QPersistentModelIndex index;
        DropMode mode = DropMode::Nowhere;
        bool accepted = false;
    };

    void addTree(Tree tree);
    const Tree* treeOfViewport(const QObject* object) const;
    const Tree* targetAt(const QPoint& globalPos) const;
    DragSource currentSource() const;

    bool pressed(const Tree* tree, QMouseEvent* event);
    bool movedBeforeDrag(QMouseEvent* event);
    void startDrag();
    void hoverAt(const QPoint& globalPos);
    bool accepts(const Tree& target, const QModelIndex& index, DropMode mode) const;
    void showMark();
    void finishDrag(bool drop);
    void endDrag();
    void runDrop(const Hover& hover);
    void followProject();
    void followTheme(const Tree& tree);
    void autoScroll();
    void autoExpand();

    Session& m_session;
    QTreeView* m_projectView;
    ProjectTreeModel* m_projectModel;
    std::vector<Tree> m_trees;

    // A press that may become a drag.
    const Tree* m_pressTree = nullptr;
    QPersistentModelIndex m_pressIndex;
    QPoint m_pressPos; // global
    bool m_dragging = false;
    const Tree* m_sourceTree = nullptr;
    Hover m_hover;
    QPoint m_lastPos; // global
    QTimer m_scrollTimer;
    QTimer m_expandTimer;
};

} // namespace plimo
