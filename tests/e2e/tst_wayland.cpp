// The main window and every window of it as a native Wayland client, run by under_weston.sh
// under a headless compositor of the test's own: each window opens from the main window's
// menu, is configured and shown by the compositor, and closes by its close request, one at a
// time and all at once, without a word on the console; the capture button reaches both log
// files; a second start that the compositor does not let bring the window forward is told so;
// and the main window's close request ends the program.

#include "accessories/BrowserWindow.h"
#include "accessories/CalendarWindow.h"
#include "accessories/InformationWindow.h"
#include "accessories/MapWindow.h"
#include "alarms/AlarmWindow.h"
#include "app/MainWindow.h"
#include "eventlog/EventLogWindow.h"
#include "reaction/ReactionTimeWindow.h"
#include "session/SessionWindow.h"
#include "settings/LongitudeWindow.h"
#include "settings/TimeZoneWindow.h"
#include "sky/SkyAlarmsWindow.h"
#include "sky/TargetsWindow.h"
#include "sky/TimeScalesWindow.h"
#include "sky/TonightWindow.h"
#include "stopwatch/StopWatchWindow.h"
#include "ui/MainWindowNames.h"
#include "EventExamples.h"
#include "FakeWebView.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::FakePlugin;
using kelvora::test::nameOf;

Q_DECLARE_METATYPE(kelvora::MenuItem)

namespace {

// Every window the menus open, with its name.
struct MenuWindow {
    const char* row;
    MenuItem item;
    QString name;
};

QList<MenuWindow> menuWindows()
{
    return {
        {"event log", MenuItem::ViewEventLog, nameOf(EventLogControl::Window)},
        {"calendar", MenuItem::ViewCalendar, nameOf(CalendarControl::Window)},
        {"longitude", MenuItem::Longitude, nameOf(LongitudeControl::Window)},
        {"time zone", MenuItem::TimeZone, nameOf(TimeZoneControl::Window)},
        {"local alarm", MenuItem::LocalAlarm, nameOf(AlarmClock::Local)},
        {"UTC alarm", MenuItem::UtcAlarm, nameOf(AlarmClock::Utc)},
        {"LST alarm", MenuItem::LstAlarm, nameOf(AlarmClock::Lst)},
        {"stop watch", MenuItem::StopWatch, nameOf(StopWatchControl::Window)},
        {"session", MenuItem::StartElapsedTime, nameOf(SessionControl::Window)},
        {"information", MenuItem::AboutTime, nameOf(InformationControl::Window)},
        {"time zone map", MenuItem::TimeZoneMap, nameOf(MapControl::Window)},
        {"time scales", MenuItem::TimeScales, nameOf(TimeScalesControl::Window)},
        {"targets", MenuItem::Targets, nameOf(TargetsControl::Window)},
        {"tonight", MenuItem::Tonight, nameOf(TonightControl::Window)},
        {"sky alarms", MenuItem::SkyAlarms, nameOf(SkyAlarmsControl::Window)},
        {"reaction time", MenuItem::ReactionTime, nameOf(ReactionTimeControl::Window)},
    };
}

// The records of the event log, and the lines of the CSV log.
int recordsIn(const QByteArray& log)
{
    return static_cast<int>(log.count("End Event"));
}

QList<QByteArray> csvLines(const QByteArray& csv)
{
    QList<QByteArray> lines = csv.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// Qt 6.4's Wayland client destroys a window's pending frame callback, when the window is hidden
// or deleted, without the lock its event thread takes to answer that callback; the two can
// then free it twice and abort the process. A frame callback is pending only for a frame or so
// after the window drew, so the tests let every window finish drawing before they close one.
class DrawingWatch : public QObject {
public:
    DrawingWatch() { QCoreApplication::instance()->installEventFilter(this); }

    // Processes events until no window has drawn for a while.
    bool waitUntilQuiet()
    {
        m_sinceLastDrawing.start();
        return QTest::qWaitFor([this] { return m_sinceLastDrawing.hasExpired(kQuietMs); }, 10000);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest
            || event->type() == QEvent::Expose)
            m_sinceLastDrawing.start();
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr qint64 kQuietMs = 250;
    QElapsedTimer m_sinceLastDrawing;
};

}  // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachWindowOpensAndCloses_data();
    void eachWindowOpensAndCloses();
    void captureFromTheButtonReachesBothLogs();
    void secondStartKeptBackIsTold();
    void closeRequestWithEveryWindowOpenEndsTheProgram();

private:
    // Opens the window from its menu item and waits for the compositor to show it.
    QWidget* openFromMenu(MenuItem item, const QString& name);

    std::unique_ptr<test::TestPlatform> m_env;
    std::unique_ptr<MainWindow> m_main;
    FakePlugin m_plugin;
    DrawingWatch m_drawing;
};

void WaylandTest::initTestCase()
{
    // A test that fell back to another platform would prove nothing here.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void WaylandTest::init()
{
    // Wayland's refusals (placing a window, the window manager hints, raising) must pass
    // quietly: any warning fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    m_env = std::make_unique<test::TestPlatform>();
    m_env->writeFile(QStringLiteral("EventLog"), test::kExampleItem);
    m_env->writeFile(QStringLiteral("Zone"), " 2 \r\n");
    m_env->writeFile(QStringLiteral("Userlongitude"), "W077.50\r\n");
    m_env->writeFile(QStringLiteral("Userlatitude"), "N38.90\r\n");
    m_env->clock.set(2024, 1, 15, 21, 30, 15);
    m_main = std::make_unique<MainWindow>(m_env->platform());
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    m_main->tick();
}

void WaylandTest::cleanup()
{
    QVERIFY(m_drawing.waitUntilQuiet());
    m_main.reset();
    m_env.reset();
}

QWidget* WaylandTest::openFromMenu(MenuItem item, const QString& name)
{
    m_main->menuItem(item)->trigger();
    QWidget* window = m_main->findChild<QWidget*>(name);
    if (!window || !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

void WaylandTest::eachWindowOpensAndCloses_data()
{
    QTest::addColumn<MenuItem>("item");
    QTest::addColumn<QString>("name");
    for (const MenuWindow& window : menuWindows())
        QTest::newRow(window.row) << window.item << window.name;
}

void WaylandTest::eachWindowOpensAndCloses()
{
    QFETCH(MenuItem, item);
    QFETCH(QString, name);

    QPointer<QWidget> window = openFromMenu(item, name);
    QVERIFY2(window, "the window was not shown by the compositor");
    QVERIFY(window->windowHandle());
    QVERIFY(window->windowHandle()->handle());
    QVERIFY(window->isVisible());

    QVERIFY(m_drawing.waitUntilQuiet());
    window->close();
    QTRY_VERIFY(!window || !window->isVisible());
    QVERIFY(m_main->isVisible());
    QVERIFY(m_main->windowHandle()->isExposed());
}

void WaylandTest::captureFromTheButtonReachesBothLogs()
{
    auto* button = m_main->findChild<QPushButton*>(nameOf(MainWindowPart::CaptureButton));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(recordsIn(m_env->readFile(QStringLiteral("EventLog"))), 2);
    QTRY_COMPARE(csvLines(m_env->readFile(QStringLiteral("EventLog.csv"))).size(), 2);
    const QList<QByteArray> lines = csvLines(m_env->readFile(QStringLiteral("EventLog.csv")));
    QVERIFY2(lines.constLast().startsWith("2024-01-15T21:30:15"), lines.constLast().constData());
    QVERIFY2(lines.constLast().contains(",button,"), lines.constLast().constData());
}

// The headless compositor offers no xdg-activation, so it never lets a window come forward:
// the running clock says so, and the token it was handed does not stay in its environment,
// where the programs it starts would inherit it.
void WaylandTest::secondStartKeptBackIsTold()
{
    QVERIFY(!m_main->isActiveWindow());
    m_main->comeForward(QStringLiteral("kelvora-test-token"));
    QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    QTRY_COMPARE_WITH_TIMEOUT(m_env->dialogs.messages.size(), 1, 5000);
    QCOMPARE(m_env->dialogs.messages.constFirst().title, QStringLiteral("Kelvora"));
    QCOMPARE(m_env->dialogs.messages.constFirst().text,
             QStringLiteral("Kelvora is already running, but the desktop did not let its window come to the "
                            "front. You find it among the desktop's open windows."));
    QVERIFY(m_main->isVisible());
    QVERIFY(!m_main->isMinimized());
}

void WaylandTest::closeRequestWithEveryWindowOpenEndsTheProgram()
{
    QList<QPointer<QWidget>> windows;
    for (const MenuWindow& window : menuWindows()) {
        // One alarm window at a time: the local one stands for the three.
        if (window.item == MenuItem::UtcAlarm || window.item == MenuItem::LstAlarm)
            continue;
        QWidget* opened = openFromMenu(window.item, window.name);
        QVERIFY2(opened, window.row);
        windows << opened;
    }
    auto* browser = new BrowserWindow(m_plugin, m_main.get());
    browser->startingAddress = QStringLiteral("http://127.0.0.1/start");
    browser->show();
    QVERIFY(QTest::qWaitForWindowExposed(browser));
    windows << browser;
    for (const QPointer<QWidget>& window : windows)
        QVERIFY2(window && window->windowHandle()->isExposed(), qPrintable(window->objectName()));
    QVERIFY(m_drawing.waitUntilQuiet());

    // The close request ends the event loop with status 0, as the program's does; the
    // windows go with the main window, as they do when the program returns.
    QEventLoop loop;
    QTimer::singleShot(0, m_main.get(), [this] { m_main->close(); });
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
    QCOMPARE(loop.exec(), 0);
    QVERIFY(!m_main->isVisible());
    m_main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& window : windows)
        QVERIFY(!window);
}

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"
