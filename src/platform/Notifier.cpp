/*
 * Sends a desktop notification as a one-way message to the freedesktop notification service, doing
 * nothing when no session bus is connected.
 */
#include "platform/Notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace kelvora {

void DesktopNotifier::notify(const QString& summary, const QString& body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage message = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kObjectPath),
                                                          QString::fromLatin1(kInterface), QStringLiteral("Notify"));
    // An alarm is of normal urgency and stays until the server's own time runs out.
    QVariantMap hints;
    // The spec takes urgency as a byte, so the value is cast to uchar; 1 means normal.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(static_cast<uchar>(1)));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.kelvora.Kelvora"));
    // Notify's arguments in order: application name, replaces-id 0 for a new notification, icon,
    // summary, body, no actions, hints, and expire timeout -1 for the server's default.
    message << QStringLiteral("Kelvora") << 0u << QStringLiteral("org.kelvora.Kelvora") << summary << body << QStringList()
            << hints << -1;
    // send() does not wait for a reply, so a missing server costs nothing.
    bus.send(message);
}

}  // namespace kelvora
