// The main window driven as a user would, with a clock set by hand and a temporary program
// directory: the tick's texts, stopping and starting, the settings files read on every tick
// and every kind of damaged file, the menu tree and the status-bar panels.

#include "app/MainWindow.h"
#include "alarms/AlarmWindow.h"
#include "platform/Files.h"
#include "FaultyFileSystem.h"
#include "settings/TimeZoneWindow.h"
#include "Names.h"
#include "TestPlatform.h"
#include "ui/FaceColors.h"
#include "ui/SystemColors.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <cerrno>

#include <unistd.h>

using namespace kelvora;
using kelvora::test::nameOf;

namespace {

// Gathers every text the window shows, in a fixed order: the eleven face labels in the order
// listed, then the panel texts from panel 1 up to kPanelCount, then the face's julianDateAtZero.
// Two calls can then be compared as whole lists, which is how the tests prove that nothing was
// filled, that everything was, or that nothing changed while the clock was stopped.
QStringList allTexts(const MainWindow& window)
{
    QStringList texts;
    const FaceLabel labels[] = {
        FaceLabel::LocalDate, FaceLabel::LocalTime, FaceLabel::LocalDecimalHours, FaceLabel::UtcDate,
        FaceLabel::UtcTime, FaceLabel::UtcDecimalHours, FaceLabel::JulianDate, FaceLabel::GreenwichSidereal,
        FaceLabel::Zone, FaceLabel::Longitude, FaceLabel::LocalSidereal,
    };
    for (const FaceLabel label : labels)
        texts << window.labelText(label);
    // Panel values start at 1, the same numbering the status-bar tests use, so the cast walks the
    // panels in order and puts them at positions 12 to 16 of the list.
    for (int panel = 1; panel <= kPanelCount; ++panel)
        texts << window.panelText(static_cast<Panel>(panel));
    // No label shows the Julian Date at zero hours, but it is part of the face the window keeps,
    // so a face that fills late or not at all shows up here as well.
    texts << QString::fromStdString(window.face().julianDateAtZero);
    return texts;
}

// One line per menu entry: the path of menu captions, the entry's name and caption, and
// "disabled" or a shortcut where it has one.
void describeMenu(const QMenu* menu, const QString& path, QStringList& out)
{
    for (const QAction* action : menu->actions()) {
        // Each line reads "path | objectName | caption". A separator has no caption, so it prints
        // "-", which keeps its position visible in the expected list.
        QString line = path + QStringLiteral(" | ") + action->objectName() + QStringLiteral(" | ");
        line += action->isSeparator() ? QStringLiteral("-") : action->text();
        // The flag is appended before the shortcut, so a disabled entry with a key reads "... |
        // disabled | Ctrl+[".
        if (!action->isEnabled())
            line += QStringLiteral(" | disabled");
        if (!action->shortcut().isEmpty())
            line += QStringLiteral(" | ") + action->shortcut().toString();
        out << line;
        // A submenu is described right after its own entry, with its caption appended to the path
        // after " > ". Nested entries therefore read like "&Preferences > C&hange Colors | ...",
        // and the order of the output follows the order of the menus.
        if (action->menu())
            describeMenu(action->menu(), path + QStringLiteral(" > ") + action->text(), out);
    }
}

}  // namespace

// Qt Test calls init before each private slot and cleanup after it, so every test starts from a
// fresh test platform and a new window built on it. The slots fall into groups: layout and
// colours, the tick and its timing, damaged settings files, panel clicks and the close item, and
// the computer's-zone option with its file.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowFrameAndCaption();
    void menuTree();
    void displayLabelsAndTooltips();

    void coloursStayWhereTheTableNamesThem();

    void emptyUntilShown();
    void firstTickFillsEveryText();
    void toolWindowsReceiveTheFaceShown();
    void showingFillsTheFaceAndTheTickFollowsInPhase();
    void stopFreezesAndStartResumes();
    void ticksFollowTheSecondBoundary();
    void systemClockJumps_data();
    void systemClockJumps();
    void earlyReadingAcrossTheNewYear();
    void aSettingsChangeShowsAtTheNextTick();

    void damagedSettingsKeepTheClockRunning_data();
    void damagedSettingsKeepTheClockRunning();
    void aPipeInPlaceOfASettingDoesNotBlock();

    void panelClicks_data();
    void panelClicks();
    void closeItemClosesTheWindow();

    void computerZoneItemWritesItsFile();
    void computerZoneItemFollowsTheFile_data();
    void computerZoneItemFollowsTheFile();
    void computerZoneItemCannotBeSaved();
    void faceInTheComputersZone_data();
    void faceInTheComputersZone();
    void repeatedAutumnHourTickByTick_data();
    void repeatedAutumnHourTickByTick();
    void choosingAZoneTurnsTheComputersZoneOff();
    void alarmsTakeTheComputersZone();

private:
    // Holds the clock set by hand, the temporary program directory with its settings files, and
    // the recorder of dialog messages. It is replaced for each test.
    std::unique_ptr<test::TestPlatform> m_env;
    // Constructed after the settings files exist, so the constructor already finds them. The tests
    // reach it only through the accessors the window exposes.
    std::unique_ptr<MainWindow> m_window;
};

void MainWindowTest::init()
{
    // Each test gets a new environment, so files written and clocks moved by one test never reach
    // the next.
    m_env = std::make_unique<test::TestPlatform>();
    // Unless a test sets the clock again, every test starts at 2002/10/25 21:30:15 local time. The
    // texts expected in firstTickFillsEveryText are worked out for this moment.
    m_env->clock.set(2002, 10, 25, 21, 30, 15);
    // Settings files carry CR LF endings and a blank on each side of the number. This matches what
    // the window itself writes, for example " 0 \r\n" in choosingAZoneTurnsTheComputersZoneOff.
    m_env->writeFile(QStringLiteral("Zone"), " 2 \r\n");
    // Longitude is stored as a direction letter followed by three-digit degrees with two decimals.
    // Files shorter than that form fall back to the default (see the "longitude short" row).
    m_env->writeFile(QStringLiteral("Userlongitude"), "W077.50\r\n");
    // The window is built last. A file written after this point is still picked up, because the
    // settings are read again on every tick.
    m_window = std::make_unique<MainWindow>(m_env->platform());
}

void MainWindowTest::cleanup()
{
    // The window is destroyed first, so it never outlives the platform that m_env handed it.
    m_window.reset();
    m_env.reset();
}

void MainWindowTest::windowFrameAndCaption()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("Form1"));
    // The caption ends in two blanks, and the comparison includes them.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Kelvora  "));
    QVERIFY(!m_window->windowIcon().isNull());
    // A fixed-size window offers no maximize button, but it keeps its minimize button.
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal minimum and maximum sizes make the window fixed-size.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    // The face is 6015 twips wide, in the middle of a window as wide as the status panels.
    const auto* face = m_window->findChild<QWidget*>(nameOf(MainWindowPart::Face));
    QVERIFY(face);
    // At 15 twips per pixel (1440 twips per inch at 96 dpi), 6015 twips is 401 pixels wide.
    QCOMPARE(face->size(), QSize(401, 289));
    QVERIFY(m_window->width() >= face->width());
    // The left margin is face->x(), and the right margin is the window width minus the face's
    // right edge. They may differ by one pixel, so an odd leftover width can split unevenly.
    QVERIFY(qAbs(face->x() - (m_window->width() - face->x() - face->width())) <= 1);

    const auto* frame = m_window->findChild<QGroupBox*>(nameOf(FaceFrame::LocalSidereal));
    QVERIFY(frame);
    QCOMPARE(frame->title(), QStringLiteral("Local Sidereal Time (LST)"));
    // Frame geometry is relative to the face widget that contains it, so this fixes both the
    // frame's place within the face and its size.
    QCOMPARE(frame->geometry(), QRect(216, 200, 177, 49));

    auto* capture = m_window->findChild<QPushButton*>(nameOf(MainWindowPart::CaptureButton));
    QVERIFY(capture);
    QCOMPARE(capture->text(), QStringLiteral("Capture Event Time to File"));
    // The documented tip, with the key that captures from anywhere in the window.
    QCOMPARE(capture->toolTip(), QStringLiteral("Copy event time to a user named file (F9)"));
    // F9 belongs to a separate shortcut action the window exposes, not to the button. This lets
    // the key capture the time while focus is elsewhere in the window.
    QCOMPARE(m_window->captureKey()->shortcut(), QKeySequence(Qt::Key_F9));
    QCOMPARE(capture->geometry(), QRect(8, 256, 385, 25));
    QVERIFY(capture->isEnabled());

    // Only the presence of the named timer is checked here. Its interval is covered by the phase
    // tests further down.
    const auto* timer = m_window->findChild<QTimer*>(nameOf(MainWindowPart::TickTimer));
    QVERIFY(timer);
    QVERIFY(m_window->isClockRunning());
}

void MainWindowTest::menuTree()
{
    // Top-level entries are listed as "objectName | caption" with no path, and each is followed by
    // its menu's contents with the top caption as the path. The whole tree is compared as one
    // list, so a moved, renamed, added, disabled or re-keyed entry shows up as a single
    // difference.
    QStringList tree;
    for (const QAction* top : m_window->menuBar()->actions()) {
        tree << top->objectName() + QStringLiteral(" | ") + top->text();
        describeMenu(top->menu(), top->text(), tree);
    }
    // Three entries start disabled: the two red-light brightness items, which also carry Ctrl+[
    // and Ctrl+], and the end of the elapsed time. The only other shortcut is Ctrl+W on the
    // web-site item.
    const QStringList expected = {
        "mnuFile | &File",
        "&File | mnuViewEventLogItem | &View Event Log",
        "&File | mnuCloseItem | &Close",
        "mnuTools | &Accessories",
        "&Accessories | mnuViewCalendarItem | &View Calendar",
        "&Accessories | mnuCalculatorItem | &Calculator",
        "&Accessories | mnuSeparatorItem | -",
        "&Accessories | mnuNotePadItem | &Note Pad",
        "&Accessories | mnuWordPadItem | &Word Pad",
        "mnuPreferences | &Preferences",
        "&Preferences | mnuLongitudeItem | &Longitude",
        "&Preferences | mnuTimeZoneItem | &Time Zone",
        "&Preferences | mnuseparator3 | -",
        "&Preferences | mnuChangeColor | C&hange Colors",
        "&Preferences > C&hange Colors | mnuBackgroundColorItme | &Background Colors",
        "&Preferences > C&hange Colors | mnuForegroundColorsItem | &Foreground Colors",
        "&Preferences > C&hange Colors | mnuNightModeItem | &Night Mode",
        "&Preferences > C&hange Colors | mnuDayModeItem | &Day Mode",
        "&Preferences > C&hange Colors | mnuRedLightItem | &Red Light",
        "&Preferences > C&hange Colors | mnuRedLightDimmerItem | Red Light D&immer | disabled | Ctrl+[",
        "&Preferences > C&hange Colors | mnuRedLightBrighterItem | Red Light Bri&ghter | disabled | Ctrl+]",
        "&Preferences | mnuComputerZoneItem | Use &Computer's Time Zone",
        "mnuClock | &Clock",
        "&Clock | mnuStopClockItem | Sto&p Clock",
        "&Clock | mnuStartClock | &Start Clock",
        "&Clock | mnuSeparator | -",
        "&Clock | mnuAlarms | &Alarms",
        "&Clock > &Alarms | mnuAlarmClockItem | Alarm Clock &Local",
        "&Clock > &Alarms | mnuAlarmClockUTCItem | Alarm Clock &UTC",
        "&Clock > &Alarms | mnuAlarmClockLSTItem | Alarm Clock &LST",
        "&Clock | mnuStopWatchItem | Stop &Watch",
        "mnuObservingSession | &Observing Session",
        "&Observing Session | mnuStartElapsedTimeItem | &Start Elapsed Time",
        "&Observing Session | mnuEndElapsedTimeItem | &End ElapsedTime | disabled",
        "mnuHelpItem | &Info",
        "&Info | mnuAboutItem | &About Kelvora",
        "&Info | mnuAboutTimeItem | About &Time",
        "&Info | mnuSeparator5 | -",
        "&Info | mnuTimeZoneMapItem | &Time Zone Map",
        "&Info | mnuKelvoraWebsiteItem | Kelvora &Web site | Ctrl+W",
        "mnuSky | &Sky",
        "&Sky | mnuTimeScalesItem | &Time Scales",
        "&Sky | mnuTargetsItem | T&argets",
        "&Sky | mnuTonightItem | To&night",
        "&Sky | mnuSkyAlarmsItem | Sky A&larms",
        "&Sky | mnuReactionTimeItem | &Reaction Time",
        "&Sky | mnuIersDataItem | &IERS Data\u2026",
    };
    QCOMPARE(tree, expected);
}

void MainWindowTest::displayLabelsAndTooltips()
{
    // One row per face label: its geometry inside its frame, the Arial point size, and the
    // tooltip. An empty tooltip means the label must have none.
    struct Expected {
        FaceLabel name;
        QRect geometry;
        double points;
        const char* toolTip;
    };
    // Point sizes are not all whole: the longitude label uses 9.75 points, so the size is compared
    // with pointSizeF rather than pointSize.
    const Expected labels[] = {
        {FaceLabel::LocalDate, QRect(8, 16, 129, 25), 12, "Scientific format - Year/month/day"},
        {FaceLabel::LocalTime, QRect(144, 16, 113, 25), 12, ""},
        {FaceLabel::LocalDecimalHours, QRect(264, 16, 113, 25), 12, ""},
        {FaceLabel::JulianDate, QRect(8, 16, 177, 25), 12, "Elapsed days since 4713 BC"},
        {FaceLabel::Zone, QRect(8, 16, 81, 25), 9, "Your Time Zone input - hours from UTC"},
        {FaceLabel::Longitude, QRect(8, 16, 81, 25), 9.75, "Your longitude input"},
        {FaceLabel::LocalSidereal, QRect(8, 16, 161, 25), 12, "LST is only accurate if your longitude input is accurate"},
    };
    for (const Expected& e : labels) {
        // Labels are looked up by name, and QVERIFY2 prints that name, so a missing label fails
        // with its name instead of dereferencing null.
        const auto* label = m_window->findChild<QLabel*>(nameOf(e.name));
        QVERIFY2(label, qPrintable(nameOf(e.name)));
        QCOMPARE(label->geometry(), e.geometry);
        QCOMPARE(label->font().family(), QStringLiteral("Arial"));
        QCOMPARE(label->font().pointSizeF(), e.points);
        QVERIFY(label->font().bold());
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QCOMPARE(label->toolTip(), QString::fromLatin1(e.toolTip));
    }

    // The tips are indexed by panel number minus one, in the same order as the widths below.
    const QStringList panelTips = {
        "Add hours to local time for GMT", "Day Light Saving",
        "Alarm Clock status (click panel to close alarm)",
        "Stop Watch window - click to deactivate", "Day of the year",
    };
    // The documented widths at least; a panel grows where its texts need it (tst_textfit).
    const int widths[] = {97, 41, 76, 97, 95};
    // Each panel must carry its documented tip and be at least as wide as its documented width.
    // Growing beyond that width is allowed here.
    for (int panel = 1; panel <= kPanelCount; ++panel) {
        QCOMPARE(m_window->panel(static_cast<Panel>(panel))->toolTip(), panelTips[panel - 1]);
        QVERIFY(m_window->panel(static_cast<Panel>(panel))->width() >= widths[panel - 1]);
    }
    // The day-of-year panel is pinned to exactly 95 pixels, so unlike the others it may not grow.
    QCOMPARE(m_window->panel(Panel::DayOfYear)->width(), 95);
}

void MainWindowTest::coloursStayWhereTheTableNamesThem()
{
    // The window's background and foreground colours stay in its client area: the menu bar,
    // the status bar with its panels and the capture button keep the desktop's colours, the
    // frames the desktop's control background with their captions in the highlight colour,
    // the display labels highlight and highlight text.
    m_window->show();
    // The application palette is what a widget inherits when the window sets nothing of its own.
    // Any widget matching it on every role below has been left uncoloured.
    const QPalette system = QApplication::palette();
    // Background and text roles are checked for windows, buttons and entry fields, always in the
    // Active group.
    const QPalette::ColorRole roles[] = {QPalette::Window, QPalette::WindowText, QPalette::Button,
                                         QPalette::ButtonText, QPalette::Base, QPalette::Text};
    QList<QWidget*> plain = {m_window->menuBar(), m_window->statusBar(),
                             m_window->findChild<QPushButton*>(nameOf(MainWindowPart::CaptureButton))};
    // findChildren also returns submenus and the menu bar's popups, because they are children of
    // the window too.
    for (QMenu* menu : m_window->findChildren<QMenu*>())
        plain << menu;
    for (int panel = 1; panel <= kPanelCount; ++panel)
        plain << m_window->panel(static_cast<Panel>(panel));
    for (QWidget* widget : plain) {
        QVERIFY(widget);
        for (const QPalette::ColorRole role : roles)
            QVERIFY2(widget->palette().color(QPalette::Active, role) == system.color(QPalette::Active, role),
                     qPrintable(widget->objectName() + QStringLiteral(" role %1").arg(int(role))));
    }

    const QColor highlight = system.color(QPalette::Active, QPalette::Highlight);
    for (const FaceFrame name : kFaceFrames) {
        auto* frame = m_window->findChild<QGroupBox*>(nameOf(name));
        QVERIFY(frame);
        // A frame takes the desktop's button colour as its background, and its caption takes the
        // highlight colour.
        QCOMPARE(frame->palette().color(QPalette::Window), system.color(QPalette::Button));
        QCOMPARE(frame->palette().color(QPalette::WindowText), highlight);
        // On a child widget, a palette's Window colour is painted only when autoFillBackground is
        // set. Without it the colour would be set but never shown.
        QVERIFY(frame->autoFillBackground());
    }
    for (const FaceLabel name : kFaceLabels) {
        const QLabel* label = m_window->faceLabel(name);
        // Labels are inverted against their frames: their background is the highlight colour, and
        // their text is the highlighted-text colour.
        QCOMPARE(label->palette().color(QPalette::Window), highlight);
        QCOMPARE(label->palette().color(QPalette::WindowText), system.color(QPalette::Active, QPalette::HighlightedText));
        QVERIFY(label->autoFillBackground());
    }
    // The client area uses the scroll-bar system colour. The last check proves this differs from
    // the plain window colour, because otherwise the test could pass with no colour set at all.
    const QWidget* client = m_window->centralWidget();
    QCOMPARE(client->palette().color(QPalette::Window), systemColor(SystemColor::ScrollBar));
    QVERIFY(client->autoFillBackground());
    QVERIFY(client->palette().color(QPalette::Window) != system.color(QPalette::Window));
}

void MainWindowTest::emptyUntilShown()
{
    // Building the window does not tick. Every label, panel and julianDateAtZero stays empty until
    // tick() or show() fills them.
    for (const QString& text : allTexts(*m_window))
        QVERIFY(text.isEmpty());
}

void MainWindowTest::firstTickFillsEveryText()
{
    // Worked from init's clock. Zone 2 shows "Eastern - 4", so UTC is four hours later: 01:30:15
    // on 10/26. Decimal hours are 21 + 30/60 + 15/3600 = 21.50417, printed to four places, and
    // 1.50417 for UTC.
    m_window->tick();
    // The JD is the UTC date's 0h value 2452573.5 plus 1.50417/24 = 0.06267361. LST is GST
    // 03h47m17s minus 77.5°/15 = 5h10m, giving -1h22m43s, which wraps to 22h37m17s. The day of the
    // year is 273 days through September plus 25, which is 298. julianDateAtZero, 2452572.5, is
    // one day below the UTC date's 0h, so it is the midnight of the local date 2002/10/25.
    const QStringList expected = {
        "2002/10/25", "21:30:15", "21.5042 hours",
        "2002/10/26 UTC", "01:30:15  UTC", "01.5042 hours",
        "JD 2452573.56267361", "03h 47m 17s  GST", "Eastern - 4", "W 077.50", "22h 37m 17s  LST",
        "Local + 4 hrs for GMT", "DST", "", "", "DOY: 298",
        "2452572.5",
    };
    // Panels 3 and 4 stay empty because neither an alarm nor the stop watch is open.
    QCOMPARE(allTexts(*m_window), expected);
}

void MainWindowTest::toolWindowsReceiveTheFaceShown()
{
    // A bare QObject serves as the context of the subscription. Destroying it must end the
    // deliveries, which the last block checks.
    auto listener = std::make_unique<QObject>();
    std::vector<clock::Face> received;
    // The lambda captures received by reference. The vector outlives the subscription, because
    // listener is reset explicitly before the test returns.
    m_window->onTicked(listener.get(), [&](const clock::Face& face) { received.push_back(face); });
    m_window->tick();
    QCOMPARE(received.size(), size_t(1));

    // Every label shows its field of the face the window keeps, byte for byte, and the tool
    // windows hear the same face.
    using Field = const std::string clock::Face::*;
    const std::pair<FaceLabel, Field> labels[] = {
        {FaceLabel::LocalDecimalHours, &clock::Face::localHours}, {FaceLabel::LocalDate, &clock::Face::localDate},
        {FaceLabel::LocalTime, &clock::Face::localTime}, {FaceLabel::UtcTime, &clock::Face::utcTime},
        {FaceLabel::Zone, &clock::Face::zone}, {FaceLabel::UtcDecimalHours, &clock::Face::utcHours},
        {FaceLabel::JulianDate, &clock::Face::julianDate}, {FaceLabel::LocalSidereal, &clock::Face::localSidereal},
        {FaceLabel::GreenwichSidereal, &clock::Face::greenwichSidereal}, {FaceLabel::Longitude, &clock::Face::longitude},
        {FaceLabel::UtcDate, &clock::Face::utcDate},
    };
    const clock::Face& face = m_window->face();
    // Each label is compared with the kept face and with the copy the listener got, so all three
    // must agree exactly.
    for (const auto& [label, field] : labels) {
        QCOMPARE(m_window->labelText(label), QString::fromStdString(face.*field));
        QCOMPARE(received[0].*field, face.*field);
    }
    const std::pair<Panel, Field> panels[] = {{Panel::GmtOffset, &clock::Face::hoursForGmt},
                                              {Panel::DaylightSaving, &clock::Face::daylightSaving},
                                              {Panel::DayOfYear, &clock::Face::dayOfYear}};
    for (const auto& [panel, field] : panels)
        QCOMPARE(m_window->panelText(panel), QString::fromStdString(face.*field));
    QCOMPARE(face.julianDateAtZero, std::string("2452572.5"));

    // While the clock is stopped the face stands still with the labels.
    m_window->stopClock();
    // Five seconds pass on the fake clock, and qWait lets the event loop run. With the timer
    // stopped, neither the face nor the listener changes.
    m_env->clock.advance(5000);
    QTest::qWait(50);
    QCOMPARE(m_window->face().localTime, std::string("21:30:15"));
    QCOMPARE(received.size(), size_t(1));

    // A listener that is gone hears nothing more.
    listener.reset();
    // A direct tick still works while stopped: the face advances to the clock's 21:30:20. The
    // destroyed listener is not called.
    m_window->tick();
    QCOMPARE(received.size(), size_t(1));
    QCOMPARE(m_window->face().localTime, std::string("21:30:20"));
}

void MainWindowTest::showingFillsTheFaceAndTheTickFollowsInPhase()
{
    // The face is complete the moment the window appears, not a second later.
    auto* timer = m_window->findChild<QTimer*>(nameOf(MainWindowPart::TickTimer));
    // The clock reads 250 ms into second 15 when the window appears.
    m_env->clock.set(2002, 10, 25, 21, 30, 15, 250);
    // show() fills the face itself, so the checks below run with no tick and no wait in between.
    m_window->show();
    QCOMPARE(m_window->labelText(FaceLabel::LocalTime), QStringLiteral("21:30:15"));
    QCOMPARE(m_window->labelText(FaceLabel::LocalSidereal), QStringLiteral("22h 37m 17s  LST"));
    QCOMPARE(m_window->panelText(Panel::DayOfYear), QStringLiteral("DOY: 298"));
    QCOMPARE(QString::fromStdString(m_window->face().julianDateAtZero), QStringLiteral("2452572.5"));
    // The next tick is aimed at the next second boundary.
    QVERIFY(timer->isActive());
    // The next tick is due in 1000 - 250 = 750 ms, at the start of second 16.
    QCOMPARE(timer->interval(), 750);

    // The fake clock moves to 21:30:16.050 while the real timer runs out its 750 ms, so that
    // firing reads second 16. QTRY spins the event loop for up to three seconds until it does.
    m_env->clock.advance(800);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->labelText(FaceLabel::LocalTime), QStringLiteral("21:30:16"), 3000);
}

void MainWindowTest::stopFreezesAndStartResumes()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The snapshot below is taken only after the face is filled, so it is compared against real
    // texts and not against empty ones.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->labelText(FaceLabel::LocalTime).isEmpty(), 3000);

    auto* stop = m_window->menuItem(MenuItem::StopClock);
    auto* start = m_window->menuItem(MenuItem::StartClock);
    stop->trigger();
    QVERIFY(!m_window->isClockRunning());
    // This snapshot covers every label, panel and julianDateAtZero, and everything must stay the
    // same while stopped.
    const QStringList frozen = allTexts(*m_window);

    // Both the clock and the Zone file change. The 1500 ms wait covers more than one tick period,
    // so a running clock would have shown 2003/01/01 and the new zone.
    m_env->clock.set(2003, 1, 1, 0, 0, 0);
    m_env->writeFile(QStringLiteral("Zone"), " 7 \r\n");
    QTest::qWait(1500);
    QCOMPARE(allTexts(*m_window), frozen);

    stop->trigger();  // stopping a stopped clock changes nothing
    QVERIFY(!m_window->isClockRunning());

    // Starting again picks up both changes on the next tick: the new date, and zone 7, which is
    // shown as "GMT" on that date.
    start->trigger();
    QVERIFY(m_window->isClockRunning());
    QTRY_COMPARE_WITH_TIMEOUT(m_window->labelText(FaceLabel::LocalDate), QStringLiteral("2003/01/01"), 3000);
    QCOMPARE(m_window->labelText(FaceLabel::Zone), QStringLiteral("GMT"));
}

void MainWindowTest::ticksFollowTheSecondBoundary()
{
    // The timer is aimed at the boundary after the second shown, whatever the phase
    // of the reading; a reading a few milliseconds before a boundary counts as the next second.
    auto* timer = m_window->findChild<QTimer*>(nameOf(MainWindowPart::TickTimer));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    // A reading 400 ms into the second shows second 15 and leaves 600 ms to the next boundary.
    m_env->clock.set(2002, 10, 25, 21, 30, 15, 400);
    // Emitting timeout directly runs the tick slot synchronously, so the test needs no real
    // waiting and controls exactly what the clock reads.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    QCOMPARE(m_window->labelText(FaceLabel::LocalTime), QStringLiteral("21:30:15"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 600);

    // A reading 5 ms before second 17 is taken as second 17. The next boundary is then 18.000,
    // which is 1005 ms away and longer than a full second.
    m_env->clock.set(2002, 10, 25, 21, 30, 16, 995);
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    QCOMPARE(m_window->labelText(FaceLabel::LocalTime), QStringLiteral("21:30:17"));
    QCOMPARE(timer->interval(), 1005);
}

void MainWindowTest::systemClockJumps_data()
{
    // The system clock is set while the program runs: a correction, or the operating
    // system's own daylight-saving change.
    QTest::addColumn<QDateTime>("jumpTo");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("interval");

    QTest::newRow("an hour forwards") << QDateTime(QDate(2002, 10, 25), QTime(22, 30, 16, 300)) << "22:30:16" << 700;
    QTest::newRow("an hour backwards") << QDateTime(QDate(2002, 10, 25), QTime(20, 30, 16, 300)) << "20:30:16" << 700;
    QTest::newRow("a few seconds backwards") << QDateTime(QDate(2002, 10, 25), QTime(21, 30, 12, 900)) << "21:30:12" << 100;
    QTest::newRow("a day forwards") << QDateTime(QDate(2002, 10, 26), QTime(21, 30, 16, 0)) << "21:30:16" << 1000;
}

void MainWindowTest::systemClockJumps()
{
    QFETCH(QDateTime, jumpTo);
    QFETCH(QString, shown);
    QFETCH(int, interval);

    auto* timer = m_window->findChild<QTimer*>(nameOf(MainWindowPart::TickTimer));
    m_window->show();
    // show() fills the face from init's clock before the jump, giving a known starting second.
    QCOMPARE(m_window->labelText(FaceLabel::LocalTime), QStringLiteral("21:30:15"));

    // The wall clock jumps; the next firing shows the new time and re-arms the timer for the
    // boundary after it, neither waiting out the jump nor firing in a burst.
    m_env->clock.set(jumpTo);
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    QCOMPARE(m_window->labelText(FaceLabel::LocalTime), shown);
    // The date label must follow the jump too, which matters for the row a day forwards.
    QCOMPARE(m_window->labelText(FaceLabel::LocalDate), jumpTo.date().toString(QStringLiteral("yyyy/MM/dd")));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), interval);

    // And the seconds after it follow one by one.
    m_env->clock.set(jumpTo.addMSecs(interval));
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
    QCOMPARE(m_window->labelText(FaceLabel::LocalTime), jumpTo.addSecs(1).time().toString(QStringLiteral("HH:mm:ss")));
    QCOMPARE(timer->interval(), 1000);
}

void MainWindowTest::earlyReadingAcrossTheNewYear()
{
    // A timer that fires 5 ms before midnight of New Year's Eve shows the new year throughout.
    m_env->writeFile(QStringLiteral("Zone"), " 7 \r\n");
    m_env->writeFile(QStringLiteral("Userlongitude"), "W000.00\r\n");
    m_env->clock.set(2002, 12, 31, 23, 59, 59, 995);
    // 995 ms is 5 ms short of the boundary, so the tick counts it as 2003/01/01 00:00:00 and every
    // derived text follows. Decimal hours are zero and the day of the year is 1. The JD is exactly
    // 2452640.5, which is also julianDateAtZero because the time is midnight.
    m_window->tick();
    QCOMPARE(m_window->labelText(FaceLabel::LocalTime), QStringLiteral("00:00:00"));
    QCOMPARE(m_window->labelText(FaceLabel::LocalDate), QStringLiteral("2003/01/01"));
    QCOMPARE(m_window->labelText(FaceLabel::LocalDecimalHours), QStringLiteral("00.0000 hours"));
    QCOMPARE(m_window->labelText(FaceLabel::UtcDate), QStringLiteral("2003/01/01 UTC"));
    QCOMPARE(m_window->labelText(FaceLabel::UtcTime), QStringLiteral("00:00:00  UTC"));
    QCOMPARE(m_window->panelText(Panel::DayOfYear), QStringLiteral("DOY: 1"));
    QCOMPARE(m_window->labelText(FaceLabel::JulianDate), QStringLiteral("JD 2452640.50000000"));
    QCOMPARE(QString::fromStdString(m_window->face().julianDateAtZero), QStringLiteral("2452640.5"));

    // 11 ms before the boundary is a late reading of the old second.
    m_env->clock.set(2002, 12, 31, 23, 59, 59, 989);
    // Together, the two readings put the cut-off between 5 ms and 11 ms before a boundary. A late
    // reading keeps 2002, day 365 of a non-leap year.
    m_window->tick();
    QCOMPARE(m_window->labelText(FaceLabel::LocalTime), QStringLiteral("23:59:59"));
    QCOMPARE(m_window->labelText(FaceLabel::LocalDate), QStringLiteral("2002/12/31"));
    QCOMPARE(m_window->panelText(Panel::DayOfYear), QStringLiteral("DOY: 365"));
}

void MainWindowTest::aSettingsChangeShowsAtTheNextTick()
{
    m_window->tick();
    // The baseline comes from init's zone 2.
    QCOMPARE(m_window->labelText(FaceLabel::Zone), QStringLiteral("Eastern - 4"));

    m_env->writeFile(QStringLiteral("Zone"), " 9 \r\n");
    m_env->writeFile(QStringLiteral("Userlongitude"), "E151.20\r\n");
    // The files are read again on this tick with no restart. Zone 9 is AEST, ten hours ahead, so
    // UTC is 21:30:15 - 10 h = 11:30:15, and the GMT panel tells the user to subtract 10 hours.
    m_window->tick();
    QCOMPARE(m_window->labelText(FaceLabel::Zone), QStringLiteral("AEST + 10"));
    QCOMPARE(m_window->panelText(Panel::GmtOffset), QStringLiteral("Local - 10 hrs for GMT"));
    QCOMPARE(m_window->panelText(Panel::DaylightSaving), QStringLiteral("Not DST"));
    QCOMPARE(m_window->labelText(FaceLabel::Longitude), QStringLiteral("E 151.20"));
    QCOMPARE(m_window->labelText(FaceLabel::UtcTime), QStringLiteral("11:30:15  UTC"));
}

void MainWindowTest::damagedSettingsKeepTheClockRunning_data()
{
    // Each row names the settings file, its damaged bytes or a marker for a state that is not a
    // regular file, the label to check, and the fallback text. The zone falls back to "GMT" and
    // the longitude to "W 000.00".
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");  // "<missing>", "<directory>", "<huge>", "<unreadable>"
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");

    const QString zone = QStringLiteral("Zone");
    const QString lon = QStringLiteral("Userlongitude");
    QTest::newRow("zone missing") << zone << QByteArray("<missing>") << nameOf(FaceLabel::Zone) << "GMT";
    QTest::newRow("zone empty") << zone << QByteArray("") << nameOf(FaceLabel::Zone) << "GMT";
    QTest::newRow("zone a single blank") << zone << QByteArray(" ") << nameOf(FaceLabel::Zone) << "GMT";
    QTest::newRow("zone no number") << zone << QByteArray("Eastern\r\n") << nameOf(FaceLabel::Zone) << "GMT";
    // The zone number is read as a whole number. In these rows, 12, -3 and 2.5 all fall back,
    // while 2, 3, 7 and 9 elsewhere in the file are accepted.
    QTest::newRow("zone beyond nine") << zone << QByteArray(" 12 \r\n") << nameOf(FaceLabel::Zone) << "GMT";
    QTest::newRow("zone negative") << zone << QByteArray("-3 \r\n") << nameOf(FaceLabel::Zone) << "GMT";
    QTest::newRow("zone fraction") << zone << QByteArray(" 2.5 \r\n") << nameOf(FaceLabel::Zone) << "GMT";
    QTest::newRow("zone binary") << zone << QByteArray("\x00\xff\x02\x9b\r\n", 6) << nameOf(FaceLabel::Zone) << "GMT";
    QTest::newRow("zone a directory") << zone << QByteArray("<directory>") << nameOf(FaceLabel::Zone) << "GMT";
    QTest::newRow("zone huge") << zone << QByteArray("<huge>") << nameOf(FaceLabel::Zone) << "GMT";
    // A file with no line end is still read: " 3" gives zone 3, "Central - 5" on this date.
    QTest::newRow("zone without line end") << zone << QByteArray(" 3") << nameOf(FaceLabel::Zone) << "Central - 5";
    QTest::newRow("zone unreadable") << zone << QByteArray("<unreadable>") << nameOf(FaceLabel::Zone) << "GMT";
    QTest::newRow("longitude missing") << lon << QByteArray("<missing>") << nameOf(FaceLabel::Longitude) << "W 000.00";
    QTest::newRow("longitude empty") << lon << QByteArray("") << nameOf(FaceLabel::Longitude) << "W 000.00";
    QTest::newRow("longitude a single blank") << lon << QByteArray(" ") << nameOf(FaceLabel::Longitude) << "W 000.00";
    // "W75" is shorter than the direction-and-degrees form "W077.50" and falls back rather than
    // being read as 75 degrees.
    QTest::newRow("longitude short") << lon << QByteArray("W75\r\n") << nameOf(FaceLabel::Longitude) << "W 000.00";
    QTest::newRow("longitude binary") << lon << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8) << nameOf(FaceLabel::Longitude) << "W 000.00";
    QTest::newRow("longitude no number") << lon << QByteArray("Wabcdef\r\n") << nameOf(FaceLabel::Longitude) << "W 000.00";
    QTest::newRow("longitude a directory") << lon << QByteArray("<directory>") << nameOf(FaceLabel::Longitude) << "W 000.00";
    QTest::newRow("longitude huge") << lon << QByteArray("<huge>") << nameOf(FaceLabel::Longitude) << "W 000.00";
    QTest::newRow("longitude unreadable") << lon << QByteArray("<unreadable>") << nameOf(FaceLabel::Longitude) << "W 000.00";
}

void MainWindowTest::damagedSettingsKeepTheClockRunning()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, label);
    QFETCH(QString, expected);

    const QString path = m_env->path(file);
    // init wrote a valid file, so removing it gives every row the same empty starting point.
    QFile::remove(path);
    // Left empty in every row except the unreadable one.
    std::optional<test::FaultyFileSystem> unreadable;
    if (content == "<directory>") {
        QVERIFY(m_env->obstruct(file, test::Obstacle::Directory));
    } else if (content == "<huge>") {
        // Hundreds of megabytes without a line end; sparse, so it costs no disk.
        QFile huge(path);
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // resize extends the empty file with zero bytes to 300 MiB. The window must still tick and
        // fall back.
        QVERIFY(huge.resize(qint64(300) * 1024 * 1024));
    } else if (content == "<unreadable>") {
        // Refused by the fault-injecting file system, which binds root as any user.
        m_env->writeFile(file, file == QStringLiteral("Zone") ? " 2 \r\n" : "E010.00\r\n");
        unreadable.emplace();
        unreadable->add(test::FaultyFileSystem::Kind::PermissionDenied, path, test::FaultyFileSystem::Operation::OpenToRead);
    } else if (content != "<missing>") {
        m_env->writeFile(file, content);
    }
    const QFileInfo before(path);
    // -1 stands for no file. The later comparison therefore catches a file being created as well
    // as one being rewritten or truncated.
    const qint64 sizeBefore = before.exists() ? before.size() : -1;

    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // One tick after show, with the clock unchanged, must still show init's second alongside the
    // fallback.
    m_window->tick();
    QCOMPARE(m_window->labelText(FaceLabel::LocalTime), QStringLiteral("21:30:15"));
    QCOMPARE(m_window->findChild<QLabel*>(label)->text(), expected);

    // The clock keeps ticking on the next second, and never writes the damaged file.
    m_env->clock.advance(1000);
    m_window->tick();
    QCOMPARE(m_window->labelText(FaceLabel::LocalTime), QStringLiteral("21:30:16"));
    QCOMPARE(m_window->findChild<QLabel*>(label)->text(), expected);
    QVERIFY(m_window->isClockRunning());
    QVERIFY(m_window->findChild<QTimer*>(nameOf(MainWindowPart::TickTimer))->isActive());
    const QFileInfo after(path);
    // The same size, or still no file, shows the window did not write the damaged setting back.
    QCOMPARE(after.exists() ? after.size() : -1, sizeBefore);
    // The directory obstacle must still be a directory afterwards, and no other row may leave one
    // behind.
    QCOMPARE(after.isDir(), content == "<directory>");
    // strikes() above zero proves the window really tried to open the file. The fallback therefore
    // came from the refusal, not from skipping the read.
    QVERIFY(!unreadable || unreadable->strikes() > 0);
}

void MainWindowTest::aPipeInPlaceOfASettingDoesNotBlock()
{
    // The init Zone file is removed so that a pipe can take its name.
    QFile::remove(m_env->path(QStringLiteral("Zone")));
    // A named pipe with no writer blocks a blocking open for reading. The tick must still return
    // and fall back to GMT.
    QVERIFY(m_env->obstruct(QStringLiteral("Zone"), test::Obstacle::Pipe));
    m_window->tick();
    QCOMPARE(m_window->labelText(FaceLabel::Zone), QStringLiteral("GMT"));
    // Userlongitude is untouched, and its text proves the rest of the tick still ran after the
    // pipe.
    QCOMPARE(m_window->labelText(FaceLabel::Longitude), QStringLiteral("W 077.50"));
}

void MainWindowTest::panelClicks_data()
{
    // Each row gives the panel clicked, the five panel texts expected after the click, and whether
    // the three alarm items end enabled.
    QTest::addColumn<int>("panel");
    QTest::addColumn<QStringList>("panelTexts");    // after the click, panels 1 to 5
    QTest::addColumn<bool>("alarmItemsEnabled");

    QTest::newRow("panel 1 does nothing") << 1 << QStringList{"one", "two", "three", "four", "five"} << false;
    QTest::newRow("panel 2 does nothing") << 2 << QStringList{"one", "two", "three", "four", "five"} << false;
    QTest::newRow("panel 3 closes the alarms") << 3 << QStringList{"one", "two", "", "four", "five"} << true;
    QTest::newRow("panel 4 closes the stop watch") << 4 << QStringList{"one", "two", "three", "", "five"} << false;
    QTest::newRow("panel 5 does nothing") << 5 << QStringList{"one", "two", "three", "four", "five"} << false;
}

void MainWindowTest::panelClicks()
{
    QFETCH(int, panel);
    QFETCH(QStringList, panelTexts);
    QFETCH(bool, alarmItemsEnabled);

    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The clock is stopped first so that no tick overwrites the placeholder texts set below.
    m_window->menuItem(MenuItem::StopClock)->trigger();
    const QStringList before = {"one", "two", "three", "four", "five"};
    for (int i = 1; i <= 5; ++i)
        m_window->setPanelText(static_cast<Panel>(i), before[i - 1]);
    const MenuItem alarmItems[] = {MenuItem::LocalAlarm, MenuItem::UtcAlarm,
                                   MenuItem::LstAlarm};
    // The alarm items start disabled, so only a click that enables them can pass the rows
    // expecting them enabled.
    for (const MenuItem item : alarmItems)
        m_window->setMenuItemEnabled(item, false);

    // Every click, including one on a panel that does nothing, is announced through panelClicked
    // with its panel.
    QSignalSpy clicked(m_window.get(), &MainWindow::panelClicked);
    QTest::mouseClick(m_window->panel(static_cast<Panel>(panel)), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().value<Panel>(), static_cast<Panel>(panel));

    QStringList after;
    for (int i = 1; i <= 5; ++i)
        after << m_window->panelText(static_cast<Panel>(i));
    // Only panels 3 and 4 react. Panel 3 clears its own text and enables all three alarm items.
    // Panel 4 clears its own text and leaves the items alone.
    QCOMPARE(after, panelTexts);
    for (const MenuItem item : alarmItems)
        QCOMPARE(m_window->isMenuItemEnabled(item), alarmItemsEnabled);
}

void MainWindowTest::closeItemClosesTheWindow()
{
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->menuItem(MenuItem::Close)->trigger();
    QVERIFY(!m_window->isVisible());
    // Closing also stops the tick timer, so the hidden window no longer reads the clock or the
    // files.
    QVERIFY(!m_window->findChild<QTimer*>(nameOf(MainWindowPart::TickTimer))->isActive());
}

void MainWindowTest::computerZoneItemWritesItsFile()
{
    // The item is checkable, off on a fresh installation, and every trigger stores its state.
    QAction* item = m_window->menuItem(MenuItem::ComputerZone);
    const QString file = QStringLiteral("Computerzone");
    QVERIFY(item->isCheckable());
    // A tick with no Computerzone file leaves the item off and creates no file.
    m_window->tick();
    QVERIFY(!item->isChecked());
    QVERIFY(!m_env->exists(file));

    // Each trigger writes the new state at once, as "1\r\n" or "0\r\n". The following tick reads
    // it back and keeps the item as set.
    item->trigger();
    QVERIFY(item->isChecked());
    QCOMPARE(m_env->readFile(file), QByteArray("1\r\n"));
    m_window->tick();
    QVERIFY(item->isChecked());

    item->trigger();
    QVERIFY(!item->isChecked());
    QCOMPARE(m_env->readFile(file), QByteArray("0\r\n"));
    m_window->tick();
    QVERIFY(!item->isChecked());
    // With the item off, the zone comes from the Zone file again.
    QCOMPARE(m_window->labelText(FaceLabel::Zone), QStringLiteral("Eastern - 4"));

    // The next start finds the item as the file has it, before the first tick.
    m_env->writeFile(file, "1\r\n");
    // A second window on the same platform reads the file in its constructor, with no tick.
    const MainWindow restarted(m_env->platform());
    QVERIFY(restarted.menuItem(MenuItem::ComputerZone)->isChecked());
}

void MainWindowTest::computerZoneItemFollowsTheFile_data()
{
    // Each row gives the file's bytes, or a marker for a missing file or a directory, and whether
    // the item ends on. The item is on only when the first comma-separated field of the first
    // line, trimmed of blanks, is exactly 1. CR LF, LF alone and no line end all work.
    QTest::addColumn<QByteArray>("content");  // "<missing>", "<directory>" or the bytes
    QTest::addColumn<bool>("on");
    QTest::newRow("as written") << QByteArray("1\r\n") << true;
    QTest::newRow("blanks around it") << QByteArray(" 1 \r\n") << true;
    QTest::newRow("no line end") << QByteArray("1") << true;
    QTest::newRow("LF alone") << QByteArray("1\n") << true;
    QTest::newRow("a second field") << QByteArray("1,yes\r\n") << true;
    QTest::newRow("off as written") << QByteArray("0\r\n") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("eleven") << QByteArray("11\r\n") << false;
    QTest::newRow("a word") << QByteArray("yes\r\n") << false;
    QTest::newRow("1 on the second line") << QByteArray("\r\n1\r\n") << false;
    QTest::newRow("binary") << QByteArray("\x01\xff\x00", 3) << false;
    QTest::newRow("missing") << QByteArray("<missing>") << false;
    QTest::newRow("a directory") << QByteArray("<directory>") << false;
}

void MainWindowTest::computerZoneItemFollowsTheFile()
{
    // Whatever the file holds, the clock runs and the item shows what the tick read.
    QFETCH(QByteArray, content);
    QFETCH(bool, on);
    const test::ScopedTimeZone zone("America/New_York");
    // 02:00:01 UTC is set on the fake clock as the local time of the zone set above, 22:00:01 on
    // the 15th.
    m_env->clock.set(QDateTime(QDate(2024, 7, 16), QTime(2, 0, 1), Qt::UTC).toLocalTime());
    // The trigger writes "1\r\n". The file is then removed and rewritten, so only the row's
    // content decides what the tick reads.
    m_window->menuItem(MenuItem::ComputerZone)->trigger();  // on, then the file decides
    const QString file = QStringLiteral("Computerzone");
    QFile::remove(m_env->path(file));
    if (content == "<directory>")
        QVERIFY(m_env->obstruct(file, test::Obstacle::Directory));
    else if (content != "<missing>")
        m_env->writeFile(file, content);
    m_window->tick();
    QCOMPARE(m_window->menuItem(MenuItem::ComputerZone)->isChecked(), on);
    // New York in July 2024 is EDT, UTC-4 (tz database); the tables end in 2010.
    QCOMPARE(m_window->labelText(FaceLabel::Zone), on ? QStringLiteral("EDT - 4") : QStringLiteral("Eastern - 5"));
    // The local time is the computer's either way; only the zone and UTC differ. When on, EDT's
    // four hours give 02:00:01. When off, the tables' Eastern - 5 adds five hours to 22:00:01 and
    // gives 03:00:01.
    QCOMPARE(m_window->labelText(FaceLabel::LocalTime), QStringLiteral("22:00:01"));
    QCOMPARE(m_window->labelText(FaceLabel::UtcTime), on ? QStringLiteral("02:00:01  UTC") : QStringLiteral("03:00:01  UTC"));
    // Reading the file never rewrites it, whatever it held.
    if (content != "<missing>" && content != "<directory>")
        QCOMPARE(m_env->readFile(file), content);
}

void MainWindowTest::computerZoneItemCannotBeSaved()
{
    // A directory where the file should be: the choice is refused in one message and the
    // item stays as the file has it.
    QVERIFY(m_env->obstruct(QStringLiteral("Computerzone"), test::Obstacle::Directory));
    QAction* item = m_window->menuItem(MenuItem::ComputerZone);
    // The trigger tries to store the new state, fails, and leaves the item off.
    item->trigger();
    QVERIFY(!item->isChecked());
    // The dialogs recorder collects messages instead of showing them. Exactly one message appears
    // per failed trigger.
    QCOMPARE(m_env->dialogs.messages.size(), 1);
    QVERIFY(m_env->dialogs.messages.first().text.contains(m_env->path(QStringLiteral("Computerzone"))));
    QVERIFY(m_env->dialogs.messages.first().text.endsWith(QStringLiteral("\n(it is not a regular file).")));
    m_window->tick();
    QVERIFY(!item->isChecked());
    QCOMPARE(m_window->labelText(FaceLabel::Zone), QStringLiteral("Eastern - 4"));

    // A full disk, as root as for any user: the message names the reason.
    QDir(m_env->dir.path()).rmdir(QStringLiteral("Computerzone"));
    test::FaultyFileSystem files;
    files.add(test::FaultyFileSystem::Kind::FullDisk);
    item->trigger();
    QVERIFY(!item->isChecked());
    QCOMPARE(m_env->dialogs.messages.size(), 2);
    // The message carries the path in native separators and the system's text for ENOSPC, in the
    // same frame as the directory case.
    QCOMPARE(m_env->dialogs.messages.last().text,
             QStringLiteral("The choice of time zone could not be saved:\n%1\n(%2).")
                 .arg(QDir::toNativeSeparators(m_env->path(QStringLiteral("Computerzone"))), reasonFor(ENOSPC)));
    // A failed write leaves no partial file behind.
    QVERIFY(!m_env->exists(QStringLiteral("Computerzone")));
}

void MainWindowTest::faceInTheComputersZone_data()
{
    // For example, the first row's JD starts from 2460507.5 at 0h on 2024/07/16 and adds
    // 7201/86400 = 0.08334491, giving 2460507.58334491. Rows at noon UTC give a whole JD, such as
    // 2460507.0.
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QStringList>("texts");  // Label2, Label3, Label5, panel 1, panel 2, Label15, Label4, Label11

    // The local dates and times, abbreviations, offsets and daylight time are the tz
    // database's, from `TZ=<zone> date -d @<seconds>` and Python's zoneinfo; the Julian Dates
    // astropy's Time(utc).jd.
    const auto utc = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
    };
    QTest::newRow("New York, summer 2024") << QByteArray("America/New_York") << utc(2024, 7, 16, 2, 0, 1)
        << QStringList{"2024/07/15", "22:00:01", "EDT - 4", "Local + 4 hrs for GMT", "DST", "2024/07/16 UTC",
                       "02:00:01  UTC", "JD 2460507.58334491"};
    QTest::newRow("New York, spring forward") << QByteArray("America/New_York") << utc(2024, 3, 10, 7, 0, 0)
        << QStringList{"2024/03/10", "03:00:00", "EDT - 4", "Local + 4 hrs for GMT", "DST", "2024/03/10 UTC",
                       "07:00:00  UTC", "JD 2460379.79166667"};
    // This row and the next share the local time 01:30 and differ only in offset and daylight
    // flag. The face must therefore take the offset from the instant, not from the local time.
    QTest::newRow("New York, 01:30 EDT") << QByteArray("America/New_York") << utc(2024, 11, 3, 5, 30, 0)
        << QStringList{"2024/11/03", "01:30:00", "EDT - 4", "Local + 4 hrs for GMT", "DST", "2024/11/03 UTC",
                       "05:30:00  UTC", "JD 2460617.72916667"};
    QTest::newRow("New York, 01:30 EST") << QByteArray("America/New_York") << utc(2024, 11, 3, 6, 30, 0)
        << QStringList{"2024/11/03", "01:30:00", "EST - 5", "Local + 5 hrs for GMT", "Not DST", "2024/11/03 UTC",
                       "06:30:00  UTC", "JD 2460617.77083333"};
    QTest::newRow("Sydney, 02:30 AEDT") << QByteArray("Australia/Sydney") << utc(2024, 4, 6, 15, 30, 0)
        << QStringList{"2024/04/07", "02:30:00", "AEDT + 11", "Local - 11 hrs for GMT", "DST", "2024/04/06 UTC",
                       "15:30:00  UTC", "JD 2460407.14583333"};
    QTest::newRow("Sydney, 02:30 AEST") << QByteArray("Australia/Sydney") << utc(2024, 4, 6, 16, 30, 0)
        << QStringList{"2024/04/07", "02:30:00", "AEST + 10", "Local - 10 hrs for GMT", "Not DST", "2024/04/06 UTC",
                       "16:30:00  UTC", "JD 2460407.18750000"};
    QTest::newRow("Sydney, spring forward") << QByteArray("Australia/Sydney") << utc(2024, 10, 5, 16, 0, 0)
        << QStringList{"2024/10/06", "03:00:00", "AEDT + 11", "Local - 11 hrs for GMT", "DST", "2024/10/05 UTC",
                       "16:00:00  UTC", "JD 2460589.16666667"};
    // Offsets that are not whole hours print as hours:minutes in both the zone label and the GMT
    // panel.
    QTest::newRow("Kolkata, half an hour") << QByteArray("Asia/Kolkata") << utc(2024, 7, 15, 18, 45, 0)
        << QStringList{"2024/07/16", "00:15:00", "IST + 5:30", "Local - 5:30 hrs for GMT", "Not DST",
                       "2024/07/15 UTC", "18:45:00  UTC", "JD 2460507.28125000"};
    QTest::newRow("Kathmandu, a quarter hour") << QByteArray("Asia/Kathmandu") << utc(2024, 12, 31, 18, 30, 0)
        << QStringList{"2025/01/01", "00:15:00", "UTC + 5:45", "Local - 5:45 hrs for GMT", "Not DST",
                       "2024/12/31 UTC", "18:30:00  UTC", "JD 2460676.27083333"};
    QTest::newRow("Newfoundland, half an hour west") << QByteArray("America/St_Johns") << utc(2024, 7, 15, 12, 0, 0)
        << QStringList{"2024/07/15", "09:30:00", "NDT - 2:30", "Local + 2:30 hrs for GMT", "DST", "2024/07/15 UTC",
                       "12:00:00  UTC", "JD 2460507.00000000"};
    QTest::newRow("Chatham, the widest offset") << QByteArray("Pacific/Chatham") << utc(2024, 1, 15, 0, 0, 0)
        << QStringList{"2024/01/15", "13:45:00", "UTC + 13:45", "Local - 13:45 hrs for GMT", "DST",
                       "2024/01/15 UTC", "00:00:00  UTC", "JD 2460324.50000000"};
    QTest::newRow("Kiritimati, fourteen hours east") << QByteArray("Pacific/Kiritimati") << utc(2024, 1, 15, 0, 0, 0)
        << QStringList{"2024/01/15", "14:00:00", "UTC + 14", "Local - 14 hrs for GMT", "Not DST", "2024/01/15 UTC",
                       "00:00:00  UTC", "JD 2460324.50000000"};
    // At a zero offset, the first panel reads "GMT" instead of an hour count.
    QTest::newRow("UTC") << QByteArray("UTC") << utc(2024, 7, 15, 12, 0, 0)
        << QStringList{"2024/07/15", "12:00:00", "UTC", "GMT", "Not DST", "2024/07/15 UTC", "12:00:00  UTC",
                       "JD 2460507.00000000"};
}

void MainWindowTest::faceInTheComputersZone()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, utc);
    QFETCH(QStringList, texts);
    // ScopedTimeZone sets the computer's zone for this test only. utc.toLocalTime then gives the
    // reading the fake clock should hold.
    const test::ScopedTimeZone computer(zone);
    m_env->clock.set(utc.toLocalTime());
    // With the file saying on, the first tick uses the computer's zone directly, without going
    // through the menu.
    m_env->writeFile(QStringLiteral("Computerzone"), "1\r\n");
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->tick();
    const QStringList shown = {
        m_window->labelText(FaceLabel::LocalDate), m_window->labelText(FaceLabel::LocalTime),
        m_window->labelText(FaceLabel::Zone), m_window->panelText(Panel::GmtOffset),
        m_window->panelText(Panel::DaylightSaving), m_window->labelText(FaceLabel::UtcDate),
        m_window->labelText(FaceLabel::UtcTime), m_window->labelText(FaceLabel::JulianDate),
    };
    QCOMPARE(shown, texts);
    QVERIFY(m_window->menuItem(MenuItem::ComputerZone)->isChecked());
    // The system clock and the face agree: no warning in the sync panel.
    QCOMPARE(m_window->zoneClockSeconds(), qint64(0));
    QCOMPARE(m_window->syncPanel()->text(), QStringLiteral("NOT SYNCED"));
    // Every text fits its place.
    for (const QLabel* label : {m_window->faceLabel(FaceLabel::Zone), m_window->panel(Panel::GmtOffset)})
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->text()));
}

void MainWindowTest::repeatedAutumnHourTickByTick_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDateTime>("utc");    // 00:59:58 before the clocks go back, by the UTC of the zone
    QTest::addColumn<QStringList>("seen"); // Label3 and Label5 of four ticks, a second apart and an hour on
    // The tz database: New York goes back from 02:00 EDT to 01:00 EST at 06:00 UTC on
    // 3 November 2024; Sydney from 03:00 AEDT to 02:00 AEST at 16:00 UTC on 6 April 2024.
    QTest::newRow("New York") << QByteArray("America/New_York")
                              << QDateTime(QDate(2024, 11, 3), QTime(5, 59, 58), Qt::UTC)
                              << QStringList{"01:59:58 EDT - 4", "01:59:59 EDT - 4", "01:00:00 EST - 5",
                                             "01:59:58 EST - 5"};
    QTest::newRow("Sydney") << QByteArray("Australia/Sydney")
                            << QDateTime(QDate(2024, 4, 6), QTime(15, 59, 58), Qt::UTC)
                            << QStringList{"02:59:58 AEDT + 11", "02:59:59 AEDT + 11", "02:00:00 AEST + 10",
                                           "02:59:58 AEST + 10"};
}

void MainWindowTest::repeatedAutumnHourTickByTick()
{
    // The clock runs through the change as the timer drives it: the local hour repeats, UTC
    // never does.
    QFETCH(QByteArray, zone);
    QFETCH(QDateTime, utc);
    QFETCH(QStringList, seen);
    const test::ScopedTimeZone computer(zone);
    m_env->writeFile(QStringLiteral("Computerzone"), "1\r\n");
    m_env->clock.set(utc.toLocalTime());
    QStringList shown;
    QStringList utcTimes;
    // The steps take the clock to :58, :59 and the change instant :00:00, then 3 598 000 ms later
    // to :59:58 of the next UTC hour, the last seconds of the repeated local hour.
    for (const qint64 step : {0, 1000, 1000, 3600 * 1000 - 2000}) {
        m_env->clock.advance(step);
        m_window->tick();
        shown << m_window->labelText(FaceLabel::LocalTime) + QLatin1Char(' ') + m_window->labelText(FaceLabel::Zone);
        utcTimes << m_window->labelText(FaceLabel::UtcTime);
    }
    QCOMPARE(shown, seen);
    // The expected UTC texts are built from the row's instant, for example "05:59" + ":58" and
    // "06" + ":00:00" for New York. UTC moves forward by exactly the steps while the local clock
    // falls back.
    const QString minute = utc.toString(QStringLiteral("HH:mm"));
    const QString next = utc.addSecs(3600).toString(QStringLiteral("HH"));
    QCOMPARE(utcTimes, QStringList({minute + QStringLiteral(":58  UTC"), minute + QStringLiteral(":59  UTC"),
                                    next + QStringLiteral(":00:00  UTC"), next + QStringLiteral(":59:58  UTC")}));
}

void MainWindowTest::choosingAZoneTurnsTheComputersZoneOff()
{
    // Picking one of the ten in the Time Zone window puts it in force: the item goes off.
    m_env->writeFile(QStringLiteral("Computerzone"), "1\r\n");
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->tick();
    QVERIFY(m_window->menuItem(MenuItem::ComputerZone)->isChecked());

    // The Time Zone item opens the zone window as a child of the main window, so it can be found
    // by name.
    m_window->menuItem(MenuItem::TimeZone)->trigger();
    auto* zoneWindow = m_window->findChild<QWidget*>(nameOf(TimeZoneControl::Window));
    QVERIFY(zoneWindow);
    zoneWindow->activateWindow();
    // The window is activated and the combo given focus, so that the arrow key reaches the combo.
    QVERIFY(QTest::qWaitForWindowActive(zoneWindow));
    auto* combo = zoneWindow->findChild<QComboBox*>(nameOf(TimeZoneControl::ZoneList));
    QVERIFY(combo);
    combo->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), combo);
    // Choosing an entry writes the Zone file at once. Because the item was on, it also writes
    // Computerzone as "0\r\n".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // the first entry, "UK"
    QCOMPARE(m_env->readFile(QStringLiteral("Zone")), QByteArray(" 0 \r\n"));
    QCOMPARE(m_env->readFile(QStringLiteral("Computerzone")), QByteArray("0\r\n"));

    // On the next tick the item follows the file and goes off, and the zone label shows zone 0 for
    // init's date.
    m_window->tick();
    QVERIFY(!m_window->menuItem(MenuItem::ComputerZone)->isChecked());
    QCOMPARE(m_window->labelText(FaceLabel::Zone), QStringLiteral("UK + 1"));

    // Where the item was never used, a pick leaves no file behind.
    QVERIFY(QFile::remove(m_env->path(QStringLiteral("Computerzone"))));
    // Moving to the next entry writes zone 1. With Computerzone absent, no new file is created.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // "Atlantic"
    QCOMPARE(m_env->readFile(QStringLiteral("Zone")), QByteArray(" 1 \r\n"));
    QVERIFY(!m_env->exists(QStringLiteral("Computerzone")));
}

void MainWindowTest::alarmsTakeTheComputersZone()
{
    // The UTC and LST alarms read the face: in the computer's zone they start from the system
    // clock's UTC (New York, EDT, 2024-07-16T02:00:01Z), not from the tables' Eastern - 5.
    const test::ScopedTimeZone zone("America/New_York");
    m_env->clock.set(QDateTime(QDate(2024, 7, 16), QTime(2, 0, 1), Qt::UTC).toLocalTime());
    m_env->writeFile(QStringLiteral("Computerzone"), "1\r\n");
    m_window->show();
    m_window->tick();
    // The UTC alarm's setting starts from the face's utcTime: 02:00:01, based on EDT, rather than
    // the 03:00:01 the tables' Eastern - 5 would give.
    m_window->menuItem(MenuItem::UtcAlarm)->trigger();
    auto* utcAlarm = m_window->findChild<QWidget*>(nameOf(AlarmClock::Utc));
    QVERIFY(utcAlarm);
    QCOMPARE(utcAlarm->findChild<QLineEdit*>(nameOf(AlarmControl::Setting))->text(), QStringLiteral("02:00:01  UTC"));
    QCOMPARE(m_window->face().utcTime, std::string("02:00:01  UTC"));
    // The LST the face keeps must also be the text its label shows.
    QCOMPARE(m_window->face().localSidereal, m_window->labelText(FaceLabel::LocalSidereal).toStdString());
}

// QTEST_MAIN creates the application the widgets need and runs every private slot. The moc include
// supplies the meta-object for the Q_OBJECT class declared in this source file.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
