#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvora::clock {

// The observer's latitude, stored in "Userlatitude" as "N40.50" CR LF: "N" or "S" (either
// case), then the degrees from 0 to 90. Reads the first field of the line (blanks before it
// skipped, ended by a comma, a blank or the line end); nothing when it is no latitude.
std::optional<double> parseLatitudeLine(std::string_view line);

// "N40.50" or "S33.87": the stored form, degrees to the hundredth, without the line end.
std::string latitudeLine(double degrees);

}  // namespace kelvora::clock
