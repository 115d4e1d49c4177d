// The Tonight window as the observer meets it: the night's list in the zone the face uses
// (a daylight-saving night included), other nights by the keyboard, no latitude, the targets
// read again each minute, the chart told by the keyboard to a screen reader, the list on the
// clipboard and the chart saved as PNG and PDF.

#include "sky/NightChart.h"
#include "sky/TonightWindow.h"

#include "clock/Face.h"
#include "formats/LongitudeLine.h"
#include "FakeMainWindow.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTimeZone>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::FakeMainWindow;
using kelvora::test::TestPlatform;

namespace {

constexpr int kEastern = 2;

template <class Widget>
Widget* control(QWidget* window, TonightControl which)
{
    return window->findChild<Widget*>(test::nameOf(which));
}

// The list's rows as "caption time".
QStringList rowsOf(QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0) + QLatin1Char(' ') + list->topLevelItem(i)->text(1);
    return rows;
}

QString heardDescription(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Description) : QString();
}

}  // namespace

class TonightWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsTheNightInTheFacesZone_data();
    void listsTheNightInTheFacesZone();
    void otherNightsByTheKeyboard();
    void withoutLatitudeSaysWhereToSetIt();
    void readsTheTargetsAgainEachMinute();
    void chartTellsTheAltitudeAtTheCursor();
    void copiesTheList();
    void savesTheChart_data();
    void savesTheChart();

private:
    // Opens the window at a UTC moment, the face at W 077.50 in the zone Eastern of the ten, or
    // in the computer's own zone (New York).
    TonightWindow* openAt(const QDateTime& utc, bool computerZone = false);

    std::unique_ptr<TestPlatform> m_env;
    std::unique_ptr<FakeMainWindow> m_main;
    std::unique_ptr<TonightWindow> m_window;
};

void TonightWindowTest::init()
{
    m_env = std::make_unique<TestPlatform>();
    m_env->writeFile(QStringLiteral("Userlatitude"), "N38.90\r\n");
    m_env->writeFile(QStringLiteral("Targets"), "Vega\t18.615649\t+38.78369\r\n");
    m_main = std::make_unique<FakeMainWindow>();
}

void TonightWindowTest::cleanup()
{
    m_window.reset();
    m_main.reset();
    m_env.reset();
}

TonightWindow* TonightWindowTest::openAt(const QDateTime& utc, bool computerZone)
{
    m_env->clock.set(utc);
    const int offset = computerZone ? QTimeZone("America/New_York").offsetFromUtc(utc) : -5 * 3600;
    const QDateTime local = utc.addSecs(offset);
    const clock::LocalDateTime reading{local.date().year(), local.date().month(), local.date().day(),
                                       local.time().hour(), local.time().minute(), local.time().second()};
    m_main->shownFace = computerZone
        ? clock::computeFace(reading, clock::ComputerZone{"EST", offset, false}, clock::parseLongitude("W077.50"))
        : clock::computeFace(reading, kEastern, clock::parseLongitude("W077.50"));
    m_window = std::make_unique<TonightWindow>(*m_main, m_env->platform());
    m_window->show();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the window did not become active");
    return m_window.get();
}

void TonightWindowTest::listsTheNightInTheFacesZone_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QDate>("night");
    QTest::addColumn<bool>("computerZone");
    QTest::addColumn<QStringList>("expected");
    // PyEphem 4.1.4 at N 38.90 W 077.50 with the USNO's conventions, rounded to the minute.
    // 2026-12-12 sunset 16:48:11, astronomical dusk 18:23:53, moonset 20:00:02 EST; 2026-12-13
    // sunrise 07:20:01, moonrise 10:40:04 EST.
    QTest::newRow("before noon: last evening's night")
        << QDateTime(QDate(2026, 12, 13), QTime(15, 29), Qt::UTC) << QDate(2026, 12, 12) << false
        << QStringList{"Sunset 16:48", "Astronomical dusk 18:24", "Sunrise 07:20", "Moonrise 10:40",
                       "Moonset 20:00"};
    // The zone's own table moves the clocks on at 02:00 on 2007-04-01: 2007-03-31 moonrise
    // 21:51:47 UT, 16:51:47 EST, sunset 23:32:21 UT, 18:32:21 EST; 2007-04-01 moonset 10:20:57 UT,
    // 06:20:57 EDT, sunrise 10:55:11 UT, 06:55:11 EDT.
    QTest::newRow("a daylight-saving night of the zone's table")
        << QDateTime(QDate(2007, 3, 31), QTime(23, 0), Qt::UTC) << QDate(2007, 3, 31) << false
        << QStringList{"Sunset 18:32", "Sunrise 06:55", "Moonrise 16:52", "Moonset 06:21"};
    // The computer's zone, New York, by Python's zoneinfo: 2026-03-07 sunset 18:09:00, moonrise
    // 22:47:36 EST; after the change at 02:00 on 2026-03-08, sunrise 07:31:55, moonset 09:42:12
    // EDT.
    QTest::newRow("a daylight-saving night of the computer's zone")
        << QDateTime(QDate(2026, 3, 7), QTime(23, 0), Qt::UTC) << QDate(2026, 3, 7) << true
        << QStringList{"Sunset 18:09", "Sunrise 07:32", "Moonrise 22:48", "Moonset 09:42"};
}

void TonightWindowTest::listsTheNightInTheFacesZone()
{
    QFETCH(QDateTime, utc);
    QFETCH(QDate, night);
    QFETCH(bool, computerZone);
    QFETCH(QStringList, expected);
    const test::ScopedTimeZone newYork("America/New_York");
    TonightWindow* window = openAt(utc, computerZone);
    QVERIFY(window->windowTitle().contains(QStringLiteral("Tonight")));
    QCOMPARE(window->nightDate(), night);
    QCOMPARE(control<QDateEdit>(window, TonightControl::NightDate)->date(), night);
    const QStringList rows = rowsOf(control<QTreeWidget>(window, TonightControl::Events));
    for (const QString& row : expected)
        QVERIFY2(rows.contains(row), qPrintable(row + QStringLiteral(" not in ") + rows.join(QStringLiteral(", "))));
    // Every kind has its row, in the almanac's order.
    QCOMPARE(rows.first().section(QLatin1Char(' '), 0, 0), QStringLiteral("Sunset"));
    QVERIFY(control<QLabel>(window, TonightControl::Moon)->text().contains(QStringLiteral("% lit")));
    QVERIFY(control<QLabel>(window, TonightControl::Dark)->text().startsWith(QStringLiteral("Dark: ")));
}

void TonightWindowTest::otherNightsByTheKeyboard()
{
    TonightWindow* window = openAt(QDateTime(QDate(2026, 12, 13), QTime(15, 29), Qt::UTC));
    auto* next = control<QPushButton>(window, TonightControl::NextNight);
    next->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(window->nightDate(), QDate(2026, 12, 13));
    auto* previous = control<QPushButton>(window, TonightControl::PreviousNight);
    previous->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(window->nightDate(), QDate(2026, 12, 11));
    // A night chosen stays while the minutes pass; Tonight goes back to the night of now.
    window->minutePassed();
    QCOMPARE(window->nightDate(), QDate(2026, 12, 11));
    control<QPushButton>(window, TonightControl::Tonight)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(window->nightDate(), QDate(2026, 12, 12));
    // Tonight rolls on at local noon.
    m_env->clock.set(QDateTime(QDate(2026, 12, 13), QTime(17, 1), Qt::UTC));
    window->minutePassed();
    QCOMPARE(window->nightDate(), QDate(2026, 12, 13));
}

void TonightWindowTest::withoutLatitudeSaysWhereToSetIt()
{
    QFile::remove(m_env->path(QStringLiteral("Userlatitude")));
    TonightWindow* window = openAt(QDateTime(QDate(2026, 12, 13), QTime(15, 29), Qt::UTC));
    auto* note = control<QLabel>(window, TonightControl::Note);
    QVERIFY(note->isVisible());
    QVERIFY(note->text().contains(QStringLiteral("latitude")));
    QCOMPARE(control<QTreeWidget>(window, TonightControl::Events)->topLevelItemCount(), 0);
    QVERIFY(control<QLabel>(window, TonightControl::Moon)->text().contains(QStringLiteral("Waxing crescent")));
    QVERIFY(!control<NightChart>(window, TonightControl::Chart)->isVisible());

    // The latitude set in the meantime shows at the next minute.
    m_env->writeFile(QStringLiteral("Userlatitude"), "N38.90\r\n");
    window->minutePassed();
    QVERIFY(!note->isVisible());
    QVERIFY(rowsOf(control<QTreeWidget>(window, TonightControl::Events)).contains(QStringLiteral("Sunset 16:48")));
}

void TonightWindowTest::readsTheTargetsAgainEachMinute()
{
    TonightWindow* window = openAt(QDateTime(QDate(2026, 12, 13), QTime(15, 29), Qt::UTC));
    auto* targets = control<QTreeWidget>(window, TonightControl::Targets);
    QCOMPARE(targets->topLevelItemCount(), 1);
    m_env->writeFile(QStringLiteral("Targets"), "Vega\t18.615649\t+38.78369\r\nSirius\t6.752481\t-16.71611\r\n"
                                                "damaged line\r\n");
    window->minutePassed();
    QCOMPARE(targets->topLevelItemCount(), 2);
    QCOMPARE(targets->topLevelItem(1)->text(0), QStringLiteral("Sirius"));
    QCOMPARE(control<NightChart>(window, TonightControl::Chart)->data().curves.size(), size_t(3));
}

void TonightWindowTest::chartTellsTheAltitudeAtTheCursor()
{
    TonightWindow* window = openAt(QDateTime(QDate(2026, 12, 13), QTime(15, 29), Qt::UTC));
    auto* chart = control<NightChart>(window, TonightControl::Chart);
    chart->setFocus();
    QCOMPARE(QApplication::focusWidget(), chart);
    QTest::keyClick(chart, Qt::Key_Home);
    QCOMPARE(heardDescription(chart).left(14), QStringLiteral("Moon at 12:00:"));
    QTest::keyClick(chart, Qt::Key_Right);
    QVERIFY(heardDescription(chart).startsWith(QStringLiteral("Moon at 12:05:")));
    QTest::keyClick(chart, Qt::Key_PageDown);
    QVERIFY(heardDescription(chart).startsWith(QStringLiteral("Moon at 13:05:")));
    QTest::keyClick(chart, Qt::Key_Down);
    QVERIFY(heardDescription(chart).startsWith(QStringLiteral("Vega at 13:05:")));
    QVERIFY(heardDescription(chart).endsWith(QStringLiteral(" up")));
    QTest::keyClick(chart, Qt::Key_End);
    QVERIFY(heardDescription(chart).startsWith(QStringLiteral("Vega at 12:00:")));
}

void TonightWindowTest::copiesTheList()
{
    TonightWindow* window = openAt(QDateTime(QDate(2026, 12, 13), QTime(15, 29), Qt::UTC));
    QApplication::clipboard()->clear();
    auto* copy = control<QPushButton>(window, TonightControl::CopyList);
    copy->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    const QString text = QApplication::clipboard()->text();
    QVERIFY(text.startsWith(QStringLiteral("Night of 2026-12-12\n")));
    QVERIFY(text.contains(QStringLiteral("\nSunset\t16:48\n")));
    QVERIFY(text.contains(QStringLiteral("\nVega\t")));
}

void TonightWindowTest::savesTheChart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("png") << QStringLiteral("chart.png") << QByteArray("\x89PNG\r\n");
    QTest::newRow("pdf") << QStringLiteral("chart.pdf") << QByteArray("%PDF-");
}

void TonightWindowTest::savesTheChart()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    TonightWindow* window = openAt(QDateTime(QDate(2026, 12, 13), QTime(15, 29), Qt::UTC));
    const QString path = m_env->path(name);
    m_env->dialogs.savePath = path;
    control<QPushButton>(window, TonightControl::SaveChart)->click();
    QCOMPARE(m_env->dialogs.saveDialogs, 1);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().startsWith(start));
    QVERIFY(m_env->dialogs.messages.isEmpty());

    // A folder in the way: the chart is not saved, and the user is told why.
    const QString blocked = m_env->path(QStringLiteral("folder.") + name.section(QLatin1Char('.'), 1));
    QVERIFY(QDir().mkpath(blocked));
    m_env->dialogs.savePath = blocked;
    control<QPushButton>(window, TonightControl::SaveChart)->click();
    QCOMPARE(m_env->dialogs.messages.size(), 1);
    QVERIFY(m_env->dialogs.messages.first().text.startsWith(QStringLiteral("The chart could not be saved: ")));
}

QTEST_MAIN(TonightWindowTest)
#include "tst_tonightwindow.moc"
