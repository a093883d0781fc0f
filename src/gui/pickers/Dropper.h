#pragma once

#include <QColor>
#include <QDBusConnection>
#include <QLabel>
#include <optional>

namespace plimo {

// The dropper image: press on it, move anywhere on the screen, release. A small square
// follows the pointer and shows the pixel under it; the release takes the last pixel
// shown. Where the screen cannot be read (a Wayland session), it says so and takes nothing.
class Dropper : public QLabel {
    Q_OBJECT
public:
    explicit Dropper(QWidget* parent = nullptr);
    ~Dropper() override;

    // The square that follows the pointer while the button is held (tests look at it).
    QWidget* square() const { return m_square; }
    // The pixel of the screen at a global position, when the screen can be read.
    static std::optional<QColor> PixelAt(const QPoint& global);
    // Where the screen cannot be read, a press asks the desktop portal instead (on a
    // Wayland session; the tests turn it on with a bus of their own).
    void usePortal(const QDBusConnection& bus);

signals:
    void colorTaken(const QColor& color);
    // Why no color could be taken, for the status bar.
    void unavailable(const QString& reason);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Follow(const QPoint& global);

    void AskPortal();

    QWidget* m_square = nullptr;
    std::optional<QDBusConnection> m_portalBus;
    std::optional<QColor> m_shown;
    bool m_active = false;
};

// The dropper's picture, drawn here: a pipette tilted to the lower left, its tip the hot spot.
QPixmap DropperPicture(int size);

} // namespace plimo
