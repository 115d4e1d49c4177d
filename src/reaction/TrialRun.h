#pragma once

#include "clock/ReactionStats.h"
#include "formats/ReactionFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvora {

// A run of reaction trials without its window: how many trials it has, the reaction of each
// one answered, whether it waits for the next stimulus or shows one, its summary once over,
// what became of it, and every text the window shows of it. The window reads the clock,
// runs the timers, lights the area and draws these texts; the run only keeps the instants it
// is handed (milliseconds since 1970, UTC) and reckons the reactions from them.
class TrialRun {
public:
    enum class Phase {
        Idle,      // no run goes: none yet, or the last one is over or was stopped
        Waiting,   // the next stimulus is due
        Stimulus,  // the stimulus is shown, waiting for its answer
    };

    // How the last run ended.
    enum class Ending { NotStarted, Going, Stopped, Over };

    // What became of a run over, as far as "Reaction" goes.
    enum class Keeping {
        TooFewValid,  // fewer valid answers than a kept run needs
        Unwritten,    // enough, and not yet written
        Written,      // kept in "Reaction"
        NotWritten,   // the file could not be written
    };

    Phase phase() const { return m_phase; }
    Ending ending() const { return m_ending; }
    Keeping keeping() const { return m_keeping; }
    bool isRunning() const { return m_phase != Phase::Idle; }
    bool isStimulusShown() const { return m_phase == Phase::Stimulus; }
    int trialsWanted() const { return m_trialsWanted; }
    int trialsDone() const { return static_cast<int>(m_reactions.size()); }
    // One a trial done: the reaction in milliseconds (negative before the stimulus), none where
    // the stimulus had no answer.
    const std::vector<std::optional<std::int64_t>>& reactions() const { return m_reactions; }
    // The run's summary once it is over; no trials while it goes, after a stop or before any.
    const clock::ReactionSummary& summary() const { return m_summary; }

    // A new run of this many trials; what the last one had is gone. The first wait is begun
    // by the caller.
    void start(int trials);
    // The wait for the next stimulus begins at an instant, the stimulus due waitMs later.
    // Called after start() and after each answer that leaves the run going.
    void beginWait(qint64 nowMsecs, int waitMs);
    // The stimulus reached the display at this instant.
    void showStimulus(qint64 utcMsecs);
    // An answer at an instant, taken while a run goes (true): before the stimulus it counts
    // by how much sooner it came than the stimulus was due, after it from the instant it was
    // shown. The last trial ends the run.
    bool answer(qint64 utcMsecs);
    // The shown stimulus had no answer in time: a miss (true); false where none is shown.
    bool timeOut();
    // Ends a going run before its last trial: nothing of it is kept (true).
    bool stop();

    // The run over as "Reaction" keeps it, ended at an instant: none where it is not over
    // or has too few valid answers.
    std::optional<clock::ReactionRun> runToKeep(const QDateTime& ended) const;
    // What writing the run to "Reaction" came to: written, or not, with the system's reason.
    void setWritten();
    void setNotWritten(const QString& reason);

    // The list of reactions, a line a trial.
    QString trialText(int index) const;
    QStringList trialTexts() const;
    // "No run yet." until a run is over, then its result with what became of it.
    QString resultText() const;
    // Where the run stands: how to begin, the trial going, or how it ended.
    QString statusText() const;
    // What a screen reader hears of the stimulus area and of the result.
    QString stimulusName() const;
    QString resultName() const;

    // Copy is offered once a run has ended with at least one trial; it copies every trial's
    // line and the result, each ending in a line feed.
    bool canCopy() const { return !isRunning() && !m_reactions.empty(); }
    QString copyText() const;

private:
    void record(std::optional<std::int64_t> reactionMs);

    Phase m_phase = Phase::Idle;
    Ending m_ending = Ending::NotStarted;
    Keeping m_keeping = Keeping::TooFewValid;
    QString m_notWrittenReason;
    int m_trialsWanted = 0;
    std::vector<std::optional<std::int64_t>> m_reactions;
    clock::ReactionSummary m_summary;
    qint64 m_dueMsecs = 0;       // while waiting: when the stimulus is due
    qint64 m_stimulusMsecs = 0;  // while shown: when its frame reached the display
};

}  // namespace kelvora
