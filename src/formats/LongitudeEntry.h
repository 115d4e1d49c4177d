#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace kelvora {

// The rules of the longitude entry, apart from the window that shows them: how the stored
// longitude text ("W075.50") is laid out and read back into the boxes, and how each of the two
// Enters turns the texts of its boxes into a longitude text or refuses them. Plain functions of
// the box texts: they touch no widget and no file.
namespace longitude {

// The stored longitude text: hemisphere, three degree digits, the point, two hundredths.
inline constexpr qsizetype kTextLength = 7;

// The leading number of a box text: leading blanks, an optional sign, digits and at most one
// point, read up to the first character that cannot continue it; a text that starts with no
// number gives 0 (an empty box counts as 0).
double leadingNumber(const QString& text);

// The whole box text read as a number: digits with at most one point, blanks around them
// allowed. Nothing for an empty box, a blank one, or one that holds anything else.
std::optional<double> numberIn(const QString& text);

// A number as the boxes show it without a pattern: 75, 6, 0.
QString plainNumber(double value);

// value with at least minIntDigits digits before the point and `decimals` after it, the way
// the clock's display patterns write it: "000" is (3, 0), "00" is (2, 0), "0##.00" is (3, 2).
QString formatted(double value, int minIntDigits, int decimals);

// Whether a stored text has the layout the window reads by position: "W" or "E", three
// digits, the point, two digits. Anything after the seventh character is not read.
bool isStoredText(QByteArrayView text);

// The texts of the window's boxes for a longitude: the degrees, minutes and seconds row
// (Text1, Text2, Text3) and the decimal row (Text4 whole degrees, Text5 hundredths).
struct Boxes {
    QString hemisphere;
    QString degrees;
    QString minutes;
    QString seconds;
    QString wholeDegrees;
    QString hundredths;
};

// What the window shows when it opens over a stored text, or nothing when the text does not
// have the stored layout (the window then stays as it starts). The decimal row holds the
// stored digits as they are; the first row the same longitude in whole degrees, minutes and
// the nearest whole second (hundredths of a degree are whole multiples of 12 seconds).
std::optional<Boxes> boxesForStoredText(QByteArrayView stored);

// The box an entry is refused for; the window empties it and shows refusalMessage().
enum class RefusedBox { Degrees, Minutes, Seconds };

// "deg ERROR", "min ERROR", "sec ERROR".
QString refusalMessage(RefusedBox box);

// The degrees, minutes and seconds Enter. Degrees above 180 are refused first, then minutes
// above 59, then seconds above 59; each box is checked on its own, so 180° 59′ 59″ is taken
// (as W181.00). Empty or blank boxes count as 0.
struct DegreesMinutesSecondsResult {
    std::optional<RefusedBox> refused;
    // When taken: the decimal row's new texts and the longitude text to store and show.
    QString wholeDegrees;
    QString hundredths;
    QString text;
};
DegreesMinutesSecondsResult enterDegreesMinutesSeconds(const QString& hemisphere,
                                                       const QString& degreesBox,
                                                       const QString& minutesBox,
                                                       const QString& secondsBox);

// The decimal Enter, which goes step by step and may stop half way:
enum class DecimalOutcome {
    NoDegrees,       // the degrees box holds no number: the entry ends without a word
    DegreesRefused,  // degrees above 180: "deg ERROR"
    NoHundredths,    // the degrees were copied to the first row, then the hundredths box
                     // held no number: the entry ends there without a word
    Taken,           // every text below is set
};
struct DecimalResult {
    DecimalOutcome outcome = DecimalOutcome::NoDegrees;
    // From NoHundredths on: the degrees as typed, for the first row's degrees box.
    QString degrees;
    // When taken: the first row's minutes and seconds ("34", "12") and the longitude text.
    QString minutes;
    QString seconds;
    QString text;
};
DecimalResult enterDecimalDegrees(const QString& hemisphere, const QString& wholeDegreesBox,
                                  const QString& hundredthsBox);

}  // namespace longitude

}  // namespace kelvora
