#include "formats/LongitudeEntry.h"

#include "clock/NumberFormat.h"
#include "formats/Fields.h"

#include <QByteArray>

#include <cmath>
#include <string>
#include <string_view>

namespace kelvora::longitude {

namespace {

constexpr double kMostDegrees = 180.0;
constexpr double kMostMinutesOrSeconds = 59.0;

QString fromAscii(const std::string& text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

double leadingNumber(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return clock::leadingNumber(formats::viewOf(bytes));
}

std::optional<double> numberIn(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool digits = false;
    bool point = false;
    for (const QChar c : trimmed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    return leadingNumber(trimmed);
}

QString plainNumber(double value)
{
    return QString::number(value, 'g', 15);
}

QString formatted(double value, int minIntDigits, int decimals)
{
    return fromAscii(clock::formatFixed(value, minIntDigits, decimals));
}

bool isStoredText(QByteArrayView text)
{
    if (text.size() < kTextLength)
        return false;
    const auto isDigit = [&](qsizetype i) { return text[i] >= '0' && text[i] <= '9'; };
    return (text[0] == 'W' || text[0] == 'E') && isDigit(1) && isDigit(2) && isDigit(3)
        && text[4] == '.' && isDigit(5) && isDigit(6);
}

std::optional<Boxes> boxesForStoredText(QByteArrayView stored)
{
    if (!isStoredText(stored))
        return std::nullopt;

    Boxes boxes;
    boxes.hemisphere = QString::fromLatin1(stored.first(1));
    boxes.wholeDegrees = QString::fromLatin1(stored.sliced(1, 3));
    boxes.hundredths = QString::fromLatin1(stored.sliced(5, 2));
    boxes.degrees = plainNumber(leadingNumber(boxes.wholeDegrees));

    const double m = leadingNumber(boxes.hundredths) * 60.0 / 100.0;
    const double wholeMinutes = std::floor(m);
    boxes.minutes = plainNumber(wholeMinutes);
    // The nearest whole second shows the multiple of 12 even where the double falls a hair
    // short of it.
    boxes.seconds = plainNumber(std::round((m - wholeMinutes) * 60.0));
    return boxes;
}

QString refusalMessage(RefusedBox box)
{
    switch (box) {
    case RefusedBox::Degrees:
        return QStringLiteral("deg ERROR");
    case RefusedBox::Minutes:
        return QStringLiteral("min ERROR");
    case RefusedBox::Seconds:
        break;
    }
    return QStringLiteral("sec ERROR");
}

DegreesMinutesSecondsResult enterDegreesMinutesSeconds(const QString& hemisphere,
                                                       const QString& degreesBox,
                                                       const QString& minutesBox,
                                                       const QString& secondsBox)
{
    DegreesMinutesSecondsResult result;

    // The degrees are read up to the first character that is no part of a number; the
    // minutes and seconds are checked as whole numbers (anything else counts as 0 there) but
    // counted by their leading number, as the first row has always done.
    const double degrees = leadingNumber(degreesBox);
    if (degrees > kMostDegrees) {
        result.refused = RefusedBox::Degrees;
        return result;
    }
    const double mf = leadingNumber(minutesBox) / 60.0;
    if (numberIn(minutesBox).value_or(0.0) > kMostMinutesOrSeconds) {
        result.refused = RefusedBox::Minutes;
        return result;
    }
    const double sf = leadingNumber(secondsBox) / 60.0 / 60.0;
    if (numberIn(secondsBox).value_or(0.0) > kMostMinutesOrSeconds) {
        result.refused = RefusedBox::Seconds;
        return result;
    }

    // In this order and in doubles: the decimal row shows the whole parts as computed, so
    // 4 minutes 12 seconds give 6 hundredths there while the rounded text ends in .07.
    const double longitude = (degrees + mf) + sf;
    result.wholeDegrees = formatted(std::floor(longitude), 3, 0);
    result.hundredths = plainNumber(std::floor((mf + sf) * 100.0));
    result.text = hemisphere + formatted(longitude, 3, 2);
    return result;
}

DecimalResult enterDecimalDegrees(const QString& hemisphere, const QString& wholeDegreesBox,
                                  const QString& hundredthsBox)
{
    DecimalResult result;

    const std::optional<double> degrees = numberIn(wholeDegreesBox);
    if (!degrees) {
        result.outcome = DecimalOutcome::NoDegrees;
        return result;
    }
    if (*degrees > kMostDegrees) {
        result.outcome = DecimalOutcome::DegreesRefused;
        return result;
    }
    result.degrees = wholeDegreesBox;

    const std::optional<double> h = numberIn(hundredthsBox);
    if (!h) {
        result.outcome = DecimalOutcome::NoHundredths;
        return result;
    }
    // By way of whole minutes and whole seconds, each cut, not rounded: 2 hundredths are
    // 1 minute 11 seconds here, where the double of 12 seconds falls a hair short.
    const double m = *h * 60.0 / 100.0;
    const double wholeMinutes = std::floor(m);
    const double seconds = std::floor((m - wholeMinutes) * 60.0);
    result.minutes = formatted(wholeMinutes, 2, 0);
    result.seconds = formatted(seconds, 2, 0);

    const double longitude = (*degrees + wholeMinutes / 60.0) + (seconds / 60.0) / 60.0;
    result.text = hemisphere + formatted(longitude, 3, 2);
    result.outcome = DecimalOutcome::Taken;
    return result;
}

}  // namespace kelvora::longitude
