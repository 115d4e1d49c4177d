// Every store of the program meets every kind of write failure, through the fault-injecting
// file system, for root and for any user alike: the store answers with the reason, and no
// stored byte of any file changes. The files kept one entry a line ("Targets", "SkyAlarms",
// "Reaction") are also read through every fault: the reason is told and the file is never to
// be written. One row puts a real named pipe in a file's place, the proof against the kernel
// that reading one never blocks.

#include "clock/SkyTargets.h"
#include "platform/Files.h"
#include "stores/EventCsvFile.h"
#include "stores/EventLogFile.h"
#include "stores/WaitingEvents.h"
#include "stores/ReactionStore.h"
#include "stores/SettingsFiles.h"
#include "sky/EarthOrientationData.h"
#include "stores/SkyFiles.h"
#include "EventExamples.h"
#include "FaultyFileSystem.h"
#include "TestPlatform.h"

#include <QDir>
#include <QtTest>

#include <cerrno>
#include <map>
#include <type_traits>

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
    SkyAlarms,
    Observing,
    RedLight,
    ReactionAppend,
    ReactionDiscard,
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
    {Store::SkyAlarms, "sky alarms", "SkyAlarms", true},
    {Store::Observing, "target observed", "Observing", true},
    {Store::RedLight, "Red Light", "Redlight", true},
    {Store::ReactionAppend, "reaction run kept", "Reaction", false},
    {Store::ReactionDiscard, "reaction run discarded", "Reaction", true},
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
        {QStringLiteral("SkyAlarms"), "sunset\t-30\ton\r\n"},
        {QStringLiteral("Observing"), "Vega\r\n"},
        {QStringLiteral("Redlight"), "on\r\n40\r\n"},
        {QStringLiteral("Reaction"), "2026-12-01T20:00:00Z\t20\t19\t1\t0\t251.0\t248.0\t22.5\r\n"
                                     "2026-12-10T21:30:00Z\t20\t20\t0\t0\t238.2\t236.0\t19.9\r\n"},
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
    case Store::SkyAlarms:
        return SkyFiles(dir).writeSkyAlarms(
            clock::parseSkyAlarmsFile("astronomical dusk\t0\ton\r\nrising\t-15\toff\tVega\t30\r\n"));
    case Store::Observing:
        return SkyFiles(dir).writeObserving(std::string("Deneb"));
    case Store::RedLight:
        return SettingsFiles(dir).writeRedLight({false, 80});
    case Store::ReactionAppend:
        return ReactionStore(dir).append({{2026, 12, 14, 1, 23, 45}, {20, 18, 1, 1, 243.5, 240.0, 31.2}});
    case Store::ReactionDiscard:
        // The first of the two runs discarded.
        return ReactionStore(dir).write(
            clock::parseReactionFile("2026-12-10T21:30:00Z\t20\t20\t0\t0\t238.2\t236.0\t19.9\r\n"));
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

// A file kept one entry a line, read through SkyFiles: the text of each line, marked "+" where
// it holds an entry and "!" where it is damaged, and why it may not be written back.
struct ListRead {
    QByteArrayList lines;
    QString notWritable;
};

ListRead readList(const QString& file, const QString& dir)
{
    ListRead read;
    const auto take = [&read](const auto& fileRead) {
        for (const auto& line : fileRead.lines) {
            bool entry = false;
            if constexpr (std::is_same_v<std::decay_t<decltype(line)>, clock::TargetLine>)
                entry = line.target.has_value();
            else if constexpr (std::is_same_v<std::decay_t<decltype(line)>, clock::ReactionLine>)
                entry = line.run.has_value();
            else
                entry = line.alarm.has_value();
            read.lines << (entry ? "+" : "!") + QByteArray::fromStdString(line.text);
        }
        read.notWritable = fileRead.notWritable;
    };
    if (file == QLatin1String(SkyFiles::kTargetsFile))
        take(SkyFiles(dir).readTargets());
    else if (file == QLatin1String(ReactionStore::kFileName))
        take(ReactionStore(dir).read());
    else
        take(SkyFiles(dir).readSkyAlarms());
    return read;
}

// A line of each file holding an entry, and one damaged.
QByteArray entryLine(const QString& file)
{
    if (file == QLatin1String(ReactionStore::kFileName))
        return "2026-12-01T20:00:00Z\t20\t19\t1\t0\t251.0\t248.0\t22.5";
    return file == QLatin1String(SkyFiles::kTargetsFile) ? "Vega\t18.6156\t38.7837" : "sunset\t-30\ton";
}

QByteArray damagedLine(const QString& file)
{
    if (file == QLatin1String(ReactionStore::kFileName))
        return "2026-12-01T20:00:00Z\t20\t9\t1\t10\t251.0\t248.0\t22.5";
    return file == QLatin1String(SkyFiles::kTargetsFile) ? "Vega\t25\t38" : "sunset\t181\ton";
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
    void listFilesReadThroughFaults_data();
    void listFilesReadThroughFaults();
    void hugeListFilesAreReadInPart_data();
    void hugeListFilesAreReadInPart();
    void observingReadThroughFaults_data();
    void observingReadThroughFaults();
    void redLightReadThroughFaults_data();
    void redLightReadThroughFaults();
    void iersReadThroughFaults_data();
    void iersReadThroughFaults();
    void iersTakenInThroughEveryWriteFault_data();
    void iersTakenInThroughEveryWriteFault();
};

void StoreFaultsTest::everyStoreMeetsEveryFault_data()
{
    QTest::addColumn<Store>("store");
    QTest::addColumn<QString>("file");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("reason");
    for (const StoreRow& row : kStores) {
        const QString file = QString::fromLatin1(row.file);
        // A pipe that no program reads takes no writer where a record is appended; a line is
        // appended through an open to read and write (its last byte is read first), which a
        // pipe allows, and the pipe is then found to be no regular file.
        const bool appendsLine = row.store == Store::ReactionAppend || row.store == Store::CsvAppend;
        const std::pair<Kind, QString> kinds[] = {
            {Kind::FullDisk, reasonFor(ENOSPC)},
            {Kind::ReadOnlyFileSystem, reasonFor(EROFS)},
            {Kind::PermissionDenied, reasonFor(EACCES)},
            {Kind::DeviceInPlace, QStringLiteral("it is not a regular file")},
            {Kind::DirectoryInPlace, row.replaces ? QStringLiteral("it is not a regular file") : reasonFor(EISDIR)},
            {Kind::PipeInPlace, row.replaces || appendsLine ? QStringLiteral("it is not a regular file") : reasonFor(ENXIO)},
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

void StoreFaultsTest::listFilesReadThroughFaults_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("fault");     // a FaultyFileSystem::Kind met reading, or -1
    QTest::addColumn<int>("operation");  // the call it strikes, or -1 for its own
    QTest::addColumn<bool>("pipe");      // a real named pipe without a writer in the file's place
    QTest::addColumn<QByteArray>("bytes");  // the file as stored; null: missing
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QString>("reason");  // why it cannot be read; empty where it is read
    for (const char* name : {SkyFiles::kTargetsFile, SkyFiles::kSkyAlarmsFile, ReactionStore::kFileName}) {
        const QString file = QString::fromLatin1(name);
        const QByteArray entry = entryLine(file);
        const QByteArray damaged = damagedLine(file);
        const QByteArray stored = entry + "\r\n" + damaged + "\n";
        const QString notRegular = QStringLiteral("it is not a regular file");
        QTest::addRow("%s: missing", name) << file << -1 << -1 << false << QByteArray() << QByteArrayList{} << QString();
        QTest::addRow("%s: damaged line", name)
            << file << -1 << -1 << false << stored << QByteArrayList{"+" + entry, "!" + damaged} << QString();
        QTest::addRow("%s: open refused", name)
            << file << int(Kind::PermissionDenied) << int(FaultyFileSystem::Operation::OpenToRead) << false << stored
            << QByteArrayList{} << reasonFor(EACCES);
        QTest::addRow("%s: read fails", name)
            << file << int(Kind::PartialWrite) << int(FaultyFileSystem::Operation::Read) << false << stored
            << QByteArrayList{} << reasonFor(EIO);
        QTest::addRow("%s: device in place", name)
            << file << int(Kind::DeviceInPlace) << -1 << false << stored << QByteArrayList{} << notRegular;
        QTest::addRow("%s: directory in place", name)
            << file << int(Kind::DirectoryInPlace) << -1 << false << stored << QByteArrayList{} << notRegular;
        QTest::addRow("%s: pipe in place", name)
            << file << int(Kind::PipeInPlace) << -1 << false << stored << QByteArrayList{} << notRegular;
    }
    // The real side on a real named pipe, which only the kernel can prove never blocks; it may
    // skip where the file system takes none.
    const QString targets = QString::fromLatin1(SkyFiles::kTargetsFile);
    QTest::newRow("Targets: a real pipe in place")
        << targets << -1 << -1 << true << QByteArray() << QByteArrayList{} << QStringLiteral("it is not a regular file");
}

void StoreFaultsTest::listFilesReadThroughFaults()
{
    QFETCH(QString, file);
    QFETCH(int, fault);
    QFETCH(int, operation);
    QFETCH(bool, pipe);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArrayList, lines);
    QFETCH(QString, reason);
    TestPlatform env;
    if (!bytes.isNull())
        env.writeFile(file, bytes);
    if (pipe && !env.obstruct(file, test::Obstacle::Pipe))
        QSKIP("a named pipe cannot be made here; the rows of a pipe through the fault-injecting file system cover it");

    ListRead read;
    {
        FaultyFileSystem files;
        if (fault >= 0) {
            files.add(static_cast<Kind>(fault), env.path(file),
                      operation >= 0 ? std::optional(static_cast<FaultyFileSystem::Operation>(operation)) : std::nullopt);
        }
        read = readList(file, env.dir.path());
        QCOMPARE(files.strikes() > 0, fault >= 0);
    }
    QCOMPARE(read.lines, lines);
    if (reason.isEmpty()) {
        QVERIFY2(read.notWritable.isEmpty(), qPrintable(read.notWritable));
    } else {
        QCOMPARE(read.notWritable,
                 QStringLiteral("\"%1\" could not be read (%2), so it is left as it is.").arg(file, reason));
    }
    if (!bytes.isNull())
        QCOMPARE(env.readFile(file), bytes);
}

void StoreFaultsTest::hugeListFilesAreReadInPart_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qsizetype>("maxBytes");
    QTest::newRow("Targets") << QString::fromLatin1(SkyFiles::kTargetsFile) << SkyFiles::kTargetsMaxBytes;
    QTest::newRow("SkyAlarms") << QString::fromLatin1(SkyFiles::kSkyAlarmsFile) << SkyFiles::kSkyAlarmsMaxBytes;
    QTest::newRow("Reaction") << QString::fromLatin1(ReactionStore::kFileName) << ReactionStore::kMaxBytes;
}

void StoreFaultsTest::hugeListFilesAreReadInPart()
{
    QFETCH(QString, file);
    QFETCH(qsizetype, maxBytes);
    TestPlatform env;
    // Whole lines up to past the limit, the limit falling inside a line.
    const QByteArray line = entryLine(file) + "\r\n";
    QVERIFY(maxBytes % line.size() != 0);
    QByteArray huge;
    while (huge.size() <= maxBytes)
        huge += line;
    env.writeFile(file, huge);

    const ListRead read = readList(file, env.dir.path());
    QCOMPARE(read.notWritable, QStringLiteral("\"%1\" is larger than %2 KB: its first part is shown, and the file "
                                              "is left as it is.")
                                   .arg(file)
                                   .arg(maxBytes / 1024));
    // Every whole line within the limit, as an entry; the line the limit cuts left out.
    const qsizetype whole = maxBytes / line.size();
    QCOMPARE(read.lines.size(), whole);
    QVERIFY(read.lines.size() > 1000);
    for (const QByteArray& text : read.lines)
        QCOMPARE(text, "+" + entryLine(file));
    QCOMPARE(env.readFile(file), huge);
}

// The rows of a one-line setting read through every fault: stored as stored, read as whole;
// damaged, read as fromDamaged; every fault, and a missing file, read as none.
static void addSettingReadFaultRows(const QByteArray& stored, const QString& whole, const QByteArray& damaged,
                             const QString& fromDamaged, const QString& none)
{
    QTest::addColumn<int>("fault");      // a FaultyFileSystem::Kind met reading, or -1
    QTest::addColumn<int>("operation");  // the call it strikes, or -1 for its own
    QTest::addColumn<QByteArray>("bytes");  // the file as stored; null: missing
    QTest::addColumn<QString>("read");      // what is read, in words

    QTest::newRow("read") << -1 << -1 << stored << whole;
    QTest::newRow("missing") << -1 << -1 << QByteArray() << none;
    QTest::newRow("damaged") << -1 << -1 << damaged << fromDamaged;
    QTest::newRow("open refused") << int(Kind::PermissionDenied) << int(FaultyFileSystem::Operation::OpenToRead)
                                  << stored << none;
    QTest::newRow("read fails") << int(Kind::PartialWrite) << int(FaultyFileSystem::Operation::Read) << stored
                                << none;
    QTest::newRow("device in place") << int(Kind::DeviceInPlace) << -1 << stored << none;
    QTest::newRow("directory in place") << int(Kind::DirectoryInPlace) << -1 << stored << none;
    QTest::newRow("pipe in place") << int(Kind::PipeInPlace) << -1 << stored << none;
}

void StoreFaultsTest::observingReadThroughFaults_data()
{
    addSettingReadFaultRows("Vega\r\n", QStringLiteral("Vega"), "Ve\tga\r\n", QString(), QString());
}

// "Redlight" read through every fault: off at the middle step, and the file as it was.
void StoreFaultsTest::redLightReadThroughFaults_data()
{
    addSettingReadFaultRows("on\r\n40\r\n", QStringLiteral("on 40"), "on\r\nforty\r\n", QStringLiteral("on 60"),
                            QStringLiteral("off 60"));
}

void StoreFaultsTest::redLightReadThroughFaults()
{
    QFETCH(int, fault);
    QFETCH(int, operation);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, read);
    const QString file = QString::fromLatin1(SettingsFiles::kRedLightFile);
    TestPlatform env;
    if (!bytes.isNull())
        env.writeFile(file, bytes);

    clock::RedLightSetting setting;
    {
        FaultyFileSystem files;
        if (fault >= 0) {
            files.add(static_cast<Kind>(fault), env.path(file),
                      operation >= 0 ? std::optional(static_cast<FaultyFileSystem::Operation>(operation)) : std::nullopt);
        }
        setting = SettingsFiles(env.dir.path()).readRedLight();
        QCOMPARE(files.strikes() > 0, fault >= 0);
    }
    QCOMPARE(QStringLiteral("%1 %2").arg(setting.on ? "on" : "off").arg(setting.brightnessPercent), read);
    if (!bytes.isNull())
        QCOMPARE(env.readFile(file), bytes);
}

// "Observing" read through every fault: no target observed, and the file as it was.
void StoreFaultsTest::observingReadThroughFaults()
{
    QFETCH(int, fault);
    QFETCH(int, operation);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, read);
    const QString file = QString::fromLatin1(SkyFiles::kObservingFile);
    TestPlatform env;
    if (!bytes.isNull())
        env.writeFile(file, bytes);

    std::optional<std::string> name;
    {
        FaultyFileSystem files;
        if (fault >= 0) {
            files.add(static_cast<Kind>(fault), env.path(file),
                      operation >= 0 ? std::optional(static_cast<FaultyFileSystem::Operation>(operation)) : std::nullopt);
        }
        name = SkyFiles(env.dir.path()).readObserving();
        QCOMPARE(files.strikes() > 0, fault >= 0);
    }
    QCOMPARE(name ? QString::fromStdString(*name) : QString(), read);
    if (!bytes.isNull())
        QCOMPARE(env.readFile(file), bytes);
}

namespace {

// Two days of the IERS Rapid Service's finals2000A.data, and two more.
const QByteArray kIersDays = "16 425 57503.00 I  0.027084 0.000091  0.463531 0.000093  I-0.1265278 0.0000165\n"
                             "16 426 57504.00 I  0.028086 0.000091  0.465338 0.000093  I-0.1278231 0.0000161\n";
const QByteArray kNewerIersDays = "16 427 57505.00 I  0.028928 0.000091  0.467015 0.000092  I-0.1290372 0.0000169\n"
                                  "16 428 57506.00 I  0.029730 0.000092  0.468564 0.000091  I-0.1303716 0.0000185\n";

}  // namespace

void StoreFaultsTest::iersReadThroughFaults_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("operation");  // the call it strikes, or -1 for its own
    QTest::addColumn<QString>("reason");
    const QString notRegular = QStringLiteral("it is not a regular file");
    QTest::newRow("open refused") << Kind::PermissionDenied << int(FaultyFileSystem::Operation::OpenToRead)
                                  << reasonFor(EACCES);
    QTest::newRow("read fails") << Kind::PartialWrite << int(FaultyFileSystem::Operation::Read) << reasonFor(EIO);
    QTest::newRow("device in place") << Kind::DeviceInPlace << -1 << notRegular;
    QTest::newRow("directory in place") << Kind::DirectoryInPlace << -1 << notRegular;
    QTest::newRow("pipe in place") << Kind::PipeInPlace << -1 << notRegular;
}

void StoreFaultsTest::iersReadThroughFaults()
{
    QFETCH(Kind, kind);
    QFETCH(int, operation);
    QFETCH(QString, reason);
    TestPlatform env;
    const QString file = QString::fromLatin1(EarthOrientationData::kFileName);
    env.writeFile(file, kIersDays);
    FaultyFileSystem files;
    files.add(kind, env.path(file),
              operation >= 0 ? std::optional(static_cast<FaultyFileSystem::Operation>(operation)) : std::nullopt);
    // Read at start: UT1 is then taken as UTC, and the reason kept for the user.
    EarthOrientationData data(env.dir.path());
    QVERIFY(files.strikes() > 0);
    QVERIFY(data.table().empty());
    QCOMPARE(data.problem(), QStringLiteral("\"IERS\" could not be read (%1).").arg(reason));
    QCOMPARE(env.readFile(file), kIersDays);
}

void StoreFaultsTest::iersTakenInThroughEveryWriteFault_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("reason");
    const std::pair<Kind, QString> kinds[] = {
        {Kind::FullDisk, reasonFor(ENOSPC)},
        {Kind::ReadOnlyFileSystem, reasonFor(EROFS)},
        {Kind::PermissionDenied, reasonFor(EACCES)},
        {Kind::DeviceInPlace, QStringLiteral("it is not a regular file")},
        {Kind::DirectoryInPlace, QStringLiteral("it is not a regular file")},
        {Kind::PipeInPlace, QStringLiteral("it is not a regular file")},
        {Kind::PartialWrite, reasonFor(EIO)},
    };
    for (const auto& [kind, reason] : kinds)
        QTest::addRow("%s", FaultyFileSystem::nameOf(kind)) << kind << reason;
}

void StoreFaultsTest::iersTakenInThroughEveryWriteFault()
{
    QFETCH(Kind, kind);
    QFETCH(QString, reason);
    TestPlatform env;
    const QString file = QString::fromLatin1(EarthOrientationData::kFileName);
    env.writeFile(file, kIersDays);
    QTemporaryDir downloads;
    const QString source = downloads.filePath(QStringLiteral("finals2000A.data"));
    {
        QFile newer(source);
        QVERIFY(newer.open(QIODevice::WriteOnly));
        newer.write(kNewerIersDays);
    }
    EarthOrientationData data(env.dir.path());
    QCOMPARE(data.table().days().size(), size_t(2));
    const QStringList listing = QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    EarthOrientationData::Taken taken;
    {
        FaultyFileSystem files;
        const bool everyFile = kind == Kind::FullDisk || kind == Kind::ReadOnlyFileSystem || kind == Kind::PermissionDenied;
        // A disk, a file system or a folder fails every write; the rest strike "IERS" itself.
        files.add(kind, everyFile ? QString() : env.path(file), {}, kind == Kind::PartialWrite ? 2 : 0);
        taken = data.takeFile(source);
        QVERIFY(files.strikes() > 0);
    }
    QVERIFY(!taken.ok);
    QVERIFY2(taken.message.startsWith(QStringLiteral("The IERS data could not be kept (%1").arg(reason)),
             qPrintable(taken.message));
    QVERIFY(taken.message.endsWith(QStringLiteral("the data before stays in use.")));
    QCOMPARE(env.readFile(file), kIersDays);
    QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), listing);
    QCOMPARE(data.table().days().front().mjd, 57503);
}

QTEST_GUILESS_MAIN(StoreFaultsTest)
#include "tst_storefaults.moc"
