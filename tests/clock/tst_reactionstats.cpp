// A run of reaction trials summed up: which answers count, and the mean, median and sample
// standard deviation of those that do, against Python's statistics module.

#include "clock/ReactionStats.h"

#include <QtTest>

#include <cmath>

using namespace kelvora::clock;

namespace {

using Reactions = std::vector<std::optional<std::int64_t>>;

// Stands for a stimulus left unanswered.
constexpr std::int64_t kNone = -1000000;

// A list of reactions in milliseconds, kNone where there was no answer.
Reactions reactions(std::initializer_list<std::int64_t> ms)
{
    Reactions list;
    for (const std::int64_t value : ms)
        list.push_back(value == kNone ? std::nullopt : std::optional<std::int64_t>(value));
    return list;
}

}  // namespace

Q_DECLARE_METATYPE(Reactions)

class ReactionStatsTest : public QObject {
    Q_OBJECT

private slots:
    void kind_data();
    void kind();
    void summary_data();
    void summary();
};

void ReactionStatsTest::kind_data()
{
    QTest::addColumn<qint64>("ms");  // kNone: no answer
    QTest::addColumn<int>("kind");
    const int valid = int(ReactionKind::Valid);
    const int anticipation = int(ReactionKind::Anticipation);
    const int miss = int(ReactionKind::Miss);
    QTest::newRow("before the stimulus") << qint64(-250) << anticipation;
    QTest::newRow("at the stimulus") << qint64(0) << anticipation;
    QTest::newRow("99 ms") << qint64(99) << anticipation;
    QTest::newRow("100 ms") << qint64(100) << valid;
    QTest::newRow("250 ms") << qint64(250) << valid;
    QTest::newRow("1500 ms") << qint64(1500) << valid;
    QTest::newRow("1501 ms") << qint64(1501) << miss;
    QTest::newRow("no answer") << qint64(kNone) << miss;
}

void ReactionStatsTest::kind()
{
    QFETCH(qint64, ms);
    QFETCH(int, kind);
    const std::optional<std::int64_t> reaction = ms == kNone ? std::nullopt : std::optional<std::int64_t>(ms);
    QCOMPARE(int(reactionKind(reaction)), kind);
}

void ReactionStatsTest::summary_data()
{
    QTest::addColumn<Reactions>("trials");
    QTest::addColumn<int>("valid");
    QTest::addColumn<int>("anticipations");
    QTest::addColumn<int>("misses");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("median");
    QTest::addColumn<double>("deviation");
    QTest::addColumn<bool>("keepable");

    // The expected values are Python 3.11's, computed once over the valid reactions:
    //   python3 -c 'import statistics as s; v=[...]; print(s.mean(v), s.median(v), s.stdev(v))'
    // 233.4 235.0 18.142644668172156
    QTest::newRow("ten valid")
        << reactions({231, 245, 198, 260, 222, 251, 239, 217, 243, 228}) << 10 << 0 << 0 << 233.4 << 235.0
        << 18.142644668172156 << true;
    // The bounds count as valid. 462.8181818181818 388 355.28349755704056
    QTest::newRow("eleven, the bounds included")
        << reactions({100, 1500, 350, 420, 380, 415, 399, 402, 388, 371, 366}) << 11 << 0 << 0 << 462.8181818181818
        << 388.0 << 355.28349755704056 << true;
    // Left out: 50 and -300 (anticipations), 1501 and no answer (misses).
    // 233.9 229.5 27.30262502642069
    QTest::newRow("anticipations and misses left out")
        << reactions({50, -300, 1501, kNone, 212, 233, 251, 199, 287, 240, 226, 219, 264, 208}) << 10 << 2 << 2
        << 233.9 << 229.5 << 27.30262502642069 << true;
    // 287.5 275.0 85.39125638299666: shown, but too few to keep.
    QTest::newRow("even count, too few") << reactions({300, 200, 400, 250}) << 4 << 0 << 0 << 287.5 << 275.0
                                         << 85.39125638299666 << false;
    // One valid answer has no deviation.
    QTest::newRow("one valid") << reactions({250, 99, kNone}) << 1 << 1 << 1 << 250.0 << 250.0 << 0.0 << false;
    QTest::newRow("none answered") << reactions({kNone, kNone}) << 0 << 0 << 2 << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("no trials") << Reactions{} << 0 << 0 << 0 << 0.0 << 0.0 << 0.0 << false;
}

void ReactionStatsTest::summary()
{
    QFETCH(Reactions, trials);
    QFETCH(int, valid);
    QFETCH(int, anticipations);
    QFETCH(int, misses);
    QFETCH(double, mean);
    QFETCH(double, median);
    QFETCH(double, deviation);
    QFETCH(bool, keepable);
    const ReactionSummary summary = summarizeReactions(trials);
    QCOMPARE(summary.trials, int(trials.size()));
    QCOMPARE(summary.valid, valid);
    QCOMPARE(summary.anticipations, anticipations);
    QCOMPARE(summary.misses, misses);
    QVERIFY2(std::fabs(summary.meanMs - mean) < 1e-9, qPrintable(QString::number(summary.meanMs, 'g', 17)));
    QVERIFY2(std::fabs(summary.medianMs - median) < 1e-9, qPrintable(QString::number(summary.medianMs, 'g', 17)));
    QVERIFY2(std::fabs(summary.deviationMs - deviation) < 1e-9,
             qPrintable(QString::number(summary.deviationMs, 'g', 17)));
    QCOMPARE(summary.keepable(), keepable);
}

QTEST_APPLESS_MAIN(ReactionStatsTest)
#include "tst_reactionstats.moc"
