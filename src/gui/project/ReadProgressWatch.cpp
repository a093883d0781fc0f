#include "gui/project/ReadProgressWatch.h"

#include "core/project/LoadProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QStatusBar>

namespace plimo {

namespace {

// Events are let through this often: a window that repaints at about 30 frames a second
// feels alive, and pumping more often only slows the read.
constexpr qint64 kPumpEveryMs = 33;
constexpr int kSteps = 1000;

bool IsHeldInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

ReadProgressWatch::ReadProgressWatch(QStatusBar* bar, QObject* parent) : QObject(parent) {
    m_bar = new QProgressBar(bar);
    m_bar->setObjectName(QStringLiteral("ReadProgress"));
    m_bar->setRange(0, kSteps);
    m_bar->setMaximumWidth(260);
    bar->addPermanentWidget(m_bar);
    m_bar->hide();
    m_wall.start();
    m_now = [this] { return m_wall.elapsed(); };
}

bool ReadProgressWatch::run(const std::function<void()>& read, const QString& what) {
    if (m_running) { // a read started while one runs has no window events of its own
        read();
        return true;
    }
    m_bar->setFormat(what + QStringLiteral(" %p% (Esc stops)"));
    m_bar->setValue(0);
    m_running = true;
    m_cancelled = false;
    m_started = m_now();
    m_lastPump = 0;
    ReadProgressScope scope(
        [this](std::size_t done, std::size_t total) { return Progress(done, total); });
    struct Restore {
        ReadProgressWatch& watch;
        ~Restore() {
            watch.m_bar->hide();
            watch.m_running = false;
        }
    } restore{*this};
    read();
    return !m_cancelled;
}

bool ReadProgressWatch::Progress(std::size_t done, std::size_t total) {
    const qint64 now = m_now() - m_started;
    if (m_cancelled || now - m_lastPump < kPumpEveryMs)
        return !m_cancelled;
    m_lastPump = now;
    if (now >= kShowAfterMs) {
        if (total > 0)
            m_bar->setValue(int(double(done) / double(total) * kSteps));
        m_bar->show();
    }
    // Input is held only while the read lets events through: a message the read shows on
    // its own (a file it cannot read) takes the user's answer as always.
    qApp->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(this);
    return !m_cancelled;
}

bool ReadProgressWatch::eventFilter(QObject* watched, QEvent* event) {
    if (!m_running)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_cancelled = true;
        return true;
    }
    // Closing the window while it reads stops the read; the window stays for a second try.
    if (event->type() == QEvent::Close && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        m_cancelled = true;
        event->ignore();
        return true;
    }
    return IsHeldInput(event->type()) || QObject::eventFilter(watched, event);
}

} // namespace plimo
