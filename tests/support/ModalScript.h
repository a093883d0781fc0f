#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

// Answers the modal dialogs a test provokes, in order: each step gets the next dialog that
// shows and answers it as a user would (keys, clicks). A dialog that shows with no step left
// is closed and recorded, so an unexpected question fails the test instead of stalling it.
class ModalScript : public QObject {
public:
    explicit ModalScript(QObject* parent = nullptr) : QObject(parent) {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
    }

    void then(std::function<void(QWidget*)> step) { m_steps.push_back(std::move(step)); }
    bool done() const { return m_steps.empty() && m_running == 0; }
    void clear() {
        m_steps.clear();
        unexpected.clear();
        answered.clear();
    }

    // Window titles of the dialogs answered and of those that came unasked.
    QStringList answered;
    QStringList unexpected;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_current || !modal->isVisible())
            return;
        m_current = modal;
        if (m_steps.empty()) {
            unexpected << modal->windowTitle();
            modal->close();
            return;
        }
        auto step = std::move(m_steps.front());
        m_steps.pop_front();
        answered << modal->windowTitle();
        // The step runs outside this poll: a dialog it opens in turn (a file dialog's own
        // question) is then seen by the next poll instead of waiting on a timer that is busy.
        ++m_running;
        QTimer::singleShot(0, this, [this, step = std::move(step), modal = QPointer(modal)] {
            if (modal)
                step(modal);
            --m_running;
        });
    }

    QTimer m_timer;
    std::deque<std::function<void(QWidget*)>> m_steps;
    QPointer<QWidget> m_current;
    int m_running = 0;
};
