// The stop watch driven as a user would, with a clock set by hand: On, Off, Reset, Close,
// the double-click restart, the texts of the display and of panel 4, the day roll-over, and
// corrections of the wall clock that must not move a running count.

#include "stopwatch/StopWatchWindow.h"
#include "ui/Layout.h"
#include "FakeMainWindow.h"
#include "LayoutChecks.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::FakeMainWindow;
using kelvora::test::TestPlatform;

namespace {

// Each test builds its own Fixture: a fake main window, a clock set by hand and one stop watch
// window made from them. The members are destroyed in reverse order, window first, so the window
// never outlives the fake main window or the platform it was given.
class Fixture {
public:
    Fixture()
    {
        // The clock starts 400 ms into a second, so a count begun at once does not start on a
        // boundary of the wall clock's second; displayStepsWithin100ms depends on this.
        test.clock.set(2002, 10, 25, 21, 30, 15, 400);
    }

    // The window is made on the first call only and kept, so a second open() shows and opens the
    // same object again, as the program reuses a window that only hides. show() comes before
    // open(), which resets the display and panel (see openingShowsZeros). The fixture keeps
    // ownership of the returned pointer.
    StopWatchWindow* open()
    {
        if (!window)
            window = std::make_unique<StopWatchWindow>(main, test.platform());
        window->show();
        window->open();
        return window.get();
    }

    // Time passing in steps of the 100 ms tick while the watch runs.
    void run(qint64 msecs)
    {
        // Needs open() first, since window is dereferenced. Time moves in 100 ms steps, the last
        // one shorter: run(250) advances 100, 100 and 50 ms and checks three times. While the
        // watch is off the clock still moves but nothing ticks, as a timer stopped with the watch
        // would. A zero or negative msecs does nothing.
        for (qint64 done = 0; done < msecs; done += 100) {
            test.clock.advance(std::min<qint64>(100, msecs - done));
            if (window->isRunning())
                window->tick();
        }
    }

    // Looks the option up by its object name on each call; the result is null if no radio button
    // has that name.
    QRadioButton* option(StopWatchControl name) const { return window->findChild<QRadioButton*>(nameOf(name)); }
    QLabel* display() const { return window->findChild<QLabel*>(nameOf(StopWatchControl::ElapsedTime)); }
    QString shown() const { return display()->text(); }
    // The text the fake main window holds for the stop watch panel, the one the test names call
    // panel 4.
    QString panel() const { return main.panelText(Panel::StopWatch); }
    // These helpers click the radio button, so the window's handler runs as it would for a
    // pointer.
    void on() const { option(StopWatchControl::On)->click(); }
    void off() const { option(StopWatchControl::Off)->click(); }
    void reset() const { option(StopWatchControl::Reset)->click(); }
    void close() const { option(StopWatchControl::Close)->click(); }
    void doubleClick() const { QTest::mouseDClick(display(), Qt::LeftButton); }

    // Declared first, so it is built before main and window and destroyed after them.
    TestPlatform test;
    FakeMainWindow main;
    std::unique_ptr<StopWatchWindow> window;
};

}  // namespace

// The first pair of slots checks the free function elapsedText alone. The next group checks the
// layout, keyboard and accessibility. The rest drive the window's behaviour through the fixture.
class StopWatchTest : public QObject {
    Q_OBJECT

private slots:
    void elapsedTexts_data();
    void elapsedTexts();

    void windowAsLaidOut();
    void noClippedTextAndNoOverlap();
    void keyboardAndAssistiveTechnology();
    void everyWayOfChoosingAnOptionRunsItOnce_data();
    void everyWayOfChoosingAnOptionRunsItOnce();
    void arrowsMoveTheFocusOnly();
    void tabReachesEveryOption();

    void openingShowsZeros();
    void onCountsInTheWindowAndPanel4();
    void displayStepsWithin100ms();
    void offKeepsTheTimeAndOnStartsFromZero();
    void resetWhileOn();
    void resetWhileOff();
    void doubleClickRestarts();
    void doubleClickWhileOffChangesNothingVisible();
    void dropsWholeDays();
    void wallClockJumpsDoNotMoveTheCount_data();
    void wallClockJumpsDoNotMoveTheCount();
    void closeStopsAndReopeningComesBackOff();
    void windowManagerCloseActsAsClose();
    void colourItems();
};

// Seconds are truncated and whole days dropped. For example, 90,061,000 ms is one day (86,400,000)
// plus 3,661,000 ms, so it shows 01:01:01. 864,001,000 ms is ten days plus 1000 ms, so it shows
// 00:00:01. 3,599,999 ms is 3599 whole seconds, 00:59:59. A negative count shows zeros.
void StopWatchTest::elapsedTexts_data()
{
    QTest::addColumn<qint64>("msecs");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("under a second") << qint64(999) << "00:00:00";
    QTest::newRow("one second") << qint64(1000) << "00:00:01";
    QTest::newRow("a minute and a half") << qint64(90'000) << "00:01:30";
    QTest::newRow("just under an hour") << qint64(3'599'999) << "00:59:59";
    QTest::newRow("last second of the day") << qint64(86'399'999) << "23:59:59";
    QTest::newRow("a whole day drops") << qint64(86'400'000) << "00:00:00";
    QTest::newRow("a day and 1:01:01") << qint64(90'061'000) << "01:01:01";
    QTest::newRow("ten days and a second") << qint64(864'001'000) << "00:00:01";
    QTest::newRow("negative shows zeros") << qint64(-5000) << "00:00:00";
}

void StopWatchTest::elapsedTexts()
{
    QFETCH(qint64, msecs);
    QFETCH(QString, text);
    QCOMPARE(elapsedText(msecs), text);
}

// Besides the captions, the window must not be delete-on-close, so hiding it keeps its state. It
// must also lack the close, system menu and maximize hints.
void StopWatchTest::windowAsLaidOut()
{
    Fixture f;
    StopWatchWindow* w = f.open();
    QCOMPARE(w->objectName(), QStringLiteral("Form5"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Kelvora Stop Watch"));
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!w->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(f.option(StopWatchControl::On)->text(), QStringLiteral("On"));
    QCOMPARE(f.option(StopWatchControl::Off)->text(), QStringLiteral("Off"));
    QCOMPARE(f.option(StopWatchControl::Reset)->text(), QStringLiteral("Reset"));
    QCOMPARE(f.option(StopWatchControl::Close)->text(), QStringLiteral("Close"));
    // The expected rectangle is given in the layout's own units through twipsRect, the same helper
    // the window's layout uses.
    QCOMPARE(f.display()->geometry(), twipsRect(60, 0, 4455, 855));
    QCOMPARE(f.display()->font().pointSizeF(), 42.0);

    // The menu bar's first action is the Options menu; its first two items are the colour items
    // that colourItems triggers.
    const QAction* menu = w->findChild<QMenuBar*>()->actions().first();
    QCOMPARE(menu->objectName(), QStringLiteral("mnuOptions"));
    QCOMPARE(menu->text(), QStringLiteral("&Options"));
    QCOMPARE(menu->menu()->actions().at(0)->objectName(), QStringLiteral("mnuBackgroundColorItem"));
    QCOMPARE(menu->menu()->actions().at(0)->text(), QStringLiteral("&Background Color"));
    QCOMPARE(menu->menu()->actions().at(1)->objectName(), QStringLiteral("mnuForegroundColorItem"));
    QCOMPARE(menu->menu()->actions().at(1)->text(), QStringLiteral("&Foreground Color"));
}

// The display is filled with 8 in every digit place, so the clipping check runs against a
// full-length text rather than the zeros shown on opening. Each check returns a list of findings;
// an empty list passes, and the joined list is the failure message.
void StopWatchTest::noClippedTextAndNoOverlap()
{
    Fixture f;
    StopWatchWindow* w = f.open();
    f.display()->setText(QStringLiteral("88:88:88"));
    QVERIFY2(test::clippedTexts(w).isEmpty(), qPrintable(test::clippedTexts(w).join(QLatin1Char('\n'))));
    QVERIFY2(test::misplacedControls(w).isEmpty(), qPrintable(test::misplacedControls(w).join(QLatin1Char('\n'))));
}

// The focus chain is walked from On, keeping only widgets that take Tab focus and are visible in
// the window. The walk stops on returning to On or at 10 names, so a chain that never returns
// cannot loop forever.
void StopWatchTest::keyboardAndAssistiveTechnology()
{
    Fixture f;
    StopWatchWindow* w = f.open();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Kelvora Stop Watch"));

    QStringList chain;
    QWidget* widget = f.option(StopWatchControl::On);
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(w))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != f.option(StopWatchControl::On) && chain.size() < 10);
    QCOMPARE(chain, QStringList({"OnButton1", "OnButton2", "Option1", "Option2"}));
}

// The option is stored as an int and cast back to StopWatchControl. "Toggle" and "Press" are
// accessibility action names, checked against actionNames and passed to doAction. Only Reset uses
// "Space again".
void StopWatchTest::everyWayOfChoosingAnOptionRunsItOnce_data()
{
    QTest::addColumn<int>("option");  // a StopWatchControl
    // The pointer; Tab to the option and Space, Enter or Return; Space on the option already
    // chosen; or a screen reader's action.
    QTest::addColumn<QString>("way");

    for (const char* way : {"pointer", "Return", "Space again", "Toggle", "Press"})
        QTest::addRow("Reset by %s", way) << int(StopWatchControl::Reset) << way;
    for (const char* way : {"pointer", "Space", "Enter", "Toggle", "Press"})
        QTest::addRow("On by %s", way) << int(StopWatchControl::On) << way;
    for (const char* way : {"Space", "Return", "Toggle", "Press"})
        QTest::addRow("Close by %s", way) << int(StopWatchControl::Close) << way;
}

void StopWatchTest::everyWayOfChoosingAnOptionRunsItOnce()
{
    QFETCH(int, option);
    QFETCH(QString, way);
    const auto which = static_cast<StopWatchControl>(option);

    Fixture f;
    StopWatchWindow* w = f.open();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QRadioButton* target = f.option(which);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(target);
    QVERIFY(iface && iface->actionInterface());
    // A reference into the fake's record: each write to the stop watch panel appends, so the
    // growth in its size counts how often an option ran. The baseline is taken after opening,
    // which writes once itself.
    QStringList& panelWrites = f.main.panelHistory[Panel::StopWatch];
    const qsizetype writesBefore = panelWrites.size();
    // Presses Tab at most 8 times until the predicate holds, sending it to the window when nothing
    // has focus. It returns whether the target was reached, so a failed walk ends in a QVERIFY
    // failure, not a loop.
    const auto tabTo = [&](const std::function<bool(QWidget*)>& reached) {
        for (int i = 0; i < 8 && !reached(QApplication::focusWidget()); ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Tab);
        return reached(QApplication::focusWidget());
    };

    if (way == QLatin1String("pointer")) {
        QTest::mouseClick(target, Qt::LeftButton);
    } else if (way == QLatin1String("Space") || way == QLatin1String("Enter") || way == QLatin1String("Return")) {
        QVERIFY(tabTo([&](QWidget* focus) { return focus == target; }));
        const Qt::Key key = way == QLatin1String("Space") ? Qt::Key_Space
                            : way == QLatin1String("Enter") ? Qt::Key_Enter
                                                            : Qt::Key_Return;
        QTest::keyClick(QApplication::focusWidget(), key);
    } else if (way == QLatin1String("Space again")) {
        // Space on the option already chosen runs it again, as a click on it does.
        QTest::mouseClick(target, Qt::LeftButton);
        // The click gives the option focus and runs it once; Space on the same, already checked
        // option must run it a second time. The early return skips the single-run checks below,
        // which this case does not meet.
        QCOMPARE(QApplication::focusWidget(), target);
        QCOMPARE(panelWrites.size(), writesBefore + 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(panelWrites.size(), writesBefore + 2);
        return;
    } else {
        // The action must be offered before it is done; otherwise the test fails here, not in
        // doAction.
        QVERIFY(iface->actionInterface()->actionNames().contains(way));
        iface->actionInterface()->doAction(way);
    }

    QVERIFY(target->isChecked());
    QVERIFY(iface->state().checked);
    // Reset on a freshly opened, stopped watch still writes once, and the panel shows the zero
    // count instead of "Stop Watch". On must count: 2000 ms of ticks shows 00:00:02. Close must
    // hide the window and empty the panel.
    if (which == StopWatchControl::Reset) {
        QCOMPARE(panelWrites.size(), writesBefore + 1);
        QCOMPARE(f.panel(), QStringLiteral("Kelvora SW: 00:00:00"));
    } else if (which == StopWatchControl::On) {
        QVERIFY(w->isRunning());
        f.run(2000);
        QCOMPARE(f.shown(), QStringLiteral("00:00:02"));
    } else {
        QVERIFY(!w->isVisible());
        QCOMPARE(f.panel(), QString());
    }
}

void StopWatchTest::arrowsMoveTheFocusOnly()
{
    // Right, Right from a running stop watch passes "Off" and lands on "Reset" without acting on
    // either; Space there acts.
    Fixture f;
    StopWatchWindow* w = f.open();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(f.option(StopWatchControl::On), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.option(StopWatchControl::On));
    f.run(3000);
    QCOMPARE(f.shown(), QStringLiteral("00:00:03"));
    // A copy, not a reference, so a later comparison shows that moving the focus wrote nothing to
    // the panel.
    const QStringList panelWrites = f.main.panelHistory[Panel::StopWatch];

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), f.option(StopWatchControl::Off));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), f.option(StopWatchControl::Reset));
    QVERIFY(w->isRunning());
    QVERIFY(f.option(StopWatchControl::On)->isChecked());
    QCOMPARE(f.main.panelHistory[Panel::StopWatch], panelWrites);
    // One more second reads 00:00:04, so the watch kept counting from its start while the focus
    // moved over Off and Reset.
    f.run(1000);
    QCOMPARE(f.shown(), QStringLiteral("00:00:04"));

    // Down and Up, Left and Right, along the row and round its ends; still nothing acts.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // Down from Reset reaches Close. Right from Close wraps to On, Left wraps back, and Up from
    // Close returns to Reset.
    QCOMPARE(QApplication::focusWidget(), f.option(StopWatchControl::Close));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), f.option(StopWatchControl::On));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), f.option(StopWatchControl::Close));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), f.option(StopWatchControl::Reset));
    QVERIFY(w->isVisible());
    QVERIFY(w->isRunning());
    QVERIFY(f.option(StopWatchControl::On)->isChecked());

    // Space on Reset clears the display and panel but leaves the watch running.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(f.option(StopWatchControl::Reset)->isChecked());
    QCOMPARE(f.shown(), QStringLiteral("00:00:00"));
    QCOMPARE(f.panel(), QStringLiteral("Kelvora SW: 00:00:00"));
    QVERIFY(w->isRunning());
}

void StopWatchTest::tabReachesEveryOption()
{
    // Tab and Shift+Tab stop at every option, whichever of them is chosen.
    Fixture f;
    StopWatchWindow* w = f.open();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(f.option(StopWatchControl::On), Qt::LeftButton);
    QVERIFY(w->isRunning());
    const QStringList order{"OnButton1", "OnButton2", "Option1", "Option2"};
    // The walk starts from On, which the click focused, and three Tabs reach the other three
    // options.
    QStringList reached{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, order);
    QStringList back{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        // Starting from the last option, each Shift+Tab result is prepended, so the list reads in
        // forward order and compares with the same list.
        back.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(back, order);
    // Moving the focus chose nothing.
    QVERIFY(w->isRunning());
    QVERIFY(f.option(StopWatchControl::On)->isChecked());
}

void StopWatchTest::openingShowsZeros()
{
    Fixture f;
    StopWatchWindow* w = f.open();
    QCOMPARE(f.shown(), QStringLiteral("00:00:00"));
    // Until the watch counts, the panel shows the caption instead of a time, and Off is the option
    // checked on opening.
    QCOMPARE(f.panel(), QStringLiteral("Stop Watch"));
    QVERIFY(!w->isRunning());
    QVERIFY(f.option(StopWatchControl::Off)->isChecked());
}

void StopWatchTest::onCountsInTheWindowAndPanel4()
{
    Fixture f;
    StopWatchWindow* w = f.open();
    f.on();
    QVERIFY(w->isRunning());
    // 90,000 ms is 900 ticks of 100 ms, or 1 min 30 s, shown as 00:01:30 in both places.
    f.run(90'000);
    QCOMPARE(f.shown(), QStringLiteral("00:01:30"));
    QCOMPARE(f.panel(), QStringLiteral("Kelvora SW: 00:01:30"));

    // Opening again while on shows the zeros until the next tick writes the time.
    f.open();
    QCOMPARE(f.shown(), QStringLiteral("00:00:00"));
    QCOMPARE(f.panel(), QStringLiteral("Stop Watch"));
    QVERIFY(w->isRunning());
    // The count runs from the original start, not from the reopening: 90.1 s still shows 00:01:30.
    f.run(100);
    QCOMPARE(f.shown(), QStringLiteral("00:01:30"));
}

void StopWatchTest::displayStepsWithin100ms()
{
    Fixture f;
    f.open();
    f.on();
    // However the start falls within the wall clock's second, each new second shows at the
    // first tick at or after it.
    QStringList shown;
    // After tick n the count is n × 100 ms, so its seconds field is n / 10 in integer division.
    // Ticks 1 to 9 show 00, ticks 10 to 19 show 01, and ticks 20 to 25 show 02. Had it followed
    // the wall clock, which starts at .400, 01 would show at tick 6.
    for (int tick = 1; tick <= 25; ++tick) {
        f.run(100);
        shown << f.shown().right(2);
    }
    QStringList expected;
    for (int tick = 1; tick <= 25; ++tick)
        expected << QStringLiteral("%1").arg(tick / 10, 2, 10, QLatin1Char('0'));
    QCOMPARE(shown, expected);
}

void StopWatchTest::offKeepsTheTimeAndOnStartsFromZero()
{
    Fixture f;
    StopWatchWindow* w = f.open();
    f.on();
    f.run(90'000);
    f.off();
    QVERIFY(!w->isRunning());
    // The clock moves 30 s with no tick, so the display and panel keep the time shown when Off was
    // chosen.
    f.test.clock.advance(30'000);
    QCOMPARE(f.shown(), QStringLiteral("00:01:30"));
    QCOMPARE(f.panel(), QStringLiteral("Kelvora SW: 00:01:30"));
    f.on();
    f.run(2000);
    QCOMPARE(f.shown(), QStringLiteral("00:00:02"));
}

void StopWatchTest::resetWhileOn()
{
    Fixture f;
    f.open();
    f.on();
    f.run(5000);
    // Reset clears the shown time only: the count from the original start carries on, so one more
    // second shows 5 + 1 = 6 s.
    f.reset();
    QCOMPARE(f.shown(), QStringLiteral("00:00:00"));
    QCOMPARE(f.panel(), QStringLiteral("Kelvora SW: 00:00:00"));
    f.run(1000);
    QCOMPARE(f.shown(), QStringLiteral("00:00:06"));
}

void StopWatchTest::resetWhileOff()
{
    Fixture f;
    f.open();
    f.on();
    f.run(5000);
    f.off();
    f.reset();
    // While off, run() makes no ticks, so the zeros stay for these 3 s. On then starts a new count
    // from zero.
    f.run(3000);
    QCOMPARE(f.shown(), QStringLiteral("00:00:00"));
    QCOMPARE(f.panel(), QStringLiteral("Kelvora SW: 00:00:00"));
    f.on();
    f.run(1000);
    QCOMPARE(f.shown(), QStringLiteral("00:00:01"));
}

void StopWatchTest::doubleClickRestarts()
{
    Fixture f;
    StopWatchWindow* w = f.open();
    f.on();
    // 300,000 ms is five minutes. The double-click keeps the watch running and restarts its count,
    // so 0.1 s later it shows zeros and 4.1 s later 00:00:04.
    f.run(300'000);
    QCOMPARE(f.shown(), QStringLiteral("00:05:00"));
    f.doubleClick();
    QVERIFY(w->isRunning());
    f.run(100);
    QCOMPARE(f.shown(), QStringLiteral("00:00:00"));
    f.run(4000);
    QCOMPARE(f.panel(), QStringLiteral("Kelvora SW: 00:00:04"));
}

void StopWatchTest::doubleClickWhileOffChangesNothingVisible()
{
    Fixture f;
    StopWatchWindow* w = f.open();
    f.on();
    f.run(7000);
    f.off();
    // While off, a double-click may restart nothing that shows: the last time and the stopped
    // state stay.
    f.doubleClick();
    QVERIFY(!w->isRunning());
    QCOMPARE(f.shown(), QStringLiteral("00:00:07"));
    QCOMPARE(f.panel(), QStringLiteral("Kelvora SW: 00:00:07"));
}

void StopWatchTest::dropsWholeDays()
{
    Fixture f;
    f.open();
    f.on();
    // A single direct tick after 86,399 s avoids the 863,990 ticks run() would make. One more
    // second reaches exactly one day, shown as zeros, as in elapsedText.
    f.test.clock.advance(86'399'000);
    f.window->tick();
    QCOMPARE(f.shown(), QStringLiteral("23:59:59"));
    f.run(1000);
    QCOMPARE(f.shown(), QStringLiteral("00:00:00"));
    QCOMPARE(f.panel(), QStringLiteral("Kelvora SW: 00:00:00"));
    f.run(1000);
    QCOMPARE(f.shown(), QStringLiteral("00:00:01"));
}

void StopWatchTest::wallClockJumpsDoNotMoveTheCount_data()
{
    QTest::addColumn<qint64>("jumpMsecs");  // a correction of the wall clock alone
    QTest::newRow("daylight saving begins: one hour forward") << qint64(3'600'000);
    QTest::newRow("daylight saving ends: one hour back") << qint64(-3'600'000);
    QTest::newRow("clock set back to before the start") << qint64(-2 * 86'400'000);
    QTest::newRow("clock set forward three days") << qint64(3 * 86'400'000);
    QTest::newRow("small correction back") << qint64(-30'000);
}

void StopWatchTest::wallClockJumpsDoNotMoveTheCount()
{
    QFETCH(qint64, jumpMsecs);
    Fixture f;
    f.open();
    f.on();
    f.run(10'000);
    QCOMPARE(f.shown(), QStringLiteral("00:00:10"));
    // set() moves only the wall clock, while run() advances it. The count must not follow the
    // jump: 100 ms later it still shows 10 s, and 5 s later 15 s.
    f.test.clock.set(f.test.clock.now().addMSecs(jumpMsecs));
    f.run(100);
    QCOMPARE(f.shown(), QStringLiteral("00:00:10"));
    f.run(5000);
    QCOMPARE(f.shown(), QStringLiteral("00:00:15"));
    QCOMPARE(f.panel(), QStringLiteral("Kelvora SW: 00:00:15"));
    // A double-click after the jump counts from the moment of the click.
    f.doubleClick();
    f.run(2000);
    QCOMPARE(f.shown(), QStringLiteral("00:00:02"));
}

void StopWatchTest::closeStopsAndReopeningComesBackOff()
{
    Fixture f;
    StopWatchWindow* w = f.open();
    f.on();
    f.run(3000);
    // Close stops the count and empties the panel; with no ticks, letting time pass writes nothing
    // more.
    f.close();
    QVERIFY(!w->isVisible());
    QVERIFY(!w->isRunning());
    QCOMPARE(f.panel(), QString());
    f.test.clock.advance(5000);
    QCOMPARE(f.panel(), QString());

    // The fixture reopens the same window: it comes back stopped with zeros and the caption, and
    // Close is still the checked option.
    f.open();
    QVERIFY(w->isVisible());
    QVERIFY(!w->isRunning());
    QCOMPARE(f.shown(), QStringLiteral("00:00:00"));
    QCOMPARE(f.panel(), QStringLiteral("Stop Watch"));
    QVERIFY(f.option(StopWatchControl::Close)->isChecked());
    f.on();
    f.run(1000);
    QCOMPARE(f.shown(), QStringLiteral("00:00:01"));
}

void StopWatchTest::windowManagerCloseActsAsClose()
{
    Fixture f;
    StopWatchWindow* w = f.open();
    f.on();
    f.run(2000);
    // QWidget::close stands for the window manager's close; the outcome must match choosing Close,
    // including which option is checked.
    w->close();
    QVERIFY(!w->isVisible());
    QVERIFY(!w->isRunning());
    QCOMPARE(f.panel(), QString());
    QVERIFY(f.option(StopWatchControl::Close)->isChecked());
    // Panel 4's click on a closed watch changes nothing more.
    w->closeWatch();
    QCOMPARE(f.main.panelHistory[Panel::StopWatch].last(), QString());
}

void StopWatchTest::colourItems()
{
    Fixture f;
    StopWatchWindow* w = f.open();
    // The colours the display had before any choice, used to see that a cancelled dialog changes
    // nothing.
    const QColor background = f.display()->palette().color(QPalette::Window);
    const QColor text = f.display()->palette().color(QPalette::WindowText);
    auto* backgroundItem = w->findChild<QAction*>(nameOf(StopWatchControl::BackgroundColorItem));
    auto* foregroundItem = w->findChild<QAction*>(nameOf(StopWatchControl::ForegroundColorItem));

    backgroundItem->trigger();  // cancelled
    foregroundItem->trigger();
    // Both items opened a dialog, but the fake returned no colour, so the palette is unchanged.
    QCOMPARE(f.test.dialogs.colorDialogs, 2);
    QCOMPARE(f.display()->palette().color(QPalette::Window), background);
    QCOMPARE(f.display()->palette().color(QPalette::WindowText), text);

    f.test.dialogs.color = QColor(Qt::black);
    backgroundItem->trigger();
    // The dialog starts from the current background. Because the background change leaves
    // WindowText alone, the foreground dialog gets the original text colour.
    QCOMPARE(f.test.dialogs.lastInitialColor, background);
    f.test.dialogs.color = QColor(Qt::red);
    foregroundItem->trigger();
    QCOMPARE(f.test.dialogs.lastInitialColor, text);
    QCOMPARE(f.display()->palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(f.display()->palette().color(QPalette::WindowText), QColor(Qt::red));
}

// QTEST_MAIN makes the application and runs every private slot in order, each *_data slot
// supplying the rows of the slot of the same name.
QTEST_MAIN(StopWatchTest)
#include "tst_stopwatch.moc"
