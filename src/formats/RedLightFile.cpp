/*
 * Reads and writes the two-line "Redlight" file and moves a brightness between the fixed steps.
 * Every brightness read or stepped is snapped to one of kRedLightSteps through nearestStep, so the
 * setting's percent stays on a step whatever the file held.
 */
#include "formats/RedLightFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace kelvora::clock {

namespace {

std::string_view trimmed(std::string_view text)
{
    // The CR is a blank here, so a CR LF line reads the same as an LF line.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The line at index (from 0), without its end; empty where the text has fewer lines.
std::string_view lineAt(std::string_view text, int index)
{
    for (int i = 0; i < index; ++i) {
        const size_t end = text.find('\n');
        // Past the last line the result is empty, which reads as off or as no brightness.
        if (end == std::string_view::npos)
            return {};
        text.remove_prefix(end + 1);
    }
    return text.substr(0, text.find('\n'));
}

bool equalsIgnoringCase(std::string_view text, std::string_view word)
{
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The step nearest to percent; of two as near, the dimmer.
int nearestStep(long percent)
{
    int best = kRedLightSteps.front();
    for (const int step : kRedLightSteps) {
        // The strict < keeps the earlier, dimmer step on a tie: 50 gives 40, 70 gives 60.
        if (std::labs(percent - step) < std::labs(percent - best))
            best = step;
    }
    return best;
}

}  // namespace

RedLightSetting parseRedLightFile(std::string_view text)
{
    RedLightSetting setting;
    setting.on = equalsIgnoringCase(trimmed(lineAt(text, 0)), "on");
    const std::string_view brightness = trimmed(lineAt(text, 1));
    long percent = 0;
    // The whole trimmed line must be digits for the value to be used; "60%" leaves the default.
    const auto [end, error] = std::from_chars(brightness.data(), brightness.data() + brightness.size(), percent);
    if (!brightness.empty() && error == std::errc() && end == brightness.data() + brightness.size())
        setting.brightnessPercent = nearestStep(std::clamp(percent, 0L, 1000L));
    else if (error == std::errc::result_out_of_range)
        setting.brightnessPercent = brightness.front() == '-' ? kRedLightSteps.front() : kRedLightSteps.back();
    return setting;
}

std::string redLightFileText(const RedLightSetting& setting)
{
    // The percent is written as held; the parser snaps it to a step again.
    return std::string(setting.on ? "on" : "off") + "\r\n" + std::to_string(setting.brightnessPercent) + "\r\n";
}

int steppedRedLightPercent(int percent, int steps)
{
    // An off-step percent is snapped first: 50 goes to 40, so -1 gives 20.
    const auto at = std::find(kRedLightSteps.begin(), kRedLightSteps.end(), nearestStep(percent));
    // The index is kept within the array: 100 with +1 is index 5, clamped to 4, and stays 100.
    const long index = std::clamp<long>((at - kRedLightSteps.begin()) + steps, 0, long(kRedLightSteps.size()) - 1);
    return kRedLightSteps[static_cast<size_t>(index)];
}

}  // namespace kelvora::clock
