#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kelvora::clock {

// The file Red Light is kept in, beside the others in the data folder.
inline constexpr const char* kRedLightFileName = "Redlight";

// The brightness steps of Red Light, in percent of full red, dimmest first.
inline constexpr std::array<int, 5> kRedLightSteps{20, 40, 60, 80, 100};
// The step of a first Red Light, and of a file that names none.
inline constexpr int kRedLightDefaultPercent = 60;

struct RedLightSetting {
    bool on = false;
    int brightnessPercent = kRedLightDefaultPercent;  // one of kRedLightSteps

    bool operator==(const RedLightSetting&) const = default;
};

// The "Redlight" file: two lines ending in CR LF, "on" or "off", then the brightness in
// percent, e.g. "on\r\n60\r\n".
//
// Read tolerantly: LF alone ends a line too, blanks at either end and the case of "on" and
// "off" do not count, a brightness between the steps is taken to the nearest step and one
// beyond them to the end step. Whatever cannot be read is left at its default: a first line
// that is not "on" reads as off, a missing or unreadable brightness as the default step.
RedLightSetting parseRedLightFile(std::string_view text);

std::string redLightFileText(const RedLightSetting& setting);

// The step one dimmer (steps < 0) or brighter (steps > 0) than percent, kept within the steps.
int steppedRedLightPercent(int percent, int steps);

}  // namespace kelvora::clock
