/*
 * Draws the tool tips of tool-bar buttons in the tree look's colours. ColorHint is a frameless
 * tool-tip window that paints a bordered box and its text in two colours, a leading name part and
 * the rest; PropertyHint and SelectorHint change where the name ends and what text shows.
 * HintWindows filters every application event and answers a button's tool-tip request with one of
 * three lazily made windows, chosen by the bar's object name. It hides that window on timeout,
 * when its button is left or hidden, or on any press, key, wheel or deactivation. Colours set on
 * it reach both existing windows and ones made later.
 */
#include "gui/themes/ColorHints.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

namespace plimo {

namespace {

// Lays the text out in lines no wider than width; gives the size the lines take.
QSizeF LayOut(QTextLayout& layout, qreal width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal height = 0;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return {widest, height};
}

} // namespace

ColorHint::ColorHint(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    // The hint neither takes focus when shown nor catches the pointer.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ColorHint::setColors(const TreeColors& colors) {
    m_colors = colors;
    update();
}

void ColorHint::setText(const QString& text) {
    m_text = text;
    // Resized at once, so the size follows the new text before the next show.
    resize(sizeHint());
    update();
}

QColor ColorHint::textColor() const {
    return m_colors.text(palette());
}

QSize ColorHint::TextSize() const {
    QTextLayout layout(shownText(), font());
    const QSizeF size = LayOut(layout, kMaxTextWidth);
    // Rounded up so no fraction of a line is cut off.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

QSize ColorHint::sizeHint() const {
    const QSize text = TextSize();
    return {text.width() + 2 * kLeft, text.height() + 2 * kTop};
}

void ColorHint::showAt(const QPoint& globalPos) {
    resize(sizeHint());
    QPoint place = globalPos;
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // Clamps the window inside the screen's free area: with the area's right edge at 1919, a
        // 200-wide hint asked at x 1800 moves to 1719. With no screen at the point, it goes where
        // asked.
        place.setX(std::max(area.left(), std::min(place.x(), area.right() - width())));
        place.setY(std::max(area.top(), std::min(place.y(), area.bottom() - height())));
    }
    move(place);
    show();
    raise();
}

void ColorHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(textColor());
    painter.setBrush(m_colors.hint(palette()));
    // The rectangle is shrunk by one so the pen's right and bottom edges fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    QTextLayout layout(shownText(), font());
    QTextCharFormat plain;
    plain.setForeground(textColor());
    QTextCharFormat name;
    name.setForeground(nameColor());
    // Clamped so that a name longer than the shown text, as after SelectorHint cuts it, keeps both
    // ranges inside the text; the first named characters take nameColor and the rest the text
    // colour.
    const int named = std::min(nameLength(), int(shownText().size()));
    QList<QTextLayout::FormatRange> formats;
    formats.append({0, named, name});
    formats.append({named, int(shownText().size()) - named, plain});
    layout.setFormats(formats);
    LayOut(layout, kMaxTextWidth);
    layout.draw(&painter, QPointF(kLeft, kTop));
}

int PropertyHint::nameLength() const {
    const qsizetype colon = text().indexOf(QLatin1Char(':'));
    // "color: red" gives 5; with no colon, the whole text is the name.
    return int(colon < 0 ? text().size() : colon);
}

QString SelectorHint::shownText() const {
    const qsizetype dash = text().indexOf(QLatin1String(" -"));
    // "h1 - heading" shows "h1"; with no " -", the whole text shows.
    return dash < 0 ? text() : text().left(dash);
}

HintWindows::HintWindows(QWidget* owner) : QObject(owner), m_owner(owner) {
    m_hideTimer = new QTimer(this);
    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &HintWindows::hideHint);
    // Application-wide, so tool tips of buttons made later are caught too; it is removed in the
    // destructor.
    qApp->installEventFilter(this);
}

HintWindows::~HintWindows() {
    qApp->removeEventFilter(this);
}

void HintWindows::setColors(const TreeColors& colors) {
    m_colors = colors;
    for (const QPointer<ColorHint>& window : m_windows)
        if (window)
            window->setColors(colors);
}

// Only tool buttons whose parent is a tool bar get a hint; buttons on any bar other than the two
// named ones get the plain ColorHint.
HintWindows::Kind HintWindows::KindFor(const QWidget* widget) {
    if (!qobject_cast<const QToolButton*>(widget))
        return Kind::None;
    const auto* bar = qobject_cast<const QToolBar*>(widget->parentWidget());
    if (!bar)
        return Kind::None;
    if (bar->objectName() == QLatin1String("SelectorsToolbar"))
        return Kind::Selector;
    if (bar->objectName() == QLatin1String("PropertiesToolbar"))
        return Kind::Property;
    return Kind::Color;
}

ColorHint* HintWindows::WindowOf(Kind kind) {
    // Slots: 0 for colour, 1 for property, 2 for selector.
    const int i = kind == Kind::Selector ? 2 : kind == Kind::Property ? 1 : 0;
    if (!m_windows[i]) {
        ColorHint* window = nullptr;
        if (kind == Kind::Selector)
            window = new SelectorHint(m_owner);
        else if (kind == Kind::Property)
            window = new PropertyHint(m_owner);
        else
            window = new ColorHint(m_owner);
        // The name is the class name without its namespace, e.g. plimo::SelectorHint gives
        // SelectorHint.
        window->setObjectName(QString::fromLatin1(window->metaObject()->className())
                                  .section(QLatin1String("::"), -1));
        window->setColors(m_colors);
        m_windows[i] = window;
    }
    return m_windows[i];
}

ColorHint* HintWindows::shown() const {
    return m_shown && m_shown->isVisible() ? m_shown.data() : nullptr;
}

bool HintWindows::showHint(QWidget* widget, const QPoint& globalPos) {
    const Kind kind = KindFor(widget);
    // Returning false leaves the event to Qt's own tool-tip handling.
    if (kind == Kind::None || widget->toolTip().isEmpty())
        return false;
    ColorHint* window = WindowOf(kind);
    if (m_shown && m_shown != window)
        m_shown->hide();
    // Uses the tool-tip label's font, so the hint matches the desktop's tips.
    window->setFont(QApplication::font("QTipLabel"));
    window->setText(widget->toolTip());
    // Below the pointer, as the desktop's tool tips are.
    window->showAt(globalPos + QPoint(2, 20));
    m_shown = window;
    m_target = widget;
    // Each showing restarts the timer, so the hint hides kHidePause after the latest one.
    m_hideTimer->start(kHidePause);
    return true;
}

void HintWindows::hideHint() {
    m_hideTimer->stop();
    if (m_shown)
        m_shown->hide();
    m_shown = nullptr;
    m_target = nullptr;
}

bool HintWindows::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            // Returning true consumes the event, so Qt shows no tool tip of its own over ours.
            if (showHint(widget, static_cast<QHelpEvent*>(event)->globalPos()))
                return true;
            // A tip asked for by another widget that gets no hint ends ours.
            if (m_shown && widget != m_target)
                hideHint();
        }
        break;
    case QEvent::Leave:
    case QEvent::Hide:
        if (watched == m_target)
            hideHint();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    // Any press, key, wheel turn or switch away from the application ends the hint.
    case QEvent::ApplicationDeactivate:
        if (m_shown)
            hideHint();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace plimo
