// The three alarm windows driven as a user would, against a recording main window whose
// label texts the test sets and whose ticks it calls: the setting built by the spinners and
// by typing, Alarm On, Alarm Off and Close, the ringing, panel 3 and the menu items.

#include "alarms/AlarmWindow.h"
#include "ui/Layout.h"
#include "FakeMainWindow.h"
#include "LayoutChecks.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::FakeMainWindow;
using kelvora::test::nameOf;
using kelvora::test::TestPlatform;

Q_DECLARE_METATYPE(kelvora::AlarmClock)
Q_DECLARE_METATYPE(kelvora::AlarmControl)

namespace {

const char* kPanelName[] = {"(Local)", "(UTC)", "(LST)"};
const MenuItem kItems[] = {MenuItem::LocalAlarm, MenuItem::UtcAlarm,
                           MenuItem::LstAlarm};

// The time texts of one moment in the three forms, as the main window would show them.
struct Moment {
    QTime local;
    QString utc;
    QString lst;
};

class Fixture {
public:
    explicit Fixture(AlarmClock clock)
        : clock(clock)
    {
        setMoment(QTime(14, 23, 45), QStringLiteral("09:15:42  UTC"), QStringLiteral("05h 30m 00s  LST"));
    }

    // The clock and the main window's texts at a moment; Label3 shows the local time.
    void setMoment(const QTime& local, const QString& utc, const QString& lst)
    {
        test.clock.set(QDateTime(QDate(2002, 10, 25), local));
        main.shownFace.localTime = local.toString(QStringLiteral("HH:mm:ss")).toStdString();
        main.shownFace.utcTime = utc.toStdString();
        main.shownFace.localSidereal = lst.toStdString();
    }

    // The menu item's work: made on first use, shown, opened.
    AlarmWindow* open()
    {
        if (!window)
            window = std::make_unique<AlarmWindow>(clock, main, test.platform());
        window->show();
        window->open();
        return window.get();
    }

    // One second of the clock: the local window reads the system clock on its own tick,
    // the others follow the main window's tick.
    void tick()
    {
        if (clock == AlarmClock::Local) {
            // Its timer runs only while the window is open.
            if (window && window->isTicking())
                window->tick();
        } else
            main.tick();
    }

    // Moves every time text on by whole seconds and ticks.
    void advance(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            test.clock.advance(1000);
            const QTime local = test.clock.now().time();
            main.shownFace.localTime = local.toString(QStringLiteral("HH:mm:ss")).toStdString();
            main.shownFace.utcTime = (local.addSecs(-5 * 3600).toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("  UTC")).toStdString();
            const QTime lst = local.addSecs(-8 * 3600 - 23 * 60);
            main.shownFace.localSidereal = lst.toString(QStringLiteral("HH'h 'mm'm 'ss's  LST'")).toStdString();
            tick();
        }
    }

    QString reference() const
    {
        switch (clock) {
        case AlarmClock::Local: return test.clock.now().time().toString(QStringLiteral("HH:mm:ss"));
        case AlarmClock::Utc: return QString::fromStdString(main.shownFace.utcTime);
        case AlarmClock::Lst: return QString::fromStdString(main.shownFace.localSidereal);
        }
        return {};
    }

    QString panelName() const { return QString::fromLatin1(kPanelName[static_cast<int>(clock)]); }
    QString panel() const { return main.panelText(Panel::Alarm); }
    QLineEdit* setting() const { return window->findChild<QLineEdit*>(nameOf(AlarmControl::Setting)); }
    // The hours (1), minutes (2) or seconds (3) spinner.
    QSpinBox* spinner(int n) const
    {
        const AlarmControl spinners[] = {AlarmControl::HoursSpinner, AlarmControl::MinutesSpinner,
                                         AlarmControl::SecondsSpinner};
        return window->findChild<QSpinBox*>(nameOf(spinners[n - 1]));
    }
    QLabel* label(AlarmControl name) const { return window->findChild<QLabel*>(nameOf(name)); }
    QRadioButton* option(AlarmControl name) const { return window->findChild<QRadioButton*>(nameOf(name)); }
    QAction* action(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    void alarmOn() const { option(AlarmControl::AlarmOn)->click(); }
    void alarmOff() const { option(AlarmControl::AlarmOff)->click(); }
    void close() const { option(AlarmControl::Close)->click(); }

    AlarmClock clock;
    TestPlatform test;
    FakeMainWindow main;
    std::unique_ptr<AlarmWindow> window;
};

QStringList objectNames(std::initializer_list<AlarmControl> controls)
{
    QStringList list;
    for (const AlarmControl control : controls)
        list << nameOf(control);
    return list;
}

void addClockRows()
{
    QTest::addColumn<AlarmClock>("clock");
    QTest::newRow("local") << AlarmClock::Local;
    QTest::newRow("UTC") << AlarmClock::Utc;
    QTest::newRow("LST") << AlarmClock::Lst;
}

}  // namespace

class AlarmWindowTest : public QObject {
    Q_OBJECT

private slots:
    void windowsAsLaidOut_data();
    void windowsAsLaidOut();
    void noClippedTextAndNoOverlap_data();
    void noClippedTextAndNoOverlap();
    void keyboardAndAssistiveTechnology_data();
    void keyboardAndAssistiveTechnology();
    void everyWayOfChoosingAnOptionRunsItOnce_data();
    void everyWayOfChoosingAnOptionRunsItOnce();
    void arrowsMoveTheFocusOnly_data();
    void arrowsMoveTheFocusOnly();
    void tabReachesEveryOption_data();
    void tabReachesEveryOption();
    void settingNoTimeReachesIsRefused_data();
    void settingNoTimeReachesIsRefused();

    void settingBuiltBySpinners_data();
    void settingBuiltBySpinners();
    void typedTextGivesWayToTheNextStep();
    void keyFilter_data();
    void keyFilter();
    void pasteBypassesNothing();
    void settingWrittenByAssistiveTechnologyIsTheSetting_data();
    void settingWrittenByAssistiveTechnologyIsTheSetting();

    void openingShowsTheAlarmOff_data();
    void openingShowsTheAlarmOff();
    void alarmOnRingsAtTheNextTick_data();
    void alarmOnRingsAtTheNextTick();
    void spunSettingRingsOnceASecondPastIt_data();
    void spunSettingRingsOnceASecondPastIt();
    void alarmOffTakesTheMainWindowText_data();
    void alarmOffTakesTheMainWindowText();
    void closeStopsTheBeepsAndKeepsTheState_data();
    void closeStopsTheBeepsAndKeepsTheState();
    void windowManagerCloseActsAsClose();
    void reopeningTurnsTheAlarmOff();
    void closeAllClosesEveryWindow();
    void closeAllWithNoWindowOnlyEnablesTheItems();
    void emptySettingRingsEveryTick();
    void ringingStopsByItselfAfterMidnight();
    void displayShowsTheTimePart_data();
    void displayShowsTheTimePart();
    void standingMainClockCannotReachTheSetting();
    void localWindowReadsTheSystemClock();
    void ownTimerRunsOnlyWhileOpen_data();
    void ownTimerRunsOnlyWhileOpen();
    void colourItems_data();
    void colourItems();
};

// --- Window, layout, keyboard ---------------------------------------------------------------

void AlarmWindowTest::windowsAsLaidOut_data()
{
    QTest::addColumn<AlarmClock>("clock");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("settingCaption");
    QTest::addColumn<QString>("clockCaption");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("clientWidthTwips");

    QTest::newRow("local") << AlarmClock::Local << nameOf(AlarmClock::Local) << "Kelvora Alarm Clock" << "Setting:" << "Local Time"
                           << QStringList{"mnuOption", "&Options", "&Background Color", "&Foreground Color"} << 4560;
    QTest::newRow("UTC") << AlarmClock::Utc << nameOf(AlarmClock::Utc) << "Kelvora UTC Alarm Clock" << "Setting:" << "UTC Alarm "
                         << QStringList{"mnuOptions", "&Options", "&Back ground color", "&Fore ground Color"} << 4455;
    QTest::newRow("LST") << AlarmClock::Lst << nameOf(AlarmClock::Lst) << "Kelvora LST Alarm Clock" << "Alarm Setting:" << "LST Alarm "
                         << QStringList{"mnuOptions", "&Options", "&Back ground Color", "&Fore ground Color"} << 5925;
}

void AlarmWindowTest::windowsAsLaidOut()
{
    QFETCH(AlarmClock, clock);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, settingCaption);
    QFETCH(QString, clockCaption);
    QFETCH(QStringList, options);
    QFETCH(int, clientWidthTwips);

    Fixture f(clock);
    AlarmWindow* w = f.open();
    QCOMPARE(w->objectName(), name);
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!w->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(w->findChild<QWidget*>(QStringLiteral("Client"))->width(), twipsToPixels(clientWidthTwips));

    QCOMPARE(f.label(AlarmControl::SettingCaption)->text(), settingCaption);
    QCOMPARE(f.label(AlarmControl::HoursCaption)->text(), QStringLiteral("H"));
    QCOMPARE(f.label(AlarmControl::MinutesCaption)->text(), QStringLiteral("M"));
    QCOMPARE(f.label(AlarmControl::SecondsCaption)->text(), QStringLiteral("S"));
    QCOMPARE(f.label(AlarmControl::ClockCaption)->text(), clockCaption);
    QCOMPARE(f.option(AlarmControl::AlarmOn)->text(), QStringLiteral("Alarm On"));
    QCOMPARE(f.option(AlarmControl::AlarmOff)->text(), QStringLiteral("Alarm Off"));
    QCOMPARE(f.option(AlarmControl::Close)->text(), QStringLiteral("Close"));
    QCOMPARE(f.label(AlarmControl::Display)->font().pointSizeF(), 42.0);
    QVERIFY(f.label(AlarmControl::Display)->font().bold());

    const QMenuBar* bar = w->findChild<QMenuBar*>();
    QVERIFY(bar);
    QCOMPARE(bar->actions().size(), 1);
    const QAction* menu = bar->actions().first();
    QCOMPARE(QStringList({menu->objectName(), menu->text(), menu->menu()->actions().at(0)->text(),
                          menu->menu()->actions().at(1)->text()}),
             options);
    QCOMPARE(menu->menu()->actions().at(0)->objectName(), QStringLiteral("mnuBackgroundColorItem"));
    QCOMPARE(menu->menu()->actions().at(1)->objectName(), QStringLiteral("mnuForegroundColorItem"));
}

void AlarmWindowTest::noClippedTextAndNoOverlap_data()
{
    addClockRows();
}

void AlarmWindowTest::noClippedTextAndNoOverlap()
{
    QFETCH(AlarmClock, clock);
    Fixture f(clock);
    AlarmWindow* w = f.open();
    f.tick();
    QVERIFY2(test::clippedTexts(w).isEmpty(), qPrintable(test::clippedTexts(w).join(QLatin1Char('\n'))));
    QVERIFY2(test::misplacedControls(w).isEmpty(), qPrintable(test::misplacedControls(w).join(QLatin1Char('\n'))));

    // The widest texts the setting box holds: a spun LST setting has three blanks before
    // LST; a UTC reference its suffix.
    f.spinner(1)->stepBy(18);
    QVERIFY2(test::clippedTexts(w).isEmpty(), qPrintable(test::clippedTexts(w).join(QLatin1Char('\n'))));
    f.setting()->setText(f.reference());
    QVERIFY2(test::clippedTexts(w).isEmpty(), qPrintable(test::clippedTexts(w).join(QLatin1Char('\n'))));
    f.label(AlarmControl::Display)->setText(clock == AlarmClock::Lst ? QStringLiteral("08h 08m 08s") : QStringLiteral("08:08:08"));
    QVERIFY2(test::clippedTexts(w).isEmpty(), qPrintable(test::clippedTexts(w).join(QLatin1Char('\n'))));
}

void AlarmWindowTest::keyboardAndAssistiveTechnology_data()
{
    addClockRows();
}

void AlarmWindowTest::keyboardAndAssistiveTechnology()
{
    QFETCH(AlarmClock, clock);
    Fixture f(clock);
    AlarmWindow* w = f.open();

    const QStringList names = {"Alarm setting", "Alarm hours", "Alarm minutes", "Alarm seconds"};
    const QList<QWidget*> boxes = {f.setting(), f.spinner(1), f.spinner(2), f.spinner(3)};
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(boxes[i]);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), names[i]);
    }
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w);
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), w->windowTitle());

    // Tab goes through the controls left to right.
    QStringList chain;
    QWidget* widget = f.setting();
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(w) && !widget->focusProxy()
            && !(widget->parentWidget() && widget->parentWidget()->inherits("QAbstractSpinBox")))
            chain << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != f.setting() && chain.size() < 20);
    QCOMPARE(chain, objectNames({AlarmControl::Setting, AlarmControl::HoursSpinner, AlarmControl::MinutesSpinner,
                                 AlarmControl::SecondsSpinner, AlarmControl::AlarmOn, AlarmControl::AlarmOff,
                                 AlarmControl::Close}));

    // The spinners step from the keyboard.
    f.spinner(2)->setFocus();
    QTest::keyClick(f.spinner(2), Qt::Key_Up);
    QCOMPARE(f.spinner(2)->value(), 1);
}

void AlarmWindowTest::everyWayOfChoosingAnOptionRunsItOnce_data()
{
    QTest::addColumn<AlarmClock>("clock");
    QTest::addColumn<AlarmControl>("option");
    // The pointer; Tab to the option and Space, Enter or Return there; or a screen reader's
    // action.
    QTest::addColumn<QString>("way");

    const std::pair<AlarmClock, const char*> clocks[] = {
        {AlarmClock::Local, "local"}, {AlarmClock::Utc, "UTC"}, {AlarmClock::Lst, "LST"}};
    for (const auto& [clock, name] : clocks) {
        for (const char* way : {"pointer", "Space", "Toggle", "Press"})
            QTest::addRow("%s: Alarm On by %s", name, way) << clock << AlarmControl::AlarmOn << way;
        for (const char* way : {"pointer", "Return", "Toggle", "Press"})
            QTest::addRow("%s: Alarm Off by %s", name, way) << clock << AlarmControl::AlarmOff << way;
        for (const char* way : {"pointer", "Enter", "Space", "Toggle", "Press"})
            QTest::addRow("%s: Close by %s", name, way) << clock << AlarmControl::Close << way;
    }
}

void AlarmWindowTest::everyWayOfChoosingAnOptionRunsItOnce()
{
    QFETCH(AlarmClock, clock);
    QFETCH(AlarmControl, option);
    QFETCH(QString, way);

    Fixture f(clock);
    AlarmWindow* w = f.open();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    if (option != AlarmControl::AlarmOn) {
        // From a ringing alarm whose setting was typed over.
        f.alarmOn();
        f.advance(3);
        f.setting()->setText(QStringLiteral("12:00:00"));
    }
    QRadioButton* target = f.option(option);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(target);
    QVERIFY(iface && iface->actionInterface());
    QStringList& panelWrites = f.main.panelHistory[Panel::Alarm];
    const qsizetype writesBefore = panelWrites.size();

    if (way == QLatin1String("pointer")) {
        QTest::mouseClick(target, Qt::LeftButton);
    } else if (way == QLatin1String("Toggle") || way == QLatin1String("Press")) {
        QVERIFY(iface->actionInterface()->actionNames().contains(way));
        iface->actionInterface()->doAction(way);
    } else {
        for (int i = 0; i < 8 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        const QKeySequence key(way);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key[0].key()));
    }

    QVERIFY(target->isChecked());
    QVERIFY(iface->state().checked);
    QCOMPARE(panelWrites.size(), writesBefore + 1);
    if (option == AlarmControl::AlarmOn) {
        QVERIFY(w->isAlarmOn());
        QCOMPARE(f.panel(), f.panelName() + QStringLiteral(" Alarm: ON"));
    } else if (option == AlarmControl::AlarmOff) {
        QVERIFY(!w->isAlarmOn());
        QCOMPARE(f.panel(), f.panelName() + QStringLiteral(" Alarm: OFF"));
        QCOMPARE(f.setting()->text(), f.reference());
    } else {
        QVERIFY(!w->isVisible());
        QVERIFY(!w->isTicking());
        QCOMPARE(f.panel(), QString());
    }
}

void AlarmWindowTest::arrowsMoveTheFocusOnly_data()
{
    addClockRows();
}

void AlarmWindowTest::arrowsMoveTheFocusOnly()
{
    // From a ringing alarm, Down and Right pass "Alarm Off" and land on "Close" without acting;
    // Enter there closes.
    QFETCH(AlarmClock, clock);
    Fixture f(clock);
    AlarmWindow* w = f.open();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    f.setting()->setText(QStringLiteral("00:00:00"));
    QTest::mouseClick(f.option(AlarmControl::AlarmOn), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.option(AlarmControl::AlarmOn));
    f.advance(1);
    QCOMPARE(f.panel(), QStringLiteral("00:00:00"));
    const int beeps = f.test.beeper.count;

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), f.option(AlarmControl::AlarmOff));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), f.option(AlarmControl::Close));
    QVERIFY(w->isAlarmOn());
    QVERIFY(f.option(AlarmControl::AlarmOn)->isChecked());
    QCOMPARE(f.setting()->text(), QStringLiteral("00:00:00"));
    QVERIFY(w->isVisible());
    f.advance(1);
    QCOMPARE(f.test.beeper.count, beeps + 1);

    // Up and Left go back, round the end of the row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), f.option(AlarmControl::AlarmOn));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), f.option(AlarmControl::Close));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), f.option(AlarmControl::AlarmOff));
    QVERIFY(w->isAlarmOn());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), f.option(AlarmControl::Close));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->isTicking());
    QCOMPARE(f.panel(), QString());
}

void AlarmWindowTest::tabReachesEveryOption_data()
{
    addClockRows();
}

void AlarmWindowTest::tabReachesEveryOption()
{
    // From the setting box Tab stops at each spinner and each option, whichever is chosen.
    QFETCH(AlarmClock, clock);
    Fixture f(clock);
    AlarmWindow* w = f.open();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(f.option(AlarmControl::AlarmOn), Qt::LeftButton);
    QVERIFY(w->isAlarmOn());
    f.setting()->setFocus(Qt::OtherFocusReason);
    QStringList reached;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // A spinner's focus is in its line edit.
        reached << (focus->parentWidget() && focus->parentWidget()->inherits("QAbstractSpinBox")
                        ? focus->parentWidget()->objectName()
                        : focus->objectName());
    }
    QCOMPARE(reached, objectNames({AlarmControl::HoursSpinner, AlarmControl::MinutesSpinner,
                                   AlarmControl::SecondsSpinner, AlarmControl::AlarmOn, AlarmControl::AlarmOff,
                                   AlarmControl::Close}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), f.option(AlarmControl::AlarmOff));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), f.option(AlarmControl::AlarmOn));
    QVERIFY(w->isAlarmOn());
    QVERIFY(w->isVisible());
}

void AlarmWindowTest::settingNoTimeReachesIsRefused_data()
{
    QTest::addColumn<AlarmClock>("clock");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");

    QTest::newRow("local 25:99:99") << AlarmClock::Local << "25:99:99" << true;
    QTest::newRow("local 7:30:00") << AlarmClock::Local << "7:30:00" << true;
    QTest::newRow("local 23:59:59, the last second") << AlarmClock::Local << "23:59:59" << true;
    QTest::newRow("local mis-edit 14:60:00") << AlarmClock::Local << "14:60:00" << false;
    QTest::newRow("UTC 25:99:99") << AlarmClock::Utc << "25:99:99" << true;
    QTest::newRow("UTC eight characters 23:59:59") << AlarmClock::Utc << "23:59:59" << false;
    QTest::newRow("LST 24") << AlarmClock::Lst << "24" << true;
    QTest::newRow("LST typed 07:30:00") << AlarmClock::Lst << "07:30:00" << false;
}

void AlarmWindowTest::settingNoTimeReachesIsRefused()
{
    QFETCH(AlarmClock, clock);
    QFETCH(QString, typed);
    QFETCH(bool, refused);

    Fixture f(clock);
    AlarmWindow* w = f.open();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    f.setting()->setFocus(Qt::OtherFocusReason);
    f.setting()->clear();
    QTest::keyClicks(QApplication::focusWidget(), typed);
    QCOMPARE(f.setting()->text(), typed);
    for (int i = 0; i < 4 && QApplication::focusWidget() != f.option(AlarmControl::AlarmOn); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.option(AlarmControl::AlarmOn));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    QLabel* message = f.label(AlarmControl::SettingMessage);
    QVERIFY(message);
    if (!refused) {
        QVERIFY(w->isAlarmOn());
        QCOMPARE(f.panel(), f.panelName() + QStringLiteral(" Alarm: ON"));
        QCOMPARE(message->text(), QString());
        QCOMPARE(f.test.beeper.count, 0);
        return;
    }
    QVERIFY(!w->isAlarmOn());
    QVERIFY(f.option(AlarmControl::AlarmOff)->isChecked());
    QCOMPARE(f.panel(), f.panelName() + QStringLiteral(" Alarm: OFF"));
    QVERIFY(!f.main.panelHistory[Panel::Alarm].contains(f.panelName() + QStringLiteral(" Alarm: ON")));
    QCOMPARE(message->text(), QStringLiteral("No time reaches this setting: alarm off"));
    QCOMPARE(f.test.beeper.count, 1);
    // The setting stays as typed, to be put right.
    QCOMPARE(f.setting()->text(), typed);
    // The line is whole in the window and heard by a screen reader, with the reason.
    QVERIFY2(test::clippedTexts(w).isEmpty(), qPrintable(test::clippedTexts(w).join(QLatin1Char('\n'))));
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(message);
    QVERIFY(heard);
    QCOMPARE(heard->text(QAccessible::Name), message->text());
    QVERIFY(heard->text(QAccessible::Description).contains(QStringLiteral("two digits")));

    // Nothing rings as the time goes on.
    f.advance(2);
    QCOMPARE(f.test.beeper.count, 1);
    QCOMPARE(f.panel(), f.panelName() + QStringLiteral(" Alarm: OFF"));

    // Putting the setting right clears the line; Alarm On then takes it.
    f.setting()->setFocus(Qt::OtherFocusReason);
    f.setting()->clear();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00:00:00"));
    QCOMPARE(message->text(), QString());
    f.alarmOn();
    QVERIFY(w->isAlarmOn());
    QCOMPARE(f.panel(), f.panelName() + QStringLiteral(" Alarm: ON"));
}

// --- The setting ----------------------------------------------------------------------------

void AlarmWindowTest::settingBuiltBySpinners_data()
{
    QTest::addColumn<AlarmClock>("clock");
    QTest::addColumn<QList<int>>("steps");  // pairs: spinner number, steps (negative: down)
    QTest::addColumn<QString>("setting");
    // How each step is made: the spinner's own arrows, or a screen reader's Increase and
    // Decrease actions, or a screen reader setting the value one of its minimum steps on.
    QTest::addColumn<QString>("way");

    struct Row {
        const char* name;
        AlarmClock clock;
        QList<int> steps;
        const char* setting;
    };
    // Opened at local 14:23:45, UTC 09:15:42, LST 05h 30m 00s.
    const Row rows[] = {
        {"local hours from 0", AlarmClock::Local, {1, 1}, "01:23:45"},
        {"local minutes", AlarmClock::Local, {2, 7}, "14:07:45"},
        {"local seconds", AlarmClock::Local, {3, 5}, "14:23:05"},
        {"local all three", AlarmClock::Local, {1, 7, 2, 30, 3, 1, 3, -1}, "07:30:00"},
        {"hours stop at 23", AlarmClock::Local, {1, 30}, "23:23:45"},
        {"minutes stop at 59", AlarmClock::Local, {2, 100}, "14:59:45"},
        {"no wrap at the top", AlarmClock::Local, {3, 59, 3, 1}, "14:23:59"},
        {"no wrap at the bottom", AlarmClock::Local, {1, 2, 1, -5}, "00:23:45"},
        {"down from 0 changes nothing", AlarmClock::Local, {1, -1}, "14:23:45"},
        {"UTC hours keep the seconds blank", AlarmClock::Utc, {1, 10}, "10:15:42 "},
        {"UTC seconds step drops it", AlarmClock::Utc, {1, 10, 3, 1}, "10:15:01"},
        {"LST hours: 17 characters", AlarmClock::Lst, {1, 6}, "06h 30m 00s   LST"},
        {"LST seconds step: 16", AlarmClock::Lst, {1, 6, 3, 1}, "06h 30m 01s  LST"},
        {"LST minutes", AlarmClock::Lst, {2, 45}, "05h 45m 00s   LST"},
    };
    for (const char* way : {"arrows", "Increase/Decrease", "value"}) {
        for (const Row& row : rows)
            QTest::addRow("%s (%s)", row.name, way) << row.clock << row.steps << row.setting << way;
    }
}

void AlarmWindowTest::settingBuiltBySpinners()
{
    QFETCH(AlarmClock, clock);
    QFETCH(QList<int>, steps);
    QFETCH(QString, setting);
    QFETCH(QString, way);

    Fixture f(clock);
    f.open();
    // The spinners stand at 0 whatever the text says.
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(f.spinner(n)->value(), 0);
    QCOMPARE(f.setting()->text(), f.reference());
    const auto step = [&](QSpinBox* spinner, int direction) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(spinner);
        QVERIFY(iface);
        if (way == QLatin1String("arrows")) {
            spinner->stepBy(direction);
        } else if (way == QLatin1String("Increase/Decrease")) {
            QVERIFY(iface->actionInterface());
            iface->actionInterface()->doAction(direction > 0 ? QAccessibleActionInterface::increaseAction()
                                                             : QAccessibleActionInterface::decreaseAction());
        } else {
            QAccessibleValueInterface* value = iface->valueInterface();
            QVERIFY(value);
            QCOMPARE(value->minimumStepSize().toInt(), 1);
            QCOMPARE(value->minimumValue().toInt(), 0);
            value->setCurrentValue(value->currentValue().toInt() + direction * value->minimumStepSize().toInt());
        }
    };
    for (qsizetype i = 0; i + 1 < steps.size(); i += 2) {
        QSpinBox* spinner = f.spinner(steps[i]);
        const int count = std::abs(steps[i + 1]);
        for (int k = 0; k < count; ++k) {
            const int before = spinner->value();
            step(spinner, steps[i + 1] > 0 ? 1 : -1);
            if (QTest::currentTestFailed())
                return;
            // One step at a time, never more, whichever way it is made.
            QVERIFY(std::abs(spinner->value() - before) <= 1);
        }
    }
    QCOMPARE(f.setting()->text(), setting);
    QCOMPARE(f.setting()->text().size(), setting.size());
    QCOMPARE(f.test.beeper.count, 0);
}

void AlarmWindowTest::typedTextGivesWayToTheNextStep()
{
    Fixture f(AlarmClock::Local);
    f.open();
    f.spinner(1)->stepBy(7);  // 07:23:45
    f.setting()->selectAll();
    QTest::keyClicks(f.setting(), QStringLiteral("08:00:00"));
    QCOMPARE(f.setting()->text(), QStringLiteral("08:00:00"));
    f.spinner(2)->stepBy(1);
    QCOMPARE(f.setting()->text(), QStringLiteral("07:01:45"));
}

void AlarmWindowTest::keyFilter_data()
{
    QTest::addColumn<QList<int>>("keys");  // pairs: key, modifiers
    QTest::addColumn<QString>("text");     // from "12:00:00", caret at the end
    QTest::addColumn<int>("beeps");

    const int none = Qt::NoModifier;
    QTest::newRow("digit") << QList<int>{Qt::Key_5, none} << "12:00:005" << 0;
    QTest::newRow("colon") << QList<int>{Qt::Key_Colon, int(Qt::ShiftModifier)} << "12:00:00:" << 0;
    QTest::newRow("letter") << QList<int>{Qt::Key_A, none} << "12:00:00" << 1;
    QTest::newRow("h, m and s of the LST form") << QList<int>{Qt::Key_H, none, Qt::Key_M, none, Qt::Key_S, none} << "12:00:00" << 3;
    QTest::newRow("blank") << QList<int>{Qt::Key_Space, none} << "12:00:00" << 1;
    QTest::newRow("Backspace deletes nothing") << QList<int>{Qt::Key_Backspace, none} << "12:00:00" << 1;
    QTest::newRow("Delete deletes quietly") << QList<int>{Qt::Key_Home, none, Qt::Key_Delete, none} << "2:00:00" << 0;
    QTest::newRow("arrows move the caret") << QList<int>{Qt::Key_Left, none, Qt::Key_7, none} << "12:00:070" << 0;
    QTest::newRow("Enter") << QList<int>{Qt::Key_Return, none} << "12:00:00" << 1;
    QTest::newRow("Escape") << QList<int>{Qt::Key_Escape, none} << "12:00:00" << 1;
    QTest::newRow("Ctrl+A") << QList<int>{Qt::Key_A, int(Qt::ControlModifier), Qt::Key_1, none} << "12:00:001" << 1;
    QTest::newRow("Ctrl+Z undoes nothing") << QList<int>{Qt::Key_5, none, Qt::Key_Z, int(Qt::ControlModifier)} << "12:00:005" << 1;
}

void AlarmWindowTest::keyFilter()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, text);
    QFETCH(int, beeps);

    for (const AlarmClock clock : kAlarmClocks) {
        Fixture f(clock);
        f.open();
        f.setting()->setText(QStringLiteral("12:00:00"));
        f.setting()->setFocus();
        for (qsizetype i = 0; i + 1 < keys.size(); i += 2)
            QTest::keyClick(f.setting(), Qt::Key(keys[i]), Qt::KeyboardModifiers(keys[i + 1]));
        QCOMPARE(f.setting()->text(), text);
        QCOMPARE(f.test.beeper.count, beeps);
    }
}

void AlarmWindowTest::pasteBypassesNothing()
{
    Fixture f(AlarmClock::Utc);
    f.open();
    QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
    f.setting()->setText(QStringLiteral("12:00:00"));
    QTest::keyClick(f.setting(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(f.setting(), Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(f.setting(), Qt::MiddleButton);
    QCOMPARE(f.setting()->text(), QStringLiteral("12:00:00"));
    QCOMPARE(f.test.beeper.count, 2);
    QCOMPARE(f.setting()->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!f.setting()->acceptDrops());
}

// --- Opening, ringing, closing --------------------------------------------------------------

void AlarmWindowTest::settingWrittenByAssistiveTechnologyIsTheSetting_data()
{
    addClockRows();
}

void AlarmWindowTest::settingWrittenByAssistiveTechnologyIsTheSetting()
{
    QFETCH(AlarmClock, clock);
    Fixture f(clock);
    AlarmWindow* w = f.open();
    // A screen reader writes a setting no time reaches: Alarm On is refused for it.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(f.setting());
    QVERIFY(box && box->editableTextInterface());
    box->setText(QAccessible::Value, QStringLiteral("99:00:00"));
    QCOMPARE(w->state().setting(), QStringLiteral("99:00:00"));
    f.alarmOn();
    QVERIFY(w->state().isRefused());
    QVERIFY(!f.label(AlarmControl::SettingMessage)->text().isEmpty());
    // Then one that the next second passes: the refusal goes, the alarm rings at it.
    const QString reference = f.reference();
    box->setText(QAccessible::Value, reference);
    QVERIFY(!w->state().isRefused());
    QCOMPARE(f.label(AlarmControl::SettingMessage)->text(), QString());
    f.alarmOn();
    QVERIFY(w->isAlarmOn());
    f.advance(1);
    QCOMPARE(f.test.beeper.count, 2);  // the refusal's beep and the ring
    QCOMPARE(w->state().lastRung(), reference);
    QCOMPARE(f.panel(), reference);
}

void AlarmWindowTest::openingShowsTheAlarmOff_data()
{
    addClockRows();
}

void AlarmWindowTest::openingShowsTheAlarmOff()
{
    QFETCH(AlarmClock, clock);
    Fixture f(clock);
    AlarmWindow* w = f.open();
    QVERIFY(w->isVisible());
    QVERIFY(!w->isAlarmOn());
    QVERIFY(f.option(AlarmControl::AlarmOff)->isChecked());
    QCOMPARE(f.setting()->text(), f.reference());
    QCOMPARE(f.panel(), f.panelName() + " Alarm: OFF");
    QCOMPARE(f.label(AlarmControl::Display)->text(), QString());  // until the first tick
    // One alarm window at a time: the other two items are disabled, its own is not.
    for (const AlarmClock other : kAlarmClocks)
        QCOMPARE(f.main.isMenuItemEnabled(kItems[static_cast<int>(other)]), other == clock);
}

void AlarmWindowTest::alarmOnRingsAtTheNextTick_data()
{
    addClockRows();
}

void AlarmWindowTest::alarmOnRingsAtTheNextTick()
{
    QFETCH(AlarmClock, clock);
    Fixture f(clock);
    f.open();
    f.alarmOn();
    QVERIFY(f.window->isAlarmOn());
    QCOMPARE(f.panel(), f.panelName() + " Alarm: ON");
    const QString setting = f.setting()->text();

    // The same second does not ring; the next one does, and every one after it.
    f.tick();
    QCOMPARE(f.test.beeper.count, 0);
    f.advance(1);
    QCOMPARE(f.test.beeper.count, 1);
    QCOMPARE(f.panel(), setting);
    f.advance(2);
    QCOMPARE(f.test.beeper.count, 3);
    QCOMPARE(f.setting()->text(), setting);

    // "Alarm Off" followed by "Alarm On" rings again at the next second.
    f.alarmOff();
    f.tick();
    QCOMPARE(f.test.beeper.count, 3);
    f.alarmOn();
    f.advance(1);
    QCOMPARE(f.test.beeper.count, 4);
}

void AlarmWindowTest::spunSettingRingsOnceASecondPastIt_data()
{
    QTest::addColumn<AlarmClock>("clock");
    QTest::addColumn<QList<int>>("spun");  // hours, minutes, seconds
    QTest::addColumn<int>("silentSeconds");  // from 14:23:45 local, 09:23:45 UTC, 06h 00m 45s LST

    QTest::newRow("local 14:24:00 rings at 14:24:01") << AlarmClock::Local << QList<int>{14, 24, 0} << 15;
    QTest::newRow("UTC 09:24:00 rings at 09:24:00  UTC") << AlarmClock::Utc << QList<int>{9, 24, 0} << 14;
    QTest::newRow("LST 16 characters rings a second past") << AlarmClock::Lst << QList<int>{6, 1, 0} << 15;
}

void AlarmWindowTest::spunSettingRingsOnceASecondPastIt()
{
    QFETCH(AlarmClock, clock);
    QFETCH(QList<int>, spun);
    QFETCH(int, silentSeconds);

    Fixture f(clock);
    f.advance(0);
    f.test.clock.set(2002, 10, 25, 14, 23, 44);
    f.advance(1);  // 14:23:45 local, 09:23:45 UTC, 06h 00m 45s LST
    f.open();
    f.spinner(1)->setValue(spun[0]);
    f.spinner(2)->setValue(spun[1]);
    f.spinner(3)->setValue(1);
    f.spinner(3)->setValue(spun[2]);
    f.alarmOn();
    f.advance(silentSeconds);
    QCOMPARE(f.test.beeper.count, 0);
    f.advance(1);
    QCOMPARE(f.test.beeper.count, 1);
    QCOMPARE(f.panel(), f.setting()->text());
    f.advance(1);
    QCOMPARE(f.test.beeper.count, 2);
}

void AlarmWindowTest::alarmOffTakesTheMainWindowText_data()
{
    QTest::addColumn<AlarmClock>("clock");
    QTest::addColumn<QString>("setting");
    QTest::newRow("local takes Label3, not the clock") << AlarmClock::Local << "21:30:15";
    QTest::newRow("UTC takes Label4") << AlarmClock::Utc << "01:30:15  UTC";
    QTest::newRow("LST takes Label12") << AlarmClock::Lst << "22h 37m 17s  LST";
}

void AlarmWindowTest::alarmOffTakesTheMainWindowText()
{
    QFETCH(AlarmClock, clock);
    QFETCH(QString, setting);
    Fixture f(clock);
    f.open();
    f.spinner(1)->stepBy(3);
    f.alarmOn();
    f.main.shownFace.localTime = "21:30:15";
    f.main.shownFace.utcTime = "01:30:15  UTC";
    f.main.shownFace.localSidereal = "22h 37m 17s  LST";
    f.alarmOff();
    QVERIFY(!f.window->isAlarmOn());
    QCOMPARE(f.setting()->text(), setting);
    QCOMPARE(f.panel(), f.panelName() + " Alarm: OFF");
    f.advance(3);
    QCOMPARE(f.test.beeper.count, 0);
}

void AlarmWindowTest::closeStopsTheBeepsAndKeepsTheState_data()
{
    addClockRows();
}

void AlarmWindowTest::closeStopsTheBeepsAndKeepsTheState()
{
    QFETCH(AlarmClock, clock);
    Fixture f(clock);
    AlarmWindow* w = f.open();
    f.spinner(1)->stepBy(2);
    f.spinner(3)->stepBy(9);
    f.alarmOn();
    f.advance(1);
    QCOMPARE(f.test.beeper.count, 1);

    f.close();
    QVERIFY(!w->isVisible());
    QVERIFY(!w->isTicking());
    QCOMPARE(f.panel(), QString());
    for (const MenuItem item : kItems)
        QVERIFY(f.main.isMenuItemEnabled(item));
    QVERIFY(f.option(AlarmControl::Close)->isChecked());
    f.advance(5);
    QCOMPARE(f.test.beeper.count, 1);
    QCOMPARE(f.panel(), QString());

    // Re-opened, the setting is the time again, but the parts and spinners are as they were.
    f.open();
    QCOMPARE(f.spinner(1)->value(), 2);
    QCOMPARE(f.spinner(3)->value(), 9);
    f.spinner(2)->stepBy(4);
    const QString expected = clock == AlarmClock::Lst ? QStringLiteral("02h 04m 09s  LST") : QStringLiteral("02:04:09");
    QCOMPARE(f.setting()->text(), expected);
}

void AlarmWindowTest::windowManagerCloseActsAsClose()
{
    Fixture f(AlarmClock::Utc);
    AlarmWindow* w = f.open();
    f.alarmOn();
    f.advance(1);
    QCOMPARE(f.test.beeper.count, 1);
    w->close();  // Alt+F4 or the taskbar's menu
    QVERIFY(!w->isVisible());
    QVERIFY(!w->isTicking());
    QCOMPARE(f.panel(), QString());
    QVERIFY(f.main.isMenuItemEnabled(MenuItem::LocalAlarm));
    QVERIFY(f.main.isMenuItemEnabled(MenuItem::LstAlarm));
    f.advance(2);
    QCOMPARE(f.test.beeper.count, 1);
}

void AlarmWindowTest::reopeningTurnsTheAlarmOff()
{
    Fixture f(AlarmClock::Lst);
    f.open();
    f.alarmOn();
    f.close();
    f.advance(10);
    AlarmWindow* w = f.open();
    QVERIFY(!w->isAlarmOn());
    QVERIFY(f.option(AlarmControl::AlarmOff)->isChecked());
    QVERIFY(!f.option(AlarmControl::Close)->isChecked());
    QCOMPARE(f.setting()->text(), f.reference());
    f.advance(2);
    QCOMPARE(f.test.beeper.count, 0);
    // Choosing the item of the open window repeats the opening: a ringing alarm goes off.
    f.alarmOn();
    f.advance(1);
    QCOMPARE(f.test.beeper.count, 1);
    f.open();
    f.advance(1);
    QCOMPARE(f.test.beeper.count, 1);
    QCOMPARE(f.panel(), QStringLiteral("(LST) Alarm: OFF"));
}

void AlarmWindowTest::closeAllClosesEveryWindow()
{
    TestPlatform test;
    FakeMainWindow main;
    main.shownFace.utcTime = "09:15:42  UTC";
    main.shownFace.localSidereal = "05h 30m 00s  LST";
    std::array<QPointer<AlarmWindow>, 3> windows;
    std::vector<std::unique_ptr<AlarmWindow>> owned;
    for (const AlarmClock clock : kAlarmClocks) {
        owned.push_back(std::make_unique<AlarmWindow>(clock, main, test.platform()));
        windows[static_cast<size_t>(clock)] = owned.back().get();
    }
    // The UTC window rings; the local one was closed earlier, the LST one never opened.
    owned[0]->show();
    owned[0]->open();
    owned[0]->findChild<QRadioButton*>(nameOf(AlarmControl::Close))->click();
    owned[1]->show();
    owned[1]->open();
    owned[1]->findChild<QRadioButton*>(nameOf(AlarmControl::AlarmOn))->click();
    main.shownFace.utcTime = "09:15:43  UTC";
    main.tick();
    QCOMPARE(test.beeper.count, 1);

    main.panelHistory.clear();
    AlarmWindow::closeAll(main, windows);
    for (const auto& w : owned) {
        QVERIFY(!w->isVisible());
        QVERIFY(!w->isTicking());
        QVERIFY(w->findChild<QRadioButton*>(nameOf(AlarmControl::Close))->isChecked());
    }
    for (const MenuItem item : kItems)
        QVERIFY(main.isMenuItemEnabled(item));
    QCOMPARE(main.panelHistory[Panel::Alarm], QStringList{QString()});
    main.shownFace.utcTime = "09:15:44  UTC";
    main.tick();
    QCOMPARE(test.beeper.count, 1);
    QCOMPARE(main.panelText(Panel::Alarm), QString());
}

void AlarmWindowTest::closeAllWithNoWindowOnlyEnablesTheItems()
{
    FakeMainWindow main;
    main.items[MenuItem::LocalAlarm] = false;
    main.panels[Panel::Alarm] = QStringLiteral("(UTC) Alarm: ON");
    AlarmWindow::closeAll(main, {});
    for (const MenuItem item : kItems)
        QVERIFY(main.isMenuItemEnabled(item));
    QCOMPARE(main.panelText(Panel::Alarm), QString());
}

void AlarmWindowTest::emptySettingRingsEveryTick()
{
    Fixture f(AlarmClock::Local);
    f.open();
    f.setting()->clear();
    f.alarmOn();
    f.tick();
    f.tick();
    QCOMPARE(f.test.beeper.count, 2);
    QCOMPARE(f.panel(), QString());
}

void AlarmWindowTest::ringingStopsByItselfAfterMidnight()
{
    Fixture f(AlarmClock::Local);
    f.test.clock.set(2002, 10, 25, 23, 59, 58);
    f.open();
    f.alarmOn();
    f.advance(1);  // 23:59:59 rings
    QCOMPARE(f.test.beeper.count, 1);
    f.advance(1);  // 00:00:00 is smaller
    f.advance(1);
    QCOMPARE(f.test.beeper.count, 1);
    QCOMPARE(f.panel(), QStringLiteral("23:59:58"));
}

void AlarmWindowTest::displayShowsTheTimePart_data()
{
    QTest::addColumn<AlarmClock>("clock");
    QTest::addColumn<QString>("shown");
    QTest::newRow("local") << AlarmClock::Local << "14:23:45";
    QTest::newRow("UTC without its suffix") << AlarmClock::Utc << "09:15:42";
    QTest::newRow("LST without its suffix") << AlarmClock::Lst << "05h 30m 00s";
}

void AlarmWindowTest::displayShowsTheTimePart()
{
    QFETCH(AlarmClock, clock);
    QFETCH(QString, shown);
    Fixture f(clock);
    f.open();
    f.tick();
    QCOMPARE(f.label(AlarmControl::Display)->text(), shown);
}

void AlarmWindowTest::standingMainClockCannotReachTheSetting()
{
    // The main clock is stopped: its texts stand, and so does the UTC window.
    Fixture f(AlarmClock::Utc);
    f.open();
    f.spinner(1)->setValue(9);
    f.spinner(2)->setValue(16);
    f.alarmOn();
    for (int i = 0; i < 5; ++i) {
        f.test.clock.advance(1000);
        f.window->tick();
        f.main.tick();
    }
    QCOMPARE(f.test.beeper.count, 0);
    QCOMPARE(f.label(AlarmControl::Display)->text(), QStringLiteral("09:15:42"));
}

void AlarmWindowTest::localWindowReadsTheSystemClock()
{
    Fixture f(AlarmClock::Local);
    f.open();
    f.main.shownFace.localTime = "01:00:00";  // a stopped main clock
    f.test.clock.set(2002, 10, 25, 21, 30, 14, 995);  // a timer firing a hair early
    f.window->tick();
    QCOMPARE(f.label(AlarmControl::Display)->text(), QStringLiteral("21:30:15"));
    f.main.tick();  // the main window's tick does not drive the local window
    f.test.clock.advance(2000);
    QCOMPARE(f.label(AlarmControl::Display)->text(), QStringLiteral("21:30:15"));
}

void AlarmWindowTest::ownTimerRunsOnlyWhileOpen_data()
{
    addClockRows();
}

void AlarmWindowTest::ownTimerRunsOnlyWhileOpen()
{
    QFETCH(AlarmClock, clock);
    Fixture f(clock);
    AlarmWindow* w = f.open();
    auto* timer = w->findChild<QTimer*>(nameOf(AlarmControl::TickTimer));
    QVERIFY(timer->isActive());
    QVERIFY(timer->remainingTime() <= 1500);
    f.close();
    QVERIFY(!timer->isActive());
    // A main tick after the close neither ticks nor re-arms the window.
    f.main.tick();
    QVERIFY(!timer->isActive());
    QCOMPARE(f.label(AlarmControl::Display)->text(), QString());
}

void AlarmWindowTest::colourItems_data()
{
    addClockRows();
}

void AlarmWindowTest::colourItems()
{
    QFETCH(AlarmClock, clock);
    Fixture f(clock);
    f.open();
    QLabel* display = f.label(AlarmControl::Display);
    const QColor background = display->palette().color(QPalette::Window);
    const QColor text = display->palette().color(QPalette::WindowText);

    f.test.dialogs.color.reset();  // cancelled
    f.action("mnuBackgroundColorItem")->trigger();
    f.action("mnuForegroundColorItem")->trigger();
    QCOMPARE(f.test.dialogs.colorDialogs, 2);
    QCOMPARE(display->palette().color(QPalette::Window), background);
    QCOMPARE(display->palette().color(QPalette::WindowText), text);

    f.test.dialogs.color = QColor(Qt::darkRed);
    f.action("mnuBackgroundColorItem")->trigger();
    QCOMPARE(f.test.dialogs.lastInitialColor, background);
    QCOMPARE(display->palette().color(QPalette::Window), QColor(Qt::darkRed));
    QCOMPARE(f.setting()->palette().color(QPalette::Base), QColor(Qt::darkRed));
    QCOMPARE(display->palette().color(QPalette::WindowText), text);

    f.test.dialogs.color = QColor(Qt::yellow);
    f.action("mnuForegroundColorItem")->trigger();
    QCOMPARE(display->palette().color(QPalette::WindowText), QColor(Qt::yellow));
    QCOMPARE(f.setting()->palette().color(QPalette::Text), QColor(Qt::yellow));

    // The colours last while the window is loaded, across a close.
    f.close();
    f.open();
    QCOMPARE(display->palette().color(QPalette::Window), QColor(Qt::darkRed));
}

QTEST_MAIN(AlarmWindowTest)
#include "tst_alarmwindow.moc"
