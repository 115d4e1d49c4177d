// The signals that ask the program to end arrive in the event loop, each with its number, as
// often as they come; while they are watched none of them ends the process by itself.

#include "platform/TerminationSignals.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

using kelvora::TerminationSignals;

class TerminationSignalsTest : public QObject {
    Q_OBJECT

private slots:
    void arriveInTheEventLoop_data();
    void arriveInTheEventLoop();
};

void TerminationSignalsTest::arriveInTheEventLoop_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM, the end of the session") << int(SIGTERM);
    QTest::newRow("SIGHUP, the terminal closed") << int(SIGHUP);
    QTest::newRow("SIGINT, Ctrl+C") << int(SIGINT);
}

void TerminationSignalsTest::arriveInTheEventLoop()
{
    QFETCH(int, signalNumber);
    TerminationSignals watch;
    QVERIFY(watch.isWatching());
    QSignalSpy received(&watch, &TerminationSignals::received);
    // Twice: each arrives, and the process goes on.
    for (int expected = 1; expected <= 2; ++expected) {
        QCOMPARE(::raise(signalNumber), 0);
        QTRY_COMPARE(received.size(), expected);
        QCOMPARE(received.back().front().toInt(), signalNumber);
    }
}

QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "tst_terminationsignals.moc"
