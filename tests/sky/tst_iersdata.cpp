// UT1 from the IERS's data as the user meets it: an IERS Rapid Service file taken in from the
// Sky menu and kept as "IERS", the Time Scales window showing UT1 - UTC, UT1, the Earth
// rotation angle and sidereal time from it, and saying when the data does not cover the date,
// holds predictions only or is old; files that are no IERS data refused, leaving the data as
// it was; a damaged or unreadable "IERS" at start.

#include "sky/EarthOrientationData.h"
#include "sky/TimeScalesWindow.h"
#include "app/MainWindow.h"
#include "clock/SkyEarthOrientation.h"
#include "formats/IersFile.h"
#include "FaceAt.h"
#include "FakeMainWindow.h"
#include "LayoutChecks.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

using namespace kelvora;
using kelvora::test::FakeMainWindow;
using kelvora::test::faceAt;
using kelvora::test::nameOf;
using kelvora::test::Obstacle;
using kelvora::test::TestPlatform;
using Value = TimeScalesWindow::Value;

namespace {

// Published IERS values, 2016-04-25 to 05-01 (finals2000A.data of 2016-04-30, predictions
// from 04-29) and 2016-12-30 to 2017-01-02 (EOP 14 C04): tests/clock/reference.
QByteArray fixtures()
{
    // The directory macro and the file name join into one string literal at compile time.
    QFile file(QStringLiteral(KELVORA_REFERENCE_DIR "/iers_fixtures.txt"));
    // If the file cannot be opened, this returns an empty array, and every test comparing against
    // it then fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

clock::EarthOrientationTable tableOf(const QByteArray& bytes)
{
    // The parser gets a view over the bytes without copying them; only the parsed days are kept in
    // the table.
    return clock::EarthOrientationTable(
        clock::parseIersFile(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))).days);
}

QString heardName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    // Gives an empty string when Qt provides no accessibility interface for the widget.
    return iface ? iface->text(QAccessible::Name) : QString();
}

QString noteOf(const TimeScalesWindow& window)
{
    return window.findChild<QLabel*>(nameOf(TimeScalesControl::Ut1Note))->text();
}

}  // namespace

class IersDataTest : public QObject {
    Q_OBJECT

private slots:
    void takenFromTheMenuAndShown();
    void notesSayWhatTheDataCovers_data();
    void notesSayWhatTheDataCovers();
    void refusedFilesLeaveTheDataAsItWas_data();
    void refusedFilesLeaveTheDataAsItWas();
    void cancelledDialogChangesNothing();
    void damagedOrUnreadableAtStart_data();
    void damagedOrUnreadableAtStart();
};

void IersDataTest::takenFromTheMenuAndShown()
{
    TestPlatform env;
    QTemporaryDir downloads;
    const QString source = downloads.filePath(QStringLiteral("finals2000A.data"));
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fixtures());
    }
    // 2016-12-31 12:00:00 UTC, half a day before the leap second.
    env.clock.set(QDateTime(QDate(2016, 12, 31), QTime(12, 0), QTimeZone::utc()).toLocalTime());
    MainWindow window(env.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // "Sky", then "IERS Data…": the open dialog, then a message of what was kept.
    auto* item = window.findChild<QAction*>(nameOf(MenuItem::IersData));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("&IERS Data\u2026"));
    // The test dialog answers the open request with this path.
    env.dialogs.openPath = source;
    item->trigger();
    // Exactly one open dialog and one message confirm that the menu asked once and reported once.
    QCOMPARE(env.dialogs.openDialogs, 1);
    QCOMPARE(env.dialogs.messages.size(), 1);
    QCOMPARE(env.dialogs.messages.front().text,
             QStringLiteral("\"finals2000A.data\" is kept as the IERS data. The IERS data covers 2016-04-25 to "
                            "2017-01-02 (measured to 2017-01-02)."));
    // The chosen file is kept byte for byte as "IERS" in the data directory.
    QCOMPARE(env.readFile(QStringLiteral("IERS")), fixtures());

    window.findChild<QAction*>(nameOf(MenuItem::TimeScales))->trigger();
    auto* scales = window.findChild<TimeScalesWindow*>();
    QVERIFY(scales);
    // astropy 5.2.1 from the same values (tools/iers-reference.py): UT1 - UTC
    // -0.4082257 s, ERA 280.1256095 deg, GMST 18.6895608169 h = 18:41:22.419.
    QCOMPARE(scales->valueLabel(Value::Ut1MinusUtc)->text(), QStringLiteral("\u22120.4082 s measured"));
    // UT1 is UTC plus UT1 - UTC: 12:00:00 minus 0.4082 s is 11:59:59.5918, shown to a tenth as
    // 11:59:59.6.
    QCOMPARE(scales->valueLabel(Value::Ut1)->text(), QStringLiteral("11:59:59.6"));
    QCOMPARE(scales->valueLabel(Value::EarthRotationAngle)->text(), QStringLiteral("280.12561\u00b0"));
    // 18.6895608169 h is 18:41:22.419, which is shown rounded to hundredths as 18:41:22.42.
    QCOMPARE(scales->valueLabel(Value::GreenwichMeanSidereal)->text(), QStringLiteral("18:41:22.42"));
    // The accessible name joins the row's caption and its value, so a screen reader says both.
    QCOMPARE(heardName(scales->valueLabel(Value::Ut1MinusUtc)), QStringLiteral("UT1 \u2212 UTC: \u22120.4082 s measured"));
    QCOMPARE(noteOf(*scales), QStringLiteral("UT1 and the sidereal times come from the IERS data."));
}

void IersDataTest::notesSayWhatTheDataCovers_data()
{
    QTest::addColumn<QByteArray>("iers");
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<QString>("ut1MinusUtc");
    QTest::addColumn<QString>("note");
    const QByteArray all = fixtures();
    // Takes lines four to six of the fixture (mid(4, 3) in zero-based terms) and joins them again
    // with newlines; the "predictions only" row expects this subset to hold nothing but
    // predictions.
    const QByteArray predictions = all.split('\n').mid(4, 3).join('\n');
    // The dash is the value shown when no UT1 - UTC applies.
    const QString dash = QStringLiteral("\u2014");
    const QString uncovered
        = QStringLiteral("The IERS data does not cover this date:\nUT1 is taken as UTC, less than 0.9 s from it.");
    const QString covered = QStringLiteral("UT1 and the sidereal times come from the IERS data.");
    // With no data at all, the note differs from the one for data that exists but does not cover
    // the date.
    QTest::newRow("no data") << QByteArray() << QDateTime(QDate(2016, 12, 31), QTime(12, 0), QTimeZone::utc()) << dash
                             << QStringLiteral("UT1 is taken as UTC: they differ by less than 0.9 s.");
    QTest::newRow("a prediction") << all << QDateTime(QDate(2016, 4, 30), QTime(6, 0), QTimeZone::utc())
                                  << QStringLiteral("\u22120.1336 s predicted") << covered;
    QTest::newRow("predictions only") << predictions << QDateTime(QDate(2016, 4, 30), QTime(6, 0), QTimeZone::utc())
                                      << QStringLiteral("\u22120.1336 s predicted")
                                      << covered + QStringLiteral("\nThe IERS data holds predictions only.");
    QTest::newRow("before the data") << all << QDateTime(QDate(2016, 3, 1), QTime(0, 0), QTimeZone::utc()) << dash
                                     << uncovered;
    // This row and the next bracket the age limit: midnight 90 days after the last measurement is
    // not yet old, while one second past 91 days is.
    QTest::newRow("91 days after the last measurement")
        << all << QDateTime(QDate(2017, 4, 3), QTime(0, 0, 1), QTimeZone::utc()) << dash
        << uncovered + QStringLiteral("\nThe IERS data is old: last measured on 2017-01-02.\n"
                                      "Sky \u203a IERS Data\u2026 takes a newer file.");
    QTest::newRow("90 days after it, not yet old")
        << all << QDateTime(QDate(2017, 4, 2), QTime(0, 0), QTimeZone::utc()) << dash << uncovered;
}

void IersDataTest::notesSayWhatTheDataCovers()
{
    QFETCH(QByteArray, iers);
    QFETCH(QDateTime, utc);
    QFETCH(QString, ut1MinusUtc);
    QFETCH(QString, note);
    // The fake main window supplies only the orientation table and the displayed time, so the Time
    // Scales window can be checked without the real clock.
    FakeMainWindow main;
    main.orientation = tableOf(iers);
    main.shownFace = faceAt(utc.date().year(), utc.date().month(), utc.date().day(), utc.time().hour(),
                            utc.time().minute(), utc.time().second());
    TimeScalesWindow window(main);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.valueLabel(Value::Ut1MinusUtc)->text(), ut1MinusUtc);
    QCOMPARE(noteOf(window), note);
    // The longest note: no text cut off, the window no wider than it was.
    QCOMPARE(test::clippedTexts(&window).join(QLatin1Char(';')), QString());
    // If the check fails, the actual width is printed.
    QVERIFY2(window.width() < 600, qPrintable(QString::number(window.width())));
    // Without the data, UT1 is UTC to the tenth.
    if (ut1MinusUtc == QStringLiteral("\u2014"))
        QCOMPARE(window.valueLabel(Value::Ut1)->text(), window.valueLabel(Value::Utc)->text());
}

void IersDataTest::refusedFilesLeaveTheDataAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("text without values") << "text"
                                         << "\"chosen\" holds no IERS Earth orientation values (finals2000A.data, "
                                            "finals2000A.all or finals.data are such files): the IERS data is left "
                                            "as it was.";
    QTest::newRow("a file gone since") << "missing" << "\"chosen\" could not be found.";
    QTest::newRow("a directory") << "directory" << "\"chosen\" could not be read (it is not a regular file).";
    QTest::newRow("larger than 16 MB") << "huge"
                                       << "\"chosen\" is larger than 16 MB: it is no IERS file, and the IERS data "
                                          "is left as it was.";
}

void IersDataTest::refusedFilesLeaveTheDataAsItWas()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    TestPlatform env;
    // The "IERS" file is seeded first, so each refusal can be seen to leave it untouched.
    env.writeFile(QStringLiteral("IERS"), fixtures());
    EarthOrientationData data(env.platform().dataDir);
    // The fixture holds 11 days: seven in the first stretch and four in the second.
    QCOMPARE(data.table().days().size(), size_t(11));

    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("chosen"));
    // "directory" puts a directory in the chosen path, "missing" creates nothing there, "text"
    // writes HTML, and "huge" sizes the file one byte over kMaxBytes.
    if (kind == QStringLiteral("directory")) {
        QVERIFY(QDir().mkdir(chosen));
    } else if (kind != QStringLiteral("missing")) {
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == QStringLiteral("text"))
            file.write("<html><body>Earth orientation parameters</body></html>\n");
        else
            QVERIFY(file.resize(EarthOrientationData::kMaxBytes + 1));
    }
    QSignalSpy changed(&data, &EarthOrientationData::changed);
    env.dialogs.openPath = chosen;
    // A null parent is passed; the dialogs come only from the test platform.
    data.askForFile(nullptr, env.dialogs);
    QCOMPARE(env.dialogs.messages.size(), 1);
    QCOMPARE(env.dialogs.messages.front().title, QStringLiteral("IERS Data"));
    QCOMPARE(env.dialogs.messages.front().text, message);
    QCOMPARE(env.readFile(QStringLiteral("IERS")), fixtures());
    QCOMPARE(data.table().days().size(), size_t(11));
    // No changed signal was emitted, so listeners never see a refused file.
    QCOMPARE(changed.size(), 0);
}

void IersDataTest::cancelledDialogChangesNothing()
{
    TestPlatform env;
    EarthOrientationData data(env.platform().dataDir);
    // An empty openPath makes the open dialog report a cancel.
    env.dialogs.openPath.reset();
    data.askForFile(nullptr, env.dialogs);
    QCOMPARE(env.dialogs.openDialogs, 1);
    QVERIFY(env.dialogs.messages.isEmpty());
    // A cancel creates no "IERS" file and leaves the table empty.
    QVERIFY(!env.exists(QStringLiteral("IERS")));
    QVERIFY(data.table().empty());
}

void IersDataTest::damagedOrUnreadableAtStart_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("obstacle");  // -1: none
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("damaged");
    QTest::addColumn<QString>("problem");
    const QByteArray all = fixtures();
    QByteArray damaged = all;
    // Changing the last character of one data line makes that line unreadable as IERS values.
    damaged.replace(QByteArray("16 428 57506.00 I"), QByteArray("16 428 57506.00 X"));
    // The explicit length keeps the NUL in the appended line. Together with the edited line, this
    // gives two damaged lines, and 11 days become 10.
    damaged += QByteArray("\x00\xff garbage\r\n", 12);
    QTest::newRow("two damaged lines") << damaged << -1 << 10 << 2 << QString();
    // Text with no values yields no days and one damaged line, and it is reported as a problem.
    QTest::newRow("nothing but damage") << QByteArray("not an IERS file\n") << -1 << 0 << 1
                                        << QStringLiteral("\"IERS\" holds no Earth orientation values.");
    // A directory in the file's place yields nothing read, so no line counts as damaged; only the
    // read problem is reported.
    QTest::newRow("a directory in its place") << QByteArray() << int(Obstacle::Directory) << 0 << 0
                                              << QStringLiteral("\"IERS\" could not be read (it is not a regular file).");
}

void IersDataTest::damagedOrUnreadableAtStart()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, obstacle);
    QFETCH(int, days);
    QFETCH(int, damaged);
    QFETCH(QString, problem);
    TestPlatform env;
    if (obstacle >= 0)
        QVERIFY(env.obstruct(QStringLiteral("IERS"), static_cast<Obstacle>(obstacle)));
    else
        env.writeFile(QStringLiteral("IERS"), bytes);
    // The real main window starts, its clock runs, and the Time Scales window opens.
    MainWindow window(env.platform());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QAction*>(nameOf(MenuItem::TimeScales))->trigger();
    QVERIFY(window.findChild<TimeScalesWindow*>());
    // The main window has read "IERS" at start; its table holds only the days that parsed.
    QCOMPARE(int(window.earthOrientation().days().size()), days);
    // A second reader on the same directory reports the damaged-line count and the problem.
    EarthOrientationData data(env.platform().dataDir);
    QCOMPARE(data.damagedLines(), damaged);
    QCOMPARE(data.problem(), problem);
    // Starting up does not rewrite a damaged file: its bytes stay as written.
    if (obstacle < 0)
        QCOMPARE(env.readFile(QStringLiteral("IERS")), bytes);
}

QTEST_MAIN(IersDataTest)
#include "tst_iersdata.moc"
