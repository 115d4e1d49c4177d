#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvora::clock {

// A latitude as typed: as stored ("N40.50", "s33.9", "40.5N") or as signed decimal degrees
// ("-33.87", or with the minus sign U+2212), from -90 to +90.
std::optional<double> parseLatitudeEntry(std::string_view text);

// What a refused latitude is told.
std::string latitudeRefusalMessage();

}  // namespace kelvora::clock
