// Faults from outside while the user works: a full disk, a read-only program directory and a
// pipe in place of a file (through the fault-injecting file system, so they run for root and
// for any user alike) and a directory in place of a file, each met by every action that
// writes, and settings files replaced while the clock reads them. Every fault gets a clear
// answer, and no stored byte is lost. Two rows meet the same faults on the real file system (a
// 64 KiB file system made for the test, filled in the middle of a record; a directory made
// read-only), which proves the file helpers' real side against the kernel, and skip where it
// cannot be made.

#include "app/MainWindow.h"
#include "stores/EventLogFile.h"
#include "eventlog/EventLogWindow.h"
#include "platform/Files.h"
#include "settings/LongitudeWindow.h"
#include "settings/TimeZoneWindow.h"
#include "EventExamples.h"
#include "FakeMainWindow.h"
#include "FaultyFileSystem.h"
#include "TestPlatform.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

using namespace kelvora;
using kelvora::test::FaultyFileSystem;
using kelvora::test::ReadOnlyDirectory;
using kelvora::test::ReadOnlyFile;
using kelvora::test::TestPlatform;

namespace {

// Whether this process has mount points of its own (see main()).
bool g_privateMounts = false;

const QString kZone = QStringLiteral("Zone");
const QString kLongitude = QStringLiteral("Userlongitude");
const QString kLog = QStringLiteral("EventLog");
const QString kFiller = QStringLiteral("Filler");

const QByteArray kZoneBytes = " 2 \r\n";
const QByteArray kLongitudeBytes = "W080.00\r\n";

// What one capture at the example moment appends; the log holds records of the same size.
const QByteArray kItem = test::kExampleItem;

// A file system of 64 KiB mounted over a directory for the life of the object (a tmpfs, in
// this process's own mount namespace, so nothing outside sees it).
class SmallDisk {
public:
    static constexpr qint64 kPage = 4096;

    explicit SmallDisk(const QString& dir)
        : m_dir(QFile::encodeName(dir))
    {
        if (g_privateMounts)
            m_mounted = ::mount("tmpfs", m_dir.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_dir.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }

    // Takes every free page with a file of its own; true once a write found no room.
    bool fill(const QString& fillerPath) const
    {
        const int fd = ::open(QFile::encodeName(fillerPath).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(kPage, 'f');
        bool full = false;
        for (int i = 0; i < 64 && !full; ++i) {
            if (::write(fd, block.constData(), block.size()) < 0)
                full = errno == ENOSPC;
        }
        ::close(fd);
        return full;
    }

private:
    QByteArray m_dir;
    bool m_mounted = false;
};

enum class Fault { FullDisk, ReadOnlyDirectory, DirectoryInPlace, PipeInPlace, RealFullDisk, RealReadOnlyDirectory };
enum class Action { PickZone, EnterLongitude, Capture, CaptureWhileLogOpen, CloseLogWithWaiting, ClearLog, SaveLogAs };

const QString kWaiting = QStringLiteral("EventLog.waiting");
const QString kMoveMark = QStringLiteral("EventLog.moving");

// The file an action writes, in the program directory.
QString targetOf(Action action)
{
    switch (action) {
    case Action::PickZone:
        return kZone;
    case Action::EnterLongitude:
        return kLongitude;
    case Action::Capture:
    case Action::ClearLog:
        return kLog;
    case Action::CaptureWhileLogOpen:
        return kWaiting;
    case Action::CloseLogWithWaiting:
        // Where the move of the waiting records into the log begins.
        return kMoveMark;
    case Action::SaveLogAs:
        break;
    }
    return QStringLiteral("Copy of the log.txt");
}

template <class W>
W* child(QWidget* window, const char* name)
{
    return window->findChild<W*>(QString::fromLatin1(name));
}

void destroyClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Action)

class FaultsTest : public QObject {
    Q_OBJECT

private slots:
    void everyWriteMeetsEveryFault_data();
    void everyWriteMeetsEveryFault();
    void settingsReplacedWhileTheClockReads();
};

void FaultsTest::everyWriteMeetsEveryFault_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Action>("action");
    const std::pair<Fault, const char*> faults[] = {
        {Fault::FullDisk, "full disk"},
        {Fault::ReadOnlyDirectory, "read-only program directory"},
        {Fault::DirectoryInPlace, "directory in place of the file"},
        {Fault::PipeInPlace, "pipe in place of the file"},
    };
    const std::pair<Action, const char*> actions[] = {
        {Action::PickZone, "time zone picked"},
        {Action::EnterLongitude, "longitude entered"},
        {Action::Capture, "event captured"},
        {Action::CaptureWhileLogOpen, "event captured while the log window is open"},
        {Action::CloseLogWithWaiting, "log window closed with events waiting"},
        {Action::ClearLog, "log cleared"},
        {Action::SaveLogAs, "log saved as"},
    };
    for (const auto& [fault, faultName] : faults) {
        for (const auto& [action, actionName] : actions)
            QTest::addRow("%s: %s", faultName, actionName) << fault << action;
    }
    // The real side against the kernel's own refusals, where they can be made: a disk that
    // fills in the middle of a record, and a directory and files the user may not write. Every
    // action meets both faults through the fault-injecting file system above.
    QTest::addRow("real full disk: %s", actions[2].second) << Fault::RealFullDisk << actions[2].first;
    QTest::addRow("real read-only program directory: %s", actions[0].second)
        << Fault::RealReadOnlyDirectory << actions[0].first;
}

void FaultsTest::everyWriteMeetsEveryFault()
{
    QFETCH(Fault, fault);
    QFETCH(Action, action);

    TestPlatform env;
    env.clock.set(2002, 10, 20, 22, 15, 3);
    std::optional<SmallDisk> disk;
    if (fault == Fault::RealFullDisk) {
        disk.emplace(env.dir.path());
        if (!disk->mounted())
            QSKIP("no small file system can be made here (needs root and a private mount namespace); "
                  "the fault-injecting rows cover a full disk");
    }

    // The stored state: both settings and a log of whole records. On the small disk the log
    // ends so that the next record does not fit into its last page: the disk fills in the
    // middle of that record.
    QByteArray log;
    do
        log += kItem;
    while (fault == Fault::RealFullDisk && action == Action::Capture
           && (log.size() % SmallDisk::kPage == 0 || SmallDisk::kPage - log.size() % SmallDisk::kPage >= kItem.size()));
    env.writeFile(kZone, kZoneBytes);
    env.writeFile(kLongitude, kLongitudeBytes);
    env.writeFile(kLog, log);
    if (action == Action::CloseLogWithWaiting)
        env.writeFile(kWaiting, kItem);
    const QString target = targetOf(action);

    std::optional<ReadOnlyFile> readOnlyFiles[3];
    std::optional<ReadOnlyDirectory> readOnlyDir;
    std::optional<FaultyFileSystem> files;
    switch (fault) {
    case Fault::FullDisk:
        files.emplace();
        // The disk takes the first half of a record, and no more.
        if (action == Action::Capture)
            files->add(FaultyFileSystem::Kind::FullDisk, env.path(kLog), {}, kItem.size() / 2);
        files->add(FaultyFileSystem::Kind::FullDisk);
        break;
    case Fault::ReadOnlyDirectory:
        // Neither the directory nor its files may be written.
        files.emplace();
        files->add(FaultyFileSystem::Kind::PermissionDenied);
        break;
    case Fault::RealFullDisk:
        QVERIFY(disk->fill(env.path(kFiller)));
        if (action == Action::Capture) {
            // The disk takes the first bytes of a record, and no more.
            const int fd = ::open(QFile::encodeName(env.path(kLog)).constData(), O_WRONLY | O_APPEND);
            QVERIFY(fd >= 0);
            const ssize_t took = ::write(fd, kItem.constData(), kItem.size());
            QVERIFY2(took > 0 && took < kItem.size(), qPrintable(QString::number(took)));
            QCOMPARE(::ftruncate(fd, log.size()), 0);
            ::close(fd);
        }
        break;
    case Fault::RealReadOnlyDirectory: {
        int i = 0;
        for (const QString& file : {kZone, kLongitude, kLog})
            readOnlyFiles[i++].emplace(env.path(file));
        readOnlyDir.emplace(env.dir.path());
        if (!readOnlyDir->active() || !readOnlyFiles[0]->active())
            QSKIP("the program directory cannot be made read-only here (chmod does not bind root, and "
                  "this file system takes no immutable flag); the fault-injecting rows cover it");
        break;
    }
    case Fault::DirectoryInPlace:
        QDir(env.dir.path()).remove(target);
        QVERIFY(QDir(env.dir.path()).mkpath(target));
        env.writeFile(target + QStringLiteral("/kept"), "a file of the user's\n");
        break;
    case Fault::PipeInPlace:
        // A pipe no program has open, over the file as stored (or over nothing).
        files.emplace();
        files->add(FaultyFileSystem::Kind::PipeInPlace, env.path(target));
        break;
    }

    // The action, and the answer the user gets.
    switch (action) {
    case Action::PickZone: {
        TimeZoneWindow window(env.platform());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(child<QComboBox>(&window, "Combo1"), Qt::Key_Down);
        QCOMPARE(child<QLabel>(&window, "Label1")->text(), TimeZoneWindow::notSavedMessage());
        break;
    }
    case Action::EnterLongitude: {
        LongitudeWindow window(env.platform());
        child<QLineEdit>(&window, "Text1")->setText(QStringLiteral("75"));
        child<QLineEdit>(&window, "Text2")->setText(QStringLiteral("30"));
        child<QLineEdit>(&window, "Text3")->setText(QStringLiteral("0"));
        child<QPushButton>(&window, "Command1")->click();
        QCOMPARE(child<QLabel>(&window, "Label5")->text(), LongitudeWindow::notSavedMessage());
        QCOMPARE(env.beeper.count, 1);
        break;
    }
    case Action::Capture: {
        MainWindow window(env.platform());
        window.tick();
        child<QPushButton>(&window, "Command2")->click();
        QCOMPARE(env.dialogs.messages.size(), 1);
        QCOMPARE(env.dialogs.messages.first().title, QStringLiteral("Event Not Logged"));
        // The times are shown, so the event is not lost with the record.
        QVERIFY(env.dialogs.messages.first().text.contains(QStringLiteral("22h 52m 30s  LST")));
        QCOMPARE(window.panelText(Panel::GmtOffset), QStringLiteral("Event Not Logged"));
        break;
    }
    case Action::CaptureWhileLogOpen: {
        MainWindow window(env.platform());
        window.tick();
        window.menuItem(MenuItem::ViewEventLog)->trigger();
        QVERIFY(!child<QPushButton>(&window, "Command2")->isEnabled());
        QVERIFY(window.captureFromOutside());
        QTRY_COMPARE(env.dialogs.messages.size(), 1);
        QCOMPARE(env.dialogs.messages.first().title, QStringLiteral("Event Not Logged"));
        QVERIFY(env.dialogs.messages.first().text.contains(QStringLiteral("22h 52m 30s  LST")));
        QVERIFY(env.dialogs.messages.first().text.contains(env.path(kWaiting)));
        QCOMPARE(window.panelText(Panel::GmtOffset), QStringLiteral("Event Not Logged"));
        break;
    }
    case Action::CloseLogWithWaiting: {
        // The move fails at the opening and again at the closing: the record keeps waiting.
        test::FakeMainWindow main;
        EventLogState state;
        EventLogWindow* window = EventLogWindow::open(main, env.platform(), state, nullptr);
        QVERIFY(window);
        QCOMPARE(child<QLabel>(window, "WaitingNote")->text(),
                 QStringLiteral("1 event waiting; it goes into EventLog at Close Log"));
        child<QPushButton>(window, "Command1")->click();
        QVERIFY(!window->isVisible());
        QCOMPARE(env.dialogs.messages.size(), 1);
        QVERIFY(env.dialogs.messages.first().text.startsWith(
            QStringLiteral("The events captured while the log was open could not be added to")));
        QVERIFY(main.captureEnabled);
        destroyClosedWindows();
        break;
    }
    case Action::ClearLog:
    case Action::SaveLogAs: {
        test::FakeMainWindow main;
        EventLogState state;
        env.dialogs.savePath = env.path(target);
        EventLogWindow* window = EventLogWindow::open(main, env.platform(), state, nullptr);
        if ((fault == Fault::DirectoryInPlace || fault == Fault::PipeInPlace) && action == Action::ClearLog) {
            // No log to clear: the window tells why and does not open.
            QVERIFY(!window);
            QCOMPARE(env.dialogs.messages.size(), 1);
            QVERIFY(env.dialogs.messages.first().text.startsWith(QStringLiteral("EventLog cannot be read:")));
            break;
        }
        QVERIFY(window);
        if (action == Action::ClearLog) {
            child<QPushButton>(window, "Command4")->click();
            QCOMPARE(env.dialogs.messages.size(), 1);
            QVERIFY(env.dialogs.messages.first().text.startsWith(QStringLiteral("EventLog could not be cleared:")));
            QVERIFY(main.isMenuItemEnabled(MenuItem::ViewEventLog));
        } else {
            child<QPushButton>(window, "Command3")->click();
            QVERIFY(child<QLabel>(window, "Label1")->text().endsWith(QStringLiteral("Save function Cancelled!")));
            QCOMPARE(state.logSavedAs, qint16(0));
        }
        window->close();
        delete window;
        break;
    }
    }
    destroyClosedWindows();

    // Nothing stored was lost, and nothing was left behind.
    if (files)
        QVERIFY(files->strikes() > 0);
    files.reset();
    readOnlyDir.reset();
    for (auto& file : readOnlyFiles)
        file.reset();
    QStringList expected = {kZone, kLongitude, kLog};
    if (fault == Fault::RealFullDisk)
        expected << kFiller;
    if (fault == Fault::DirectoryInPlace) {
        QCOMPARE(env.readFile(target + QStringLiteral("/kept")), QByteArray("a file of the user's\n"));
        expected.removeAll(target);
    }
    if ((fault == Fault::DirectoryInPlace || fault == Fault::PipeInPlace)
        && (action == Action::Capture || action == Action::CaptureWhileLogOpen)) {
        // The millisecond list beside the log is no victim of the fault: it keeps the event.
        expected << QStringLiteral("EventLog.csv");
        QCOMPARE(env.readFile(QStringLiteral("EventLog.csv")).count('\n'), 2);
    }
    if (action == Action::CloseLogWithWaiting) {
        // The waiting record is kept whole for the next move.
        expected << kWaiting;
        QCOMPARE(env.readFile(kWaiting), kItem);
    }
    QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (expected.sort(), expected));
    if (target != kZone || fault != Fault::DirectoryInPlace)
        QCOMPARE(env.readFile(kZone), kZoneBytes);
    if (target != kLongitude || fault != Fault::DirectoryInPlace)
        QCOMPARE(env.readFile(kLongitude), kLongitudeBytes);
    if (target != kLog || fault != Fault::DirectoryInPlace)
        QCOMPARE(env.readFile(kLog), log);

    // And the clock goes on with what is stored.
    MainWindow window(env.platform());
    window.tick();
    const bool zoneLost = fault == Fault::DirectoryInPlace && target == kZone;
    const bool longitudeLost = fault == Fault::DirectoryInPlace && target == kLongitude;
    QCOMPARE(window.labelText(FaceLabel::Zone), zoneLost ? QStringLiteral("GMT") : QStringLiteral("Eastern - 4"));
    QCOMPARE(window.labelText(FaceLabel::Longitude), longitudeLost ? QStringLiteral("W 000.00") : QStringLiteral("W 080.00"));
}

void FaultsTest::settingsReplacedWhileTheClockReads()
{
    // Another program (or a second Kelvora) stores the settings again and again, each time
    // replacing the file whole as Kelvora does; the clock must read one setting or the other
    // at every tick, never a missing or half file.
    TestPlatform env;
    env.clock.set(2002, 10, 25, 21, 30, 15);
    env.writeFile(kZone, " 2 \r\n");
    env.writeFile(kLongitude, "W077.50\r\n");
    MainWindow window(env.platform());

    std::atomic<bool> stop = false;
    std::atomic<int> replacements = 0;
    std::thread writer([&] {
        const QByteArray zones[] = {" 2 \r\n", " 9 \r\n"};
        const QByteArray longitudes[] = {"W077.50\r\n", "E151.20\r\n"};
        for (int i = 0; !stop; ++i) {
            for (const auto& [file, bytes] : {std::pair{kZone, zones[i % 2]}, std::pair{kLongitude, longitudes[i % 2]}}) {
                if (replaceFile(env.path(file), bytes).ok)
                    ++replacements;
            }
        }
    });

    int eastern = 0;
    int aest = 0;
    QString unexpected;
    // Ticks go on until the files have been replaced a few hundred times under them.
    for (int tick = 0; (tick < 2000 || replacements < 400) && tick < 1'000'000 && unexpected.isEmpty(); ++tick) {
        env.clock.advance(1000);
        window.tick();
        const QString zone = window.labelText(FaceLabel::Zone);
        const QString longitude = window.labelText(FaceLabel::Longitude);
        if (zone.startsWith(QStringLiteral("Eastern")))
            ++eastern;
        else if (zone.startsWith(QStringLiteral("AEST")))
            ++aest;
        else
            unexpected = zone;
        if (longitude != QStringLiteral("W 077.50") && longitude != QStringLiteral("E 151.20"))
            unexpected = longitude;
    }
    stop = true;
    writer.join();

    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("a tick showed ") + unexpected));
    QVERIFY(replacements >= 400);
    // The files really changed under the clock.
    QVERIFY(eastern > 0 && aest > 0);
    QVERIFY(env.readFile(kZone) == " 2 \r\n" || env.readFile(kZone) == " 9 \r\n");
    QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// The test runs with mount points of its own where the system allows it (as root): the small
// file systems it mounts are then seen by nothing else, and go with the process.
int main(int argc, char* argv[])
{
    g_privateMounts = ::unshare(CLONE_NEWNS) == 0
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    QApplication app(argc, argv);
    FaultsTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_faults.moc"
