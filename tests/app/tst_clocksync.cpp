// The sixth status panel on the real main window, driven through the clock discipline's seam:
// each state the kernel can report, the call failing, the tick re-reading it, its place to the
// right of the five numbered panels and its colours in day and night mode. The text rule
// itself is checked row by row against the error it is given.

#include "app/MainWindow.h"
#include "clock/ClockError.h"
#include "ui/ClockSync.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QtTest>

#include <limits>
#include <memory>
#include <optional>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::TestPlatform;

// Checks the panel's text rules through clock::errorText and clock::millisecondsText, then
// MainWindow's sixth panel under each reading set on the platform's discipline. It also reads the
// real kernel and checks the zone-against-clock warning with its offer to switch zones.
class ClockSyncTest : public QObject {
    Q_OBJECT

private slots:
    // The states the kernel reports are shown only where the zone in force agrees with the
    // system clock: the test's computer is on UTC, the zone GMT, whatever the machine's own.
    void initTestCase() { m_utc.emplace("UTC"); }
    // Ends the UTC zone scope opened in initTestCase once the last test function has run.
    void cleanupTestCase() { m_utc.reset(); }

    void errorText_data();
    void errorText();
    void millisecondsText_data();
    void millisecondsText();

    void panelShowsEachState_data();
    void panelShowsEachState();
    void eachTickReadsTheKernelAgain();
    void sitsRightOfTheNumberedPanels();
    void nightModeColoursItLikeTheFace();
    void kernelReadingOfThisMachine();

    void zoneAgainstClock_data();
    void zoneAgainstClock();
    void offerOfTheComputersZone_data();
    void offerOfTheComputersZone();

private:
    // Kept in an optional so the UTC zone can begin in initTestCase and end in cleanupTestCase,
    // spanning every test function. Rows that need another zone open their own ScopedTimeZone on
    // top of it.
    std::optional<test::ScopedTimeZone> m_utc;
};

void ClockSyncTest::errorText_data()
{
    // Input is in microseconds. The rows expect, for example, 401 giving 0.5 ms and 999 giving 1.0
    // ms; 37'200 giving 38 ms; 999'999 giving 1.0 s; 16'000'000 giving 16.0 s; and 99'950'001
    // giving 100 s. Fractions are rounded up at the shown precision.
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << qint64(0) << "0.0 ms";
    QTest::newRow("0.4 ms") << qint64(400) << "0.4 ms";
    QTest::newRow("just over 0.4 ms rounds up") << qint64(401) << "0.5 ms";
    QTest::newRow("under a millisecond") << qint64(999) << "1.0 ms";
    QTest::newRow("a millisecond") << qint64(1'000) << "1 ms";
    QTest::newRow("37 ms") << qint64(37'000) << "37 ms";
    QTest::newRow("37.2 ms rounds up") << qint64(37'200) << "38 ms";
    QTest::newRow("under a second") << qint64(999'999) << "1.0 s";
    QTest::newRow("2.5 s") << qint64(2'500'000) << "2.5 s";
    QTest::newRow("16 s") << qint64(16'000'000) << "16.0 s";
    QTest::newRow("under 100 s") << qint64(99'950'001) << "100 s";
    QTest::newRow("hours") << qint64(7'200'000'000) << "7200 s";
    // Negative input reads as zero. The largest qint64 is expected to give exactly 1000000000 s.
    QTest::newRow("negative reads as none") << qint64(-5) << "0.0 ms";
    QTest::newRow("beyond any clock") << std::numeric_limits<qint64>::max() << "1000000000 s";
}

void ClockSyncTest::errorText()
{
    QFETCH(qint64, micros);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(clock::errorText(micros)), text);
}

void ClockSyncTest::millisecondsText_data()
{
    // Gives milliseconds with three decimals, one digit per microsecond, keeping the sign: -1'500
    // gives -1.500.
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << qint64(0) << "0.000";
    QTest::newRow("0.4 ms") << qint64(400) << "0.400";
    QTest::newRow("one microsecond") << qint64(1) << "0.001";
    QTest::newRow("16 s") << qint64(16'000'000) << "16000.000";
    QTest::newRow("negative") << qint64(-1'500) << "-1.500";
}

void ClockSyncTest::millisecondsText()
{
    QFETCH(qint64, micros);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(clock::millisecondsText(micros)), text);
}

void ClockSyncTest::panelShowsEachState_data()
{
    // Each row sets the discipline's unsynchronised flag and its estimated and maximum errors in
    // microseconds, or makes the read fail. tipHolds lists fragments the tooltip must contain.
    QTest::addColumn<bool>("callFails");
    QTest::addColumn<bool>("unsyncFlag");
    QTest::addColumn<qint64>("estimated");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QStringList>("tipHolds");

    QTest::newRow("synchronised, 0.4 ms")
        << false << false << qint64(400) << qint64(1'650) << QStringLiteral("Sync \u00b10.4 ms") << false
        << QStringList{"Maximum error 2 ms", "Estimated error 0.4 ms"};
    QTest::newRow("synchronised, 37 ms")
        << false << false << qint64(37'000) << qint64(120'000) << QStringLiteral("Sync \u00b137 ms") << false
        << QStringList{"Maximum error 120 ms", "Estimated error 37 ms"};
    QTest::newRow("synchronised, 2.5 s")
        << false << false << qint64(2'500'000) << qint64(8'000'000) << QStringLiteral("Sync \u00b12.5 s") << false
        << QStringList{"Maximum error 8.0 s", "Estimated error 2.5 s"};
    // A clear flag is not enough here: a 16'000'000 µs maximum error still gives NOT SYNCED with
    // the warning, even at a 400 µs estimate.
    QTest::newRow("flag clear but maximum error at 16 s")
        << false << false << qint64(400) << qint64(16'000'000) << QStringLiteral("NOT SYNCED") << true
        << QStringList{"not synchronised", "Maximum error 16.0 s"};
    QTest::newRow("unsynchronised")
        << false << true << qint64(0) << qint64(16'000'000) << QStringLiteral("NOT SYNCED") << true
        << QStringList{"not synchronised", "Maximum error 16.0 s", "Estimated error 0.0 ms"};
    // The flag outranks the numbers: 400 and 1'000 µs still give NOT SYNCED.
    QTest::newRow("unsynchronised although the errors are small")
        << false << true << qint64(400) << qint64(1'000) << QStringLiteral("NOT SYNCED") << true
        << QStringList{"not synchronised"};
    QTest::newRow("the call fails")
        << true << false << qint64(0) << qint64(0) << QStringLiteral("SYNC UNKNOWN") << true
        << QStringList{"could not be read"};
}

void ClockSyncTest::panelShowsEachState()
{
    QFETCH(bool, callFails);
    QFETCH(bool, unsyncFlag);
    QFETCH(qint64, estimated);
    QFETCH(qint64, maximum);
    QFETCH(QString, text);
    QFETCH(bool, warning);
    QFETCH(QStringList, tipHolds);

    TestPlatform env;
    // The reading is set before the window is built. Resetting the optional makes the read itself
    // fail.
    env.discipline.reading = ClockDisciplineReading{unsyncFlag, estimated, maximum};
    if (callFails)
        env.discipline.reading.reset();
    MainWindow window(env.platform());
    window.show();

    QLabel* panel = window.syncPanel();
    QCOMPARE(panel->text(), text);
    // The window's synchronised verdict must be the inverse of the row's warning column.
    QCOMPARE(window.clockError().synchronised, !warning);
    for (const QString& part : tipHolds)
        QVERIFY2(panel->toolTip().contains(part), qPrintable(panel->toolTip()));
    // One sentence a line.
    for (const QString& line : panel->toolTip().split(QLatin1Char('\n')))
        QCOMPARE(line.count(QLatin1String(". ")) + (line.endsWith(QLatin1Char('.')) ? 1 : 0), 1);
    // The line count follows the state: one line when the call fails, three with a warning, two
    // otherwise. The loop above requires each line to be one sentence, counting each ". " inside
    // it plus a final period.
    QCOMPARE(panel->toolTip().count(QLatin1Char('\n')), callFails ? 0 : (warning ? 2 : 1));

    // The warning colour stands apart from the face's caption colour the panel has otherwise.
    const QColor shown = panel->palette().color(QPalette::WindowText);
    // In the normal state the text colour equals the local-time frame's caption colour. With a
    // warning it must differ and be red-dominant, its red above twice the larger of green and
    // blue.
    const QColor caption = window.faceColors().frame(FaceFrame::LocalTime).text;
    QCOMPARE(shown != caption, warning);
    if (warning)
        QVERIFY(shown.red() > 2 * std::max(shown.green(), shown.blue()));

    // Assistive technology hears the panel by its caption and its state, and what it says;
    // there is nothing to press.
    QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(panel);
    QVERIFY(announced);
    // The announced name is the caption prefix followed by the visible text. Both descriptions
    // equal the tooltip, and the plain panel offers no press action and takes no focus.
    QCOMPARE(announced->text(QAccessible::Name), QStringLiteral("Clock synchronisation: ") + text);
    QCOMPARE(announced->text(QAccessible::Description), panel->toolTip());
    QCOMPARE(panel->accessibleDescription(), panel->toolTip());
    QVERIFY(!announced->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
}

void ClockSyncTest::eachTickReadsTheKernelAgain()
{
    TestPlatform env;
    MainWindow window(env.platform());
    window.show();
    QCOMPARE(window.syncPanel()->text(), QStringLiteral("NOT SYNCED"));
    // The read count is taken after the window is built, so the check below sees exactly one read
    // for one tick.
    const int before = env.discipline.reads;

    // A time service takes over between two ticks.
    env.discipline.setSynchronised(2'000, 40'000);
    env.clock.advance(1000);
    window.tick();
    // One tick makes one discipline read. The 2'000 µs estimate turns the panel to Sync ±2 ms, and
    // its announced name and caption colour follow in the same tick.
    QCOMPARE(env.discipline.reads, before + 1);
    QCOMPARE(window.syncPanel()->text(), QStringLiteral("Sync \u00b12 ms"));
    QCOMPARE(QAccessible::queryAccessibleInterface(window.syncPanel())->text(QAccessible::Name),
             QStringLiteral("Clock synchronisation: Sync \u00b12 ms"));
    QCOMPARE(window.syncPanel()->palette().color(QPalette::WindowText),
             window.faceColors().frame(FaceFrame::LocalTime).text);

    // And loses it again.
    env.discipline.reading = ClockDisciplineReading{true, 2'000, 16'000'000};
    env.clock.advance(1000);
    window.tick();
    // With the flag set and a 16'000'000 µs maximum, the next tick brings back NOT SYNCED and a
    // colour apart from the caption colour.
    QCOMPARE(window.syncPanel()->text(), QStringLiteral("NOT SYNCED"));
    QVERIFY(window.syncPanel()->palette().color(QPalette::WindowText)
            != window.faceColors().frame(FaceFrame::LocalTime).text);
}

void ClockSyncTest::sitsRightOfTheNumberedPanels()
{
    TestPlatform env;
    MainWindow window(env.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLabel* sync = window.syncPanel();
    QCOMPARE(sync->objectName(), QStringLiteral("StatusBar1Panel6"));
    QLabel* fifth = window.panel(Panel::DayOfYear);
    // The fifth panel's right edge, mapped into window coordinates, must lie left of the sync
    // panel's left edge, so the two do not overlap.
    QVERIFY(fifth->mapTo(&window, QPoint(fifth->width(), 0)).x() < sync->mapTo(&window, QPoint(0, 0)).x());
    const QRect inWindow(sync->mapTo(&window, QPoint(0, 0)), sync->size());
    // The panel's whole rectangle, in window coordinates, must lie inside the window.
    QVERIFY2(window.rect().contains(inWindow), "the panel runs off the window");
    // Its widest texts fit.
    for (const QString& text : {QStringLiteral("NOT SYNCED"), QStringLiteral("SYNC UNKNOWN"),
                                QStringLiteral("Sync \u00b1999 ms")})
        QVERIFY2(sync->fontMetrics().horizontalAdvance(text) <= sync->contentsRect().width(), qPrintable(text));
}

void ClockSyncTest::nightModeColoursItLikeTheFace()
{
    TestPlatform env;
    // Starts synchronised at 400 µs estimated and 2'000 µs maximum, so night mode is first checked
    // without a warning.
    env.discipline.setSynchronised(400, 2'000);
    MainWindow window(env.platform());
    window.show();
    const QColor dayBackground = window.syncPanel()->palette().color(QPalette::Window);

    window.menuItem(MenuItem::NightMode)->trigger();
    // Night mode gives a black background with pure green text while there is no warning.
    QCOMPARE(window.syncPanel()->palette().color(QPalette::Window), QColor(0, 0, 0));
    QCOMPARE(window.syncPanel()->palette().color(QPalette::WindowText), QColor(0, 255, 0));

    // Unsynchronised at night: the warning is a light red on the black face.
    env.discipline.reading = ClockDisciplineReading{true, 0, 16'000'000};
    env.clock.advance(1000);
    window.tick();
    const QColor warning = window.syncPanel()->palette().color(QPalette::WindowText);
    // The night warning keeps full red and under half green. The background stays black.
    QVERIFY(warning.red() == 255 && warning.green() < 128);
    QCOMPARE(window.syncPanel()->palette().color(QPalette::Window), QColor(0, 0, 0));

    window.menuItem(MenuItem::DayMode)->trigger();
    // Day mode brings back the background recorded before night mode.
    QCOMPARE(window.syncPanel()->palette().color(QPalette::Window), dayBackground);
}

void ClockSyncTest::kernelReadingOfThisMachine()
{
    // The real kernel answers without privilege, and what it says reads as one of the states.
    const KernelClockDiscipline kernel;
    // Reads the real KernelClockDiscipline, so the outcome depends on the machine. Only the form
    // of the answer is checked: a reading exists, its maximum error is not negative,
    // readClockError marks it known, and the text is NOT SYNCED or begins with Sync ±.
    const std::optional<ClockDisciplineReading> reading = kernel.read();
    QVERIFY(reading);
    QVERIFY(reading->maximumErrorMicros >= 0);
    const clock::ClockError error = readClockError(kernel);
    QVERIFY(error.known);
    const QString text = QString::fromStdString(clock::syncPanelText(error));
    QVERIFY2(text == QLatin1String("NOT SYNCED") || text.startsWith(QStringLiteral("Sync \u00b1")), qPrintable(text));
    // Logs the machine's state without failing on it.
    qInfo("This machine's clock: %s (maximum error %s)", qPrintable(text),
          clock::errorText(error.maximumMicros).c_str());
}

void ClockSyncTest::zoneAgainstClock_data()
{
    // computer is the zone the process runs in for the row, and utc the moment set on the clock.
    // zoneFile and computerZoneFile are written to Zone and Computerzone, with a null array
    // meaning the file is not written. span is the expected wording of the gap.
    QTest::addColumn<QByteArray>("computer");
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QByteArray>("zoneFile");
    QTest::addColumn<QByteArray>("computerZoneFile");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("span");

    // tz database: New York is on EDT, UTC-4, on 15 July 2024, which the tables (ending in
    // 2010) take for Eastern standard time, UTC-5.
    const QDateTime july2024(QDate(2024, 7, 16), QTime(2, 0, 1), Qt::UTC);
    QTest::newRow("New York, Eastern after the tables end") << QByteArray("America/New_York") << july2024
                                                            << QByteArray(" 2 \r\n") << QByteArray() << true
                                                            << "1 h ahead of";
    QTest::newRow("New York, in the computer's zone") << QByteArray("America/New_York") << july2024
                                                      << QByteArray(" 2 \r\n") << QByteArray("1\r\n") << false
                                                      << QString();
    QTest::newRow("a computer on UTC, Atlantic chosen") << QByteArray("UTC") << july2024 << QByteArray(" 1 \r\n")
                                                        << QByteArray() << true << "4 h ahead of";
    QTest::newRow("a fresh installation in Kolkata") << QByteArray("Asia/Kolkata") << july2024 << QByteArray()
                                                     << QByteArray() << true << "5 h 30 min ahead of";
    QTest::newRow("New York in 2002, Eastern as documented")
        << QByteArray("America/New_York") << QDateTime(QDate(2002, 10, 26), QTime(1, 30, 15), Qt::UTC)
        << QByteArray(" 2 \r\n") << QByteArray() << false << QString();
    // A gap can run either way; here the expected wording is behind.
    QTest::newRow("Kathmandu, AEST chosen") << QByteArray("Asia/Kathmandu") << july2024 << QByteArray(" 9 \r\n")
                                            << QByteArray("0\r\n") << true << "5 h 15 min behind";
}

void ClockSyncTest::zoneAgainstClock()
{
    // Whenever the zone in force gives a UTC a minute or more away from the system clock's,
    // the panel says so in place of its state, and its description says by how much and what
    // the state is.
    QFETCH(QByteArray, computer);
    QFETCH(QDateTime, utc);
    QFETCH(QByteArray, zoneFile);
    QFETCH(QByteArray, computerZoneFile);
    QFETCH(bool, warning);
    QFETCH(QString, span);
    // Changes the computer's zone for this row only, on top of the UTC scope from initTestCase.
    const test::ScopedTimeZone zone(computer);
    TestPlatform env;
    // The clock takes a local time, so the UTC moment is first converted in the row's computer
    // zone.
    env.clock.set(utc.toLocalTime());
    // A null QByteArray leaves the file absent, which an empty array would not.
    if (!zoneFile.isNull())
        env.writeFile(QStringLiteral("Zone"), zoneFile);
    if (!computerZoneFile.isNull())
        env.writeFile(QStringLiteral("Computerzone"), computerZoneFile);
    MainWindow window(env.platform());
    window.show();

    QLabel* panel = window.syncPanel();
    QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(panel);
    QVERIFY(announced);
    // Without a gap the panel keeps its plain state. The platform's discipline reads
    // unsynchronised here, hence NOT SYNCED, and the tooltip does not mention the time zone.
    if (!warning) {
        QCOMPARE(panel->text(), QStringLiteral("NOT SYNCED"));
        QVERIFY(!panel->toolTip().contains(QStringLiteral("time zone")));
        return;
    }
    // With a gap the text is replaced. The tooltip gives the size and direction of the gap and
    // still names the underlying state and its 16.0 s maximum error.
    QCOMPARE(panel->text(), QStringLiteral("ZONE \u2260 CLOCK"));
    QCOMPARE(announced->text(QAccessible::Name), QStringLiteral("Clock synchronisation: ZONE \u2260 CLOCK"));
    QCOMPARE(announced->text(QAccessible::Description), panel->toolTip());
    QVERIFY2(panel->toolTip().contains(QStringLiteral("gives a UTC ") + span + QStringLiteral(" the system clock's.")),
             qPrintable(panel->toolTip()));
    QVERIFY2(panel->toolTip().contains(QStringLiteral("synchronisation state is NOT SYNCED")), qPrintable(panel->toolTip()));
    QVERIFY(panel->toolTip().contains(QStringLiteral("Maximum error 16.0 s")));
    QVERIFY(panel->palette().color(QPalette::WindowText) != window.faceColors().frame(FaceFrame::LocalTime).text);
    // While it warns, the panel offers a press action and is reachable by Tab, unlike the plain
    // status panel.
    QVERIFY(announced->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(panel->focusPolicy(), Qt::TabFocus);
    // The text fits the panel.
    QVERIFY(panel->fontMetrics().horizontalAdvance(panel->text()) <= panel->contentsRect().width());
}

void ClockSyncTest::offerOfTheComputersZone_data()
{
    QTest::addColumn<QString>("how");
    // Four routes to the same press: a mouse click, Enter or Space after tabbing to the panel, and
    // the accessibility press action.
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("Enter on the focused panel") << "Enter";
    QTest::newRow("Space on the focused panel") << "Space";
    QTest::newRow("a screen reader's press") << "press";
}

void ClockSyncTest::offerOfTheComputersZone()
{
    // New York in July 2024 with Eastern chosen: a press on the panel asks once; No leaves all
    // as it was, Yes puts the computer's zone in force, and the warning goes at the next tick.
    QFETCH(QString, how);
    const test::ScopedTimeZone zone("America/New_York");
    TestPlatform env;
    env.clock.set(QDateTime(QDate(2024, 7, 16), QTime(2, 0, 1), Qt::UTC).toLocalTime());
    env.writeFile(QStringLiteral("Zone"), " 2 \r\n");
    MainWindow window(env.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QLabel* panel = window.syncPanel();
    // Before any answer the face shows Eastern - 5 and the panel warns.
    QCOMPARE(window.labelText(FaceLabel::Zone), QStringLiteral("Eastern - 5"));
    QCOMPARE(panel->text(), QStringLiteral("ZONE \u2260 CLOCK"));
    // While it offers the zone, a screen reader meets a button, and the keyboard's place on it
    // shows as a focus frame.
    QCOMPARE(QAccessible::queryAccessibleInterface(panel)->role(), QAccessible::Button);
    // A grab without focus and one with focus must differ, which shows that a focus frame is
    // drawn.
    const QImage unfocused = panel->grab().toImage();
    panel->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(panel->hasFocus());
    QVERIFY(panel->grab().toImage() != unfocused);
    // Focus is cleared again so the keyboard routes start from the capture button.
    panel->clearFocus();

    // The keyboard routes press Tab at most ten times from the capture button, and the QCOMPARE
    // fails the row if the panel was not reached.
    const auto pressPanel = [&] {
        if (how == QLatin1String("mouse")) {
            QTest::mouseClick(panel, Qt::LeftButton);
        } else if (how == QLatin1String("press")) {
            QAccessible::queryAccessibleInterface(panel)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        } else {
            // Tab reaches the panel from the capture button.
            window.findChild<QWidget*>(nameOf(MainWindowPart::CaptureButton))->setFocus();
            for (int i = 0; i < 10 && QApplication::focusWidget() != panel; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), panel);
            QTest::keyClick(QApplication::focusWidget(), how == QLatin1String("Enter") ? Qt::Key_Return : Qt::Key_Space);
        }
    };

    // Answering No records exactly one question, whose text names the current zone, the one-hour
    // gap and the computer's zone. Nothing is written and the computer-zone menu item stays
    // unchecked.
    env.dialogs.answerYes = false;
    pressPanel();
    QCOMPARE(env.dialogs.questions.size(), 1);
    const QString question = env.dialogs.questions.first().text;
    QVERIFY2(question.contains(QStringLiteral("(Eastern - 5) gives a UTC 1 h ahead of the system clock's.")),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("Use the computer's time zone (EDT - 4) instead?")), qPrintable(question));
    QVERIFY(!env.exists(QStringLiteral("Computerzone")));
    QVERIFY(!window.menuItem(MenuItem::ComputerZone)->isChecked());

    // Answering Yes records a second question, writes Computerzone with 1\r\n and checks the
    // computer-zone menu item.
    env.dialogs.answerYes = true;
    pressPanel();
    QCOMPARE(env.dialogs.questions.size(), 2);
    QCOMPARE(env.readFile(QStringLiteral("Computerzone")), QByteArray("1\r\n"));
    QVERIFY(window.menuItem(MenuItem::ComputerZone)->isChecked());

    // The change shows only at the next tick. The clock moves 1000 ms from 02:00:01 to 02:00:02
    // UTC, the zone label changes, and the panel returns to NOT SYNCED and loses its focus and
    // button role. A further click asks nothing.
    env.clock.advance(1000);
    window.tick();
    QCOMPARE(window.labelText(FaceLabel::Zone), QStringLiteral("EDT - 4"));
    QCOMPARE(window.labelText(FaceLabel::UtcTime), QStringLiteral("02:00:02  UTC"));
    QCOMPARE(panel->text(), QStringLiteral("NOT SYNCED"));
    QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
    QVERIFY(!panel->hasFocus());
    QCOMPARE(QAccessible::queryAccessibleInterface(panel)->role(), QAccessible::StaticText);
    // Nothing more is offered.
    QTest::mouseClick(panel, Qt::LeftButton);
    QCOMPARE(env.dialogs.questions.size(), 2);
}

QTEST_MAIN(ClockSyncTest)
#include "tst_clocksync.moc"
