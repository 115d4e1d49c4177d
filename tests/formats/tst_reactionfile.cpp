// The "Reaction" file: a run's line read and written back, damaged lines kept byte for byte
// and passed over for the personal equation, which is the last run kept.

#include "formats/ReactionFile.h"

#include <QtTest>

#include <cmath>

using namespace kelvora::clock;

// parseReactionFile gives one ReactionLine per non-blank line. Each holds the line's text and,
// when the line is whole, the run read from it. reactionFileText writes the lines back, and
// personalEquation picks a run from them.
class ReactionFileTest : public QObject {
    Q_OBJECT

private slots:
    void runLine_data();
    void runLine();
    void writtenLineReadsBack_data();
    void writtenLineReadsBack();
    void damagedLinesKept_data();
    void damagedLinesKept();
    void personalEquationIsTheLastRun();
};

// A run line has eight tab-separated fields: a UTC date and time ending in Z, the counts of
// trials, valid, anticipations and misses, then the mean, median and deviation in milliseconds.
// The rows fix its rules. The other three counts add up to the trials, at least 10 are valid and
// there are at most 100 trials. Mean and median lie from 100 to 1500 ms, the deviation is not
// negative and the decimal mark is a point. The date and hour must exist, and the text must be
// UTF-8.
void ReactionFileTest::runLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("date");  // as written back; empty: damaged
    QTest::addColumn<QList<int>>("counts");  // trials, valid, anticipations, misses
    QTest::addColumn<QList<double>>("times");  // mean, median, deviation

    const QList<int> none;
    const QList<double> noTimes;
    QTest::newRow("as written") << QByteArray("2026-12-14T01:23:45Z\t20\t18\t1\t1\t243.5\t240.0\t31.2")
                                << "2026-12-14T01:23:45Z" << QList<int>{20, 18, 1, 1} << QList<double>{243.5, 240, 31.2};
    // Blanks around the fields are read past, whole numbers need no point, and the date is written
    // back without its blanks. The leap day of a leap year is taken; that of a common year is
    // refused.
    QTest::newRow("blanks and whole numbers")
        << QByteArray(" 2024-02-29T23:59:59Z \t 10\t10 \t0\t0\t 300 \t301\t0") << "2024-02-29T23:59:59Z"
        << QList<int>{10, 10, 0, 0} << QList<double>{300, 301, 0};
    QTest::newRow("the bounds") << QByteArray("2026-01-01T00:00:00Z\t100\t10\t45\t45\t100.0\t1500.0\t1400.0")
                                << "2026-01-01T00:00:00Z" << QList<int>{100, 10, 45, 45}
                                << QList<double>{100, 1500, 1400};
    QTest::newRow("no Z") << QByteArray("2026-12-14T01:23:45\t20\t18\t1\t1\t243.5\t240.0\t31.2") << QString()
                          << none << noTimes;
    QTest::newRow("30 February") << QByteArray("2026-02-30T01:23:45Z\t20\t18\t1\t1\t243.5\t240.0\t31.2")
                                 << QString() << none << noTimes;
    QTest::newRow("29 February of a common year")
        << QByteArray("2026-02-29T01:23:45Z\t20\t18\t1\t1\t243.5\t240.0\t31.2") << QString() << none << noTimes;
    QTest::newRow("hour 24") << QByteArray("2026-12-14T24:00:00Z\t20\t18\t1\t1\t243.5\t240.0\t31.2") << QString()
                             << none << noTimes;
    // 18 + 1 + 2 = 21, not 20, so the line is damaged.
    QTest::newRow("counts do not add up") << QByteArray("2026-12-14T01:23:45Z\t20\t18\t1\t2\t243.5\t240.0\t31.2")
                                          << QString() << none << noTimes;
    // Here 9 + 1 + 10 does add up to 20; the line is refused for having only nine valid.
    QTest::newRow("nine valid") << QByteArray("2026-12-14T01:23:45Z\t20\t9\t1\t10\t243.5\t240.0\t31.2")
                                << QString() << none << noTimes;
    QTest::newRow("101 trials") << QByteArray("2026-12-14T01:23:45Z\t101\t101\t0\t0\t243.5\t240.0\t31.2")
                                << QString() << none << noTimes;
    QTest::newRow("mean under 100 ms") << QByteArray("2026-12-14T01:23:45Z\t20\t18\t1\t1\t99.9\t240.0\t31.2")
                                       << QString() << none << noTimes;
    QTest::newRow("median over 1.5 s") << QByteArray("2026-12-14T01:23:45Z\t20\t18\t1\t1\t243.5\t1500.1\t31.2")
                                       << QString() << none << noTimes;
    QTest::newRow("negative deviation") << QByteArray("2026-12-14T01:23:45Z\t20\t18\t1\t1\t243.5\t240.0\t-1")
                                        << QString() << none << noTimes;
    QTest::newRow("a comma for the point") << QByteArray("2026-12-14T01:23:45Z\t20\t18\t1\t1\t243,5\t240.0\t31.2")
                                           << QString() << none << noTimes;
    QTest::newRow("a field missing") << QByteArray("2026-12-14T01:23:45Z\t20\t18\t1\t1\t243.5\t240.0")
                                     << QString() << none << noTimes;
    QTest::newRow("a field too many") << QByteArray("2026-12-14T01:23:45Z\t20\t18\t1\t1\t243.5\t240.0\t31.2\t0")
                                      << QString() << none << noTimes;
    QTest::newRow("not UTF-8") << QByteArray("2026-12-14T01:23:45Z\t20\t18\t1\t1\t243.5\t\xff\t31.2") << QString()
                               << none << noTimes;
}

void ReactionFileTest::runLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, date);
    QFETCH(QList<int>, counts);
    QFETCH(QList<double>, times);
    // CR LF is appended, and the kept text must equal the line without it, byte for byte, blanks
    // and damage included.
    const std::vector<ReactionLine> lines = parseReactionFile((line + "\r\n").toStdString());
    QCOMPARE(lines.size(), size_t(1));
    QCOMPARE(QByteArray::fromStdString(lines[0].text), line);
    QCOMPARE(lines[0].run.has_value(), !date.isEmpty());
    if (!lines[0].run)
        return;
    const ReactionRun& run = *lines[0].run;
    // reactionDateText writes the parsed time back in the same form, ending in Z.
    QCOMPARE(QString::fromStdString(reactionDateText(run.when)), date);
    QCOMPARE((QList<int>{run.summary.trials, run.summary.valid, run.summary.anticipations, run.summary.misses}),
             counts);
    // This comparison is exact: a field such as "243.5" must parse to the same double as the
    // literal.
    QCOMPARE(run.summary.meanMs, times[0]);
    QCOMPARE(run.summary.medianMs, times[1]);
    QCOMPARE(run.summary.deviationMs, times[2]);
}

void ReactionFileTest::writtenLineReadsBack_data()
{
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("median");
    QTest::addColumn<double>("deviation");
    QTest::addColumn<QByteArray>("line");
    // Times are written rounded to the nearest tenth: 18.1426 gives 18.1, 462.818 gives 462.8 and
    // 355.283 gives 355.3. A whole value such as 235 still gets ".0".
    QTest::newRow("tenths") << 233.4 << 235.0 << 18.142644668172156
                            << QByteArray("2026-12-14T01:23:45Z\t20\t18\t1\t1\t233.4\t235.0\t18.1");
    QTest::newRow("rounded up") << 462.8181818181818 << 388.0 << 355.28349755704056
                                << QByteArray("2026-12-14T01:23:45Z\t20\t18\t1\t1\t462.8\t388.0\t355.3");
    // 1499.96 rounds up to "1500.0", the top of the median's range, and 100.05 is written "100.1".
    QTest::newRow("half a tenth") << 100.05 << 1499.96 << 0.0
                                  << QByteArray("2026-12-14T01:23:45Z\t20\t18\t1\t1\t100.1\t1500.0\t0.0");
}

// A run is written to the tenth of a millisecond, reads back within half a tenth, and its
// line stands as it is when written again.
void ReactionFileTest::writtenLineReadsBack()
{
    QFETCH(double, mean);
    QFETCH(double, median);
    QFETCH(double, deviation);
    QFETCH(QByteArray, line);
    // The run is built as its date and time fields, then trials, valid, anticipations, misses,
    // mean, median and deviation. The counts 20 = 18 + 1 + 1 keep the line whole.
    const ReactionRun run{{2026, 12, 14, 1, 23, 45}, {20, 18, 1, 1, mean, median, deviation}};
    QCOMPARE(QByteArray::fromStdString(reactionFileLine(run)), line);
    const std::vector<ReactionLine> back = parseReactionFile(reactionFileLine(run));
    QCOMPARE(back.size(), size_t(1));
    QVERIFY(back[0].run);
    // Rounding to a tenth moves a value by at most half a tenth, and 1e-9 allows for binary error.
    // Writing the read-back run must give the same line again, so repeated saves do not drift.
    QVERIFY(std::fabs(back[0].run->summary.meanMs - mean) <= 0.05 + 1e-9);
    QVERIFY(std::fabs(back[0].run->summary.medianMs - median) <= 0.05 + 1e-9);
    QVERIFY(std::fabs(back[0].run->summary.deviationMs - deviation) <= 0.05 + 1e-9);
    QCOMPARE(QByteArray::fromStdString(reactionFileLine(*back[0].run)), line);
}

// written is the file as reactionFileText gives it back. Every kept line ends in CR LF, and LF
// alone becomes CR LF. Blank lines, including lines of blanks and tabs, are dropped. A damaged
// line is kept with its inner blanks, NUL and non-UTF-8 bytes.
void ReactionFileTest::damagedLinesKept_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("written");  // the file written back
    QTest::addColumn<QList<bool>>("runs");    // which lines hold a run

    const QByteArray a = "2026-12-01T20:00:00Z\t20\t19\t1\t0\t251.0\t248.0\t22.5";
    const QByteArray b = "2026-12-10T21:30:00Z\t20\t20\t0\t0\t238.2\t236.0\t19.9";
    QTest::newRow("one damaged between two runs")
        << a + "\r\nthis is no run \t 1\r\n" + b + "\r\n" << a + "\r\nthis is no run \t 1\r\n" + b + "\r\n"
        << QList<bool>{true, false, true};
    // Here the empty line and the line of blanks and a tab are dropped, and the last line, which
    // has no line end, still gains CR LF.
    QTest::newRow("LF alone, blank lines, no end at the last")
        << a + "\n\n  \t \n" + b << a + "\r\n" + b + "\r\n" << QList<bool>{true, true};
    // The explicit length 12 keeps the bytes after the embedded NUL in the array.
    QTest::newRow("bytes not UTF-8 kept as they are")
        << QByteArray("\xfe\xff\x00garbage\r\n", 12) + b + "\r\n" << QByteArray("\xfe\xff\x00garbage\r\n", 12) + b + "\r\n"
        << QList<bool>{false, true};
    // The first 30 characters of a run stop in the middle of a field, so the line is damaged and
    // kept as it is.
    QTest::newRow("a run cut short") << a.left(30) + "\r\n" << a.left(30) + "\r\n" << QList<bool>{false};
    QTest::newRow("empty") << QByteArray() << QByteArray() << QList<bool>{};
}

void ReactionFileTest::damagedLinesKept()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, written);
    QFETCH(QList<bool>, runs);
    // The string_view carries the array's size, so embedded NUL bytes reach the parser.
    const std::vector<ReactionLine> lines = parseReactionFile(std::string_view(file.constData(), size_t(file.size())));
    QList<bool> held;
    for (const ReactionLine& line : lines)
        held << line.run.has_value();
    QCOMPARE(held, runs);
    QCOMPARE(QByteArray::fromStdString(reactionFileText(lines)), written);
}

// The personal equation is the last line that holds a run. Here the third line's counts add up (9
// + 1 + 10 = 20), but it has only nine valid, so it is damaged and the second line's run is taken.
// With no run at all, or no lines, there is none.
void ReactionFileTest::personalEquationIsTheLastRun()
{
    const QByteArray file = "2026-12-01T20:00:00Z\t20\t19\t1\t0\t251.0\t248.0\t22.5\r\n"
                            "2026-12-10T21:30:00Z\t20\t20\t0\t0\t238.2\t236.0\t19.9\r\n"
                            "2026-12-12T22:00:00Z\t20\t9\t1\t10\t238.2\t236.0\t19.9\r\n";
    const std::vector<ReactionLine> lines = parseReactionFile(file.toStdString());
    const std::optional<ReactionRun> equation = personalEquation(lines);
    QVERIFY(equation);
    // The damaged last line is passed over.
    QCOMPARE(QString::fromStdString(reactionDateText(equation->when)), QStringLiteral("2026-12-10T21:30:00Z"));
    QCOMPARE(equation->summary.meanMs, 238.2);
    QVERIFY(!personalEquation(parseReactionFile("damaged\r\n")));
    QVERIFY(!personalEquation({}));
}

QTEST_APPLESS_MAIN(ReactionFileTest)
#include "tst_reactionfile.moc"
