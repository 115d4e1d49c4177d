#include "eventlog/EventLogWindow.h"

#include "ui/Layout.h"
#include "ui/ProgramIcon.h"
#include "ui/MainWindowPort.h"
#include "ui/Text.h"
#include "eventlog/DateStamps.h"
#include "stores/EventCsvFile.h"
#include "formats/EventCsv.h"
#include "stores/EventLogFile.h"
#include "eventlog/LogPrinter.h"
#include "eventlog/LogTextLoader.h"
#include "stores/WaitingEvents.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/UserFiles.h"
#include "ui/SystemColors.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace kelvora {

namespace {

// The client area: the width of the window; tall enough to show the whole note label and,
// below it, the line that counts the waiting events.
constexpr int kClientWidthTwips = 4980;
constexpr int kClientHeightTwips = 3210;

const QString kClearTitle = QStringLiteral("Kelvora");


QPushButton* makeButton(QWidget* parent, EventLogControl name, const char* caption, int left)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(nameOf(name));
    placeTwips(button, left, 1800, 1090, 375);
    return button;
}

// A path in the user's home folder as ~/..., the way a title bar has room for it.
QString homeShortened(const QString& path)
{
    const QString home = QDir::toNativeSeparators(QDir::homePath());
    if (home.size() > 1 && path.startsWith(home + QDir::separator()))
        return QStringLiteral("~") + path.mid(home.size());
    return path;
}

}  // namespace

EventLogWindow::EventLogWindow(MainWindowPort& main, const Platform& platform, EventLogState& state,
                               QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(EventLogControl::Window).data(), QStringLiteral("Event Log"), WindowStyle{.controlBox = false})
    , m_main(main)
    , m_platform(platform)
    , m_state(state)
{
    setWindowIcon(programIcon());
    setClientSizeTwips(kClientWidthTwips, kClientHeightTwips);

    m_logText = new QPlainTextEdit(this);
    m_logText->setObjectName(nameOf(EventLogControl::LogText));
    placeTwips(m_logText, 83, 120, 4815, 1575);
    m_logText->setFont(arialFont(9.75));
    m_logText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_logText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_logText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_logText->setPlainText(QStringLiteral(" "));
    m_logText->setAccessibleName(QStringLiteral("Event log records"));
    // The file shown; where the files follow the user, the title names it too.
    const QString logPath = QDir::toNativeSeparators(EventLogFile(platform.dataDir).path());
    m_logText->setToolTip(logPath);
    m_logText->setAccessibleDescription(QStringLiteral("The records of ") + logPath);
    if (!platform.dataBesideProgram)
        setWindowTitle(QStringLiteral("Event Log \u2013 ") + homeShortened(logPath));
    // Tab leaves the text for the buttons, so the window works from the keyboard alone; the
    // keyboard starts in the text.
    m_logText->setTabChangesFocus(true);
    m_logText->setFocus(Qt::OtherFocusReason);

    m_closeButton = makeButton(this, EventLogControl::CloseLog, "Close Log", 145);
    m_saveAsButton = makeButton(this, EventLogControl::SaveLogAs, "Save Log As", 1345);
    m_printButton = makeButton(this, EventLogControl::PrintLog, "Print Log", 2545);
    m_clearButton = makeButton(this, EventLogControl::ClearLog, "Clear Log", 3745);
    connect(m_closeButton, &QPushButton::clicked, this, &EventLogWindow::onCloseLog);
    connect(m_saveAsButton, &QPushButton::clicked, this, &EventLogWindow::onSaveLogAs);
    connect(m_printButton, &QPushButton::clicked, this, &EventLogWindow::onPrintLog);
    connect(m_clearButton, &QPushButton::clicked, this, &EventLogWindow::onClearLog);

    m_noteLabel = new QLabel(this);
    m_noteLabel->setObjectName(nameOf(EventLogControl::Note));
    placeTwips(m_noteLabel, 120, 2280, 4695, 615);
    m_noteLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_noteLabel->setWordWrap(true);
    m_noteLabel->setAccessibleDescription(QStringLiteral("When the log was opened and whether it was saved"));
    setTextColor(m_noteLabel, systemColor(SystemColor::Highlight));

    m_waitingNote = new QLabel(this);
    m_waitingNote->setObjectName(nameOf(EventLogControl::Waiting));
    placeTwips(m_waitingNote, 120, 2910, 4695, 255);
    m_waitingNote->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_waitingNote->setAccessibleDescription(
        QStringLiteral("Events captured while this window is open, which go into EventLog when it closes"));
    setTextColor(m_waitingNote, systemColor(SystemColor::Highlight));
}

QString EventLogWindow::waitingText(int count)
{
    if (count <= 0)
        return {};
    if (count == 1)
        return QStringLiteral("1 event waiting; it goes into EventLog at Close Log");
    return QStringLiteral("%1 events waiting; they go into EventLog at Close Log").arg(count);
}

void EventLogWindow::showWaiting(int count)
{
    const QString text = waitingText(count);
    m_waitingNote->setText(text);
    m_waitingNote->setAccessibleName(text.isEmpty() ? QStringLiteral("No events waiting") : text);
}

EventLogWindow::~EventLogWindow() = default;

EventLogWindow* EventLogWindow::open(MainWindowPort& main, const Platform& platform, EventLogState& state,
                                     QWidget* parent)
{
    // Records that wait from an earlier opening (their move failed, or the program ended
    // before it) reach the log before it is read.
    const WaitingEvents waiting(platform.dataDir);
    if (waiting.count() > 0)
        waiting.moveIntoLog();

    auto* window = new EventLogWindow(main, platform, state, parent);
    QString error;
    const Load load = window->loadLog(&error);
    if (load != Load::Loaded) {
        const QString path = QDir::toNativeSeparators(EventLogFile(platform.dataDir).path());
        delete window;
        if (load == Load::Failed)
            platform.dialogs->showMessage(parent, kClearTitle,
                                          QStringLiteral("EventLog cannot be read:\n%1\n(%2).").arg(path, error));
        else
            platform.dialogs->showMessage(parent, kClearTitle, QStringLiteral("EventLog is Clear!"));
        return nullptr;
    }

    main.setCaptureEnabled(false);
    window->m_csvLengthAtOpen = EventCsvFile(platform.dataDir).length();
    window->showWaiting(waiting.count());
    if (state.logSavedAs == 1)
        window->showNote(noteStamp(window->now()));
    else
        window->showNote(noteStamp(window->now()) + QStringLiteral("\nEventLog Not Saved!"));
    window->show();
    if (!state.newCsvOffered && EventCsvFile(platform.dataDir).exists()
        && EventCsvFile(platform.dataDir).layout() != clock::kNewestEventCsvLayout) {
        state.newCsvOffered = true;
        window->offerNewCsv();
    }
    return window;
}

void EventLogWindow::offerNewCsv()
{
    // A file begun by an earlier version keeps its columns: its lines stay readable by what
    // reads it, and the new columns wait for a new file, begun only on the user's word.
    const EventCsvFile csv(m_platform.dataDir);
    const QString newName = QStringLiteral("EventLog-%1.csv").arg(now().date().toString(Qt::ISODate));
    // A file of the timing layout lacks only the apparent sidereal times; older ones lack more.
    const QString missing = csv.layout() == clock::EventCsvLayout::Timing
        ? QStringLiteral("the apparent sidereal times and UT1 \u2212 UTC")
        : QStringLiteral("the personal equation, the corrected time, the target observed and its barycentric times");
    const QString question = QStringLiteral(
        "EventLog.csv was begun by an earlier version of Kelvora: its lines have no columns for %1.\n\n"
        "Begin a new EventLog.csv? The old one is kept beside it as %2, and EventLog stays as it is.")
                                 .arg(missing, newName);
    if (!m_platform.dialogs->askYesNo(this, QStringLiteral("Event Log"), question))
        return;
    const EventCsvFile::MovedAside moved = csv.moveAside(now().date());
    if (!moved.result.ok) {
        message(QStringLiteral("Event Log"), QStringLiteral("EventLog.csv could not be renamed:\n%1\n(%2).\n"
                                                            "It keeps its columns.")
                                                 .arg(QDir::toNativeSeparators(csv.path()), moved.result.error));
        return;
    }
    // Its lines went with it: Clear Log has none of them left to clear.
    m_csvLengthAtOpen = 0;
    message(QStringLiteral("Event Log"), QStringLiteral("EventLog.csv is now %1. The next capture begins a new "
                                                        "EventLog.csv with every column.")
                                             .arg(moved.newName));
}

EventLogWindow::Load EventLogWindow::loadLog(QString* error)
{
    QTextDocument* document = m_logText->document();
    document->clear();
    document->setUndoRedoEnabled(false);
    LogTextLoader loader(document);
    const EventLogFile::ReadResult result =
        EventLogFile(m_platform.dataDir).read([&](QByteArrayView text) { loader.feed(text); });
    loader.finish();
    document->setUndoRedoEnabled(true);
    m_logText->moveCursor(QTextCursor::Start);

    switch (result.status) {
    case EventLogFile::ReadStatus::Missing:
        return Load::Missing;
    case EventLogFile::ReadStatus::Failed:
        *error = result.error;
        return Load::Failed;
    case EventLogFile::ReadStatus::Read:
        break;
    }
    return loader.hasContent() ? Load::Loaded : Load::Empty;
}

void EventLogWindow::showNote(const QString& text)
{
    m_noteLabel->setText(text);
    // A note too long for the label's lines (the path of a copy saved deep in the folders)
    // can be read whole in its tool tip.
    const QRect room = m_noteLabel->contentsRect();
    const QRect needed = QFontMetrics(m_noteLabel->font())
                             .boundingRect(QRect(0, 0, room.width(), 100000),
                                           int(m_noteLabel->alignment()) | Qt::TextWordWrap, text);
    m_noteLabel->setToolTip(needed.height() > room.height() || needed.width() > room.width() ? text : QString());
}

QDateTime EventLogWindow::now() const
{
    return m_platform.clock->now();
}

void EventLogWindow::message(const QString& title, const QString& text)
{
    m_platform.dialogs->showMessage(this, title, text);
}

QString EventLogWindow::logText() const
{
    QString text = m_logText->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void EventLogWindow::closeEvent(QCloseEvent* event)
{
    // However the window goes, the records captured while it was open go into the log, and
    // the capture button comes back.
    const WaitingEvents waiting(m_platform.dataDir);
    if (waiting.count() > 0) {
        const FileResult moved = waiting.moveIntoLog();
        // They are captures that reached the log, as if taken now: it can be viewed again,
        // also after a Clear Log.
        if (moved.ok)
            m_main.setMenuItemEnabled(MenuItem::ViewEventLog, true);
        else
            message(QStringLiteral("Event Log"),
                    QStringLiteral("The events captured while the log was open could not be added to\n%1\n(%2).\n"
                                   "They are kept in\n%3\nand are added at the next capture or start.")
                        .arg(QDir::toNativeSeparators(waiting.logPath()), moved.error,
                             QDir::toNativeSeparators(waiting.path())));
    }
    m_main.setCaptureEnabled(true);
    event->accept();
    emit closed();
}

// --- The buttons --------------------------------------------------------------------------

void EventLogWindow::onCloseLog()
{
    close();
}

void EventLogWindow::onClearLog()
{
    const EventLogFile log(m_platform.dataDir);
    const FileResult cleared = log.clear();
    if (!cleared.ok) {
        message(QStringLiteral("Event Log"), QStringLiteral("EventLog could not be cleared:\n%1\n(%2).")
                                                 .arg(QDir::toNativeSeparators(log.path()), cleared.error));
        return;
    }
    // The list of captures beside the log goes with it, down to its header; the lines of the
    // captures still waiting stay, as their records do.
    const EventCsvFile csv(m_platform.dataDir);
    const FileResult csvCleared = csv.clearBefore(m_csvLengthAtOpen);
    m_main.setMenuItemEnabled(MenuItem::ViewEventLog, false);
    m_state.logSavedAs = 0;
    m_logText->clear();
    showNote(noteStamp(now()) + QStringLiteral("\nEventLog Cleared"));
    message(QStringLiteral("EventLog Cleared"), QStringLiteral("View Event Log Function Disabled!"));
    if (!csvCleared.ok)
        message(QStringLiteral("Event Log"), QStringLiteral("EventLog.csv could not be cleared:\n%1\n(%2).")
                                                 .arg(QDir::toNativeSeparators(csv.path()), csvCleared.error));
}

void EventLogWindow::onSaveLogAs()
{
    const Dialogs::SaveFileRequest request{
        QStringLiteral("Save Log File As"),
        QStringLiteral("2002 10 20 UTC"),
        QStringLiteral("txt"),
        {QStringLiteral("Text Files (*.txt)"), QStringLiteral("Rich Text Files (*.rtf)"),
         QStringLiteral("Comma-Separated Values, millisecond times (*.csv)")},
        m_platform.dataDir,
    };
    const std::optional<QString> path = m_platform.dialogs->chooseSaveFile(this, request);
    // A name ending in .csv saves a copy of "EventLog.csv"; any other, the text shown.
    const EventCsvFile csv(m_platform.dataDir);
    const bool asCsv = path && path->endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    const std::optional<QByteArray> bytes
        = asCsv ? csv.readAll() : std::optional<QByteArray>((logText() + QStringLiteral("\r\n")).toUtf8());
    if (!path || path->isEmpty() || !bytes
        || (asCsv && QFileInfo(*path).canonicalFilePath() == QFileInfo(csv.path()).canonicalFilePath())
        || !saveUserFile(*path, *bytes, EventLogFile(m_platform.dataDir).path()).ok) {
        showNote(cancelStamp(now()) + QStringLiteral("\nSave function Cancelled!"));
        return;
    }
    m_state.logSavedAs = 1;
    showNote(QStringLiteral("EventLog File Savedas : ") + QDir::toNativeSeparators(*path));
}

void EventLogWindow::onPrintLog()
{
    const std::unique_ptr<PrintJob> job = m_platform.dialogs->setUpPrinter(this, QStringLiteral("Event Log"));
    if (!job)
        return;
    const LogPrintout printout{m_logText->toPlainText(), fromAscii(m_main.face().longitude),
                               fromAscii(m_main.face().zone), now()};
    if (!printLog(*job, printout, m_main))
        message(QStringLiteral("Event Log"), QStringLiteral("The event log could not be printed."));
}

}  // namespace kelvora
