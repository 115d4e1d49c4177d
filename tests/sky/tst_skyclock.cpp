// The sky's arithmetic against ERFA called here directly: the time scales at fixed instants
// (the leap second at the end of 2016 among them), the places of three stars, their next
// transits against ERFA iterated offline (tools/transit-reference.py), the Sun's subsolar
// point, and the hour-angle texts.

#include "clock/Face.h"
#include "clock/SkyPlaces.h"
#include "clock/SkyTargets.h"
#include "clock/SkyTime.h"
#include "formats/LongitudeLine.h"

#include <QtTest>

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

using namespace kelvora::clock;

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// "hh:mm:ss.ss" as seconds of the day.
double secondsOfDay(const std::string& text)
{
    const QStringList parts = q(text).split(QLatin1Char(':'));
    if (parts.size() != 3)
        return qQNaN();
    return parts[0].toInt() * 3600.0 + parts[1].toInt() * 60.0 + parts[2].toDouble();
}

// Seconds of the day an angle stands for.
double angleSeconds(double angle)
{
    return eraAnp(angle) / ERFA_D2PI * 86400.0;
}

// The difference of two times of day, across midnight.
double apart(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, 86400.0 - d);
}

double number(const std::string& text)
{
    bool ok = false;
    const double value = q(text).section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    return ok ? value : qQNaN();
}

Longitude longitudeOf(const char* text)
{
    return parseLongitude(text);
}

// "yyyy-mm-dd hh:mm:ss"
UtcDateTime utcOf(const QString& text)
{
    UtcDateTime utc;
    std::sscanf(text.toLatin1().constData(), "%d-%d-%d %d:%d:%d", &utc.year, &utc.month, &utc.day, &utc.hour,
                &utc.minute, &utc.second);
    return utc;
}

// The UTC instant some seconds of the clock (86400 to a day) after a whole second, in ERFA's
// quasi Julian Date.
std::pair<double, double> utcAfter(const UtcDateTime& utc, double seconds)
{
    double mjdZero = 0, mjd = 0;
    eraCal2jd(utc.year, utc.month, utc.day, &mjdZero, &mjd);
    const double secondOfDay = utc.hour * 3600.0 + utc.minute * 60.0 + utc.second + seconds;
    const double days = std::floor(secondOfDay / 86400);
    int year = 0, month = 0, day = 0;
    double unused = 0;
    eraJd2cal(mjdZero, mjd + days, &year, &month, &day, &unused);
    const double rest = secondOfDay - days * 86400;
    double utc1 = 0, utc2 = 0;
    eraDtf2d("UTC", year, month, day, int(rest / 3600), int(std::fmod(rest, 3600) / 60), std::fmod(rest, 60), &utc1,
             &utc2);
    return {utc1, utc2};
}

// A whole UTC second some whole seconds of the clock after another.
UtcDateTime utcSecondAfter(const UtcDateTime& utc, int seconds)
{
    const auto [utc1, utc2] = utcAfter(utc, seconds);
    UtcDateTime later;
    int hmsf[4] = {};
    eraD2dtf("UTC", 0, utc1, utc2, &later.year, &later.month, &later.day, hmsf);
    later.hour = hmsf[0];
    later.minute = hmsf[1];
    later.second = hmsf[2];
    return later;
}

const double kNoLatitude = qQNaN();

}  // namespace

class SkyClockTest : public QObject {
    Q_OBJECT

private slots:
    void timeScales_data();
    void timeScales();
    void instantsErfaRefuses_data();
    void instantsErfaRefuses();
    void beyondTheLeapSecondTable();
    void equinoxesKeptForAnHour();

    void starPlaces_data();
    void starPlaces();
    void hourAngleText_data();
    void hourAngleText();
    void nextTransit_data();
    void nextTransit();
    void transitsOfALongList();
    void subsolarPoint_data();
    void subsolarPoint();
};

void SkyClockTest::timeScales_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("longitude");
    // Published figures: TAI - UTC from the IERS (Bulletin C), TAI and GPS by their definitions.
    QTest::addColumn<double>("taiMinusUtc");
    QTest::addColumn<QString>("utc");
    QTest::addColumn<QString>("tai");
    QTest::addColumn<QString>("gps");

    QTest::newRow("last second of 2016") << 2016 << 12 << 31 << 23 << 59 << 59 << "W077.50" << 36.0
                                         << "23:59:59.0" << "00:00:35.0" << "00:00:16.0";
    QTest::newRow("the leap second") << 2016 << 12 << 31 << 23 << 59 << 60 << "W077.50" << 36.0 << "23:59:60.0"
                                     << "00:00:36.0" << "00:00:17.0";
    QTest::newRow("first second of 2017") << 2017 << 1 << 1 << 0 << 0 << 0 << "E151.21" << 37.0 << "00:00:00.0"
                                          << "00:00:37.0" << "00:00:18.0";
    QTest::newRow("J2000") << 2000 << 1 << 1 << 12 << 0 << 0 << "W000.00" << 32.0 << "12:00:00.0"
                           << "12:00:32.0" << "12:00:13.0";
    QTest::newRow("leap second of mid-2015") << 2015 << 6 << 30 << 23 << 59 << 60 << "E010.00" << 35.0
                                             << "23:59:60.0" << "00:00:35.0" << "00:00:16.0";
    QTest::newRow("an evening of 2002") << 2002 << 10 << 26 << 1 << 30 << 15 << "W077.50" << 32.0
                                        << "01:30:15.0" << "01:30:47.0" << "01:30:28.0";
    QTest::newRow("1972, the first leap year") << 1972 << 3 << 1 << 6 << 0 << 0 << "e179.99" << 10.0
                                               << "06:00:00.0" << "06:00:10.0" << "05:59:51.0";
}

void SkyClockTest::timeScales()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(QString, longitude);
    QFETCH(double, taiMinusUtc);
    QFETCH(QString, utc);
    QFETCH(QString, tai);
    QFETCH(QString, gps);

    const std::optional<TimeScales> scales = timeScalesAt({year, month, day, hour, minute, second});
    QVERIFY(scales);
    const Longitude lon = longitudeOf(longitude.toLatin1().constData());
    const TimeScaleTexts texts = timeScaleTexts(*scales, lon);

    QCOMPARE(q(texts.utc), utc);
    QCOMPARE(q(texts.tai), tai);
    QCOMPARE(q(texts.gps), gps);
    QCOMPARE(q(texts.taiMinusUtc), QStringLiteral("%1 s").arg(taiMinusUtc));
    QCOMPARE(number(texts.ttMinusUtc), taiMinusUtc + 32.184);

    // ERFA, step by step.
    double u1 = 0, u2 = 0, a1 = 0, a2 = 0, t1 = 0, t2 = 0;
    QCOMPARE(eraDtf2d("UTC", year, month, day, hour, minute, second, &u1, &u2), 0);
    QCOMPARE(eraUtctai(u1, u2, &a1, &a2), 0);
    QCOMPARE(eraTaitt(a1, a2, &t1, &t2), 0);
    double dat = 0;
    eraDat(year, month, day, 0.5, &dat);
    QCOMPARE(dat, taiMinusUtc);

    int y = 0, m = 0, d = 0, hmsf[4] = {};
    eraD2dtf("TT", 1, t1, t2, &y, &m, &d, hmsf);
    QCOMPARE(q(texts.tt), QString::asprintf("%02d:%02d:%02d.%d", hmsf[0], hmsf[1], hmsf[2], hmsf[3]));

    QVERIFY(std::fabs(number(texts.julianDateUtc) - (u1 + u2)) <= 0.5e-6 + 1e-9);
    QVERIFY(std::fabs(number(texts.julianDateTt) - (t1 + t2)) <= 0.5e-6 + 1e-9);
    QVERIFY(std::fabs(number(texts.modifiedJulianDateUtc) - (u1 - 2400000.5 + u2)) <= 0.5e-6 + 1e-9);

    // UT1 taken as UTC.
    double ut1a = 0, ut1b = 0;
    QCOMPARE(eraUtcut1(u1, u2, 0.0, &ut1a, &ut1b), 0);
    const double gmst = eraGmst06(ut1a, ut1b, t1, t2);
    const double gast = eraGst06a(ut1a, ut1b, t1, t2);
    const double east = (lon.west ? -lon.degrees : lon.degrees) * ERFA_DD2R;
    const double hundredth = 0.005 + 1e-6;  // the shown rounding
    QVERIFY2(apart(secondsOfDay(texts.greenwichMeanSidereal), angleSeconds(gmst)) <= hundredth,
             texts.greenwichMeanSidereal.c_str());
    QVERIFY2(apart(secondsOfDay(texts.greenwichApparentSidereal), angleSeconds(gast)) <= hundredth,
             texts.greenwichApparentSidereal.c_str());
    QVERIFY2(apart(secondsOfDay(texts.localMeanSidereal), angleSeconds(gmst + east)) <= hundredth,
             texts.localMeanSidereal.c_str());
    QVERIFY2(apart(secondsOfDay(texts.localApparentSidereal), angleSeconds(gast + east)) <= hundredth,
             texts.localApparentSidereal.c_str());
    const double ee = eraAnpm(gast - gmst) / ERFA_D2PI * 86400.0;
    QVERIFY2(std::fabs(number(texts.equationOfEquinoxes) - ee) <= hundredth, texts.equationOfEquinoxes.c_str());
    QVERIFY(std::fabs(ee) > 0.01);  // the row tells mean from apparent
}

void SkyClockTest::instantsErfaRefuses_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("second");
    QTest::newRow("before UTC began") << 1959 << 12 << 31 << 0;
    QTest::newRow("second 60 without a leap second") << 2016 << 6 << 30 << 60;
    QTest::newRow("no such day") << 2017 << 2 << 30 << 0;
}

void SkyClockTest::instantsErfaRefuses()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, second);
    QVERIFY(!timeScalesAt({year, month, day, 23, 59, second}));
}

void SkyClockTest::beyondTheLeapSecondTable()
{
    // ERFA calls a date "dubious" five years past the last entry of its table.
    double dat = 0;
    int year = 2000;
    while (eraDat(year, 1, 1, 0.0, &dat) != 1)
        ++year;
    const std::optional<TimeScales> scales = timeScalesAt({year, 7, 1, 12, 0, 0});
    QVERIFY(scales);
    QCOMPARE(scales->leapSeconds, LeapSecondCount::MayBeOutOfDate);
    const TimeScaleTexts texts = timeScaleTexts(*scales, Longitude{});
    QVERIFY2(q(texts.taiMinusUtc).contains(QStringLiteral("may be out of date")), texts.taiMinusUtc.c_str());

    const std::optional<TimeScales> known = timeScalesAt({year - 1, 7, 1, 12, 0, 0});
    QVERIFY(known);
    QCOMPARE(known->leapSeconds, LeapSecondCount::Known);
    QVERIFY(!q(timeScaleTexts(*known, Longitude{}).taiMinusUtc).contains(QStringLiteral("out of date")));
}

void SkyClockTest::equinoxesKeptForAnHour()
{
    EquinoxesCache cache;
    const std::optional<TimeScales> first = timeScalesAt({2024, 3, 20, 0, 0, 0}, &cache);
    QVERIFY(first);
    for (int minute : {1, 30, 59, 61, 150}) {
        const std::optional<TimeScales> later = timeScalesAt({2024, 3, 20, minute / 60, minute % 60, 0}, &cache);
        QVERIFY(later);
        double ut1a = 0, ut1b = 0;
        eraUtcut1(later->utc.whole, later->utc.fraction, 0.0, &ut1a, &ut1b);
        const double fresh = eraGst06a(ut1a, ut1b, later->tt.whole, later->tt.fraction);
        QVERIFY2(apart(angleSeconds(later->greenwichApparentSidereal), angleSeconds(fresh)) < 0.001,
                 qPrintable(QString::number(minute)));
    }
}

void SkyClockTest::starPlaces_data()
{
    QTest::addColumn<double>("ra");   // hours, J2000
    QTest::addColumn<double>("dec");  // degrees
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<double>("longitude");  // degrees east
    QTest::addColumn<double>("latitude");

    const double betelgeuseRa = 5 + 55 / 60.0 + 10.31 / 3600, betelgeuseDec = 7 + 24 / 60.0 + 25.4 / 3600;
    const double polarisRa = 2 + 31 / 60.0 + 49.09 / 3600, polarisDec = 89 + 15 / 60.0 + 50.8 / 3600;
    const double siriusRa = 6 + 45 / 60.0 + 8.92 / 3600, siriusDec = -(16 + 42 / 60.0 + 58.0 / 3600);
    QTest::newRow("Betelgeuse, Washington, winter") << betelgeuseRa << betelgeuseDec << 2024 << 1 << 15 << 3
                                                    << -77.04 << 38.9;
    QTest::newRow("Betelgeuse, Sydney, summer") << betelgeuseRa << betelgeuseDec << 2024 << 7 << 1 << 20 << 151.21
                                                << -33.87;
    QTest::newRow("Polaris, Greenwich") << polarisRa << polarisDec << 2030 << 9 << 30 << 22 << 0.0 << 51.48;
    QTest::newRow("Polaris, below the horizon in the south") << polarisRa << polarisDec << 2002 << 10 << 26 << 1
                                                             << -70.0 << -30.0;
    QTest::newRow("Sirius, Cape Town") << siriusRa << siriusDec << 2016 << 12 << 31 << 23 << 18.42 << -33.92;
    QTest::newRow("Sirius, Tromso") << siriusRa << siriusDec << 2025 << 2 << 10 << 12 << 18.96 << 69.65;
}

void SkyClockTest::starPlaces()
{
    QFETCH(double, ra);
    QFETCH(double, dec);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(double, longitude);
    QFETCH(double, latitude);

    const Site site{longitude * ERFA_DD2R, latitude * ERFA_DD2R};
    const Target star{"star", ra, dec};
    const auto erfaPlace = [&](double utc1, double utc2, double& hourAngle, double& zenithDistance) {
        double aob, dob, rob, eo;
        QCOMPARE(eraAtco13(ra * 15 * ERFA_DD2R, dec * ERFA_DD2R, 0, 0, 0, 0, utc1, utc2, 0.0, site.longitude,
                           *site.latitude, 0, 0, 0, 0, 0, 0, 0.55, &aob, &zenithDistance, &hourAngle, &dob, &rob,
                           &eo),
                 eraDat(year, 1, 1, 0, &eo));  // 0, or 1 past the leap-second table
    };
    const double oneSecondOfTime = ERFA_D2PI / 86400.0;

    // Fresh, and kept from 59 seconds before: the kept frame must hold as well.
    SkyFrame kept;
    const std::optional<TimeScales> before = timeScalesAt({year, month, day, hour - 1, 59, 1});
    QVERIFY(before);
    QVERIFY(kept.update(*before, site));
    const std::optional<TimeScales> now = timeScalesAt({year, month, day, hour, 0, 0});
    QVERIFY(now);
    QVERIFY(kept.update(*now, site));
    SkyFrame fresh;
    QVERIFY(fresh.update(*now, site));

    double hourAngle = 0, zenithDistance = 0;
    erfaPlace(now->utc.whole, now->utc.fraction, hourAngle, zenithDistance);
    for (const SkyFrame* frame : {&fresh, &kept}) {
        const TargetPlace place = frame->observe(star);
        QVERIFY2(std::fabs(eraAnpm(place.hourAngle - hourAngle)) < 0.05 * oneSecondOfTime,
                 qPrintable(QString::number(eraAnpm(place.hourAngle - hourAngle) / oneSecondOfTime)));
        QVERIFY(place.hourAngle >= -ERFA_DPI && place.hourAngle <= ERFA_DPI);
        QVERIFY(place.altitude);
        QVERIFY2(std::fabs(*place.altitude - (ERFA_DPI / 2 - zenithDistance)) < ERFA_DAS2R,
                 qPrintable(QString::number(*place.altitude / ERFA_DD2R)));

        // At the transit it foretells (seconds of the clock, which has no leap second on the last
        // night of 2016), ERFA has the star on the meridian to a tenth of a second, by the pole
        // too, where the apparent right ascension drifts fastest.
        QVERIFY(place.secondsToTransit > 0 && place.secondsToTransit < 86164.1);
        double atTransit = 0, unused = 0;
        const auto [transit1, transit2] = utcAfter({year, month, day, hour, 0, 0}, place.secondsToTransit);
        erfaPlace(transit1, transit2, atTransit, unused);
        QVERIFY2(std::fabs(eraAnpm(atTransit)) < 0.1 * oneSecondOfTime,
                 qPrintable(QString::number(eraAnpm(atTransit) / oneSecondOfTime)));
    }

    // Without a latitude: the same hour angle, no altitude.
    SkyFrame noLatitude;
    QVERIFY(noLatitude.update(*now, Site{site.longitude, std::nullopt}));
    const TargetPlace place = noLatitude.observe(star);
    QVERIFY(!place.altitude);
    QVERIFY(std::fabs(eraAnpm(place.hourAngle - hourAngle)) < oneSecondOfTime);
}

void SkyClockTest::hourAngleText_data()
{
    // Hour angles as seconds of time (west positive), written as the Targets window shows them:
    // rounded to the second with the carry, and no minus sign on a nought.
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("an hour west") << 3600.0 << "+01:00:00";
    QTest::newRow("an hour east") << -3600.0 << "-01:00:00";
    QTest::newRow("rounded up") << 5024.6 << "+01:23:45";
    QTest::newRow("rounded down, east") << -(11 * 3600.0 + 59 * 60 + 59.4) << "-11:59:59";
    QTest::newRow("carried into the hour") << 3599.6 << "+01:00:00";
    QTest::newRow("a moment east is nought") << -0.25 << "+00:00:00";
    QTest::newRow("on the meridian") << 0.0 << "+00:00:00";
    QTest::newRow("twelve hours") << 43200.0 << "+12:00:00";
}

void SkyClockTest::hourAngleText()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(q(kelvora::clock::hourAngleText(seconds / 86400.0 * 2.0 * std::numbers::pi)), text);
}

void SkyClockTest::nextTransit_data()
{
    QTest::addColumn<double>("ra");   // hours, J2000
    QTest::addColumn<double>("dec");  // degrees
    QTest::addColumn<QString>("now");  // UTC, and the clock's local time (GMT)
    QTest::addColumn<double>("longitude");  // degrees east
    QTest::addColumn<double>("latitude");   // kNoLatitude: none stored
    QTest::addColumn<double>("seconds");    // to the next transit, seconds of the clock
    QTest::addColumn<QString>("shown");     // the transit's time of day, to the nearest second

    // Polaris, Vega, Sirius, sigma Octantis, a target at 0h and targets 0.01 degree from either
    // pole, plain; then under a second before and after a transit, and a second either side of
    // the lower culmination, where the hour angle wraps from +12h to -12h. 14 of the 25 transits
    // fall in the second half of their second (Polaris 00:33:08.946 shows 00:33:09).
    // Generated by tools/transit-reference.py: python3-erfa's eraAtco13 evaluated afresh at each
    // instant (dut1 0, no polar motion, no refraction, sea level, 0.55 um, latitude 0 where none
    // is stored), the first negative-to-positive step of the hour angle sampled every ten
    // minutes halved down to a microsecond.
    // python3-erfa 2.0.0.1; the exact transit in UTC beside each row's name.
    QTest::newRow("Polaris, Washington, 2024-01-15")  // 2024-01-16 00:33:08.946
        << 2.530303 << 89.26411 << "2024-01-15 02:30:00" << -77.5 << 38.9 << 79388.946 << "00:33:09";
    QTest::newRow("Polaris, Greenwich, 2030-09-30")  // 2030-10-01 02:35:58.272
        << 2.530303 << 89.26411 << "2030-09-30 22:00:00" << 0.0 << 51.48 << 16558.272 << "02:35:58";
    QTest::newRow("Polaris, Washington, 2025-04-02")  // 2025-04-02 19:26:53.940
        << 2.530303 << 89.26411 << "2025-04-02 17:45:13" << -77.5 << 38.9 << 6100.940 << "19:26:54";
    QTest::newRow("Vega, Washington, 2024-07-15")  // 2024-07-15 04:13:44.283
        << 18.615649 << 38.78369 << "2024-07-15 02:00:00" << -77.5 << 38.9 << 8024.283 << "04:13:44";
    QTest::newRow("Vega, Sydney, 2019-03-01")  // 2019-03-01 21:55:04.751
        << 18.615649 << 38.78369 << "2019-03-01 12:00:00" << 151.21 << -33.87 << 35704.751 << "21:55:05";
    QTest::newRow("Sirius, Sydney, 2024-01-15")  // 2024-01-15 13:03:27.307
        << 6.752481 << -16.71611 << "2024-01-15 12:00:00" << 151.21 << -33.87 << 3807.307 << "13:03:27";
    QTest::newRow("Sirius, Greenwich, 2016-12-31")  // 2017-01-01 00:02:34.536
        << 6.752481 << -16.71611 << "2016-12-31 23:00:00" << 0.0 << 51.48 << 3754.536 << "00:02:35";
    QTest::newRow("sigma Octantis, Sydney, 2024-07-01")  // 2024-07-01 16:43:54.979
        << 21.14635 << -88.9565 << "2024-07-01 10:00:00" << 151.21 << -33.87 << 24234.979 << "16:43:55";
    QTest::newRow("sigma Octantis, Sydney, 2027-11-20")  // 2027-11-20 07:30:00.145
        << 21.14635 << -88.9565 << "2027-11-20 03:33:33" << 151.21 << -33.87 << 14187.145 << "07:30:00";
    QTest::newRow("RA 0h, Greenwich, 2024-09-22")  // 2024-09-22 23:51:58.144
        << 0.0 << 20.0 << "2024-09-22 23:30:00" << 0.0 << 51.48 << 1318.144 << "23:51:58";
    QTest::newRow("RA 0h, no latitude, 2022-03-20")  // 2022-03-20 11:29:11.133
        << 0.0 << 20.0 << "2022-03-20 06:00:00" << 10.0 << kNoLatitude << 19751.133 << "11:29:11";
    QTest::newRow("north pole, Washington, 2024-01-15")  // 2024-01-15 09:40:18.771
        << 12.0 << 89.99 << "2024-01-15 02:30:00" << -77.5 << 38.9 << 25818.771 << "09:40:19";
    QTest::newRow("north pole, Greenwich, 2026-06-01")  // 2026-06-01 19:25:24.272
        << 12.0 << 89.99 << "2026-06-01 00:00:00" << 0.0 << 51.48 << 69924.272 << "19:25:24";
    QTest::newRow("south pole, Sydney, 2024-01-15")  // 2024-01-16 06:33:01.953
        << 6.0 << -89.99 << "2024-01-15 12:00:00" << 151.21 << -33.87 << 66781.953 << "06:33:02";
    QTest::newRow("south pole, Washington, 2028-02-29")  // 2028-02-29 18:43:53.862
        << 6.0 << -89.99 << "2028-02-29 18:00:00" << -77.5 << 38.9 << 2633.862 << "18:43:54";
    QTest::newRow("Polaris, Washington, under a second before its transit")  // 2024-03-10 20:55:13.040
        << 2.530303 << 89.26411 << "2024-03-10 20:55:13" << -77.5 << 38.9 << 0.040 << "20:55:13";
    QTest::newRow("Polaris, Washington, under a second after its transit")  // 2024-03-11 20:51:15.386
        << 2.530303 << 89.26411 << "2024-03-10 20:55:14" << -77.5 << 38.9 << 86161.386 << "20:51:15";
    QTest::newRow("Vega, Greenwich, under a second before its transit")  // 2024-05-06 03:39:47.774
        << 18.615649 << 38.78369 << "2024-05-06 03:39:47" << 0.0 << 51.48 << 0.774 << "03:39:48";
    QTest::newRow("Vega, Greenwich, under a second after its transit")  // 2024-05-07 03:35:51.895
        << 18.615649 << 38.78369 << "2024-05-06 03:39:48" << 0.0 << 51.48 << 86163.895 << "03:35:52";
    QTest::newRow("south pole, Sydney, under a second before its transit")  // 2025-08-08 17:11:19.757
        << 6.0 << -89.99 << "2025-08-08 17:11:19" << 151.21 << -33.87 << 0.757 << "17:11:20";
    QTest::newRow("south pole, Sydney, under a second after its transit")  // 2025-08-09 17:07:31.739
        << 6.0 << -89.99 << "2025-08-08 17:11:20" << 151.21 << -33.87 << 86171.739 << "17:07:32";
    QTest::newRow("Sirius, Washington, hour angle just under +12h")  // 2024-02-02 03:08:57.323
        << 6.752481 << -16.71611 << "2024-02-01 15:10:55" << -77.5 << 38.9 << 43082.323 << "03:08:57";
    QTest::newRow("Sirius, Washington, hour angle just over -12h")  // 2024-02-02 03:08:57.323
        << 6.752481 << -16.71611 << "2024-02-01 15:10:56" << -77.5 << 38.9 << 43081.323 << "03:08:57";
    QTest::newRow("Polaris, Greenwich, hour angle just under +12h")  // 2024-10-02 02:19:34.911
        << 2.530303 << 89.26411 << "2024-10-01 14:21:29" << 0.0 << 51.48 << 43085.911 << "02:19:35";
    QTest::newRow("Polaris, Greenwich, hour angle just over -12h")  // 2024-10-02 02:19:34.911
        << 2.530303 << 89.26411 << "2024-10-01 14:21:30" << 0.0 << 51.48 << 43084.911 << "02:19:35";
}

// The next transit against ERFA iterated to the crossing, by a window that ticks on: found
// afresh, kept from a minute before, and after the clock went back a day or the site changed.
void SkyClockTest::nextTransit()
{
    QFETCH(double, ra);
    QFETCH(double, dec);
    QFETCH(QString, now);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    QFETCH(double, seconds);
    QFETCH(QString, shown);

    const Target star{"star", ra, dec};
    const Site site{longitude * ERFA_DD2R,
                    std::isnan(latitude) ? std::nullopt : std::optional<double>(latitude * ERFA_DD2R)};
    const Site elsewhere{site.longitude + 1.5, site.latitude};
    const UtcDateTime utc = utcOf(now);
    const std::optional<TimeScales> atNow = timeScalesAt(utc);
    const std::optional<TimeScales> minuteBefore = timeScalesAt(utcSecondAfter(utc, -59));
    const std::optional<TimeScales> dayAfter = timeScalesAt(utcSecondAfter(utc, 86400));
    QVERIFY(atNow && minuteBefore && dayAfter);

    SkyFrame fresh;
    SkyFrame kept;
    QVERIFY(kept.update(*minuteBefore, site));
    kept.observe(star);
    SkyFrame wentBack;
    QVERIFY(wentBack.update(*dayAfter, site));
    wentBack.observe(star);
    SkyFrame moved;
    QVERIFY(moved.update(*atNow, elsewhere));
    moved.observe(star);

    const std::pair<const char*, SkyFrame*> frames[] = {
        {"fresh", &fresh}, {"kept a minute", &kept}, {"clock went back", &wentBack}, {"site changed", &moved}};
    for (const auto& [label, frame] : frames) {
        QVERIFY(frame->update(*atNow, site));
        const TargetPlace place = frame->observe(star);
        QVERIFY2(place.secondsToTransit > 0 && std::fabs(place.secondsToTransit - seconds) < 0.1,
                 qPrintable(QStringLiteral("%1: %2 s").arg(label).arg(place.secondsToTransit, 0, 'f', 3)));
        const LocalDateTime local{utc.year, utc.month, utc.day, utc.hour, utc.minute, utc.second};
        QCOMPARE(q(timeOfDayAfter(local, place.secondsToTransit)), shown);

        // Asked again at the same instant, the same answer.
        QCOMPARE(frame->observe(star).secondsToTransit, place.secondsToTransit);
    }
}

// A hundred targets by the poles: the first update searches for a few dozen transits and
// projects the others, and a few updates later every transit is found, ERFA's hour angle zero
// there to a tenth of a second.
void SkyClockTest::transitsOfALongList()
{
    const Site site{-77.5 * ERFA_DD2R, 38.9 * ERFA_DD2R};
    std::vector<Target> targets;
    for (int i = 0; i < 100; ++i)
        targets.push_back({"target", 24.0 * i / 100, i % 2 ? -89.99 : 89.99});

    SkyFrame frame;
    std::vector<double> firstSeconds;
    std::vector<double> lastSeconds;
    const int updates = 4;
    for (int second = 0; second < updates; ++second) {
        const std::optional<TimeScales> now = timeScalesAt({2024, 1, 15, 3, 0, second});
        QVERIFY(now);
        QVERIFY(frame.update(*now, site));
        lastSeconds.clear();
        for (const Target& target : targets)
            lastSeconds.push_back(frame.observe(target).secondsToTransit);
        if (second == 0)
            firstSeconds = lastSeconds;
    }

    const double oneSecondOfTime = ERFA_D2PI / 86400.0;
    int projectedAtFirst = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        const double seconds = lastSeconds[i];
        QVERIFY2(seconds > 0 && seconds < 86400 + 600, qPrintable(QString::number(seconds)));
        const auto [utc1, utc2] = utcAfter({2024, 1, 15, 3, 0, updates - 1}, seconds);
        double aob, zob, hob, dob, rob, eo;
        eraAtco13(targets[i].rightAscension * 15 * ERFA_DD2R, targets[i].declination * ERFA_DD2R, 0, 0, 0, 0, utc1,
                  utc2, 0, site.longitude, *site.latitude, 0, 0, 0, 0, 0, 0, 0.55, &aob, &zob, &hob, &dob, &rob, &eo);
        QVERIFY2(std::fabs(eraAnpm(hob)) < 0.1 * oneSecondOfTime,
                 qPrintable(QStringLiteral("target %1: %2 s of time off").arg(i).arg(eraAnpm(hob) / oneSecondOfTime)));
        if (std::fabs(firstSeconds[i] - (seconds + updates - 1)) > 0.5)
            ++projectedAtFirst;
    }
    // Projected at the first update: the targets past its 32 searches, most of them seconds off.
    QVERIFY2(projectedAtFirst > 0 && projectedAtFirst <= 100 - 32, qPrintable(QString::number(projectedAtFirst)));
}

void SkyClockTest::subsolarPoint_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<double>("latitude");  // of the subsolar point: the Sun's declination
    // The 2024 equinoxes and solstices (USNO): the declination is 0 or the obliquity there.
    QTest::newRow("March equinox") << 3 << 20 << 3 << 6 << 0.0;
    QTest::newRow("June solstice") << 6 << 20 << 20 << 51 << 23.4393;
    QTest::newRow("September equinox") << 9 << 22 << 12 << 44 << 0.0;
    QTest::newRow("December solstice") << 12 << 21 << 9 << 20 << -23.4393;
}

void SkyClockTest::subsolarPoint()
{
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(double, latitude);
    const std::optional<TimeScales> now = timeScalesAt({2024, month, day, hour, minute, 0});
    QVERIFY(now);
    const SubsolarPoint sun = kelvora::clock::subsolarPoint(*now);
    QVERIFY2(std::fabs(sun.latitude / ERFA_DD2R - latitude) < 0.02, qPrintable(QString::number(sun.latitude / ERFA_DD2R)));

    // The Sun stands over the meridian where apparent sidereal time equals its right ascension:
    // the local apparent solar time there is noon. At the subsolar point the Sun is up; opposite
    // it is night; 89 degrees away along the equator it is still day, 91 degrees away night.
    QVERIFY(!isNight(sun, sun.longitude, sun.latitude));

    // The grid the map draws agrees with the single test at every point of a coarse grid.
    std::vector<double> longitudes, latitudes;
    for (int lon = -180; lon < 180; lon += 7)
        longitudes.push_back(lon * ERFA_DD2R);
    for (int lat = -89; lat <= 89; lat += 5)
        latitudes.push_back(lat * ERFA_DD2R);
    const std::vector<unsigned char> grid = nightGrid(sun, longitudes, latitudes);
    QCOMPARE(grid.size(), longitudes.size() * latitudes.size());
    size_t nights = 0;
    for (size_t y = 0; y < latitudes.size(); ++y) {
        for (size_t x = 0; x < longitudes.size(); ++x) {
            QCOMPARE(bool(grid[y * longitudes.size() + x]), isNight(sun, longitudes[x], latitudes[y]));
            nights += grid[y * longitudes.size() + x];
        }
    }
    QVERIFY(nights > grid.size() / 3 && nights < grid.size() * 2 / 3);
    QVERIFY(isNight(sun, eraAnpm(sun.longitude + ERFA_DPI), -sun.latitude));
    if (latitude == 0.0) {
        QVERIFY(!isNight(sun, eraAnpm(sun.longitude + 89 * ERFA_DD2R), 0.0));
        QVERIFY(isNight(sun, eraAnpm(sun.longitude + 91 * ERFA_DD2R), 0.0));
    } else {
        // Midnight sun towards the summer pole, polar night towards the winter one.
        const double summerPole = latitude > 0 ? 80 * ERFA_DD2R : -80 * ERFA_DD2R;
        QVERIFY(!isNight(sun, eraAnpm(sun.longitude + ERFA_DPI), summerPole));
        QVERIFY(isNight(sun, sun.longitude, -summerPole));
    }
}

QTEST_APPLESS_MAIN(SkyClockTest)
#include "tst_skyclock.moc"
