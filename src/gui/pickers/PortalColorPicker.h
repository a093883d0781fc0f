#pragma once

#include <QColor>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace plimo {

// Asks the desktop portal for a color (org.freedesktop.portal.Screenshot.PickColor): on a
// Wayland session a program may not read the screen, so the desktop shows its own picker
// and answers with the color the user chose.
class PortalColorPicker : public QObject {
    Q_OBJECT
public:
    explicit PortalColorPicker(QDBusConnection bus = QDBusConnection::sessionBus(),
                               QObject* parent = nullptr);

    // Sends the request; picked or failed follows.
    void pick();

signals:
    void picked(const QColor& color);
    // The portal is missing, refused, or the user cancelled: no color.
    void failed(const QString& reason);

private slots:
    void Response(uint response, const QVariantMap& results);

private:
    void Listen(const QString& path);

    QDBusConnection m_bus;
    QString m_requestPath;
    int m_requests = 0;
};

} // namespace plimo
