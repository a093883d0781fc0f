#pragma once

#include <QProxyStyle>

namespace plimo {

// A list whose items are chosen one at a time draws its marks as radio buttons: the
// check indicator of its rows is drawn as the style's radio button, in the same place.
class RadioMarkStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace plimo
