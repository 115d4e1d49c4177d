// "EventLog.csv" beside "EventLog": the line of one capture field by field at a known instant,
// the instant taken at the press (mouse, Space on the focused button, F9 in the window, an
// assistive press), the header and damaged files, each file in its own layout, the apparent
// sidereal times on UT1 from the IERS data, a file that cannot be written (neither file with
// part of a line, one message with the times), and Clear Log and Save As with both files.

#include "app/MainWindow.h"
#include "clock/EventStamp.h"
#include "stores/EventLogFile.h"
#include "EventExamples.h"
#include "eventlog/EventLogWindow.h"
#include "FaultyFileSystem.h"
#include "Names.h"
#include "TestPlatform.h"
#include "sky/TimeScalesWindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::Obstacle;
using kelvora::test::TestPlatform;

namespace {

const QString kLog = QStringLiteral("EventLog");
const QString kCsv = QStringLiteral("EventLog.csv");
const QByteArray kHeader
    = "utc,local,jd,mjd,gst,lst,synchronised,estimated_error_ms,maximum_error_ms,capture,face_utc_offset,"
      "personal_equation_ms,corrected_utc,corrected_uncertainty_ms,target,bjd_tdb,hjd_utc,gast,last,ut1_minus_utc_s\r\n";
// The header of files written before the apparent sidereal times came.
const QByteArray kTimingHeader
    = "utc,local,jd,mjd,gst,lst,synchronised,estimated_error_ms,maximum_error_ms,capture,face_utc_offset,"
      "personal_equation_ms,corrected_utc,corrected_uncertainty_ms,target,bjd_tdb,hjd_utc\r\n";
// The header of files written before the timing columns came.
const QByteArray kFaceOffsetHeader
    = "utc,local,jd,mjd,gst,lst,synchronised,estimated_error_ms,maximum_error_ms,capture,face_utc_offset\r\n";
// The header of files written before the face's offset had a column of its own.
const QByteArray kOriginalHeader
    = "utc,local,jd,mjd,gst,lst,synchronised,estimated_error_ms,maximum_error_ms,capture\r\n";
// GAST and LAST of the fixture's capture, 2002-10-21T02:15:03.250Z at W 80 deg, on UT1 taken as
// UTC: ERFA through python3-erfa 2.0.0.1, u = erfa.dtf2d("UTC", 2002, 10, 21, 2, 15, 3.25),
// tt = erfa.taitt(*erfa.utctai(*u)), gast = erfa.gst06a(*erfa.utcut1(*u, 0.0), *tt) (15149.332002
// s of time), LAST erfa.anp(gast - radians(80)), both as erfa.a2tf(3, angle).
const QByteArray kFixtureGastLast = "04:12:29.332,22:52:29.332";

// Published IERS values, 2016-04-25 to 05-01 and 2016-12-30 to 2017-01-02: tests/clock/reference.
QByteArray iersFixtures()
{
    QFile file(QStringLiteral(KELVORA_REFERENCE_DIR "/iers_fixtures.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "02:23:36.70" or "02:23:36.697" in seconds of the day.
double secondsOfDay(const QString& time)
{
    return time.left(2).toInt() * 3600 + time.mid(3, 2).toInt() * 60 + time.mid(6).toDouble();
}

struct Fixture {
    // iers: the IERS data the program reads at start, none when empty.
    explicit Fixture(const QByteArray& iers = {})
    {
        if (!iers.isEmpty())
            env.writeFile(QStringLiteral("IERS"), iers);
        env.writeFile(QStringLiteral("Zone"), " 2 \r\n");
        env.writeFile(QStringLiteral("Userlongitude"), "W080.00\r\n");
        // 22:15:03.250 local, four hours behind UTC.
        env.clock.set(QDateTime(QDate(2002, 10, 20), QTime(22, 15, 3, 250), Qt::OffsetFromUTC, -4 * 3600));
        env.discipline.setSynchronised(400, 1'650);
        window = std::make_unique<MainWindow>(env.platform());
        window->show();
    }

    QPushButton* capture() const { return window->findChild<QPushButton*>(nameOf(MainWindowPart::CaptureButton)); }
    QList<QByteArray> csvLines() const
    {
        QList<QByteArray> lines = env.readFile(kCsv).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The capture method of the last line, the tenth column in every layout.
    QByteArray lastCapture() const { return csvLines().last().split(',').value(9).trimmed(); }
    QByteArray field(int line, int column) const { return csvLines().value(line).split(',').value(column).trimmed(); }

    TestPlatform env;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

class EventCsvTest : public QObject {
    Q_OBJECT

private slots:
    void siderealTimesAgreeWithTheFace();

    void captureWritesBothFiles();
    void instantIsThatOfThePress_data();
    void instantIsThatOfThePress();
    void f9CapturesFromTheWindow();
    void f9WaitsWhileTheLogWindowIsOpen();
    void assistivePressCaptures();
    void pressDraggedOffLeavesNoInstant();
    void captureFromOutside();

    void headerOnlyOnceAndDamagedFiles_data();
    void headerOnlyOnceAndDamagedFiles();
    void eachFileKeepsItsLayout_data();
    void eachFileKeepsItsLayout();
    void faceOffsetReconcilesTheTwoLogs_data();
    void faceOffsetReconcilesTheTwoLogs();
    void failedCsv_data();
    void failedCsv();
    void clearLogClearsBoth();
    void observedTargetInTheTimingColumns_data();
    void observedTargetInTheTimingColumns();
    void personalEquationInTheTimingColumns_data();
    void personalEquationInTheTimingColumns();
    void apparentSiderealTimesOnUt1_data();
    void apparentSiderealTimesOnUt1();
    void earlierCsvOfferedANewOneOnce_data();
    void earlierCsvOfferedANewOneOnce();
    void saveAsOffersTheCsv();
};

void EventCsvTest::siderealTimesAgreeWithTheFace()
{
    // At a whole second the line's GST and LST, cut to the second, are those the face shows.
    Fixture f;
    f.env.clock.set(QDateTime(QDate(2002, 10, 20), QTime(22, 15, 3, 0), Qt::OffsetFromUTC, -4 * 3600));
    f.window->tick();
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    const QByteArray gst = f.field(1, 4);
    const QByteArray lst = f.field(1, 5);
    const auto faceForm = [](const QByteArray& time, const char* suffix) {
        return QString::fromLatin1(time.mid(0, 2) + "h " + time.mid(3, 2) + "m " + time.mid(6, 2) + "s  " + suffix);
    };
    QCOMPARE(faceForm(gst, "GST"), f.window->labelText(FaceLabel::GreenwichSidereal));
    QCOMPARE(faceForm(lst, "LST"), f.window->labelText(FaceLabel::LocalSidereal));
    QCOMPARE(f.field(1, 0), QByteArray("2002-10-21T02:15:03.000Z"));
}

void EventCsvTest::captureWritesBothFiles()
{
    Fixture f;
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    f.env.clock.advance(1000);
    f.window->tick();
    QTest::mouseClick(f.capture(), Qt::LeftButton);

    // "EventLog" holds exactly what it always held.
    const QByteArray log = f.env.readFile(kLog);
    QCOMPARE(log.left(kelvora::test::kExampleItem.size()), kelvora::test::kExampleItem);
    QVERIFY(!log.contains("2002-10"));
    QCOMPARE(f.window->panelText(Panel::GmtOffset), QStringLiteral("Event Time Logged"));

    const QList<QByteArray> lines = f.csvLines();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.first() + '\n', kHeader);
    QCOMPARE(f.field(1, 0), QByteArray("2002-10-21T02:15:03.250Z"));
    QCOMPARE(f.field(1, 1), QByteArray("2002-10-20T22:15:03.250-04:00"));
    QCOMPARE(f.field(2, 1), QByteArray("2002-10-20T22:15:04.250-04:00"));
    QCOMPARE(f.field(1, 6), QByteArray("yes"));
    QCOMPARE(f.field(1, 7), QByteArray("0.400"));
    QCOMPARE(f.field(1, 8), QByteArray("1.650"));
    QCOMPARE(f.field(1, 9), QByteArray("button"));
    // Eastern under daylight saving: the face reckoned local time four hours behind UTC.
    QCOMPARE(f.field(1, 10), QByteArray("-04:00"));
    for (const QByteArray& line : lines)
        QVERIFY(line.endsWith('\r'));
}

void EventCsvTest::instantIsThatOfThePress_data()
{
    QTest::addColumn<bool>("withSpace");
    QTest::newRow("mouse") << false;
    QTest::newRow("Space on the focused button") << true;
}

void EventCsvTest::instantIsThatOfThePress()
{
    // The observer presses at the event; the click comes with the release, 300 ms later.
    QFETCH(bool, withSpace);
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    if (withSpace) {
        f.capture()->setFocus();
        QVERIFY(f.capture()->hasFocus());
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Space);
        f.env.clock.advance(300);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
    } else {
        QTest::mousePress(f.capture(), Qt::LeftButton);
        f.env.clock.advance(300);
        QTest::mouseRelease(f.capture(), Qt::LeftButton);
    }
    QCOMPARE(f.csvLines().size(), 2);
    QCOMPARE(f.field(1, 0), QByteArray("2002-10-21T02:15:03.250Z"));
    QCOMPARE(f.lastCapture(), withSpace ? QByteArray("key") : QByteArray("button"));
    // The discipline was read with the press too, before the release.
    f.env.discipline.reading.reset();
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    QCOMPARE(f.field(2, 6), QByteArray("unknown"));
}

void EventCsvTest::f9CapturesFromTheWindow()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : f.window.get();
    QTest::keyClick(focused, Qt::Key_F9);
    QCOMPARE(f.csvLines().size(), 2);
    QCOMPARE(f.lastCapture(), QByteArray("key"));
    QVERIFY(f.env.readFile(kLog).endsWith(kelvora::test::kExampleItem));
    QCOMPARE(f.window->panelText(Panel::GmtOffset), QStringLiteral("Event Time Logged"));
}

void EventCsvTest::f9WaitsWhileTheLogWindowIsOpen()
{
    Fixture f;
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    f.window->menuItem(MenuItem::ViewEventLog)->trigger();
    QVERIFY(!f.capture()->isEnabled());
    const QByteArray log = f.env.readFile(kLog);
    const QByteArray csv = f.env.readFile(kCsv);
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : f.window.get();
    QTest::keyClick(focused, Qt::Key_F9);
    // The line is written at once; the record waits for the log window to close.
    QCOMPARE(f.env.readFile(kLog), log);
    QCOMPARE(f.csvLines().size(), 3);
    QVERIFY(f.env.readFile(kCsv).startsWith(csv));
    QCOMPARE(f.env.readFile(QStringLiteral("EventLog.waiting")), kelvora::test::kExampleItem);
}

void EventCsvTest::assistivePressCaptures()
{
    Fixture f;
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(f.capture());
    QVERIFY(button && button->actionInterface());
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press shows the button down for a moment, then clicks.
    QTRY_COMPARE(f.csvLines().size(), 2);
    QCOMPARE(f.lastCapture(), QByteArray("button"));
}

void EventCsvTest::pressDraggedOffLeavesNoInstant()
{
    // A press let go outside the button captures nothing; a later click has its own instant.
    Fixture f;
    QTest::mousePress(f.capture(), Qt::LeftButton);
    QTest::mouseRelease(f.capture(), Qt::LeftButton, {}, QPoint(-20, -20));
    QVERIFY(!f.env.exists(kCsv));
    f.env.clock.advance(2'000);
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    QCOMPARE(f.field(1, 0), QByteArray("2002-10-21T02:15:05.250Z"));
}

void EventCsvTest::captureFromOutside()
{
    // The instant is that of the call; the files are written from the event loop after it.
    Fixture f;
    QVERIFY(f.window->captureFromOutside());
    f.env.clock.advance(500);
    QTRY_COMPARE(f.csvLines().size(), 2);
    QCOMPARE(f.field(1, 0), QByteArray("2002-10-21T02:15:03.250Z"));
    QCOMPARE(f.lastCapture(), QByteArray("remote"));
    QCOMPARE(f.env.readFile(kLog), QByteArray("") + kelvora::test::kExampleItem);

    // Taken while the log window holds the log: the line at once, the record waiting.
    f.window->menuItem(MenuItem::ViewEventLog)->trigger();
    QVERIFY(f.window->captureFromOutside());
    QTRY_COMPARE(f.csvLines().size(), 3);
    QCOMPARE(f.env.readFile(kLog), QByteArray("") + kelvora::test::kExampleItem);
}

void EventCsvTest::headerOnlyOnceAndDamagedFiles_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("missing") << QByteArray() << kHeader;
    QTest::newRow("empty") << QByteArray("") << kHeader;
    QTest::newRow("header only") << kHeader << kHeader;
    QTest::newRow("a line cut short") << kHeader + "2002-10-21T02:1" << kHeader + "2002-10-21T02:1\r\n";
    QTest::newRow("edited with LF line ends") << QByteArray("a,b\nc,d\n") << QByteArray("a,b\nc,d\n");
    QTest::newRow("an earlier header, a line cut short")
        << kOriginalHeader + "2002-10-21T02:1" << kOriginalHeader + "2002-10-21T02:1\r\n";
}

void EventCsvTest::headerOnlyOnceAndDamagedFiles()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, kept);
    Fixture f;
    if (!before.isNull())
        f.env.writeFile(kCsv, before);
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    const QByteArray after = f.env.readFile(kCsv);
    QVERIFY2(after.startsWith(kept), after.constData());
    const QByteArray added = after.mid(kept.size());
    QVERIFY(added.startsWith("2002-10-21T02:15:03.250Z,"));
    // A file of the earlier layout keeps it; any other gets the newest, whose apparent sidereal
    // times, without IERS data, are on UT1 taken as UTC (kFixtureGastLast).
    QVERIFY2(added.endsWith(kept.startsWith(kOriginalHeader) ? QByteArray("button\r\n")
                                                              : "button,-04:00,,,,,,," + kFixtureGastLast + ",\r\n"),
             added.constData());
    QCOMPARE(added.count('\n'), 1);
}

void EventCsvTest::eachFileKeepsItsLayout_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("columns");
    QTest::newRow("the earlier layout, CR LF") << kOriginalHeader << 10;
    QTest::newRow("the earlier layout, LF") << kOriginalHeader.left(kOriginalHeader.size() - 2) + "\n" << 10;
    QTest::newRow("the earlier layout without a line end") << kOriginalHeader.left(kOriginalHeader.size() - 2) << 10;
    QTest::newRow("the face offset's layout") << kFaceOffsetHeader << 11;
    QTest::newRow("the timing layout") << kTimingHeader << 17;
    QTest::newRow("the newest layout") << kHeader << 20;
    QTest::newRow("a header of no known layout") << QByteArray("when,what\r\n") << 20;
}

void EventCsvTest::eachFileKeepsItsLayout()
{
    // Two captures into a file with a header of its own: every line has the header's columns,
    // the header stays, and Clear Log leaves the file's own header.
    QFETCH(QByteArray, header);
    QFETCH(int, columns);
    Fixture f;
    f.env.writeFile(kCsv, header);
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    f.env.clock.advance(1000);
    f.window->tick();
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    const QList<QByteArray> lines = f.csvLines();
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.first(), header.endsWith('\n') ? header.left(header.indexOf('\n')) : header.trimmed() + '\r');
    for (int line = 1; line < lines.size(); ++line) {
        QCOMPARE(lines[line].count(',') + 1, columns);
        QVERIFY(lines[line].endsWith('\r'));
    }
    QCOMPARE(f.field(2, 9), QByteArray("button"));
    QCOMPARE(f.field(2, 0), QByteArray("2002-10-21T02:15:04.250Z"));
    if (columns >= 11)
        QCOMPARE(f.field(1, 10), QByteArray("-04:00"));
    // The apparent sidereal times come with the newest layout alone.
    QCOMPARE(f.csvLines().value(1).contains(kFixtureGastLast), columns == 20);

    f.window->menuItem(MenuItem::ViewEventLog)->trigger();
    auto* logWindow = f.window->findChild<QWidget*>(nameOf(EventLogControl::Window));
    QVERIFY(logWindow);
    QTest::mouseClick(logWindow->findChild<QPushButton*>(nameOf(EventLogControl::ClearLog)), Qt::LeftButton);
    QCOMPARE(f.env.readFile(kCsv), columns == 10   ? kOriginalHeader
                                   : columns == 11 ? kFaceOffsetHeader
                                   : columns == 17 ? kTimingHeader
                                                   : kHeader);
}

void EventCsvTest::faceOffsetReconcilesTheTwoLogs_data()
{
    QTest::addColumn<QByteArray>("zoneFile");
    QTest::addColumn<QByteArray>("computerZone");
    QTest::addColumn<QByteArray>("utcInLog");
    QTest::addColumn<QByteArray>("faceOffset");
    // New York, 2024-10-25 17:37:44 EDT, 21:37:44 UTC (tz database: EDT, UTC-4, `TZ=America/New_York
    // date`). The ten zones know no daylight saving after 2010: Eastern gives UTC-5.
    QTest::newRow("the computer's zone") << QByteArray(" 2 \r\n") << QByteArray("1\r\n")
                                         << QByteArray("21:37:44  UTC") << QByteArray("-04:00");
    QTest::newRow("Eastern, as the tables have it") << QByteArray(" 2 \r\n") << QByteArray("0\r\n")
                                                    << QByteArray("22:37:44  UTC") << QByteArray("-05:00");
}

void EventCsvTest::faceOffsetReconcilesTheTwoLogs()
{
    // One event, two logs: "EventLog" holds the face's times, EventLog.csv the system clock's
    // UTC and the offset the face used, so the local time of one gives the UTC of the other.
    QFETCH(QByteArray, zoneFile);
    QFETCH(QByteArray, computerZone);
    QFETCH(QByteArray, utcInLog);
    QFETCH(QByteArray, faceOffset);
    const test::ScopedTimeZone zone("America/New_York");
    Fixture f;
    f.env.writeFile(QStringLiteral("Zone"), zoneFile);
    f.env.writeFile(QStringLiteral("Computerzone"), computerZone);
    f.env.clock.set(QDateTime(QDate(2024, 10, 25), QTime(21, 37, 44, 642), Qt::UTC).toLocalTime());
    f.window->tick();
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    const QByteArray log = f.env.readFile(kLog);
    QVERIFY2(log.contains("Event: 2024/10/25  17:37:44  17.6289 hours"), log.constData());
    QVERIFY2(log.contains(utcInLog), log.constData());
    QCOMPARE(f.field(1, 0), QByteArray("2024-10-25T21:37:44.642Z"));
    QCOMPARE(f.field(1, 1), QByteArray("2024-10-25T17:37:44.642-04:00"));
    QCOMPARE(f.field(1, 10), faceOffset);
}

void EventCsvTest::failedCsv_data()
{
    QTest::addColumn<int>("obstacle");
    QTest::newRow("a directory in its place") << int(Obstacle::Directory);
    QTest::newRow("a full disk") << int(Obstacle::FullDisk);
}

void EventCsvTest::failedCsv()
{
    QFETCH(int, obstacle);
    Fixture f;
    // A full disk is the fault-injecting file system's, met on every machine; for the list
    // of captures alone, so the log takes its record.
    std::optional<kelvora::test::FaultyFileSystem> files;
    if (static_cast<Obstacle>(obstacle) == Obstacle::FullDisk) {
        files.emplace();
        files->add(kelvora::test::FaultyFileSystem::Kind::FullDisk, f.env.path(kCsv));
    } else {
        QVERIFY(f.env.obstruct(kCsv, static_cast<Obstacle>(obstacle)));
    }
    QTest::mouseClick(f.capture(), Qt::LeftButton);

    // The record went where it always goes; the failure is told once, with both kinds of times.
    QCOMPARE(f.env.readFile(kLog), QByteArray("") + kelvora::test::kExampleItem);
    QCOMPARE(f.env.dialogs.messages.size(), 1);
    const auto& message = f.env.dialogs.messages.first();
    QCOMPARE(message.title, QStringLiteral("Event Not Logged"));
    QVERIFY(message.text.contains(f.env.path(kCsv)));
    QVERIFY(!message.text.contains(f.env.path(kLog) + QLatin1Char('\n')));
    QVERIFY(message.text.contains(QStringLiteral("Event: 2002/10/20  22:15:03  22.2508 hours")));
    QVERIFY(message.text.contains(QStringLiteral("2002-10-21T02:15:03.250Z")));
    QCOMPARE(f.window->panelText(Panel::GmtOffset), QStringLiteral("Event Not Logged"));
}

void EventCsvTest::clearLogClearsBoth()
{
    Fixture f;
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    f.window->menuItem(MenuItem::ViewEventLog)->trigger();
    auto* logWindow = f.window->findChild<QWidget*>(nameOf(EventLogControl::Window));
    QVERIFY(logWindow);
    QTest::mouseClick(logWindow->findChild<QPushButton*>(nameOf(EventLogControl::ClearLog)), Qt::LeftButton);
    QCOMPARE(f.env.readFile(kLog), QByteArray("\"\"\r\n"));
    QCOMPARE(f.env.readFile(kCsv), kHeader);
    // The one confirmation the log has always given.
    QCOMPARE(f.env.dialogs.messages.size(), 1);
    QCOMPARE(f.env.dialogs.messages.first().text, QStringLiteral("View Event Log Function Disabled!"));
}

void EventCsvTest::saveAsOffersTheCsv()
{
    Fixture f;
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    f.window->menuItem(MenuItem::ViewEventLog)->trigger();
    auto* logWindow = f.window->findChild<QWidget*>(nameOf(EventLogControl::Window));
    QVERIFY(logWindow);
    const QString target = f.env.path(QStringLiteral("occultation.csv"));
    f.env.dialogs.savePath = target;
    QTest::mouseClick(logWindow->findChild<QPushButton*>(nameOf(EventLogControl::SaveLogAs)), Qt::LeftButton);
    QVERIFY(f.env.dialogs.lastSaveRequest.filters.size() >= 2);
    QVERIFY(f.env.dialogs.lastSaveRequest.filters.last().endsWith(QStringLiteral("(*.csv)")));
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), f.env.readFile(kCsv));

    // A text name still saves the log text.
    f.env.dialogs.savePath = f.env.path(QStringLiteral("log.txt"));
    QTest::mouseClick(logWindow->findChild<QPushButton*>(nameOf(EventLogControl::SaveLogAs)), Qt::LeftButton);
    QFile text(f.env.path(QStringLiteral("log.txt")));
    QVERIFY(text.open(QIODevice::ReadOnly));
    QVERIFY(text.readAll().startsWith("Event: 2002/10/20"));
}

// The timing columns are filled in the layout that brought them and in every later one.
void EventCsvTest::observedTargetInTheTimingColumns_data()
{
    QTest::addColumn<QByteArray>("header");  // the file's before the capture; none: a new file
    QTest::addColumn<int>("columns");
    QTest::newRow("a new file") << QByteArray() << 20;
    QTest::newRow("a file of the timing layout") << kTimingHeader << 17;
}

void EventCsvTest::observedTargetInTheTimingColumns()
{
    // Vega observed from 40 deg N: its name and its barycentric and heliocentric Julian Dates
    // after the capture's own columns; no personal equation kept, so those stay empty.
    QFETCH(QByteArray, header);
    QFETCH(int, columns);
    Fixture f;
    if (!header.isEmpty())
        f.env.writeFile(kCsv, header);
    f.env.writeFile(QStringLiteral("Observing"), "Vega\r\n");
    f.env.writeFile(QStringLiteral("Targets"), "Deneb\t20.690532\t+45.28034\r\nVega\t18.615649\t+38.78369\r\n");
    f.env.writeFile(QStringLiteral("Userlatitude"), "N40.00\r\n");
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    QCOMPARE(f.csvLines().first() + '\n', header.isEmpty() ? kHeader : header);
    QCOMPARE(f.csvLines().value(1).count(',') + 1, columns);
    QCOMPARE(f.field(1, 11), QByteArray());
    QCOMPARE(f.field(1, 12), QByteArray());
    QCOMPARE(f.field(1, 13), QByteArray());
    QCOMPARE(f.field(1, 14), QByteArray("Vega"));
    // Light from Vega reaches the barycentre and the Sun within 8.3 minutes of the Earth.
    const double jd = f.field(1, 2).toDouble();
    const double bjd = f.field(1, 15).toDouble();
    const double hjd = f.field(1, 16).toDouble();
    QCOMPARE(f.field(1, 15).size(), qsizetype(16));
    QVERIFY2(std::fabs(bjd - jd) < 0.0058 && bjd != jd, f.field(1, 15).constData());
    QVERIFY2(std::fabs(hjd - jd) < 0.0058 && hjd != jd, f.field(1, 16).constData());

    // Without a latitude nothing is reckoned; without a target observed, neither.
    f.env.writeFile(QStringLiteral("Userlatitude"), "");
    f.env.clock.advance(1000);
    f.window->tick();
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    const QList<QByteArray> last = f.csvLines().value(2).trimmed().split(',');
    QCOMPARE(last.size(), columns);
    QCOMPARE(last.mid(9, 8).join(','), QByteArray("button,-04:00,,,,,,"));
}

void EventCsvTest::personalEquationInTheTimingColumns_data()
{
    observedTargetInTheTimingColumns_data();
}

void EventCsvTest::personalEquationInTheTimingColumns()
{
    // The last run "Reaction" keeps is the personal equation; a damaged line is passed by.
    QFETCH(QByteArray, header);
    QFETCH(int, columns);
    Fixture f;
    if (!header.isEmpty())
        f.env.writeFile(kCsv, header);
    f.env.writeFile(QStringLiteral("Reaction"), "2002-10-19T20:00:00Z\t20\t20\t0\t0\t301.0\t299.0\t41.0\r\n"
                                                "2002-10-20T21:00:00Z\t20\t18\t1\t1\t243.5\t240.0\t30.0\r\n"
                                                "a line damaged by hand\r\n");
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    // 02:15:03.250 less 244 ms (243.5 rounded); the maximum error 1.650 ms: the root of
    // 1.65^2 + 30^2 is 30.045.
    QCOMPARE(f.field(1, 11), QByteArray("243.5"));
    QCOMPARE(f.field(1, 12), QByteArray("2002-10-21T02:15:03.006Z"));
    QCOMPARE(f.field(1, 13), QByteArray("30.0"));
    QCOMPARE(f.field(1, 0), QByteArray("2002-10-21T02:15:03.250Z"));
    QCOMPARE(f.csvLines().value(1).count(',') + 1, columns);
    // The runs discarded, the columns empty again.
    f.env.writeFile(QStringLiteral("Reaction"), "a line damaged by hand\r\n");
    f.env.clock.advance(1000);
    f.window->tick();
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    const QList<QByteArray> last = f.csvLines().value(2).trimmed().split(',');
    QCOMPARE(last.size(), columns);
    QCOMPARE(last.mid(9, 8).join(','), QByteArray("button,-04:00,,,,,,"));
}

void EventCsvTest::apparentSiderealTimesOnUt1_data()
{
    QTest::addColumn<bool>("iers");  // the IERS data taken in
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QByteArray>("columns");   // gast, last, ut1_minus_utc_s
    QTest::addColumn<QString>("ut1MinusUtc");  // as the Time Scales window shows it
    // GAST and LAST at W 80 deg from ERFA through python3-erfa 2.0.0.1, as kFixtureGastLast,
    // with u = erfa.dtf2d("UTC", y, m, d, 12, 0, 0.0) and erfa.utcut1(*u, dut1): dut1 is
    // astropy's -0.1297044 s from the same IERS values (tools/iers-reference.py), 0 where they
    // do not cover the instant. The seconds of GAST in brackets.
    const QDateTime covered(QDate(2016, 4, 27), QTime(12, 0), QTimeZone::utc());
    QTest::newRow("covered by the IERS data")  // 8616.696654 s
        << true << covered << QByteArray("02:23:36.697,21:03:36.697,-0.1297") << QStringLiteral("\u22120.1297 s measured");
    QTest::newRow("in a gap of the IERS data")  // 31326.205024 s
        << true << QDateTime(QDate(2016, 8, 1), QTime(12, 0), QTimeZone::utc())
        << QByteArray("08:42:06.205,03:22:06.205,") << QStringLiteral("\u2014");
    QTest::newRow("no IERS data")  // 8616.826714 s
        << false << covered << QByteArray("02:23:36.827,21:03:36.827,") << QStringLiteral("\u2014");
}

void EventCsvTest::apparentSiderealTimesOnUt1()
{
    // A capture's apparent sidereal times are on UT1 from the IERS data where it covers the
    // instant, on UTC elsewhere, and agree with the Time Scales window's at the same instant.
    QFETCH(bool, iers);
    QFETCH(QDateTime, utc);
    QFETCH(QByteArray, columns);
    QFETCH(QString, ut1MinusUtc);
    const QByteArray iersData = iers ? iersFixtures() : QByteArray();
    QVERIFY(!iers || !iersData.isEmpty());
    Fixture f(iersData);
    // The window shows the face's instant, whose UTC is reckoned from local time by the zone:
    // the first, GMT (its tables know no summer time after 2010), on a clock whose local time
    // is UTC, so that the two instants are one.
    f.env.writeFile(QStringLiteral("Zone"), " 0 \r\n");
    f.env.clock.set(utc);
    f.window->tick();
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    QCOMPARE(f.csvLines().first() + '\n', kHeader);
    const QList<QByteArray> fields = f.csvLines().value(1).trimmed().split(',');
    QCOMPARE(fields.size(), 20);
    QCOMPARE(fields.mid(17).join(','), columns);

    f.window->menuItem(MenuItem::TimeScales)->trigger();
    auto* scales = f.window->findChild<TimeScalesWindow*>();
    QVERIFY(scales);
    QCOMPARE(scales->valueLabel(TimeScalesWindow::Value::Ut1MinusUtc)->text(), ut1MinusUtc);
    // The window shows hundredths: the line's milliseconds are within half of one of them.
    const TimeScalesWindow::Value shown[] = {TimeScalesWindow::Value::GreenwichApparentSidereal,
                                             TimeScalesWindow::Value::LocalApparentSidereal};
    for (int i = 0; i < 2; ++i) {
        const QString window = scales->valueLabel(shown[i])->text();
        const double apart = secondsOfDay(window) - secondsOfDay(QString::fromLatin1(fields[17 + i]));
        QVERIFY2(std::fabs(apart) <= 0.0051, qPrintable(window + QLatin1Char(' ') + QString::fromLatin1(fields[17 + i])));
    }
}

void EventCsvTest::earlierCsvOfferedANewOneOnce_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("missing");  // what the question says the file has no columns for
    const QByteArray faceOffsetLine = "2002-10-21T02:00:00.000Z,x,x,x,x,x,yes,1,2,button,-04:00\r\n";
    const QString beforeTiming
        = QStringLiteral("the personal equation, the corrected time, the target observed and its barycentric times");
    const QString beforeApparent = QStringLiteral("the apparent sidereal times and UT1 \u2212 UTC");
    QTest::newRow("begun anew") << true << kFaceOffsetHeader << faceOffsetLine << beforeTiming;
    QTest::newRow("kept") << false << kFaceOffsetHeader << faceOffsetLine << beforeTiming;
    QTest::newRow("a timing file begun anew")
        << true << kTimingHeader << faceOffsetLine.chopped(2) + ",,,,,,\r\n" << beforeApparent;
    QTest::newRow("a timing file kept") << false << kTimingHeader << faceOffsetLine.chopped(2) + ",,,,,,\r\n"
                                        << beforeApparent;
}

void EventCsvTest::earlierCsvOfferedANewOneOnce()
{
    QFETCH(bool, yes);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, line);
    QFETCH(QString, missing);
    Fixture f;
    const QByteArray earlier = header + line;
    f.env.writeFile(kCsv, earlier);
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    const QByteArray log = f.env.readFile(kLog);
    const QByteArray csv = f.env.readFile(kCsv);
    QCOMPARE(csv.count('\n'), 3);

    f.env.dialogs.answerYes = yes;
    f.window->menuItem(MenuItem::ViewEventLog)->trigger();
    auto* logWindow = f.window->findChild<QWidget*>(nameOf(EventLogControl::Window));
    QVERIFY(logWindow);
    QCOMPARE(f.env.dialogs.questions.size(), 1);
    QCOMPARE(f.env.dialogs.questions.front().text,
             QStringLiteral("EventLog.csv was begun by an earlier version of Kelvora: its lines have no columns for ")
                 + missing
                 + QStringLiteral(".\n\nBegin a new EventLog.csv? The old one is kept beside it as EventLog-2002-10-20.csv, "
                                  "and EventLog stays as it is."));
    const QString kept = QStringLiteral("EventLog-2002-10-20.csv");
    if (yes) {
        QVERIFY(!f.env.exists(kCsv));
        QCOMPARE(f.env.readFile(kept), csv);
        QCOMPARE(f.env.dialogs.messages.last().text,
                 QStringLiteral("EventLog.csv is now EventLog-2002-10-20.csv. The next capture begins a new "
                                "EventLog.csv with every column."));
    } else {
        QCOMPARE(f.env.readFile(kCsv), csv);
        QVERIFY(!f.env.exists(kept));
    }
    // "EventLog" is never touched by it.
    QCOMPARE(f.env.readFile(kLog), log);

    // Closed and opened again in the same run: not asked twice.
    QTest::mouseClick(logWindow->findChild<QPushButton*>(nameOf(EventLogControl::CloseLog)), Qt::LeftButton);
    f.window->menuItem(MenuItem::ViewEventLog)->trigger();
    QCOMPARE(f.env.dialogs.questions.size(), 1);
    QTest::mouseClick(f.window->findChild<QWidget*>(nameOf(EventLogControl::Window))
                          ->findChild<QPushButton*>(nameOf(EventLogControl::CloseLog)),
                      Qt::LeftButton);

    // The next capture: a new file with every column, or the old one in its own layout.
    f.env.clock.advance(1000);
    f.window->tick();
    QTest::mouseClick(f.capture(), Qt::LeftButton);
    const QList<QByteArray> lines = f.csvLines();
    QCOMPARE(lines.first() + '\n', yes ? kHeader : header);
    QCOMPARE(lines.last().count(',') + 1, yes ? 20 : header.count(',') + 1);
    if (yes)
        QCOMPARE(f.env.readFile(kept), csv);
}

QTEST_MAIN(EventCsvTest)
#include "tst_eventcsv.moc"
