// The capture button and the View Event Log item of the main window: the bytes a capture
// appends at a known moment, what the user is told when it cannot, the log window opened
// from the menu with the capture button's state around it, and the captures taken while it is
// open, which wait beside the log until it closes (or the program starts again).

#include "app/MainWindow.h"
#include "formats/EventLogRecord.h"
#include "platform/Files.h"
#include "EventExamples.h"
#include "eventlog/EventLogWindow.h"
#include "FaultyFileSystem.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <cerrno>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::Obstacle;
using kelvora::test::FaultyFileSystem;
using kelvora::test::TestPlatform;

namespace {

const QString kLog = QStringLiteral("EventLog");
const QString kWaiting = QStringLiteral("EventLog.waiting");
const QString kCsv = QStringLiteral("EventLog.csv");

using kelvora::test::kExampleItem;

const QByteArray kEmptyLabelsItem =
    "\"Event:     \r\n"
    "    \r\n"
    "\r\n"
    "\r\n"
    "\r\n"
    "---------------------------- End Event ----------------------------\r\n"
    "\r\n"
    "\"\r\n";

struct Fixture {
    Fixture()
    {
        env.writeFile(QStringLiteral("Zone"), " 2 \r\n");
        env.writeFile(QStringLiteral("Userlongitude"), "W080.00\r\n");
        env.clock.set(2002, 10, 20, 22, 15, 3);
        window = std::make_unique<MainWindow>(env.platform());
    }
    ~Fixture()
    {
        // The log window goes with the main window.
        window.reset();
    }

    QPushButton* capture() const { return window->findChild<QPushButton*>(nameOf(MainWindowPart::CaptureButton)); }
    QAction* viewItem() const { return window->menuItem(MenuItem::ViewEventLog); }
    void clickCapture() const { QTest::mouseClick(capture(), Qt::LeftButton); }

    // The open log window, or null.
    QWidget* logWindow() const
    {
        auto* form = window->findChild<QWidget*>(nameOf(EventLogControl::Window));
        return form && form->isVisible() ? form : nullptr;
    }
    template <typename T>
    T* logChild(EventLogControl name) const
    {
        QWidget* form = logWindow();
        return form ? form->findChild<T*>(nameOf(name)) : nullptr;
    }
    void clickLog(EventLogControl name) const
    {
        QTest::mouseClick(logChild<QPushButton>(name), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString logText() const { return logChild<QPlainTextEdit>(EventLogControl::LogText)->toPlainText(); }

    TestPlatform env;
    std::unique_ptr<MainWindow> window;
};

QString shown(const QByteArray& item)
{
    QString text = QString::fromLatin1(kelvora::joinItems(item));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

}  // namespace

class EventCaptureTest : public QObject {
    Q_OBJECT

private slots:
    void captureAtTheExampleMoment();
    void capturesAppendInTurn();
    void captureBeforeTheFirstTick();
    void captureInTheFirstSecondAfterShowing();
    void captureWhileTheClockIsStopped();
    void captureAfterClearLog();
    void failedCapture_data();
    void failedCapture();
    void failedCaptureKeepsTheRecords();

    void viewEventLog();
    void viewEventLogWithoutRecords();
    void savedStateLivesWithTheProgram();
    void printedHeaderReadsTheMainWindow();

    void capturesWhileTheLogWindowIsOpenWait();
    void waitingRecordsReachTheLogAtStart();
};

void EventCaptureTest::captureAtTheExampleMoment()
{
    Fixture f;
    f.window->tick();
    f.viewItem()->setEnabled(false);
    QVERIFY(!f.env.exists(kLog));

    f.clickCapture();
    QCOMPARE(f.env.readFile(kLog), kExampleItem);
    QVERIFY(f.viewItem()->isEnabled());
    QCOMPARE(f.window->panelText(Panel::GmtOffset), QStringLiteral("Event Time Logged"));
    QVERIFY(f.env.dialogs.messages.isEmpty());

    // The next tick puts the zone's text back into panel 1.
    f.env.clock.advance(1000);
    f.window->tick();
    QCOMPARE(f.window->panelText(Panel::GmtOffset), QStringLiteral("Local + 4 hrs for GMT"));
}

void EventCaptureTest::capturesAppendInTurn()
{
    Fixture f;
    f.window->tick();
    f.clickCapture();
    f.clickCapture();  // the same second: the same record again
    QCOMPARE(f.env.readFile(kLog), kExampleItem + kExampleItem);
}

void EventCaptureTest::captureBeforeTheFirstTick()
{
    // A window never shown has never ticked: the record holds the empty texts.
    Fixture f;
    f.clickCapture();
    QCOMPARE(f.env.readFile(kLog), kEmptyLabelsItem);
}

void EventCaptureTest::captureInTheFirstSecondAfterShowing()
{
    // The face is filled as the window appears: a capture before the first timer tick
    // records the real times, not empty ones.
    Fixture f;
    f.window->show();
    f.clickCapture();
    QCOMPARE(f.env.readFile(kLog), kExampleItem);
}

void EventCaptureTest::captureWhileTheClockIsStopped()
{
    Fixture f;
    f.window->tick();
    f.window->menuItem(MenuItem::StopClock)->trigger();
    f.env.clock.advance(5 * 60 * 1000);
    f.clickCapture();
    // The frozen texts, not the time of the click.
    QCOMPARE(f.env.readFile(kLog), kExampleItem);
}

void EventCaptureTest::captureAfterClearLog()
{
    Fixture f;
    f.window->tick();
    f.clickCapture();
    f.viewItem()->trigger();
    QVERIFY(f.logWindow());
    f.clickLog(EventLogControl::ClearLog);
    QVERIFY(!f.viewItem()->isEnabled());
    f.clickLog(EventLogControl::CloseLog);
    QVERIFY(!f.logWindow());

    f.clickCapture();
    QVERIFY(f.viewItem()->isEnabled());
    QCOMPARE(f.env.readFile(kLog), QByteArray("\"\"\r\n") + kExampleItem);
    f.viewItem()->trigger();
    QVERIFY(f.logWindow());
    QCOMPARE(f.logText(), shown(kExampleItem));
}

void EventCaptureTest::failedCapture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("read-only program directory") << "readonly";
    QTest::newRow("a full disk") << "full";
    QTest::newRow("a directory in its place") << "directory";
}

void EventCaptureTest::failedCapture()
{
    QFETCH(QString, kind);
    Fixture f;
    f.window->tick();
    // A read-only directory and a full disk are the fault-injecting file system's, so they are
    // met on every machine, as root too.
    FaultyFileSystem files;
    QString reason;
    if (kind == QLatin1String("readonly")) {
        files.add(FaultyFileSystem::Kind::PermissionDenied);
        reason = reasonFor(EACCES);
    } else if (kind == QLatin1String("full")) {
        files.add(FaultyFileSystem::Kind::FullDisk);
        reason = reasonFor(ENOSPC);
    } else {
        QVERIFY(f.env.obstruct(kLog, Obstacle::Directory));
        reason = reasonFor(EISDIR);
    }

    f.clickCapture();

    // The user is told, with the place and the times, and the clock goes on.
    QCOMPARE(f.env.dialogs.messages.size(), 1);
    const auto& message = f.env.dialogs.messages.first();
    QCOMPARE(message.title, QStringLiteral("Event Not Logged"));
    QVERIFY(message.text.contains(f.env.path(kLog)));
    QVERIFY(message.text.contains(QStringLiteral("Event: 2002/10/20  22:15:03  22.2508 hours")));
    QVERIFY(message.text.contains(QStringLiteral("22h 52m 30s  LST")));
    QVERIFY2(message.text.contains(QStringLiteral("(%1)").arg(reason)), qPrintable(message.text));
    QCOMPARE(f.window->panelText(Panel::GmtOffset), QStringLiteral("Event Not Logged"));
    QVERIFY(f.capture()->isEnabled());
    f.env.clock.advance(1000);
    f.window->tick();
    QCOMPARE(f.window->labelText(FaceLabel::LocalTime), QStringLiteral("22:15:04"));
    QVERIFY(!QFileInfo(f.env.path(kLog)).isFile());
}

void EventCaptureTest::failedCaptureKeepsTheRecords()
{
    Fixture f;
    f.window->tick();
    f.clickCapture();
    const QByteArray before = f.env.readFile(kLog);
    {
        FaultyFileSystem files;
        files.add(FaultyFileSystem::Kind::PermissionDenied, f.env.path(kLog));
        f.env.clock.advance(1000);
        f.window->tick();
        f.clickCapture();
        QCOMPARE(f.env.dialogs.messages.size(), 1);
        QVERIFY(f.env.dialogs.messages.first().text.contains(QStringLiteral("22:15:04")));
    }
    QCOMPARE(f.env.readFile(kLog), before);
}

void EventCaptureTest::viewEventLog()
{
    Fixture f;
    f.window->tick();
    f.clickCapture();
    f.env.clock.advance(1000);
    f.window->tick();
    f.clickCapture();
    const QByteArray log = f.env.readFile(kLog);

    f.viewItem()->trigger();
    QWidget* form = f.logWindow();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Event Log"));
    QCOMPARE(f.logText(), shown(log));
    QVERIFY(!f.capture()->isEnabled());

    // Chosen again while open, the item brings the same window forward without reading again.
    f.logChild<QPlainTextEdit>(EventLogControl::LogText)->appendPlainText(QStringLiteral("typed"));
    f.viewItem()->trigger();
    QCOMPARE(f.logWindow(), form);
    QVERIFY(f.logText().endsWith(QStringLiteral("typed")));
    QCOMPARE(f.window->findChildren<QWidget*>(nameOf(EventLogControl::Window)).size(), 1);

    // Close Log gives back the capture button and discards what was typed.
    f.clickLog(EventLogControl::CloseLog);
    QVERIFY(!f.logWindow());
    QVERIFY(f.window->findChildren<QWidget*>(nameOf(EventLogControl::Window)).isEmpty());
    QVERIFY(f.capture()->isEnabled());
    QCOMPARE(f.env.readFile(kLog), log);
    f.viewItem()->trigger();
    QCOMPARE(f.logText(), shown(log));
}

void EventCaptureTest::viewEventLogWithoutRecords()
{
    Fixture f;
    QVERIFY(f.viewItem()->isEnabled());
    f.viewItem()->trigger();
    QVERIFY(!f.logWindow());
    QCOMPARE(f.env.dialogs.messages.size(), 1);
    QCOMPARE(f.env.dialogs.messages.first().text, QStringLiteral("EventLog is Clear!"));
    QVERIFY(f.capture()->isEnabled());
}

void EventCaptureTest::savedStateLivesWithTheProgram()
{
    Fixture f;
    f.env.clock.set(2002, 10, 20, 9, 5, 0);
    f.window->tick();
    f.clickCapture();
    f.viewItem()->trigger();
    QCOMPARE(f.logChild<QLabel>(EventLogControl::Note)->text(), QStringLiteral("2002/10/20  09:05 AM\nEventLog Not Saved!"));
    f.env.dialogs.savePath = f.env.path(QStringLiteral("2002 10 20 UTC.txt"));
    f.clickLog(EventLogControl::SaveLogAs);
    QCOMPARE(f.logChild<QLabel>(EventLogControl::Note)->text(),
             QStringLiteral("EventLog File Savedas : ") + f.env.path(QStringLiteral("2002 10 20 UTC.txt")));
    f.clickLog(EventLogControl::CloseLog);

    f.clickCapture();
    f.viewItem()->trigger();
    QCOMPARE(f.logChild<QLabel>(EventLogControl::Note)->text(), QStringLiteral("2002/10/20  09:05 AM"));
}

void EventCaptureTest::printedHeaderReadsTheMainWindow()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed (scripts/install-deps installs it)");
    Fixture f;
    f.window->tick();
    f.clickCapture();
    f.viewItem()->trigger();
    const QString pdf = f.env.path(QStringLiteral("log.pdf"));
    f.env.dialogs.copies = 1;
    f.env.dialogs.pdfPath = pdf;
    f.window->setPanelText(Panel::StopWatch, QStringLiteral("Stop watch"));
    f.clickLog(EventLogControl::PrintLog);
    QCOMPARE(f.window->panelText(Panel::StopWatch), QString());

    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(30000));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        lines.append(line.simplified());
    QVERIFY(lines.contains(QStringLiteral("Longitude: W 080.00 Eastern - 4")));
    QVERIFY(lines.contains(QStringLiteral("Sun, October 20, 2002 10:15 PM (local time)")));
    QVERIFY(lines.contains(QStringLiteral("Event: 2002/10/20 22:15:03 22.2508 hours")));
}

void EventCaptureTest::capturesWhileTheLogWindowIsOpenWait()
{
    Fixture f;
    f.window->show();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    const QString ownToolTip = f.capture()->toolTip();
    f.clickCapture();
    QCOMPARE(f.env.readFile(kLog), kExampleItem);
    f.viewItem()->trigger();
    QWidget* form = f.logWindow();
    QVERIFY(form);
    form->activateWindow();
    // The log window is transient for the main window, and a transient window counts as
    // active while its parent is: wait for the log window itself to hold the keyboard.
    QTRY_COMPARE(QApplication::activeWindow(), form);
    QCOMPARE(f.logChild<QLabel>(EventLogControl::Waiting)->text(), QString());

    // F9 to whatever has the focus in the log window, then a capture from outside, a second on.
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->window(), form);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    f.env.clock.advance(1000);
    f.window->tick();
    QVERIFY(f.window->captureFromOutside());
    QTRY_COMPARE(f.env.readFile(kCsv).count('\n'), 4);
    QCOMPARE(f.env.readFile(kLog), kExampleItem);
    QVERIFY(f.env.readFile(kWaiting).startsWith(kExampleItem));
    const QByteArray second = f.env.readFile(kWaiting).mid(kExampleItem.size());
    QVERIFY(second.startsWith("\"Event: 2002/10/20  22:15:04  "));
    QCOMPARE(second.count('"'), 2);
    QCOMPARE(f.window->panelText(Panel::GmtOffset), QStringLiteral("Event Time Logged"));
    QVERIFY(f.env.dialogs.messages.isEmpty());

    // Both windows say how many wait; the documented button stays disabled.
    const QString waitingLine = QStringLiteral("2 events waiting; they go into EventLog at Close Log");
    QCOMPARE(f.logChild<QLabel>(EventLogControl::Waiting)->text(), waitingLine);
    QCOMPARE(f.capture()->toolTip(), ownToolTip + QStringLiteral("\n") + waitingLine);
    QCOMPARE(f.capture()->accessibleDescription(), waitingLine);
    QVERIFY(!f.capture()->isEnabled());

    // Clear Log clears what the window shows, never the records that wait, nor their lines.
    f.clickLog(EventLogControl::ClearLog);
    QCOMPARE(f.env.readFile(kLog), QByteArray("\"\"\r\n"));
    QCOMPARE(f.env.readFile(kWaiting), kExampleItem + second);
    const QByteArray csv = f.env.readFile(kCsv);
    QCOMPARE(csv.count('\n'), 3);
    QVERIFY(csv.startsWith("utc,"));
    QVERIFY(csv.contains(",key"));
    QVERIFY(csv.contains(",remote"));
    QVERIFY(!csv.contains(",button"));
    // Cleared again, they still stay.
    f.clickLog(EventLogControl::ClearLog);
    QCOMPARE(f.env.readFile(kCsv), csv);
    QCOMPARE(f.env.readFile(kWaiting), kExampleItem + second);

    // Close Log: they go into the log, in order, and the button comes back.
    f.clickLog(EventLogControl::CloseLog);
    QVERIFY(!f.logWindow());
    QCOMPARE(f.env.readFile(kLog), QByteArray("\"\"\r\n") + kExampleItem + second);
    QVERIFY(!f.env.exists(kWaiting));
    QVERIFY(f.capture()->isEnabled());
    QCOMPARE(f.capture()->toolTip(), ownToolTip);
    QCOMPARE(f.capture()->accessibleDescription(), QString());
    // They are captures in the log: the log can be viewed again.
    QVERIFY(f.viewItem()->isEnabled());
    f.viewItem()->trigger();
    QCOMPARE(f.logText(), shown(kExampleItem + second));
}

void EventCaptureTest::waitingRecordsReachTheLogAtStart()
{
    // The program ended while records waited: the next start appends them, once.
    Fixture f;
    f.window.reset();
    const QByteArray earlier = quotedItem(kelvora::test::exampleRecordAt("22:15:01"));
    f.env.writeFile(kLog, earlier);
    f.env.writeFile(kWaiting, kExampleItem);
    f.window = std::make_unique<MainWindow>(f.env.platform());
    QCOMPARE(f.env.readFile(kLog), earlier + kExampleItem);
    QVERIFY(!f.env.exists(kWaiting));
    QVERIFY(!f.capture()->toolTip().contains(QStringLiteral("waiting")));
    f.window.reset();
    f.window = std::make_unique<MainWindow>(f.env.platform());
    QCOMPARE(f.env.readFile(kLog), earlier + kExampleItem);

    // Where they cannot go into the log they keep waiting, the main window says so, and a
    // capture waits behind them, so the log keeps the order of the captures.
    f.window.reset();
    f.env.writeFile(kWaiting, kExampleItem);
    QVERIFY(QDir(f.env.dir.path()).mkdir(QStringLiteral("EventLog.moving")));
    f.window = std::make_unique<MainWindow>(f.env.platform());
    QCOMPARE(f.env.readFile(kLog), earlier + kExampleItem);
    QVERIFY(f.capture()->toolTip().endsWith(QStringLiteral("1 event waiting; it goes into EventLog at Close Log")));
    f.window->tick();
    f.clickCapture();
    QCOMPARE(f.env.readFile(kWaiting), kExampleItem + kExampleItem);
    QVERIFY(f.capture()->toolTip().endsWith(QStringLiteral("2 events waiting; they go into EventLog at Close Log")));
    QVERIFY(QDir(f.env.dir.path()).rmdir(QStringLiteral("EventLog.moving")));
    f.env.clock.advance(1000);
    f.window->tick();
    f.clickCapture();
    const QByteArray log = f.env.readFile(kLog);
    QVERIFY(log.startsWith(earlier + kExampleItem + kExampleItem + kExampleItem));
    const QByteArray last = log.mid(earlier.size() + 3 * kExampleItem.size());
    QVERIFY(last.startsWith("\"Event: 2002/10/20  22:15:04  "));
    QCOMPARE(last.count('"'), 2);
    QVERIFY(!f.env.exists(kWaiting));
}

QTEST_MAIN(EventCaptureTest)
#include "tst_eventcapture.moc"
