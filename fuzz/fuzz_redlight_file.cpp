// The reader of "Redlight": any bytes as the file. The setting read is on exactly when the
// first line is "on" (blanks and case aside), and its brightness is always one of the five
// steps: the one nearest a second line that is a whole number, the default step otherwise (a
// number too large for the reader's arithmetic reads as the end step, see brightnessNumber).
// Line ends and lines after the second change nothing; what redLightFileText writes is two CR
// LF lines that read back as the same setting; and the stepper agrees with the reader on the
// nearest step and moves along the five.

#include "FuzzSupport.h"

#include "formats/RedLightFile.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

using namespace kelvora;

namespace {

bool isStep(int percent)
{
    return std::find(clock::kRedLightSteps.begin(), clock::kRedLightSteps.end(), percent)
        != clock::kRedLightSteps.end();
}

// The line at index (from 0) without its LF; empty where there are fewer lines.
std::string_view line(std::string_view text, int index)
{
    for (; index > 0; --index) {
        const size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return {};
        text.remove_prefix(end + 1);
    }
    return text.substr(0, text.find('\n'));
}

std::string_view withoutOuterBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// What the second line means for the brightness, told without the reader's arithmetic: a
// whole number (digits, a minus sign in front or not) its value, where below 0 reads as the
// dimmest step and above 1000 (any number of digits) as the brightest. Nothing where the line
// is no whole number, except that one beginning with a number too large for a long integer
// (more than 9223372036854775807, or 8 with a minus sign) reads as the end step on its side,
// whatever follows the digits: the reader takes the parser's "out of range" for the number.
std::optional<long> brightnessNumber(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    const std::string_view rest = digits.substr(std::min(digits.find_first_not_of("0123456789"), digits.size()));
    digits.remove_suffix(rest.size());
    if (digits.empty())
        return std::nullopt;
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    const std::string_view most = negative ? "9223372036854775808" : "9223372036854775807";
    const bool tooLarge = digits.size() > most.size() || (digits.size() == most.size() && digits > most);
    if (tooLarge)
        return negative ? -1L : 1001L;
    if (!rest.empty())
        return std::nullopt;
    if (digits.size() > 4)
        return negative ? -1L : 1001L;
    long value = 0;
    for (const char digit : digits)
        value = value * 10 + (digit - '0');
    return negative ? -value : value;
}

// The step nearest to percent; of two as near, the dimmer.
int nearestStepTo(long percent)
{
    int best = clock::kRedLightSteps.front();
    for (const int step : clock::kRedLightSteps) {
        const long distance = percent > step ? percent - step : step - percent;
        const long bestDistance = percent > best ? percent - best : best - percent;
        if (distance < bestDistance)
            best = step;
    }
    return best;
}

clock::RedLightSetting read(std::string_view text)
{
    return clock::parseRedLightFile(text);
}

std::string replaced(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    for (size_t at = 0;;) {
        const size_t found = text.find(from, at);
        out.append(text.substr(at, found - at));
        if (found == std::string_view::npos)
            return out;
        out.append(to);
        at = found + from.size();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const clock::RedLightSetting setting = read(file);

    // On exactly for a first line of "on" in any case, between any blanks.
    const std::string_view first = withoutOuterBlanks(line(file, 0));
    const bool saysOn = first.size() == 2 && (first[0] == 'o' || first[0] == 'O') && (first[1] == 'n' || first[1] == 'N');
    FUZZ_CHECK(setting.on == saysOn);

    // Always one of the steps: the nearest to a number, the default without one.
    FUZZ_CHECK(isStep(setting.brightnessPercent));
    const std::optional<long> number = brightnessNumber(withoutOuterBlanks(line(file, 1)));
    FUZZ_CHECK(setting.brightnessPercent == (number ? nearestStepTo(*number) : clock::kRedLightDefaultPercent));

    // CR LF or LF alone, and whatever follows the second line, change nothing.
    FUZZ_CHECK(read(replaced(file, "\r\n", "\n")) == setting);
    FUZZ_CHECK(read(replaced(file, "\n", "\r\n")) == setting);
    std::string twoLines(line(file, 0));
    twoLines += '\n';
    twoLines += line(file, 1);
    FUZZ_CHECK(read(twoLines) == setting);

    // Written: "on" or "off" and the step, each on a CR LF line, read back as the same setting
    // and written the same again.
    const std::string written = clock::redLightFileText(setting);
    FUZZ_CHECK(written == std::string(setting.on ? "on" : "off") + "\r\n" + std::to_string(setting.brightnessPercent) + "\r\n");
    FUZZ_CHECK(read(written) == setting);
    FUZZ_CHECK(clock::redLightFileText(read(written)) == written);

    // The stepper takes a number to the step the reader takes it to, and moves along the five
    // from there, never past either end.
    if (number)
        FUZZ_CHECK(clock::steppedRedLightPercent(static_cast<int>(*number), 0) == setting.brightnessPercent);
    const auto index = std::find(clock::kRedLightSteps.begin(), clock::kRedLightSteps.end(), setting.brightnessPercent)
        - clock::kRedLightSteps.begin();
    const long last = static_cast<long>(clock::kRedLightSteps.size()) - 1;
    for (int steps = -6; steps <= 6; ++steps) {
        const long to = std::clamp<long>(index + steps, 0, last);
        FUZZ_CHECK(clock::steppedRedLightPercent(setting.brightnessPercent, steps)
                   == clock::kRedLightSteps[static_cast<size_t>(to)]);
    }
    return 0;
}
