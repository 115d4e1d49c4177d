// The rules of the longitude entry without the window: reading a stored text back into the
// boxes, the degrees, minutes and seconds Enter and the decimal Enter, with the texts the
// boxes can hold (digits, an emptied box, the opening blank). The window's own tests drive the
// same rules through its keys and buttons; here each rule meets its edges directly, and two
// exhaustive checks hold the arithmetic against plain integer counting.

#include "formats/LongitudeEntry.h"

#include <QtTest>

#include <optional>

using namespace kelvora;
using namespace kelvora::longitude;

// QTest::addColumn and QFETCH accept only types known to Qt's meta-type system. This declaration
// lets the "whole" column of numberInABox hold std::optional<double>, where an empty optional is
// what numberIn gives for a box it does not take.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// The longitude text of a whole number of hundredths of a degree: "W075.50".
QString textOfHundredths(const QString& hemisphere, int hundredths)
{
    // Splits a count of hundredths into zero-padded whole degrees and two hundredths digits. For
    // "W" and 7550, 75 becomes "075" and 50 stays "50", giving "W075.50"; 5 gives "W000.05". It is
    // built with integer division alone, so the exhaustive checks compare the entry against plain
    // counting.
    return hemisphere + QStringLiteral("%1.%2")
                            .arg(hundredths / 100, 3, 10, QLatin1Char('0'))
                            .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Each test slot is paired with a _data slot that fills a table of named rows; QtTest runs the
// slot once per row, and QFETCH reads that row's columns. The functions under test are free
// functions, so no window or application object is made.
class LongitudeEntryTest : public QObject {
    Q_OBJECT

private slots:
    void numberInABox_data();
    void numberInABox();

    void storedText_data();
    void storedText();

    void degreesMinutesSeconds_data();
    void degreesMinutesSeconds();
    void everyMinuteAndSecondRoundsToTheNearestHundredth_data();
    void everyMinuteAndSecondRoundsToTheNearestHundredth();

    void decimal_data();
    void decimal();
    void everyStoredHundredthComesBackThroughBothEnters_data();
    void everyStoredHundredthComesBackThroughBothEnters();
};

// The rows set the two readings apart. numberIn takes a box only when all of it, outer blanks
// aside, is one unsigned decimal number. leadingNumber reads a number from the start, skipping
// leading blanks and keeping a minus sign, and stops at the first character that cannot continue
// it; it gives 0 when no number begins there.
void LongitudeEntryTest::numberInABox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<std::optional<double>>("whole");  // numberIn
    QTest::addColumn<double>("leading");               // leadingNumber

    const std::optional<double> none;
    QTest::newRow("empty") << "" << none << 0.0;
    // A single blank is what a box holds when the window opens; both readings treat it as empty.
    QTest::newRow("as opened") << " " << none << 0.0;
    QTest::newRow("digits") << "075" << std::optional(75.0) << 75.0;
    QTest::newRow("blanks around") << " 59 " << std::optional(59.0) << 59.0;
    QTest::newRow("point") << "7.5" << std::optional(7.5) << 7.5;
    QTest::newRow("point alone") << "." << none << 0.0;
    // numberIn refuses the second point, while leadingNumber stops before it and gives 7.5. The
    // point alone above has no digit, so both readings give nothing.
    QTest::newRow("second point") << "7.5.1" << none << 7.5;
    QTest::newRow("trailing letter") << "60x" << none << 60.0;
    QTest::newRow("leading letter") << "x60" << none << 0.0;
    // numberIn refuses a sign, but leadingNumber keeps it and gives -5.
    QTest::newRow("sign") << "-5" << none << -5.0;
    QTest::newRow("blank inside") << "5 9" << none << 5.0;
}

void LongitudeEntryTest::numberInABox()
{
    QFETCH(QString, box);
    QFETCH(std::optional<double>, whole);
    QFETCH(double, leading);

    // QCOMPARE on two optionals checks whether each holds a value and, when they do, that the
    // values are equal.
    QCOMPARE(numberIn(box), whole);
    QCOMPARE(leadingNumber(box), leading);
}

void LongitudeEntryTest::storedText_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QStringList>("boxes");  // hemisphere, Text1 to Text5

    QTest::newRow("W075.50") << QByteArray("W075.50") << true
        << QStringList{"W", "75", "30", "0", "075", "50"};
    QTest::newRow("east") << QByteArray("E005.25") << true
        << QStringList{"E", "5", "15", "0", "005", "25"};
    // 2 hundredths are 1 minute 12 seconds; the double of the seconds is a hair short of 12.
    QTest::newRow("nearest second") << QByteArray("W075.02") << true
        << QStringList{"W", "75", "1", "12", "075", "02"};
    // 0.99 degree is 59.4 minutes, so 59 minutes, and the remaining 0.4 minute is 24 seconds.
    QTest::newRow("largest digits") << QByteArray("E180.99") << true
        << QStringList{"E", "180", "59", "24", "180", "99"};
    // Reading a stored text checks its form, not its range: 999 degrees still fills the boxes, and
    // only an Enter refuses it.
    QTest::newRow("beyond 180 as stored") << QByteArray("W999.00") << true
        << QStringList{"W", "999", "0", "0", "999", "00"};
    QTest::newRow("zero") << QByteArray("W000.00") << true
        << QStringList{"W", "0", "0", "0", "000", "00"};
    // Only the first seven characters are read; whatever follows them is ignored.
    QTest::newRow("more after seven") << QByteArray("E012.40xyz") << true
        << QStringList{"E", "12", "24", "0", "012", "40"};

    // The refused forms are these: fewer than seven characters, a hemisphere other than upper-case
    // W or E, anything but a digit in the three degree places or the two hundredths places, and
    // anything but a point between them.
    QTest::newRow("empty") << QByteArray() << false << QStringList{};
    QTest::newRow("six characters") << QByteArray("W075.5") << false << QStringList{};
    QTest::newRow("lower case") << QByteArray("w075.50") << false << QStringList{};
    QTest::newRow("other letter") << QByteArray("N075.50") << false << QStringList{};
    QTest::newRow("comma") << QByteArray("W075,50") << false << QStringList{};
    QTest::newRow("blank for a digit") << QByteArray("W 75.50") << false << QStringList{};
    QTest::newRow("letter in hundredths") << QByteArray("W075.5x") << false << QStringList{};
    QTest::newRow("sign") << QByteArray("W-75.50") << false << QStringList{};
    // The length argument keeps the NUL byte in the array. The NUL takes the place of the point,
    // so the text is refused.
    QTest::newRow("NUL") << QByteArray("W075\0.50", 8) << false << QStringList{};
}

void LongitudeEntryTest::storedText()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, read);
    QFETCH(QStringList, boxes);

    // isStoredText and boxesForStoredText must agree on every row; for a refused text nothing more
    // is checked.
    QCOMPARE(isStoredText(stored), read);
    const std::optional<Boxes> shown = boxesForStoredText(stored);
    QCOMPARE(shown.has_value(), read);
    if (!shown)
        return;
    QCOMPARE((QStringList{shown->hemisphere, shown->degrees, shown->minutes, shown->seconds,
                          shown->wholeDegrees, shown->hundredths}),
             boxes);
}

// refusal holds the message refusalMessage gives for the refused box, or is empty when the entry
// is taken. On a taken row, the last three columns are the decimal row and the stored text the
// Enter produces.
void LongitudeEntryTest::degreesMinutesSeconds_data()
{
    QTest::addColumn<QString>("hemisphere");
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("refusal");  // empty: taken
    QTest::addColumn<QString>("wholeDegrees");
    QTest::addColumn<QString>("hundredths");
    QTest::addColumn<QString>("text");

    QTest::newRow("seventy-five thirty west") << "W" << "75" << "30" << "00" << ""
        << "075" << "50" << "W075.50";
    QTest::newRow("five fifteen east") << "E" << "5" << "15" << "0" << ""
        << "005" << "25" << "E005.25";
    // 180°59'59" is 180 + 59/60 + 59/3600 = 180.99972 degrees. Each box is within its limit, yet
    // the rounded text is "W181.00", while the decimal row shows the cut values 180 and 99.
    QTest::newRow("largest of each box") << "W" << "180" << "59" << "59" << ""
        << "180" << "99" << "W181.00";
    QTest::newRow("largest east") << "E" << "180" << "0" << "0" << ""
        << "180" << "0" << "E180.00";
    // The boxes show the parts cut as computed in doubles, the text their rounded sum.
    QTest::newRow("whole part below the rounding") << "W" << "" << "4" << "12" << ""
        << "000" << "6" << "W000.07";
    // 18 seconds are 18/3600 = 0.005 degree, exactly half a hundredth, and round up to .01. 17
    // seconds are 0.00472 degree and round down. In both rows the hundredths box shows the cut
    // value, 0.
    QTest::newRow("half a hundredth rounds up") << "W" << "0" << "0" << "18" << ""
        << "000" << "0" << "W000.01";
    QTest::newRow("just below half a hundredth") << "W" << "0" << "0" << "17" << ""
        << "000" << "0" << "W000.00";
    // 9°59'59" is 9.99972 degrees. The text rounds and carries into the degrees, giving "E010.00",
    // while the decimal row keeps the cut values 009 and 99.
    QTest::newRow("rounding carries into the degrees") << "E" << "9" << "59" << "59" << ""
        << "009" << "99" << "E010.00";
    // Empty boxes count as 0. On every taken row the whole degrees have three digits, while the
    // hundredths box is not padded ("0", "6", "50").
    QTest::newRow("empty boxes count as 0") << "E" << "" << "" << "" << ""
        << "000" << "0" << "E000.00";
    QTest::newRow("boxes as opened count as 0") << "W" << " " << " " << " " << ""
        << "000" << "0" << "W000.00";
    QTest::newRow("empty degrees") << "W" << "" << "30" << "0" << ""
        << "000" << "50" << "W000.50";
    QTest::newRow("empty minutes and seconds") << "W" << "75" << "" << " " << ""
        << "075" << "0" << "W075.00";

    // Degrees above 180 are refused, and so are minutes or seconds of 60 or more. When several
    // boxes are out of range, the message names degrees first, then minutes, then seconds.
    QTest::newRow("181 degrees") << "E" << "181" << "0" << "0" << "deg ERROR" << "" << "" << "";
    QTest::newRow("999 degrees") << "W" << "999" << "" << "" << "deg ERROR" << "" << "" << "";
    QTest::newRow("60 minutes") << "E" << "10" << "60" << "0" << "min ERROR" << "" << "" << "";
    QTest::newRow("99 minutes") << "W" << "" << "99" << "" << "min ERROR" << "" << "" << "";
    QTest::newRow("60 seconds") << "E" << "10" << "0" << "60" << "sec ERROR" << "" << "" << "";
    QTest::newRow("degrees checked first") << "E" << "200" << "99" << "99" << "deg ERROR" << "" << "" << "";
    QTest::newRow("minutes before seconds") << "E" << "10" << "99" << "99" << "min ERROR" << "" << "" << "";
}

void LongitudeEntryTest::degreesMinutesSeconds()
{
    QFETCH(QString, hemisphere);
    QFETCH(QString, degrees);
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, refusal);
    QFETCH(QString, wholeDegrees);
    QFETCH(QString, hundredths);
    QFETCH(QString, text);

    const DegreesMinutesSecondsResult entry = enterDegreesMinutesSeconds(hemisphere, degrees, minutes, seconds);
    QCOMPARE(entry.refused.has_value(), !refusal.isEmpty());
    if (entry.refused) {
        QCOMPARE(refusalMessage(*entry.refused), refusal);
        return;
    }
    QCOMPARE(entry.wholeDegrees, wholeDegrees);
    QCOMPARE(entry.hundredths, hundredths);
    QCOMPARE(entry.text, text);
    // A taken entry's text must also pass the stored-text reader, so whatever an Enter stores can
    // be opened again.
    QVERIFY(isStoredText(entry.text.toLatin1()));
}

// The four degree values include the largest, 180, where minutes and seconds can carry the text
// past 180.
void LongitudeEntryTest::everyMinuteAndSecondRoundsToTheNearestHundredth_data()
{
    QTest::addColumn<int>("degrees");
    QTest::newRow("0") << 0;
    QTest::newRow("75") << 75;
    QTest::newRow("179") << 179;
    QTest::newRow("180") << 180;
}

void LongitudeEntryTest::everyMinuteAndSecondRoundsToTheNearestHundredth()
{
    QFETCH(int, degrees);
    // Each degree value gets all 60 × 60 minute and second pairs, 14400 entries in all. Each
    // expected value is counted in integers, so no double enters it.
    for (int m = 0; m < 60; ++m) {
        for (int s = 0; s < 60; ++s) {
            // Counted in whole units: (60 m + s) seconds are (60 m + s) × 100 / 3600
            // hundredths; a half goes up.
            const int tenThousandths = (60 * m + s) * 100;
            // Worked example: m = 4, s = 12 gives tenThousandths = 252 × 100 = 25200, and 25200 /
            // 3600 = 7 remainder 0, so 7 hundredths. m = 0, s = 18 gives 1800, quotient 0; 2 ×
            // 1800 reaches 3600, so it rounds up to 1. At 180°59'59", 18000 + 99 + 1 = 18100,
            // giving "E181.00".
            const int hundredths = degrees * 100 + tenThousandths / 3600
                + (2 * (tenThousandths % 3600) >= 3600 ? 1 : 0);
            const DegreesMinutesSecondsResult entry = enterDegreesMinutesSeconds(
                QStringLiteral("E"), QString::number(degrees), QString::number(m), QString::number(s));
            // The failure message names the minute and second of a refused pair.
            QVERIFY2(!entry.refused, qPrintable(QStringLiteral("%1 %2").arg(m).arg(s)));
            QCOMPARE(entry.text, textOfHundredths(QStringLiteral("E"), hundredths));
            // The decimal row shows the whole degrees and the hundredths cut, never above
            // the exact count, and below it only where the double falls a hair short.
            QCOMPARE(entry.wholeDegrees, QStringLiteral("%1").arg(degrees, 3, 10, QLatin1Char('0')));
            // The cut may fall one short only where the count comes out exact (remainder 0). For 4
            // minutes 12 seconds the box may show 6, although exactly 7 hundredths are meant.
            const int cut = entry.hundredths.toInt();
            QVERIFY(cut == tenThousandths / 3600
                    || (cut == tenThousandths / 3600 - 1 && tenThousandths % 3600 == 0));
        }
    }
}

// outcome holds a DecimalOutcome as an int. On a taken row, degrees echoes the typed whole-degrees
// text as it stands (" 12 ", "075"), and minutes and seconds have two digits. On a NoHundredths
// row only degrees is filled, and on the other refusals all four are empty.
void LongitudeEntryTest::decimal_data()
{
    QTest::addColumn<QString>("hemisphere");
    QTest::addColumn<QString>("wholeDegrees");
    QTest::addColumn<QString>("hundredths");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("degrees");  // for the first row, from NoHundredths on
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("text");

    const int noDegrees = int(DecimalOutcome::NoDegrees);
    const int refused = int(DecimalOutcome::DegreesRefused);
    const int noHundredths = int(DecimalOutcome::NoHundredths);
    const int taken = int(DecimalOutcome::Taken);

    // One typed digit counts as hundredths, not tenths: "5" is .05 degree, which is 3 minutes 0
    // seconds, not 30 minutes.
    QTest::newRow("one digit is hundredths") << "E" << "75" << "5" << taken
        << "75" << "03" << "00" << "E075.05";
    // 0.57 degree is 34.2 minutes: 34 minutes, and 0.2 × 60 = 12 seconds.
    QTest::newRow("57 hundredths") << "W" << "075" << "57" << taken
        << "075" << "34" << "12" << "W075.57";
    // 2 hundredths are 1 min 12 s; the seconds are cut from a double a hair short of 12, and
    // the text still rounds to .02.
    QTest::newRow("02 hundredths show 01 11") << "W" << "075" << "02" << taken
        << "075" << "01" << "11" << "W075.02";
    // 0.99 degree is exactly 59 minutes 24 seconds, yet the seconds box shows 23. As in the 02
    // row, the seconds are cut, whereas the stored-text reader shows 24 for the same hundredths.
    // The hemisphere does not change the boxes.
    QTest::newRow("180.99 west") << "W" << "180" << "99" << taken
        << "180" << "59" << "23" << "W180.99";
    QTest::newRow("180.99 east") << "E" << "180" << "99" << taken
        << "180" << "59" << "23" << "E180.99";
    QTest::newRow("zero") << "E" << "0" << "0" << taken << "0" << "00" << "00" << "E000.00";
    // Outer blanks in both typed boxes are read past, and the text comes out padded: " 12 " and "
    // 40 " give "W012.40".
    QTest::newRow("blanks around") << "W" << " 12 " << " 40 " << taken
        << " 12 " << "24" << "00" << "W012.40";

    // Degrees are checked before the hundredths: 999 with empty hundredths is DegreesRefused, not
    // NoHundredths. An empty or blank degrees box is NoDegrees even when hundredths are typed.
    QTest::newRow("181 degrees") << "E" << "181" << "50" << refused << "" << "" << "" << "";
    QTest::newRow("999 degrees, no hundredths") << "E" << "999" << "" << refused << "" << "" << "" << "";
    QTest::newRow("empty degrees") << "E" << "" << "50" << noDegrees << "" << "" << "" << "";
    QTest::newRow("degrees as opened") << "E" << " " << "50" << noDegrees << "" << "" << "" << "";
    QTest::newRow("empty hundredths") << "E" << "75" << "" << noHundredths << "75" << "" << "" << "";
    QTest::newRow("hundredths as opened") << "W" << "075" << " " << noHundredths << "075" << "" << "" << "";
}

void LongitudeEntryTest::decimal()
{
    QFETCH(QString, hemisphere);
    QFETCH(QString, wholeDegrees);
    QFETCH(QString, hundredths);
    QFETCH(int, outcome);
    QFETCH(QString, degrees);
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(QString, text);

    const DecimalResult entry = enterDecimalDegrees(hemisphere, wholeDegrees, hundredths);
    QCOMPARE(int(entry.outcome), outcome);
    QCOMPARE(entry.degrees, degrees);
    QCOMPARE(entry.minutes, minutes);
    QCOMPARE(entry.seconds, seconds);
    QCOMPARE(entry.text, text);
    // The decimal Enter's degree refusal shows the same message as the degrees, minutes and
    // seconds Enter.
    if (entry.outcome == DecimalOutcome::DegreesRefused)
        QCOMPARE(refusalMessage(RefusedBox::Degrees), QStringLiteral("deg ERROR"));
}

// Three hemisphere and degree pairs, from 0 up to the 180 limit, are each crossed with all 100
// hundredths.
void LongitudeEntryTest::everyStoredHundredthComesBackThroughBothEnters_data()
{
    QTest::addColumn<QString>("hemisphere");
    QTest::addColumn<int>("degrees");
    QTest::newRow("W 0") << "W" << 0;
    QTest::newRow("E 75") << "E" << 75;
    QTest::newRow("W 180") << "W" << 180;
}

void LongitudeEntryTest::everyStoredHundredthComesBackThroughBothEnters()
{
    QFETCH(QString, hemisphere);
    QFETCH(int, degrees);
    // This gives 300 stored texts in all, and each one goes through both Enters.
    for (int h = 0; h < 100; ++h) {
        const QString stored = textOfHundredths(hemisphere, degrees * 100 + h);

        // Typed into the decimal row, with one or two digits of hundredths.
        const QString twoDigits = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        // For h below 10 the two typings differ ("05" and "5") and must give the same text, since
        // one digit is read as hundredths. From 10 on they are the same string.
        for (const QString& typed : {twoDigits, QString::number(h)}) {
            const DecimalResult entry = enterDecimalDegrees(hemisphere, QString::number(degrees), typed);
            QCOMPARE(entry.outcome, DecimalOutcome::Taken);
            QCOMPARE(entry.text, stored);
        }

        // Opened over the stored text, the window shows both rows; Enter on either row
        // stores the same text again.
        const std::optional<Boxes> shown = boxesForStoredText(stored.toLatin1());
        QVERIFY(shown);
        QCOMPARE(shown->hemisphere, hemisphere);
        // The boxes show the stored value to the whole second. One second is 1/3600 degree, about
        // 0.028 hundredth, so rounding to the second moves the sum far less than the half
        // hundredth its own rounding allows, and the stored text comes back.
        const DegreesMinutesSecondsResult first =
            enterDegreesMinutesSeconds(shown->hemisphere, shown->degrees, shown->minutes, shown->seconds);
        QVERIFY(!first.refused);
        QCOMPARE(first.text, stored);
        // The decimal row shows three-digit whole degrees and two-digit hundredths, which the
        // decimal Enter reads back exactly.
        const DecimalResult second = enterDecimalDegrees(shown->hemisphere, shown->wholeDegrees, shown->hundredths);
        QCOMPARE(second.text, stored);
    }
}

// QTEST_APPLESS_MAIN builds a main that runs every private slot of the class without creating an
// application object.
QTEST_APPLESS_MAIN(LongitudeEntryTest)
#include "tst_longitudeentry.moc"
