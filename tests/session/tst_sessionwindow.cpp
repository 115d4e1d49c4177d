// The observing session window driven from the main window's menu with a hand-set clock:
// the texts each mark copies, both elapsed times at the awkward moments (midnight, more than
// a day, a clock set back, a window closed between the marks, a stopped main clock), the End
// item's enabled state, and the window's own layout and keyboard use.

#include "app/MainWindow.h"
#include "session/SessionWindow.h"
#include "ui/Layout.h"
#include "ui/SystemColors.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QtTest>

#include <ctime>
#include <memory>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::TestPlatform;

namespace {

QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// An elapsed time "hh+mm+ss" as decimal hours, "00.0000 hours": what the elapsed decimal
// hours beside it must show.
QString asDecimalHours(const QString& elapsed)
{
    const QStringList parts = elapsed.split(QLatin1Char('+'));
    if (parts.size() != 3)
        return QStringLiteral("<not hh+mm+ss: %1>").arg(elapsed);
    const int seconds = parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt();
    return QStringLiteral("%1 hours").arg(seconds / 3600.0, 7, 'f', 4, QLatin1Char('0'));
}

// The main window in the zone "Eastern" (under daylight saving in October 2002, UTC four
// hours ahead) at 80 degrees West, with its clock in the test's hand.
struct Fixture {
    Fixture()
    {
        env.writeFile(QStringLiteral("Zone"), " 2 \r\n");
        env.writeFile(QStringLiteral("Userlongitude"), "W080.00\r\n");
        main = std::make_unique<MainWindow>(env.platform());
    }

    // The system clock reads moment, and the main clock ticks when it runs.
    void clockAt(const QDateTime& moment)
    {
        env.clock.set(moment);
        if (main->isClockRunning())
            main->tick();
    }
    void trigger(MenuItem item) { main->menuItem(item)->trigger(); }
    void start() { trigger(MenuItem::StartElapsedTime); }
    void end() { trigger(MenuItem::EndElapsedTime); }
    bool endEnabled() const { return main->isMenuItemEnabled(MenuItem::EndElapsedTime); }

    // The session window while it is loaded.
    SessionWindow* window() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return main->findChild<SessionWindow*>(nameOf(SessionControl::Window));
    }
    QLabel* labelWidget(int number) const
    {
        return window()->findChild<QLabel*>(nameOf(static_cast<SessionLabel>(number)));
    }
    QString label(int number) const { return labelWidget(number)->text(); }
    void clickClose() const
    {
        QTest::mouseClick(window()->findChild<QPushButton*>(nameOf(SessionControl::Close)), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TestPlatform env;
    std::unique_ptr<MainWindow> main;
};

}  // namespace

class SessionWindowTest : public QObject {
    Q_OBJECT

private slots:
    void startMarkCopiesTheMainWindow();
    void endMarkCopiesTheMainWindow();
    void elapsedTimes_data();
    void elapsedTimes();
    void elapsedTimeIsTheTimeThatPassedAcrossDaylightSaving();
    void startBeforeTheFirstTick();
    void endItemFollowsTheMarks();
    void newStartEmptiesTheEndFields();
    void closeUnloadsTheWindow();
    void markRaisesTheOpenWindow();

    void layout_data();
    void layout();
    void windowLooksAndLives();
    void longestTextsFit();
    void keyboardAndAssistiveTechnology();
};

void SessionWindowTest::startMarkCopiesTheMainWindow()
{
    Fixture f;
    f.clockAt(at(2002, 10, 20, 20, 0, 0));
    f.env.clock.advance(700);  // the start moment lies a little after the tick it copies
    f.start();

    SessionWindow* window = f.window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(f.label(1), QStringLiteral("20:00:00"));
    QCOMPARE(f.label(4), QStringLiteral("20.0000"));
    QCOMPARE(f.label(8), QStringLiteral("00:00:00  UTC"));
    QCOMPARE(f.label(11), QStringLiteral("00.0000 hours"));
    QCOMPARE(f.label(12), QStringLiteral("2002/10/20"));
    QCOMPARE(f.label(14), QStringLiteral("JD 2452568.50000000"));
    QCOMPARE(f.label(16), QStringLiteral("2002/10/21 UTC"));
    for (const int emptied : {2, 3, 5, 6, 7, 9, 10, 13, 15})
        QCOMPARE(f.label(emptied), QString());
    // The moment is the system clock's, to the second; the main window keeps it.
    QCOMPARE(f.main->sessionStartedAt(), at(2002, 10, 20, 20, 0, 0));
}

void SessionWindowTest::endMarkCopiesTheMainWindow()
{
    Fixture f;
    f.clockAt(at(2002, 10, 20, 20, 0, 0));
    f.start();
    f.clockAt(at(2002, 10, 20, 22, 15, 3));
    f.end();

    QCOMPARE(f.label(2), QStringLiteral("22:15:03"));
    QCOMPARE(f.label(3), QStringLiteral("22.2508"));
    QCOMPARE(f.label(5), QStringLiteral("02+15+03"));
    QCOMPARE(f.label(6), QStringLiteral("02.2508 hours"));
    QCOMPARE(f.label(7), QStringLiteral("02:15:03  UTC"));
    QCOMPARE(f.label(9), QStringLiteral("2002/10/20"));
    QCOMPARE(f.label(10), QStringLiteral("02.2508 hours"));
    QCOMPARE(f.label(13), QStringLiteral("JD 2452568.59378472"));
    QCOMPARE(f.label(15), QStringLiteral("2002/10/21 UTC"));
    // The start fields stay.
    QCOMPARE(f.label(1), QStringLiteral("20:00:00"));
    QCOMPARE(f.label(14), QStringLiteral("JD 2452568.50000000"));
}

enum class Between { Nothing, CloseWindow, StopClock };

void SessionWindowTest::elapsedTimes_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<int>("between");
    QTest::addColumn<QString>("endTime");       // Label2
    QTest::addColumn<QString>("endHours");      // Label3
    QTest::addColumn<QString>("startTime");     // Label1
    QTest::addColumn<QString>("startDate");     // Label12
    QTest::addColumn<QString>("elapsed");       // Label5
    QTest::addColumn<QString>("elapsedHours");  // Label6
    QTest::addColumn<QString>("endUtcTime");    // Label7

    const int nothing = int(Between::Nothing);
    QTest::newRow("evening session")
        << at(2002, 10, 20, 20, 0, 0) << at(2002, 10, 20, 22, 15, 3) << nothing << "22:15:03" << "22.2508"
        << "20:00:00" << "2002/10/20" << "02+15+03" << "02.2508 hours" << "02:15:03  UTC";
    QTest::newRow("across midnight")
        << at(2002, 10, 20, 23, 30, 0) << at(2002, 10, 21, 0, 30, 0) << nothing << "00:30:00" << "00.5000"
        << "23:30:00" << "2002/10/20" << "01+00+00" << "01.0000 hours" << "04:30:00  UTC";
    QTest::newRow("25 hours: whole days drop out")
        << at(2002, 10, 20, 20, 0, 0) << at(2002, 10, 21, 21, 0, 0) << nothing << "21:00:00" << "21.0000"
        << "20:00:00" << "2002/10/20" << "01+00+00" << "01.0000 hours" << "01:00:00  UTC";
    QTest::newRow("clock set back 20 minutes")
        << at(2002, 10, 20, 20, 0, 0) << at(2002, 10, 20, 19, 40, 0) << nothing << "19:40:00" << "19.6667"
        << "20:00:00" << "2002/10/20" << "23+40+00" << "23.6667 hours" << "23:40:00  UTC";
    QTest::newRow("clock set back more than a day")
        << at(2002, 10, 20, 20, 0, 0) << at(2002, 10, 18, 21, 0, 0) << nothing << "21:00:00" << "21.0000"
        << "20:00:00" << "2002/10/20" << "01+00+00" << "01.0000 hours" << "01:00:00  UTC";
    // The reloaded window has lost its start fields; both elapsed times still count from the
    // start moment the main window keeps.
    QTest::newRow("window closed between the marks")
        << at(2002, 10, 20, 20, 0, 0) << at(2002, 10, 20, 22, 15, 3) << int(Between::CloseWindow)
        << "22:15:03" << "22.2508" << "" << " " << "02+15+03" << "02.2508 hours" << "02:15:03  UTC";
    // The copied texts stand still with the main clock; the end time and both elapsed times
    // come from the system clock.
    QTest::newRow("main clock stopped")
        << at(2002, 10, 20, 20, 0, 0) << at(2002, 10, 20, 22, 15, 3) << int(Between::StopClock)
        << "22:15:03" << "20.0000" << "20:00:00" << "2002/10/20" << "02+15+03" << "02.2508 hours"
        << "00:00:00  UTC";
}

void SessionWindowTest::elapsedTimes()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(int, between);

    Fixture f;
    f.clockAt(start);
    f.start();
    if (between == int(Between::CloseWindow)) {
        f.clickClose();
        QVERIFY(!f.window());
    } else if (between == int(Between::StopClock)) {
        f.trigger(MenuItem::StopClock);
    }
    f.clockAt(end);
    f.end();

    QVERIFY(f.window());
    QTEST(f.label(2), "endTime");
    QTEST(f.label(3), "endHours");
    QTEST(f.label(1), "startTime");
    QTEST(f.label(12), "startDate");
    QTEST(f.label(5), "elapsed");
    QTEST(f.label(6), "elapsedHours");
    QCOMPARE(f.label(6), asDecimalHours(f.label(5)));
    QTEST(f.label(7), "endUtcTime");
    QVERIFY(!f.endEnabled());
    // Line 10 of the report shows the two as the window does.
    QCOMPARE(f.window()->report().split(QStringLiteral("\r\n")).value(9),
             f.label(5) + QStringLiteral("     ") + f.label(6) + QStringLiteral("   Elapsed Time"));
}

void SessionWindowTest::elapsedTimeIsTheTimeThatPassedAcrossDaylightSaving()
{
    // On the night summer time ends the local clock shows 01:00 to 01:59 twice; the elapsed
    // time counts the hour that really passed.
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", "America/New_York");
    tzset();
    const auto restore = qScopeGuard([&] {
        if (oldZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", oldZone);
        tzset();
    });
    const QDateTime start = at(2002, 10, 27, 0, 30, 0);
    const QDateTime end = at(2002, 10, 27, 3, 30, 0);
    if (start.offsetFromUtc() == end.offsetFromUtc())
        QSKIP("the system has no daylight-saving rules for America/New_York");

    Fixture f;
    f.clockAt(start);
    f.start();
    f.clockAt(end);
    f.end();
    QCOMPARE(f.label(5), QStringLiteral("04+00+00"));
    QCOMPARE(f.label(6), QStringLiteral("04.0000 hours"));
}

void SessionWindowTest::startBeforeTheFirstTick()
{
    // Nothing is shown yet: the start time stays empty instead of failing, the empty decimal
    // hours count as 0, and both elapsed times count from the start moment.
    Fixture f;
    f.env.clock.set(at(2002, 10, 20, 20, 0, 0));
    f.start();
    QCOMPARE(f.label(1), QString());
    QCOMPARE(f.label(4), QStringLiteral("00.0000"));
    QCOMPARE(f.label(8), QString());
    QCOMPARE(f.main->sessionStartedAt(), at(2002, 10, 20, 20, 0, 0));

    f.clockAt(at(2002, 10, 20, 20, 30, 0));
    f.end();
    QCOMPARE(f.label(5), QStringLiteral("00+30+00"));
    QCOMPARE(f.label(6), QStringLiteral("00.5000 hours"));
}

void SessionWindowTest::endItemFollowsTheMarks()
{
    Fixture f;
    f.clockAt(at(2002, 10, 20, 20, 0, 0));
    QVERIFY(!f.endEnabled());
    QVERIFY(f.main->isMenuItemEnabled(MenuItem::StartElapsedTime));

    // A disabled End item does nothing.
    f.end();
    QVERIFY(!f.window());

    f.start();
    QVERIFY(f.endEnabled());
    // Closing the window leaves the session running.
    f.clickClose();
    QVERIFY(f.endEnabled());
    f.end();
    QVERIFY(!f.endEnabled());
    QVERIFY(f.main->isMenuItemEnabled(MenuItem::StartElapsedTime));
}

void SessionWindowTest::newStartEmptiesTheEndFields()
{
    // A start mark while a session runs, or after one ended, starts afresh.
    Fixture f;
    f.clockAt(at(2002, 10, 20, 20, 0, 0));
    f.start();
    f.clockAt(at(2002, 10, 20, 21, 0, 0));
    f.end();
    f.clockAt(at(2002, 10, 20, 21, 30, 0));
    f.start();
    for (const int emptied : {2, 3, 5, 6, 7, 9, 10, 13, 15})
        QCOMPARE(f.label(emptied), QString());
    QCOMPARE(f.label(1), QStringLiteral("21:30:00"));
    QCOMPARE(f.main->sessionStartedAt(), at(2002, 10, 20, 21, 30, 0));

    f.clockAt(at(2002, 10, 20, 22, 0, 0));
    f.end();
    QCOMPARE(f.label(5), QStringLiteral("00+30+00"));
    QCOMPARE(f.label(6), QStringLiteral("00.5000 hours"));
}

void SessionWindowTest::closeUnloadsTheWindow()
{
    Fixture f;
    f.clockAt(at(2002, 10, 20, 20, 0, 0));
    f.start();
    QPointer<SessionWindow> first = f.window();
    f.clickClose();
    QVERIFY(first.isNull());
    // The start moment outlives the window.
    QCOMPARE(f.main->sessionStartedAt(), at(2002, 10, 20, 20, 0, 0));

    // The title bar's close button and Escape unload it as well.
    f.start();
    QPointer<SessionWindow> second = f.window();
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(second.isNull());

    f.start();
    QPointer<SessionWindow> third = f.window();
    QTest::keyClick(third, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(third.isNull());
}

void SessionWindowTest::markRaisesTheOpenWindow()
{
    Fixture f;
    f.clockAt(at(2002, 10, 20, 20, 0, 0));
    f.start();
    QPointer<SessionWindow> window = f.window();
    window->showMinimized();
    f.clockAt(at(2002, 10, 20, 20, 10, 0));
    f.end();
    QCOMPARE(f.window(), window.data());
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
    QCOMPARE(f.main->findChildren<SessionWindow*>().size(), 1);
}

void SessionWindowTest::layout_data()
{
    // Places in twips relative to the frame that holds each label, and the frame's caption.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("rightAligned");

    const QRect left = twipsRect(120, 240, 1215, 255);
    const QRect right = twipsRect(1440, 240, 1215, 255);
    const QRect date = twipsRect(120, 240, 1335, 255);
    const QRect jd = twipsRect(120, 240, 1815, 255);
    QTest::newRow("Label2") << 2 << "End Time (Local)" << left << false;
    QTest::newRow("Label3") << 3 << "End Time (Local)" << right << false;
    QTest::newRow("Label1") << 1 << "Start Time (Local)" << left << false;
    QTest::newRow("Label4") << 4 << "Start Time (Local)" << right << false;
    QTest::newRow("Label5") << 5 << "Elapsed Time" << left << false;
    QTest::newRow("Label6") << 6 << "Elapsed Time" << right << false;
    QTest::newRow("Label7") << 7 << "End Time UTC" << left << false;
    QTest::newRow("Label10") << 10 << "End Time UTC" << right << false;
    QTest::newRow("Label8") << 8 << "Start Time UTC" << left << false;
    QTest::newRow("Label11") << 11 << "Start Time UTC" << right << false;
    QTest::newRow("Label9") << 9 << "Ending Date" << date << false;
    QTest::newRow("Label12") << 12 << "Start Date" << date << false;
    QTest::newRow("Label15") << 15 << "Ending Date UTC" << date << false;
    QTest::newRow("Label16") << 16 << "Start Date UTC" << date << false;
    QTest::newRow("Label13") << 13 << "End JD" << jd << true;
    QTest::newRow("Label14") << 14 << "Start JD" << jd << true;
}

void SessionWindowTest::layout()
{
    QFETCH(int, number);
    QFETCH(QString, frame);
    QFETCH(QRect, place);
    QFETCH(bool, rightAligned);

    Fixture f;
    f.start();
    QLabel* label = f.labelWidget(number);
    QVERIFY(label);
    auto* box = qobject_cast<QGroupBox*>(label->parentWidget());
    QVERIFY(box);
    QCOMPARE(box->title(), frame);
    QCOMPARE(label->geometry(), place);
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, rightAligned ? Qt::AlignRight : Qt::AlignHCenter);
    QCOMPARE(label->frameShape(), QFrame::Box);
    QVERIFY(label->font().bold());
    QCOMPARE(label->font().pointSizeF(), 8.25);
    QCOMPARE(label->palette().color(QPalette::Window), systemColor(SystemColor::Highlight));
    QCOMPARE(label->palette().color(QPalette::WindowText), systemColor(SystemColor::HighlightText));
    // A small frame's caption is in the highlight colour.
    QCOMPARE(box->palette().color(QPalette::WindowText), systemColor(SystemColor::Highlight));
}

void SessionWindowTest::windowLooksAndLives()
{
    Fixture f;
    f.start();
    SessionWindow* window = f.window();
    QCOMPARE(window->windowTitle(), QStringLiteral("Observing Session Elapsed Time Calculator"));
    QCOMPARE(window->size(), twipsRect(0, 0, 5220, 6900).size());
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(window->windowStyle().placement, WindowStyle::Placement::System);
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->windowIcon().isNull());

    auto* outer = window->findChild<QGroupBox*>(nameOf(SessionControl::ElapsedTimeFrame));
    QCOMPARE(outer->title(), QStringLiteral("Elapsed Time "));
    QCOMPARE(outer->geometry(), window->rect());
    QVERIFY(outer->font().bold());
    QCOMPARE(outer->font().pointSizeF(), 9.75);

    // The group frames, placed as on the window.
    const struct {
        const char* caption;
        QRect place;
    } groups[] = {
        {"Local Time", twipsRect(120, 480, 3015, 2415)},
        {"Universal Time Coordinated", twipsRect(120, 3000, 3015, 1695)},
        {"Local Date", twipsRect(3240, 480, 1815, 1695)},
        {"UTC Date", twipsRect(3240, 3000, 1815, 1695)},
        {"Julian Date", twipsRect(398, 4800, 4455, 975)},
    };
    for (const auto& group : groups) {
        QGroupBox* found = nullptr;
        for (QGroupBox* box : outer->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
            if (box->title() == QLatin1String(group.caption))
                found = box;
        }
        QVERIFY2(found, group.caption);
        QCOMPARE(found->geometry(), group.place);
        QVERIFY(!found->font().bold());
        QCOMPARE(found->font().pointSizeF(), 9.0);
    }

    auto* copy = window->findChild<QPushButton*>(nameOf(SessionControl::Copy));
    auto* close = window->findChild<QPushButton*>(nameOf(SessionControl::Close));
    QCOMPARE(copy->text(), QStringLiteral("Copy all times to clipboard"));
    // Grown from 2295 twips to hold the picture beside the caption.
    QCOMPARE(copy->geometry(), twipsRect(1448, 5880, 2355, 375));
    QVERIFY(!copy->icon().isNull());
    QVERIFY(!copy->icon().pixmap(copy->iconSize()).isNull());
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QCOMPARE(close->geometry(), twipsRect(2318, 6360, 615, 375));

    // A fresh window shows one space in both local dates and nothing else.
    f.clickClose();
    SessionWindow fresh(*f.main, f.env.platform(), nullptr);
    QCOMPARE(fresh.findChild<QLabel*>(nameOf(SessionLabel::EndDate))->text(), QStringLiteral(" "));
    QCOMPARE(fresh.findChild<QLabel*>(nameOf(SessionLabel::StartDate))->text(), QStringLiteral(" "));
    QCOMPARE(fresh.findChild<QLabel*>(nameOf(SessionLabel::StartTime))->text(), QString());
}

void SessionWindowTest::longestTextsFit()
{
    Fixture f;
    f.start();
    SessionWindow* window = f.window();
    // The widest text each label can show.
    const std::map<int, QString> longest = {
        {1, "23:59:59"}, {2, "23:59:59"}, {3, "23.9997"}, {4, "23.9997"},
        {5, "23+59+59"}, {6, "23.9997 hours"}, {7, "23:59:59  UTC"}, {8, "23:59:59  UTC"},
        {9, "2002/12/31"}, {10, "23.9997 hours"}, {11, "23.9997 hours"}, {12, "2002/12/31"},
        {13, "JD 2452568.59378472"}, {14, "JD 2452568.59378472"}, {15, "2002/12/31 UTC"},
        {16, "2002/12/31 UTC"},
    };
    for (const auto& [number, text] : longest) {
        QLabel* label = f.labelWidget(number);
        const QFontMetrics metrics(label->font());
        QVERIFY2(metrics.horizontalAdvance(text) <= label->contentsRect().width(),
                 qPrintable(QStringLiteral("Label%1 cuts %2").arg(number).arg(text)));
        QVERIFY(metrics.height() <= label->contentsRect().height() + 2);
    }
    for (QGroupBox* box : window->findChildren<QGroupBox*>()) {
        const QFontMetrics metrics(box->font());
        QVERIFY2(metrics.horizontalAdvance(box->title()) + 16 <= box->width(), qPrintable(box->title()));
    }
    // A button draws its picture and caption inside its frame.
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const int picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const QFontMetrics metrics(button->font());
        QVERIFY2(metrics.horizontalAdvance(button->text()) + picture <= button->width() - 2 * frame,
                 qPrintable(button->text()));
        QVERIFY2(metrics.height() <= button->height() - 2 * frame, qPrintable(button->text()));
    }
    // The copy button is as wide as the style asks for its picture and caption.
    auto* copy = window->findChild<QPushButton*>(nameOf(SessionControl::Copy));
    QVERIFY(copy->sizeHint().width() <= copy->width());
}

void SessionWindowTest::keyboardAndAssistiveTechnology()
{
    Fixture f;
    f.clockAt(at(2002, 10, 20, 20, 0, 0));
    f.start();
    SessionWindow* window = f.window();
    auto* copy = window->findChild<QPushButton*>(nameOf(SessionControl::Copy));
    auto* close = window->findChild<QPushButton*>(nameOf(SessionControl::Close));
    QCOMPARE(copy->nextInFocusChain(), close);
    QVERIFY(copy->focusPolicy() & Qt::TabFocus);
    QVERIFY(close->focusPolicy() & Qt::TabFocus);

    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(window);
    QCOMPARE(form->role(), QAccessible::Dialog);
    QCOMPARE(form->text(QAccessible::Name), QStringLiteral("Observing Session Elapsed Time Calculator"));
    // A value label is read as its value with what it holds.
    QAccessibleInterface* start = QAccessible::queryAccessibleInterface(f.labelWidget(1));
    QCOMPARE(start->text(QAccessible::Name), f.label(1));
    QVERIFY(start->text(QAccessible::Description).contains(QStringLiteral("Start time")));
    for (int number = 1; number <= 16; ++number)
        QVERIFY(!f.labelWidget(number)->accessibleDescription().isEmpty());
}

QTEST_MAIN(SessionWindowTest)
#include "tst_sessionwindow.moc"
