/*
 * Builds the Reaction Time window's wording from plain values. Small helpers format milliseconds
 * to a tenth, a zero-padded UTC date and a count with its singular or plural word. The larger
 * functions compose these into a trial's line, a run's result, a kept run's line and the
 * personal-equation line. They read no state and keep none, so they can be called in any order.
 */
#include "reaction/ReactionTexts.h"

namespace kelvora {

QString reactionMsText(double ms)
{
    return QString::number(ms, 'f', 1);
}

QString runDateText(const clock::UtcDateTime& when)
{
    // Each field is padded with zeros to its width: year 987 becomes "0987" and month 3 becomes
    // "03".
    return QStringLiteral("%1-%2-%3 %4:%5:%6 UTC")
        .arg(when.year, 4, 10, QLatin1Char('0'))
        .arg(when.month, 2, 10, QLatin1Char('0'))
        .arg(when.day, 2, 10, QLatin1Char('0'))
        .arg(when.hour, 2, 10, QLatin1Char('0'))
        .arg(when.minute, 2, 10, QLatin1Char('0'))
        .arg(when.second, 2, 10, QLatin1Char('0'));
}

QString countText(int count, const char* one, const char* many)
{
    // Only a count of exactly 1 takes the singular, so zero reads "0 misses".
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

QString trialText(int number, std::optional<std::int64_t> reactionMs)
{
    const QString trial = QStringLiteral("Trial %1: ").arg(number);
    // No value means the stimulus got no answer at all.
    if (!reactionMs)
        return trial + QStringLiteral("no answer, a miss");
    // The Miss case breaks out to the last return, so a value past the miss limit reads, for
    // example, "Trial 7: 1620 ms, a miss".
    switch (clock::reactionKind(reactionMs)) {
    case clock::ReactionKind::Valid:
        return trial + QStringLiteral("%1 ms").arg(*reactionMs);
    case clock::ReactionKind::Anticipation:
        // A negative value is a press before the stimulus, shown as a positive gap: -12 reads "12
        // ms before the stimulus, an anticipation".
        if (*reactionMs < 0)
            return trial + QStringLiteral("%1 ms before the stimulus, an anticipation").arg(-*reactionMs);
        return trial + QStringLiteral("%1 ms, an anticipation").arg(*reactionMs);
    case clock::ReactionKind::Miss:
        break;
    }
    return trial + QStringLiteral("%1 ms, a miss").arg(*reactionMs);
}

QString resultText(const clock::ReactionSummary& summary, const QString& note)
{
    // A summary of zero trials means no run has been made.
    if (summary.trials == 0)
        return QStringLiteral("No run yet.");
    const QString left = QStringLiteral("%1 (under 100 ms) and %2 (over 1.5 s or no answer) left out.")
                             .arg(countText(summary.anticipations, "anticipation", "anticipations"),
                                  countText(summary.misses, "miss", "misses"));
    // With no valid answer there is no mean to show: 20 trials with 3 anticipations and 17 misses
    // read "No valid answer in 20 trials; 3 anticipations (under 100 ms) and 17 misses (over 1.5 s
    // or no answer) left out."
    QString text = summary.valid == 0
        ? QStringLiteral("No valid answer in %1; ").arg(countText(summary.trials, "trial", "trials")) + left
        : QStringLiteral("Mean %1 ms, median %2 ms, standard deviation %3 ms of %4; ")
                  .arg(reactionMsText(summary.meanMs), reactionMsText(summary.medianMs),
                       reactionMsText(summary.deviationMs),
                       countText(summary.valid, "valid answer", "valid answers"))
            + left;
    if (!note.isEmpty())
        text += QLatin1Char(' ') + note;
    return text;
}

QString keptRunText(const clock::ReactionLine& line)
{
    // A line that did not parse into a run is shown as its raw text, decoded as UTF-8.
    if (!line.run)
        return QStringLiteral("Damaged line, kept as it is: ")
            + QString::fromUtf8(line.text.data(), static_cast<qsizetype>(line.text.size()));
    const clock::ReactionSummary& s = line.run->summary;
    // The four strings fill %1 to %4 in one arg call; the integer counts then go through their own
    // arg calls, each of which fills the lowest remaining marker, %5 and then %6.
    return QStringLiteral("%1: mean %2 ms, median %3 ms, standard deviation %4 ms; %5 of %6 trials valid")
        .arg(runDateText(line.run->when), reactionMsText(s.meanMs), reactionMsText(s.medianMs),
             reactionMsText(s.deviationMs))
        .arg(s.valid)
        .arg(s.trials);
}

QString personalEquationText(const std::vector<clock::ReactionLine>& lines)
{
    QString equation;
    if (const std::optional<clock::ReactionRun> run = clock::personalEquation(lines)) {
        equation = QStringLiteral("%1 ms (standard deviation %2 ms), from the run of %3.")
                       .arg(reactionMsText(run->summary.meanMs), reactionMsText(run->summary.deviationMs),
                            runDateText(run->when));
    } else {
        equation = QStringLiteral("none: no run is kept.");
    }
    return QStringLiteral("Personal equation in use: ") + equation;
}

}  // namespace kelvora
