#pragma once

#include "clock/SkyTargets.h"

#include <QString>

#include <string>

namespace kelvora::targets {

// How the Targets window writes numbers and names: the sky arithmetic's texts, with the
// minus sign U+2212 where a number is negative.

QString fromUtf8(const std::string& text);
std::string toUtf8(const QString& text);

QString rightAscensionShown(double hours);      // "05 55 10.3"
QString declinationShown(double degrees);       // "−16 42 58"
QString declinationTyped(double degrees);       // "-16 42 58", as the box takes it back
QString latitudeShown(double degrees);          // "N 38.90"
QString altitudeShown(double degrees);          // "+12.3°", "−4.0°"
QString hourAngleShown(double radians);         // "+01:02:03", "−00:10:00"

// The text of a damaged line as the table shows it: a tab as two blanks.
QString damagedLineShown(const std::string& text);

}  // namespace kelvora::targets
