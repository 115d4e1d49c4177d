// The sky alarms as they ring: across a daylight-saving night in the zone table and in the
// computer's zone, once per occurrence and never for one that passed before the start, not
// where the event does not happen, the target was removed or no latitude is stored; by the
// system clock while the face stands still; with the bell, the notice and the desktop's
// notification.

#include "sky/SkyAlarmClock.h"
#include "sky/SkyAlarmNotice.h"
#include "sky/SkyAlarmSchedule.h"

#include "app/MainWindow.h"
#include "clock/Face.h"
#include "formats/LongitudeLine.h"
#include "FakeMainWindow.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::FakeMainWindow;
using kelvora::test::TestPlatform;

namespace {

constexpr int kEastern = 2;

// Vega, J2000 (Hipparcos), as in "Targets".
const QByteArray kVegaTargets = "Vega\t18.615649\t+38.78369\r\n";

struct Rang {
    QDateTime at;  // UTC, the clock's reading at the look that rang it
    QString text;
};

}  // namespace

class SkyAlarmsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ringsOnceAcrossADaylightSavingNight_data();
    void ringsOnceAcrossADaylightSavingNight();
    void eventThatDoesNotHappenNeverRings_data();
    void eventThatDoesNotHappenNeverRings();
    void alarmsThatCannotRingNeverRing_data();
    void alarmsThatCannotRingNeverRing();
    void neverRingsForWhatPassedBeforeTheStart();
    void clockSetBackRingsNothingTwice();
    void ringsWhileTheFaceStandsStill_data();
    void ringsWhileTheFaceStandsStill();
    void noticeRingsUntilDismissedFromTheKeyboard();

private:
    // A sky-alarm clock at a UTC instant with a face in New York (the zone table's Eastern, or
    // the computer's own zone), looked at from then on by steps.
    SkyAlarmClock* startAt(const QDateTime& utc, const QByteArray& computerZone = {},
                           const char* longitude = "W074.00");
    // Steps the clock on until an instant, looking at each step; what rang meanwhile.
    std::vector<Rang> runUntil(const QDateTime& end, int stepSeconds);

    std::unique_ptr<TestPlatform> m_env;
    std::unique_ptr<FakeMainWindow> m_main;
    std::unique_ptr<QWidget> m_parent;
    SkyAlarmClock* m_clock = nullptr;
    std::vector<Rang> m_rang;
};

void SkyAlarmsTest::init()
{
    m_env = std::make_unique<TestPlatform>();
    m_main = std::make_unique<FakeMainWindow>();
    m_parent = std::make_unique<QWidget>();
    m_rang.clear();
}

void SkyAlarmsTest::cleanup()
{
    m_parent.reset();
    m_main.reset();
    m_env.reset();
}

SkyAlarmClock* SkyAlarmsTest::startAt(const QDateTime& utc, const QByteArray& computerZone, const char* longitude)
{
    m_env->clock.set(utc);
    const int offset = !computerZone.isEmpty() ? QTimeZone(computerZone).offsetFromUtc(utc) : -5 * 3600;
    const QDateTime local = utc.addSecs(offset);
    const clock::LocalDateTime reading{local.date().year(), local.date().month(), local.date().day(),
                                       local.time().hour(), local.time().minute(), local.time().second()};
    m_main->shownFace = !computerZone.isEmpty()
        ? clock::computeFace(reading, clock::ComputerZone{"EST", offset, false}, clock::parseLongitude(longitude))
        : clock::computeFace(reading, kEastern, clock::parseLongitude(longitude));
    m_clock = new SkyAlarmClock(*m_main, m_env->platform(), m_parent.get());
    connect(m_clock, &SkyAlarmClock::rang, this,
            [this](const QString& text) { m_rang.push_back({m_env->clock.now().toUTC(), text}); });
    return m_clock;
}

std::vector<Rang> SkyAlarmsTest::runUntil(const QDateTime& end, int stepSeconds)
{
    const size_t before = m_rang.size();
    while (m_env->clock.now() < end) {
        m_env->clock.advance(stepSeconds * 1000LL);
        m_clock->look();
    }
    return {m_rang.begin() + static_cast<std::ptrdiff_t>(before), m_rang.end()};
}

void SkyAlarmsTest::ringsOnceAcrossADaylightSavingNight_data()
{
    QTest::addColumn<QByteArray>("computerZone");
    QTest::addColumn<QDateTime>("start");  // local noon
    QTest::addColumn<QByteArray>("alarms");
    QTest::addColumn<QStringList>("rings");  // "UTC instant|text", in order

    // New York (40.71 N, 74.00 W). The instants are PyEphem 4.1's, computed once with the
    // almanacs' conventions (pressure 0; the Sun's centre at -0:50 and -6 deg; the Moon's upper
    // limb at -0:34; Vega at its J2000 place, 18:36:56.336 +38:47:01.28).
    //
    // The zone table's Eastern moves the clocks on at 02:00 EST on 1 April 2007 (07:00 UTC):
    //   moonrise           2007-03-31 21:36:31 UTC (16:37 EST)
    //   sunset             2007-03-31 23:19:22 UTC (18:19 EST)
    //   Vega above 50 deg  2007-04-01 07:24:59 UTC (03:25 EDT)
    //   civil dawn         2007-04-01 10:12:32 UTC (06:13 EDT)
    //   Vega's transit     2007-04-01 10:55:28 UTC (06:55 EDT)
    QTest::newRow("zone table, Eastern, 1 April 2007")
        << QByteArray() << QDateTime(QDate(2007, 3, 31), QTime(17, 0), QTimeZone::utc())
        << QByteArray("sunset\t-30\ton\r\nmoonrise\t0\ton\r\nrising\t10\ton\tVega\t50\r\n"
                      "civil dawn\t0\ton\r\ntransit\t-15\ton\tVega\r\nsunrise\t0\toff\r\n")
        << QStringList{
               QStringLiteral("2007-03-31T21:36:31Z|At moonrise: Moonrise at 16:37"),
               QStringLiteral("2007-03-31T22:49:22Z|30 minutes before sunset: Sunset at 18:19"),
               QStringLiteral("2007-04-01T07:34:59Z|10 minutes after Vega rising above 50\u00b0: "
                              "Vega rising above 50\u00b0 at 03:25"),
               QStringLiteral("2007-04-01T10:12:32Z|At civil dawn: Civil dawn at 06:13"),
               QStringLiteral("2007-04-01T10:40:28Z|15 minutes before the transit of Vega: The transit of Vega at 06:55"),
           };
    // The computer's zone, America/New_York, moves them on at 02:00 EST on 8 March 2026:
    //   sunset             2026-03-07 22:54:02 UTC (17:54 EST)
    //   moonrise           2026-03-08 03:37:52 UTC (22:38 EST)
    //   Vega above 30 deg  2026-03-08 07:05:20 UTC (03:05 EDT)
    //   civil dawn         2026-03-08 10:51:33 UTC (06:52 EDT)
    //   Vega's transit     2026-03-08 12:28:53 UTC (08:29 EDT)
    QTest::newRow("computer's zone, America/New_York, 8 March 2026")
        << QByteArray("America/New_York") << QDateTime(QDate(2026, 3, 7), QTime(17, 0), QTimeZone::utc())
        << QByteArray("sunset\t-30\ton\r\nmoonrise\t0\ton\r\nrising\t10\ton\tVega\t30\r\n"
                      "civil dawn\t0\ton\r\ntransit\t-15\ton\tVega\r\nsunrise\t0\toff\r\n")
        << QStringList{
               QStringLiteral("2026-03-07T22:24:02Z|30 minutes before sunset: Sunset at 17:54"),
               QStringLiteral("2026-03-08T03:37:52Z|At moonrise: Moonrise at 22:38"),
               QStringLiteral("2026-03-08T07:15:20Z|10 minutes after Vega rising above 30\u00b0: "
                              "Vega rising above 30\u00b0 at 03:05"),
               QStringLiteral("2026-03-08T10:51:33Z|At civil dawn: Civil dawn at 06:52"),
               QStringLiteral("2026-03-08T12:13:53Z|15 minutes before the transit of Vega: The transit of Vega at 08:29"),
           };
}

// Each alarm rings once through the night, within a minute of its instant, and names its
// event's local time on the right side of the change.
void SkyAlarmsTest::ringsOnceAcrossADaylightSavingNight()
{
    QFETCH(QByteArray, computerZone);
    QFETCH(QDateTime, start);
    QFETCH(QByteArray, alarms);
    QFETCH(QStringList, rings);
    const test::ScopedTimeZone newYork("America/New_York");
    m_env->writeFile(QStringLiteral("Userlatitude"), "N40.71\r\n");
    m_env->writeFile(QStringLiteral("Targets"), kVegaTargets);
    m_env->writeFile(QStringLiteral("SkyAlarms"), alarms);
    startAt(start, computerZone);
    const std::vector<Rang> rang = runUntil(start.addDays(1), 60);

    QStringList heard;
    for (const Rang& ring : rang)
        heard << ring.at.toString(Qt::ISODate) + QLatin1Char('|') + ring.text;
    QCOMPARE(rang.size(), static_cast<size_t>(rings.size()));
    for (qsizetype i = 0; i < rings.size(); ++i) {
        const QDateTime due = QDateTime::fromString(rings[i].section(QLatin1Char('|'), 0, 0), Qt::ISODate);
        QCOMPARE(rang[static_cast<size_t>(i)].text, rings[i].section(QLatin1Char('|'), 1));
        // Heard at the first look at or after the instant: within the step and the engine's minute.
        const qint64 late = due.secsTo(rang[static_cast<size_t>(i)].at);
        QVERIFY2(late >= -60 && late <= 120, qPrintable(heard.join(QLatin1Char('\n'))));
    }
    QCOMPARE(m_env->notifier.sent.size(), rang.size());
    QCOMPARE(m_env->notifier.sent.back().body, rang.back().text);
    QVERIFY(m_clock->notice());
    QCOMPARE(m_clock->notice()->lines().size(), rings.size());
}

void SkyAlarmsTest::eventThatDoesNotHappenNeverRings_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QByteArray>("latitude");
    QTest::addColumn<QByteArray>("longitude");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QByteArray>("alarms");
    QTest::addColumn<QStringList>("ringing");
    // Tromsø at midsummer: the Sun never sets (PyEphem: AlwaysUpError for the setting).
    QTest::newRow("midnight Sun, 69.65 N") << QByteArray("Europe/Oslo") << QByteArray("N69.65") << QByteArray("E018.96")
                                           << QDateTime(QDate(2026, 6, 20), QTime(10, 0), QTimeZone::utc())
                                           << QByteArray("sunset\t0\ton\r\nastronomical dusk\t0\ton\r\n")
                                           << QStringList();
    // Copenhagen at midsummer: the Sun sets, but no astronomical darkness comes.
    QTest::newRow("white night, 55.68 N") << QByteArray("Europe/Copenhagen") << QByteArray("N55.68")
                                          << QByteArray("E012.57")
                                          << QDateTime(QDate(2026, 6, 20), QTime(10, 0), QTimeZone::utc())
                                          << QByteArray("astronomical dusk\t0\ton\r\nsunset\t0\ton\r\n")
                                          << QStringList{QStringLiteral("At sunset")};
}

void SkyAlarmsTest::eventThatDoesNotHappenNeverRings()
{
    QFETCH(QByteArray, zone);
    QFETCH(QByteArray, latitude);
    QFETCH(QByteArray, longitude);
    QFETCH(QDateTime, start);
    QFETCH(QByteArray, alarms);
    QFETCH(QStringList, ringing);
    const test::ScopedTimeZone here(zone);
    m_env->writeFile(QStringLiteral("Userlatitude"), latitude + "\r\n");
    m_env->writeFile(QStringLiteral("SkyAlarms"), alarms);
    startAt(start, zone, longitude.constData());
    const std::vector<Rang> rang = runUntil(start.addDays(2), 300);
    QStringList heard;
    for (const Rang& ring : rang)
        heard << ring.text.section(QLatin1Char(':'), 0, 0);
    // Two nights, each of the events that happen once a night.
    QStringList twice;
    for (const QString& caption : ringing)
        twice << caption << caption;
    QCOMPARE(heard, twice);
}

void SkyAlarmsTest::alarmsThatCannotRingNeverRing_data()
{
    QTest::addColumn<QByteArray>("latitude");
    QTest::addColumn<QByteArray>("targets");
    QTest::addColumn<QByteArray>("alarm");
    QTest::addColumn<int>("standing");
    QTest::newRow("target removed") << QByteArray("N40.71\r\n") << QByteArray("Deneb\t20.690532\t+45.28034\r\n")
                                    << QByteArray("transit\t0\ton\tVega") << int(SkyAlarmStanding::TargetMissing);
    QTest::newRow("no Targets at all") << QByteArray("N40.71\r\n") << QByteArray()
                                       << QByteArray("rising\t0\ton\tVega\t20") << int(SkyAlarmStanding::TargetMissing);
    QTest::newRow("sunset without a latitude") << QByteArray() << kVegaTargets << QByteArray("sunset\t0\ton")
                                               << int(SkyAlarmStanding::NeedsLatitude);
    QTest::newRow("rising without a latitude") << QByteArray() << kVegaTargets << QByteArray("rising\t0\ton\tVega\t20")
                                               << int(SkyAlarmStanding::NeedsLatitude);
    QTest::newRow("damaged latitude") << QByteArray("N9O.5\r\n") << kVegaTargets << QByteArray("moonset\t0\ton")
                                      << int(SkyAlarmStanding::NeedsLatitude);
    // A transit needs no latitude: it rings.
    QTest::newRow("transit without a latitude") << QByteArray() << kVegaTargets << QByteArray("transit\t0\ton\tVega")
                                                << int(SkyAlarmStanding::Armed);
}

void SkyAlarmsTest::alarmsThatCannotRingNeverRing()
{
    QFETCH(QByteArray, latitude);
    QFETCH(QByteArray, targets);
    QFETCH(QByteArray, alarm);
    QFETCH(int, standing);
    if (!latitude.isEmpty())
        m_env->writeFile(QStringLiteral("Userlatitude"), latitude);
    if (!targets.isEmpty())
        m_env->writeFile(QStringLiteral("Targets"), targets);
    m_env->writeFile(QStringLiteral("SkyAlarms"), alarm + "\r\n");
    const QDateTime start(QDate(2026, 3, 7), QTime(17, 0), QTimeZone::utc());
    startAt(start);
    const std::vector<Rang> rang = runUntil(start.addDays(1), 300);
    const bool armed = standing == int(SkyAlarmStanding::Armed);
    QCOMPARE(rang.size(), armed ? size_t(1) : size_t(0));
    QCOMPARE(m_env->notifier.sent.size(), rang.size());
    QCOMPARE(m_env->readFile(QStringLiteral("SkyAlarms")), alarm + "\r\n");

    // The schedule says why, for the list to show.
    SkyAlarmSchedule schedule;
    SkyAlarmSky sky;
    sky.zone = NightZone::ofFace(m_main->face());
    if (latitude == "N40.71\r\n")
        sky.latitude = 40.71;
    for (const clock::TargetLine& line : clock::parseTargetsFile(targets.toStdString()))
        sky.targets.push_back(*line.target);
    schedule.setSky(sky);
    const std::optional<clock::SkyAlarm> parsed = clock::parseSkyAlarmsFile(alarm.toStdString()).front().alarm;
    QVERIFY(parsed);
    QCOMPARE(int(schedule.standing(*parsed)), standing);
}

void SkyAlarmsTest::neverRingsForWhatPassedBeforeTheStart()
{
    m_env->writeFile(QStringLiteral("Userlatitude"), "N40.71\r\n");
    m_env->writeFile(QStringLiteral("SkyAlarms"), "sunset\t-30\ton\r\n");
    // Started at 22:30 UTC on 7 March: the ring of 22:24 has passed, sunset (22:54) has not.
    startAt(QDateTime(QDate(2026, 3, 7), QTime(22, 30), QTimeZone::utc()));
    std::vector<Rang> rang = runUntil(QDateTime(QDate(2026, 3, 8), QTime(12, 0), QTimeZone::utc()), 60);
    QVERIFY(rang.empty());
    // The next evening's rings (sunset 22:55:09 UTC on 8 March, PyEphem).
    rang = runUntil(QDateTime(QDate(2026, 3, 8), QTime(23, 0), QTimeZone::utc()), 60);
    QCOMPARE(rang.size(), size_t(1));
    QVERIFY(qAbs(QDateTime(QDate(2026, 3, 8), QTime(22, 25, 9), QTimeZone::utc()).secsTo(rang[0].at)) <= 120);
}

void SkyAlarmsTest::clockSetBackRingsNothingTwice()
{
    m_env->writeFile(QStringLiteral("Userlatitude"), "N40.71\r\n");
    m_env->writeFile(QStringLiteral("SkyAlarms"), "sunset\t0\ton\r\ncivil dusk\t0\ton\r\n");
    const QDateTime start(QDate(2026, 3, 7), QTime(22, 0), QTimeZone::utc());
    startAt(start);
    // Sunset 22:54:02 UTC, civil dusk 23:21:23 UTC (PyEphem).
    QCOMPARE(runUntil(start.addSecs(7200), 60).size(), size_t(2));
    // The system clock is put back two hours, before both events, and runs over them again.
    m_env->clock.set(start);
    QVERIFY(runUntil(start.addSecs(7200), 60).empty());
    QCOMPARE(m_env->notifier.sent.size(), size_t(2));
}

void SkyAlarmsTest::ringsWhileTheFaceStandsStill_data()
{
    QTest::addColumn<bool>("redLight");
    QTest::newRow("in the colours of the day") << false;
    // The desktop draws its notifications beyond Red Light's reach: only the notice shows.
    QTest::newRow("under Red Light") << true;
}

void SkyAlarmsTest::ringsWhileTheFaceStandsStill()
{
    // The real main window: its clock stopped from the menu, the sky alarm still rings by the
    // system clock.
    QFETCH(bool, redLight);
    if (redLight)
        m_env->writeFile(QStringLiteral("Redlight"), "on\r\n40\r\n");
    m_env->writeFile(QStringLiteral("Userlatitude"), "N40.71\r\n");
    m_env->writeFile(QStringLiteral("Userlongitude"), "W074.00\r\n");
    m_env->writeFile(QStringLiteral("Zone"), " 2 \r\n");
    m_env->writeFile(QStringLiteral("SkyAlarms"), "sunset\t0\ton\r\n");
    m_env->clock.set(QDateTime(QDate(2026, 3, 7), QTime(22, 0), QTimeZone::utc()).toLocalTime());
    MainWindow window(m_env->platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* stop = window.findChild<QAction*>(test::nameOf(MenuItem::StopClock));
    QVERIFY(stop);
    stop->trigger();
    auto* skyAlarms = window.findChild<SkyAlarmClock*>();
    QVERIFY(skyAlarms);
    QSignalSpy rang(skyAlarms, &SkyAlarmClock::rang);
    skyAlarms->look();
    m_env->clock.advance(3600 * 1000);
    skyAlarms->look();
    QCOMPARE(rang.size(), 1);
    QCOMPARE(rang.front().front().toString(), QStringLiteral("At sunset: Sunset at 17:54"));
    QVERIFY(skyAlarms->notice() && skyAlarms->notice()->isVisible());
    QCOMPARE(m_env->notifier.sent.size(), size_t(redLight ? 0 : 1));
}

void SkyAlarmsTest::noticeRingsUntilDismissedFromTheKeyboard()
{
    m_env->writeFile(QStringLiteral("Userlatitude"), "N40.71\r\n");
    m_env->writeFile(QStringLiteral("SkyAlarms"), "sunset\t0\ton\r\n");
    const QDateTime start(QDate(2026, 3, 7), QTime(22, 50), QTimeZone::utc());
    startAt(start);
    runUntil(start.addSecs(600), 60);
    QPointer<SkyAlarmNotice> notice = m_clock->notice();
    QVERIFY(notice);
    QVERIFY(QTest::qWaitForWindowActive(notice));
    const int bells = m_env->beeper.count;
    QCOMPARE(bells, 1);
    QCOMPARE(m_env->notifier.sent.size(), size_t(1));
    QCOMPARE(m_env->notifier.sent[0].summary, QStringLiteral("Kelvora sky alarm"));
    QCOMPARE(m_env->notifier.sent[0].body, QStringLiteral("At sunset: Sunset at 17:54"));
    // A screen reader hears the alarm with the notice's text.
    auto* message = notice->findChild<QLabel*>(test::nameOf(SkyAlarmNoticeControl::Message));
    QVERIFY(message);
    QVERIFY(message->accessibleName().contains(QStringLiteral("At sunset: Sunset at 17:54")));
    // The bell comes again until the user answers.
    QTRY_VERIFY_WITH_TIMEOUT(m_env->beeper.count > bells, SkyAlarmNotice::kBellIntervalMs * 2);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QCOMPARE(focused->objectName(), test::nameOf(SkyAlarmNoticeControl::Dismiss));
    QTest::keyClick(focused, Qt::Key_Space);
    QTRY_VERIFY(!notice);
    const int answered = m_env->beeper.count;
    QTest::qWait(SkyAlarmNotice::kBellIntervalMs + 500);
    QCOMPARE(m_env->beeper.count, answered);
}

QTEST_MAIN(SkyAlarmsTest)
#include "tst_skyalarms.moc"
