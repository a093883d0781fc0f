#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>

class QProgressBar;
class QStatusBar;

namespace plimo {

// Keeps the window answering while a long file read runs on the GUI thread: the read's
// progress hook lets events through now and then, a progress bar shows once the read has
// taken more than half a second, and Esc (or closing the window) stops the read. Other
// input is held back meanwhile, since nothing may touch the tree while it is being filled.
class ReadProgressWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int kShowAfterMs = 500;

    explicit ReadProgressWatch(QStatusBar* bar, QObject* parent = nullptr);

    // Milliseconds from any fixed start; the watch times a read by it.
    using Clock = std::function<qint64()>;

    // Runs the read (or any long work that reports its progress the same way) with the
    // window kept answering; false when the user stopped it. The bar names the work.
    bool run(const std::function<void()>& read, const QString& what = QStringLiteral("Reading"));
    // Times reads by another clock (tests drive the watch with one of their own).
    void setClock(Clock clock) { m_now = std::move(clock); }
    bool running() const { return m_running; }
    QProgressBar* progressBar() const { return m_bar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Progress(std::size_t done, std::size_t total);

    QProgressBar* m_bar = nullptr;
    QElapsedTimer m_wall;
    Clock m_now;
    qint64 m_started = 0;
    qint64 m_lastPump = 0;
    bool m_running = false;
    bool m_cancelled = false;
};

} // namespace plimo
