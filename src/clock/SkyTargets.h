#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::clock {

// A target of the night: a name and its place among the stars, J2000.
struct Target {
    std::string name;          // UTF-8, 1 to 40 characters, no tab or other control character
    double rightAscension = 0; // hours, from 0 up to 24
    double declination = 0;    // degrees, from -90 to +90
};

inline constexpr int kTargetNameMaxCharacters = 40;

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

// One line of the "Targets" file as read: its text as stored (without the line end) and the
// target it holds, none when the line is damaged.
struct TargetLine {
    std::string text;
    std::optional<Target> target;
};

// The "Targets" file: one target a line as name TAB right ascension in decimal hours TAB
// declination in decimal degrees, lines ending in CR LF. Read tolerantly: LF alone ends a
// line too, blanks around the numbers are allowed, the numbers may also take the typed forms;
// blank lines are skipped; every other line that holds no target is kept as damaged.
std::vector<TargetLine> parseTargetsFile(std::string_view bytes);

// The line a target is written as, without the line end.
std::string targetFileLine(const Target& target);

// The whole file: each line's text (a damaged one as it was read) and CR LF.
std::string targetsFileText(const std::vector<TargetLine>& lines);

// The observer's latitude, stored in "Userlatitude" as "N40.50" CR LF: "N" or "S" (either
// case), then the degrees from 0 to 90. Reads the first field of the line (blanks before it
// skipped, ended by a comma, a blank or the line end); nothing when it is no latitude.
std::optional<double> parseLatitudeLine(std::string_view line);

// "N40.50" or "S33.87": the stored form, degrees to the hundredth, without the line end.
std::string latitudeLine(double degrees);

// A latitude as typed: as stored ("N40.50", "s33.9", "40.5N") or as signed decimal degrees
// ("-33.87", or with the minus sign U+2212), from -90 to +90.
std::optional<double> parseLatitudeEntry(std::string_view text);

// What a refused latitude is told.
std::string latitudeRefusalMessage();

}  // namespace kelvora::clock
