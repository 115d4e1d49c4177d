// The search the night's events are found by, on a function whose crossings are known in
// closed form: a sine with a period of one day, like an altitude through a day. Its crossings
// of a level and its turning points against the arcsine, a peak that lies wholly between two
// samples still caught, and only the crossings within the span kept.

#include "clock/SkyCrossings.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using namespace kelvora::clock;

namespace {

// A Julian Date in 2026, at which the sine rises through nought.
constexpr double kZero = 2461000.5;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kSecond = 1.0 / 86400.0;

double wave(double jd)
{
    return std::sin(kTwoPi * (jd - kZero));
}

// The first instant of the day after kZero at which the sine rises through a level, and the
// one at which it falls through it, as fractions of the day.
double risingAt(double level)
{
    const double phase = std::asin(level);
    return (phase < 0 ? kTwoPi + phase : phase) / kTwoPi;
}

double fallingAt(double level)
{
    return (std::numbers::pi - std::asin(level)) / kTwoPi;
}

struct Expected {
    double at;  // fraction of the day after kZero
    bool rising;
};

using ExpectedCrossings = QList<Expected>;

}  // namespace

Q_DECLARE_METATYPE(ExpectedCrossings)

class SkyCrossingsTest : public QObject {
    Q_OBJECT

private slots:
    void crossings_data();
    void crossings();
    void turningPoint_data();
    void turningPoint();
    void samplesCoverTheSpanInOrder();
};

void SkyCrossingsTest::crossings_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("from");  // the span, fractions of the day after kZero
    QTest::addColumn<double>("to");
    QTest::addColumn<ExpectedCrossings>("expected");

    QTest::newRow("half up") << 0.5 << 0.0 << 1.0
                             << ExpectedCrossings{{risingAt(0.5), true}, {fallingAt(0.5), false}};
    QTest::newRow("below nought") << -0.3 << 0.0 << 1.0
                                  << ExpectedCrossings{{fallingAt(-0.3), false}, {risingAt(-0.3), true}};
    // Above the level for about two minutes around the peak at 0.25, which lies halfway
    // between two samples: no even sample is above it.
    const double nearTop = 1.0 - 1e-5;
    QTest::newRow("a peak between two samples")
        << nearTop << 0.25 - 3.5 * kSampleDays << 0.75
        << ExpectedCrossings{{risingAt(nearTop), true}, {fallingAt(nearTop), false}};
    QTest::newRow("never reached") << 1.5 << 0.0 << 1.0 << ExpectedCrossings{};
    // The rising at 1/12 lies before the span, the setting at 5/12 within it.
    QTest::newRow("only those within the span") << 0.5 << 0.2 << 0.6
                                                << ExpectedCrossings{{fallingAt(0.5), false}};
    QTest::newRow("over two days") << 0.5 << 0.0 << 2.0
                                   << ExpectedCrossings{{risingAt(0.5), true},
                                                        {fallingAt(0.5), false},
                                                        {1 + risingAt(0.5), true},
                                                        {1 + fallingAt(0.5), false}};
}

// Each crossing is found once, in order, with its direction, within a hundredth of a second.
void SkyCrossingsTest::crossings()
{
    QFETCH(double, level);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(ExpectedCrossings, expected);

    const double start = kZero + from;
    const double end = kZero + to;
    const std::vector<Sample> samples = samplesOf(wave, start, end);
    if (QTest::currentDataTag() == QLatin1String("a peak between two samples")) {
        for (int i = -1; start + i * kSampleDays <= end + kSampleDays; ++i)
            QVERIFY(wave(start + i * kSampleDays) < level);
    }
    const std::vector<Crossing> found = crossingsOf(wave, samples, level, start, end);
    QCOMPARE(found.size(), size_t(expected.size()));
    for (size_t i = 0; i < found.size(); ++i) {
        const double error = (found[i].at - (kZero + expected[qsizetype(i)].at)) / kSecond;
        QVERIFY2(std::fabs(error) < 0.01, qPrintable(QStringLiteral("crossing %1 off by %2 s").arg(i).arg(error)));
        QCOMPARE(found[i].rising, expected[qsizetype(i)].rising);
    }
}

void SkyCrossingsTest::turningPoint_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("highest");
    QTest::addColumn<double>("at");
    QTest::addColumn<double>("value");

    QTest::newRow("the top, in the middle") << 0.2 << 0.3 << true << 0.25 << 1.0;
    QTest::newRow("the top, near one end") << 0.245 << 0.26 << true << 0.25 << 1.0;
    QTest::newRow("the bottom") << 0.74 << 0.78 << false << 0.75 << -1.0;
}

// Golden-section search: within half a second of the true extreme.
void SkyCrossingsTest::turningPoint()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, highest);
    QFETCH(double, at);
    QFETCH(double, value);

    const Sample found = kelvora::clock::turningPoint(wave, kZero + from, kZero + to, highest);
    QVERIFY2(std::fabs(found.at - (kZero + at)) < 0.5 * kSecond,
             qPrintable(QString::number((found.at - (kZero + at)) / kSecond)));
    QVERIFY(std::fabs(found.value - value) < 1e-9);
    QCOMPARE(found.value, wave(found.at));
}

// Every ten minutes from one step before the span to one step past it, the turning points
// between them added, all in time order.
void SkyCrossingsTest::samplesCoverTheSpanInOrder()
{
    const double start = kZero + 0.1;
    // 72.3 steps of ten minutes, so 73 of them and one beyond each end; the top at 0.25 lies
    // between two of them.
    const double end = start + 0.5 + 0.3 * kSampleDays;
    const std::vector<Sample> samples = samplesOf(wave, start, end);
    QCOMPARE(samples.size(), size_t(73 + 3 + 1));
    QCOMPARE(samples.front().at, start - kSampleDays);
    QVERIFY(samples.back().at >= end + kSampleDays - 1e-9);
    for (size_t i = 1; i < samples.size(); ++i)
        QVERIFY(samples[i - 1].at < samples[i].at);
    for (const Sample& sample : samples)
        QCOMPARE(sample.value, wave(sample.at));
    const auto top = std::max_element(samples.begin(), samples.end(),
                                      [](const Sample& a, const Sample& b) { return a.value < b.value; });
    QVERIFY(std::fabs(top->at - (kZero + 0.25)) < 0.5 * kSecond);
}

QTEST_APPLESS_MAIN(SkyCrossingsTest)
#include "tst_skycrossings.moc"
