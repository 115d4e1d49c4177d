// The real beep: the sound theme's bell through the sound service, or the toolkit's beep
// where none answers, always from a thread of its own.

#include "platform/Beeper.h"
#include "ProcessMaps.h"
#include "TestPlatform.h"

#include <QApplication>
#include <QtTest>

#include <optional>

using namespace kelvora;

class BeeperTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void theSoundLibraryLoadsWithTheFirstBeep();
    void everyBeepIsSoundedOneWayOrTheOther();
    void withoutASoundServiceTheToolkitBeeps();
    void beepsAskedForTogetherAreNotLost();

private:
    // The sound service's variables as the test run found them, set or not.
    QList<std::optional<QByteArray>> m_soundEnvironment;
};

namespace {

// What steers libcanberra to a sound server or a sound card.
constexpr const char* kSoundVariables[] = {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "ALSA_CONFIG_PATH"};

QList<std::optional<QByteArray>> soundEnvironment()
{
    QList<std::optional<QByteArray>> values;
    for (const char* name : kSoundVariables)
        values << (qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    return values;
}

bool soundLibraryMapped()
{
    return test::mappedInThisProcess("libcanberra");
}

}  // namespace

void BeeperTest::initTestCase()
{
    m_soundEnvironment = soundEnvironment();
}

void BeeperTest::cleanup()
{
    // A test that steers the sound service elsewhere puts the environment back, so the tests
    // after it meet the service as the machine has it.
    const QList<std::optional<QByteArray>> now = soundEnvironment();
    for (qsizetype i = 0; i < now.size(); ++i) {
        if (now.at(i) != m_soundEnvironment.at(i))
            QFAIL(qPrintable(QStringLiteral("%1 was left changed").arg(QLatin1String(kSoundVariables[i]))));
    }
}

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
    // Put back when the test ends, after the beeper's thread, which reads them, has stopped.
    const test::ScopedEnvironment server("PULSE_SERVER", "unix:/nonexistent/kelvora-test");
    const test::ScopedEnvironment runtime("PULSE_RUNTIME_PATH", "/nonexistent");
    const test::ScopedEnvironment alsa("ALSA_CONFIG_PATH", "/nonexistent");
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
