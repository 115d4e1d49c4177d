// A long night through the real main window: a clock set by hand advances one second per
// tick, with every window open at once (the three alarm windows, each ringing; the stop watch
// running; the session, event log, time zone, longitude, calendar, map and information
// windows), and every tick slot is called directly. The resident memory, sampled as it goes,
// must stay flat within 1 MB after a warm-up.
//
// By default a short run (KELVORA_SOAK_SECONDS, 1800 simulated seconds unless set);
// `make soak` runs the full 86,400.

#include "app/MainWindow.h"
#include "Names.h"
#include "TestPlatform.h"

#include "alarms/AlarmWindow.h"
#include "stopwatch/StopWatchWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <unistd.h>

using namespace kelvora;
using kelvora::test::nameOf;

namespace {

// The resident set, in kB, from /proc/self/statm.
qint64 residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return -1;
    return fields[1].toLongLong() * (sysconf(_SC_PAGESIZE) / 1024);
}

QRadioButton* option(QWidget* window, const char* caption)
{
    for (QRadioButton* button : window->findChildren<QRadioButton*>()) {
        if (button->text() == QLatin1String(caption))
            return button;
    }
    return nullptr;
}

template <typename W>
QList<W*> visibleWindows()
{
    QList<W*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<W*>(widget); window && window->isVisible())
            found << window;
    }
    return found;
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void aDayOfTicksWithEveryWindowOpen();
};

void SoakTest::aDayOfTicksWithEveryWindowOpen()
{
    const qint64 seconds = qEnvironmentVariableIsSet("KELVORA_SOAK_SECONDS")
                               ? qEnvironmentVariableIntValue("KELVORA_SOAK_SECONDS")
                               : 1800;
    QVERIFY(seconds >= 600);
    // The first tenth (at most an hour) warms up: fonts, glyph caches, the backing stores.
    const qint64 warmUp = std::min<qint64>(seconds / 10, 3600);
    const qint64 sampleEvery = std::max<qint64>(seconds / 48, 60);

    test::TestPlatform env;
    env.clock.set(2002, 10, 25, 21, 30, 15);
    env.writeFile(QStringLiteral("Zone"), "3\r\n");
    env.writeFile(QStringLiteral("Userlongitude"), "W075.50\r\n");
    MainWindow main(env.platform());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.tick();

    // Every window the menus open, and a record in the log for its window to show.
    main.findChild<QPushButton*>(nameOf(MainWindowPart::CaptureButton))->click();
    for (const MenuItem item : {MenuItem::TimeZone, MenuItem::Longitude, MenuItem::ViewEventLog,
                                MenuItem::StartElapsedTime, MenuItem::ViewCalendar,
                                MenuItem::TimeZoneMap, MenuItem::AboutTime,
                                MenuItem::StopWatch, MenuItem::LocalAlarm}) {
        QVERIFY2(main.menuItem(item)->isEnabled(), qPrintable(main.menuItem(item)->objectName()));
        main.menuItem(item)->trigger();
    }
    // Only one alarm window opens through the menu at a time; the UTC and LST ones are made
    // as the menu makes them.
    auto* utcAlarm = new AlarmWindow(AlarmClock::Utc, main, main.platform(), &main);
    utcAlarm->show();
    utcAlarm->open();
    auto* lstAlarm = new AlarmWindow(AlarmClock::Lst, main, main.platform(), &main);
    lstAlarm->show();
    lstAlarm->open();
    QCoreApplication::processEvents();

    const QList<AlarmWindow*> alarms = visibleWindows<AlarmWindow>();
    QCOMPARE(alarms.size(), 3);
    // Each alarm set by its spinners to the start of the day and switched on: it rings at every
    // tick but the one at its reference's midnight.
    for (AlarmWindow* alarm : alarms) {
        for (QSpinBox* spinner : alarm->findChildren<QSpinBox*>()) {
            spinner->setValue(1);
            spinner->setValue(0);
        }
        QVERIFY2(alarm->findChild<QLineEdit*>(nameOf(AlarmControl::Setting))->text().startsWith(QStringLiteral("00")),
                 qPrintable(alarm->objectName()));
        QRadioButton* on = option(alarm, "Alarm On");
        QVERIFY(on);
        on->click();
        QVERIFY(alarm->isAlarmOn());
    }
    const QList<StopWatchWindow*> watches = visibleWindows<StopWatchWindow>();
    QCOMPARE(watches.size(), 1);
    StopWatchWindow* watch = watches.first();
    option(watch, "On")->click();
    QVERIFY(watch->isRunning());

    const QStringList expected = {
        QStringLiteral("Form2"), QStringLiteral("Form3"), QStringLiteral("Form4"), QStringLiteral("Form5"),
        nameOf(AlarmClock::Local), nameOf(AlarmClock::Utc), nameOf(AlarmClock::Lst), QStringLiteral("Form9"),
        QStringLiteral("Form10"), QStringLiteral("Form11"), QStringLiteral("Form12"),
    };
    QStringList open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget != &main)
            open << widget->objectName();
    }
    for (const QString& name : expected)
        QVERIFY2(open.contains(name), qPrintable(name + QStringLiteral(" not open; open: ") + open.join(u' ')));

    const int beepsBefore = env.beeper.count;
    QList<qint64> samples;  // kB, after the warm-up
    QElapsedTimer took;
    took.start();
    for (qint64 second = 1; second <= seconds; ++second) {
        for (int tenth = 0; tenth < 10; ++tenth) {
            env.clock.advance(100);
            watch->tick();
        }
        main.tick();
        for (AlarmWindow* alarm : alarms)
            alarm->tick();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (second >= warmUp && (second - warmUp) % sampleEvery == 0)
            samples << residentKb();
    }
    samples << residentKb();

    // Everything still running at the end: the clock moved a whole run on, the watch counts,
    // every alarm rang at every tick but at most one.
    const QDateTime end = env.clock.now();
    QCOMPARE(main.labelText(FaceLabel::LocalTime), end.time().toString(QStringLiteral("HH:mm:ss")));
    QVERIFY(main.panelText(Panel::StopWatch).contains(QStringLiteral(":")));
    QVERIFY(env.beeper.count - beepsBefore >= 3 * (seconds - 1));
    for (AlarmWindow* alarm : alarms)
        QVERIFY(alarm->isVisible() && alarm->isTicking());

    const qint64 low = *std::min_element(samples.cbegin(), samples.cend());
    const qint64 high = *std::max_element(samples.cbegin(), samples.cend());
    QStringList shown;
    for (const qint64 kb : samples)
        shown << QString::number(kb);
    qInfo().noquote() << QStringLiteral("%1 simulated seconds in %2 s; resident kB after the warm-up of %3 s, every %4 s: %5")
                             .arg(seconds).arg(took.elapsed() / 1000.0, 0, 'f', 1).arg(warmUp).arg(sampleEvery)
                             .arg(shown.join(u' '));
    QVERIFY(low > 0);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory in quarantine (up to 256 MB): resident memory
    // says nothing here, and LeakSanitizer checks the leaks at the end instead.
    return;
#endif
    QVERIFY2(high - low <= 1024, qPrintable(QStringLiteral("resident memory grew by %1 kB").arg(high - low)));
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
