/*
 * Lets a running copy of the program offer itself on the session bus, and lets a second process
 * call it. The service name is derived from the program folder, so copies in different folders
 * never meet. offer() exports a BusObject whose slots forward to the callbacks it was given.
 * callCapture() and callActivate() each report whether there was no bus, no running copy, a
 * refusal or success.
 */
#include "platform/ProgramBus.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>

namespace kelvora {

namespace {

// The object on the bus; its slots are the interface's methods.
class BusObject final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kelvora.Kelvora")

public:
    // Parented to the ProgramBus, so it is deleted along with it.
    BusObject(std::function<bool()> capture, std::function<void(const QString&)> activate, QObject* parent)
        : QObject(parent)
        , m_capture(std::move(capture))
        , m_activate(std::move(activate))
    {
    }

public slots:
    // The bool becomes the reply's first argument, which call() reads as a refusal when false.
    bool Capture() { return m_capture(); }
    void Activate() { m_activate(QString()); }
    void ActivateWithToken(const QString& token) { m_activate(token); }

private:
    std::function<bool()> m_capture;
    std::function<void(const QString&)> m_activate;
};

// How long a caller waits for the running clock's answer.
constexpr int kCallTimeoutMsecs = 5000;

}  // namespace

ProgramBus::ProgramBus(const QString& programDir, QObject* parent)
    : QObject(parent)
    , m_service(serviceName(programDir))
{
}

// Unregisters only when offer() got both registrations through; otherwise nothing was left on the
// bus.
ProgramBus::~ProgramBus()
{
    if (m_offered) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterObject(QString::fromLatin1(kObjectPath));
        bus.unregisterService(m_service);
    }
}

QString ProgramBus::serviceName(const QString& programDir)
{
    // canonicalFilePath resolves links and is empty for a missing path; a link and its target
    // therefore share one name.
    const QString canonical = QFileInfo(programDir).canonicalFilePath();
    const QString path = canonical.isEmpty() ? QDir::cleanPath(QDir(programDir).absolutePath()) : canonical;
    // The first 16 hex digits of a SHA-1 hash; ".d" goes in front because a bus name element may
    // not begin with a digit.
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QString::fromLatin1(kServicePrefix) + QStringLiteral(".d") + QString::fromLatin1(hash);
}

ProgramBus::Answer ProgramBus::callCapture() const
{
    return call("Capture");
}

ProgramBus::Answer ProgramBus::callActivate(const QString& activationToken) const
{
    if (activationToken.isEmpty())
        return call("Activate");
    bool unknownMethod = false;
    // unknownMethod is set only when the reply is an error.
    const Answer answer = call("ActivateWithToken", {activationToken}, &unknownMethod);
    // A clock of an earlier version knows only Activate().
    return unknownMethod ? call("Activate") : answer;
}

ProgramBus::Answer ProgramBus::call(const char* method, const QVariantList& arguments, bool* unknownMethod) const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Answer::NoBus;
    if (!bus.interface()->isServiceRegistered(m_service).value())
        return Answer::NotRunning;
    QDBusMessage request = QDBusMessage::createMethodCall(m_service, QString::fromLatin1(kObjectPath),
                                                          QString::fromLatin1(kInterface), QString::fromLatin1(method));
    request.setArguments(arguments);
    // Blocks for up to kCallTimeoutMsecs; a timeout or any error reply counts as NotRunning.
    const QDBusMessage reply = bus.call(request, QDBus::Block, kCallTimeoutMsecs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        if (unknownMethod)
            *unknownMethod = reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod");
        return Answer::NotRunning;
    }
    // A reply with no arguments, as Activate gives, counts as Done; only a false first argument
    // counts as Refused.
    if (!reply.arguments().isEmpty() && !reply.arguments().constFirst().toBool())
        return Answer::Refused;
    return Answer::Done;
}

bool ProgramBus::offer(std::function<bool()> capture, std::function<void(const QString&)> activate)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A second offer() on the same object fails, and so does one made without a bus.
    if (!bus.isConnected() || m_offered)
        return false;
    m_object = new BusObject(std::move(capture), std::move(activate), this);
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), m_object, QDBusConnection::ExportAllSlots))
        return false;
    // Fails when another process already holds the name; the object is then withdrawn so that
    // nothing stays exported at the path.
    if (!bus.registerService(m_service)) {
        bus.unregisterObject(QString::fromLatin1(kObjectPath));
        return false;
    }
    // Set only after both registrations succeed, which the destructor relies on.
    m_offered = true;
    return true;
}

}  // namespace kelvora

#include "ProgramBus.moc"
