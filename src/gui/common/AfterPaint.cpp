#include "gui/common/AfterPaint.h"

#include <QEvent>
#include <QTimer>

namespace plimo {

namespace {

class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, std::function<void()> then)
        : QObject(widget), m_then(std::move(then)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_then) {
            // After the paint has finished, not inside it.
            QTimer::singleShot(0, parent(), std::move(m_then));
            m_then = nullptr;
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
};

} // namespace

void RunAfterNextPaint(QWidget* widget, std::function<void()> then) {
    // A widget not on the screen gets no paint to wait for.
    if (!widget->isVisible()) {
        QTimer::singleShot(0, widget, std::move(then));
        return;
    }
    widget->installEventFilter(new PaintWatch(widget, std::move(then)));
    widget->update();
}

} // namespace plimo
