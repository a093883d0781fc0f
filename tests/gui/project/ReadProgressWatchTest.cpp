#include "gui/project/ReadProgressWatch.h"

#include "core/project/LoadProgress.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace plimo;

namespace {

// Stands in for a long read: asks the progress answer, as the reader does, until the time
// is up or the answer says stop. Returns whether it was stopped.
bool SlowRead(qint64 ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        const LoadProgress& progress = ReadProgressScope::Current();
        if (progress && !progress(std::size_t(clock.elapsed()), std::size_t(ms)))
            return true;
        QTest::qSleep(2);
    }
    return false;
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
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_edit->setFocus();
    }
    void cleanup() { m_window.reset(); }

    // A short read shows nothing; a long one shows its bar while it runs, hides it after,
    // and lets timers and paints through meanwhile.
    void longReadsShowTheirProgress() {
        QVERIFY(m_watch->run([] { QVERIFY(!SlowRead(100)); }));
        QVERIFY(!m_watch->progressBar()->isVisible());

        bool barShown = false;
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            ++ticks;
            barShown = barShown || m_watch->progressBar()->isVisible();
        });
        tick.start(50);
        QVERIFY(m_watch->run([] { QVERIFY(!SlowRead(900)); }));
        QVERIFY(barShown);
        QVERIFY(ticks >= 5);
        QVERIFY(!m_watch->progressBar()->isVisible());
        QVERIFY(!ReadProgressScope::Current());
    }

    // Esc stops the read; other keys typed meanwhile reach nothing, since nothing may change
    // while the read runs. Afterwards input flows as before.
    void escStopsTheReadAndOtherInputIsHeld() {
        bool stopped = false;
        QTimer::singleShot(100, this, [&] { QTest::keyClicks(m_edit, "abc"); });
        QTimer::singleShot(200, this, [&] { QTest::keyClick(m_edit, Qt::Key_Escape); });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!m_watch->run([&] { stopped = SlowRead(5000); }));
        QVERIFY(stopped);
        QVERIFY(clock.elapsed() < 4000);
        QCOMPARE(m_edit->text(), QString());
        QTest::keyClicks(m_edit, "ok");
        QCOMPARE(m_edit->text(), QStringLiteral("ok"));
    }

private:
    std::unique_ptr<QMainWindow> m_window;
    QLineEdit* m_edit = nullptr;
    ReadProgressWatch* m_watch = nullptr;
};

QTEST_MAIN(ReadProgressWatchTest)
#include "ReadProgressWatchTest.moc"
