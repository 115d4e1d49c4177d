// The reader of "Targets": any bytes as a file. Every line that is not blank is kept, a target
// or damaged; the file written back reads as the same lines; a target's own line reads back as
// that target; no target lies outside the sky.

#include "FuzzSupport.h"

#include "formats/TargetsFile.h"

#include <cmath>
#include <string>
#include <string_view>

using namespace kelvora;

namespace {

void checkTarget(const clock::Target& target)
{
    FUZZ_CHECK(std::isfinite(target.rightAscension) && target.rightAscension >= 0.0 && target.rightAscension < 24.0);
    FUZZ_CHECK(std::isfinite(target.declination) && target.declination >= -90.0 && target.declination <= 90.0);
    FUZZ_CHECK(!target.name.empty() && target.name.size() <= 4 * clock::kTargetNameMaxCharacters);
    FUZZ_CHECK(target.name.find('\t') == std::string::npos);
    FUZZ_CHECK(target.name.front() != ' ' && target.name.back() != ' ');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const std::vector<clock::TargetLine> lines = clock::parseTargetsFile(file);

    size_t textBytes = 0;
    for (const clock::TargetLine& line : lines) {
        // A line as stored: never a line end inside, never blank, never more than the file.
        FUZZ_CHECK(line.text.find('\n') == std::string::npos);
        FUZZ_CHECK(line.text.find_first_not_of(" \t") != std::string::npos);
        textBytes += line.text.size();
        if (line.target)
            checkTarget(*line.target);
    }
    FUZZ_CHECK(textBytes <= size);

    // Written back and read again: the same lines, the same targets.
    const std::string written = clock::targetsFileText(lines);
    const std::vector<clock::TargetLine> again = clock::parseTargetsFile(written);
    FUZZ_CHECK(again.size() == lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(again[i].text == lines[i].text || again[i].text + "\r" == lines[i].text);
        FUZZ_CHECK(again[i].target.has_value() == lines[i].target.has_value());
        if (!lines[i].target)
            continue;
        // The target's own line keeps it to the written digits.
        const std::vector<clock::TargetLine> own = clock::parseTargetsFile(clock::targetFileLine(*lines[i].target));
        FUZZ_CHECK(own.size() == 1 && own[0].target);
        FUZZ_CHECK(own[0].target->name == lines[i].target->name);
        FUZZ_CHECK(std::fabs(own[0].target->rightAscension - lines[i].target->rightAscension) <= 0.5e-6 + 1e-12
                   || std::fabs(own[0].target->rightAscension - lines[i].target->rightAscension) >= 24.0 - 1e-6);
        FUZZ_CHECK(std::fabs(own[0].target->declination - lines[i].target->declination) <= 0.5e-5 + 1e-12);
    }
    return 0;
}
