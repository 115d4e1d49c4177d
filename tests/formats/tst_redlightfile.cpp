// The "Redlight" file: read tolerantly (line ends, blanks, case, a brightness between or beyond
// the steps, damage), written as two CR LF lines; the brightness stepped within its five steps.

#include "formats/RedLightFile.h"

#include <QtTest>

using namespace kelvora::clock;

// A red light setting is an on flag and a brightness percent, kept on the five steps 20, 40, 60,
// 80 and 100.
class RedLightFileTest : public QObject {
    Q_OBJECT

private slots:
    void readTolerantly_data();
    void readTolerantly();
    void writtenAsTwoLines_data();
    void writtenAsTwoLines();
    void stepsStayWithinTheFive_data();
    void stepsStayWithinTheFive();
};

// The first line, trimmed and with case ignored, must be "on" for the light to be on; anything
// else, "onn" included, reads as off. The second line goes to the nearest step, taking the dimmer
// on a tie (50 gives 40), and is clamped to 20 and 100, even for numbers too large for an integer.
// A missing brightness, or one that is not all a number ("bright", "40%", a NUL inside), gives 60.
void RedLightFileTest::readTolerantly_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("percent");

    QTest::newRow("as written") << QByteArray("on\r\n60\r\n") << true << 60;
    QTest::newRow("off, kept dim") << QByteArray("off\r\n20\r\n") << false << 20;
    QTest::newRow("LF alone, no last line end") << QByteArray("on\n100") << true << 100;
    QTest::newRow("blanks and case") << QByteArray("  On \t\r\n 80 \r\n") << true << 80;
    QTest::newRow("between steps, to the nearest") << QByteArray("on\r\n67\r\n") << true << 60;
    QTest::newRow("half way, the dimmer") << QByteArray("on\r\n50\r\n") << true << 40;
    QTest::newRow("below the steps") << QByteArray("on\r\n0\r\n") << true << 20;
    QTest::newRow("above the steps") << QByteArray("on\r\n250\r\n") << true << 100;
    QTest::newRow("a huge number") << QByteArray("on\r\n99999999999999999999999\r\n") << true << 100;
    QTest::newRow("a huge negative number") << QByteArray("on\r\n-99999999999999999999999\r\n") << true << 20;
    QTest::newRow("negative") << QByteArray("on\r\n-40\r\n") << true << 20;
    QTest::newRow("no brightness") << QByteArray("on\r\n") << true << 60;
    QTest::newRow("brightness not a number") << QByteArray("on\r\nbright\r\n") << true << 60;
    QTest::newRow("brightness with a unit") << QByteArray("on\r\n40%\r\n") << true << 60;
    QTest::newRow("first line damaged") << QByteArray("onn\r\n40\r\n") << false << 40;
    QTest::newRow("empty") << QByteArray() << false << 60;
    // The first line is not "on", so the light is off; the second is not a number, so the
    // brightness is 60.
    QTest::newRow("binary") << QByteArray("\xff\x00on\r\n\x01", 7) << false << 60;
    QTest::newRow("a NUL in the brightness") << QByteArray("on\r\n4\x00" "0\r\n", 9) << true << 60;
    // Lines after the second are ignored.
    QTest::newRow("lines after the second") << QByteArray("on\r\n20\r\nmore\r\n") << true << 20;
}

void RedLightFileTest::readTolerantly()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, on);
    QFETCH(int, percent);
    const RedLightSetting read = parseRedLightFile(std::string_view(file.constData(), size_t(file.size())));
    QCOMPARE(read.on, on);
    QCOMPARE(read.brightnessPercent, percent);
}

void RedLightFileTest::writtenAsTwoLines_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("on") << true << 60 << QByteArray("on\r\n60\r\n");
    QTest::newRow("off") << false << 100 << QByteArray("off\r\n100\r\n");
    QTest::newRow("dimmest") << true << 20 << QByteArray("on\r\n20\r\n");
}

void RedLightFileTest::writtenAsTwoLines()
{
    QFETCH(bool, on);
    QFETCH(int, percent);
    QFETCH(QByteArray, file);
    // The text is "on" or "off" in lower case, then the percent, each line ending in CR LF;
    // reading it back gives the same setting.
    const std::string written = redLightFileText({on, percent});
    QCOMPARE(QByteArray::fromStdString(written), file);
    QVERIFY(parseRedLightFile(written) == (RedLightSetting{on, percent}));
}

void RedLightFileTest::stepsStayWithinTheFive_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("to");
    QTest::newRow("one brighter") << 60 << 1 << 80;
    QTest::newRow("one dimmer") << 60 << -1 << 40;
    QTest::newRow("brighter than the brightest") << 100 << 1 << 100;
    QTest::newRow("dimmer than the dimmest") << 20 << -1 << 20;
    QTest::newRow("all the way down") << 100 << -4 << 20;
    QTest::newRow("past the end") << 40 << 9 << 100;
    // A brightness between steps is first brought to its nearest step: 67 goes to 60, and one step
    // brighter is 80. Stepping stops at 20 and 100, so 40 plus nine steps gives 100.
    QTest::newRow("from between steps") << 67 << 1 << 80;
}

void RedLightFileTest::stepsStayWithinTheFive()
{
    QFETCH(int, from);
    QFETCH(int, steps);
    QFETCH(int, to);
    QCOMPARE(steppedRedLightPercent(from, steps), to);
}

QTEST_APPLESS_MAIN(RedLightFileTest)
#include "tst_redlightfile.moc"
