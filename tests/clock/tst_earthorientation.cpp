// UT1 from the IERS's values: the reader of the Rapid Service's fixed-width files, and UT1,
// the Earth rotation angle and sidereal time interpolated from them, against astropy.

#include "clock/Angles.h"
#include "clock/SkyEarthOrientation.h"
#include "clock/SkyNight.h"
#include "clock/SkyPlaces.h"
#include "clock/SkyTime.h"
#include "formats/IersFile.h"

#include <QFile>
#include <QtTest>

#include <erfa.h>

#include <cmath>

using namespace kelvora::clock;

namespace {



// Published IERS values: 2016-04-25 to 05-01 from the Rapid Service's finals2000A.data of
// 2016-04-30 (Bulletin A, predictions from 04-29 on), 2016-12-30 to 2017-01-02 from the IERS
// EOP 14 C04 series set into the same columns, across the leap second of 2016-12-31. The same
// lines are tests/clock/reference/iers_fixtures.txt, which tools/iers-reference.py reads.
QByteArray fixtures()
{
    QFile file(QStringLiteral(KELVORA_REFERENCE_DIR "/iers_fixtures.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// count lines of the fixtures from the given one on, each with its LF.
QByteArray fixtureLines(qsizetype from, qsizetype count)
{
    const QList<QByteArray> lines = fixtures().split('\n');
    QByteArray bytes;
    for (qsizetype i = from; i < from + count && i < lines.size(); ++i)
        bytes += lines[i] + '\n';
    return bytes;
}

std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

}  // namespace

class EarthOrientationTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheRapidServiceColumns();
    void damagedLinesAreSkippedAndCounted_data();
    void damagedLinesAreSkippedAndCounted();
    void ut1AgainstAstropy_data();
    void ut1AgainstAstropy();
    void beyondTheTableUt1IsUtc_data();
    void beyondTheTableUt1IsUtc();
    void predictionsAlone();
    void textsOfUt1();
    void targetsSeenWithUt1AndThePole();
    void nightEventsComeEarlierWithUt1Ahead();
};

void EarthOrientationTest::readsTheRapidServiceColumns()
{
    const QByteArray bytes = fixtures();
    QVERIFY(!bytes.isEmpty());
    const IersRead read = parseIersFile(view(bytes));
    QCOMPARE(read.damagedLines, 0);
    QCOMPARE(read.days.size(), size_t(11));
    const EarthOrientationDay& first = read.days.front();
    QCOMPARE(first.mjd, 57503);
    QCOMPARE(first.ut1MinusUtc, -0.1265278);
    QCOMPARE(first.poleX, 0.027084);
    QCOMPARE(first.poleY, 0.463531);
    QVERIFY(!first.ut1Predicted);
    QVERIFY(read.days[4].ut1Predicted);
    QCOMPARE(read.days[9].ut1MinusUtc, 0.5912977);

    // The full lines of the files, with the columns beyond, CR LF, and the dates past the
    // predictions that hold nothing.
    const std::string fullLines =
        "16 2 1 57419.00 I -0.003225 0.000031  0.299494 0.000025  I 0.0262864 0.0000042  1.3154 0.0035  I"
        "    -0.094    0.119    -0.077    0.029 -0.003291  0.299534  0.0262719    -0.094    -0.169\r\n"
        "16 2 2 57420.00\r\n"
        "16 2 3 57421.00                                                                          \r\n";
    const IersRead full = parseIersFile(fullLines);
    QCOMPARE(full.damagedLines, 0);
    QCOMPARE(full.days.size(), size_t(1));
    QCOMPARE(full.days[0].ut1MinusUtc, 0.0262864);
    QCOMPARE(full.days[0].poleX, -0.003225);
}

void EarthOrientationTest::damagedLinesAreSkippedAndCounted_data()
{
    QTest::addColumn<QByteArray>("line");
    const QByteArray good = "16 425 57503.00 I  0.027084 0.000091  0.463531 0.000093  I-0.1265278 0.0000165";
    QByteArray wrongDate = good;
    wrongDate[5] = '6';  // 26 April is not MJD 57503
    QByteArray noFlag = good;
    noFlag[57] = ' ';
    QByteArray badFlag = good;
    badFlag[16] = 'X';
    QByteArray letters = good;
    letters[62] = 'x';
    QByteArray tooLarge = good;
    tooLarge.replace(58, 10, "-1.2650000");
    QByteArray poleFar = good;
    poleFar.replace(18, 9, "  3.02708");
    QTest::newRow("the wrong date") << wrongDate;
    QTest::newRow("no flag of UT1") << noFlag;
    QTest::newRow("an unknown flag") << badFlag;
    QTest::newRow("a letter in UT1 - UTC") << letters;
    QTest::newRow("UT1 - UTC of a second") << tooLarge;
    QTest::newRow("the pole 3\" away") << poleFar;
    QTest::newRow("cut before UT1") << good.left(60);
    QTest::newRow("a fractional MJD") << QByteArray(good).replace(7, 8, "57503.50");
    QTest::newRow("a year before 1972") << QByteArray("711231 41316.00 I  0.027084 0.000091  0.463531 0.000093  I-0.1265278");
    QTest::newRow("text") << QByteArray("finals2000A.data, the IERS Rapid Service");
    QTest::newRow("a NUL in UT1 - UTC") << QByteArray(good).replace(63, 1, QByteArray(1, '\0'));
}

void EarthOrientationTest::damagedLinesAreSkippedAndCounted()
{
    QFETCH(QByteArray, line);
    // The damaged line between two good ones, twice: each counted, the good ones read.
    const QByteArray bytes = fixtureLines(0, 2) + line + "\n" + line + "\r\n" + fixtureLines(2, 20);
    const IersRead read = parseIersFile(view(bytes));
    QCOMPARE(read.damagedLines, 2);
    QCOMPARE(read.days.size(), size_t(11));
    QCOMPARE(read.days[1].mjd, 57504);
    QCOMPARE(read.days[2].mjd, 57505);
}

void EarthOrientationTest::ut1AgainstAstropy_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<double>("dut1");
    QTest::addColumn<bool>("predicted");
    QTest::addColumn<double>("eraDegrees");
    QTest::addColumn<double>("gmstHours");
    // astropy 5.2.1 (Debian 12's python3-astropy) reading the fixtures as an IERS-A table:
    // tools/iers-reference.py, run offline on 2026-12-14. ERA from
    // Time.earth_rotation_angle, GMST from Time.sidereal_time('mean', model='IAU2006').
    QTest::newRow("2016-04-25 0h, a day's own value") << 2016 << 4 << 25 << 0 << 0 << 0 << -0.1265278 << false << 213.2309083 << 14.2293282397;
    QTest::newRow("2016-04-27 12h, measured") << 2016 << 4 << 27 << 12 << 0 << 0 << -0.1297044 << false << 35.6949257 << 2.3936019162;
    QTest::newRow("2016-04-28 18h, towards a prediction") << 2016 << 4 << 28 << 18 << 0 << 0 << -0.1314001 << true << 126.9269340 << 8.4757387245;
    QTest::newRow("2016-04-30 6h, predicted") << 2016 << 4 << 30 << 6 << 0 << 0 << -0.1335760 << true << 308.4053434 << 20.5743028552;
    QTest::newRow("2016-12-31 12h, a leap second ahead") << 2016 << 12 << 31 << 12 << 0 << 0 << -0.4082257 << false << 280.1256095 << 18.6895608169;
    QTest::newRow("2016-12-31 23:59:59") << 2016 << 12 << 31 << 23 << 59 << 59 << -0.4087023 << false << 100.6142356 << 6.7221370581;
    QTest::newRow("2016-12-31 23:59:60, the leap second") << 2016 << 12 << 31 << 23 << 59 << 60 << -0.4087023 << false << 100.6184137 << 6.7224155964;
    QTest::newRow("2017-01-01 0h, after it") << 2017 << 1 << 1 << 0 << 0 << 0 << 0.5912977 << false << 100.6225917 << 6.7226941347;
    QTest::newRow("2017-01-01 6h") << 2017 << 1 << 1 << 6 << 0 << 0 << 0.5910228 << false << 190.8689937 << 12.7391215142;
}

void EarthOrientationTest::ut1AgainstAstropy()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(double, dut1);
    QFETCH(bool, predicted);
    QFETCH(double, eraDegrees);
    QFETCH(double, gmstHours);

    const EarthOrientationTable table(parseIersFile(view(fixtures())).days);
    const std::optional<TimeScales> scales = timeScalesAt({year, month, day, hour, minute, second}, nullptr, &table);
    QVERIFY(scales);
    QVERIFY(scales->orientation);
    // astropy prints seven decimals; the window shows four.
    QVERIFY2(std::fabs(scales->orientation->ut1MinusUtc - dut1) < 1e-7,
             qPrintable(QString::number(scales->orientation->ut1MinusUtc, 'f', 9)));
    QCOMPARE(scales->orientation->predicted, predicted);
    // 50 microseconds of time, as angles: astropy printed the angle to 1e-7 degree (24 us).
    const double eraSeconds = std::remainder(scales->earthRotationAngle * 180.0 / kPi - eraDegrees, 360.0) * 240.0;
    QVERIFY2(std::fabs(eraSeconds) < 5e-5, qPrintable(QString::number(eraSeconds)));
    const double gmstSeconds = std::remainder(scales->greenwichMeanSidereal * 12.0 / kPi - gmstHours, 24.0) * 3600.0;
    QVERIFY2(std::fabs(gmstSeconds) < 5e-5, qPrintable(QString::number(gmstSeconds)));
}

void EarthOrientationTest::beyondTheTableUt1IsUtc_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::newRow("the day before the first") << 2016 << 4 << 24 << 23;
    QTest::newRow("after the last 0h") << 2017 << 1 << 2 << 1;
    QTest::newRow("in the gap between the two parts") << 2016 << 8 << 1 << 12;
    QTest::newRow("the last day of the first part, past 0h") << 2016 << 5 << 1 << 6;
}

void EarthOrientationTest::beyondTheTableUt1IsUtc()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    const EarthOrientationTable table(parseIersFile(view(fixtures())).days);
    const std::optional<TimeScales> withTable = timeScalesAt({year, month, day, hour, 0, 0}, nullptr, &table);
    const std::optional<TimeScales> without = timeScalesAt({year, month, day, hour, 0, 0});
    QVERIFY(withTable && without);
    QVERIFY(!withTable->orientation);
    QCOMPARE(withTable->ut1.jd(), withTable->utc.jd());
    QCOMPARE(withTable->greenwichMeanSidereal, without->greenwichMeanSidereal);
}

void EarthOrientationTest::predictionsAlone()
{
    const QByteArray predictions = fixtureLines(4, 3);
    const IersRead read = parseIersFile(view(predictions));
    QCOMPARE(read.days.size(), size_t(3));
    const EarthOrientationTable table(read.days);
    QVERIFY(!table.lastMeasuredMjd());
    const std::optional<TimeScales> scales = timeScalesAt({2016, 4, 30, 6, 0, 0}, nullptr, &table);
    QVERIFY(scales && scales->orientation);
    QVERIFY(scales->orientation->predicted);
    QVERIFY(std::fabs(scales->orientation->ut1MinusUtc - -0.1335760) < 1e-7);

    const EarthOrientationTable all(parseIersFile(view(fixtures())).days);
    QCOMPARE(all.lastMeasuredMjd(), std::optional<int>(57755));
}

void EarthOrientationTest::textsOfUt1()
{
    const EarthOrientationTable table(parseIersFile(view(fixtures())).days);
    const std::optional<TimeScales> measured = timeScalesAt({2017, 1, 1, 0, 0, 0}, nullptr, &table);
    const std::optional<TimeScales> predicted = timeScalesAt({2016, 4, 30, 6, 0, 0}, nullptr, &table);
    const std::optional<TimeScales> none = timeScalesAt({2020, 1, 1, 0, 0, 0}, nullptr, &table);
    QVERIFY(measured && predicted && none);
    const TimeScaleTexts m = timeScaleTexts(*measured, {});
    QCOMPARE(m.ut1MinusUtc, std::string("+0.5913 s measured"));
    QCOMPARE(m.ut1, std::string("00:00:00.6"));
    QCOMPARE(m.earthRotationAngle, std::string("100.62259"));
    QCOMPARE(timeScaleTexts(*predicted, {}).ut1MinusUtc, std::string("-0.1336 s predicted"));
    QCOMPARE(timeScaleTexts(*none, {}).ut1MinusUtc, std::string());
}

void EarthOrientationTest::targetsSeenWithUt1AndThePole()
{
    // Vega from 10 deg E, 50 deg N on 2016-04-27 at 12:00 UTC, against ERFA's eraAtco13 given
    // astropy's UT1 - UTC there and the pole halfway between the day's published values.
    const EarthOrientationTable table(parseIersFile(view(fixtures())).days);
    const std::optional<TimeScales> now = timeScalesAt({2016, 4, 27, 12, 0, 0}, nullptr, &table);
    QVERIFY(now && now->orientation);
    const Target vega{"Vega", 18.615649, 38.78369};
    const Site site{radiansFromDegrees(10.0), radiansFromDegrees(50.0)};
    SkyFrame frame;
    QVERIFY(frame.update(*now, site));
    const TargetPlace place = frame.observe(vega);

    const double arcsecond = kPi / (180.0 * 3600.0);
    double azimuth = 0, zenith = 0, hourAngle = 0, dec = 0, ra = 0, eo = 0;
    QCOMPARE(eraAtco13(vega.rightAscension * kPi / 12.0, vega.declination * kPi / 180.0, 0, 0, 0, 0, now->utc.whole,
                       now->utc.fraction, -0.1297044, site.longitude, *site.latitude, 0.0, 0.029329 * arcsecond,
                       0.4677895 * arcsecond, 0.0, 0.0, 0.0, 0.55, &azimuth, &zenith, &hourAngle, &dec, &ra, &eo),
             0);
    // A milliarcsecond; UT1 taken as UTC would put the hour angle 1.9" off.
    QVERIFY2(std::fabs(std::remainder(place.hourAngle - hourAngle, 2 * kPi)) < 0.001 * arcsecond,
             qPrintable(QString::number((place.hourAngle - hourAngle) / arcsecond)));
    QVERIFY(place.altitude);
    QVERIFY2(std::fabs(*place.altitude - (kPi / 2 - zenith)) < 0.001 * arcsecond,
             qPrintable(QString::number((*place.altitude - (kPi / 2 - zenith)) / arcsecond)));
}

void EarthOrientationTest::nightEventsComeEarlierWithUt1Ahead()
{
    // With UT1 half a second ahead of UTC the Earth has turned half a second further at every
    // UTC instant: sunset and the twilights come half a second earlier by UTC.
    const double start = 2457505.0;  // 2016-04-27 12:00 UTC, noon at Greenwich
    const NightSite site{0.0, radiansFromDegrees(50.0)};
    const std::optional<NightSky> utc = NightSky::forSpan(site, start, start + 1.0);
    const std::optional<NightSky> ahead = NightSky::forSpan(site, start, start + 1.0, EarthOrientation{0.5, 0, 0, false});
    QVERIFY(utc && ahead);
    const Night a = utc->night(start + 0.5);
    const Night b = ahead->night(start + 0.5);
    QCOMPARE(a.events.size(), b.events.size());
    QVERIFY(!a.events.empty());
    for (size_t i = 0; i < a.events.size(); ++i) {
        if (a.events[i].kind == SkyEventKind::Moonrise || a.events[i].kind == SkyEventKind::Moonset)
            continue;  // the Moon moves on meanwhile: its events come earlier by a little less
        const double seconds = (b.events[i].ut - a.events[i].ut) * 86400.0;
        QVERIFY2(std::fabs(seconds + 0.5) < 0.02, qPrintable(QString::number(seconds)));
    }
}

QTEST_APPLESS_MAIN(EarthOrientationTest)
#include "tst_earthorientation.moc"
