#include "clock/ReactionStats.h"

#include <algorithm>
#include <cmath>

namespace kelvora::clock {

ReactionKind reactionKind(std::optional<std::int64_t> reactionMs)
{
    if (!reactionMs || *reactionMs > kMissAboveMs)
        return ReactionKind::Miss;
    if (*reactionMs < kAnticipationBelowMs)
        return ReactionKind::Anticipation;
    return ReactionKind::Valid;
}

ReactionSummary summarizeReactions(const std::vector<std::optional<std::int64_t>>& reactionsMs)
{
    ReactionSummary summary;
    std::vector<double> valid;
    for (const std::optional<std::int64_t>& reaction : reactionsMs) {
        ++summary.trials;
        switch (reactionKind(reaction)) {
        case ReactionKind::Valid:
            valid.push_back(static_cast<double>(*reaction));
            break;
        case ReactionKind::Anticipation:
            ++summary.anticipations;
            break;
        case ReactionKind::Miss:
            ++summary.misses;
            break;
        }
    }
    summary.valid = static_cast<int>(valid.size());
    if (valid.empty())
        return summary;

    double sum = 0.0;
    for (const double ms : valid)
        sum += ms;
    summary.meanMs = sum / static_cast<double>(valid.size());

    std::sort(valid.begin(), valid.end());
    const size_t middle = valid.size() / 2;
    summary.medianMs = valid.size() % 2 == 1 ? valid[middle] : (valid[middle - 1] + valid[middle]) / 2.0;

    if (valid.size() >= 2) {
        double squares = 0.0;
        for (const double ms : valid)
            squares += (ms - summary.meanMs) * (ms - summary.meanMs);
        summary.deviationMs = std::sqrt(squares / static_cast<double>(valid.size() - 1));
    }
    return summary;
}

}  // namespace kelvora::clock
