// The session report: the fourteen lines byte for byte at a known moment, made at the end
// mark, before it and long after it, read back from the clipboard; and the date-time of its
// second line in English whatever the desktop's language.

#include "app/MainWindow.h"
#include "session/SessionReport.h"
#include "session/SessionWindow.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::TestPlatform;

namespace {

// Builds the moment with no zone given, so Qt reads it as the system's local time; the fixture's
// clock is set from it and the report's local columns are checked against these same fields.
QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// A session from 20:00:00 to 22:15:03 on 2002/10/20, Eastern under daylight saving (UTC four
// hours ahead), the report made at the end mark.
const QByteArray kExample =
    "Observing Session Elapsed Time\r\n"
    "Report generated on:     2002/10/20       Sun, October 20, 2002  10:15 PM  (local time)\r\n"
    "DOY: 293\r\n"
    "JD:  2452567.5\r\n"
    "\r\n"
    "Local Time                                                      UTC\r\n"
    "22:15:03    22.2508    End                    02:15:03  UTC     02.2508 hours    End\r\n"
    "20:00:00    20.0000    Begin                 00:00:00  UTC     00.0000 hours    Begin\r\n"
    "------------------------------------------------------------------------------------     \r\n"
    "02+15+03     02.2508 hours   Elapsed Time\r\n"
    "\r\n"
    "Julian Date\r\n"
    "JD 2452568.59378472  End\r\n"
    "JD 2452568.50000000  Begin";

// Both files are written into the test platform before MainWindow is built from env.platform(), so
// they are already there whenever the window reads them. Their contents are used as given.
struct Fixture {
    Fixture()
    {
        env.writeFile(QStringLiteral("Zone"), " 2 \r\n");
        env.writeFile(QStringLiteral("Userlongitude"), "W080.00\r\n");
        main = std::make_unique<MainWindow>(env.platform());
    }
    // tick() follows each set so the main window moves on to the new moment before the next menu
    // trigger or copy. The tests only ever move the clock forward.
    void clockAt(const QDateTime& moment)
    {
        env.clock.set(moment);
        main->tick();
    }
    void trigger(MenuItem item) { main->menuItem(item)->trigger(); }
    // Looked up by object name among the main window's children on every call rather than held, so
    // each call finds whatever session window exists at that moment.
    SessionWindow* window() const { return main->findChild<SessionWindow*>(nameOf(SessionControl::Window)); }
    void clickCopy() const
    {
        QTest::mouseClick(window()->findChild<QPushButton*>(nameOf(SessionControl::Copy)), Qt::LeftButton);
    }

    // Declared before main so that it is destroyed after it: main was built from env's platform
    // and must not outlive it.
    TestPlatform env;
    std::unique_ptr<MainWindow> main;
};

// Takes the raw text/plain bytes rather than QString text, so the report's "\r\n" endings and
// trailing spaces are compared byte for byte. It gives an empty array when the clipboard holds
// nothing.
QByteArray clipboardText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->data(QStringLiteral("text/plain")) : QByteArray();
}

}  // namespace

class SessionReportTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function, so a report copied by an earlier test can never satisfy a
    // later comparison.
    void init() { QGuiApplication::clipboard()->clear(); }

    void reportOfTheExampleSession();
    void reportBeforeTheEndMark();
    void reportMadeLaterDescribesItsOwnMoment();
    void reportReplacesWhatTheClipboardHeld();
    void reportMoment_data();
    void reportMoment();
};

// Begin at 20:00:00 and End at 22:15:03 give 8103 s elapsed, which is 2.2508 hours to four places
// (8103 / 3600 = 2.250833). The copy is made at the end mark, so the second line shows 10:15 PM.
void SessionReportTest::reportOfTheExampleSession()
{
    Fixture f;
    f.clockAt(at(2002, 10, 20, 20, 0, 0));
    f.trigger(MenuItem::StartElapsedTime);
    f.clockAt(at(2002, 10, 20, 22, 15, 3));
    f.trigger(MenuItem::EndElapsedTime);
    f.clickCopy();

    QCOMPARE(clipboardText(), kExample);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(kExample));
    QCOMPARE(f.window()->report(), QString::fromLatin1(kExample));
    // Copying changes nothing of the session or the main window.
    QCOMPARE(f.window()->texts()[SessionLabel::Elapsed], QStringLiteral("02+15+03"));
    // Once the session has ended, End stays disabled, and the copy does not enable it again.
    QVERIFY(!f.main->isMenuItemEnabled(MenuItem::EndElapsedTime));
}

// The copy is made 45 s after Begin with no End mark, so the generated time reads 08:00 PM and
// every End field is empty.
void SessionReportTest::reportBeforeTheEndMark()
{
    Fixture f;
    f.clockAt(at(2002, 10, 20, 20, 0, 0));
    f.trigger(MenuItem::StartElapsedTime);
    f.clockAt(at(2002, 10, 20, 20, 0, 45));
    f.clickCopy();

    // Empty labels give nothing: the columns after them close up (line 7: "End", its 20
    // spaces, the 5 between the UTC columns and the 4 before the second "End").
    const QByteArray expected = QByteArray()
        +
        "Observing Session Elapsed Time\r\n"
        "Report generated on:     2002/10/20       Sun, October 20, 2002  08:00 PM  (local time)\r\n"
        "DOY: 293\r\n"
        "JD:  2452567.5\r\n"
        "\r\n"
        "Local Time                                                      UTC\r\n"
        "        End" + QByteArray(20 + 5 + 4, ' ') + "End\r\n"
        "20:00:00    20.0000    Begin                 00:00:00  UTC     00.0000 hours    Begin\r\n"
        "------------------------------------------------------------------------------------     \r\n"
        "        Elapsed Time\r\n"
        "\r\n"
        "Julian Date\r\n"
        "  End\r\n"
        "JD 2452568.50000000  Begin";
    QCOMPARE(clipboardText(), expected);
    // Fourteen lines are joined by 13 "\r\n" separators; the last line has none after it.
    QCOMPARE(clipboardText().count("\r\n"), 13);
}

void SessionReportTest::reportMadeLaterDescribesItsOwnMoment()
{
    Fixture f;
    f.clockAt(at(2002, 10, 20, 20, 0, 0));
    f.trigger(MenuItem::StartElapsedTime);
    f.clockAt(at(2002, 10, 20, 22, 15, 3));
    f.trigger(MenuItem::EndElapsedTime);
    // The next morning, the clock still running.
    f.clockAt(at(2002, 10, 21, 9, 5, 0));
    f.clickCopy();

    // Splitting on '\n' leaves the '\r' on every line but the last, which is why the expected
    // lines below end with it.
    const QList<QByteArray> lines = clipboardText().split('\n');
    QCOMPARE(lines.size(), 14);
    // The header follows the clock at copy time. 21 October 2002 is day 273 + 21 = 294, and the JD
    // is one day on from the example's 2452567.5.
    QCOMPARE(lines[1], QByteArray("Report generated on:     2002/10/21       Mon, October 21, 2002  09:05 AM  (local time)\r"));
    QCOMPARE(lines[2], QByteArray("DOY: 294\r"));
    QCOMPARE(lines[3], QByteArray("JD:  2452568.5\r"));
    // The session's lines are those of the marks.
    QCOMPARE(lines[6], QByteArray("22:15:03    22.2508    End                    02:15:03  UTC     02.2508 hours    End\r"));
    QCOMPARE(lines[13], QByteArray("JD 2452568.50000000  Begin"));
}

void SessionReportTest::reportReplacesWhatTheClipboardHeld()
{
    // The clipboard takes ownership of held. After the copy, the HTML must be gone, showing that
    // the report replaces the whole clipboard contents and not only its text.
    auto* held = new QMimeData;
    held->setHtml(QStringLiteral("<b>older</b>"));
    held->setText(QStringLiteral("older"));
    QGuiApplication::clipboard()->setMimeData(held);

    Fixture f;
    f.clockAt(at(2002, 10, 20, 20, 0, 0));
    f.trigger(MenuItem::StartElapsedTime);
    f.clickCopy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data->hasText());
    QVERIFY(!data->hasHtml());
    QVERIFY(data->text().startsWith(QStringLiteral("Observing Session Elapsed Time\r\n")));
}

void SessionReportTest::reportMoment_data()
{
    // Rows cover midnight as 12 AM, noon as 12 PM, zero-padded hours ("09:07") with unpadded days
    // ("March 1"), and non-English default locales that must still give English names.
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    QTest::newRow("the example") << at(2002, 10, 20, 22, 15, 3) << "C" << "Sun, October 20, 2002  10:15 PM";
    QTest::newRow("after midnight") << at(2004, 2, 29, 0, 5, 59) << "C" << "Sun, February 29, 2004  12:05 AM";
    QTest::newRow("noon") << at(2003, 3, 1, 12, 0, 0) << "C" << "Sat, March 1, 2003  12:00 PM";
    QTest::newRow("a morning") << at(2010, 1, 4, 9, 7, 0) << "C" << "Mon, January 4, 2010  09:07 AM";
    QTest::newRow("last minute of a year") << at(2003, 12, 31, 23, 59, 59) << "C"
                                           << "Wed, December 31, 2003  11:59 PM";
    QTest::newRow("German desktop") << at(2002, 10, 20, 22, 15, 3) << "de_DE" << "Sun, October 20, 2002  10:15 PM";
    QTest::newRow("Japanese desktop") << at(2004, 5, 1, 13, 1, 0) << "ja_JP" << "Sat, May 1, 2004  01:01 PM";
}

void SessionReportTest::reportMoment()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, locale);
    QFETCH(QString, text);

    // The scope guard puts the saved default locale back even when QCOMPARE returns early, so
    // later rows and tests never run under de_DE or ja_JP.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QCOMPARE(kelvora::reportMoment(moment), text);
}

QTEST_MAIN(SessionReportTest)
#include "tst_sessionreport.moc"
