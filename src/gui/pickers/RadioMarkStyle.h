#pragma once

#include "gui/common/TreeViewStyle.h"

namespace plimo {

// A list whose items are chosen one at a time draws its marks as radio buttons: the
// check indicator of its rows is drawn as the style's radio button, in the same place. It is
// a tree style still, so the options' tree look keeps it when it reaches the list.
class RadioMarkStyle : public TreeViewStyle {
    Q_OBJECT
public:
    using TreeViewStyle::TreeViewStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace plimo
