#pragma once

#include "clock/SkyTargets.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvora::clock {

// A target as the user types it into the Targets window's three boxes, and the texts its
// place is shown in there.

// The fields of a target as the user types them.
enum class TargetField { Name, RightAscension, Declination };

// A name as typed, blanks at either end dropped; nothing when it is empty, longer than 40
// characters, not UTF-8, or holds a tab or another control character.
std::optional<std::string> parseTargetName(std::string_view text);

// Right ascension as "hh mm ss.s" (or "hh:mm:ss.s", or hours and decimal minutes) or as
// decimal hours, in hours from 0 up to 24; nothing for anything else.
std::optional<double> parseRightAscension(std::string_view text);

// Declination as "+dd mm ss" (sign optional: "+", "-" or the minus sign U+2212; colons
// allowed) or as decimal degrees, in degrees from -90 to +90; nothing for anything else.
std::optional<double> parseDeclination(std::string_view text);

// What a refused field is told: which field, and the forms it takes.
std::string refusalMessage(TargetField field);

// A target from the three boxes, or the first field refused.
struct TargetEntry {
    std::optional<Target> target;
    TargetField refused = TargetField::Name;  // when there is no target
};
TargetEntry parseTargetEntry(std::string_view name, std::string_view rightAscension,
                             std::string_view declination);

// "05 34 31.9" and "+22 00 52": the forms the entry takes, rounded to the shown digit.
std::string rightAscensionText(double hours);
std::string declinationText(double degrees);

}  // namespace kelvora::clock
