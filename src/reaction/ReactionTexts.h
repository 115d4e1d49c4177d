#pragma once

#include "clock/ReactionStats.h"
#include "clock/Utc.h"
#include "formats/ReactionFile.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvora {

// The wording of the Reaction Time window: its trials, results, kept runs and personal
// equation, made from values alone.

// "243.5": milliseconds to the tenth.
QString reactionMsText(double ms);

// "2026-12-14 01:23:45 UTC"
QString runDateText(const clock::UtcDateTime& when);

// "1 trial", "3 trials".
QString countText(int count, const char* one, const char* many);

// One trial as the list of reactions shows it: "Trial 3: 245 ms", "Trial 4: 12 ms before the
// stimulus, an anticipation", "Trial 5: no answer, a miss".
QString trialText(int number, std::optional<std::int64_t> reactionMs);

// A run's result: "No run yet." for a summary of no trials, else its mean, median and
// deviation of the valid answers, what was left out, and the note where there is one.
QString resultText(const clock::ReactionSummary& summary, const QString& note);

// A line of "Reaction" as the list of kept runs shows it; a damaged line as it was read.
QString keptRunText(const clock::ReactionLine& line);

// "Personal equation in use: 251.0 ms (standard deviation 22.5 ms), from the run of
// 2026-12-01 20:00:00 UTC.", or that no run is kept.
QString personalEquationText(const std::vector<clock::ReactionLine>& lines);

}  // namespace kelvora
