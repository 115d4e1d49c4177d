// The rule by which every clock of the program turns a reading into the second it shows and
// aims its timer at the next one.

#include "platform/NextSecond.h"

#include <QtTest>

using namespace kelvora;

class NextSecondTest : public QObject {
    Q_OBJECT

private slots:
    void shownSecondAndDelay_data();
    void shownSecondAndDelay();
    void aClockSetMeanwhileStillTicksWithinTwoSeconds_data();
    void aClockSetMeanwhileStillTicksWithinTwoSeconds();
};

void NextSecondTest::shownSecondAndDelay_data()
{
    QTest::addColumn<int>("msec");         // of the reading at 21:30:15
    QTest::addColumn<QString>("shown");    // the second it shows
    QTest::addColumn<int>("delay");        // from the reading to the next second's boundary

    QTest::newRow("on the boundary") << 0 << "21:30:15" << 1000;
    QTest::newRow("a millisecond past") << 1 << "21:30:15" << 999;
    QTest::newRow("mid-second") << 500 << "21:30:15" << 500;
    QTest::newRow("just outside the early margin") << 989 << "21:30:15" << 11;
    QTest::newRow("a timer firing 10 ms early") << 990 << "21:30:16" << 1010;
    QTest::newRow("a timer firing 1 ms early") << 999 << "21:30:16" << 1001;
}

void NextSecondTest::shownSecondAndDelay()
{
    QFETCH(int, msec);
    QFETCH(QString, shown);
    QFETCH(int, delay);

    const QDateTime reading(QDate(2002, 10, 25), QTime(21, 30, 15, msec));
    const QDateTime second = shownSecond(reading);
    QCOMPARE(second.time().toString(QStringLiteral("HH:mm:ss")), shown);
    QCOMPARE(second.time().msec(), 0);
    QCOMPARE(msecsToNextSecond(reading, second), delay);
}

void NextSecondTest::aClockSetMeanwhileStillTicksWithinTwoSeconds_data()
{
    QTest::addColumn<int>("secondsSet");  // how far the clock was set after the second was shown
    QTest::addColumn<int>("delay");

    QTest::newRow("set back an hour") << -3600 << 2000;
    QTest::newRow("set forward an hour") << 3600 << 1;
    QTest::newRow("not set") << 0 << 600;
}

void NextSecondTest::aClockSetMeanwhileStillTicksWithinTwoSeconds()
{
    QFETCH(int, secondsSet);
    QFETCH(int, delay);

    const QDateTime shown(QDate(2002, 10, 25), QTime(21, 30, 15));
    const QDateTime now = shown.addMSecs(400).addSecs(secondsSet);
    QCOMPARE(msecsToNextSecond(now, shown), delay);
}

QTEST_MAIN(NextSecondTest)
#include "tst_nextsecond.moc"
