#include "gui/common/TreeViewStyle.h"

#include <QHeaderView>
#include <QTreeView>

namespace plimo {

TreeViewStyle::TreeViewStyle(QObject* owner) {
    setParent(owner);
}

int TreeViewStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    if (hint == SH_ItemView_ShowDecorationSelected)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QTreeView* NewTreeView(QWidget* parent, const QString& name) {
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    view->setHeaderHidden(true);
    view->setUniformRowHeights(true);
    view->setStyle(new TreeViewStyle(view));
    // Widths come from the items' size hints, so long texts scroll sideways.
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->header()->setStretchLastSection(false);
    return view;
}

} // namespace plimo
