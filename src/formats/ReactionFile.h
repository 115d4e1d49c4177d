#pragma once

#include "clock/ReactionStats.h"
#include "clock/Utc.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora::clock {

// The file of the kept runs, beside the others in the data folder.
inline constexpr const char* kReactionFileName = "Reaction";

// The most trials a run may have.
inline constexpr int kReactionMostTrials = 100;

// One kept run of reaction trials: when it ended (UTC, to the second) and its summary.
struct ReactionRun {
    UtcDateTime when;
    ReactionSummary summary;

    bool operator==(const ReactionRun& other) const
    {
        return secondsSinceEpoch(when) == secondsSinceEpoch(other.when) && summary == other.summary;
    }
};

// One line of "Reaction" as read: its text as stored (without the line end) and the run it
// holds, none when the line is damaged.
struct ReactionLine {
    std::string text;
    std::optional<ReactionRun> run;
};

// The "Reaction" file: one run a line, fields separated by TAB: the UTC date and time of the
// run ("2026-12-14T01:23:45Z"), the trials, the valid answers, the anticipations, the misses,
// then the mean, the median and the standard deviation of the valid reactions in milliseconds
// ("243.5"); lines end in CR LF. Read tolerantly: LF alone ends a line too, blanks around the
// fields are allowed, blank lines are skipped. Every other line that holds no run (a date that
// is no date, counts that do not add up to the trials, fewer than 10 valid answers, more than
// 100 trials, a time beyond what counts as a reaction, a missing or surplus field) is kept as
// damaged.
std::vector<ReactionLine> parseReactionFile(std::string_view bytes);

// The line a run is written as, without the line end; the times to the tenth of a millisecond.
std::string reactionFileLine(const ReactionRun& run);

// The whole file: each line's text (a damaged one as it was read) and CR LF.
std::string reactionFileText(const std::vector<ReactionLine>& lines);

// The personal equation: the last run the file keeps, none where it keeps no run.
std::optional<ReactionRun> personalEquation(const std::vector<ReactionLine>& lines);

// "2026-12-14T01:23:45Z"
std::string reactionDateText(const UtcDateTime& when);

}  // namespace kelvora::clock
