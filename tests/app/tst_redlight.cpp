// Red Light on the real main window: every window open (the tool windows, the browser around a
// view of the test's own, Qt's own message box and file dialog, a menu and a tooltip) shows
// red alone, at the brightness chosen, from its first picture; the brightness steps by Ctrl+[
// and Ctrl+] from whichever window has the focus; Day Mode and Night Mode turn it off and give
// the program its colours back; "Redlight" keeps it across a restart, and a file that cannot
// be written is said so.

#include "accessories/BrowserWindow.h"
#include "app/MainWindow.h"
#include "appearance/FaceAppearance.h"
#include "stopwatch/StopWatchWindow.h"
#include "ui/RedLight.h"
#include "FakeWebView.h"
#include "Names.h"
#include "ObserverFiles.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolTip>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::FakePlugin;
using kelvora::test::nameOf;

namespace {

// What a picture holds of each light: how many pixels have any green or blue, the first of
// them, and the brightest red.
struct Light {
    int strayPixels = 0;
    QPoint firstStray{-1, -1};
    int brightestRed = 0;
};

Light lightOf(const QImage& picture, const QRect& outOfReach = {})
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    Light light;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (outOfReach.contains(x, y))
                continue;
            if (qGreen(line[x]) != 0 || qBlue(line[x]) != 0) {
                if (light.strayPixels++ == 0)
                    light.firstStray = {x, y};
            }
            light.brightestRed = std::max(light.brightestRed, qRed(line[x]));
        }
    }
    return light;
}

// Every window of the program on screen: top-level widgets, menus and tooltips included.
QList<QWidget*> shownWindows()
{
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            windows << widget;
    }
    return windows;
}

QString described(const QWidget* window)
{
    return QStringLiteral("%1 (%2, \"%3\")")
        .arg(window->objectName(), QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
}

}  // namespace

Q_DECLARE_METATYPE(kelvora::MenuItem)

class RedLightTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyWindowShowsRedAlone_data();
    void everyWindowShowsRedAlone();
    void brightnessStepsFromAnyWindow();
    void dayAndNightModeTurnItOff_data();
    void dayAndNightModeTurnItOff();
    void turnedOffGivesTheColoursBack();
    void storedRedLightFromTheFirstPicture();
    void redlightThatCannotBeWritten();
    void switchedByAScreenReader_data();
    void switchedByAScreenReader();

private:
    void start();
    void openEveryWindow();
    QAction* item(MenuItem which) { return m_main->menuItem(which); }
    // Fails with the windows that show anything but red, or a red brighter than brightestRed.
    void checkRedAlone(int brightestRed);

    std::unique_ptr<test::TestPlatform> m_env;
    std::unique_ptr<MainWindow> m_main;
    FakePlugin m_plugin;
    QPalette m_desktopPalette;
};

namespace {

// A menu item as a screen reader meets it: one of its menu's accessible children.
QAccessibleInterface* heardItem(QAction* action)
{
    for (QObject* owner : action->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(owner);
        QAccessibleInterface* heardMenu = menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
        for (int i = 0; heardMenu && i < heardMenu->childCount(); ++i) {
            if (heardMenu->child(i)->object() == action)
                return heardMenu->child(i);
        }
    }
    return nullptr;
}

}  // namespace

void RedLightTest::init()
{
    m_desktopPalette = QApplication::palette();
    m_env = std::make_unique<test::TestPlatform>();
    test::writeObserverFiles(*m_env, "Betelgeuse\t5.919530\t+7.40706\r\n", "sunset\t-30\ton\r\n");
}

void RedLightTest::cleanup()
{
    m_main.reset();
    m_env.reset();
    // The program gone, Red Light leaves nothing behind.
    QCOMPARE(RedLight::current(), nullptr);
    QCOMPARE(QApplication::palette(), m_desktopPalette);
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
}

void RedLightTest::start()
{
    m_main = std::make_unique<MainWindow>(m_env->platform());
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    m_main->tick();
}

void RedLightTest::openEveryWindow()
{
    for (MenuItem which : {MenuItem::ViewEventLog, MenuItem::ViewCalendar, MenuItem::Longitude, MenuItem::TimeZone,
                           MenuItem::LocalAlarm, MenuItem::StopWatch, MenuItem::StartElapsedTime, MenuItem::AboutTime,
                           MenuItem::TimeZoneMap, MenuItem::TimeScales, MenuItem::Targets, MenuItem::Tonight,
                           MenuItem::SkyAlarms, MenuItem::ReactionTime})
        item(which)->trigger();
    auto* browser = new BrowserWindow(m_plugin, m_main.get());
    browser->startingAddress = QStringLiteral("http://127.0.0.1/start");
    browser->show();
    // Qt's own dialogs: a message box, and the file dialog (Qt's, not the desktop's).
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Kelvora"),
                                QStringLiteral("A message of Qt's own box"), QMessageBox::Ok, m_main.get());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    auto* files = new QFileDialog(m_main.get(), QStringLiteral("Open"));
    files->setAttribute(Qt::WA_DeleteOnClose);
    files->show();
    // The desktop's own dialogs would be beyond Red Light's reach: Qt's are used.
    QVERIFY(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    // A menu of the menu bar, open, and a tooltip.
    QMenu* colours = m_main->findChild<QMenu*>(QString::fromLatin1(kelvora::objectName(MenuName::ChangeColors)));
    QVERIFY(colours);
    colours->popup(m_main->mapToGlobal(QPoint(20, 20)));
    QToolTip::showText(m_main->mapToGlobal(QPoint(40, 40)), QStringLiteral("A tooltip"), m_main.get());
    QTRY_VERIFY(colours->isVisible());
}

void RedLightTest::checkRedAlone(int brightestRed)
{
    QStringList failures;
    QStringList kinds;
    for (QWidget* window : shownWindows()) {
        kinds << QString::fromLatin1(window->metaObject()->className());
        QRect outOfReach;
        if (auto* browser = qobject_cast<BrowserWindow*>(window)) {
            // The page draws itself: only the window's own controls are in reach.
            QWidget* page = browser->findChild<QWidget*>(nameOf(BrowserControl::WebView));
            const qreal ratio = window->devicePixelRatioF();
            outOfReach = QRect(page->geometry().topLeft() * ratio, page->geometry().size() * ratio);
        }
        const Light light = lightOf(window->grab().toImage(), outOfReach);
        if (light.strayPixels > 0) {
            failures << QStringLiteral("%1: %2 pixels with green or blue, the first at %3,%4")
                            .arg(described(window))
                            .arg(light.strayPixels)
                            .arg(light.firstStray.x())
                            .arg(light.firstStray.y());
        }
        if (light.brightestRed > brightestRed || light.brightestRed == 0)
            failures << QStringLiteral("%1: brightest red %2, not up to %3").arg(described(window)).arg(light.brightestRed).arg(brightestRed);
    }
    for (const char* kind : {"kelvora::MainWindow", "kelvora::BrowserWindow", "kelvora::MapWindow", "QMessageBox",
                             "QFileDialog", "QMenu", "QTipLabel"})
        QVERIFY2(kinds.contains(QLatin1String(kind)), qPrintable(kind + QStringLiteral(" not among ") + kinds.join(u' ')));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
}

void RedLightTest::everyWindowShowsRedAlone_data()
{
    QTest::addColumn<QByteArray>("stored");  // "Redlight" at start
    QTest::addColumn<int>("steps");          // Ctrl+] (up) or Ctrl+[ (down) presses after it is on
    QTest::addColumn<int>("brightestRed");   // 255 at the step's percent, rounded

    QTest::newRow("turned on from the menu, 60 %") << QByteArray() << 0 << 153;
    QTest::newRow("stored at 20 %") << QByteArray("on\r\n20\r\n") << 0 << 51;
    QTest::newRow("stored at 100 %") << QByteArray("on\r\n100\r\n") << 0 << 255;
    QTest::newRow("stored at 40 %, one step brighter") << QByteArray("on\r\n40\r\n") << 1 << 153;
}

// The windows opened before and after Red Light is turned on alike.
void RedLightTest::everyWindowShowsRedAlone()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, steps);
    QFETCH(int, brightestRed);
    if (!stored.isEmpty())
        m_env->writeFile(QStringLiteral("Redlight"), stored);
    start();
    if (stored.isEmpty()) {
        item(MenuItem::TimeScales)->trigger();  // open before Red Light
        QVERIFY(!item(MenuItem::RedLight)->isChecked());
        item(MenuItem::RedLight)->trigger();
    }
    QVERIFY(item(MenuItem::RedLight)->isChecked());
    openEveryWindow();
    for (int i = 0; i < steps; ++i)
        item(MenuItem::RedLightBrighter)->trigger();
    checkRedAlone(brightestRed);
    if (QTest::currentTestFailed())
        return;
    // The browser says that the page keeps its own colours.
    auto* browser = m_main->findChild<BrowserWindow*>(nameOf(BrowserControl::Window));
    auto* note = browser->findChild<QLabel*>(nameOf(BrowserControl::RedLightNote));
    QVERIFY(note && note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Red Light cannot reach the web page's own colours."));
    // A colour dialog would show a spectrum: its items wait until Red Light is off.
    QVERIFY(!item(MenuItem::BackgroundColors)->isEnabled());
    QVERIFY(!item(MenuItem::ForegroundColors)->isEnabled());

    // Off again: the windows show their colours, and the browser's note goes.
    item(MenuItem::RedLight)->trigger();
    QVERIFY(!note->isVisible());
    QVERIFY(item(MenuItem::BackgroundColors)->isEnabled());
    int coloured = 0;
    for (QWidget* window : shownWindows()) {
        QVERIFY2(!qobject_cast<RedLightEffect*>(window->graphicsEffect()), qPrintable(described(window)));
        coloured += lightOf(window->grab().toImage()).strayPixels > 0;
    }
    QVERIFY(coloured > 10);
}

// Ctrl+] and Ctrl+[ from a tool window with the focus, through the five steps and no further,
// each step stored at once and shown at once.
void RedLightTest::brightnessStepsFromAnyWindow()
{
    start();
    item(MenuItem::RedLight)->trigger();
    QCOMPARE(m_env->readFile(QStringLiteral("Redlight")), QByteArray("on\r\n60\r\n"));
    item(MenuItem::StopWatch)->trigger();
    QWidget* watch = m_main->findChild<QWidget*>(nameOf(StopWatchControl::Window));
    watch->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(watch));
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier); };

    const std::pair<Qt::Key, int> presses[] = {
        {Qt::Key_BracketRight, 80}, {Qt::Key_BracketRight, 100}, {Qt::Key_BracketRight, 100},
        {Qt::Key_BracketLeft, 80},  {Qt::Key_BracketLeft, 60},   {Qt::Key_BracketLeft, 40},
        {Qt::Key_BracketLeft, 20},  {Qt::Key_BracketLeft, 20},
    };
    for (const auto& [key, percent] : presses) {
        press(key);
        QCOMPARE(m_env->readFile(QStringLiteral("Redlight")), QStringLiteral("on\r\n%1\r\n").arg(percent).toLatin1());
        auto* effect = qobject_cast<RedLightEffect*>(watch->graphicsEffect());
        QVERIFY(effect);
        QCOMPARE(effect->brightnessPercent(), percent);
        QCOMPARE(lightOf(watch->grab().toImage()).brightestRed <= (255 * percent + 50) / 100, true);
        QCOMPARE(item(MenuItem::RedLightBrighter)->isEnabled(), percent < 100);
        QCOMPARE(item(MenuItem::RedLightDimmer)->isEnabled(), percent > 20);
    }
    // Off, the keys change nothing.
    item(MenuItem::RedLight)->trigger();
    watch->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(watch));
    press(Qt::Key_BracketRight);
    QCOMPARE(m_env->readFile(QStringLiteral("Redlight")), QByteArray("off\r\n20\r\n"));
}

void RedLightTest::dayAndNightModeTurnItOff_data()
{
    QTest::addColumn<MenuItem>("mode");
    QTest::newRow("Day Mode") << MenuItem::DayMode;
    QTest::newRow("Night Mode") << MenuItem::NightMode;
}

void RedLightTest::dayAndNightModeTurnItOff()
{
    QFETCH(MenuItem, mode);
    m_env->writeFile(QStringLiteral("Redlight"), "on\r\n80\r\n");
    start();
    const QPalette redPalette = QApplication::palette();
    QCOMPARE(m_main->faceColors(), FaceAppearance::redLightColors());
    // The capture button, no part of the face, goes dark with the windows.
    auto* capture = m_main->findChild<QWidget*>(nameOf(MainWindowPart::CaptureButton));
    QVERIFY(capture);
    QCOMPARE(capture->palette().color(QPalette::Button), RedLight::palette().color(QPalette::Button));
    item(mode)->trigger();
    QCOMPARE(capture->palette().color(QPalette::Button), m_desktopPalette.color(QPalette::Button));
    QVERIFY(!item(MenuItem::RedLight)->isChecked());
    QCOMPARE(m_env->readFile(QStringLiteral("Redlight")), QByteArray("off\r\n80\r\n"));
    QVERIFY(QApplication::palette() != redPalette);
    QVERIFY(!qobject_cast<RedLightEffect*>(m_main->graphicsEffect()));
    const FaceColors face = m_main->faceColors();
    if (mode == MenuItem::NightMode) {
        QCOMPARE(face, FaceAppearance::nightColors());
    } else {
        // The day scheme is the face's start-up look: the scroll-bar colour behind it.
        QCOMPARE(face.window, QApplication::palette().color(QPalette::Midlight));
    }
    QVERIFY(item(MenuItem::ForegroundColors)->isEnabled());
}

// Red Light turned off by its own item: the face gets the colours it had, here Night Mode's.
void RedLightTest::turnedOffGivesTheColoursBack()
{
    start();
    item(MenuItem::NightMode)->trigger();
    item(MenuItem::RedLight)->trigger();
    QCOMPARE(m_main->faceColors(), FaceAppearance::redLightColors());
    item(MenuItem::RedLight)->trigger();
    QCOMPARE(m_main->faceColors(), FaceAppearance::nightColors());
    QCOMPARE(m_env->readFile(QStringLiteral("Redlight")), QByteArray("off\r\n60\r\n"));
}

// A stored Red Light is on before the window is shown: the first picture it gives is red.
void RedLightTest::storedRedLightFromTheFirstPicture()
{
    m_env->writeFile(QStringLiteral("Redlight"), "on\r\n40\r\n");
    m_main = std::make_unique<MainWindow>(m_env->platform());
    QVERIFY(!m_main->isVisible());
    QVERIFY(item(MenuItem::RedLight)->isChecked());
    m_main->show();
    auto* effect = qobject_cast<RedLightEffect*>(m_main->graphicsEffect());
    QVERIFY(effect);
    QCOMPARE(effect->brightnessPercent(), 40);
    const Light light = lightOf(m_main->grab().toImage());
    QCOMPARE(light.strayPixels, 0);
    QCOMPARE(light.brightestRed, 102);
    // Nothing was written: the file is as it was.
    QCOMPARE(m_env->readFile(QStringLiteral("Redlight")), QByteArray("on\r\n40\r\n"));
}

// A folder where "Redlight" belongs: the program starts in its colours, Red Light still turns
// on, and the message says that it could not be kept.
void RedLightTest::redlightThatCannotBeWritten()
{
    QVERIFY(m_env->obstruct(QStringLiteral("Redlight"), test::Obstacle::Directory));
    start();
    QVERIFY(!item(MenuItem::RedLight)->isChecked());
    item(MenuItem::RedLight)->trigger();
    QVERIFY(item(MenuItem::RedLight)->isChecked());
    QVERIFY(qobject_cast<RedLightEffect*>(m_main->graphicsEffect()));
    QCOMPARE(m_env->dialogs.messages.size(), 1);
    QVERIFY2(m_env->dialogs.messages.front().text.startsWith(QStringLiteral("Red Light could not be saved:")),
             qPrintable(m_env->dialogs.messages.front().text));
}

void RedLightTest::switchedByAScreenReader_data()
{
    QTest::addColumn<MenuItem>("which");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("on");   // what the file holds with the item checked
    QTest::addColumn<QByteArray>("off");
    QTest::newRow("Red Light") << MenuItem::RedLight << QStringLiteral("Redlight") << QByteArray("on\r\n60\r\n")
                               << QByteArray("off\r\n60\r\n");
    QTest::newRow("Use Computer's Time Zone") << MenuItem::ComputerZone << QStringLiteral("Computerzone")
                                              << QByteArray("1\r\n") << QByteArray("0\r\n");
}

// The checkable items of the menus pressed by a screen reader: the setting is stored and the
// item shows it, to the eye and to the screen reader.
void RedLightTest::switchedByAScreenReader()
{
    QFETCH(MenuItem, which);
    QFETCH(QString, file);
    QFETCH(QByteArray, on);
    QFETCH(QByteArray, off);
    start();
    QAccessibleInterface* heard = heardItem(item(which));
    QVERIFY(heard && heard->actionInterface());
    const QStringList ways = heard->actionInterface()->actionNames();
    QVERIFY2(ways.contains(QAccessibleActionInterface::pressAction()), qPrintable(ways.join(u',')));
    QVERIFY(!item(which)->isChecked());
    heard->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(m_env->readFile(file), on);
    QVERIFY(item(which)->isChecked());
    QVERIFY(heard->state().checked);
    heard->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(m_env->readFile(file), off);
    QVERIFY(!item(which)->isChecked());
    QVERIFY(!heard->state().checked);
}

QTEST_MAIN(RedLightTest)
#include "tst_redlight.moc"
