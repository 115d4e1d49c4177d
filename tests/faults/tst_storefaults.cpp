// Every store of the program meets every kind of write failure, through the fault-injecting
// file system, for root and for any user alike: the store answers with the reason, and no
// stored byte of any file changes.

#include "clock/SkyTargets.h"
#include "eventlog/EventCsvFile.h"
#include "eventlog/EventLogFile.h"
#include "eventlog/WaitingEvents.h"
#include "settings/SettingsFiles.h"
#include "sky/SkyFiles.h"
#include "EventExamples.h"
#include "FaultyFileSystem.h"
#include "TestPlatform.h"

#include <QDir>
#include <QtTest>

#include <cerrno>
#include <map>

using namespace kelvora;
using kelvora::test::FaultyFileSystem;
using kelvora::test::TestPlatform;
using Kind = FaultyFileSystem::Kind;

namespace {

enum class Store {
    Zone,
    Longitude,
    ComputerZone,
    Latitude,
    Targets,
    LogAppend,
    LogClear,
    CsvAppend,
    CsvClear,
    WaitingAppend,
    WaitingMove,
};

struct StoreRow {
    Store store;
    const char* name;
    const char* file;  // the file it writes
    bool replaces;     // replaced whole (else appended to)
};

const StoreRow kStores[] = {
    {Store::Zone, "time zone", "Zone", true},
    {Store::Longitude, "longitude", "Userlongitude", true},
    {Store::ComputerZone, "computer's zone", "Computerzone", true},
    {Store::Latitude, "latitude", "Userlatitude", true},
    {Store::Targets, "targets", "Targets", true},
    {Store::LogAppend, "capture into the log", "EventLog", false},
    {Store::LogClear, "log cleared", "EventLog", true},
    {Store::CsvAppend, "capture into the list of captures", "EventLog.csv", false},
    {Store::CsvClear, "list of captures cleared", "EventLog.csv", true},
    {Store::WaitingAppend, "capture while the log is open", "EventLog.waiting", false},
    {Store::WaitingMove, "waiting captures moved into the log", "EventLog", false},
};

// What the program directory holds before every row.
std::map<QString, QByteArray> storedFiles()
{
    return {
        {QStringLiteral("Zone"), " 2 \r\n"},
        {QStringLiteral("Userlongitude"), "W080.00\r\n"},
        {QStringLiteral("Computerzone"), "1\r\n"},
        {QStringLiteral("Userlatitude"), "N40.50\r\n"},
        {QStringLiteral("Targets"), "Vega\t18.6156\t38.7837\r\n"},
        {QStringLiteral("EventLog"), test::kExampleItem + test::kExampleItem},
        {QStringLiteral("EventLog.csv"), "header\r\n1,2,3\r\n"},
        {QStringLiteral("EventLog.waiting"), test::kExampleItem},
    };
}

FileResult store(Store store, const QString& dir)
{
    switch (store) {
    case Store::Zone:
        return SettingsFiles(dir).writeZone(7);
    case Store::Longitude:
        return SettingsFiles(dir).writeLongitude("E151.20");
    case Store::ComputerZone:
        return SettingsFiles(dir).writeComputerZone(false);
    case Store::Latitude:
        return SkyFiles(dir).writeLatitude(-33.87);
    case Store::Targets:
        return SkyFiles(dir).writeTargets(clock::parseTargetsFile("Vega\t18.6156\t38.7837\r\nDeneb\t20.6905\t45.2803\r\n"));
    case Store::LogAppend:
        return EventLogFile(dir).append(test::kExampleRecord);
    case Store::LogClear:
        return EventLogFile(dir).clear();
    case Store::CsvAppend:
        return EventCsvFile(dir).append("4,5,6\r\n");
    case Store::CsvClear:
        return EventCsvFile(dir).clear();
    case Store::WaitingAppend:
        return WaitingEvents(dir).append(test::kExampleRecord);
    case Store::WaitingMove:
        return WaitingEvents(dir).moveIntoLog();
    }
    return {};
}

}  // namespace

Q_DECLARE_METATYPE(Store)
Q_DECLARE_METATYPE(Kind)

class StoreFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void everyStoreMeetsEveryFault_data();
    void everyStoreMeetsEveryFault();
    void theStoresWriteWithoutFaults();
};

void StoreFaultsTest::everyStoreMeetsEveryFault_data()
{
    QTest::addColumn<Store>("store");
    QTest::addColumn<QString>("file");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("reason");
    for (const StoreRow& row : kStores) {
        const QString file = QString::fromLatin1(row.file);
        const std::pair<Kind, QString> kinds[] = {
            {Kind::FullDisk, reasonFor(ENOSPC)},
            {Kind::ReadOnlyFileSystem, reasonFor(EROFS)},
            {Kind::PermissionDenied, reasonFor(EACCES)},
            {Kind::DeviceInPlace, QStringLiteral("it is not a regular file")},
            {Kind::DirectoryInPlace, row.replaces ? QStringLiteral("it is not a regular file") : reasonFor(EISDIR)},
            {Kind::PartialWrite, reasonFor(EIO)},
        };
        for (const auto& [kind, reason] : kinds)
            QTest::addRow("%s: %s", row.name, FaultyFileSystem::nameOf(kind)) << row.store << file << kind << reason;
    }
}

void StoreFaultsTest::everyStoreMeetsEveryFault()
{
    QFETCH(Store, store);
    QFETCH(QString, file);
    QFETCH(Kind, kind);
    QFETCH(QString, reason);
    TestPlatform env;
    const std::map<QString, QByteArray> before = storedFiles();
    for (const auto& [name, bytes] : before)
        env.writeFile(name, bytes);
    const QStringList listing = QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    FileResult result;
    {
        FaultyFileSystem files;
        // A disk, a file system or a folder fails every file; the rest strike the store's own.
        const bool everyFile = kind == Kind::FullDisk || kind == Kind::ReadOnlyFileSystem || kind == Kind::PermissionDenied;
        // A write that fails part-way takes two bytes first (every store writes more).
        files.add(kind, everyFile ? QString() : env.path(file), {}, kind == Kind::PartialWrite ? 2 : 0);
        result = ::store(store, env.dir.path());
        QVERIFY(files.strikes() > 0);
    }
    QVERIFY(!result.ok);
    QVERIFY2(result.error.startsWith(reason), qPrintable(result.error));

    // Nothing stored changed, nothing was left beside it.
    for (const auto& [name, bytes] : before)
        QVERIFY2(env.readFile(name) == bytes, qPrintable(name));
    QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), listing);
}

void StoreFaultsTest::theStoresWriteWithoutFaults()
{
    // The same calls through the double with no fault: the table above fails for its faults.
    for (const StoreRow& row : kStores) {
        TestPlatform env;
        for (const auto& [name, bytes] : storedFiles())
            env.writeFile(name, bytes);
        FaultyFileSystem files;
        const FileResult result = store(row.store, env.dir.path());
        QVERIFY2(result.ok, qPrintable(QString::fromLatin1(row.name) + QStringLiteral(": ") + result.error));
        QVERIFY2(env.readFile(QString::fromLatin1(row.file)) != storedFiles().at(QString::fromLatin1(row.file)), row.name);
        QCOMPARE(files.strikes(), 0);
    }
}

QTEST_GUILESS_MAIN(StoreFaultsTest)
#include "tst_storefaults.moc"
