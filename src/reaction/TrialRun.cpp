/*
 * Keeps one run of reaction trials as a small state machine that the window drives. start() resets
 * it, beginWait() sets when the stimulus is due, and showStimulus() moves it from Waiting to
 * Stimulus. answer() or timeOut() hands a reaction to record(), which either goes back to Waiting
 * or, at the last trial, ends the run and summarizes it. The text methods only read this state.
 */
#include "reaction/TrialRun.h"

#include "reaction/ReactionTexts.h"

namespace kelvora {

void TrialRun::start(int trials)
{
    m_phase = Phase::Waiting;
    m_ending = Ending::Going;
    // A new run counts as too few valid until record() summarizes it at its end, so until then
    // resultText() carries the not-kept note.
    m_keeping = Keeping::TooFewValid;
    m_notWrittenReason.clear();
    m_trialsWanted = trials;
    m_reactions.clear();
    m_summary = {};
}

void TrialRun::beginWait(qint64 nowMsecs, int waitMs)
{
    // After a stop or the last trial the run stays Idle, so a late call cannot start another wait.
    if (!isRunning())
        return;
    m_phase = Phase::Waiting;
    m_dueMsecs = nowMsecs + waitMs;
}

void TrialRun::showStimulus(qint64 utcMsecs)
{
    // Only a waiting run can show a stimulus, and a second call while one is shown keeps the first
    // instant.
    if (m_phase != Phase::Waiting)
        return;
    m_stimulusMsecs = utcMsecs;
    m_phase = Phase::Stimulus;
}

bool TrialRun::answer(qint64 utcMsecs)
{
    switch (m_phase) {
    case Phase::Idle:
        return false;
    case Phase::Waiting:
        // Before the stimulus the reaction is negative by how early the answer came: due at 1000
        // and answered at 850, it is -150.
        record(utcMsecs - m_dueMsecs);
        return true;
    case Phase::Stimulus:
        // Shown at 2000 and answered at 2240, the reaction is 240.
        record(utcMsecs - m_stimulusMsecs);
        return true;
    }
    return false;
}

bool TrialRun::timeOut()
{
    if (m_phase != Phase::Stimulus)
        return false;
    // A miss is stored as an empty reaction, so it counts as a trial done but has no milliseconds.
    record(std::nullopt);
    return true;
}

bool TrialRun::stop()
{
    if (!isRunning())
        return false;
    m_phase = Phase::Idle;
    m_ending = Ending::Stopped;
    return true;
}

void TrialRun::record(std::optional<std::int64_t> reactionMs)
{
    m_reactions.push_back(reactionMs);
    // With 5 trials wanted, the fifth push makes trialsDone() 5, which is not below 5, so the run
    // ends; a run started with zero or fewer trials ends at its first trial.
    if (trialsDone() < m_trialsWanted) {
        // The next wait is begun by the caller at once.
        m_phase = Phase::Waiting;
        return;
    }
    m_phase = Phase::Idle;
    m_ending = Ending::Over;
    m_summary = clock::summarizeReactions(m_reactions);
    // Only here can keeping become Unwritten, the one state from which setWritten() and
    // setNotWritten() act.
    m_keeping = m_summary.keepable() ? Keeping::Unwritten : Keeping::TooFewValid;
}

std::optional<clock::ReactionRun> TrialRun::runToKeep(const QDateTime& ended) const
{
    if (m_ending != Ending::Over || !m_summary.keepable())
        return std::nullopt;
    // The end is split into UTC fields to the whole second, and its milliseconds are dropped.
    const QDateTime utc = ended.toUTC();
    return clock::ReactionRun{{utc.date().year(), utc.date().month(), utc.date().day(), utc.time().hour(),
                               utc.time().minute(), utc.time().second()},
                              m_summary};
}

void TrialRun::setWritten()
{
    if (m_keeping == Keeping::Unwritten)
        m_keeping = Keeping::Written;
}

void TrialRun::setNotWritten(const QString& reason)
{
    // A second report, or one for a run that is not Unwritten, is ignored, so the first reason
    // stays.
    if (m_keeping != Keeping::Unwritten)
        return;
    m_keeping = Keeping::NotWritten;
    m_notWrittenReason = reason;
}

QString TrialRun::trialText(int index) const
{
    // index is zero-based and must be below trialsDone(), while the text numbers the trials from
    // 1.
    return kelvora::trialText(index + 1, m_reactions[static_cast<size_t>(index)]);
}

QStringList TrialRun::trialTexts() const
{
    QStringList texts;
    for (int i = 0; i < trialsDone(); ++i)
        texts << trialText(i);
    return texts;
}

QString TrialRun::resultText() const
{
    QString note;
    switch (m_keeping) {
    case Keeping::TooFewValid:
        note = QStringLiteral("Not kept: a run needs at least %1 valid answers.").arg(clock::kKeptRunLeastValid);
        break;
    case Keeping::Unwritten:
        break;
    case Keeping::Written:
        note = QStringLiteral("Kept in \"Reaction\" as the personal equation.");
        break;
    case Keeping::NotWritten:
        note = QStringLiteral("Not kept: \"Reaction\" could not be written (%1).").arg(m_notWrittenReason);
        break;
    }
    // The summary has no trials until the run is over.
    return kelvora::resultText(m_summary, note);
}

QString TrialRun::statusText() const
{
    switch (m_ending) {
    case Ending::NotStarted:
        break;
    case Ending::Going:
        // After 2 answers of 10 this reads "Trial 3 of 10".
        return QStringLiteral("Trial %1 of %2: watch the area, and answer as it lights up with Space, F9, a click "
                              "on it or a capture.")
            .arg(trialsDone() + 1)
            .arg(m_trialsWanted);
    case Ending::Stopped:
        return QStringLiteral("The run was stopped after %1; nothing of it is kept.")
            .arg(countText(trialsDone(), "trial", "trials"));
    case Ending::Over:
        return QStringLiteral("The run is over.");
    }
    // NotStarted breaks out of the switch to reach this prompt.
    return QStringLiteral("Choose Start, then answer each time the area lights up.");
}

QString TrialRun::stimulusName() const
{
    return isStimulusShown() ? QStringLiteral("Stimulus: bright") : QStringLiteral("Stimulus: dark");
}

QString TrialRun::resultName() const
{
    return QStringLiteral("Result: ") + resultText();
}

QString TrialRun::copyText() const
{
    // Three trials give four lines, with the result last.
    return (trialTexts() << resultText()).join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace kelvora
