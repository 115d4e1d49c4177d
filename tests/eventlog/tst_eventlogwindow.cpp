// The event log window through its buttons, with the dialogs answering as a user would:
// what it shows, the saved file's bytes, the note label, the printed job, and what it does to
// the main window (seen here through a recording stand-in for it).

#include "ui/MainWindowPort.h"
#include "stores/EventLogFile.h"
#include "formats/EventLogRecord.h"
#include "eventlog/EventLogWindow.h"
#include "stores/WaitingEvents.h"
#include "FakeMainWindow.h"
#include "FaultyFileSystem.h"
#include "EventExamples.h"
#include "LayoutChecks.h"
#include "Names.h"
#include "TestPlatform.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using namespace kelvora;
using kelvora::test::nameOf;
using kelvora::test::FaultyFileSystem;
using kelvora::test::FakeMainWindow;
using kelvora::test::TestPlatform;

namespace {

const QString kLog = QStringLiteral("EventLog");

QByteArray record(int n)
{
    return kelvora::test::numberedRecord(n);
}

using kelvora::test::logOf;

// Text1's plain text for joined item bytes: one '\n' per CR LF.
QString shown(const QByteArray& joined)
{
    QString text = QString::fromUtf8(joined);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// The text of a PDF as pdftotext lays it out; pages end with a form feed.
QString pdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each line of text with its blanks at both ends removed and runs of blanks made one.
QStringList simplifiedLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.append(line.simplified());
    return lines;
}

struct Fixture {
    Fixture()
    {
        env.clock.set(2002, 10, 5, 22, 7, 41);
        main.shownFace.longitude = "W 077.50";
        main.shownFace.zone = "Eastern - 4";
    }
    ~Fixture()
    {
        delete window;
    }

    EventLogWindow* open()
    {
        window = EventLogWindow::open(main, platform, state, nullptr);
        return window;
    }

    template <typename T>
    T* child(EventLogControl name) const
    {
        return window ? window->findChild<T*>(nameOf(name)) : nullptr;
    }
    QString text() const { return child<QPlainTextEdit>(EventLogControl::LogText)->toPlainText(); }
    QString note() const { return child<QLabel>(EventLogControl::Note)->text(); }
    void click(EventLogControl button) const { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    void closeLog()
    {
        click(EventLogControl::CloseLog);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TestPlatform env;
    Platform platform = env.platform();
    FakeMainWindow main;
    EventLogState state;
    QPointer<EventLogWindow> window;
};

const QString kNote = QStringLiteral("2002/10/05  10:07 PM");
const QString kCancelNote = QStringLiteral("2002/10/5   10:07 PM\nSave function Cancelled!");

}  // namespace

class EventLogWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheRecords();
    void nothingToShow_data();
    void nothingToShow();
    void unreadableLog();
    void damagedLogShowsWhatIsReadable();
    void largeLogShownExactly();
    void overlongLineIsBroken();
    void closeLogGivesBackTheCaptureButton();
    void waitingRecordsAreCountedAndMovedAtClose();
    void recordsLeftWaitingAreMovedBeforeReading();

    void clearLog();
    void saveLogAs_data();
    void saveLogAs();
    void longSavedPathCanBeReadWhole();
    void typedChangesAreSavedNotLogged();
    void savedStateOutlivesTheWindow();

    void printTwoCopies();
    void printFillsPagesInTurn();
    void printCancelled();
    void aLogInTheUsersDataFolderIsNamedInTheTitle();
    void printFailure();
};

void EventLogWindowTest::aLogInTheUsersDataFolderIsNamedInTheTitle()
{
    Fixture f;
    f.platform.dataBesideProgram = false;
    f.env.writeFile(kLog, logOf(1));
    QVERIFY(f.open());
    // The file that is shown, by its whole path outside the home folder.
    const QString path = QDir::toNativeSeparators(f.env.path(kLog));
    if (path.startsWith(QDir::toNativeSeparators(QDir::homePath()) + QDir::separator()))
        QSKIP("the temporary folder lies in the home folder here");
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Event Log \u2013 ") + path);
}

void EventLogWindowTest::showsTheRecords()
{
    Fixture f;
    const QByteArray log = logOf(3);
    f.env.writeFile(kLog, log);
    QVERIFY(f.open());

    QCOMPARE(f.window->objectName(), QStringLiteral("Form12"));
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Event Log"));
    QVERIFY(f.window->isVisible());
    QVERIFY(!(f.window->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(f.window->windowFlags() & Qt::WindowSystemMenuHint));
    QVERIFY(!(f.window->windowFlags() & Qt::WindowMaximizeButtonHint));
    // The file shown is named for the pointer and for screen readers.
    const QString logPath = QDir::toNativeSeparators(f.env.path(kLog));
    QCOMPARE(f.child<QPlainTextEdit>(EventLogControl::LogText)->toolTip(), logPath);
    QVERIFY(f.child<QPlainTextEdit>(EventLogControl::LogText)->accessibleDescription().contains(logPath));

    // The records one after another, each followed by one empty line, without the quotes.
    QCOMPARE(f.text(), shown(record(0) + record(1) + record(2)));
    QVERIFY(!f.text().contains(QLatin1Char('"')));
    QVERIFY(!f.child<QPlainTextEdit>(EventLogControl::LogText)->isReadOnly());
    QCOMPARE(f.note(), kNote + QStringLiteral("\nEventLog Not Saved!"));
    QVERIFY(!f.main.captureEnabled);
    QCOMPARE(f.env.readFile(kLog), log);

    const QStringList captions{QStringLiteral("Close Log"), QStringLiteral("Save Log As"),
                               QStringLiteral("Print Log"), QStringLiteral("Clear Log")};
    const EventLogControl names[] = {EventLogControl::CloseLog, EventLogControl::SaveLogAs, EventLogControl::PrintLog,
                                     EventLogControl::ClearLog};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.child<QPushButton>(names[i])->text(), captions[i]);
}

void EventLogWindowTest::nothingToShow_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("never captured") << false << QByteArray();
    QTest::newRow("cleared") << true << QByteArray("\"\"\r\n");
    QTest::newRow("empty file") << true << QByteArray();
    QTest::newRow("no item at all") << true << QByteArray("garbage without quotes\r\n");
    QTest::newRow("only blank items") << true << QByteArray("\"\"\r\n\"\r\n\r\n\"\r\n\"  \"\r\n");
}

void EventLogWindowTest::nothingToShow()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, bytes);
    Fixture f;
    if (exists)
        f.env.writeFile(kLog, bytes);
    QVERIFY(!f.open());
    QCOMPARE(f.env.dialogs.messages.size(), 1);
    QCOMPARE(f.env.dialogs.messages.first().text, QStringLiteral("EventLog is Clear!"));
    QVERIFY(f.main.captureEnabled);
    QCOMPARE(f.env.exists(kLog), exists);
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY(widget->objectName() != QStringLiteral("Form12") || !widget->isVisible());
}

void EventLogWindowTest::unreadableLog()
{
    Fixture f;
    QVERIFY(f.env.obstruct(kLog, kelvora::test::Obstacle::Directory));
    QVERIFY(!f.open());
    QCOMPARE(f.env.dialogs.messages.size(), 1);
    QVERIFY(f.env.dialogs.messages.first().text.startsWith(QStringLiteral("EventLog cannot be read:")));
    QVERIFY(f.env.dialogs.messages.first().text.contains(f.env.path(kLog)));
    QVERIFY(f.main.captureEnabled);
}

void EventLogWindowTest::damagedLogShowsWhatIsReadable()
{
    Fixture f;
    // An item cut short, followed by a NUL and a byte that is no UTF-8, then a sound record,
    // and a file that ends inside its last item.
    const QByteArray bytes = quotedItem(record(1)).left(70) + QByteArray("\0\xff junk\r\n", 9)
                             + quotedItem(record(2)) + "\"Event: caf\xc3\xa9";
    f.env.writeFile(kLog, bytes);
    QVERIFY(f.open());
    // The stray bytes come before any closing quote, so they belong to the cut-short item.
    const QString expected = shown(record(1).left(69)) + QChar(0) + QChar(0xFFFD) + QStringLiteral(" junk\n")
                             + shown(record(2)) + QStringLiteral("Event: caf\u00e9");
    QCOMPARE(f.text(), expected);
    QCOMPARE(f.env.readFile(kLog), bytes);
}

void EventLogWindowTest::largeLogShownExactly()
{
    // A long log goes into the text box in pieces; it must come out line for line.
    Fixture f;
    QByteArray bytes = logOf(3000);
    bytes += "\"long lines";
    for (int line = 0; line < 12; ++line) {
        for (int i = 0; i < 500; ++i)
            bytes += " and on";
        bytes += "\r\n";
    }
    bytes += "then lines\r\nwith no empty line\r\n";
    for (int i = 0; i < 1200; ++i)
        bytes += "x\r\n";
    bytes += "\"\r\n";
    f.env.writeFile(kLog, bytes);
    QVERIFY(f.open());
    QCOMPARE(f.text(), shown(kelvora::joinItems(bytes)));

    // Saved without a change, the copy is the joined text and one CR LF more.
    const QString copy = f.env.path(QStringLiteral("copy.txt"));
    f.env.dialogs.savePath = copy;
    f.click(EventLogControl::SaveLogAs);
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kelvora::joinItems(bytes) + "\r\n");
}

void EventLogWindowTest::overlongLineIsBroken()
{
    // No record has a line of thousands of characters; a damaged log may. Such a line is shown
    // in pieces of 4096 characters, nothing lost, so that laying it out cannot hold the window.
    Fixture f;
    const QByteArray run(10000, 'x');
    f.env.writeFile(kLog, "\"" + run + "\"\r\n" + quotedItem(record(1)));
    QVERIFY(f.open());
    const QString x = QStringLiteral("x");
    QCOMPARE(f.text(), x.repeated(4096) + QLatin1Char('\n') + x.repeated(4096) + QLatin1Char('\n')
                           + x.repeated(1808) + shown(record(1)));
}

void EventLogWindowTest::closeLogGivesBackTheCaptureButton()
{
    Fixture f;
    f.env.writeFile(kLog, logOf(1));
    QVERIFY(f.open());
    QVERIFY(!f.main.captureEnabled);
    f.closeLog();
    QVERIFY(f.window.isNull());
    QVERIFY(f.main.captureEnabled);
}

void EventLogWindowTest::waitingRecordsAreCountedAndMovedAtClose()
{
    Fixture f;
    f.env.writeFile(kLog, logOf(1));
    QVERIFY(f.open());
    QLabel* waitingNote = f.child<QLabel>(EventLogControl::Waiting);
    QVERIFY(waitingNote);
    QCOMPARE(waitingNote->text(), QString());
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(waitingNote);
    QCOMPARE(heard->text(QAccessible::Name), QStringLiteral("No events waiting"));

    // Two captures while the window is open; the main window tells it the count.
    const WaitingEvents waiting(f.env.dir.path());
    QVERIFY(waiting.append(record(2)).ok);
    QVERIFY(waiting.append(record(3)).ok);
    f.window->showWaiting(waiting.count());
    QCOMPARE(waitingNote->text(), QStringLiteral("2 events waiting; they go into EventLog at Close Log"));
    QCOMPARE(heard->text(QAccessible::Name), waitingNote->text());
    f.window->showWaiting(1);
    QCOMPARE(waitingNote->text(), QStringLiteral("1 event waiting; it goes into EventLog at Close Log"));
    // The widest count is whole on its line.
    f.window->showWaiting(99999);
    QVERIFY2(test::clippedTexts(f.window).isEmpty(), qPrintable(test::clippedTexts(f.window).join(QLatin1Char('\n'))));
    QCOMPARE(f.env.readFile(kLog), logOf(1));

    f.main.items[MenuItem::ViewEventLog] = false;
    f.closeLog();
    QCOMPARE(f.env.readFile(kLog), logOf(1) + quotedItem(record(2)) + quotedItem(record(3)));
    QVERIFY(!f.env.exists(QStringLiteral("EventLog.waiting")));
    QVERIFY(f.main.captureEnabled);
    QVERIFY(f.main.isMenuItemEnabled(MenuItem::ViewEventLog));
    QVERIFY(f.env.dialogs.messages.isEmpty());
}

void EventLogWindowTest::recordsLeftWaitingAreMovedBeforeReading()
{
    // Records left waiting (the program ended with the window open, or their move failed)
    // reach the log before the window reads it, and are shown.
    Fixture f;
    f.env.writeFile(kLog, logOf(1));
    f.env.writeFile(QStringLiteral("EventLog.waiting"), quotedItem(record(2)));
    QVERIFY(f.open());
    QCOMPARE(f.env.readFile(kLog), logOf(1) + quotedItem(record(2)));
    QCOMPARE(f.text(), shown(record(0) + record(2)));
    QCOMPARE(f.child<QLabel>(EventLogControl::Waiting)->text(), QString());
    QVERIFY(!f.env.exists(QStringLiteral("EventLog.waiting")));
}

// --- Clear Log ----------------------------------------------------------------------------

void EventLogWindowTest::clearLog()
{
    Fixture f;
    f.env.writeFile(kLog, logOf(2));
    f.state.logSavedAs = 1;
    QVERIFY(f.open());
    QCOMPARE(f.note(), kNote);

    f.click(EventLogControl::ClearLog);
    QCOMPARE(f.env.readFile(kLog), QByteArray("\"\"\r\n"));
    QCOMPARE(f.text(), QString());
    QCOMPARE(f.main.isMenuItemEnabled(MenuItem::ViewEventLog), false);
    QCOMPARE(f.state.logSavedAs, qint16(0));
    QCOMPARE(f.note(), kNote + QStringLiteral("\nEventLog Cleared"));
    QCOMPARE(f.env.dialogs.messages.size(), 1);
    QCOMPARE(f.env.dialogs.messages.first().title, QStringLiteral("EventLog Cleared"));
    QCOMPARE(f.env.dialogs.messages.first().text, QStringLiteral("View Event Log Function Disabled!"));
    // The window stays, and so does the disabled capture button.
    QVERIFY(f.window && f.window->isVisible());
    QVERIFY(!f.main.captureEnabled);
}

// --- Save Log As --------------------------------------------------------------------------

void EventLogWindowTest::saveLogAs_data()
{
    QTest::addColumn<QString>("answer");  // the file name chosen, relative to the program directory
    QTest::addColumn<bool>("saved");

    QTest::newRow("a text file") << "night.txt" << true;
    QTest::newRow("the rich text entry: plain text too") << "night.rtf" << true;
    QTest::newRow("over an older copy") << "older.txt" << true;
    QTest::newRow("cancelled") << QString() << false;
    QTest::newRow("a folder that does not exist") << "missing/night.txt" << false;
    QTest::newRow("a read-only file") << "readonly.txt" << false;
    QTest::newRow("the log itself") << "EventLog" << false;
}

void EventLogWindowTest::saveLogAs()
{
    QFETCH(QString, answer);
    QFETCH(bool, saved);
    Fixture f;
    const QByteArray log = logOf(2);
    f.env.writeFile(kLog, log);
    f.env.writeFile(QStringLiteral("older.txt"), "old copy\r\n");
    f.env.writeFile(QStringLiteral("readonly.txt"), "kept\r\n");
    // A read-only file for root as for any user: the fault-injecting file system's.
    std::optional<FaultyFileSystem> readOnly;
    if (answer == QLatin1String("readonly.txt")) {
        readOnly.emplace();
        readOnly->add(FaultyFileSystem::Kind::PermissionDenied, f.env.path(QStringLiteral("readonly.txt")));
    }

    const QString path = answer.isEmpty() ? QString() : f.env.path(answer);
    if (!path.isEmpty())
        f.env.dialogs.savePath = path;
    QVERIFY(f.open());
    f.click(EventLogControl::SaveLogAs);

    // What the dialog was asked.
    QCOMPARE(f.env.dialogs.saveDialogs, 1);
    const Dialogs::SaveFileRequest& request = f.env.dialogs.lastSaveRequest;
    QCOMPARE(request.title, QStringLiteral("Save Log File As"));
    QCOMPARE(request.proposedName, QStringLiteral("2002 10 20 UTC"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("txt"));
    // The documented two types, then the list of captures with millisecond times.
    QCOMPARE(request.filters, (QStringList{QStringLiteral("Text Files (*.txt)"), QStringLiteral("Rich Text Files (*.rtf)"),
                                           QStringLiteral("Comma-Separated Values, millisecond times (*.csv)")}));
    QCOMPARE(request.directory, f.env.dir.path());

    QCOMPARE(f.env.readFile(kLog), log);
    if (saved) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), record(0) + record(1) + "\r\n");
        QCOMPARE(f.note(), QStringLiteral("EventLog File Savedas : ") + path);
        QCOMPARE(f.state.logSavedAs, qint16(1));
    } else {
        QCOMPARE(f.note(), kCancelNote);
        QCOMPARE(f.state.logSavedAs, qint16(0));
        QCOMPARE(f.env.readFile(QStringLiteral("readonly.txt")), QByteArray("kept\r\n"));
        QVERIFY(!f.env.exists(QStringLiteral("missing")));
    }
    QCOMPARE(f.text(), shown(record(0) + record(1)));
}

void EventLogWindowTest::longSavedPathCanBeReadWhole()
{
    // The note label has three lines; a copy saved deep in the folders is named in full in
    // its tool tip, a short note needs none.
    Fixture f;
    f.env.writeFile(kLog, logOf(1));
    QVERIFY(f.open());
    QCOMPARE(f.child<QLabel>(EventLogControl::Note)->toolTip(), QString());

    const QString deep = QStringLiteral("observing/%1/%2/%3").arg(QString(60, QLatin1Char('a')),
                                                                   QString(60, QLatin1Char('b')),
                                                                   QString(60, QLatin1Char('c')));
    QVERIFY(QDir(f.env.dir.path()).mkpath(deep));
    const QString path = f.env.path(deep + QStringLiteral("/2002 10 20 UTC.txt"));
    f.env.dialogs.savePath = path;
    f.click(EventLogControl::SaveLogAs);
    const QString note = QStringLiteral("EventLog File Savedas : ") + path;
    QCOMPARE(f.note(), note);
    QCOMPARE(f.child<QLabel>(EventLogControl::Note)->toolTip(), note);

    f.env.dialogs.savePath = f.env.path(QStringLiteral("a.txt"));
    f.click(EventLogControl::SaveLogAs);
    QCOMPARE(f.child<QLabel>(EventLogControl::Note)->toolTip(), QString());
}

void EventLogWindowTest::typedChangesAreSavedNotLogged()
{
    Fixture f;
    const QByteArray log = logOf(1);
    f.env.writeFile(kLog, log);
    QVERIFY(f.open());
    auto* logText = f.child<QPlainTextEdit>(EventLogControl::LogText);
    logText->setFocus();
    logText->moveCursor(QTextCursor::End);
    QTest::keyClicks(logText, QStringLiteral("Meteor seen"));
    QTest::keyClick(logText, Qt::Key_Return);
    QTest::keyClicks(logText, QStringLiteral("low in the east"));

    const QString copy = f.env.path(QStringLiteral("notes.txt"));
    f.env.dialogs.savePath = copy;
    f.click(EventLogControl::SaveLogAs);
    QFile file(copy);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), record(0) + "Meteor seen\r\nlow in the east\r\n");
    QCOMPARE(f.env.readFile(kLog), log);

    // The print shows the typed lines as well.
    const QString pdf = f.env.path(QStringLiteral("notes.pdf"));
    f.env.dialogs.copies = 1;
    f.env.dialogs.pdfPath = pdf;
    f.click(EventLogControl::PrintLog);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed (scripts/install-deps installs it)");
    const QStringList lines = simplifiedLines(pdfText(pdf));
    QVERIFY(lines.contains(QStringLiteral("Meteor seen")));
    QVERIFY(lines.contains(QStringLiteral("low in the east")));
}

void EventLogWindowTest::savedStateOutlivesTheWindow()
{
    Fixture f;
    f.env.writeFile(kLog, logOf(1));
    QVERIFY(f.open());
    QCOMPARE(f.note(), kNote + QStringLiteral("\nEventLog Not Saved!"));
    f.env.dialogs.savePath = f.env.path(QStringLiteral("copy.txt"));
    f.click(EventLogControl::SaveLogAs);
    f.closeLog();

    // New captures do not change it: the note shows only the date-time.
    QVERIFY(EventLogFile(f.env.dir.path()).append(record(7)).ok);
    f.env.clock.set(2002, 10, 6, 0, 5, 0);
    QVERIFY(f.open());
    QCOMPARE(f.note(), QStringLiteral("2002/10/06  12:05 AM"));
    QCOMPARE(f.text(), shown(record(0) + record(7)));

    // Clear Log forgets it.
    f.click(EventLogControl::ClearLog);
    f.closeLog();
    QVERIFY(EventLogFile(f.env.dir.path()).append(record(8)).ok);
    f.env.clock.set(2002, 10, 6, 12, 30, 0);
    QVERIFY(f.open());
    QCOMPARE(f.note(), QStringLiteral("2002/10/06  12:30 PM\nEventLog Not Saved!"));
    QCOMPARE(f.text(), shown(record(8)));

    // A cancelled save does not set it.
    f.env.dialogs.savePath.reset();
    f.click(EventLogControl::SaveLogAs);
    f.closeLog();
    QVERIFY(f.open());
    QVERIFY(f.note().endsWith(QStringLiteral("\nEventLog Not Saved!")));
}

// --- Print Log ----------------------------------------------------------------------------

void EventLogWindowTest::printTwoCopies()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed (scripts/install-deps installs it)");
    Fixture f;
    f.env.writeFile(kLog, logOf(2));
    QVERIFY(f.open());
    const QString pdf = f.env.path(QStringLiteral("log.pdf"));
    f.env.dialogs.copies = 2;
    f.env.dialogs.pdfPath = pdf;
    f.click(EventLogControl::PrintLog);
    QCOMPARE(f.env.dialogs.printDialogs, 1);

    // "Printing" at the start of each copy, emptied at the end of the job.
    QCOMPARE(f.main.panelHistory[Panel::StopWatch],
             (QStringList{QStringLiteral("Printing"), QStringLiteral("Printing"), QString()}));
    QVERIFY(f.env.dialogs.messages.isEmpty());

    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "the job made no readable PDF");
    QCOMPARE(text.count(QLatin1Char('\f')), 1);  // both copies fit on one page
    const QStringList lines = simplifiedLines(text);

    // One copy's lines in order: the header, then the records.
    const QStringList copy{
        QStringLiteral("Kelvora"),
        QStringLiteral("Sat, October 5, 2002 10:07 PM (local time)"),
        QStringLiteral("Longitude: W 077.50 Eastern - 4"),
        QStringLiteral("==================="),
        QStringLiteral("|| Event Time Capture ||"),
        QStringLiteral("==================="),
        QStringLiteral("Event: 2002/10/20 22:15:00 22.2508 hours"),
        QStringLiteral("2002/10/21 UTC 02:15:03 UTC 02.2508 hours"),
        QStringLiteral("JD 2452568.59378472"),
        QStringLiteral("04h 12m 30s GST"),
        QStringLiteral("22h 52m 30s LST"),
        QStringLiteral("---------------------------- End Event ----------------------------"),
        QStringLiteral("Event: 2002/10/20 22:15:01 22.2508 hours"),
        QStringLiteral("JD 2452568.59378473"),
        QStringLiteral("---------------------------- End Event ----------------------------"),
    };
    qsizetype at = 0;
    for (int n = 0; n < 2; ++n) {
        for (const QString& expected : copy) {
            const qsizetype found = lines.indexOf(expected, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("copy %1: no \"%2\" after line %3").arg(n + 1).arg(expected).arg(at)));
            at = found + 1;
        }
    }
    QCOMPARE(lines.count(QStringLiteral("Kelvora")), 2);

    // The header's columns (pdftotext makes runs of blanks one): the title box stands right of
    // the longitude's start, the zone right of the longitude, and the records at the margin.
    const QStringList raw = text.split(QLatin1Char('\n'));
    const auto columnOf = [&](const QString& needle) {
        for (const QString& line : raw)
            if (line.contains(needle))
                return line.indexOf(needle);
        return qsizetype(-1);
    };
    QVERIFY(columnOf(QStringLiteral("Longitude:")) > 0);
    QVERIFY(columnOf(QStringLiteral("|| Event")) > columnOf(QStringLiteral("Longitude:")));
    QVERIFY(columnOf(QStringLiteral("Eastern - 4")) > columnOf(QStringLiteral("W 077.50")));
    QVERIFY(columnOf(QStringLiteral("Event: 2002")) < columnOf(QStringLiteral("Longitude:")));
}

void EventLogWindowTest::printFillsPagesInTurn()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed (scripts/install-deps installs it)");
    Fixture f;
    f.env.writeFile(kLog, logOf(40));
    QVERIFY(f.open());
    const QString pdf = f.env.path(QStringLiteral("long.pdf"));
    f.env.dialogs.copies = 1;
    f.env.dialogs.pdfPath = pdf;
    f.click(EventLogControl::PrintLog);
    const QString text = pdfText(pdf);
    const QStringList lines = simplifiedLines(text);
    // 40 records of seven lines fill several pages; every record is there, in order.
    QVERIFY(text.count(QLatin1Char('\f')) >= 3);
    QCOMPARE(lines.count(QStringLiteral("---------------------------- End Event ----------------------------")), 40);
    qsizetype at = 0;
    for (int i = 0; i < 40; ++i) {
        const QString jd = QStringLiteral("JD 2452568.%1").arg(59378472 + i);
        const qsizetype found = lines.indexOf(jd, at);
        QVERIFY2(found >= 0, qPrintable(jd));
        at = found + 1;
    }
}

void EventLogWindowTest::printCancelled()
{
    Fixture f;
    f.env.writeFile(kLog, logOf(1));
    QVERIFY(f.open());
    const QString pdf = f.env.path(QStringLiteral("never.pdf"));
    f.env.dialogs.pdfPath = pdf;
    f.env.dialogs.copies.reset();
    const QString noteBefore = f.note();
    f.click(EventLogControl::PrintLog);
    QCOMPARE(f.env.dialogs.printDialogs, 1);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(f.main.panelHistory[Panel::StopWatch].isEmpty());
    QVERIFY(f.env.dialogs.messages.isEmpty());
    QCOMPARE(f.note(), noteBefore);
}

void EventLogWindowTest::printFailure()
{
    Fixture f;
    f.env.writeFile(kLog, logOf(1));
    QVERIFY(f.open());
    f.env.dialogs.copies = 1;
    f.env.dialogs.pdfPath = f.env.path(QStringLiteral("no/such/folder/log.pdf"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".*")));
    f.click(EventLogControl::PrintLog);
    QCOMPARE(f.main.panelText(Panel::StopWatch), QString());
    QCOMPARE(f.env.dialogs.messages.size(), 1);
    QCOMPARE(f.env.dialogs.messages.first().text, QStringLiteral("The event log could not be printed."));
}

QTEST_MAIN(EventLogWindowTest)
#include "tst_eventlogwindow.moc"
