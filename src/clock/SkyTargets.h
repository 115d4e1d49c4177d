#pragma once

#include <string>

namespace kelvora::clock {

// A target of the night: a name and its place among the stars, J2000. Its typed entry and its
// line in the "Targets" file are formats/TargetEntry and formats/TargetsFile.
struct Target {
    std::string name;          // UTF-8, 1 to 40 characters, no tab or other control character
    double rightAscension = 0; // hours, from 0 up to 24
    double declination = 0;    // degrees, from -90 to +90
};

inline constexpr int kTargetNameMaxCharacters = 40;

// An angle in whole units, minutes, seconds and a decimal fraction of a second, rounded to
// the last digit shown, as ERFA splits it.
struct SexagesimalParts {
    char sign = '+';
    int units = 0;
    int minutes = 0;
    int seconds = 0;
    int fraction = 0;
};

// Right ascension brought into 0 up to 24 h, to the tenth of a second (fraction: tenths).
SexagesimalParts rightAscensionParts(double hours);

// Declination to the whole second of arc; a value that rounds to zero is "+".
SexagesimalParts declinationParts(double degrees);

}  // namespace kelvora::clock
