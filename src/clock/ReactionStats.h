#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvora::clock {

// The bounds of a reaction that counts, in milliseconds: an answer sooner than 100 ms after
// the stimulus cannot have been caused by it (an anticipation), one later than 1.5 s, or none
// at all, is a miss.
inline constexpr std::int64_t kAnticipationBelowMs = 100;
inline constexpr std::int64_t kMissAboveMs = 1500;
// The fewest valid answers a run needs to be kept as the personal equation.
inline constexpr int kKeptRunLeastValid = 10;

enum class ReactionKind { Valid, Anticipation, Miss };

// What a reaction counts as: none (no answer) is a miss; an answer given before the stimulus
// has a negative time and is an anticipation.
ReactionKind reactionKind(std::optional<std::int64_t> reactionMs);

// A run of trials summed up: the counts, and the mean, median and sample standard deviation
// of the valid reactions in milliseconds (0 where there are too few to give one).
struct ReactionSummary {
    int trials = 0;
    int valid = 0;
    int anticipations = 0;
    int misses = 0;
    double meanMs = 0.0;
    double medianMs = 0.0;
    double deviationMs = 0.0;

    // Whether the run has enough valid answers to be kept.
    bool keepable() const { return valid >= kKeptRunLeastValid; }

    bool operator==(const ReactionSummary&) const = default;
};

// The summary of a run: one entry a trial, the reaction in milliseconds or none where the
// stimulus had no answer.
ReactionSummary summarizeReactions(const std::vector<std::optional<std::int64_t>>& reactionsMs);

}  // namespace kelvora::clock
