/*
 * Implements the color dropper: a label that draws its own pipette picture and lets the user take
 * a color from anywhere on the screen. A left press grabs the cursor with the pipette picture and
 * shows a small borderless square; each move reads the pixel under the pointer and paints the
 * square with it. The release emits the last color read, or a reason when none could be read.
 * Where a portal bus is set or the platform is Wayland, the press hands the whole pick to a
 * PortalColorPicker, whose answer arrives later through its picked or failed signal.
 */
#include "gui/pickers/Dropper.h"

#include "gui/pickers/PortalColorPicker.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>

namespace plimo {

namespace {

// The square's side in pixels. With the offset below, the square covers 16 to 32 pixels right of
// the pointer and 16 to 32 pixels above it, so the pixel being read stays uncovered.
constexpr int kSquare = 16;
// The square sits right of and above the pointer, so it never hides the pixel read.
const QPoint kSquareOffset(16, -32);

// Qt's Wayland platform plugins all have names beginning with "wayland", so a prefix test catches
// every one of them.
bool ScreenCannotBeRead() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

// Everything is drawn in a 32-unit space scaled to the pixmap, so size 20 scales by 0.625. The
// origin moves to (2, 30) and the axes turn so that x runs from the tip toward the upper right.
// The tip therefore lies at (2, 30) of a 32-pixel picture, which is the cursor hot spot given at
// the press.
QPixmap DropperPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // Drawn from the tip (lower left) up to the bulb (upper right).
    p.translate(2, 30);
    // On screen y grows downward, so a negative angle turns the x axis from pointing right to
    // pointing up and right.
    p.rotate(-45);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(235, 240, 248));
    p.drawRoundedRect(QRectF(2, -2.5, 18, 5), 1.5, 1.5); // the glass tube
    p.setBrush(QColor(70, 70, 80));
    p.drawRect(QRectF(20, -4.5, 4, 9));                   // the collar
    p.drawRoundedRect(QRectF(24, -3.5, 12, 7), 3.5, 3.5); // the bulb
    QPainterPath tip;
    tip.moveTo(0, 0);
    tip.lineTo(2.5, -1.8);
    tip.lineTo(2.5, 1.8);
    tip.closeSubpath();
    p.setBrush(Qt::black);
    p.drawPath(tip);
    return pixmap;
}

// The square is a parentless tool-tip window, so it can be placed anywhere on the desktop, outside
// this label and its window. It is also never activated, so the window that holds the dropper
// keeps the focus.
Dropper::Dropper(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("DropImage"));
    setPixmap(DropperPicture(20));
    setToolTip(QStringLiteral("Color Picker"));
    setStatusTip(QStringLiteral("Color Picker"));
    setCursor(Qt::PointingHandCursor);
    m_square = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                        Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    m_square->setObjectName(QStringLiteral("DropWindow"));
    m_square->setAttribute(Qt::WA_ShowWithoutActivating);
    m_square->setAutoFillBackground(true);
    m_square->resize(kSquare, kSquare);
}

// The square has no Qt parent, so nothing else deletes it.
Dropper::~Dropper() {
    delete m_square;
}

// grabWindow with window id 0 takes coordinates relative to its screen, so the global point is
// shifted by that screen's top-left corner. For example, a screen at (1920, 0) and a global point
// (2000, 50) give (80, 50). A point outside every screen falls back to the primary screen. Any
// grab that yields no pixel gives nullopt.
std::optional<QColor> Dropper::PixelAt(const QPoint& global) {
    if (ScreenCannotBeRead())
        return std::nullopt;
    QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    const QPoint at = global - screen->geometry().topLeft();
    const QImage image = screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return std::nullopt;
    return image.pixelColor(0, 0);
}

void Dropper::mousePressEvent(QMouseEvent* event) {
    // A second press while a pick runs, or any other button, gets the label's usual handling.
    if (event->button() != Qt::LeftButton || m_active) {
        QLabel::mousePressEvent(event);
        return;
    }
    // The portal takes over the whole pick: no square, no override cursor and no m_active. The
    // color comes later through its signals.
    if (m_portalBus || ScreenCannotBeRead()) {
        AskPortal();
        return;
    }
    m_active = true;
    // Clearing the last pick makes the release read afresh when the pointer never moves.
    m_shown.reset();
    QApplication::setOverrideCursor(QCursor(DropperPicture(32), 2, 30));
    // The square is placed and colored before it is shown, so it never appears at its old place or
    // in its old color.
    Follow(event->globalPosition().toPoint());
    m_square->show();
}

void Dropper::mouseMoveEvent(QMouseEvent* event) {
    if (m_active)
        Follow(event->globalPosition().toPoint());
    else
        QLabel::mouseMoveEvent(event);
}

void Dropper::mouseReleaseEvent(QMouseEvent* event) {
    // Releases of other buttons, or releases outside a pick, go to the label.
    if (!m_active || event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    m_active = false;
    QApplication::restoreOverrideCursor();
    m_square->hide();
    // A release without any move still takes the pixel under the pointer.
    if (!m_shown)
        m_shown = PixelAt(event->globalPosition().toPoint());
    // m_shown keeps the last pixel that could be read. A move over a place that cannot be read
    // does not clear it.
    if (m_shown)
        emit colorTaken(*m_shown);
    else
        emit unavailable(QStringLiteral("The screen could not be read: no color was taken"));
}

void Dropper::usePortal(const QDBusConnection& bus) {
    m_portalBus = bus;
}

// A new picker is made for every press and parented to the dropper. Whichever answer comes first
// deletes it with deleteLater, because the picker is still inside its own signal then. Without
// usePortal, the session bus is used.
void Dropper::AskPortal() {
    auto* portal = new PortalColorPicker(m_portalBus.value_or(QDBusConnection::sessionBus()), this);
    connect(portal, &PortalColorPicker::picked, this, [this, portal](const QColor& color) {
        portal->deleteLater();
        emit colorTaken(color);
    });
    connect(portal, &PortalColorPicker::failed, this, [this, portal](const QString& reason) {
        portal->deleteLater();
        emit unavailable(reason);
    });
    portal->pick();
}

// The square moves on every call, but its color changes only when the pixel could be read.
void Dropper::Follow(const QPoint& global) {
    m_square->move(global + kSquareOffset);
    if (auto pixel = PixelAt(global)) {
        m_shown = pixel;
        QPalette palette = m_square->palette();
        palette.setColor(QPalette::Window, *pixel);
        m_square->setPalette(palette);
    }
}

} // namespace plimo
