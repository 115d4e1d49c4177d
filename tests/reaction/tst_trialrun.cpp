// A run of reaction trials without its window or a display: each reaction reckoned from the
// instants handed in (an answer before the stimulus from when it was due, one after it from
// when it reached the display), anticipations and misses left out, a run too short to keep,
// what became of a run over, a run stopped, and the texts the window shows, copies and has
// read out; the kept runs and the personal equation as the window words them.

#include "reaction/ReactionTexts.h"
#include "reaction/TrialRun.h"

#include "formats/ReactionFile.h"

#include <QTimeZone>
#include <QtTest>

using namespace kelvora;

namespace {

// How one trial is answered.
enum class Answer {
    After,   // this many ms after the stimulus reached the display
    Before,  // this many ms before the stimulus was due
    None,    // not at all: the stimulus times out
};

struct Trial {
    Answer answer;
    int ms;
};

using Trials = QList<Trial>;

// 2026-12-14 01:23:45 UTC, when the first wait begins.
constexpr qint64 kFirstWait = 1797211425000;
// The stimulus reaches the display this long after it was due; reactions count from then.
constexpr int kDisplayMs = 17;
constexpr int kAnswerWaitMs = 3000;

// Each wait a little longer than the one before, as random waits differ.
int waitBefore(int trial)
{
    return 2000 + 250 * trial;
}

// Answers each trial as told, the instants moving on as a real run's would.
void play(TrialRun& run, const Trials& trials)
{
    run.start(static_cast<int>(trials.size()));
    qint64 now = kFirstWait;
    for (int i = 0; i < trials.size(); ++i) {
        QVERIFY(run.isRunning());
        run.beginWait(now, waitBefore(i));
        const qint64 due = now + waitBefore(i);
        if (trials[i].answer == Answer::Before) {
            now = due - trials[i].ms;
            QVERIFY(run.answer(now));
            continue;
        }
        run.showStimulus(due + kDisplayMs);
        QVERIFY(run.isStimulusShown());
        if (trials[i].answer == Answer::None) {
            now = due + kDisplayMs + kAnswerWaitMs;
            QVERIFY(run.timeOut());
        } else {
            now = due + kDisplayMs + trials[i].ms;
            QVERIFY(run.answer(now));
        }
    }
    QVERIFY(!run.isRunning());
}

Trials answeredAfter(std::initializer_list<int> delays)
{
    Trials trials;
    for (const int ms : delays)
        trials << Trial{Answer::After, ms};
    return trials;
}

QStringList reactionLines(std::initializer_list<int> delays)
{
    QStringList lines;
    for (const int ms : delays)
        lines << QStringLiteral("Trial %1: %2 ms").arg(lines.size() + 1).arg(ms);
    return lines;
}

const QByteArray kRunA = "2026-12-01T20:00:00Z\t20\t19\t1\t0\t251.0\t248.0\t22.5";
const QByteArray kRunB = "2026-12-10T21:30:00Z\t20\t20\t0\t0\t238.2\t236.0\t19.9";
const QByteArray kDamaged = "2026-12-11 this is no run";

std::vector<clock::ReactionLine> linesOf(const QByteArray& file)
{
    return clock::parseReactionFile(std::string_view(file.constData(), static_cast<size_t>(file.size())));
}

}  // namespace

Q_DECLARE_METATYPE(Trials)

class TrialRunTest : public QObject {
    Q_OBJECT

private slots:
    void runOfTrials_data();
    void runOfTrials();
    void whatBecameOfTheRun_data();
    void whatBecameOfTheRun();
    void stoppedRun_data();
    void stoppedRun();
    void answersOnlyWhileARunGoes();
    void keptRunsAndThePersonalEquation_data();
    void keptRunsAndThePersonalEquation();
};

void TrialRunTest::runOfTrials_data()
{
    QTest::addColumn<Trials>("trials");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("keepable");

    // Mean, median and deviation of the valid reactions from Python 3.11's statistics module:
    //   python3 -c 'import statistics as s; v=[...]; print(s.mean(v), s.median(v), s.stdev(v))'
    // [212, 245, 233, 198, 267, 251, 224, 239, 305, 220]: 239.4 236.0 30.460174362964867
    QTest::newRow("ten valid") << answeredAfter({212, 245, 233, 198, 267, 251, 224, 239, 305, 220})
                               << reactionLines({212, 245, 233, 198, 267, 251, 224, 239, 305, 220})
                               << "Mean 239.4 ms, median 236.0 ms, standard deviation 30.5 ms of 10 valid answers; 0 "
                                  "anticipations (under 100 ms) and 0 misses (over 1.5 s or no answer) left out."
                               << true;
    // The bounds 100 and 1500 count; 99, 0 and an answer before the stimulus are anticipations,
    // 1501 and none misses. Valid: [240, 260, 300, 280, 230, 1500, 100, 270, 250, 255]:
    //   368.5 257.5 401.24839909684096
    QTest::newRow("anticipations and misses left out")
        << Trials{{Answer::After, 240},  {Answer::After, 260},  {Answer::Before, 5},  {Answer::After, 300},
                  {Answer::After, 99},   {Answer::None, 0},     {Answer::After, 280}, {Answer::After, 1501},
                  {Answer::After, 230},  {Answer::After, 1500}, {Answer::After, 100}, {Answer::Before, 0},
                  {Answer::After, 270},  {Answer::After, 250},  {Answer::After, 255}}
        << QStringList{"Trial 1: 240 ms",
                       "Trial 2: 260 ms",
                       "Trial 3: 5 ms before the stimulus, an anticipation",
                       "Trial 4: 300 ms",
                       "Trial 5: 99 ms, an anticipation",
                       "Trial 6: no answer, a miss",
                       "Trial 7: 280 ms",
                       "Trial 8: 1501 ms, a miss",
                       "Trial 9: 230 ms",
                       "Trial 10: 1500 ms",
                       "Trial 11: 100 ms",
                       "Trial 12: 0 ms, an anticipation",
                       "Trial 13: 270 ms",
                       "Trial 14: 250 ms",
                       "Trial 15: 255 ms"}
        << "Mean 368.5 ms, median 257.5 ms, standard deviation 401.2 ms of 10 valid answers; 3 anticipations "
           "(under 100 ms) and 2 misses (over 1.5 s or no answer) left out."
        << true;
    // [318, 402, 276, 355, 289, 341, 367, 301, 330]: 331 330 40.11234224026316
    QTest::newRow("nine valid, too short to keep")
        << (answeredAfter({318, 402, 276, 355, 289, 341, 367, 301, 330}) << Trial{Answer::Before, 40})
        << (reactionLines({318, 402, 276, 355, 289, 341, 367, 301, 330})
            << "Trial 10: 40 ms before the stimulus, an anticipation")
        << "Mean 331.0 ms, median 330.0 ms, standard deviation 40.1 ms of 9 valid answers; 1 anticipation (under "
           "100 ms) and 0 misses (over 1.5 s or no answer) left out. Not kept: a run needs at least 10 valid "
           "answers."
        << false;
    QTest::newRow("no valid answer")
        << Trials{{Answer::None, 0}, {Answer::None, 0}, {Answer::Before, 250}, {Answer::None, 0},
                  {Answer::None, 0}, {Answer::After, 50}, {Answer::None, 0},   {Answer::None, 0},
                  {Answer::None, 0}, {Answer::None, 0}}
        << QStringList{"Trial 1: no answer, a miss",
                       "Trial 2: no answer, a miss",
                       "Trial 3: 250 ms before the stimulus, an anticipation",
                       "Trial 4: no answer, a miss",
                       "Trial 5: no answer, a miss",
                       "Trial 6: 50 ms, an anticipation",
                       "Trial 7: no answer, a miss",
                       "Trial 8: no answer, a miss",
                       "Trial 9: no answer, a miss",
                       "Trial 10: no answer, a miss"}
        << "No valid answer in 10 trials; 2 anticipations (under 100 ms) and 8 misses (over 1.5 s or no answer) "
           "left out. Not kept: a run needs at least 10 valid answers."
        << false;
    // One valid answer has no deviation.
    QTest::newRow("one of each")
        << Trials{{Answer::After, 250}, {Answer::Before, 1200}, {Answer::None, 0}}
        << QStringList{"Trial 1: 250 ms", "Trial 2: 1200 ms before the stimulus, an anticipation",
                       "Trial 3: no answer, a miss"}
        << "Mean 250.0 ms, median 250.0 ms, standard deviation 0.0 ms of 1 valid answer; 1 anticipation (under "
           "100 ms) and 1 miss (over 1.5 s or no answer) left out. Not kept: a run needs at least 10 valid "
           "answers."
        << false;
}

// Each trial's line is the delay its answer came at, the result leaves the anticipations and
// misses out and counts them, a run of fewer than 10 valid answers says it is not kept, and
// Copy and a screen reader get the window's texts.
void TrialRunTest::runOfTrials()
{
    QFETCH(Trials, trials);
    QFETCH(QStringList, lines);
    QFETCH(QString, result);
    QFETCH(bool, keepable);

    TrialRun run;
    play(run, trials);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(run.ending(), TrialRun::Ending::Over);
    QCOMPARE(run.trialsDone(), int(trials.size()));
    QCOMPARE(run.trialTexts(), lines);
    QCOMPARE(run.resultText(), result);
    QCOMPARE(run.resultName(), QStringLiteral("Result: ") + result);
    QCOMPARE(run.statusText(), QStringLiteral("The run is over."));
    QCOMPARE(run.stimulusName(), QStringLiteral("Stimulus: dark"));
    QCOMPARE(run.summary().keepable(), keepable);
    QCOMPARE(run.runToKeep(QDateTime::fromMSecsSinceEpoch(kFirstWait, QTimeZone::utc())).has_value(), keepable);
    QVERIFY(run.canCopy());
    QCOMPARE(run.copyText(), (lines << result).join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void TrialRunTest::whatBecameOfTheRun_data()
{
    QTest::addColumn<Trials>("trials");
    QTest::addColumn<QString>("written");  // "": written, else the system's reason it was not
    QTest::addColumn<QString>("note");     // the result's end

    const Trials ten = answeredAfter({212, 245, 233, 198, 267, 251, 224, 239, 305, 220});
    const Trials nine = answeredAfter({318, 402, 276, 355, 289, 341, 367, 301, 330}) << Trial{Answer::None, 0};
    QTest::newRow("written") << ten << "" << " left out. Kept in \"Reaction\" as the personal equation.";
    QTest::newRow("not written") << ten << "No space left on device"
                                 << " left out. Not kept: \"Reaction\" could not be written (No space left on "
                                    "device).";
    // Nothing was to be written: what the store says does not change the note.
    QTest::newRow("too few, said written") << nine << ""
                                           << " left out. Not kept: a run needs at least 10 valid answers.";
    QTest::newRow("too few, said not written") << nine << "Permission denied"
                                               << " left out. Not kept: a run needs at least 10 valid answers.";
}

// A run over is kept with the UTC date and time it ended at, to the second, and its summary;
// the result ends with what the store made of it.
void TrialRunTest::whatBecameOfTheRun()
{
    QFETCH(Trials, trials);
    QFETCH(QString, written);
    QFETCH(QString, note);

    TrialRun run;
    play(run, trials);
    if (QTest::currentTestFailed())
        return;
    // 00:30:15.750 on New Year's Day, two hours ahead of UTC: 22:30:15 UTC the day before.
    const QDateTime ended(QDate(2027, 1, 1), QTime(0, 30, 15, 750), QTimeZone(7200));
    const std::optional<clock::ReactionRun> kept = run.runToKeep(ended);
    if (run.summary().keepable()) {
        QVERIFY(kept);
        QCOMPARE(clock::reactionDateText(kept->when), std::string("2026-12-31T22:30:15Z"));
        // As Python gave them in runOfTrials' "ten valid".
        QCOMPARE(kept->summary.trials, 10);
        QCOMPARE(kept->summary.valid, 10);
        QCOMPARE(reactionMsText(kept->summary.meanMs), QStringLiteral("239.4"));
        QCOMPARE(reactionMsText(kept->summary.medianMs), QStringLiteral("236.0"));
        QCOMPARE(reactionMsText(kept->summary.deviationMs), QStringLiteral("30.5"));
    } else {
        QVERIFY(!kept);
    }
    if (written.isEmpty())
        run.setWritten();
    else
        run.setNotWritten(written);
    QVERIFY2(run.resultText().endsWith(note), qPrintable(run.resultText()));
    QVERIFY(run.resultName().endsWith(note));
    QVERIFY(run.copyText().endsWith(note + QLatin1Char('\n')));
}

void TrialRunTest::stoppedRun_data()
{
    QTest::addColumn<int>("answered");  // trials answered before the stop
    QTest::addColumn<QString>("status");

    QTest::newRow("at once") << 0 << "The run was stopped after 0 trials; nothing of it is kept.";
    QTest::newRow("after one") << 1 << "The run was stopped after 1 trial; nothing of it is kept.";
    QTest::newRow("after three") << 3 << "The run was stopped after 3 trials; nothing of it is kept.";
}

// Where the run stands, trial by trial, and a run stopped: nothing of it to keep, no result,
// its trials still to be copied.
void TrialRunTest::stoppedRun()
{
    QFETCH(int, answered);
    QFETCH(QString, status);

    TrialRun run;
    QCOMPARE(run.statusText(), QStringLiteral("Choose Start, then answer each time the area lights up."));
    QCOMPARE(run.resultText(), QStringLiteral("No run yet."));
    QCOMPARE(run.stimulusName(), QStringLiteral("Stimulus: dark"));
    QVERIFY(!run.canCopy());

    run.start(12);
    QStringList lines;
    qint64 now = kFirstWait;
    for (int i = 0; i < answered; ++i) {
        run.beginWait(now, 2500);
        const QString going = QStringLiteral("Trial %1 of 12: watch the area, and answer as it lights up with "
                                             "Space, F9, a click on it or a capture.")
                                  .arg(i + 1);
        QCOMPARE(run.statusText(), going);
        QCOMPARE(run.stimulusName(), QStringLiteral("Stimulus: dark"));
        run.showStimulus(now + 2500);
        QCOMPARE(run.stimulusName(), QStringLiteral("Stimulus: bright"));
        QCOMPARE(run.statusText(), going);
        QVERIFY(!run.canCopy());
        now += 2500 + 300 + i;
        QVERIFY(run.answer(now));
        lines << QStringLiteral("Trial %1: %2 ms").arg(i + 1).arg(300 + i);
    }
    run.beginWait(now, 2500);
    QVERIFY(run.stop());
    QVERIFY(!run.isRunning());
    QCOMPARE(run.ending(), TrialRun::Ending::Stopped);
    QCOMPARE(run.statusText(), status);
    QCOMPARE(run.stimulusName(), QStringLiteral("Stimulus: dark"));
    QCOMPARE(run.resultText(), QStringLiteral("No run yet."));
    QCOMPARE(run.trialTexts(), lines);
    QVERIFY(!run.runToKeep(QDateTime::fromMSecsSinceEpoch(now, QTimeZone::utc())));
    QCOMPARE(run.canCopy(), answered > 0);
    if (answered > 0)
        QCOMPARE(run.copyText(), (lines << QStringLiteral("No run yet.")).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    QVERIFY(!run.stop());
    QVERIFY(!run.answer(now + 10));
    QCOMPARE(run.trialsDone(), answered);
}

// Nothing is answered before a run or after it, a stimulus times out only while shown, and a
// new run begins empty.
void TrialRunTest::answersOnlyWhileARunGoes()
{
    TrialRun run;
    QVERIFY(!run.answer(kFirstWait));
    QVERIFY(!run.timeOut());
    run.showStimulus(kFirstWait);
    QVERIFY(!run.isStimulusShown());
    QVERIFY(!run.stop());

    run.start(10);
    run.beginWait(kFirstWait, 4000);
    QVERIFY(!run.timeOut());
    QCOMPARE(run.trialsDone(), 0);
    // Shown 40 ms late: the answer counts from the display, not from when it was due.
    run.showStimulus(kFirstWait + 4040);
    QVERIFY(run.answer(kFirstWait + 4040 + 233));
    QCOMPARE(run.reactions().front(), std::optional<std::int64_t>(233));
    QVERIFY(!run.timeOut());

    play(run, answeredAfter({212, 245, 233, 198, 267, 251, 224, 239, 305, 220}));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!run.answer(kFirstWait + 100000));
    QVERIFY(!run.timeOut());
    run.setWritten();
    QVERIFY(run.resultText().endsWith(QStringLiteral("Kept in \"Reaction\" as the personal equation.")));

    run.start(10);
    QVERIFY(run.isRunning());
    QCOMPARE(run.trialsDone(), 0);
    QVERIFY(run.trialTexts().isEmpty());
    QCOMPARE(run.summary(), clock::ReactionSummary{});
    QCOMPARE(run.resultText(), QStringLiteral("No run yet."));
    QVERIFY(!run.canCopy());
    QVERIFY(!run.runToKeep(QDateTime::fromMSecsSinceEpoch(kFirstWait, QTimeZone::utc())));
}

void TrialRunTest::keptRunsAndThePersonalEquation_data()
{
    QTest::addColumn<QByteArray>("file");  // "Reaction"
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("equation");

    const QString runA = QStringLiteral("2026-12-01 20:00:00 UTC: mean 251.0 ms, median 248.0 ms, standard "
                                        "deviation 22.5 ms; 19 of 20 trials valid");
    const QString runB = QStringLiteral("2026-12-10 21:30:00 UTC: mean 238.2 ms, median 236.0 ms, standard "
                                        "deviation 19.9 ms; 20 of 20 trials valid");
    const QString damaged = QStringLiteral("Damaged line, kept as it is: 2026-12-11 this is no run");
    const QString none = QStringLiteral("Personal equation in use: none: no run is kept.");
    const QString equationA = QStringLiteral("Personal equation in use: 251.0 ms (standard deviation 22.5 ms), from "
                                             "the run of 2026-12-01 20:00:00 UTC.");
    const QString equationB = QStringLiteral("Personal equation in use: 238.2 ms (standard deviation 19.9 ms), from "
                                             "the run of 2026-12-10 21:30:00 UTC.");

    QTest::newRow("none kept") << QByteArray() << QStringList() << none;
    QTest::newRow("only a damaged line") << kDamaged + "\r\n" << QStringList{damaged} << none;
    QTest::newRow("one run") << kRunA + "\r\n" << QStringList{runA} << equationA;
    QTest::newRow("the last run is the equation") << kRunA + "\r\n" + kDamaged + "\r\n" + kRunB + "\r\n"
                                                  << QStringList{runA, damaged, runB} << equationB;
    QTest::newRow("a damaged line last") << kRunB + "\r\n" + kRunA + "\r\n" + kDamaged + "\r\n"
                                         << QStringList{runB, runA, damaged} << equationA;
}

void TrialRunTest::keptRunsAndThePersonalEquation()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, listed);
    QFETCH(QString, equation);

    const std::vector<clock::ReactionLine> lines = linesOf(file);
    QStringList texts;
    for (const clock::ReactionLine& line : lines)
        texts << keptRunText(line);
    QCOMPARE(texts, listed);
    QCOMPARE(personalEquationText(lines), equation);
}

QTEST_APPLESS_MAIN(TrialRunTest)
#include "tst_trialrun.moc"
