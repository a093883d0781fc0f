#include "gui/common/TreeViewStyle.h"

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

} // namespace plimo
