#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// Any dialog that pops up unasked would stall a window test: it is closed and recorded.
class DialogWatch {
public:
    void Start() {
        m_timer.setInterval(200);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_unexpected << modal->windowTitle();
                modal->close();
            }
        });
        m_timer.start();
    }
    void Clear() { m_unexpected.clear(); }
    const QStringList& Unexpected() const { return m_unexpected; }

private:
    QTimer m_timer;
    QStringList m_unexpected;
};
