// The sky's arithmetic against ERFA called here directly: the time scales at fixed instants
// (the leap second at the end of 2016 among them), the places of three stars, the Sun's
// subsolar point, and the rules of the targets and latitude texts.

#include "clock/Face.h"
#include "clock/SkyPlaces.h"
#include "clock/SkyTargets.h"
#include "clock/SkyTime.h"

#include <QtTest>

#include <erfa.h>
#include <erfam.h>

#include <cmath>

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

    void rightAscension_data();
    void rightAscension();
    void declination_data();
    void declination();
    void targetEntryNamesTheField_data();
    void targetEntryNamesTheField();
    void entryTextsReadBack();
    void targetsFileKeepsDamagedLines();
    void latitudeLine_data();
    void latitudeLine();
    void latitudeEntry_data();
    void latitudeEntry();

    void starPlaces_data();
    void starPlaces();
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

void SkyClockTest::rightAscension_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("hours");  // negative: refused
    QTest::newRow("hh mm ss.s") << "05 55 10.3" << 5 + 55 / 60.0 + 10.3 / 3600;
    QTest::newRow("colons") << "05:55:10.3" << 5 + 55 / 60.0 + 10.3 / 3600;
    QTest::newRow("hours and minutes") << " 5 55.5 " << 5 + 55.5 / 60;
    QTest::newRow("decimal hours") << "5.9195" << 5.9195;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("24 hours") << "24" << -1.0;
    QTest::newRow("23 60 00") << "23 60 00" << -1.0;
    QTest::newRow("seconds 60") << "05 55 60" << -1.0;
    QTest::newRow("negative") << "-1.5" << -1.0;
    // A right ascension has no sign: the minus sign is refused as the hyphen is.
    QTest::newRow("minus sign") << "\u22121.5" << -1.0;
    QTest::newRow("letters") << "5h55m" << -1.0;
    QTest::newRow("four fields") << "1 2 3 4" << -1.0;
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("not a number") << "nan" << -1.0;
    QTest::newRow("two points") << "5.5.5" << -1.0;
}

void SkyClockTest::rightAscension()
{
    QFETCH(QString, text);
    QFETCH(double, hours);
    const std::optional<double> parsed = parseRightAscension(text.toStdString());
    QCOMPARE(parsed.has_value(), hours >= 0);
    if (parsed)
        QVERIFY(std::fabs(*parsed - hours) < 1e-12);
}

void SkyClockTest::declination_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("+dd mm ss") << "+07 24 25" << 7 + 24 / 60.0 + 25 / 3600.0 << true;
    QTest::newRow("-dd mm ss") << "-16 42 58" << -(16 + 42 / 60.0 + 58 / 3600.0) << true;
    QTest::newRow("minus below one degree") << "-00 30 00" << -0.5 << true;
    QTest::newRow("no sign") << "89 15 51" << 89 + 15 / 60.0 + 51 / 3600.0 << true;
    QTest::newRow("decimal") << "-5.391" << -5.391 << true;
    QTest::newRow("the pole") << "+90" << 90.0 << true;
    QTest::newRow("beyond the pole") << "90 00 01" << 0.0 << false;
    QTest::newRow("91") << "91" << 0.0 << false;
    QTest::newRow("minutes 60") << "10 60 00" << 0.0 << false;
    QTest::newRow("two signs") << "+-5" << 0.0 << false;
    // The minus sign U+2212, as the Targets table shows a southern declination.
    QTest::newRow("minus sign") << "\u221216 42 58" << -(16 + 42 / 60.0 + 58 / 3600.0) << true;
    QTest::newRow("minus sign, blank after") << " \u2212 05 23 28 " << -(5 + 23 / 60.0 + 28 / 3600.0) << true;
    QTest::newRow("minus sign, decimal") << "\u22125.391" << -5.391 << true;
    QTest::newRow("minus sign, colons") << "\u221200:30:00" << -0.5 << true;
    QTest::newRow("minus sign twice") << "\u2212\u22125" << 0.0 << false;
    QTest::newRow("hyphen and minus sign") << "-\u22125" << 0.0 << false;
    QTest::newRow("minus sign after") << "5\u2212" << 0.0 << false;
    QTest::newRow("en dash") << "\u20135" << 0.0 << false;
    QTest::newRow("minus sign cut short") << QString::fromUtf8("\xe2\x88") + "5" << 0.0 << false;
    QTest::newRow("empty") << " " << 0.0 << false;
}

void SkyClockTest::declination()
{
    QFETCH(QString, text);
    QFETCH(double, degrees);
    QFETCH(bool, accepted);
    const std::optional<double> parsed = parseDeclination(text.toStdString());
    QCOMPARE(parsed.has_value(), accepted);
    if (parsed)
        QVERIFY(std::fabs(*parsed - degrees) < 1e-12);
}

void SkyClockTest::targetEntryNamesTheField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ra");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<int>("refused");  // -1: accepted
    QTest::newRow("good") << "M42 Orion Nebula" << "05 35 17.3" << "-05 23 28" << -1;
    QTest::newRow("40 characters") << QString(40, QChar(0x00e9)) << "1" << "1" << -1;
    QTest::newRow("41 characters") << QString(41, QLatin1Char('x')) << "1" << "1" << int(TargetField::Name);
    QTest::newRow("empty name") << "  " << "1" << "1" << int(TargetField::Name);
    QTest::newRow("tab in name") << "a\tb" << "1" << "1" << int(TargetField::Name);
    QTest::newRow("bad ra") << "Vega" << "25" << "38" << int(TargetField::RightAscension);
    QTest::newRow("bad dec") << "Vega" << "18 36 56" << "38 47 01 5" << int(TargetField::Declination);
}

void SkyClockTest::targetEntryNamesTheField()
{
    QFETCH(QString, name);
    QFETCH(QString, ra);
    QFETCH(QString, dec);
    QFETCH(int, refused);
    const TargetEntry entry = parseTargetEntry(name.toStdString(), ra.toStdString(), dec.toStdString());
    QCOMPARE(entry.target.has_value(), refused < 0);
    if (refused < 0)
        return;
    QCOMPARE(int(entry.refused), refused);
    // The message names the field and shows an accepted form.
    const QString message = q(refusalMessage(entry.refused));
    const char* field[] = {"Name:", "Right ascension:", "Declination:"};
    QVERIFY2(message.startsWith(QLatin1String(field[refused])), qPrintable(message));
    QVERIFY(message.contains(QRegularExpression(QStringLiteral("\\d"))));
}

void SkyClockTest::entryTextsReadBack()
{
    for (double hours : {0.0, 5.919527, 23.99999, 12.5}) {
        const std::optional<double> back = parseRightAscension(rightAscensionText(hours));
        QVERIFY(back);
        QVERIFY2(apart(*back * 3600, hours * 3600) <= 0.05 + 1e-9, rightAscensionText(hours).c_str());
    }
    for (double degrees : {0.0, -0.2, 7.4069, -16.7161, 89.2642, 90.0, -90.0}) {
        const std::optional<double> back = parseDeclination(declinationText(degrees));
        QVERIFY(back);
        QVERIFY2(std::fabs(*back - degrees) * 3600 <= 0.5 + 1e-9, declinationText(degrees).c_str());
        // As the Targets table shows it, with the minus sign, it reads back the same.
        QString shown = q(declinationText(degrees));
        if (shown.startsWith(QLatin1Char('-')))
            shown[0] = QChar(0x2212);
        QCOMPARE(parseDeclination(shown.toStdString()), back);
    }
    QCOMPARE(q(declinationText(-0.2)), QStringLiteral("-00 12 00"));
    QCOMPARE(q(rightAscensionText(23.999999)), QStringLiteral("00 00 00.0"));
}

void SkyClockTest::targetsFileKeepsDamagedLines()
{
    const std::string file = "Betelgeuse\t5.919528\t+7.40694\r\n"
                             "\r\n"
                             "broken line without tabs\r\n"
                             "Sirius\t6.752481\t-16.71611\n"
                             "Vega\t25\t38.78\r\n"
                             "  \t\r\n"
                             "Polaris \t 2 31 49.1 \t +89 15 51";
    const std::vector<TargetLine> lines = parseTargetsFile(file);
    QCOMPARE(lines.size(), size_t(5));
    QVERIFY(lines[0].target);
    QCOMPARE(q(lines[0].target->name), QStringLiteral("Betelgeuse"));
    QVERIFY(!lines[1].target);
    QCOMPARE(q(lines[1].text), QStringLiteral("broken line without tabs"));
    QVERIFY(lines[2].target);
    QVERIFY(std::fabs(lines[2].target->declination + 16.71611) < 1e-9);
    QVERIFY(!lines[3].target);
    QVERIFY(lines[4].target);
    QCOMPARE(q(lines[4].target->name), QStringLiteral("Polaris"));

    // Written back: every target, the damaged lines as they were, CR LF after each.
    const std::string written = targetsFileText(lines);
    QVERIFY(q(written).contains(QStringLiteral("broken line without tabs\r\nSirius")));
    QVERIFY(q(written).contains(QStringLiteral("Vega\t25\t38.78\r\n")));
    QVERIFY(q(written).endsWith(QStringLiteral("\r\n")));
    const std::vector<TargetLine> again = parseTargetsFile(written);
    QCOMPARE(again.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        QCOMPARE(again[i].target.has_value(), lines[i].target.has_value());

    // A target's own line reads back as the same target.
    const Target vega{"Vega", 18.615649, 38.783689};
    const std::vector<TargetLine> one = parseTargetsFile(targetFileLine(vega) + "\r\n");
    QCOMPARE(one.size(), size_t(1));
    QVERIFY(one[0].target);
    QVERIFY(std::fabs(one[0].target->rightAscension - vega.rightAscension) < 1e-6);
    QVERIFY(std::fabs(one[0].target->declination - vega.declination) < 1e-5);
}

void SkyClockTest::latitudeLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("north") << QByteArray("N40.50") << 40.5 << true;
    QTest::newRow("south small letter") << QByteArray("s33.87") << -33.87 << true;
    QTest::newRow("blanks and a comma") << QByteArray("  N05.25,x") << 5.25 << true;
    QTest::newRow("the pole") << QByteArray("S90.00") << -90.0 << true;
    QTest::newRow("beyond the pole") << QByteArray("N90.01") << 0.0 << false;
    QTest::newRow("no letter") << QByteArray("40.50") << 0.0 << false;
    QTest::newRow("east") << QByteArray("E40.50") << 0.0 << false;
    QTest::newRow("letter alone") << QByteArray("N") << 0.0 << false;
    QTest::newRow("binary") << QByteArray("N\x01\xff") << 0.0 << false;
    QTest::newRow("empty") << QByteArray() << 0.0 << false;
}

void SkyClockTest::latitudeLine()
{
    QFETCH(QByteArray, line);
    QFETCH(double, degrees);
    QFETCH(bool, accepted);
    const std::optional<double> parsed = parseLatitudeLine(line.toStdString());
    QCOMPARE(parsed.has_value(), accepted);
    if (!parsed)
        return;
    QCOMPARE(*parsed, degrees);
    QCOMPARE(parseLatitudeLine(kelvora::clock::latitudeLine(*parsed)), parsed);
}

void SkyClockTest::latitudeEntry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");  // empty: refused
    QTest::newRow("as stored") << "N40.50" << "N40.50";
    QTest::newRow("letter after") << "33.9 S" << "S33.90";
    QTest::newRow("signed") << "-33.866" << "S33.87";
    QTest::newRow("small") << "0.001" << "N00.00";
    QTest::newRow("tiny south") << "-0.001" << "N00.00";
    QTest::newRow("plain") << "52" << "N52.00";
    QTest::newRow("beyond") << "91" << "";
    QTest::newRow("words") << "north" << "";
    QTest::newRow("two letters") << "N40S" << "";
    QTest::newRow("minus sign") << "\u221233.866" << "S33.87";
    QTest::newRow("minus sign, blank after") << "\u2212 33.866 " << "S33.87";
    QTest::newRow("plus") << "+52" << "N52.00";
    QTest::newRow("minus sign and letter") << "\u221233.9 S" << "";
    QTest::newRow("minus sign twice") << "\u2212\u221233" << "";
}

void SkyClockTest::latitudeEntry()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    const std::optional<double> parsed = parseLatitudeEntry(text.toStdString());
    QCOMPARE(parsed.has_value(), !stored.isEmpty());
    if (parsed)
        QCOMPARE(q(kelvora::clock::latitudeLine(*parsed)), stored);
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

        // At the transit it foretells, ERFA has the star on the meridian: to a second, two by the
        // pole, where the apparent right ascension drifts fastest (annual aberration).
        QVERIFY(place.secondsToTransit >= 0 && place.secondsToTransit < 86164.1);
        double atTransit = 0, unused = 0;
        erfaPlace(now->utc.whole, now->utc.fraction + place.secondsToTransit / 86400.0, atTransit, unused);
        QVERIFY2(std::fabs(eraAnpm(atTransit)) < (std::fabs(dec) > 80 ? 2 : 1) * oneSecondOfTime,
                 qPrintable(QString::number(eraAnpm(atTransit) / oneSecondOfTime)));
    }

    // Without a latitude: the same hour angle, no altitude.
    SkyFrame noLatitude;
    QVERIFY(noLatitude.update(*now, Site{site.longitude, std::nullopt}));
    const TargetPlace place = noLatitude.observe(star);
    QVERIFY(!place.altitude);
    QVERIFY(std::fabs(eraAnpm(place.hourAngle - hourAngle)) < oneSecondOfTime);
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
