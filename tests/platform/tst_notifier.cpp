// The desktop's notification as a notification server receives it: a server of the test's own
// on a session bus of the test's own (run under dbus-run-session). Without a server the call
// is sent and forgotten: no error, no wait.

#include "platform/Notifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QVariantMap>
#include <QtTest>

using namespace kelvora;

namespace {

// What a notification server is told.
class NotificationServer final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Mirrors the eight arguments of Notify, in the same order.
    struct Received {
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
    };
    // Grows in the order the calls arrive.
    QList<Received> received;

public slots:
    // The slot's name and argument types form the D-Bus method; ExportAllSlots makes it callable
    // over the bus.
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout)
    {
        received.append({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
        // Returns the count as the id, so ids run 1, 2 and so on and are never 0.
        return static_cast<uint>(received.size());
    }
};

}  // namespace

class NotifierTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void serverHearsTheNotification_data();
    void serverHearsTheNotification();
    void noServerIsNoError();
};

void NotifierTest::initTestCase()
{
    // Skips the whole test case when the process has no session bus.
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("no session bus: run under dbus-run-session");
}

void NotifierTest::serverHearsTheNotification_data()
{
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("body");
    QTest::newRow("a sky alarm") << QStringLiteral("Kelvora sky alarm")
                                 << QStringLiteral("30 minutes before sunset: Sunset at 17:54");
    QTest::newRow("a target's name in any script") << QStringLiteral("Kelvora sky alarm")
                                                   << QStringLiteral("At the transit of \u7e54\u5973: The transit of "
                                                                     "\u7e54\u5973 at 08:29");
}

void NotifierTest::serverHearsTheNotification()
{
    QFETCH(QString, summary);
    QFETCH(QString, body);
    QDBusConnection bus = QDBusConnection::sessionBus();
    NotificationServer server;
    // The object is registered at the notifier's path before the service name is claimed, so a
    // call to that name reaches this server.
    QVERIFY(bus.registerObject(QString::fromLatin1(DesktopNotifier::kObjectPath), &server,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QString::fromLatin1(DesktopNotifier::kService)));

    DesktopNotifier notifier;
    notifier.notify(summary, body);
    // QTRY_COMPARE waits, because the call is delivered through the event loop, not during notify.
    QTRY_COMPARE(server.received.size(), 1);
    const NotificationServer::Received& got = server.received.front();
    QCOMPARE(got.appName, QStringLiteral("Kelvora"));
    QCOMPARE(got.appIcon, QStringLiteral("org.kelvora.Kelvora"));
    QCOMPARE(got.summary, summary);
    QCOMPARE(got.body, body);
    QCOMPARE(got.replacesId, 0u);
    // A replacesId of 0 asks for a new notification; -1 leaves expiry to the server.
    QCOMPARE(got.expireTimeout, -1);
    QCOMPARE(got.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("org.kelvora.Kelvora"));

    // Frees the name and the path, so the next test starts with no server.
    bus.unregisterService(QString::fromLatin1(DesktopNotifier::kService));
    bus.unregisterObject(QString::fromLatin1(DesktopNotifier::kObjectPath));
}

void NotifierTest::noServerIsNoError()
{
    // Precondition: no server holds the name, so every call below is refused by the bus.
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString::fromLatin1(DesktopNotifier::kService)));
    // Sent and forgotten: the bus's refusals come back to nobody, and the connection stays.
    DesktopNotifier notifier;
    // Twenty unanswered sends check that refusals neither block nor break the connection.
    for (int i = 0; i < 20; ++i)
        notifier.notify(QStringLiteral("Kelvora sky alarm"), QStringLiteral("At sunset: Sunset at 17:54"));
    // Lets the event loop take in whatever the bus sends back.
    QTest::qWait(100);
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    // A server that comes later hears the next one.
    NotificationServer server;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.registerObject(QString::fromLatin1(DesktopNotifier::kObjectPath), &server,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QString::fromLatin1(DesktopNotifier::kService)));
    // The same notifier reaches a server registered after it was made.
    notifier.notify(QStringLiteral("Kelvora sky alarm"), QStringLiteral("At sunset: Sunset at 17:54"));
    QTRY_COMPARE(server.received.size(), 1);
}

QTEST_GUILESS_MAIN(NotifierTest)
#include "tst_notifier.moc"
