/*
 * Drives the desktop portal's PickColor request over D-Bus. pick sends the call without waiting,
 * Listen subscribes to the Response signal of the request object, and Response turns the answer
 * into picked or failed. Only one request path is listened to at a time, so a new pick moves the
 * subscription off any earlier path.
 */
#include "gui/pickers/PortalColorPicker.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace plimo {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

} // namespace

PortalColorPicker::PortalColorPicker(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {}

// A path already listened to is left as it is; otherwise the old path's subscription is dropped
// before the new one is made.
void PortalColorPicker::Listen(const QString& path) {
    if (path == m_requestPath)
        return;
    if (!m_requestPath.isEmpty())
        m_bus.disconnect(kService, m_requestPath, kRequest, QStringLiteral("Response"), this,
                         SLOT(Response(uint, QVariantMap)));
    m_requestPath = path;
    m_bus.connect(kService, m_requestPath, kRequest, QStringLiteral("Response"), this,
                  SLOT(Response(uint, QVariantMap)));
}

void PortalColorPicker::pick() {
    if (!m_bus.isConnected()) {
        emit failed(QStringLiteral("No desktop portal answers: no color was taken"));
        return;
    }
    // The request's path is known from the token before the call, so no answer is missed.
    const QString token = QStringLiteral("plimo%1").arg(++m_requests);
    // The sender part is the connection's unique name without its leading colon and with dots as
    // underscores: ":1.42" gives "1_42", so the first request listens on .../request/1_42/plimo1.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    Listen(kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token);

    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.portal.Screenshot"),
        QStringLiteral("PickColor"));
    // The empty string is the parent window; handle_token makes the portal use the request path
    // computed above.
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            emit failed(QStringLiteral("The desktop portal cannot pick a color (%1): no color "
                                       "was taken")
                            .arg(reply.error().message()));
            return;
        }
        // An older portal may answer on a path of its own choosing.
        Listen(reply.value().path());
    });
}

void PortalColorPicker::Response(uint response, const QVariantMap& results) {
    // A nonzero code means the user cancelled or the portal ended the request some other way.
    if (response != 0) {
        emit failed(QStringLiteral("No color was picked"));
        return;
    }
    const QVariant value = results.value(QStringLiteral("color"));
    if (!value.canConvert<QDBusArgument>()) {
        emit failed(QStringLiteral("The desktop portal gave no color"));
        return;
    }
    double red = 0, green = 0, blue = 0;
    // The color arrives as a structure of three doubles, red, green and blue, each from 0 to 1.
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginStructure();
    argument >> red >> green >> blue;
    argument.endStructure();
    emit picked(QColor::fromRgbF(float(red), float(green), float(blue)));
}

} // namespace plimo
