// Every window at the scale the desktop asks for. The same test runs once for each scale and
// screen its CTest entry sets (QT_SCALE_FACTOR, or the screen's own dots per inch, on a screen
// of a given size in device pixels): each window, opened as the user opens it, shows every
// label's, button's and list row's text whole and every row of a list, with no control over
// another, fits the screen with room for the desktop's title bar and border, opens wholly
// inside the screen's available area, and its pictures are drawn for the screen's pixel ratio. A window larger than the screen keeps its
// title bar on it, and one the desktop places partly off the screen is brought onto it.

#include "accessories/BrowserWindow.h"
#include "accessories/CalendarWindow.h"
#include "accessories/InformationWindow.h"
#include "accessories/MapWindow.h"
#include "alarms/AlarmWindow.h"
#include "app/MainWindow.h"
#include "clock/Angles.h"
#include "eventlog/EventLogWindow.h"
#include "reaction/ReactionTimeWindow.h"
#include "session/SessionWindow.h"
#include "settings/LongitudeWindow.h"
#include "settings/TimeZoneWindow.h"
#include "sky/SkyAlarmNotice.h"
#include "sky/SkyAlarmsWindow.h"
#include "sky/TargetsWindow.h"
#include "sky/TimeScalesWindow.h"
#include "sky/TonightWindow.h"
#include "stopwatch/StopWatchWindow.h"
#include "ui/ToolWindow.h"
#include "EventExamples.h"
#include "FakeWebView.h"
#include "LayoutChecks.h"
#include "Names.h"
#include "ObserverFiles.h"
#include "TestPlatform.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::FakePlugin;
using kelvora::test::nameOf;

namespace {

// What the desktop adds around a window, in the window's own (logical) pixels: a title bar
// above, a border on the other sides. Generous for the common desktops at their scale.
constexpr int kTitleBarRoom = 32;
constexpr int kBorderRoom = 4;

const QByteArray kTargets = "Betelgeuse\t5.919530\t+7.40706\r\n"
                            "Sirius\t6.752481\t-16.71611\r\n"
                            "Andromeda Galaxy (Messier 31)\t0.712306\t+41.26875\r\n";

QString inDevicePixels(const QSize& size, qreal ratio)
{
    return QStringLiteral("%1x%2").arg(qRound(size.width() * ratio)).arg(qRound(size.height() * ratio));
}

}  // namespace

Q_DECLARE_METATYPE(kelvora::MenuItem)

class EveryScaleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theScreenIsTheOneAskedFor();
    void everyWindowFitsAndShowsItsTexts_data();
    void everyWindowFitsAndShowsItsTexts();
    void theMapShrinksToTheScreenAndStaysSharp();
    void aWindowLargerThanTheScreenKeepsItsTitleBarOnIt();
    void aWindowPlacedPartlyOffTheScreenComesOnIt_data();
    void aWindowPlacedPartlyOffTheScreenComesOnIt();

private:
    // Fails with every fault of a window's layout and place at this scale.
    void checkWindow(QWidget* window);

    std::unique_ptr<test::TestPlatform> m_env;
    std::unique_ptr<MainWindow> m_main;
    FakePlugin m_plugin;
};

void EveryScaleTest::initTestCase()
{
    qInfo("scale %s, screen %s at %g dots per inch, device pixel ratio %g",
          qgetenv("QT_SCALE_FACTOR").isEmpty() ? "1" : qgetenv("QT_SCALE_FACTOR").constData(),
          qPrintable(inDevicePixels(QGuiApplication::primaryScreen()->size(),
                                    QGuiApplication::primaryScreen()->devicePixelRatio())),
          QGuiApplication::primaryScreen()->logicalDotsPerInch() * QGuiApplication::primaryScreen()->devicePixelRatio(),
          QGuiApplication::primaryScreen()->devicePixelRatio());
}

void EveryScaleTest::init()
{
    m_env = std::make_unique<test::TestPlatform>();
    test::writeObserverFiles(*m_env, kTargets,
                             "sunset\t-30\ton\r\ntransit\t0\ton\tAndromeda Galaxy\r\nmoonrise\t0\toff\r\n");
    m_main = std::make_unique<MainWindow>(m_env->platform());
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    m_main->tick();
}

void EveryScaleTest::cleanup()
{
    m_main.reset();
    m_env.reset();
}

void EveryScaleTest::theScreenIsTheOneAskedFor()
{
    // The CTest entry names the screen in device pixels and the ratio it expects; without
    // them the test runs on whatever screen it is given.
    const QByteArray size = qgetenv("KELVORA_TEST_SCREEN");
    const QByteArray ratio = qgetenv("KELVORA_TEST_RATIO");
    if (size.isEmpty() || ratio.isEmpty())
        QSKIP("no screen asked for");
    const QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(inDevicePixels(screen->size(), screen->devicePixelRatio()), QString::fromLatin1(size));
    QCOMPARE(screen->devicePixelRatio(), ratio.toDouble());
    QCOMPARE(m_main->devicePixelRatioF(), ratio.toDouble());
}

void EveryScaleTest::checkWindow(QWidget* window)
{
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QString name = window->objectName();

    const QStringList clipped = test::clippedTexts(window) + test::clippedRows(window);
    QVERIFY2(clipped.isEmpty(), qPrintable(name + QStringLiteral(" cuts off:\n") + clipped.join(u'\n')));
    QStringList misplaced = test::misplacedControls(window);
    // Laid so on purpose, at every scale: the map's picture reaches past the window's edges to
    // hide its margins, and the longitude window's degrees Enter lies over its frame.
    misplaced.removeAll(QStringLiteral("Picture1 reaches outside Form9"));
    misplaced.removeAll(QStringLiteral("Frame1 overlaps Command1"));
    QVERIFY2(misplaced.isEmpty(), qPrintable(name + QStringLiteral(":\n") + misplaced.join(u'\n')));

    // The whole window with the desktop's frame, its corner where the window was moved to
    // (a window's position is that of its frame).
    const QScreen* screen = window->screen();
    QVERIFY(screen);
    const QRect available = screen->availableGeometry();
    const QRect framed(window->pos(), window->size() + QSize(2 * kBorderRoom, kTitleBarRoom + kBorderRoom));
    const qreal ratio = window->devicePixelRatioF();
    QVERIFY2(framed.width() <= available.width() && framed.height() <= available.height(),
             qPrintable(QStringLiteral("%1 is %2 device pixels with its frame, the screen has %3")
                            .arg(name, inDevicePixels(framed.size(), ratio), inDevicePixels(available.size(), ratio))));
    // A window the program placed lies wholly on the screen, its title bar too; one left to
    // the desktop is placed by it.
    if (window->testAttribute(Qt::WA_Moved)) {
        QVERIFY2(available.contains(framed),
                 qPrintable(QStringLiteral("%1 framed at %2,%3 %4x%5 leaves %6,%7 %8x%9")
                                .arg(name).arg(framed.x()).arg(framed.y()).arg(framed.width()).arg(framed.height())
                                .arg(available.x()).arg(available.y()).arg(available.width()).arg(available.height())));
    }
}

void EveryScaleTest::everyWindowFitsAndShowsItsTexts_data()
{
    QTest::addColumn<MenuItem>("item");  // the item that opens it; Close for those opened here
    QTest::addColumn<QString>("name");

    QTest::newRow("main window") << MenuItem::Close << QStringLiteral("Form1");
    QTest::newRow("event log") << MenuItem::ViewEventLog << nameOf(EventLogControl::Window);
    QTest::newRow("calendar") << MenuItem::ViewCalendar << nameOf(CalendarControl::Window);
    QTest::newRow("longitude") << MenuItem::Longitude << nameOf(LongitudeControl::Window);
    QTest::newRow("time zone") << MenuItem::TimeZone << nameOf(TimeZoneControl::Window);
    QTest::newRow("local alarm") << MenuItem::LocalAlarm << nameOf(AlarmClock::Local);
    QTest::newRow("UTC alarm") << MenuItem::UtcAlarm << nameOf(AlarmClock::Utc);
    QTest::newRow("LST alarm") << MenuItem::LstAlarm << nameOf(AlarmClock::Lst);
    QTest::newRow("stop watch") << MenuItem::StopWatch << nameOf(StopWatchControl::Window);
    QTest::newRow("session") << MenuItem::StartElapsedTime << nameOf(SessionControl::Window);
    QTest::newRow("information") << MenuItem::AboutTime << nameOf(InformationControl::Window);
    QTest::newRow("time zone map") << MenuItem::TimeZoneMap << nameOf(MapControl::Window);
    QTest::newRow("time scales") << MenuItem::TimeScales << nameOf(TimeScalesControl::Window);
    QTest::newRow("targets") << MenuItem::Targets << nameOf(TargetsControl::Window);
    QTest::newRow("tonight") << MenuItem::Tonight << nameOf(TonightControl::Window);
    QTest::newRow("sky alarms") << MenuItem::SkyAlarms << nameOf(SkyAlarmsControl::Window);
    QTest::newRow("reaction time") << MenuItem::ReactionTime << nameOf(ReactionTimeControl::Window);
    QTest::newRow("browser") << MenuItem::Close << nameOf(BrowserControl::Window);
    QTest::newRow("sky alarm notice") << MenuItem::Close << nameOf(SkyAlarmNoticeControl::Window);
}

void EveryScaleTest::everyWindowFitsAndShowsItsTexts()
{
    QFETCH(MenuItem, item);
    QFETCH(QString, name);

    QWidget* window = nullptr;
    if (name == m_main->objectName()) {
        window = m_main.get();
    } else if (name == nameOf(BrowserControl::Window)) {
        // The web engine cannot load in a test; the window around a view of the test's own.
        auto* browser = new BrowserWindow(m_plugin, m_main.get());
        browser->startingAddress = QStringLiteral("http://127.0.0.1/start");
        browser->show();
        window = browser;
    } else if (name == nameOf(SkyAlarmNoticeControl::Window)) {
        auto* notice = new SkyAlarmNotice(*m_env->platform().beeper, m_main.get());
        notice->addRing(QStringLiteral("21:30  Transit of Andromeda Galaxy (Messier 31), 41\u00b0 high in the south"));
        notice->addRing(QStringLiteral("21:31  Moonrise"));
        notice->show();
        window = notice;
    } else {
        m_main->menuItem(item)->trigger();
        window = m_main->findChild<QWidget*>(name);
    }
    checkWindow(window);
}

void EveryScaleTest::theMapShrinksToTheScreenAndStaysSharp()
{
    // The map at its own size where the screen has room, shrunk with its shape kept where it
    // has not; drawn in the screen's own pixels either way.
    m_main->menuItem(MenuItem::TimeZoneMap)->trigger();
    auto* map = m_main->findChild<MapWindow*>(nameOf(MapControl::Window));
    QVERIFY(map);
    QVERIFY(QTest::qWaitForWindowExposed(map));
    const QSize full(857, 569);  // the window's area at its own size
    const QRect available = map->screen()->availableGeometry();
    const bool room = full.width() + 2 * kBorderRoom <= available.width()
        && full.height() + kTitleBarRoom + kBorderRoom <= available.height();
    if (room) {
        QCOMPARE(map->size(), full);
    } else {
        QVERIFY(map->width() < full.width());
        QVERIFY(map->width() + 2 * kBorderRoom <= available.width());
        QVERIFY(map->height() + kTitleBarRoom + kBorderRoom <= available.height());
        QVERIFY2(qAbs(map->width() * full.height() - map->height() * full.width()) <= full.width(),
                 qPrintable(QStringLiteral("%1x%2").arg(map->width()).arg(map->height())));
    }

    // The stored picture, 916x619, at the window's own scale, one pixel of it to each pixel
    // of the screen.
    auto* picture = map->findChild<QLabel*>(nameOf(MapControl::Picture));
    const qreal ratio = map->devicePixelRatioF();
    const double shrink = map->width() / double(full.width());
    const QPixmap shown = picture->pixmap();
    QCOMPARE(shown.devicePixelRatio(), ratio);
    QVERIFY2(qAbs(shown.width() - 916 * shrink * ratio) <= 1.0 && qAbs(shown.height() - 619 * shrink * ratio) <= 1.0,
             qPrintable(QStringLiteral("%1x%2 at %3").arg(shown.width()).arg(shown.height()).arg(shrink)));

    // What reaches the screen is the map, not a blank: the grabbed picture, in device
    // pixels, has the same dark coastlines and light sea as the stored one.
    const QImage grabbed = picture->grab().toImage();
    QCOMPARE(grabbed.size(), QSize(qRound(picture->width() * ratio), qRound(picture->height() * ratio)));
    int dark = 0;
    for (int y = 0; y < grabbed.height(); y += 3) {
        for (int x = 0; x < grabbed.width(); x += 3)
            dark += qGray(grabbed.pixel(x, y)) < 96;
    }
    QVERIFY2(dark > 200, qPrintable(QString::number(dark)));

    // The Sun's dot is drawn where the shrunk map has the subsolar point.
    const std::optional<clock::SubsolarPoint> sun = map->subsolarPoint();
    QVERIFY(sun);
    const QPointF onPicture = MapWindow::picturePoint(clock::degreesFromRadians(sun->longitude),
                                                      clock::degreesFromRadians(sun->latitude));
    const QRgb dot = grabbed.pixel((onPicture * shrink * ratio).toPoint());
    QVERIFY2(qRed(dot) > 200 && qGreen(dot) > 150 && qGreen(dot) < 240 && qBlue(dot) < 80,
             qPrintable(QStringLiteral("%1 at %2,%3").arg(dot, 8, 16).arg(onPicture.x()).arg(onPicture.y())));
}

void EveryScaleTest::aWindowLargerThanTheScreenKeepsItsTitleBarOnIt()
{
    // Centred, a window taller and wider than the screen would put its title bar, and with it
    // the only way to move it, above the screen and its left edge off it.
    ToolWindow window(nullptr, "FormLarge", QStringLiteral("Large"), WindowStyle{});
    const QRect available = window.screen()->availableGeometry();
    window.setFixedSize(available.size() + QSize(200, 100));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), available.topLeft());
}

void EveryScaleTest::aWindowPlacedPartlyOffTheScreenComesOnIt_data()
{
    QTest::addColumn<MenuItem>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("placed");  // where the desktop puts it, from the screen's far corner

    // Windows the desktop places: below and right of the main window, or past the corner.
    QTest::newRow("session, bottom off") << MenuItem::StartElapsedTime << nameOf(SessionControl::Window) << QPoint(-400, -200);
    QTest::newRow("session, past the corner") << MenuItem::StartElapsedTime << nameOf(SessionControl::Window) << QPoint(-100, -100);
    QTest::newRow("stop watch, right off") << MenuItem::StopWatch << nameOf(StopWatchControl::Window) << QPoint(-150, -300);
    QTest::newRow("calendar, bottom off") << MenuItem::ViewCalendar << nameOf(CalendarControl::Window) << QPoint(-500, -50);
}

void EveryScaleTest::aWindowPlacedPartlyOffTheScreenComesOnIt()
{
    QFETCH(MenuItem, item);
    QFETCH(QString, name);
    QFETCH(QPoint, placed);

    m_main->menuItem(item)->trigger();
    QWidget* window = m_main->findChild<QWidget*>(name);
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect available = window->screen()->availableGeometry();
    // The desktop's placement, as it reaches the window: a move just after it is shown.
    window->move(available.bottomRight() + QPoint(1, 1) + placed);
    const QRect framed(window->pos(), window->size() + QSize(2 * kBorderRoom, kTitleBarRoom + kBorderRoom));
    QVERIFY2(available.contains(framed), qPrintable(QStringLiteral("%1 framed at %2,%3 %4x%5")
                                                       .arg(name).arg(framed.x()).arg(framed.y())
                                                       .arg(framed.width()).arg(framed.height())));
    // Afterwards a move is the user's own, off the screen too.
    QTest::qWait(1100);
    const QPoint users = available.bottomRight() + placed;
    window->move(users);
    QCOMPARE(window->pos(), users);
}

QTEST_MAIN(EveryScaleTest)
#include "tst_everyscale.moc"
