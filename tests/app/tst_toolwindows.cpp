// Every tool window's life through its menu item, one row per window: the item opens it, the
// item again brings the same window forward, also out of a minimised state, closing destroys
// or hides it as its lifetime says, and the item opens it again. A new window adds a row.
// The windows hidden on close also keep what the user did in them until the next opening.

#include "accessories/InformationWindow.h"
#include "app/MainWindow.h"
#include "alarms/AlarmWindow.h"
#include "reaction/ReactionTimeWindow.h"
#include "sky/SkyAlarmsWindow.h"
#include "sky/TargetsWindow.h"
#include "sky/TonightWindow.h"
#include "eventlog/EventLogWindow.h"
#include "settings/LongitudeWindow.h"
#include "settings/TimeZoneWindow.h"
#include "sky/TimeScalesWindow.h"
#include "stopwatch/StopWatchWindow.h"
#include "ui/Widgets.h"
#include "EventExamples.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>

using namespace kelvora;
using kelvora::test::nameOf;

namespace {

QList<QWidget*> windowsNamed(const QWidget& main, const QString& name)
{
    QList<QWidget*> found;
    for (QWidget* widget : main.findChildren<QWidget*>(name)) {
        if (widget->isWindow())
            found << widget;
    }
    return found;
}

// What the user left in a part of a window: the place in a scrolled text, or a spinner's value.
int partState(QWidget* part)
{
    if (auto* spinner = qobject_cast<QSpinBox*>(part))
        return spinner->value();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(part))
        return area->verticalScrollBar()->value();
    qFatal("no state known for %s", qPrintable(part->objectName()));
}

}  // namespace

Q_DECLARE_METATYPE(kelvora::MenuItem)

class ToolWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void openRaiseRestoreCloseReopen_data();
    void openRaiseRestoreCloseReopen();
    void hiddenWindowKeepsWhatTheUserDid_data();
    void hiddenWindowKeepsWhatTheUserDid();
};

void ToolWindowsTest::openRaiseRestoreCloseReopen_data()
{
    QTest::addColumn<MenuItem>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("destroyedOnClose");
    QTest::addColumn<QString>("file");    // a file the window needs to open at all
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("time zone") << MenuItem::TimeZone << nameOf(TimeZoneControl::Window)
                               << true << QString() << QByteArray();
    QTest::newRow("longitude") << MenuItem::Longitude << nameOf(LongitudeControl::Window)
                               << true << QString() << QByteArray();
    QTest::newRow("event log") << MenuItem::ViewEventLog << nameOf(EventLogControl::Window) << true
                               << "EventLog" << test::kExampleItem;
    QTest::newRow("information") << MenuItem::AboutTime << nameOf(InformationControl::Window)
                                 << false << QString() << QByteArray();
    QTest::newRow("local alarm") << MenuItem::LocalAlarm << nameOf(AlarmClock::Local) << false << QString() << QByteArray();
    QTest::newRow("UTC alarm") << MenuItem::UtcAlarm << nameOf(AlarmClock::Utc) << false << QString() << QByteArray();
    QTest::newRow("LST alarm") << MenuItem::LstAlarm << nameOf(AlarmClock::Lst) << false << QString() << QByteArray();
    QTest::newRow("stop watch") << MenuItem::StopWatch << nameOf(StopWatchControl::Window)
                                << false << QString() << QByteArray();
    QTest::newRow("time scales") << MenuItem::TimeScales << nameOf(TimeScalesControl::Window) << true << QString()
                                 << QByteArray();
    QTest::newRow("targets") << MenuItem::Targets << nameOf(TargetsControl::Window) << true << QString() << QByteArray();
    QTest::newRow("tonight") << MenuItem::Tonight << nameOf(TonightControl::Window) << true << QString() << QByteArray();
    QTest::newRow("sky alarms") << MenuItem::SkyAlarms << nameOf(SkyAlarmsControl::Window) << true << QString()
                                << QByteArray();
    QTest::newRow("reaction time") << MenuItem::ReactionTime << nameOf(ReactionTimeControl::Window) << true
                                   << QString() << QByteArray();
}

void ToolWindowsTest::openRaiseRestoreCloseReopen()
{
    QFETCH(MenuItem, item);
    QFETCH(QString, name);
    QFETCH(bool, destroyedOnClose);
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);

    test::TestPlatform env;
    if (!file.isEmpty())
        env.writeFile(file, bytes);
    MainWindow main(env.platform());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QAction* action = main.menuItem(item);

    // Opens.
    QVERIFY(windowsNamed(main, name).isEmpty());
    action->trigger();
    QCOMPARE(windowsNamed(main, name).size(), 1);
    QPointer<QWidget> window = windowsNamed(main, name).first();
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // Comes forward, the same window.
    main.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &main);
    action->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), window.data());
    QCOMPARE(windowsNamed(main, name), QList<QWidget*>{window.data()});

    // Minimised, it comes back restored, the same window.
    window->setWindowState(Qt::WindowMinimized);
    QVERIFY(window->isMinimized());
    action->trigger();
    QVERIFY(!window->isMinimized());
    QVERIFY(window->isVisible());
    QCOMPARE(windowsNamed(main, name), QList<QWidget*>{window.data()});

    // Closes: destroyed, or hidden with its state. A window that hides itself as its own
    // "Close" does may refuse the close request it answered that way.
    const bool closed = window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (destroyedOnClose) {
        QVERIFY(closed);
        QVERIFY(window.isNull());
        QVERIFY(windowsNamed(main, name).isEmpty());
    } else {
        QVERIFY(!window.isNull());
        QVERIFY(!window->isVisible());
    }

    // Opens again: a new window, or the hidden one shown.
    action->trigger();
    const QList<QWidget*> again = windowsNamed(main, name);
    QCOMPARE(again.size(), 1);
    QVERIFY(again.first()->isVisible());
    QVERIFY(!again.first()->isMinimized());
    if (!destroyedOnClose)
        QCOMPARE(again.first(), window.data());
}

void ToolWindowsTest::hiddenWindowKeepsWhatTheUserDid_data()
{
    QTest::addColumn<MenuItem>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("part");      // the control the user's keys go to
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("colourItem");   // whether the window has Options › Background Color

    QTest::newRow("information") << MenuItem::AboutTime << nameOf(InformationControl::Window)
                                 << nameOf(InformationControl::Text)
                                 << QKeySequence(Qt::CTRL | Qt::Key_End) << false;
    QTest::newRow("local alarm") << MenuItem::LocalAlarm << nameOf(AlarmClock::Local) << nameOf(AlarmControl::MinutesSpinner)
                                 << QKeySequence(Qt::Key_Up) << true;
    QTest::newRow("UTC alarm") << MenuItem::UtcAlarm << nameOf(AlarmClock::Utc) << nameOf(AlarmControl::HoursSpinner)
                               << QKeySequence(Qt::Key_PageUp) << true;
    QTest::newRow("LST alarm") << MenuItem::LstAlarm << nameOf(AlarmClock::Lst) << nameOf(AlarmControl::SecondsSpinner)
                               << QKeySequence(Qt::Key_Up) << true;
    QTest::newRow("stop watch") << MenuItem::StopWatch << nameOf(StopWatchControl::Window)
                                << QString() << QKeySequence() << true;
}

void ToolWindowsTest::hiddenWindowKeepsWhatTheUserDid()
{
    QFETCH(MenuItem, item);
    QFETCH(QString, name);
    QFETCH(QString, part);
    QFETCH(QKeySequence, keys);
    QFETCH(bool, colourItem);

    test::TestPlatform env;
    const QColor chosen(12, 34, 56);
    env.dialogs.color = chosen;
    MainWindow main(env.platform());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QAction* action = main.menuItem(item);

    action->trigger();
    QCOMPARE(windowsNamed(main, name).size(), 1);
    QPointer<QWidget> window = windowsNamed(main, name).first();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(QApplication::activeWindow(), window.data());

    // Keys to the control, as the user gives them; they change what it shows.
    QWidget* control = nullptr;
    int state = 0;
    if (!part.isEmpty()) {
        control = window->findChild<QWidget*>(part);
        QVERIFY(control);
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), control);
        const int before = partState(control);
        QTest::keySequence(control, keys);
        state = partState(control);
        QVERIFY2(state != before, "the keys changed nothing to keep");
    }
    // A colour chosen through the window's own menu.
    auto* display = window->findChild<QLabel*>(nameOf(OptionsWindowPart::BigDisplay));
    if (colourItem) {
        auto* colourAction = window->findChild<QAction*>(nameOf(OptionsWindowPart::BackgroundColorItem));
        QVERIFY(colourAction);
        QVERIFY(display);
        QVERIFY(display->palette().color(QPalette::Window) != chosen);
        colourAction->trigger();
        QCOMPARE(env.dialogs.colorDialogs, 1);
        QCOMPARE(display->palette().color(QPalette::Window), chosen);
    }

    // The window manager's close: hidden, not destroyed, not even later.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window.isNull());
    QVERIFY(!window->isVisible());
    QCOMPARE(windowsNamed(main, name), QList<QWidget*>{window.data()});

    // The menu item shows the same window again, as the user left it.
    action->trigger();
    QCOMPARE(windowsNamed(main, name), QList<QWidget*>{window.data()});
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (control)
        QCOMPARE(partState(control), state);
    if (colourItem)
        QCOMPARE(display->palette().color(QPalette::Window), chosen);
}

QTEST_MAIN(ToolWindowsTest)
#include "tst_toolwindows.moc"
