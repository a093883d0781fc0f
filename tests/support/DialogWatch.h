#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>

// Any dialog that pops up unasked would stall a window test: it is closed and recorded.
class DialogWatch {
public:
    void Start() {
        m_timer.setInterval(200);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (!m_expected.empty()) {
                    auto answer = std::move(m_expected.front());
                    m_expected.pop_front();
                    answer(modal);
                    return;
                }
                m_unexpected << modal->windowTitle();
                modal->close();
            }
        });
        m_timer.start();
    }
    // The next dialog is asked for: answer gets it instead of its being closed and recorded.
    // One watch answers every dialog, so no second timer races it to a dialog.
    void Expect(std::function<void(QWidget*)> answer) { m_expected.push_back(std::move(answer)); }
    bool AllAnswered() const { return m_expected.empty(); }
    void Clear() {
        m_unexpected.clear();
        m_expected.clear();
    }
    const QStringList& Unexpected() const { return m_unexpected; }

private:
    QTimer m_timer;
    QStringList m_unexpected;
    std::deque<std::function<void(QWidget*)>> m_expected;
};
