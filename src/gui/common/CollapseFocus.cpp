/*
 * Keeps a visible current row: when a node collapses while the current index lies below it, the
 * current index moves to that node.
 */
#include "gui/common/CollapseFocus.h"

#include <QTreeView>

namespace plimo {

namespace {

bool IsInside(QModelIndex index, const QModelIndex& ancestor) {
    // Starts at the parent, so a current index on the collapsed node itself is left alone.
    for (index = index.parent(); index.isValid(); index = index.parent())
        if (index == ancestor)
            return true;
    return false;
}

} // namespace

void FocusCollapsedNodes(QTreeView* view) {
    QObject::connect(view, &QTreeView::collapsed, view, [view](const QModelIndex& collapsed) {
        if (IsInside(view->currentIndex(), collapsed))
            view->setCurrentIndex(collapsed);
    });
}

} // namespace plimo
