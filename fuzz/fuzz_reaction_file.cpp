// The reader of "Reaction": any bytes as a file. Every line that is not blank is kept, a run
// or damaged; every run is one the program could have kept; the file written back reads as
// the same lines and runs; a run's own line reads back as that run, to its written tenth of a
// millisecond; the personal equation is the last run.

#include "FuzzSupport.h"

#include "formats/ReactionFile.h"

#include <cmath>
#include <string>
#include <string_view>

using namespace kelvora;

namespace {

void checkRun(const clock::ReactionRun& run)
{
    const clock::ReactionSummary& s = run.summary;
    FUZZ_CHECK(s.trials <= clock::kReactionMostTrials && s.valid >= clock::kKeptRunLeastValid);
    FUZZ_CHECK(s.anticipations >= 0 && s.misses >= 0 && s.valid + s.anticipations + s.misses == s.trials);
    FUZZ_CHECK(std::isfinite(s.meanMs) && s.meanMs >= 100.0 && s.meanMs <= 1500.0);
    FUZZ_CHECK(std::isfinite(s.medianMs) && s.medianMs >= 100.0 && s.medianMs <= 1500.0);
    FUZZ_CHECK(std::isfinite(s.deviationMs) && s.deviationMs >= 0.0 && s.deviationMs <= 1400.0);
    FUZZ_CHECK(run.when.month >= 1 && run.when.month <= 12 && run.when.day >= 1 && run.when.day <= 31);
    FUZZ_CHECK(run.when.hour <= 23 && run.when.minute <= 59 && run.when.second <= 59);
}

bool near(double a, double b)
{
    return std::fabs(a - b) <= 0.05 + 1e-9;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const std::vector<clock::ReactionLine> lines = clock::parseReactionFile(file);

    size_t textBytes = 0;
    const clock::ReactionRun* last = nullptr;
    for (const clock::ReactionLine& line : lines) {
        // A line as stored: never a line end inside, never blank, never more than the file.
        FUZZ_CHECK(line.text.find('\n') == std::string::npos);
        FUZZ_CHECK(line.text.find_first_not_of(" \t") != std::string::npos);
        FUZZ_CHECK(file.find(line.text) != std::string_view::npos);
        textBytes += line.text.size();
        if (line.run) {
            checkRun(*line.run);
            last = &*line.run;
        }
    }
    FUZZ_CHECK(textBytes <= size);
    const std::optional<clock::ReactionRun> equation = clock::personalEquation(lines);
    FUZZ_CHECK(equation.has_value() == (last != nullptr));
    if (equation)
        FUZZ_CHECK(*equation == *last);

    // Written back and read again: the same lines, the same runs.
    const std::string written = clock::reactionFileText(lines);
    const std::vector<clock::ReactionLine> again = clock::parseReactionFile(written);
    FUZZ_CHECK(again.size() == lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(again[i].text == lines[i].text || again[i].text + "\r" == lines[i].text);
        FUZZ_CHECK(again[i].run.has_value() == lines[i].run.has_value());
        if (!lines[i].run)
            continue;
        FUZZ_CHECK(*again[i].run == *lines[i].run);

        // The run's own line keeps it, the times to their written tenth of a millisecond.
        const clock::ReactionRun& run = *lines[i].run;
        const std::string ownLine = clock::reactionFileLine(run);
        FUZZ_CHECK(ownLine.find('\n') == std::string::npos && ownLine.find('\r') == std::string::npos);
        const std::vector<clock::ReactionLine> own = clock::parseReactionFile(ownLine);
        FUZZ_CHECK(own.size() == 1 && own[0].text == ownLine && own[0].run);
        const clock::ReactionRun& back = *own[0].run;
        FUZZ_CHECK(clock::reactionDateText(back.when) == clock::reactionDateText(run.when));
        FUZZ_CHECK(back.summary.trials == run.summary.trials && back.summary.valid == run.summary.valid
                   && back.summary.anticipations == run.summary.anticipations
                   && back.summary.misses == run.summary.misses);
        FUZZ_CHECK(near(back.summary.meanMs, run.summary.meanMs) && near(back.summary.medianMs, run.summary.medianMs)
                   && near(back.summary.deviationMs, run.summary.deviationMs));
        // Written once more, the line stands as it was: the writer's digits are a fixed point.
        FUZZ_CHECK(clock::reactionFileLine(back) == ownLine);
    }
    return 0;
}
