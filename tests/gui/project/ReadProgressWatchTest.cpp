#include "gui/project/ReadProgressWatch.h"

#include "core/project/LoadProgress.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <functional>

using namespace plimo;

namespace {

// Stands in for a long read of `ms` milliseconds on the watch's clock, which only the read
// moves on: ten milliseconds a step, asking the progress answer at each as the reader does,
// with `step` called first (the checks made while the read runs). Returns whether the answer
// stopped it; `reached` is the last step's time.
bool FakeRead(qint64& clock, qint64 ms, const std::function<void(qint64)>& step,
              qint64* reached = nullptr) {
    const qint64 start = clock;
    for (qint64 t = 0; t <= ms; t += 10) {
        clock = start + t;
        if (reached)
            *reached = t;
        step(t);
        const LoadProgress& progress = ReadProgressScope::Current();
        if (progress && !progress(std::size_t(t), std::size_t(ms)))
            return true;
    }
    return false;
}

void PostKey(QWidget* to, Qt::Key key, const QString& text = {}) {
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

} // namespace

class ReadProgressWatchTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_window = std::make_unique<QMainWindow>();
        m_edit = new QLineEdit;
        m_window->setCentralWidget(m_edit);
        m_watch = new ReadProgressWatch(m_window->statusBar(), m_window.get());
        m_watch->setClock([this] { return m_now; });
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_edit->setFocus();
    }
    void cleanup() { m_window.reset(); }

    // A read shorter than the wait shows no bar at any time while it runs, yet lets events
    // through.
    void aShortReadShowsNothing() {
        bool shown = false;
        int delivered = 0;
        int deliveredDuringRead = 0;
        QMetaObject::invokeMethod(
            this, [&] { ++delivered; }, Qt::QueuedConnection);
        QVERIFY(m_watch->run([&] {
            QVERIFY(!FakeRead(m_now, ReadProgressWatch::kShowAfterMs - 100, [&](qint64) {
                shown = shown || m_watch->progressBar()->isVisible();
                deliveredDuringRead = delivered;
            }));
        }));
        QVERIFY(!shown);
        QCOMPARE(deliveredDuringRead, 1);
        QVERIFY(!m_watch->progressBar()->isVisible());
    }

    // A long read shows its bar from shortly after the wait to its end, moving on with the
    // read, and hides it after; events reach the window meanwhile.
    void aLongReadShowsItsProgressWhileItRuns() {
        QList<qint64> shownAt;
        int lastValue = 0;
        int delivered = 0;
        QMetaObject::invokeMethod(
            this, [&] { ++delivered; }, Qt::QueuedConnection);
        QVERIFY(m_watch->run([&] {
            QVERIFY(!FakeRead(m_now, 900, [&](qint64 t) {
                if (m_watch->progressBar()->isVisible())
                    shownAt.push_back(t);
                lastValue = m_watch->progressBar()->value();
            }));
        }));
        QVERIFY(!shownAt.isEmpty());
        QVERIFY(shownAt.first() >= ReadProgressWatch::kShowAfterMs);
        QVERIFY(shownAt.first() <= ReadProgressWatch::kShowAfterMs + 100);
        QCOMPARE(shownAt.last(), 900);
        QVERIFY(lastValue > 900); // of 1000: the bar follows the read's progress
        QCOMPARE(delivered, 1);
        QVERIFY(!m_watch->progressBar()->isVisible());
        QVERIFY(!ReadProgressScope::Current());
    }

    // Esc stops the read at the next moment it lets events through; other keys typed
    // meanwhile reach nothing, since nothing may change while the read runs. Afterwards
    // input flows as before.
    void escStopsTheReadAndOtherInputIsHeld() {
        bool stopped = false;
        qint64 reached = 0;
        QVERIFY(!m_watch->run([&] {
            stopped = FakeRead(
                m_now, 5000,
                [&](qint64 t) {
                    if (t == 100)
                        for (QChar c : QStringLiteral("abc"))
                            PostKey(m_edit, Qt::Key(c.toUpper().unicode()), c);
                    if (t == 200)
                        PostKey(m_edit, Qt::Key_Escape);
                },
                &reached);
        }));
        QVERIFY(stopped);
        QVERIFY(reached >= 200 && reached < 300);
        QCOMPARE(m_edit->text(), QString());
        QTest::keyClicks(m_edit, "ok");
        QCOMPARE(m_edit->text(), QStringLiteral("ok"));
    }

private:
    std::unique_ptr<QMainWindow> m_window;
    QLineEdit* m_edit = nullptr;
    ReadProgressWatch* m_watch = nullptr;
    qint64 m_now = 0; // the watch's clock
};

QTEST_MAIN(ReadProgressWatchTest)
#include "ReadProgressWatchTest.moc"
