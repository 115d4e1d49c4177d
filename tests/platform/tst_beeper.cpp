// The real beep: the sound theme's bell through the sound service, or the toolkit's beep
// where none answers, always from a thread of its own.

#include "platform/Beeper.h"
#include "ProcessMaps.h"

#include <QApplication>
#include <QtTest>

using namespace kelvora;

class BeeperTest : public QObject {
    Q_OBJECT

private slots:
    void theSoundLibraryLoadsWithTheFirstBeep();
    void everyBeepIsSoundedOneWayOrTheOther();
    void withoutASoundServiceTheToolkitBeeps();
    void beepsAskedForTogetherAreNotLost();
};

namespace {

bool soundLibraryMapped()
{
    return test::mappedInThisProcess("libcanberra");
}

}  // namespace

void BeeperTest::theSoundLibraryLoadsWithTheFirstBeep()
{
    // Most runs of the clock never ring: the sound library costs nothing until one does.
    SystemBeeper beeper;
    QVERIFY(!soundLibraryMapped());
    beeper.beep();
    QTRY_COMPARE_WITH_TIMEOUT(beeper.played() + beeper.fellBack(), 1, 10000);
    QVERIFY(soundLibraryMapped());
}

void BeeperTest::everyBeepIsSoundedOneWayOrTheOther()
{
    SystemBeeper beeper;
    beeper.beep();
    QTRY_COMPARE_WITH_TIMEOUT(beeper.played() + beeper.fellBack(), 1, 10000);
    beeper.beep();
    QTRY_COMPARE_WITH_TIMEOUT(beeper.played() + beeper.fellBack(), 2, 10000);
}

void BeeperTest::withoutASoundServiceTheToolkitBeeps()
{
    // No sound server to reach and no sound card to open: the sound service cannot answer.
    qputenv("PULSE_SERVER", "unix:/nonexistent/kelvora-test");
    qputenv("PULSE_RUNTIME_PATH", "/nonexistent");
    qputenv("ALSA_CONFIG_PATH", "/nonexistent");
    SystemBeeper beeper;
    beeper.beep();
    QTRY_COMPARE_WITH_TIMEOUT(beeper.fellBack(), 1, 10000);
    QCOMPARE(beeper.played(), 0);
    // The next one falls back at once, without trying the service again.
    beeper.beep();
    QTRY_COMPARE_WITH_TIMEOUT(beeper.fellBack(), 2, 10000);
    // The toolkit's beep is run on this thread's event loop, not on the worker's.
    QCoreApplication::processEvents();
}

void BeeperTest::beepsAskedForTogetherAreNotLost()
{
    // Beeps asked for while one is on its way are sounded as one, never none; the program
    // goes on without waiting for any of them.
    SystemBeeper beeper;
    for (int i = 0; i < 50; ++i)
        beeper.beep();
    QTRY_VERIFY_WITH_TIMEOUT(beeper.played() + beeper.fellBack() >= 1, 10000);
    QTest::qWait(200);
    const int sounded = beeper.played() + beeper.fellBack();
    QVERIFY(sounded >= 1);
    QVERIFY(sounded <= 50);
}

QTEST_MAIN(BeeperTest)
#include "tst_beeper.moc"
