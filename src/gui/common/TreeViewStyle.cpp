/*
 * Provides the proxy style that tree views get from NewTreeView or FollowTreeLook. drawPrimitive
 * takes over only the branch indicator, drawing lines and an expand button from the settings that
 * TreeLook stored on the widget. sizeFromContents raises item heights to the stored row height,
 * and styleHint turns off the selection fill of the decoration area; everything else goes to the
 * base style.
 */
#include "gui/common/TreeViewStyle.h"

#include "gui/common/TreeLook.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOption>
#include <QTreeView>

namespace plimo {

namespace {

constexpr int kButtonSize = 9;

// Draws the button centered in area. It is a filled triangle pointing down when open and right
// when closed, or, for any other style, a box holding a minus sign that gets a vertical stroke
// when closed.
void DrawButton(QPainter* painter, const QRect& area, bool open, ButtonStyle style,
                const QPalette& palette) {
    const QPoint c = area.center();
    painter->setPen(QPen(palette.color(QPalette::Text), 1));
    if (style == ButtonStyle::Triangle) {
        QPolygon arrow;
        if (open)
            arrow << QPoint(c.x() - 4, c.y() - 2) << QPoint(c.x() + 4, c.y() - 2)
                  << QPoint(c.x(), c.y() + 2);
        else
            arrow << QPoint(c.x() - 2, c.y() - 4) << QPoint(c.x() - 2, c.y() + 4)
                  << QPoint(c.x() + 2, c.y());
        painter->setBrush(palette.color(QPalette::Text));
        painter->drawPolygon(arrow);
        return;
    }
    // With a 1-pixel pen, drawRect of a width-8 rect covers 9 pixels, so the box spans from c
    // minus 4 to c plus 4.
    const QRect box(c.x() - kButtonSize / 2, c.y() - kButtonSize / 2, kButtonSize - 1,
                    kButtonSize - 1);
    painter->setBrush(palette.color(QPalette::Base));
    painter->setPen(palette.color(QPalette::Mid));
    painter->drawRect(box);
    painter->setPen(palette.color(QPalette::Text));
    painter->drawLine(c.x() - 2, c.y(), c.x() + 2, c.y());
    if (!open)
        painter->drawLine(c.x(), c.y() - 2, c.x(), c.y() + 2);
}

} // namespace

TreeViewStyle::TreeViewStyle(QObject* owner) {
    setParent(owner);
}

int TreeViewStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
    if (hint == SH_ItemView_ShowDecorationSelected)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void TreeViewStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    // A null option has no rect or state to draw from, so it also goes to the base style.
    if (element != PE_IndicatorBranch || !option) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    const QRect& r = option->rect;
    const QPoint c = r.center();
    const bool button = option->state & State_Children;
    if (TreeLinesShown(widget)) {
        const Qt::PenStyle pen =
            TreeLineStyle(widget) == LineStyle::Solid ? Qt::SolidLine : Qt::DotLine;
        painter->setPen(QPen(option->palette.color(QPalette::Mid), 1, pen));
        // When the row has a button, its lines stop 5 pixels from the center, so they meet the
        // box's edge instead of crossing it.
        const int gap = button ? kButtonSize / 2 + 1 : 0;
        if (option->state & State_Item) {
            painter->drawLine(c.x() + gap, c.y(), r.right(), c.y());
            painter->drawLine(c.x(), r.top(), c.x(), c.y() - gap);
        }
        if (option->state & State_Sibling)
            painter->drawLine(c.x(), (option->state & State_Item) ? c.y() + gap : r.top(), c.x(),
                              r.bottom());
    }
    if (button)
        DrawButton(painter, r, option->state & State_Open, TreeButtonStyle(widget),
                   option->palette);
    painter->restore();
}

QSize TreeViewStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                      const QSize& size, const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_ItemViewItem)
        result.setHeight(std::max(result.height(), TreeNodeHeight(widget)));
    return result;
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
