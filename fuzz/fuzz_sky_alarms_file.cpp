// The reader of "SkyAlarms": any bytes as a file. Every line that is not blank is kept, an
// alarm or damaged; every alarm is one the program can keep; the file written back reads as
// the same lines and alarms; an alarm's own line reads back as that alarm.

#include "FuzzSupport.h"

#include "clock/SkyTargets.h"
#include "formats/SkyAlarmsFile.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace kelvora;

namespace {

void checkAlarm(const clock::SkyAlarm& alarm)
{
    FUZZ_CHECK(std::abs(alarm.offsetMinutes) <= clock::kSkyAlarmMostOffsetMinutes);
    if (!clock::isTargetEvent(alarm.event)) {
        FUZZ_CHECK(alarm.target.empty());
        FUZZ_CHECK(alarm.altitude == 0.0);
        return;
    }
    FUZZ_CHECK(!alarm.target.empty() && alarm.target.size() <= 4 * clock::kTargetNameMaxCharacters);
    FUZZ_CHECK(alarm.target.find('\t') == std::string::npos && alarm.target.find('\n') == std::string::npos
               && alarm.target.find('\r') == std::string::npos);
    FUZZ_CHECK(alarm.target.front() != ' ' && alarm.target.back() != ' ');
    if (alarm.event == clock::SkyEventKind::Rising)
        FUZZ_CHECK(std::isfinite(alarm.altitude) && alarm.altitude >= clock::kSkyAlarmLowestAltitude
                   && alarm.altitude <= clock::kSkyAlarmHighestAltitude);
    else
        FUZZ_CHECK(alarm.altitude == 0.0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const std::vector<clock::SkyAlarmLine> lines = clock::parseSkyAlarmsFile(file);

    size_t textBytes = 0;
    for (const clock::SkyAlarmLine& line : lines) {
        // A line as stored: never a line end inside, never blank, never more than the file.
        FUZZ_CHECK(line.text.find('\n') == std::string::npos);
        FUZZ_CHECK(line.text.find_first_not_of(" \t") != std::string::npos);
        FUZZ_CHECK(file.find(line.text) != std::string_view::npos);
        textBytes += line.text.size();
        if (line.alarm)
            checkAlarm(*line.alarm);
    }
    FUZZ_CHECK(textBytes <= size);

    // Written back and read again: the same lines, the same alarms.
    const std::string written = clock::skyAlarmsFileText(lines);
    const std::vector<clock::SkyAlarmLine> again = clock::parseSkyAlarmsFile(written);
    FUZZ_CHECK(again.size() == lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(again[i].text == lines[i].text || again[i].text + "\r" == lines[i].text);
        FUZZ_CHECK(again[i].alarm.has_value() == lines[i].alarm.has_value());
        if (!lines[i].alarm)
            continue;
        FUZZ_CHECK(*again[i].alarm == *lines[i].alarm);

        // The alarm's own line keeps it, the altitude to its written tenth of a degree.
        const clock::SkyAlarm& alarm = *lines[i].alarm;
        const std::string ownLine = clock::skyAlarmFileLine(alarm);
        FUZZ_CHECK(ownLine.find('\n') == std::string::npos && ownLine.find('\r') == std::string::npos);
        const std::vector<clock::SkyAlarmLine> own = clock::parseSkyAlarmsFile(ownLine);
        FUZZ_CHECK(own.size() == 1 && own[0].text == ownLine && own[0].alarm);
        const clock::SkyAlarm& back = *own[0].alarm;
        FUZZ_CHECK(back.event == alarm.event && back.offsetMinutes == alarm.offsetMinutes && back.on == alarm.on
                   && back.target == alarm.target);
        FUZZ_CHECK(std::fabs(back.altitude - alarm.altitude) <= 0.05 + 1e-9);
        // Written once more, the line stands as it was: the writer's digits are a fixed point.
        FUZZ_CHECK(clock::skyAlarmFileLine(back) == ownLine);
    }
    return 0;
}
