/*
 * Draws item-view check indicators as radio buttons and hands every element on to TreeViewStyle.
 */
#include "gui/pickers/RadioMarkStyle.h"

namespace plimo {

void RadioMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    // Only the element changes; the option keeps its check state.
    if (element == PE_IndicatorItemViewItemCheck)
        element = PE_IndicatorRadioButton;
    TreeViewStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace plimo
