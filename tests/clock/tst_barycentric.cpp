// The barycentric and heliocentric Julian Dates against an independent computation, their
// texts, and the fields a capture's line is given.

#include "clock/Angles.h"
#include "clock/SkyBarycentric.h"

#include <QDateTime>
#include <QtTest>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace kelvora::clock;

namespace {

// kMillisecond is in seconds and is the tolerance for every time compared in this file.
constexpr double kSecondsPerDay = 86400.0;
constexpr double kMillisecond = 1e-3;

qint64 msecsOf(const QString& iso)
{
    // The parsed text has no offset; setTimeZone keeps the date and time fields and only changes
    // the zone, so the wall-clock reading is taken as UTC whatever the machine's own zone is.
    QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs);
    at.setTimeZone(QTimeZone::utc());
    return at.toMSecsSinceEpoch();
}

// Site takes longitude first and latitude second, both in radians, while this helper takes
// latitude first in degrees to match the order of the data columns.
Site siteAt(double latitudeDegrees, double longitudeDegrees)
{
    return {radiansFromDegrees(longitudeDegrees), radiansFromDegrees(latitudeDegrees)};
}

// Seconds from a reference Julian Date to a two-part date; the whole days are taken apart first
// so that the difference keeps its microseconds.
double secondsFrom(double referenceJd, const TwoPartDate& date)
{
    // A double near 2457754 has a spacing of 2^-31 day, about 40 microseconds, so subtracting
    // whole Julian Dates directly would lose detail; the whole days are subtracted exactly and
    // only the small fractions carry the detail.
    const double referenceWhole = std::floor(referenceJd);
    return ((date.whole - referenceWhole) + (date.fraction - (referenceJd - referenceWhole))) * kSecondsPerDay;
}

// Seconds from a reference Julian Date to a Julian Date as text.
double secondsFrom(double referenceJd, const std::string& text)
{
    // The text is split at its point so the integer part and the ".xxxxxxxx" part are each read by
    // strtod and passed as a two-part date, keeping the decimals at full precision.
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return HUGE_VAL;
    return secondsFrom(referenceJd, TwoPartDate{std::strtod(text.substr(0, point).c_str(), nullptr),
                                     std::strtod(text.substr(point).c_str(), nullptr)});
}

// The columns of referenceTimes_data give the target as right ascension in hours and declination
// in degrees, in that order.
const Target kVega{"Vega", 18.615649, 38.78369};

}  // namespace

class BarycentricTest : public QObject {
    Q_OBJECT

private slots:
    void referenceTimes_data();
    void referenceTimes();
    void referenceFields_data();
    void referenceFields();
    void observerPlaceCounts();
    void nothingWithoutLatitude();

    void julianDateText_data();
    void julianDateText();

    void fieldsEmpty_data();
    void fieldsEmpty();
    void targetField_data();
    void targetField();
};

void BarycentricTest::referenceTimes_data()
{
    QTest::addColumn<QString>("utc");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("rightAscension");
    QTest::addColumn<double>("declination");
    QTest::addColumn<double>("bjdTdb");
    QTest::addColumn<double>("barycentricSeconds");
    QTest::addColumn<double>("hjdUtc");
    QTest::addColumn<double>("heliocentricSeconds");

    const auto row = [](const char* tag, const char* utc, double latitude, double longitude, const char* name,
                        double ra, double dec, double bjd, double bary, double hjd, double helio) {
        // The lambda streams its arguments in the same order as the addColumn calls above, which
        // QFETCH requires.
        QTest::newRow(tag) << QString::fromLatin1(utc) << latitude << longitude << QString::fromLatin1(name) << ra
                           << dec << bjd << bary << hjd << helio;
    };
    // Astropy 5.2.1 (Debian 12's python3-astropy), computed offline on 2026-12-14, ephemeris
    // builtin (ERFA epv00): Time(utc, scale='utc', location=EarthLocation.from_geodetic(lon,
    // lat, 0)) with delta_ut1_utc 0, light_travel_time to an ICRS SkyCoord, 'barycentric'
    // added to TDB and 'heliocentric' to UTC. tools/barycentric-reference.py prints these rows:
    // UTC, latitude, longitude (degrees, east positive), the target (hours, degrees), then
    // BJD_TDB, the barycentric light time (s), HJD_UTC, the heliocentric light time (s). The
    // first instant ends a day with a leap second; the last is past ERFA's leap-second table.
    row("2016-12-31T23:59:59.500 Vega", "2016-12-31T23:59:59.500", 19.8207, -155.4681, "Vega", 18.615649, 38.78369,
        2457754.498094458, -232.322821, 2457754.497302481, -231.568283);
    row("2016-12-31T23:59:59.500 WASP-18", "2016-12-31T23:59:59.500", 19.8207, -155.4681, "WASP-18", 1.623619, -45.67789,
        2457754.500022890, -65.706284, 2457754.499209478, -66.801935);
    row("2016-12-31T23:59:59.500 Regulus", "2016-12-31T23:59:59.500", 19.8207, -155.4681, "Regulus", 10.139532, 11.96721,
        2457754.504480754, 319.453253, 2457754.503685499, 319.927134);
    row("2026-06-15T21:30:15.123 Vega", "2026-06-15T21:30:15.123", 28.7606, -17.8792, "Vega", 18.615649, 38.78369,
        2461207.399418594, 225.459024, 2461207.398604516, 224.307183);
    row("2026-06-15T21:30:15.123 WASP-18", "2026-06-15T21:30:15.123", 28.7606, -17.8792, "WASP-18", 1.623619, -45.67789,
        2461207.396557051, -21.778358, 2461207.395763208, -21.181848);
    row("2026-06-15T21:30:15.123 Regulus", "2026-06-15T21:30:15.123", 28.7606, -17.8792, "Regulus", 10.139532, 11.96721,
        2461207.394361526, -211.471695, 2461207.393566786, -210.952666);
    row("2041-02-03T04:05:06.789 Vega", "2041-02-03T04:05:06.789", -31.2733, 149.0644, "Vega", 18.615649, 38.78369,
        2466553.668656262, -204.072817, 2466553.667854823, -204.132269);
    row("2041-02-03T04:05:06.789 WASP-18", "2041-02-03T04:05:06.789", -31.2733, 149.0644, "WASP-18", 1.623619, -45.67789,
        2466553.668438489, -222.888400, 2466553.667612437, -225.074433);
    row("2041-02-03T04:05:06.789 Regulus", "2041-02-03T04:05:06.789", -31.2733, 149.0644, "Regulus", 10.139532, 11.96721,
        2466553.676468188, 470.877586, 2466553.675697356, 473.462533);
}

void BarycentricTest::referenceTimes()
{
    QFETCH(QString, utc);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, name);
    QFETCH(double, rightAscension);
    QFETCH(double, declination);
    QFETCH(double, bjdTdb);
    QFETCH(double, barycentricSeconds);
    QFETCH(double, hjdUtc);
    QFETCH(double, heliocentricSeconds);

    // utcDateOfMsecs returns no value for counts it cannot convert, so the check stops the test
    // before the value is dereferenced.
    const std::optional<TwoPartDate> instant = utcDateOfMsecs(msecsOf(utc));
    QVERIFY(instant);
    const std::optional<BarycentricTimes> times = barycentricTimes(
        *instant, siteAt(latitude, longitude), Target{name.toStdString(), rightAscension, declination});
    QVERIFY(times);
    // The difference is turned into seconds with secondsFrom rather than compared as Julian Dates,
    // so the one-millisecond tolerance is not lost to rounding; the message reports the offset
    // found.
    QVERIFY2(std::fabs(secondsFrom(bjdTdb, times->bjdTdb)) < kMillisecond,
             qPrintable(QStringLiteral("BJD_TDB off by %1 s").arg(secondsFrom(bjdTdb, times->bjdTdb))));
    QVERIFY2(std::fabs(secondsFrom(hjdUtc, times->hjdUtc)) < kMillisecond,
             qPrintable(QStringLiteral("HJD_UTC off by %1 s").arg(secondsFrom(hjdUtc, times->hjdUtc))));
    // The light times are small numbers of seconds and are compared directly.
    QVERIFY(std::fabs(times->barycentricSeconds - barycentricSeconds) < kMillisecond);
    QVERIFY(std::fabs(times->heliocentricSeconds - heliocentricSeconds) < kMillisecond);

    // With the precession-nutation matrix kept from 59 minutes before, as a window ticking
    // since then has it.
    PrecessionNutationCache cache;
    const std::optional<TwoPartDate> before = utcDateOfMsecs(msecsOf(utc) - 59 * 60 * 1000);
    QVERIFY(before);
    // This call at 59 minutes earlier, with a default Target, fills the cache; it must itself
    // return a value, and the next call at the row's instant then reuses the kept matrix.
    QVERIFY(barycentricTimes(*before, siteAt(latitude, longitude), Target{}, 0.0, &cache));
    const std::optional<BarycentricTimes> kept = barycentricTimes(
        *instant, siteAt(latitude, longitude), Target{name.toStdString(), rightAscension, declination}, 0.0, &cache);
    QVERIFY(kept);
    // With the kept matrix the results must still lie within the same millisecond of the
    // reference.
    QVERIFY(std::fabs(secondsFrom(bjdTdb, kept->bjdTdb)) < kMillisecond);
    QVERIFY(std::fabs(secondsFrom(hjdUtc, kept->hjdUtc)) < kMillisecond);
}

// The fields of a capture's line, from its milliseconds, agree with the same reference to
// their last digit (a hundred-millionth of a day, 0.86 ms) and a millisecond.
void BarycentricTest::referenceFields_data()
{
    // The same rows are reused; the light-time columns are simply not fetched by referenceFields.
    referenceTimes_data();
}

void BarycentricTest::referenceFields()
{
    QFETCH(QString, utc);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, name);
    QFETCH(double, rightAscension);
    QFETCH(double, declination);
    QFETCH(double, bjdTdb);
    QFETCH(double, hjdUtc);

    const BarycentricFields fields = barycentricFields(
        msecsOf(utc), siteAt(latitude, longitude), Target{name.toStdString(), rightAscension, declination});
    QCOMPARE(QString::fromStdString(fields.target), name);
    // Half a last digit is 0.5e-8 day, 0.432 ms, so the field may lie up to 1.432 ms from the
    // reference.
    const double halfDigit = 0.5e-8 * kSecondsPerDay;
    QVERIFY2(std::fabs(secondsFrom(bjdTdb, fields.bjdTdb)) < kMillisecond + halfDigit, fields.bjdTdb.c_str());
    QVERIFY2(std::fabs(secondsFrom(hjdUtc, fields.hjdUtc)) < kMillisecond + halfDigit, fields.hjdUtc.c_str());
    // Sixteen characters: seven integer digits, the point and eight decimals.
    QCOMPARE(fields.bjdTdb.size(), std::string("2457754.49809446").size());
}

// The observer's own place moves the light time by up to 21 ms either way: the same instant
// and target seen from the other side of the Earth differ by 24 ms, as the reference says
// (Astropy, as above: 2026-06-15T21:30:15.123, Regulus, barycentric -211.471695 s at 28.7606 N
// 17.8792 W and -211.496082 s at 28.7606 S 162.1208 E).
void BarycentricTest::observerPlaceCounts()
{
    const std::optional<TwoPartDate> instant = utcDateOfMsecs(msecsOf(QStringLiteral("2026-06-15T21:30:15.123")));
    QVERIFY(instant);
    const Target regulus{"Regulus", 10.139532, 11.96721};
    // The same instant and target from two opposite sites; each must match its own reference, and
    // the two references lie 24 ms apart, far outside the 1 ms tolerance.
    const std::optional<BarycentricTimes> here = barycentricTimes(*instant, siteAt(28.7606, -17.8792), regulus);
    const std::optional<BarycentricTimes> antipode = barycentricTimes(*instant, siteAt(-28.7606, 162.1208), regulus);
    QVERIFY(here && antipode);
    QVERIFY(std::fabs(here->barycentricSeconds - -211.471695) < kMillisecond);
    QVERIFY(std::fabs(antipode->barycentricSeconds - -211.496082) < kMillisecond);
}

void BarycentricTest::nothingWithoutLatitude()
{
    const std::optional<TwoPartDate> instant = utcDateOfMsecs(msecsOf(QStringLiteral("2026-06-15T21:30:15.123")));
    QVERIFY(instant);
    // A site without a latitude gives no result; the same instant and target with a latitude does
    // give one, so only the missing latitude explains the empty result.
    QVERIFY(!barycentricTimes(*instant, Site{radiansFromDegrees(-17.8792), std::nullopt}, kVega));
    QVERIFY(barycentricTimes(*instant, siteAt(28.7606, -17.8792), kVega));
}

void BarycentricTest::julianDateText_data()
{
    QTest::addColumn<double>("whole");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("text");

    // Eight decimals with rounding at the last: 0.123456784 gives ...78 and 0.123456786 gives
    // ...79.
    QTest::newRow("plain") << 2460000.0 << 0.123456784 << QStringLiteral("2460000.12345678");
    QTest::newRow("rounds up") << 2460000.0 << 0.123456786 << QStringLiteral("2460000.12345679");
    // The two parts are added before writing: 2459999.5 + 0.75 = 2460000.25, 2460001 - 0.25 =
    // 2460000.75, and 2460000 + 1.5 = 2460001.5.
    QTest::newRow("half days in the whole part") << 2459999.5 << 0.75 << QStringLiteral("2460000.25000000");
    QTest::newRow("negative fraction") << 2460001.0 << -0.25 << QStringLiteral("2460000.75000000");
    // 0.999999999 rounds to 1.00000000 at the eighth decimal, and the carry goes into the whole
    // part, giving 2460001.00000000.
    QTest::newRow("rounds into the next day") << 2460000.0 << 0.999999999 << QStringLiteral("2460001.00000000");
    QTest::newRow("fraction past a day") << 2460000.0 << 1.5 << QStringLiteral("2460001.50000000");
}

void BarycentricTest::julianDateText()
{
    QFETCH(double, whole);
    QFETCH(double, fraction);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(julianDateEightDecimals(TwoPartDate{whole, fraction})), text);
}

void BarycentricTest::fieldsEmpty_data()
{
    QTest::addColumn<QString>("utc");
    QTest::addColumn<bool>("withLatitude");
    QTest::addColumn<bool>("withTarget");

    QTest::newRow("no target chosen") << QStringLiteral("2026-06-15T21:30:15.123") << true << false;
    QTest::newRow("no latitude") << QStringLiteral("2026-06-15T21:30:15.123") << false << true;
    // The three date fields must all be empty for each row, whether it is the target, the latitude
    // or the instant that is missing or out of range.
    QTest::newRow("before UTC began") << QStringLiteral("1959-12-31T23:59:59.999") << true << true;
    QTest::newRow("past the calendar's years") << QStringLiteral("far future") << true << true;
    QTest::newRow("the earliest count") << QStringLiteral("far past") << true << true;
}

void BarycentricTest::fieldsEmpty()
{
    QFETCH(QString, utc);
    QFETCH(bool, withLatitude);
    QFETCH(bool, withTarget);
    Site site = siteAt(28.7606, -17.8792);
    // Resetting the latitude leaves the site's longitude as it was, so only the latitude is
    // absent.
    if (!withLatitude)
        site.latitude.reset();
    // The largest and the smallest count of milliseconds, as a damaged clock might give.
    const qint64 msecs = utc == QLatin1String("far future") ? std::numeric_limits<qint64>::max()
        : utc == QLatin1String("far past")                  ? std::numeric_limits<qint64>::min()
                                                            : msecsOf(utc);
    const BarycentricFields fields
        = barycentricFields(msecs, site, withTarget ? std::optional<Target>(kVega) : std::nullopt);
    QCOMPARE(QString::fromStdString(fields.target), QString());
    QCOMPARE(QString::fromStdString(fields.bjdTdb), QString());
    QCOMPARE(QString::fromStdString(fields.hjdUtc), QString());
}

void BarycentricTest::targetField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");

    QTest::newRow("plain") << QStringLiteral("WASP-18 b") << QStringLiteral("WASP-18 b");
    // The field is quoted the way CSV quotes: a comma makes the whole name quoted, and each quote
    // inside is doubled; an apostrophe and non-ASCII letters are left as they are.
    QTest::newRow("comma") << QStringLiteral("M 45, Pleiades") << QStringLiteral("\"M 45, Pleiades\"");
    QTest::newRow("quote") << QStringLiteral("The \"Blinking\" Nebula")
                           << QStringLiteral("\"The \"\"Blinking\"\" Nebula\"");
    QTest::newRow("apostrophe") << QStringLiteral("Barnard's Star") << QStringLiteral("Barnard's Star");
    QTest::newRow("not ASCII") << QStringLiteral("\u03b4 Cephei") << QStringLiteral("\u03b4 Cephei");
}

void BarycentricTest::targetField()
{
    QFETCH(QString, name);
    QFETCH(QString, field);
    const BarycentricFields fields = barycentricFields(msecsOf(QStringLiteral("2026-06-15T21:30:15.123")),
                                                       siteAt(28.7606, -17.8792),
                                                       Target{name.toStdString(), 22.486, 58.415});
    QCOMPARE(QString::fromStdString(fields.target), field);
    // A non-empty bjdTdb shows that quoting the name does not stop the times from being computed.
    QVERIFY(!fields.bjdTdb.empty());
}

QTEST_APPLESS_MAIN(BarycentricTest)
#include "tst_barycentric.moc"
