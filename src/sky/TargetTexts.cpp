/*
 * Turns the sky arithmetic's UTF-8 texts into the QStrings the Targets window shows, and turns its
 * boxes' text back into UTF-8. The shown forms pass through withMinusSign. declinationTyped does
 * not, so the declination box can read its own text back.
 */
#include "sky/TargetTexts.h"

#include "clock/SkyPlaces.h"
#include "formats/LatitudeLine.h"
#include "formats/TargetEntry.h"
#include "ui/Text.h"

namespace kelvora::targets {

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

QString rightAscensionShown(double hours)
{
    return fromUtf8(clock::rightAscensionText(hours));
}

QString declinationShown(double degrees)
{
    return withMinusSign(declinationTyped(degrees));
}

QString declinationTyped(double degrees)
{
    return fromUtf8(clock::declinationText(degrees));
}

QString latitudeShown(double degrees)
{
    const QString line = QString::fromStdString(clock::latitudeLine(degrees));
    // A latitude line "N38.90" becomes "N 38.90": its first character, a blank, then the rest.
    return line.left(1) + QLatin1Char(' ') + line.mid(1);
}

QString altitudeShown(double degrees)
{
    // %+.1f always writes a sign and rounds to a tenth. 12.34 gives "+12.3°", and -4 gives "-4.0°"
    // until its hyphen becomes a minus sign.
    return withMinusSign(QString::asprintf("%+.1f\u00b0", degrees));
}

QString hourAngleShown(double radians)
{
    return withMinusSign(QString::fromStdString(clock::hourAngleText(radians)));
}

QString damagedLineShown(const std::string& text)
{
    return fromUtf8(text).replace(QLatin1Char('\t'), QStringLiteral("  "));
}

}  // namespace kelvora::targets
