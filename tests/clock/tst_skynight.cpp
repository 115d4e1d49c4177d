// The night's events against an independent ephemeris, and the search's own promise: every
// event lies on its altitude, and no crossing escapes it.

#include "clock/Angles.h"
#include "clock/SkyNight.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace kelvora::clock;

namespace {

// Converts day fractions to seconds: every offset in this file is a difference of Julian Dates
// times this, so 0.5 day is 43200 s.
constexpr double kSecondsPerDay = 86400.0;
// The Julian Date at which Qt's milliseconds since the Unix epoch are zero; jdOf and textOf both
// convert through it.
constexpr double kUnixEpochJd = 2440587.5;

// Parses "yyyy-MM-dd HH:mm:ss" as UTC and returns its Julian Date. For example, 36 hours past the
// epoch is 129,600,000 ms, which is 1.5 days, giving 2440589.0.
double jdOf(const char* text)
{
    // The parsed time comes out in local time. Only its wall-clock fields matter until the next
    // line fixes the zone.
    QDateTime at = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // setTimeZone keeps the date and time as read and declares them UTC. Without it the reference
    // UT texts would shift by the machine's own offset, and every comparison would fail away from
    // UTC.
    at.setTimeZone(QTimeZone::utc());
    // Milliseconds become days by dividing by 86,400,000, so whole days and their fractions keep
    // double precision.
    return kUnixEpochJd + static_cast<double>(at.toMSecsSinceEpoch()) / (kSecondsPerDay * 1000.0);
}

// The inverse of jdOf, used only to make failure messages readable. The Julian Date is rounded to
// the nearest millisecond before Qt formats it.
QByteArray textOf(double jd)
{
    // llround gives the nearest millisecond, so a value a hair below a whole millisecond does not
    // drop to the one before.
    const auto ms = static_cast<qint64>(std::llround((jd - kUnixEpochJd) * kSecondsPerDay * 1000.0));
    // The format stops at seconds, so milliseconds are dropped from the printed text.
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
}

// One published event of a reference night: its kind, its UT as text for jdOf, and its altitude
// rate, which allowedSeconds uses to widen the tolerance for slow crossings.
struct ReferenceEvent {
    SkyEventKind kind;
    const char* ut;
    // For example, 0.0198 at the white night's civil dusk: the Sun barely sinks, so a small
    // altitude error moves the time a lot.
    double rate;  // the altitude's rate at the event, degrees a minute
};

// A reference night: the site in degrees, the span handed to NightSky::forSpan, the instant handed
// to night(), and what that night must report.
struct ReferenceNight {
    const char* name;
    double latitude;
    double longitude;
    const char* start;
    const char* end;
    const char* midnight;
    // Compared with the Moon's illuminated fraction times 100, within one point.
    double illuminatedPercent;
    // Indexed in PrincipalPhase order: entry i must carry PrincipalPhase(i).
    std::array<const char*, 4> nextPhases;
    // Listed in time order. The test matches them kind by kind, so only the order among events of
    // the same kind pairs them with ours.
    std::vector<ReferenceEvent> events;
};

// From PyEphem 4.1.4 (Debian 12's python3-ephem: VSOP87 and the lunar theory of libastro, not
// ERFA), with the USNO's conventions: tools/night-reference.py prints these rows.
const std::vector<ReferenceNight>& referenceNights()
{
    // A function-local static, built once on first use and shared by every data row. The rows are
    // read by index and never changed.
    static const std::vector<ReferenceNight> nights = {
    // equator: 0.0 -78.5, 2026-03-20 17:00:00 to 2026-03-21 17:00:00 UT
    {"equator", 0.0, -78.5, "2026-03-20 17:00:00", "2026-03-21 17:00:00", "2026-03-21 05:00:00",
      6.22, {"2026-04-17 11:51:44", "2026-03-25 19:17:37", "2026-04-02 02:11:54", "2026-04-10 04:51:33"},
      {{SkyEventKind::Sunset, "2026-03-20 23:24:37", 0.2501},
       {SkyEventKind::CivilDusk, "2026-03-20 23:45:16", 0.2500},
       {SkyEventKind::NauticalDusk, "2026-03-21 00:09:16", 0.2500},
       {SkyEventKind::AstronomicalDusk, "2026-03-21 00:33:16", 0.2500},
       {SkyEventKind::Moonset, "2026-03-21 00:51:54", 0.2343},
       {SkyEventKind::SolarMidnight, "2026-03-21 05:21:13", 0.0002},
       {SkyEventKind::AstronomicalDawn, "2026-03-21 10:09:10", 0.2500},
       {SkyEventKind::NauticalDawn, "2026-03-21 10:33:10", 0.2500},
       {SkyEventKind::CivilDawn, "2026-03-21 10:57:09", 0.2500},
       {SkyEventKind::Sunrise, "2026-03-21 11:17:49", 0.2500},
       {SkyEventKind::Moonrise, "2026-03-21 13:19:30", 0.2306}}},
    // daylight saving: 40.0 -75.0, 2026-03-07 17:00:00 to 2026-03-08 16:00:00 UT
    {"daylight saving", 40.0, -75.0, "2026-03-07 17:00:00", "2026-03-08 16:00:00", "2026-03-08 05:00:00",
      78.61, {"2026-03-19 01:23:24", "2026-03-25 19:17:37", "2026-04-02 02:11:54", "2026-03-11 09:38:26"},
      {{SkyEventKind::Sunset, "2026-03-07 22:58:25", 0.1904},
       {SkyEventKind::CivilDusk, "2026-03-07 23:25:29", 0.1913},
       {SkyEventKind::NauticalDusk, "2026-03-07 23:56:51", 0.1910},
       {SkyEventKind::AstronomicalDusk, "2026-03-08 00:28:24", 0.1891},
       {SkyEventKind::Moonrise, "2026-03-08 03:40:06", 0.1641},
       {SkyEventKind::SolarMidnight, "2026-03-08 05:10:47", 0.0003},
       {SkyEventKind::AstronomicalDawn, "2026-03-08 09:52:39", 0.1893},
       {SkyEventKind::NauticalDawn, "2026-03-08 10:24:10", 0.1913},
       {SkyEventKind::CivilDawn, "2026-03-08 10:55:28", 0.1917},
       {SkyEventKind::Sunrise, "2026-03-08 11:22:29", 0.1908},
       {SkyEventKind::Moonset, "2026-03-08 13:28:50", 0.1644}}},
    // south summer: -33.87 151.21, 2026-01-15 01:00:00 to 2026-01-16 01:00:00 UT
    {"south summer", -33.87, 151.21, "2026-01-15 01:00:00", "2026-01-16 01:00:00", "2026-01-15 13:00:00",
      10.17, {"2026-01-18 19:51:54", "2026-01-26 04:47:20", "2026-02-01 22:09:10", "2026-02-09 12:43:03"},
      {{SkyEventKind::Moonset, "2026-01-15 06:32:08", 0.1656},
       {SkyEventKind::Sunset, "2026-01-15 09:08:58", 0.1861},
       {SkyEventKind::CivilDusk, "2026-01-15 09:37:15", 0.1791},
       {SkyEventKind::NauticalDusk, "2026-01-15 10:11:45", 0.1683},
       {SkyEventKind::AstronomicalDusk, "2026-01-15 10:48:58", 0.1535},
       {SkyEventKind::SolarMidnight, "2026-01-15 14:04:35", 0.0001},
       {SkyEventKind::Moonrise, "2026-01-15 16:06:30", 0.1654},
       {SkyEventKind::AstronomicalDawn, "2026-01-15 17:20:26", 0.1535},
       {SkyEventKind::NauticalDawn, "2026-01-15 17:57:39", 0.1683},
       {SkyEventKind::CivilDawn, "2026-01-15 18:32:09", 0.1791},
       {SkyEventKind::Sunrise, "2026-01-15 19:00:26", 0.1861}}},
    // north winter: 51.48 0.0, 2026-12-13 12:00:00 to 2026-12-14 12:00:00 UT
    {"north winter", 51.48, 0.0, "2026-12-13 12:00:00", "2026-12-14 12:00:00", "2026-12-14 00:00:00",
      20.60, {"2027-01-07 20:24:18", "2026-12-17 05:42:36", "2026-12-24 01:28:09", "2026-12-30 18:59:25"},
      {{SkyEventKind::Sunset, "2026-12-13 15:50:56", 0.1229},
       {SkyEventKind::CivilDusk, "2026-12-13 16:31:00", 0.1345},
       {SkyEventKind::NauticalDusk, "2026-12-13 17:14:00", 0.1441},
       {SkyEventKind::AstronomicalDusk, "2026-12-13 17:54:41", 0.1505},
       {SkyEventKind::Moonset, "2026-12-13 20:02:18", 0.1298},
       {SkyEventKind::SolarMidnight, "2026-12-13 23:54:24", 0.0000},
       {SkyEventKind::AstronomicalDawn, "2026-12-14 05:54:16", 0.1504},
       {SkyEventKind::NauticalDawn, "2026-12-14 06:34:59", 0.1439},
       {SkyEventKind::CivilDawn, "2026-12-14 07:18:01", 0.1344},
       {SkyEventKind::Sunrise, "2026-12-14 07:58:09", 0.1227},
       {SkyEventKind::Moonrise, "2026-12-14 11:18:40", 0.1411}}},
    // white night: 60.17 24.94, 2026-06-21 09:00:00 to 2026-06-22 09:00:00 UT
    {"white night", 60.17, 24.94, "2026-06-21 09:00:00", "2026-06-22 09:00:00", "2026-06-21 21:00:00",
      49.93, {"2026-07-14 09:43:31", "2026-06-21 21:55:19", "2026-06-29 23:56:35", "2026-07-07 19:28:54"},
      {{SkyEventKind::Moonrise, "2026-06-21 09:53:54", 0.1170},
       {SkyEventKind::Sunset, "2026-06-21 19:50:03", 0.0703},
       {SkyEventKind::CivilDusk, "2026-06-21 21:42:21", 0.0198},
       {SkyEventKind::Moonset, "2026-06-21 21:59:48", 0.1239},
       {SkyEventKind::SolarMidnight, "2026-06-21 22:22:09", 0.0000},
       {SkyEventKind::CivilDawn, "2026-06-21 23:01:57", 0.0198},
       {SkyEventKind::Sunrise, "2026-06-22 00:54:15", 0.0703}}},
    // moon 65 south: -65.0 -64.0, 2026-09-10 16:00:00 to 2026-09-11 16:00:00 UT
    {"moon 65 south", -65.0, -64.0, "2026-09-10 16:00:00", "2026-09-11 16:00:00", "2026-09-11 04:00:00",
      0.02, {"2026-09-11 03:26:55", "2026-09-18 20:43:41", "2026-09-26 16:48:57", "2026-10-03 13:24:58"},
      {{SkyEventKind::Moonset, "2026-09-10 21:16:44", 0.0962},
       {SkyEventKind::Sunset, "2026-09-10 21:40:30", 0.1041},
       {SkyEventKind::CivilDusk, "2026-09-10 22:29:41", 0.1054},
       {SkyEventKind::NauticalDusk, "2026-09-10 23:27:20", 0.1018},
       {SkyEventKind::AstronomicalDusk, "2026-09-11 00:29:03", 0.0915},
       {SkyEventKind::SolarMidnight, "2026-09-11 04:12:44", 0.0003},
       {SkyEventKind::AstronomicalDawn, "2026-09-11 07:55:14", 0.0917},
       {SkyEventKind::NauticalDawn, "2026-09-11 08:56:48", 0.1021},
       {SkyEventKind::CivilDawn, "2026-09-11 09:54:15", 0.1058},
       {SkyEventKind::Moonrise, "2026-09-11 10:34:11", 0.1063},
       {SkyEventKind::Sunrise, "2026-09-11 10:43:11", 0.1047}}},
    // near 1900: 48.85 2.35, 1900-01-10 12:00:00 to 1900-01-11 12:00:00 UT
    {"near 1900", 48.85, 2.35, "1900-01-10 12:00:00", "1900-01-11 12:00:00", "1900-01-11 00:00:00",
      78.14, {"1900-01-31 01:22:38", "1900-02-06 16:22:57", "1900-01-15 19:07:28", "1900-01-23 23:52:52"},
      {{SkyEventKind::Sunset, "1900-01-10 16:14:32", 0.1371},
       {SkyEventKind::CivilDusk, "1900-01-10 16:50:53", 0.1467},
       {SkyEventKind::NauticalDusk, "1900-01-10 17:30:39", 0.1547},
       {SkyEventKind::AstronomicalDusk, "1900-01-10 18:08:43", 0.1602},
       {SkyEventKind::SolarMidnight, "1900-01-10 23:58:27", 0.0001},
       {SkyEventKind::Moonset, "1900-01-11 03:52:12", 0.1309},
       {SkyEventKind::AstronomicalDawn, "1900-01-11 05:47:52", 0.1604},
       {SkyEventKind::NauticalDawn, "1900-01-11 06:25:53", 0.1550},
       {SkyEventKind::CivilDawn, "1900-01-11 07:05:33", 0.1470},
       {SkyEventKind::Sunrise, "1900-01-11 07:41:49", 0.1375}}},
    // near 2100: -23.0 -46.6, 2099-12-20 15:00:00 to 2099-12-21 15:00:00 UT
    {"near 2100", -23.0, -46.6, "2099-12-20 15:00:00", "2099-12-21 15:00:00", "2099-12-21 03:00:00",
      64.48, {"2100-01-10 12:55:10", "2100-01-18 12:33:15", "2099-12-27 12:57:56", "2100-01-03 13:02:51"},
      {{SkyEventKind::Moonrise, "2099-12-20 15:54:21", 0.2212},
       {SkyEventKind::Sunset, "2099-12-20 21:50:34", 0.2068},
       {SkyEventKind::CivilDusk, "2099-12-20 22:15:50", 0.2020},
       {SkyEventKind::NauticalDusk, "2099-12-20 22:46:04", 0.1948},
       {SkyEventKind::AstronomicalDusk, "2099-12-20 23:17:35", 0.1854},
       {SkyEventKind::SolarMidnight, "2099-12-21 03:04:16", 0.0000},
       {SkyEventKind::Moonset, "2099-12-21 03:48:28", 0.2225},
       {SkyEventKind::AstronomicalDawn, "2099-12-21 06:50:57", 0.1854},
       {SkyEventKind::NauticalDawn, "2099-12-21 07:22:29", 0.1948},
       {SkyEventKind::CivilDawn, "2099-12-21 07:52:42", 0.2019},
       {SkyEventKind::Sunrise, "2099-12-21 08:17:58", 0.2068}}},
    // high north autumn: 64.5 -21.9, 2026-10-05 12:00:00 to 2026-10-06 12:00:00 UT
    {"high north autumn", 64.5, -21.9, "2026-10-05 12:00:00", "2026-10-06 12:00:00", "2026-10-06 00:00:00",
      23.69, {"2026-10-10 15:50:01", "2026-10-18 16:12:35", "2026-10-26 04:11:44", "2026-11-01 20:28:21"},
      {{SkyEventKind::Moonset, "2026-10-05 18:28:12", 0.0724},
       {SkyEventKind::Sunset, "2026-10-05 18:41:53", 0.1063},
       {SkyEventKind::CivilDusk, "2026-10-05 19:29:59", 0.1079},
       {SkyEventKind::NauticalDusk, "2026-10-05 20:26:11", 0.1048},
       {SkyEventKind::AstronomicalDusk, "2026-10-05 21:25:49", 0.0954},
       {SkyEventKind::Moonrise, "2026-10-06 00:56:58", 0.0714},
       {SkyEventKind::SolarMidnight, "2026-10-06 01:15:50", 0.0003},
       {SkyEventKind::AstronomicalDawn, "2026-10-06 05:07:03", 0.0952},
       {SkyEventKind::NauticalDawn, "2026-10-06 06:06:50", 0.1044},
       {SkyEventKind::CivilDawn, "2026-10-06 07:03:14", 0.1074},
       {SkyEventKind::Sunrise, "2026-10-06 07:51:35", 0.1057}}},
    // midnight sun: 69.65 18.96, 2026-06-21 10:00:00 to 2026-06-22 10:00:00 UT
    {"midnight sun", 69.65, 18.96, "2026-06-21 10:00:00", "2026-06-22 10:00:00", "2026-06-21 22:00:00",
      50.36, {"2026-07-14 09:43:31", "2026-06-21 21:55:19", "2026-06-29 23:56:35", "2026-07-07 19:28:54"},
      {{SkyEventKind::Moonrise, "2026-06-21 10:17:47", 0.0804},
       {SkyEventKind::Moonset, "2026-06-21 22:13:38", 0.0876},
       {SkyEventKind::SolarMidnight, "2026-06-21 22:46:04", 0.0000}}},
    // polar night: 69.65 18.96, 2026-12-21 11:00:00 to 2026-12-22 11:00:00 UT
    {"polar night", 69.65, 18.96, "2026-12-21 11:00:00", "2026-12-22 11:00:00", "2026-12-21 23:00:00",
      93.33, {"2027-01-07 20:24:18", "2027-01-15 20:34:27", "2026-12-24 01:28:09", "2026-12-30 18:59:25"},
      {{SkyEventKind::CivilDusk, "2026-12-21 12:53:07", 0.0433},
       {SkyEventKind::NauticalDusk, "2026-12-21 14:37:40", 0.0698},
       {SkyEventKind::AstronomicalDusk, "2026-12-21 15:56:03", 0.0821},
       {SkyEventKind::SolarMidnight, "2026-12-21 22:42:26", 0.0000},
       {SkyEventKind::AstronomicalDawn, "2026-12-22 05:28:49", 0.0821},
       {SkyEventKind::NauticalDawn, "2026-12-22 06:47:12", 0.0698},
       {SkyEventKind::CivilDawn, "2026-12-22 08:31:45", 0.0433}}},
    };
    // Returned by reference; the vector lives until the program ends.
    return nights;
}

// The Moon's two event kinds get the wider tolerance, and their defining altitude depends on the
// instant.
bool isMoonEvent(SkyEventKind kind)
{
    return kind == SkyEventKind::Moonrise || kind == SkyEventKind::Moonset;
}

// What the accuracy promised allows an event: a minute for the Sun, two for the Moon, and where
// the body crosses slowly, the time its altitude takes to move by 0.02 degree.
double allowedSeconds(const ReferenceEvent& event)
{
    // Worked cases: the white night's civil dusk at 0.0198 deg/min gives 0.02 / 0.0198 × 60 ≈ 60.6
    // s, which beats 60. The polar night's civil dusk at 0.0433 gives 27.7 s, so 60 holds. A
    // moonrise at 0.0804 gives 14.9 s, so 120 holds.
    const double promised = isMoonEvent(event.kind) ? 120.0 : 60.0;
    // SolarMidnight is excluded because its rate is 0.0000 there: dividing by it would give an
    // infinite allowance.
    if (event.kind == SkyEventKind::SolarMidnight || event.rate >= 0.1)
        return promised;
    return std::max(promised, 0.02 / event.rate * 60.0);
}

// Takes latitude first, as the reference rows list it. The site braces below take longitude first.
NightSky skyOf(double latitude, double longitude, double start, double end)
{
    // Both angles go to NightSky in radians, and the span is in Julian Dates.
    const std::optional<NightSky> sky =
        NightSky::forSpan({radiansFromDegrees(longitude), radiansFromDegrees(latitude)}, start, end);
    // Every caller needs a sky to test anything, so a refusal aborts the whole run rather than one
    // row.
    if (!sky)
        qFatal("no sky for the span");
    return *sky;
}

// The altitude an event is defined by, at an instant.
double definingAltitude(const NightSky& sky, SkyEventKind kind, double ut)
{
    // The level an event is a crossing of. For the Moon it is read from the sky at that instant;
    // for the Sun it is fixed by the event kind.
    return isMoonEvent(kind) ? sky.moonRiseAltitude(ut) : sunEventAltitude(kind);
}

// The body's own altitude at an instant, matched to the kind the same way as definingAltitude.
double altitudeFor(const NightSky& sky, SkyEventKind kind, double ut)
{
    return isMoonEvent(kind) ? sky.moonAltitude(ut) : sky.sunAltitude(ut);
}

}  // namespace

// Event times against reference tables, absences with their reasons, and a self-check on random
// nights, plus dark windows, refused inputs and fixed-star targets.
class SkyNightTest : public QObject {
    Q_OBJECT

private slots:
    void eventsMatchTheReference_data();
    void eventsMatchTheReference();
    void missingEventsSayWhy_data();
    void missingEventsSayWhy();
    void everyEventLiesOnItsAltitude();
    void darkWindowIsBetweenDuskAndDawn();
    void refusesSpansItCannotCompute_data();
    void refusesSpansItCannotCompute();
    void targetAboveThreshold();
    void targetTransitsAndRisings_data();
    void targetTransitsAndRisings();
};

// One row per reference night, named by it. The row carries only the index into referenceNights.
void SkyNightTest::eventsMatchTheReference_data()
{
    QTest::addColumn<int>("index");
    const auto& nights = referenceNights();
    for (int i = 0; i < static_cast<int>(nights.size()); ++i)
        QTest::newRow(nights[static_cast<size_t>(i)].name) << i;
}

// Rebuilds each reference night's sky and checks its events, its absences, the Moon's illumination
// and the next principal phases.
void SkyNightTest::eventsMatchTheReference()
{
    QFETCH(int, index);
    const ReferenceNight& reference = referenceNights()[static_cast<size_t>(index)];
    // The span is exactly the reference's start to end. In the daylight-saving row that is 23
    // hours, not a full day.
    const NightSky sky = skyOf(reference.latitude, reference.longitude, jdOf(reference.start), jdOf(reference.end));
    // night() is given the reference midnight. Which events belong to the night is decided by
    // NightSky, not by this test.
    const Night night = sky.night(jdOf(reference.midnight));

    // Kind by kind, the same number of events, each near its reference.
    for (SkyEventKind kind : kSkyEventKinds) {
        // Our times for this kind, in the order night.events holds them.
        std::vector<double> ours;
        for (const SkyEvent& event : night.events)
            if (event.kind == kind)
                ours.push_back(event.ut);
        // The reference events of the same kind, in table order, paired with ours by position.
        std::vector<ReferenceEvent> theirs;
        for (const ReferenceEvent& event : reference.events)
            if (event.kind == kind)
                theirs.push_back(event);
        // A count mismatch fails here, before any pairing, so an extra or lost crossing is not
        // hidden by the time checks.
        QCOMPARE(ours.size(), theirs.size());
        for (size_t i = 0; i < ours.size(); ++i) {
            // Positive when ours is later. The message prints it to a tenth of a second.
            const double off = (ours[i] - jdOf(theirs[i].ut)) * kSecondsPerDay;
            // Each pair gets its own allowance from the reference rate, so slow polar twilights
            // may be off by more than a minute.
            if (std::fabs(off) > allowedSeconds(theirs[i]))
                QFAIL(qPrintable(QStringLiteral("event %1: %2 against %3, %4 s off")
                                     .arg(static_cast<int>(kind))
                                     .arg(QString::fromLatin1(textOf(ours[i])), QString::fromLatin1(theirs[i].ut))
                                     .arg(off, 0, 'f', 1)));
        }
        // A kind with no reference event must be named in night.missing, and a kind that happens
        // must not be. The comparison on the next line checks both directions.
        const bool said = std::any_of(night.missing.begin(), night.missing.end(),
                                      [kind](const MissingEvent& m) { return m.kind == kind; });
        QCOMPARE(said, theirs.empty());
    }
    // The events as a whole must come out in time order, not grouped by kind.
    QVERIFY(std::is_sorted(night.events.begin(), night.events.end(),
                           [](const SkyEvent& a, const SkyEvent& b) { return a.ut < b.ut; }));

    // Within one percentage point of the reference illumination.
    QVERIFY2(std::fabs(night.moon.illuminated * 100.0 - reference.illuminatedPercent) <= 1.0,
             qPrintable(QString::number(night.moon.illuminated * 100.0)));
    // All four phases are checked, each within two minutes of the reference, and each in its fixed
    // slot.
    for (size_t i = 0; i < night.nextPhases.size(); ++i) {
        QCOMPARE(night.nextPhases[i].phase, static_cast<PrincipalPhase>(i));
        const double off = (night.nextPhases[i].ut - jdOf(reference.nextPhases[i])) * kSecondsPerDay;
        QVERIFY2(std::fabs(off) <= 120.0, qPrintable(QString::fromLatin1(textOf(night.nextPhases[i].ut))));
    }
}

// Absences drawn from the reference rows. Kind and reason are carried as int and compared as int.
void SkyNightTest::missingEventsSayWhy_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("why");
    // The spans and what does not happen in them, as the reference rows above have it.
    QTest::newRow("midnight sun: the Sun does not set")
        << 69.65 << 18.96 << QByteArray("2026-06-21 10:00:00") << int(SkyEventKind::Sunset) << int(Absence::StaysAbove);
    // No astronomical dusk because the Sun never sinks to that depth.
    QTest::newRow("midnight sun: no darkness")
        << 69.65 << 18.96 << QByteArray("2026-06-21 10:00:00") << int(SkyEventKind::AstronomicalDusk)
        << int(Absence::StaysAbove);
    // The opposite case: the Sun stays below the horizon all span.
    QTest::newRow("polar night: the Sun does not rise")
        << 69.65 << 18.96 << QByteArray("2026-12-21 11:00:00") << int(SkyEventKind::Sunrise) << int(Absence::StaysBelow);
    // At this latitude in June the Sun stays above the nautical level, although it sets.
    QTest::newRow("white night: no nautical darkness")
        << 60.17 << 24.94 << QByteArray("2026-06-21 09:00:00") << int(SkyEventKind::NauticalDusk)
        << int(Absence::StaysAbove);
    // The Moon does rise in the wider time but not within this night, hence NotThisNight rather
    // than a stays-above or stays-below reason.
    QTest::newRow("a night without moonrise")
        << 48.85 << 2.35 << QByteArray("1900-01-10 12:00:00") << int(SkyEventKind::Moonrise)
        << int(Absence::NotThisNight);
}

// For one day from the start, checks that the absent kind is reported with the expected reason and
// that no event of that kind appears.
void SkyNightTest::missingEventsSayWhy()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QByteArray, start);
    QFETCH(int, kind);
    QFETCH(int, why);
    const double from = jdOf(start.constData());
    // night() is asked at the middle of the one-day span.
    const Night night = skyOf(latitude, longitude, from, from + 1.0).night(from + 0.5);
    // Only the first missing entry of that kind is checked.
    const auto missing = std::find_if(night.missing.begin(), night.missing.end(),
                                      [kind](const MissingEvent& m) { return int(m.kind) == kind; });
    QVERIFY(missing != night.missing.end());
    QCOMPARE(int(missing->why), why);
    QVERIFY(std::none_of(night.events.begin(), night.events.end(),
                         [kind](const SkyEvent& e) { return int(e.kind) == kind; }));
}

// For nights at random places and dates: every event's altitude at its second is within 0.02
// degree of its definition, and sampling each minute finds no crossing the search missed.
void SkyNightTest::everyEventLiesOnItsAltitude()
{
    // A fixed seed, so a failing place and date comes back on every run.
    QRandomGenerator random(20261213);
    // The random dates are drawn between these two bounds.
    const double first = jdOf("1900-01-01 00:00:00");
    const double last = jdOf("2100-12-01 00:00:00");
    // Forty nights; each costs a full day of minute sampling for five pairs of events.
    for (int trial = 0; trial < 40; ++trial) {
        // bounded(178.0) gives [0, 178), so latitudes run from -89 up to but not including 89,
        // keeping clear of the poles.
        const double latitude = random.bounded(178.0) - 89.0;
        // Longitudes in [-180, 180).
        const double longitude = random.bounded(360.0) - 180.0;
        // A whole Julian Date in range plus a random fraction, so spans start at any time of day.
        const double start = std::floor(first + random.bounded(last - first)) + random.bounded(1.0);
        // Each span is one day long.
        const NightSky sky = skyOf(latitude, longitude, start, start + 1.0);
        const Night night = sky.night(start + 0.5);
        // The place and start, prefixed to any failure message so the case can be rerun by hand.
        const QByteArray where = QByteArray::number(latitude) + ' ' + QByteArray::number(longitude) + ' ' + textOf(start);

        for (const SkyEvent& event : night.events) {
            // Solar midnight is a turning point, not a crossing of a level, so it has no defining
            // altitude to check.
            if (event.kind == SkyEventKind::SolarMidnight)
                continue;
            // The event is checked at its nearest whole second, so it must hold at one-second
            // resolution, not just at the exact root.
            const double second = std::round(event.ut * kSecondsPerDay) / kSecondsPerDay;
            // The difference is taken in radians and converted to degrees for the 0.02 bound.
            const double off = degreesFromRadians(altitudeFor(sky, event.kind, second)
                                                  - definingAltitude(sky, event.kind, second));
            QVERIFY2(std::fabs(off) <= 0.02, where + " kind " + QByteArray::number(int(event.kind)));
        }

        // Each pair shares one defining level. The rising kind is where the body climbs through
        // it; the setting kind is where it sinks.
        constexpr std::array<std::pair<SkyEventKind, SkyEventKind>, 5> kPairs = {{
            {SkyEventKind::Sunrise, SkyEventKind::Sunset},
            {SkyEventKind::CivilDawn, SkyEventKind::CivilDusk},
            {SkyEventKind::NauticalDawn, SkyEventKind::NauticalDusk},
            {SkyEventKind::AstronomicalDawn, SkyEventKind::AstronomicalDusk},
            {SkyEventKind::Moonrise, SkyEventKind::Moonset},
        }};
        // One minute as a fraction of a day.
        constexpr double kMinute = 1.0 / 1440.0;
        for (const auto& [rising, setting] : kPairs) {
            // Uses the rising kind for both directions, since the pair shares its level. The >=
            // counts a sample exactly on the level as above.
            auto above = [&](double ut) {
                return altitudeFor(sky, rising, ut) >= definingAltitude(sky, rising, ut);
            };
            // The state at the span's start; crossings are counted only from the first minute on.
            bool was = above(start);
            // A change of state between two successive minutes means a crossing in (ut − kMinute,
            // ut].
            for (double ut = start + kMinute; ut < start + 1.0; ut += kMinute) {
                const bool now = above(ut);
                if (now == was)
                    continue;
                // Going from below to above is the rising kind, and above to below the setting
                // kind.
                const SkyEventKind kind = now ? rising : setting;
                // The search's event must fall in that minute. The 1e-6 day of slack (about 0.09
                // s) at each end allows for rounding at the sample times.
                const bool found = std::any_of(night.events.begin(), night.events.end(), [&](const SkyEvent& e) {
                    return e.kind == kind && e.ut >= ut - kMinute - 1e-6 && e.ut <= ut + 1e-6;
                });
                QVERIFY2(found, where + " missed " + QByteArray::number(int(kind)) + " at " + textOf(ut));
                // Only changes update the state; equal states skip ahead with continue.
                was = now;
            }
        }
    }
}

// On the north-winter reference night, checks that the dark window spans astronomical dusk to
// dawn, and that the moonless part starts at moonset.
void SkyNightTest::darkWindowIsBetweenDuskAndDawn()
{
    // London in December: dark from astronomical dusk to dawn; the Moon sets at 20:02 UT
    // (the reference rows above), so the moonless part begins there.
    const double start = jdOf("2026-12-13 12:00:00");
    const Night night = skyOf(51.48, 0.0, start, start + 1.0).night(start + 0.5);
    // A single window: the Sun stays below the astronomical level from dusk to dawn.
    QCOMPARE(night.dark.size(), size_t(1));
    // The window starts within the Sun's one-minute allowance of the reference astronomical dusk.
    QVERIFY(std::fabs(night.dark[0].from - jdOf("2026-12-13 17:54:41")) * kSecondsPerDay <= 60);
    // It ends within a minute of the reference astronomical dawn.
    QVERIFY(std::fabs(night.dark[0].to - jdOf("2026-12-14 05:54:16")) * kSecondsPerDay <= 60);
    // The Moon sets inside the dark and stays down, so exactly one moonless window.
    QCOMPARE(night.moonlessDark.size(), size_t(1));
    // Its start takes the Moon's two-minute allowance, since it is the moonset.
    QVERIFY(std::fabs(night.moonlessDark[0].from - jdOf("2026-12-13 20:02:18")) * kSecondsPerDay <= 120);
    // The Moon stays down past dawn, so the two windows must end at the same instant exactly.
    QCOMPARE(night.moonlessDark[0].to, night.dark[0].to);

    // A white night has no dark window at all.
    const double june = jdOf("2026-06-21 09:00:00");
    // The Sun never reaches the astronomical level there, so there is no window at all.
    QVERIFY(skyOf(60.17, 24.94, june, june + 1.0).night(june + 0.5).dark.empty());
}

// Inputs for which forSpan must return no sky.
void SkyNightTest::refusesSpansItCannotCompute_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<double>("latitude");
    const double day = jdOf("2026-12-13 12:00:00");
    // An empty span: the end equals the start.
    QTest::newRow("empty") << day << day << 45.0;
    // The end lies before the start.
    QTest::newRow("backwards") << day << day - 1 << 45.0;
    // Three days is refused; one-day spans are accepted elsewhere in this file.
    QTest::newRow("three days") << day << day + 3 << 45.0;
    // These two rows put a one-day span just outside the years accepted.
    QTest::newRow("before 1800") << jdOf("1799-06-01 12:00:00") << jdOf("1799-06-02 12:00:00") << 45.0;
    QTest::newRow("after 2200") << jdOf("2200-06-01 12:00:00") << jdOf("2200-06-02 12:00:00") << 45.0;
    // A NaN start must be caught too, though it fails every ordinary comparison.
    QTest::newRow("not a number") << std::nan("") << day << 45.0;
    // A latitude past 90 degrees.
    QTest::newRow("latitude past the pole") << day << day + 1 << 91.0;
}

void SkyNightTest::refusesSpansItCannotCompute()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(double, latitude);
    // The site braces take longitude first; the longitude is fixed at 0.
    QVERIFY(!NightSky::forSpan({0.0, radiansFromDegrees(latitude)}, start, end));
}

void SkyNightTest::targetAboveThreshold()
{
    // Vega from London, 2026-12-13 12:00 UT to the next noon: it transits at 13:08:52 UT,
    // 77.3 deg up, sinks below 30 deg at 19:03:20 and climbs above it at 07:10:29 (PyEphem
    // 4.1.4, a fixed body at the J2000 place, no refraction, computed once).
    const double start = jdOf("2026-12-13 12:00:00");
    // A one-day span from noon to noon, so the whole night lies inside it.
    const NightSky sky = skyOf(51.48, 0.0, start, start + 1.0);
    // J2000 place from sexagesimal: 18 + 0.6 + 0.0156489 = 18.6156489 h, and 38 + 0.7833333 +
    // 0.0003556 = 38.7836889 degrees.
    const Target vega{"Vega", 18.0 + 36.0 / 60 + 56.336 / 3600, 38.0 + 47.0 / 60 + 1.28 / 3600};
    // The threshold is 30 degrees, given in radians.
    const std::vector<NightInterval> above = sky.targetAbove(vega, radiansFromDegrees(30.0));
    // Vega is up at the span's start, sinks below, then climbs again before the end. That gives
    // two intervals, each clipped to the span.
    QCOMPARE(above.size(), size_t(2));
    // The clipped edges must equal the span's start and end exactly, not merely within a minute.
    QCOMPARE(above[0].from, start);
    QVERIFY2(std::fabs(above[0].to - jdOf("2026-12-13 19:03:20")) * kSecondsPerDay <= 60,
             textOf(above[0].to));
    QVERIFY2(std::fabs(above[1].from - jdOf("2026-12-14 07:10:29")) * kSecondsPerDay <= 60,
             textOf(above[1].from));
    QCOMPARE(above[1].to, start + 1.0);
}

// Transits and risings of fixed stars against reference times. A star that never climbs through
// the level lists no rising.
void SkyNightTest::targetTransitsAndRisings_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    // Parsed with jdOf after conversion to a C string.
    QTest::addColumn<QString>("start");  // the night's span: a day from here, UT
    QTest::addColumn<double>("rightAscension");  // J2000, hours
    QTest::addColumn<double>("declination");     // J2000, degrees
    // The rising level; Canopus uses 45 degrees rather than 30.
    QTest::addColumn<double>("altitude");        // degrees, for the risings
    // Expected UT texts, in the order found, one transit per span in these rows.
    QTest::addColumn<QStringList>("transits");   // UT
    QTest::addColumn<QStringList>("risings");
    // PyEphem 4.1.4, computed once: fixed bodies at their J2000 places (Vega 18:36:56.336
    // +38:47:01.28, Polaris 02:31:49.09 +89:15:50.8, Canopus 06:23:57.11 -52:41:44.4),
    // next_transit, and next_rising with use_center and the horizon at the altitude, pressure 0.
    const double vegaRa = 18.0 + 36.0 / 60 + 56.336 / 3600;
    // Vega's J2000 place is reused by both of its rows.
    const double vegaDec = 38.0 + 47.0 / 60 + 1.28 / 3600;
    // Vega is already above 30 degrees at the start, so the only rising is its climb back the next
    // morning.
    QTest::newRow("Vega from London") << 51.48 << 0.0 << "2026-12-13 12:00:00" << vegaRa << vegaDec << 30.0
                                      << QStringList{"2026-12-13 13:08:52"} << QStringList{"2026-12-14 07:10:29"};
    // The span is the same one as the daylight-saving reference night above.
    QTest::newRow("Vega from New York, a daylight-saving night")
        << 40.71 << -74.0 << "2026-03-07 17:00:00" << vegaRa << vegaDec << 30.0
        << QStringList{"2026-03-08 12:28:53"} << QStringList{"2026-03-08 07:05:20"};
    // By the pole, the aberration moves the transit by more than a minute: it is part of it.
    QTest::newRow("Polaris from London, circumpolar")
        << 51.48 << 0.0 << "2026-12-13 12:00:00" << (2.0 + 31.0 / 60 + 49.09 / 3600)
        << (89.0 + 15.0 / 60 + 50.8 / 3600) << 30.0 << QStringList{"2026-12-13 21:38:28"} << QStringList{};
    // A southern site and a southern star; the span starts at 01:00 UT, near local noon.
    QTest::newRow("Canopus from Sydney, south")
        << -33.87 << 151.21 << "2026-12-13 01:00:00" << (6.0 + 23.0 / 60 + 57.11 / 3600)
        << -(52.0 + 41.0 / 60 + 44.4 / 3600) << 45.0 << QStringList{"2026-12-13 14:50:31"}
        << QStringList{"2026-12-13 10:57:38"};
}

// For one day from the given start, compares the target's transits and risings with the expected
// lists.
void SkyNightTest::targetTransitsAndRisings()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, start);
    QFETCH(double, rightAscension);
    QFETCH(double, declination);
    QFETCH(double, altitude);
    QFETCH(QStringList, transits);
    QFETCH(QStringList, risings);
    // The temporary std::string lives until the end of the full expression, so the pointer stays
    // valid while jdOf reads it.
    const double from = jdOf(start.toStdString().c_str());
    const NightSky sky = skyOf(latitude, longitude, from, from + 1.0);
    const Target target{"target", rightAscension, declination};
    // True only when the counts agree and each time, taken in order, is within the given seconds
    // of its expected text.
    const auto matches = [](const std::vector<double>& found, const QStringList& expected, double seconds) {
        if (found.size() != static_cast<size_t>(expected.size()))
            return false;
        for (size_t i = 0; i < found.size(); ++i) {
            if (std::fabs(found[i] - jdOf(expected[static_cast<qsizetype>(i)].toStdString().c_str())) * kSecondsPerDay
                > seconds)
                return false;
        }
        return true;
    };
    // Transits need no level; risings are climbs through the row's altitude in radians.
    const std::vector<double> transitsFound = sky.targetTransits(target);
    const std::vector<double> risingsFound = sky.targetRisings(target, radiansFromDegrees(altitude));
    // A transit within 5 s (Polaris's hour angle runs thirty times slower, so 60 s), a rising within 20 s.
    const double transitSeconds = std::fabs(declination) > 80 ? 60 : 5;
    // On failure, the message shows only the first time found, or "none".
    QVERIFY2(matches(transitsFound, transits, transitSeconds),
             transitsFound.empty() ? "none" : textOf(transitsFound.front()).constData());
    QVERIFY2(matches(risingsFound, risings, 20),
             risingsFound.empty() ? "none" : textOf(risingsFound.front()).constData());
}

// Runs the tests with a QCoreApplication and no GUI application.
QTEST_GUILESS_MAIN(SkyNightTest)
#include "tst_skynight.moc"
