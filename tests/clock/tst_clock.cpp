// The clock's arithmetic: every worked example of the display texts, and a cross-check of
// the UTC conversion and the Julian Date against std::chrono calendar arithmetic.

#include "clock/Face.h"
#include "formats/LongitudeLine.h"
#include "clock/LocalTime.h"
#include "clock/NumberFormat.h"
#include "clock/Sidereal.h"
#include "clock/Utc.h"
#include "clock/Zones.h"

#include <QtTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <random>
#include <string>
#include <string_view>

using namespace kelvora::clock;

namespace {

// The sentinel that zoneTexts_data rows use for "no zone"; zoneArg turns it into an empty
// optional.
constexpr int kNoZone = -1;

std::optional<int> zoneArg(int zone)
{
    return zone == kNoZone ? std::nullopt : std::optional<int>(zone);
}

// fromStdString decodes the bytes as UTF-8, so the clock's texts are compared as Qt strings.
QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

class ClockTest : public QObject {
    Q_OBJECT

private slots:
    void formatFixed_data();
    void formatFixed();
    void leadingNumber_data();
    void leadingNumber();
    void decimalValue_data();
    void decimalValue();
    void significantDigitsAsPrintf_data();
    void significantDigitsAsPrintf();

    void localTexts_data();
    void localTexts();
    void dayOfYearMatchesCalendar();

    void zoneTexts_data();
    void zoneTexts();

    void utcTexts_data();
    void utcTexts();

    void siderealTexts_data();
    void siderealTexts();
    void siderealSplit_data();
    void siderealSplit();
    void longitudeDisplay_data();
    void longitudeDisplay();

    void wholeFaceOfTheExampleMoment();
    void everyHourAgreesWithChrono();

    void computerZoneTexts_data();
    void computerZoneTexts();
    void computerZoneFace_data();
    void computerZoneFace();
    void computerZoneUtcAgreesWithChrono();
    void offsetOfTheTenZones_data();
    void offsetOfTheTenZones();
    void zoneAgainstClock_data();
    void zoneAgainstClock();
};

void ClockTest::formatFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("minInt");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");

    // Decimal hours are padded to two integer digits and rounded to four decimals: 9.0841666666
    // gives 09.0842.
    QTest::newRow("hours below ten") << 9.0841666666 << 2 << 4 << "09.0842";
    QTest::newRow("largest decimal hour") << 23.9997222222 << 2 << 4 << "23.9997";
    QTest::newRow("zero hours") << 0.0 << 2 << 4 << "00.0000";
    QTest::newRow("longitude padded") << 5.25 << 3 << 2 << "005.25";
    // 180.99972222 rounds to 181.00 and is padded to three integer digits; the rounding is not
    // clamped at 180.
    QTest::newRow("longitude rounds up to 181") << 180.99972222 << 3 << 2 << "181.00";
    QTest::newRow("half goes away from zero") << 5.005 << 3 << 2 << "005.01";
    // -0.125 is exact in binary, so it is a true half and goes away from zero to -0.13.
    QTest::newRow("negative half away from zero") << -0.125 << 1 << 2 << "-0.13";
    // A negative value that rounds to zero is written without its minus sign.
    QTest::newRow("negative rounding to zero drops sign") << -0.001 << 1 << 2 << "0.00";
    QTest::newRow("julian date") << 2452573.562673611 << 0 << 8 << "2452573.56267361";
    QTest::newRow("julian date at zero") << 2452572.5 << 0 << 1 << "2452572.5";
    // With no minimum integer digits, 0.5 is written ".5" with no leading zero.
    QTest::newRow("no integer digits") << 0.5 << 0 << 1 << ".5";
    QTest::newRow("three digits no decimals") << 75.9 << 3 << 0 << "076";
    // 99.999 rounds to 100.00, which is wider than the two integer digits asked for.
    QTest::newRow("carry through nines") << 99.999 << 2 << 2 << "100.00";
    QTest::newRow("tiny value") << 1e-12 << 2 << 4 << "00.0000";
    // NaN is written as zero, padded like any other value.
    QTest::newRow("not a number shows zero") << std::nan("") << 2 << 4 << "00.0000";
}

void ClockTest::formatFixed()
{
    QFETCH(double, value);
    QFETCH(int, minInt);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    // The namespace is written out because the slot of the same name hides the free function
    // inside the class.
    QCOMPARE(q(kelvora::clock::formatFixed(value, minInt, decimals)), expected);
}

void ClockTest::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // leadingNumber reads the longest decimal number at the start of the text: leading blanks are
    // skipped, a comma or a second point ends it, and text with no digits gives 0.
    QTest::newRow("degrees") << "077.50" << 77.5;
    QTest::newRow("comma ends the number") << "075,50" << 75.0;
    QTest::newRow("letters give zero") << "abcdef" << 0.0;
    QTest::newRow("blanks first") << "  12.5" << 12.5;
    QTest::newRow("sign") << "-5.25x" << -5.25;
    QTest::newRow("second point ends it") << "1.2.3" << 1.2;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
}

void ClockTest::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const std::string s = text.toStdString();
    QCOMPARE(kelvora::clock::leadingNumber(s), expected);
}

void ClockTest::decimalValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("expected");

    // decimalValue accepts only a whole text of an optional minus, digits and at most one point,
    // with at least one digit; it returns no value for anything else.
    QTest::newRow("whole") << "77" << true << 77.0;
    QTest::newRow("decimal") << "077.50" << true << 77.5;
    QTest::newRow("point first") << ".25" << true << 0.25;
    QTest::newRow("point last") << "12." << true << 12.0;
    QTest::newRow("negative") << "-5.125" << true << -5.125;
    // The nearest double, as a correctly rounding reader gives it: 0.1 + 0.2 is the double
    // written 0.30000000000000004, and 2^53 + 1 lies halfway between two doubles and goes to
    // the even one, 2^53.
    QTest::newRow("nearest double") << "0.30000000000000004" << true << 0.1 + 0.2;
    QTest::newRow("halfway goes to even") << "9007199254740993" << true << 9007199254740992.0;
    QTest::newRow("fifteen digits") << "123456789.012345" << true << 123456789.012345;
    // Twenty-two and twenty-three decimals must still come out as the nearest double.
    QTest::newRow("twenty-two decimals") << "0.0000000000000000000025" << true << 2.5e-21;
    QTest::newRow("twenty-three decimals") << "0.00000000000000000000025" << true << 2.5e-22;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("sign alone") << "-" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    // A plus sign, blanks at either end, a comma, an exponent, a hexadecimal prefix and the words
    // inf and nan are all rejected, though a C library reader would accept several of them.
    QTest::newRow("plus sign") << "+1" << false << 0.0;
    QTest::newRow("blank first") << " 1" << false << 0.0;
    QTest::newRow("blank last") << "1 " << false << 0.0;
    QTest::newRow("comma") << "1,5" << false << 0.0;
    QTest::newRow("exponent") << "1e5" << false << 0.0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << 0.0;
    QTest::newRow("not a number") << "nan" << false << 0.0;
    // One followed by 400 zeros exceeds the largest double, about 1.8e308, so no value is given.
    QTest::newRow("beyond a double") << QString(QLatin1Char('1')) + QString(400, QLatin1Char('0')) << false << 0.0;
}

void ClockTest::decimalValue()
{
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(double, expected);
    const std::string s = text.toStdString();
    const std::optional<double> value = kelvora::clock::decimalValue(s);
    QCOMPARE(value.has_value(), read);
    if (read)
        QCOMPARE(*value, expected);
}

// The digits the clock writes numbers from are checked against the C library's printf, which
// rounds exactly: across the magnitudes the clock shows, values next to powers of ten, and
// values exactly halfway between two fifteen-digit numbers.
void ClockTest::significantDigitsAsPrintf_data()
{
    QTest::addColumn<QList<double>>("values");

    // A fixed seed makes every run draw the same values; each draw adds a value and its negative,
    // so a count of 20000 yields 40000 values.
    const auto band = [](double low, double high, int count, unsigned seed) {
        std::mt19937_64 generator(seed);
        std::uniform_real_distribution<double> uniform(low, high);
        QList<double> values;
        for (int i = 0; i < count; ++i)
            values << uniform(generator) << -uniform(generator);
        return values;
    };
    QTest::newRow("hours") << band(0.0, 24.0, 20000, 1);
    QTest::newRow("degrees") << band(0.0, 360.0, 20000, 2);
    QTest::newRow("julian dates") << band(2400000.0, 2500000.0, 20000, 3);
    QTest::newRow("below one") << band(1e-9, 1.0, 20000, 4);
    // Bands near the ends of the double range, still printed to fifteen significant digits.
    QTest::newRow("tiny and huge") << band(1e-300, 1e-9, 2000, 5) + band(1e14, 1e300, 2000, 6);

    QList<double> nearPowers;
    // For each power of ten from 1e-12 to 1e22, the power itself, its eight nearest doubles on
    // each side, and values 5e-16 below and above it: the cases where rounding may carry into a
    // new leading digit and exponent.
    for (int k = -12; k <= 22; ++k) {
        const double power = std::pow(10.0, k);
        double below = power;
        double above = power;
        for (int step = 0; step < 8; ++step) {
            below = std::nextafter(below, 0.0);
            // Stepping towards 1e300 moves one double upwards.
            above = std::nextafter(above, 1e300);
            nearPowers << power << below << above << power * (1.0 - 5e-16) << power * (1.0 + 5e-16);
        }
    }
    QTest::newRow("next to powers of ten") << nearPowers;

    // Sixteen significant digits ending in 5, exactly representable: halfway, so the even
    // fifteenth digit is kept.
    QTest::newRow("exactly halfway")
        << QList<double>{100000000000000.5, 100000000000001.5, 123456789012345.5, 12345678901234.25,
                         1000000000000005.0, 1000000000000015.0, 0.5, 2.5, 0.125, 1e15 - 0.5};
    // Both zeros must give the same digits and exponent as printf gives them.
    QTest::newRow("zero") << QList<double>{0.0, -0.0};
}

void ClockTest::significantDigitsAsPrintf()
{
    QFETCH(QList<double>, values);
    for (double value : values) {
        char printed[40];
        // "%.14e" prints fifteen significant digits, one before the point and fourteen after; for
        // 2.5 it gives "2.50000000000000e+00", so the digits are "250000000000000" and the
        // exponent 0.
        std::snprintf(printed, sizeof printed, "%.14e", value);
        const std::string_view text(printed);
        std::string expectedDigits;
        // Only the digit characters before the 'e' are kept, dropping the sign and the point.
        for (char c : text.substr(0, text.find('e')))
            if (c >= '0' && c <= '9')
                expectedDigits += c;
        // atoi reads the exponent with its sign, so "+00" gives 0 and "-12" gives -12.
        const int expectedExponent = std::atoi(printed + text.find('e') + 1);

        const kelvora::clock::SignificantDigits found = kelvora::clock::significantDigits(value);
        const std::string foundDigits(found.digits.begin(), found.digits.end());
        // Digits and exponent must both match; the failure shows the value to seventeen digits
        // next to printf's text and the clock's.
        if (foundDigits != expectedDigits || found.exponent != expectedExponent)
            QFAIL(qPrintable(QStringLiteral("%1: printf %2, found %3e%4")
                                 .arg(value, 0, 'g', 17)
                                 .arg(QString::fromLatin1(printed), QString::fromStdString(foundDigits))
                                 .arg(found.exponent)));
    }
}

void ClockTest::localTexts_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("doy");

    // Decimal hours are hour + minute/60 + second/3600 to four decimals, 23:59:59 giving 23.9997;
    // the day of the year counts from 1, so 1 February is 32 and 5 March 2004 is 31 + 29 + 5 = 65.
    QTest::newRow("midnight") << 2003 << 1 << 5 << 0 << 0 << 0 << "00:00:00" << "00.0000 hours" << "2003/01/05" << "DOY: 5";
    QTest::newRow("last second") << 2003 << 2 << 1 << 23 << 59 << 59 << "23:59:59" << "23.9997 hours" << "2003/02/01" << "DOY: 32";
    QTest::newRow("morning") << 2004 << 3 << 5 << 9 << 5 << 3 << "09:05:03" << "09.0842 hours" << "2004/03/05" << "DOY: 65";
    QTest::newRow("leap day") << 2004 << 2 << 29 << 12 << 0 << 0 << "12:00:00" << "12.0000 hours" << "2004/02/29" << "DOY: 60";
    QTest::newRow("march leap") << 2004 << 3 << 1 << 12 << 0 << 0 << "12:00:00" << "12.0000 hours" << "2004/03/01" << "DOY: 61";
    QTest::newRow("march common") << 2003 << 3 << 1 << 12 << 0 << 0 << "12:00:00" << "12.0000 hours" << "2003/03/01" << "DOY: 60";
    QTest::newRow("end common") << 2003 << 12 << 31 << 12 << 0 << 0 << "12:00:00" << "12.0000 hours" << "2003/12/31" << "DOY: 365";
    QTest::newRow("end leap") << 2004 << 12 << 31 << 12 << 0 << 0 << "12:00:00" << "12.0000 hours" << "2004/12/31" << "DOY: 366";
    QTest::newRow("2100 counts as leap") << 2100 << 3 << 1 << 12 << 0 << 0 << "12:00:00" << "12.0000 hours" << "2100/03/01" << "DOY: 61";
}

void ClockTest::localTexts()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    // Zone index 7 and W000.00 are passed in; the local texts checked depend only on the local
    // date and time given.
    const Face face = computeFace({year, month, day, hour, minute, second}, 7, parseLongitude("W000.00"));
    QTEST(q(face.localTime), "time");
    QTEST(q(face.localHours), "hours");
    QTEST(q(face.localDate), "date");
    QTEST(q(face.dayOfYear), "doy");
}

void ClockTest::dayOfYearMatchesCalendar()
{
    // Every day of a common and a leap year against the calendar's own count.
    using namespace std::chrono;
    // std::chrono counts the days from 1 January, so day d is the number of days since New Year
    // plus one, in a common year and a leap year.
    for (int y : {2003, 2004}) {
        const sys_days newYear{year{y} / January / 1};
        for (sys_days d = newYear; d < sys_days{year{y + 1} / January / 1}; d += days{1}) {
            const year_month_day ymd{d};
            const int expected = static_cast<int>((d - newYear).count()) + 1;
            QCOMPARE(dayOfYear(y, static_cast<int>(unsigned(ymd.month())),
                               static_cast<int>(unsigned(ymd.day()))),
                     expected);
        }
    }
}

void ClockTest::zoneTexts_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<QString>("label5");
    QTest::addColumn<QString>("panel1");
    QTest::addColumn<QString>("panel2");

    // Only the date and time fields of the QDateTime are passed on to computeFace.
    auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
    };
    // The Eastern switches happen at 02:00 local: 01:59:59 still shows the old offset and 02:00:00
    // the new one, in spring from 5 to 4 hours and in autumn back.
    QTest::newRow("eastern before the spring switch") << 2 << at(2002, 4, 7, 1, 59, 59) << "Eastern - 5" << "Local + 5 hrs for GMT" << "Not DST";
    QTest::newRow("eastern at the spring switch") << 2 << at(2002, 4, 7, 2, 0, 0) << "Eastern - 4" << "Local + 4 hrs for GMT" << "DST";
    QTest::newRow("eastern before the autumn switch") << 2 << at(2002, 10, 27, 1, 59, 59) << "Eastern - 4" << "Local + 4 hrs for GMT" << "DST";
    QTest::newRow("eastern at the autumn switch") << 2 << at(2002, 10, 27, 2, 0, 0) << "Eastern - 5" << "Local + 5 hrs for GMT" << "Not DST";
    // For years these rows call before or after a zone's table, the expected texts are the
    // standard ones for Pacific and UK and daylight time for AEST.
    QTest::newRow("pacific before its table") << 5 << at(2001, 7, 1, 12, 0, 0) << "Pacific - 8" << "Local + 8 hrs for GMT" << "Not DST";
    QTest::newRow("pacific after its table") << 5 << at(2011, 7, 1, 12, 0, 0) << "Pacific - 8" << "Local + 8 hrs for GMT" << "Not DST";
    QTest::newRow("central in summer") << 3 << at(2005, 7, 1, 12, 0, 0) << "Central - 5" << "Local + 5 hrs for GMT" << "DST";
    QTest::newRow("mountain in winter") << 4 << at(2010, 1, 10, 12, 0, 0) << "Mountain - 7" << "Local + 7 hrs for GMT" << "Not DST";
    QTest::newRow("hawaii in summer") << 6 << at(2007, 7, 1, 12, 0, 0) << "Hawaii-A - 9" << "Local + 9 hrs for GMT" << "DST";
    QTest::newRow("atlantic in july") << 1 << at(2003, 7, 15, 12, 0, 0) << "Atlantic - 4" << "Local + 4 hrs for GMT" << "No DST";
    QTest::newRow("gmt") << 7 << at(2003, 7, 15, 12, 0, 0) << "GMT" << "GMT" << "No DST";
    // West of Greenwich a zone shows " - n" and "Local + n hrs for GMT"; east, " + n" and "Local -
    // n". UK and Finland appear east.
    QTest::newRow("uk summer") << 0 << at(2003, 6, 15, 12, 0, 0) << "UK + 1" << "Local - 1 hrs for GMT" << "BST";
    QTest::newRow("uk mid april") << 0 << at(2003, 4, 15, 12, 0, 0) << "UK + 0" << "Local - 0 hrs for GMT" << "Not BST";
    QTest::newRow("uk after its table") << 0 << at(2005, 7, 1, 12, 0, 0) << "UK + 0" << "Local - 0 hrs for GMT" << "Not BST";
    QTest::newRow("finland may") << 8 << at(2004, 5, 1, 12, 0, 0) << "Finland + 3" << "Local - 3 hrs for GMT" << "DST";
    QTest::newRow("finland march") << 8 << at(2004, 3, 1, 12, 0, 0) << "Finland + 2" << "Local - 2 hrs for GMT" << "Not DST";
    QTest::newRow("finland leap start before two") << 8 << at(2004, 4, 30, 1, 59, 59) << "Finland + 2" << "Local - 2 hrs for GMT" << "Not DST";
    QTest::newRow("finland leap start at two") << 8 << at(2004, 4, 30, 2, 0, 0) << "Finland + 3" << "Local - 3 hrs for GMT" << "DST";
    QTest::newRow("aest winter") << 9 << at(2003, 7, 1, 12, 0, 0) << "AEST + 10" << "Local - 10 hrs for GMT" << "Not DST";
    QTest::newRow("aest summer") << 9 << at(2003, 1, 1, 12, 0, 0) << "AEST + 11" << "Local - 11 hrs for GMT" << "DST";
    QTest::newRow("aest after its table") << 9 << at(2005, 7, 1, 12, 0, 0) << "AEST + 11" << "Local - 11 hrs for GMT" << "DST";
    // Both an absent zone and index 12 fall back to the GMT texts.
    QTest::newRow("no zone shows gmt") << kNoZone << at(2003, 7, 15, 12, 0, 0) << "GMT" << "GMT" << "No DST";
    QTest::newRow("index beyond the table shows gmt") << 12 << at(2003, 7, 15, 12, 0, 0) << "GMT" << "GMT" << "No DST";
}

void ClockTest::zoneTexts()
{
    QFETCH(int, zone);
    QFETCH(QDateTime, local);
    const Face face = computeFace({local.date().year(), local.date().month(), local.date().day(),
                                   local.time().hour(), local.time().minute(), local.time().second()},
                                  zoneArg(zone), parseLongitude("W000.00"));
    QTEST(q(face.zone), "label5");
    QTEST(q(face.hoursForGmt), "panel1");
    QTEST(q(face.daylightSaving), "panel2");
}

void ClockTest::utcTexts_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<QString>("label4");
    QTest::addColumn<QString>("label15");
    QTest::addColumn<QString>("label6");

    auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
    };
    // 20:30:15 Eastern in winter plus 5 hours is 01:30:15 on the next day, which here is also the
    // next year; 1 h 30 min 15 s shows as 01.5042 hours.
    QTest::newRow("eastern into the new year") << 2 << at(2003, 12, 31, 20, 30, 15) << "01:30:15  UTC" << "2004/01/01 UTC" << "01.5042 hours";
    // 18:00 Pacific plus 8 hours reaches 02:00 on 29 February in a leap year.
    QTest::newRow("pacific onto the leap day") << 5 << at(2004, 2, 28, 18, 0, 0) << "02:00:00  UTC" << "2004/02/29 UTC" << "02.0000 hours";
    QTest::newRow("gmt keeps the leap day") << 7 << at(2004, 2, 29, 10, 0, 0) << "10:00:00  UTC" << "2004/02/29 UTC" << "10.0000 hours";
    // 09:15 AEST on 1 March less 11 hours is 22:15 the day before, 29 February in 2004 and 28
    // February in 2003.
    QTest::newRow("aest back to the leap day") << 9 << at(2004, 3, 1, 9, 15, 0) << "22:15:00  UTC" << "2004/02/29 UTC" << "22.2500 hours";
    QTest::newRow("aest back to february 28") << 9 << at(2003, 3, 1, 8, 0, 0) << "21:00:00  UTC" << "2003/02/28 UTC" << "21.0000 hours";
    // Going back 2 hours from 01:30 on New Year's Day leaves the year as well.
    QTest::newRow("finland back into the old year") << 8 << at(2003, 1, 1, 1, 30, 0) << "23:30:00  UTC" << "2002/12/31 UTC" << "23.5000 hours";
    QTest::newRow("uk summer back a day") << 0 << at(2003, 6, 1, 0, 30, 0) << "23:30:00  UTC" << "2003/05/31 UTC" << "23.5000 hours";
    QTest::newRow("uk winter stays") << 0 << at(2004, 3, 1, 0, 30, 0) << "00:30:00  UTC" << "2004/03/01 UTC" << "00.5000 hours";
    QTest::newRow("gmt last second") << 7 << at(2004, 3, 1, 23, 59, 59) << "23:59:59  UTC" << "2004/03/01 UTC" << "23.9997 hours";
    // 25 October 2002 is before the autumn switch, so Eastern is 4 hours behind and 21:30:15
    // becomes 01:30:15 on the 26th.
    QTest::newRow("example moment") << 2 << at(2002, 10, 25, 21, 30, 15) << "01:30:15  UTC" << "2002/10/26 UTC" << "01.5042 hours";
}

void ClockTest::utcTexts()
{
    QFETCH(int, zone);
    QFETCH(QDateTime, local);
    const Face face = computeFace({local.date().year(), local.date().month(), local.date().day(),
                                   local.time().hour(), local.time().minute(), local.time().second()},
                                  zone, parseLongitude("W000.00"));
    QTEST(q(face.utcTime), "label4");
    QTEST(q(face.utcDate), "label15");
    QTEST(q(face.utcHours), "label6");
}

void ClockTest::siderealTexts_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("label11");
    QTest::addColumn<QString>("jd");
    QTest::addColumn<QString>("label13");
    QTest::addColumn<QString>("label12");
    QTest::addColumn<QString>("label14");

    auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
    };
    // julianDateAtZero is the Julian Date at 0 h of the local date, not of the UTC date: the
    // eastern evening's local 25 October gives 2452572.5 though UTC is already the 26th.
    QTest::newRow("J2000") << 7 << at(2000, 1, 1, 12, 0, 0) << "W000.00" << "JD 2451545.00000000" << "2451544.5" << "18h 41m 50s  GST" << "18h 41m 50s  LST" << "W 000.00";
    // LST is GST plus the longitude in hours: 77.5 degrees west is 5 h 10 min, and 03:47:17 less
    // that is 22:37:17.
    QTest::newRow("eastern evening") << 2 << at(2002, 10, 25, 21, 30, 15) << "W077.50" << "JD 2452573.56267361" << "2452572.5" << "03h 47m 17s  GST" << "22h 37m 17s  LST" << "W 077.50";
    // 151.20 degrees east is 10 h 04 min 48 s, and 07:33:04 plus that is 17:37:52.
    QTest::newRow("aest morning") << 9 << at(2003, 3, 1, 8, 0, 0) << "E151.20" << "JD 2452699.37500000" << "2452699.5" << "07h 33m 04s  GST" << "17h 37m 52s  LST" << "E 151.20";
    // 0.10 degrees west is 24 seconds of time, taking 04:33:17 to 04:32:53.
    QTest::newRow("uk summer noon") << 0 << at(2003, 6, 15, 12, 0, 0) << "W000.10" << "JD 2452805.95833333" << "2452805.5" << "04h 33m 17s  GST" << "04h 32m 53s  LST" << "W 000.10";
}

void ClockTest::siderealTexts()
{
    QFETCH(int, zone);
    QFETCH(QDateTime, local);
    QFETCH(QString, longitude);
    const std::string lon = longitude.toStdString();
    const Face face = computeFace({local.date().year(), local.date().month(), local.date().day(),
                                   local.time().hour(), local.time().minute(), local.time().second()},
                                  zone, parseLongitude(lon));
    QTEST(q(face.julianDate), "label11");
    QTEST(q(face.julianDateAtZero), "jd");
    QTEST(q(face.greenwichSidereal), "label13");
    QTEST(q(face.localSidereal), "label12");
    QTEST(q(face.longitude), "label14");
}

void ClockTest::siderealSplit_data()
{
    QTest::addColumn<double>("gst");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("expected");

    // Results are wrapped into a day: 2 h less 12 h is -10 h, shown as 14 h; 23 h plus 12 h is 35
    // h, shown as 11 h; 0 h less 3.25 h is 20 h 45 min.
    QTest::newRow("west 180 from 2 h") << 2.0 << "W180.00" << "14h 00m 00s  LST";
    QTest::newRow("east 180 from 23 h") << 23.0 << "E180.00" << "11h 00m 00s  LST";
    QTest::newRow("negative hours floor") << 0.0 << "W048.75" << "20h 45m 00s  LST";
    // 5.25 degrees is 0.35 h, so 1 h becomes 1 h 21 min; an unknown letter adds as east does, 15
    // degrees giving one hour.
    QTest::newRow("lower-case east adds") << 1.0 << "e005.25" << "01h 21m 00s  LST";
    QTest::newRow("unknown letter counts as east") << 1.0 << "X015.00" << "02h 00m 00s  LST";
    // Text without digits gives 0 degrees, and a text too short uses the default longitude, so in
    // both cases the GST of 5 h 30 min is shown unchanged.
    QTest::newRow("no number gives zero degrees") << 5.5 << "Wabcdef" << "05h 30m 00s  LST";
    QTest::newRow("short text shows the default") << 5.5 << "E15" << "05h 30m 00s  LST";
    // A damaged file with a number far beyond 180 degrees still shows an hour of the day.
    QTest::newRow("damaged: far west") << 5.5 << "W077507" << "22h 22m 00s  LST";
    // 999999 degrees is 66666.6 h; 5.5 plus that is 66672.1, and less 2778 days of 24 h leaves 0.1
    // h, 6 min.
    QTest::newRow("damaged: far east") << 5.5 << "E999999" << "00h 06m 00s  LST";
}

void ClockTest::siderealSplit()
{
    QFETCH(double, gst);
    QFETCH(QString, longitude);
    const std::string lon = longitude.toStdString();
    QTEST(q(siderealText(localSiderealHours(gst, parseLongitude(lon)), "  LST")), "expected");
}

void ClockTest::longitudeDisplay_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    // e and w are shown in upper case and any other letter is kept as it is; six characters after
    // the letter are read, so "012.345678" shows 012.34 and the five characters of "75.5" are too
    // few, falling back to W 000.00.
    QTest::newRow("west") << "W077.50" << "W 077.50";
    QTest::newRow("lower-case east") << "e005.25" << "E 005.25";
    QTest::newRow("lower-case west") << "w010.00" << "W 010.00";
    QTest::newRow("other letter unchanged") << "X015.00" << "X 015.00";
    QTest::newRow("most west") << "W181.00" << "W 181.00";
    // The comma ends the degrees at 75, shown as 075.00.
    QTest::newRow("comma ends the degrees") << "E075,50" << "E 075.00";
    QTest::newRow("empty shows the default") << "" << "W 000.00";
    QTest::newRow("short shows the default") << "W75.5" << "W 000.00";
    QTest::newRow("control bytes show the default") << QString::fromLatin1("W\x01\x02\x03\x04\x05\x06") << "W 000.00";
    QTest::newRow("longer text reads six characters") << "W012.345678" << "W 012.34";
}

void ClockTest::longitudeDisplay()
{
    QFETCH(QString, stored);
    // toLatin1 gives one byte per character, so the control characters reach the parser as single
    // bytes.
    const std::string lon = stored.toLatin1().toStdString();
    QTEST(q(longitudeText(parseLongitude(lon))), "shown");
}

void ClockTest::wholeFaceOfTheExampleMoment()
{
    const Face face = computeFace({2002, 10, 25, 21, 30, 15}, 2, parseLongitude("W077.50"));
    QCOMPARE(q(face.localDate), "2002/10/25");
    QCOMPARE(q(face.localTime), "21:30:15");
    QCOMPARE(q(face.localHours), "21.5042 hours");
    QCOMPARE(q(face.utcDate), "2002/10/26 UTC");
    QCOMPARE(q(face.utcTime), "01:30:15  UTC");
    QCOMPARE(q(face.utcHours), "01.5042 hours");
    QCOMPARE(q(face.julianDate), "JD 2452573.56267361");
    QCOMPARE(q(face.greenwichSidereal), "03h 47m 17s  GST");
    QCOMPARE(q(face.zone), "Eastern - 4");
    QCOMPARE(q(face.longitude), "W 077.50");
    QCOMPARE(q(face.localSidereal), "22h 37m 17s  LST");
    // October 25 is day 298 of 2002: 273 days through September plus 25.
    QCOMPARE(q(face.dayOfYear), "DOY: 298");
    // At the example moment Eastern is 4 hours behind, so the state holds offset 4 with direction
    // West.
    QCOMPARE(face.zoneState.offset, 4);
    QCOMPARE(face.zoneState.direction, Direction::West);
}

void ClockTest::everyHourAgreesWithChrono()
{
    // For every hour of leap and common years, inside and outside the daylight-saving
    // tables, and every zone: the tick's UTC date and time equal the same instant moved by
    // the zone's offset with calendar arithmetic, and its Julian Date equals the instant's.
    using namespace std::chrono;
    int checked = 0;
    for (int y : {2000, 2003, 2004, 2011}) {
        for (sys_days d = sys_days{year{y} / January / 1}; d < sys_days{year{y + 1} / January / 1};
             d += days{1}) {
            const year_month_day ymd{d};
            for (int h = 0; h < 24; ++h) {
                const LocalDateTime local{y, static_cast<int>(unsigned(ymd.month())),
                                          static_cast<int>(unsigned(ymd.day())), h, 17, 42};
                for (int zoneIndex = 0; zoneIndex < kZoneCount; ++zoneIndex) {
                    const ZoneState zone = zoneState(zoneIndex, y, dayOfYear(local.year, local.month, local.day), h);
                    // A zone west of Greenwich is behind UTC, so its offset is added to local time
                    // to reach UTC; an east zone's offset is subtracted.
                    const int signedOffset = zone.direction == Direction::West ? zone.offset
                        : zone.direction == Direction::East                    ? -zone.offset
                                                                               : 0;
                    // The local date and time are taken as if they were UTC and moved by the
                    // signed offset, giving the instant the tick should turn into.
                    const sys_seconds instant = d + hours{h} + minutes{17} + seconds{42} + hours{signedOffset};
                    // floor to whole days gives the UTC date, and what remains of the instant
                    // gives the UTC time of day.
                    const sys_days utcDay = floor<days>(instant);
                    const year_month_day utcYmd{utcDay};
                    const hh_mm_ss<seconds> utcTime{instant - utcDay};

                    const UtcDateTime utc = toUtc(local, zone);
                    const bool same = utc.year == int(utcYmd.year())
                        && utc.month == int(unsigned(utcYmd.month()))
                        && utc.day == int(unsigned(utcYmd.day()))
                        && utc.hour == int(utcTime.hours().count())
                        && utc.minute == int(utcTime.minutes().count())
                        && utc.second == int(utcTime.seconds().count());
                    if (!same) {
                        QFAIL(qPrintable(QStringLiteral("zone %1 local %2-%3-%4 %5h: tick %6/%7/%8 %9h")
                                             .arg(zoneIndex).arg(y).arg(local.month).arg(local.day).arg(h)
                                             .arg(utc.year).arg(utc.month).arg(utc.day).arg(utc.hour)));
                    }

                    // 2440587.5 is the Julian Date at 1970-01-01 00:00 UTC, the start of the
                    // system clock's count.
                    const double expectedJd = 2440587.5 + instant.time_since_epoch().count() / 86400.0;
                    const double jd = julianDate(local, zone);
                    // 1e-7 day is about 8.6 ms.
                    if (std::abs(jd - expectedJd) > 1e-7) {
                        QFAIL(qPrintable(QStringLiteral("zone %1 local %2-%3-%4 %5h: JD %6, expected %7")
                                             .arg(zoneIndex).arg(y).arg(local.month).arg(local.day).arg(h)
                                             .arg(jd, 0, 'f', 8).arg(expectedJd, 0, 'f', 8)));
                    }
                    ++checked;
                }
            }
        }
    }
    // 2000 and 2004 are leap years, so the loops must run 366 + 365 + 366 + 365 days, 24 hours
    // each, for every zone; any skipped iteration would make the count differ.
    QCOMPARE(checked, (366 + 365 + 366 + 365) * 24 * kZoneCount);
}

void ClockTest::computerZoneTexts_data()
{
    QTest::addColumn<QString>("abbreviation");
    QTest::addColumn<int>("offsetSeconds");
    QTest::addColumn<bool>("daylight");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("hoursForGmt");
    QTest::addColumn<QString>("panel2");
    QTest::addColumn<int>("direction");

    // West of Greenwich local time is behind UTC: " - " and "Local + n"; east, the other way.
    QTest::newRow("EDT") << "EDT" << -4 * 3600 << true << "EDT - 4" << "Local + 4 hrs for GMT" << "DST"
                         << int(Direction::West);
    QTest::newRow("EST") << "EST" << -5 * 3600 << false << "EST - 5" << "Local + 5 hrs for GMT" << "Not DST"
                         << int(Direction::West);
    QTest::newRow("IST, half an hour") << "IST" << 5 * 3600 + 1800 << false << "IST + 5:30"
                                       << "Local - 5:30 hrs for GMT" << "Not DST" << int(Direction::East);
    QTest::newRow("Nepal, a quarter hour, a numeric abbreviation")
        << "+0545" << 5 * 3600 + 2700 << false << "UTC + 5:45" << "Local - 5:45 hrs for GMT" << "Not DST"
        << int(Direction::East);
    QTest::newRow("Newfoundland, half an hour west") << "NDT" << -(2 * 3600 + 1800) << true << "NDT - 2:30"
                                                     << "Local + 2:30 hrs for GMT" << "DST" << int(Direction::West);
    QTest::newRow("Marquesas, half an hour west") << "-0930" << -(9 * 3600 + 1800) << false << "UTC - 9:30"
                                                  << "Local + 9:30 hrs for GMT" << "Not DST" << int(Direction::West);
    QTest::newRow("AEDT") << "AEDT" << 11 * 3600 << true << "AEDT + 11" << "Local - 11 hrs for GMT" << "DST"
                          << int(Direction::East);
    QTest::newRow("Chatham summer") << "+1345" << 13 * 3600 + 2700 << true << "UTC + 13:45"
                                    << "Local - 13:45 hrs for GMT" << "DST" << int(Direction::East);
    QTest::newRow("Line Islands") << "+14" << 14 * 3600 << false << "UTC + 14" << "Local - 14 hrs for GMT"
                                  << "Not DST" << int(Direction::East);
    // An offset of zero shows the abbreviation alone, "GMT" in the hours text and no direction.
    QTest::newRow("UTC, the abbreviation alone") << "UTC" << 0 << false << "UTC" << "GMT" << "Not DST"
                                                 << int(Direction::None);
    QTest::newRow("GMT") << "GMT" << 0 << false << "GMT" << "GMT" << "Not DST" << int(Direction::None);
    QTest::newRow("BST") << "BST" << 3600 << true << "BST + 1" << "Local - 1 hrs for GMT" << "DST"
                         << int(Direction::East);
    QTest::newRow("no abbreviation") << "" << 3600 << false << "Local + 1" << "Local - 1 hrs for GMT"
                                     << "Not DST" << int(Direction::East);
    QTest::newRow("not plain ASCII") << "\u00c9T\u00c9" << -3600 << false << "T - 1" << "Local + 1 hrs for GMT"
                                     << "Not DST" << int(Direction::West);
}

void ClockTest::computerZoneTexts()
{
    QFETCH(QString, abbreviation);
    QFETCH(int, offsetSeconds);
    QFETCH(bool, daylight);
    // The computer's zone is given as abbreviation, offset from UTC in seconds with east positive,
    // and the daylight flag.
    const ZoneState state = computerZoneState({abbreviation.toStdString(), offsetSeconds, daylight});
    QTEST(q(state.label), "label");
    QTEST(q(state.hoursForGmt), "hoursForGmt");
    QTEST(q(state.daylightSavingState), "panel2");
    QTEST(int(state.direction), "direction");
    // Every state built from the computer's zone carries the same index, kComputerZoneIndex.
    QCOMPARE(state.index, kComputerZoneIndex);
}

void ClockTest::computerZoneFace_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("abbreviation");
    QTest::addColumn<int>("offsetSeconds");
    QTest::addColumn<bool>("daylight");
    QTest::addColumn<QString>("utcDate");
    QTest::addColumn<QString>("utcTime");
    QTest::addColumn<QString>("julianDate");
    QTest::addColumn<double>("gmstSeconds");  // of the day

    // The local times, abbreviations and offsets are the tz database's for the UTC instant
    // (Python's zoneinfo, as `TZ=<zone> date` shows them); the Julian Dates astropy's
    // Time(utc).jd; the sidereal times ERFA's eraGmst06 with UT1 taken as UTC (python3-erfa).
    const auto row = [](const char* name, int y, int mo, int d, int h, int mi, int s, const char* abbreviation,
                        int offsetSeconds, bool daylight, const char* utcDate, const char* utcTime,
                        const char* julianDate, int gh, int gm, double gs) {
        // The reference GMST is stored as seconds of the day, built from its hours, minutes and
        // seconds.
        QTest::newRow(name) << y << mo << d << h << mi << s << abbreviation << offsetSeconds << daylight
                            << utcDate << utcTime << julianDate << gh * 3600.0 + gm * 60.0 + gs;
    };
    // America/New_York.
    row("New York in July 2024, 2024-07-16T02:00:01Z", 2024, 7, 15, 22, 0, 1, "EDT", -4 * 3600, true,
        "2024/07/16 UTC", "02:00:01  UTC", "JD 2460507.58334491", 21, 37, 38.751);
    row("New York, last second of standard time, 2024-03-10T06:59:59Z", 2024, 3, 10, 1, 59, 59, "EST",
        -5 * 3600, false, "2024/03/10 UTC", "06:59:59  UTC", "JD 2460379.79165509", 18, 13, 46.941);
    row("New York, first second of daylight time, 2024-03-10T07:00:00Z", 2024, 3, 10, 3, 0, 0, "EDT",
        -4 * 3600, true, "2024/03/10 UTC", "07:00:00  UTC", "JD 2460379.79166667", 18, 13, 47.943);
    // The same local 01:30 appears twice with different abbreviations and offsets; the face must
    // follow the offset it is given, which puts the two an hour apart in UTC.
    row("New York, 01:30 the first time, 2024-11-03T05:30:00Z", 2024, 11, 3, 1, 30, 0, "EDT", -4 * 3600, true,
        "2024/11/03 UTC", "05:30:00  UTC", "JD 2460617.72916667", 8, 21, 53.336);
    row("New York, 01:30 the second time, 2024-11-03T06:30:00Z", 2024, 11, 3, 1, 30, 0, "EST", -5 * 3600, false,
        "2024/11/03 UTC", "06:30:00  UTC", "JD 2460617.77083333", 9, 22, 3.193);
    row("New York on New Year's Eve, 2025-01-01T03:00:00Z", 2024, 12, 31, 22, 0, 0, "EST", -5 * 3600, false,
        "2025/01/01 UTC", "03:00:00  UTC", "JD 2460676.62500000", 9, 44, 5.462);
    // Australia/Sydney: daylight time ends in April, begins in October.
    row("Sydney, 02:30 the first time, 2024-04-06T15:30:00Z", 2024, 4, 7, 2, 30, 0, "AEDT", 11 * 3600, true,
        "2024/04/06 UTC", "15:30:00  UTC", "JD 2460407.14583333", 4, 31, 38.718);
    row("Sydney, 02:30 the second time, 2024-04-06T16:30:00Z", 2024, 4, 7, 2, 30, 0, "AEST", 10 * 3600, false,
        "2024/04/06 UTC", "16:30:00  UTC", "JD 2460407.18750000", 5, 31, 48.575);
    row("Sydney, last second of standard time, 2024-10-05T15:59:59Z", 2024, 10, 6, 1, 59, 59, "AEST", 10 * 3600,
        false, "2024/10/05 UTC", "15:59:59  UTC", "JD 2460589.16665509", 16, 59, 15.721);
    row("Sydney, first second of daylight time, 2024-10-05T16:00:00Z", 2024, 10, 6, 3, 0, 0, "AEDT", 11 * 3600,
        true, "2024/10/05 UTC", "16:00:00  UTC", "JD 2460589.16666667", 16, 59, 16.724);
    // Half and quarter hours, across midnight and the new year.
    row("Kolkata after midnight, 2024-07-15T18:45:00Z", 2024, 7, 16, 0, 15, 0, "IST", 5 * 3600 + 1800, false,
        "2024/07/15 UTC", "18:45:00  UTC", "JD 2460507.28125000", 14, 21, 26.289);
    row("Kathmandu on New Year's morning, 2024-12-31T18:30:00Z", 2025, 1, 1, 0, 15, 0, "+0545", 5 * 3600 + 2700,
        false, "2024/12/31 UTC", "18:30:00  UTC", "JD 2460676.27083333", 1, 12, 41.682);
    row("UTC, 2024-07-15T12:00:00Z", 2024, 7, 15, 12, 0, 0, "UTC", 0, false, "2024/07/15 UTC", "12:00:00  UTC",
        "JD 2460507.00000000", 7, 35, 19.758);
}

void ClockTest::computerZoneFace()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, second);
    QFETCH(QString, abbreviation);
    QFETCH(int, offsetSeconds);
    QFETCH(bool, daylight);
    QFETCH(double, gmstSeconds);

    const Face face = computeFace({year, month, day, hour, minute, second},
                                  ComputerZone{abbreviation.toStdString(), offsetSeconds, daylight}, parseLongitude("W077.50"));
    QVERIFY(face.computerZone);
    QCOMPARE(face.utcOffsetSeconds, offsetSeconds);
    // The local date is shown as it was given, with zero-padded month and day.
    QCOMPARE(q(face.localDate), QStringLiteral("%1/%2/%3").arg(year).arg(month, 2, 10, QLatin1Char('0'))
                                    .arg(day, 2, 10, QLatin1Char('0')));
    QTEST(q(face.utcDate), "utcDate");
    QTEST(q(face.utcTime), "utcTime");
    QTEST(q(face.julianDate), "julianDate");
    QCOMPARE(q(face.daylightSaving), daylight ? QStringLiteral("DST") : QStringLiteral("Not DST"));

    // The face's formula with its seconds cut lies within two seconds below ERFA's.
    const auto secondsOfDay = [](const std::string& text) {
        // The sidereal texts read "HHh MMm SSs", so hours, minutes and seconds start at characters
        // 0, 4 and 8.
        return std::stoi(text.substr(0, 2)) * 3600 + std::stoi(text.substr(4, 2)) * 60 + std::stoi(text.substr(8, 2));
    };
    // The difference is wrapped into -43200 to 43200 seconds, so a reference of 86399.5 s against
    // a shown 0 gives -0.5 rather than nearly a day.
    const auto behind = [](double reference, int shown) {
        double d = std::fmod(reference - shown, 86400.0);
        if (d > 43200.0)
            d -= 86400.0;
        if (d < -43200.0)
            d += 86400.0;
        return d;
    };
    const double gst = behind(gmstSeconds, secondsOfDay(face.greenwichSidereal));
    // The shown time may lie up to two seconds below the reference or up to one above it.
    QVERIFY2(gst >= -1.0 && gst < 2.0, qPrintable(q(face.greenwichSidereal) + QStringLiteral(" %1").arg(gst)));
    // LST 77.5 degrees west: 5 h 10 min before GST.
    const double lst = behind(gmstSeconds - 18600.0, secondsOfDay(face.localSidereal));
    QVERIFY2(lst >= -1.0 && lst < 2.0, qPrintable(q(face.localSidereal) + QStringLiteral(" %1").arg(lst)));
}

void ClockTest::computerZoneUtcAgreesWithChrono()
{
    // Every quarter-hour offset from -12 to +14 hours at the turn of a day, a month, a leap
    // day and a year: UTC is the instant less the offset, by the calendar.
    using namespace std::chrono;
    int checked = 0;
    // Each day is checked at its first and last hours, across the end of a leap February, a leap
    // day, a year's end and the February of 2100, which std::chrono treats as a common year.
    for (const sys_days day : {sys_days{2024y / February / 28}, sys_days{2024y / February / 29},
                               sys_days{2023y / December / 31}, sys_days{2100y / February / 28}}) {
        // Quarters from -48 to 56 cover -12 h to +14 h in steps of 900 s, 105 offsets.
        for (int quarter = -48; quarter <= 56; ++quarter) {
            for (const int hour : {0, 23}) {
                const year_month_day ymd{day};
                const LocalDateTime local{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())),
                                          hour, 59, 58};
                const int offset = quarter * 900;
                // Here the offset is local time less UTC, so UTC is the local reading less the
                // offset; this is the opposite sign from signedOffset in
                // everyHourAgreesWithChrono.
                const sys_seconds instant = day + hours{hour} + minutes{59} + seconds{58} - seconds{offset};
                const year_month_day utcYmd{floor<days>(instant)};
                const hh_mm_ss<seconds> utcTime{instant - floor<days>(instant)};
                const UtcDateTime utc = toUtc(local, offset);
                QCOMPARE(utc.year, int(utcYmd.year()));
                QCOMPARE(utc.month, int(unsigned(utcYmd.month())));
                QCOMPARE(utc.day, int(unsigned(utcYmd.day())));
                QCOMPARE(utc.hour, int(utcTime.hours().count()));
                QCOMPARE(utc.minute, int(utcTime.minutes().count()));
                QCOMPARE(utc.second, int(utcTime.seconds().count()));
                QCOMPARE(secondsSinceEpoch(utc), qint64(instant.time_since_epoch().count()));
                const double expectedJd = 2440587.5 + instant.time_since_epoch().count() / 86400.0;
                // julianDate takes UTC less local in hours as its second argument: an offset of
                // 19800 s, 5 h 30 min east, is passed as -5.5.
                QVERIFY(std::abs(julianDate(local, -offset / 3600.0) - expectedJd) < 1e-7);
                ++checked;
            }
        }
    }
    // Four days, 105 offsets and two hours each.
    QCOMPARE(checked, 4 * 105 * 2);
}

void ClockTest::offsetOfTheTenZones_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("dayOfYear");
    QTest::addColumn<int>("offsetSeconds");
    // Local time minus UTC: the documented offsets, west behind, east ahead.
    QTest::newRow("UK in summer 2003") << 0 << 166 << 3600;
    QTest::newRow("Atlantic") << 1 << 190 << -4 * 3600;
    QTest::newRow("Eastern under daylight saving 2002") << 2 << 200 << -4 * 3600;
    QTest::newRow("Eastern in winter 2002") << 2 << 20 << -5 * 3600;
    QTest::newRow("GMT") << 7 << 200 << 0;
    QTest::newRow("AEST in winter 2002") << 9 << 182 << 10 * 3600;
}

void ClockTest::offsetOfTheTenZones()
{
    QFETCH(int, zone);
    QFETCH(int, dayOfYear);
    // The UK row is checked in 2003 and the others in 2002, all at noon on the given day of the
    // year.
    const int year = zone == 0 ? 2003 : 2002;
    QTEST(utcOffsetSeconds(zoneState(zone, year, dayOfYear, 12)), "offsetSeconds");
}

void ClockTest::zoneAgainstClock_data()
{
    QTest::addColumn<qint64>("faceMinusClock");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("span");
    // Under 60 seconds of difference there is no warning, whichever way it goes; from 60 seconds
    // on there is one.
    QTest::newRow("agree") << qint64(0) << false << "0 s";
    QTest::newRow("59 s ahead") << qint64(59) << false << "59 s";
    QTest::newRow("59 s behind") << qint64(-59) << false << "59 s";
    QTest::newRow("a minute ahead") << qint64(60) << true << "1 min";
    QTest::newRow("a minute behind") << qint64(-60) << true << "1 min";
    // The span drops the sign and uses hours, minutes and seconds with zero parts left out, so 65
    // s is "1 min 5 s" and a day and an hour is "25 h".
    QTest::newRow("an hour ahead") << qint64(3600) << true << "1 h";
    QTest::newRow("four hours behind") << qint64(-4 * 3600) << true << "4 h";
    QTest::newRow("five and a half hours") << qint64(-(5 * 3600 + 1800)) << true << "5 h 30 min";
    QTest::newRow("a minute and five seconds") << qint64(65) << true << "1 min 5 s";
    QTest::newRow("a day and an hour") << qint64(25 * 3600) << true << "25 h";
}

void ClockTest::zoneAgainstClock()
{
    QFETCH(qint64, faceMinusClock);
    QFETCH(bool, warning);
    QCOMPARE(zoneDisagreesWithClock(faceMinusClock), warning);
    QTEST(q(spanText(faceMinusClock)), "span");
    // The tool tip names the zone in force and says whether its UTC is ahead of or behind the
    // system clock's, from the sign of the difference.
    const QString tip = q(zoneClockToolTip(faceMinusClock, "Eastern - 5"));
    QVERIFY(tip.startsWith(QStringLiteral("The time zone in force (Eastern - 5) gives a UTC ")));
    QVERIFY(tip.contains(faceMinusClock < 0 ? QStringLiteral(" behind the system clock's.")
                                            : QStringLiteral(" ahead of the system clock's.")));
}

QTEST_APPLESS_MAIN(ClockTest)
#include "tst_clock.moc"
