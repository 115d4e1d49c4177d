// The Tonight window as the observer meets it: the night's list in the zone the face uses
// (a daylight-saving night included) in the order the events happen, the place and zone it is
// for, every text whole at the poles and in white nights, other nights by the keyboard, no
// latitude, the targets read again each minute, the chart told by the keyboard to a screen
// reader, its curves told apart and standing out on every sky, the list on the clipboard and
// the chart saved as PNG and as a PDF page read back by Poppler's tools.

#include "sky/NightChart.h"
#include "sky/TonightWindow.h"
#include "ui/RedLight.h"

#include "clock/Face.h"
#include "formats/LongitudeLine.h"
#include "FakeMainWindow.h"
#include "LayoutChecks.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>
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

// Minutes from the night's noon of a local time "HH:mm", or nothing for a text that is none.
std::optional<int> minutesFromNoon(const QString& time)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch match = pattern.match(time);
    if (!match.hasMatch())
        return std::nullopt;
    const int minutes = match.captured(1).toInt() * 60 + match.captured(2).toInt();
    return minutes < 12 * 60 ? minutes + 24 * 60 : minutes;
}

// Where the list's rows leave the order of a night from noon to noon: the timed rows as they
// happen, those without a time after them. Empty when all is well.
QString outOfOrder(QTreeWidget* list)
{
    int last = 0;
    bool untimedSeen = false;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const std::optional<int> minutes = minutesFromNoon(list->topLevelItem(i)->text(1));
        if (!minutes) {
            untimedSeen = true;
            continue;
        }
        if (untimedSeen || *minutes < last)
            return QStringLiteral("row %1 \"%2 %3\"")
                .arg(i).arg(list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1));
        last = *minutes;
    }
    return {};
}

// WCAG 2's contrast ratio of two colours, from their relative luminances.
double luminance(QRgb rgb)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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
    void saysWhereAndInWhichZone_data();
    void saysWhereAndInWhichZone();
    void showsEveryTextWhole_data();
    void showsEveryTextWhole();
    void listsThePhasesByDate();
    void pdfFillsTheWidthOfTheLandscapePage();
    void curvesStandOutOnEverySky_data();
    void curvesStandOutOnEverySky();
    void curvesToldApartWithoutColour();

private:
    // Opens the window at a UTC moment, the face at W 077.50 in the zone Eastern of the ten, or
    // in the computer's own zone (New York).
    TonightWindow* openAt(const QDateTime& utc, bool computerZone = false, const char* longitude = "W077.50");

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

TonightWindow* TonightWindowTest::openAt(const QDateTime& utc, bool computerZone, const char* longitude)
{
    m_env->clock.set(utc);
    const int offset = computerZone ? QTimeZone("America/New_York").offsetFromUtc(utc) : -5 * 3600;
    const QDateTime local = utc.addSecs(offset);
    const clock::LocalDateTime reading{local.date().year(), local.date().month(), local.date().day(),
                                       local.time().hour(), local.time().minute(), local.time().second()};
    m_main->shownFace = computerZone
        ? clock::computeFace(reading, clock::ComputerZone{"EST", offset, false}, clock::parseLongitude(longitude))
        : clock::computeFace(reading, kEastern, clock::parseLongitude(longitude));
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
    // The Sun's and the Moon's events together in the order they happen, from noon to noon.
    const QString order = outOfOrder(control<QTreeWidget>(window, TonightControl::Events));
    QVERIFY2(order.isEmpty(), qPrintable(order + QStringLiteral(" out of order in ") + rows.join(QStringLiteral(", "))));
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
    QVERIFY(text.startsWith(QStringLiteral("N38.90  W 077.50  Eastern - 5\nNight of 2026-12-12\n")));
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

void TonightWindowTest::saysWhereAndInWhichZone_data()
{
    QTest::addColumn<QByteArray>("latitude");  // what "Userlatitude" holds; none where null
    QTest::addColumn<bool>("computerZone");
    QTest::addColumn<QString>("heading");
    QTest::newRow("a zone of the ten") << QByteArray("N38.90\r\n") << false << QStringLiteral("N38.90  W 077.50  Eastern - 5");
    QTest::newRow("the computer's zone") << QByteArray("N38.90\r\n") << true << QStringLiteral("N38.90  W 077.50  EST - 5");
    QTest::newRow("south, as typed in lower case")
        << QByteArray("s33.87\r\n") << false << QStringLiteral("S33.87  W 077.50  Eastern - 5");
    QTest::newRow("no latitude") << QByteArray() << false << QStringLiteral("W 077.50  Eastern - 5");
}

void TonightWindowTest::saysWhereAndInWhichZone()
{
    QFETCH(QByteArray, latitude);
    QFETCH(bool, computerZone);
    QFETCH(QString, heading);
    const test::ScopedTimeZone newYork("America/New_York");
    if (latitude.isNull())
        QFile::remove(m_env->path(QStringLiteral("Userlatitude")));
    else
        m_env->writeFile(QStringLiteral("Userlatitude"), latitude);
    TonightWindow* window = openAt(QDateTime(QDate(2026, 12, 13), QTime(15, 29), Qt::UTC), computerZone);

    // Above the list, to the eye and to a screen reader.
    auto* place = control<QLabel>(window, TonightControl::Place);
    QCOMPARE(place->text(), heading);
    QVERIFY(place->isVisible());
    QVERIFY(place->geometry().bottom() < control<QTreeWidget>(window, TonightControl::Events)->geometry().top());
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(place);
    QVERIFY(heard);
    QCOMPARE(heard->text(QAccessible::Name), heading);

    // The first line of what is copied.
    QTest::mouseClick(control<QPushButton>(window, TonightControl::CopyList), Qt::LeftButton);
    QCOMPARE(QApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0), heading);

    // The face moves to another longitude: the heading follows at the tick.
    m_main->shownFace = clock::computeFace({2026, 12, 13, 10, 29, 0}, kEastern, clock::parseLongitude("E010.25"));
    m_main->tick();
    QVERIFY(place->text().contains(QStringLiteral("E 010.25  Eastern - 5")));
}

void TonightWindowTest::showsEveryTextWhole_data()
{
    QTest::addColumn<QByteArray>("latitude");
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QString>("said");  // a text the list must show whole
    QTest::newRow("polar night") << QByteArray("N78.22\r\n") << QDateTime(QDate(2026, 12, 14), QTime(17, 0), Qt::UTC)
                                 << QStringLiteral("The Sun does not rise (polar night)");
    QTest::newRow("polar day") << QByteArray("N78.22\r\n") << QDateTime(QDate(2026, 6, 20), QTime(17, 0), Qt::UTC)
                               << QStringLiteral("The Sun does not set (polar day)");
    QTest::newRow("white night") << QByteArray("N60.00\r\n") << QDateTime(QDate(2026, 6, 20), QTime(17, 0), Qt::UTC)
                                 << QStringLiteral("No nautical darkness: the Sun stays above \u221212\u00b0");
    QTest::newRow("an ordinary night") << QByteArray("N38.90\r\n")
                                       << QDateTime(QDate(2026, 12, 13), QTime(15, 29), Qt::UTC) << QStringLiteral("16:48");
}

void TonightWindowTest::showsEveryTextWhole()
{
    QFETCH(QByteArray, latitude);
    QFETCH(QDateTime, utc);
    QFETCH(QString, said);
    m_env->writeFile(QStringLiteral("Userlatitude"), latitude);
    m_env->writeFile(QStringLiteral("Targets"), "Vega\t18.615649\t+38.78369\r\n"
                                                "Andromeda Galaxy (Messier 31)\t0.712306\t+41.26875\r\n");
    TonightWindow* window = openAt(utc);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* events = control<QTreeWidget>(window, TonightControl::Events);
    QVERIFY2(rowsOf(events).join(QLatin1Char('\n')).contains(said), qPrintable(rowsOf(events).join(u'\n')));
    QStringList faults = test::clippedRows(events) + test::clippedRows(control<QTreeWidget>(window, TonightControl::Targets));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY2(outOfOrder(events).isEmpty(), qPrintable(outOfOrder(events)));
}

void TonightWindowTest::listsThePhasesByDate()
{
    TonightWindow* window = openAt(QDateTime(QDate(2026, 12, 13), QTime(15, 29), Qt::UTC));
    const QString phases = control<QLabel>(window, TonightControl::Phases)->text();
    QStringList dates;
    static const QRegularExpression date(QStringLiteral("\\d{4}-\\d{2}-\\d{2}"));
    for (const QRegularExpressionMatch& match : date.globalMatch(phases))
        dates << match.captured();
    QCOMPARE(dates.size(), 4);
    QStringList sorted = dates;
    sorted.sort();
    QVERIFY2(dates == sorted, qPrintable(phases));
    // PyEphem 4.1.4 (python3-ephem), next_*_moon from 2026-12-12 17:00 UT: first quarter
    // 2026-12-17 05:42:36, full 2026-12-24 01:28:09, last quarter 2026-12-30 18:59:26, new
    // 2027-01-07 20:24:19 UT; the dates in EST.
    QCOMPARE(phases, QStringLiteral("Next: First quarter 2026-12-17, Full Moon 2026-12-23, Last quarter 2026-12-30, "
                                    "New Moon 2027-01-07"));
}

// The chart saved as PDF, read back by Poppler: an A4 page across, the chart as vectors over
// its printable width, its letters at the size of a document's, the place named above it.
void TonightWindowTest::pdfFillsTheWidthOfTheLandscapePage()
{
    TonightWindow* window = openAt(QDateTime(QDate(2026, 12, 13), QTime(15, 29), Qt::UTC));
    const QString path = m_env->path(QStringLiteral("chart.pdf"));
    m_env->dialogs.savePath = path;
    QTest::mouseClick(control<QPushButton>(window, TonightControl::SaveChart), Qt::LeftButton);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(!file.readAll().contains("/Subtype /Image"), "the page holds a picture");

    // The words and their boxes, in points from the page's top left.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    QVERIFY2(text.waitForFinished(60000) && text.exitCode() == 0, "pdftotext (poppler-utils) could not read the page");
    const QString boxes = QString::fromUtf8(text.readAllStandardOutput());
    const QRegularExpressionMatch page
        = QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"")).match(boxes);
    QVERIFY(page.hasMatch());
    const double pageWidth = page.captured(1).toDouble();
    QCOMPARE(qRound(pageWidth), 842);
    QCOMPARE(qRound(page.captured(2).toDouble()), 595);
    QHash<QString, QRectF> words;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch& match : word.globalMatch(boxes)) {
        words.insert(match.captured(5), QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                                               QPointF(match.captured(3).toDouble(), match.captured(4).toDouble())));
    }
    for (const QString& expected : {QStringLiteral("2026-12-12"), QStringLiteral("N38.90"), QStringLiteral("Eastern"),
                                    QStringLiteral("90\u00b0"), QStringLiteral("60\u00b0"), QStringLiteral("Vega")})
        QVERIFY2(words.contains(expected), qPrintable(expected + QStringLiteral(" not on the page")));
    const QRectF label = words.value(QStringLiteral("90\u00b0"));
    QVERIFY2(label.height() >= 6 && label.height() <= 16, qPrintable(QString::number(label.height())));
    QVERIFY(words.value(QStringLiteral("Eastern")).bottom() <= label.top());

    // The page as a picture at 72 dots per inch, a pixel a point: the sky's shades run along
    // the 60° line from one side of the printable width to the other.
    QTemporaryDir pictures;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"), path,
                  pictures.filePath(QStringLiteral("page"))});
    QVERIFY2(render.waitForFinished(60000) && render.exitCode() == 0, "pdftoppm (poppler-utils) could not draw the page");
    const QImage picture(pictures.filePath(QStringLiteral("page.png")));
    QVERIFY(!picture.isNull());
    const int y = qRound(words.value(QStringLiteral("60\u00b0")).center().y());
    int left = picture.width();
    int right = -1;
    for (int x = 0; x < picture.width(); ++x) {
        const QRgb pixel = picture.pixel(x, y);
        if (qBlue(pixel) > qRed(pixel) + 20 && qBlue(pixel) < 180) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    const double margin = 12.0 / 25.4 * 72.0;
    const double printable = pageWidth - 2 * margin;
    QVERIFY2(left >= margin - 1 && right <= pageWidth - margin + 1, qPrintable(QStringLiteral("%1 to %2").arg(left).arg(right)));
    QVERIFY2(right - left >= 0.9 * printable, qPrintable(QStringLiteral("%1 of %2").arg(right - left).arg(printable)));
}

void TonightWindowTest::curvesStandOutOnEverySky_data()
{
    QTest::addColumn<double>("sun");  // the Sun's altitude all across, degrees
    QTest::addColumn<bool>("redLight");
    for (const bool red : {false, true}) {
        const char* mode = red ? "Red Light" : "colour";
        QTest::addRow("day, %s", mode) << 30.0 << red;
        QTest::addRow("civil twilight, %s", mode) << -3.0 << red;
        QTest::addRow("nautical twilight, %s", mode) << -9.0 << red;
        QTest::addRow("astronomical twilight, %s", mode) << -15.0 << red;
        QTest::addRow("night, %s", mode) << -40.0 << red;
    }
}

// Each curve and its name drawn on a sky of one shade, against the same chart without it:
// the line's pixels and the name's letters stand out at least 3:1 (WCAG 2's ratio for the
// parts of a graphic), in colour and in Red Light at its full brightness (dimmed, no red on
// black reaches 3:1).
void TonightWindowTest::curvesStandOutOnEverySky()
{
    QFETCH(double, sun);
    QFETCH(bool, redLight);
    NightChart chart;
    chart.resize(800, 400);
    if (redLight)
        chart.setPalette(RedLight::palette());
    const auto drawn = [&] {
        QImage image(chart.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setFont(chart.font());
        chart.render(painter, QRectF(image.rect()), redLight);
        painter.end();
        return redLight ? RedLightEffect::filtered(image, 100) : image;
    };
    constexpr int kCurves = 9;
    constexpr int kSteps = 145;
    for (int curve = 0; curve < kCurves; ++curve) {
        NightChartData data;
        data.start = 2461388.0;
        data.step = 5.0 / 1440.0;
        data.threshold = 89;
        data.sunAltitudes.assign(kSteps, sun);
        for (int c = 0; c < kCurves; ++c)
            data.curves.push_back({QStringLiteral("Target %1").arg(c), std::vector<double>(kSteps, -10.0)});
        chart.setData(data);
        const QImage without = drawn();
        data.curves[static_cast<size_t>(curve)].altitudes.assign(kSteps, 45.0);
        chart.setData(data);
        const QImage with = drawn();

        // The line alone on the right of the chart; its row is the one it changes most.
        double line = 0.0;
        std::vector<int> changedInRow(static_cast<size_t>(with.height()));
        for (int y = 0; y < with.height(); ++y) {
            for (int x = with.width() / 2; x < with.width(); ++x) {
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    ++changedInRow[static_cast<size_t>(y)];
                    line = std::max(line, contrast(with.pixel(x, y), without.pixel(x, y)));
                }
            }
        }
        const int lineRow = static_cast<int>(std::max_element(changedInRow.begin(), changedInRow.end()) - changedInRow.begin());
        QVERIFY2(line >= 3.0, qPrintable(QStringLiteral("curve %1: %2:1").arg(curve).arg(line)));
        // Its name, over or under the line at its left end: the letters against their ground.
        QRgb ground = qRgb(255, 255, 255);
        std::vector<QRgb> name;
        for (int y = 0; y < with.height(); ++y) {
            if (std::abs(y - lineRow) <= 3)
                continue;
            for (int x = 0; x < with.width() / 2; ++x) {
                if (with.pixel(x, y) == without.pixel(x, y))
                    continue;
                name.push_back(with.pixel(x, y));
                if (luminance(with.pixel(x, y)) < luminance(ground))
                    ground = with.pixel(x, y);
            }
        }
        QVERIFY2(!name.empty(), qPrintable(QStringLiteral("curve %1 has no name beside it").arg(curve)));
        double letters = 0.0;
        for (const QRgb pixel : name)
            letters = std::max(letters, contrast(pixel, ground));
        QVERIFY2(letters >= 3.0, qPrintable(QStringLiteral("the name of curve %1: %2:1").arg(curve).arg(letters)));
    }
}

// Without colour (Red Light makes every line the same white), the line's pattern and width
// tell each curve from the others, the Moon's among them.
void TonightWindowTest::curvesToldApartWithoutColour()
{
    QSet<QString> looks;
    for (int curve = 0; curve < 9; ++curve) {
        const QPen pen = curvePen(curve, true);
        QCOMPARE(pen.color(), curvePen(0, true).color());
        QString look = QString::number(pen.widthF()) + QLatin1Char('/') + QString::number(int(pen.style()));
        for (const qreal dash : pen.dashPattern())
            look += QLatin1Char(' ') + QString::number(dash);
        QVERIFY2(!looks.contains(look), qPrintable(QStringLiteral("curve %1 looks as another: %2").arg(curve).arg(look)));
        looks.insert(look);
    }
}

QTEST_MAIN(TonightWindowTest)
#include "tst_tonightwindow.moc"
