#include "eventlog/EventLogWindow.h"

#include "ui/Layout.h"
#include "ui/ProgramIcon.h"
#include "ui/MainWindowPort.h"
#include "ui/Text.h"
#include "eventlog/DateStamps.h"
#include "eventlog/EventLogFile.h"
#include "eventlog/LogPrinter.h"
#include "eventlog/LogTextLoader.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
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

// The client area: the width of the window; tall enough to show the whole note label.
constexpr int kClientWidthTwips = 4980;
constexpr int kClientHeightTwips = 2955;

const QString kClearTitle = QStringLiteral("Kelvora");

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, int left)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    placeTwips(button, left, 1800, 1090, 375);
    return button;
}

// A copy of the log saved under a name the user chose: replaced whole, never "EventLog"
// itself (whose quoted items a plain copy would destroy) and never a read-only file.
bool writeCopy(const QString& path, const QString& logFilePath, const QByteArray& bytes)
{
    const QFileInfo target(path);
    if (target.exists()) {
        if (target.canonicalFilePath() == QFileInfo(logFilePath).canonicalFilePath())
            return false;
        if (!(target.permissions() & (QFile::WriteOwner | QFile::WriteUser)))
            return false;
    }
    return replaceFile(path, bytes).ok;
}

}  // namespace

EventLogWindow::EventLogWindow(MainWindowPort& main, const Platform& platform, EventLogState& state,
                               QWidget* parent)
    : ToolWindow(parent, "Form12", QStringLiteral("Event Log"), WindowStyle{.controlBox = false})
    , m_main(main)
    , m_platform(platform)
    , m_state(state)
{
    setWindowIcon(programIcon());
    setClientSizeTwips(kClientWidthTwips, kClientHeightTwips);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    placeTwips(Text1, 83, 120, 4815, 1575);
    Text1->setFont(arialFont(9.75));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text1->setPlainText(QStringLiteral(" "));
    Text1->setAccessibleName(QStringLiteral("Event log records"));
    // Tab leaves the text for the buttons, so the window works from the keyboard alone.
    Text1->setTabChangesFocus(true);

    Command1 = makeButton(this, "Command1", "Close Log", 145);
    Command3 = makeButton(this, "Command3", "Save Log As", 1345);
    Command2 = makeButton(this, "Command2", "Print Log", 2545);
    Command4 = makeButton(this, "Command4", "Clear Log", 3745);
    connect(Command1, &QPushButton::clicked, this, &EventLogWindow::onCloseLog);
    connect(Command3, &QPushButton::clicked, this, &EventLogWindow::onSaveLogAs);
    connect(Command2, &QPushButton::clicked, this, &EventLogWindow::onPrintLog);
    connect(Command4, &QPushButton::clicked, this, &EventLogWindow::onClearLog);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    placeTwips(Label1, 120, 2280, 4695, 615);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setAccessibleDescription(QStringLiteral("When the log was opened and whether it was saved"));
    setTextColor(Label1, systemColor(SystemColor::Highlight));
}

EventLogWindow::~EventLogWindow() = default;

EventLogWindow* EventLogWindow::open(MainWindowPort& main, const Platform& platform, EventLogState& state,
                                     QWidget* parent)
{
    auto* window = new EventLogWindow(main, platform, state, parent);
    QString error;
    const Load load = window->loadLog(&error);
    if (load != Load::Loaded) {
        const QString path = QDir::toNativeSeparators(EventLogFile(platform.programDir).path());
        delete window;
        if (load == Load::Failed)
            platform.dialogs->showMessage(parent, kClearTitle,
                                          QStringLiteral("EventLog cannot be read:\n%1\n(%2).").arg(path, error));
        else
            platform.dialogs->showMessage(parent, kClearTitle, QStringLiteral("EventLog is Clear!"));
        return nullptr;
    }

    main.setCaptureEnabled(false);
    if (state.savedbuttonpushed == 1)
        window->showNote(noteStamp(window->now()));
    else
        window->showNote(noteStamp(window->now()) + QStringLiteral("\nEventLog Not Saved!"));
    window->show();
    return window;
}

EventLogWindow::Load EventLogWindow::loadLog(QString* error)
{
    QTextDocument* document = Text1->document();
    document->clear();
    document->setUndoRedoEnabled(false);
    LogTextLoader loader(document);
    const EventLogFile::ReadResult result =
        EventLogFile(m_platform.programDir).read([&](QByteArrayView text) { loader.feed(text); });
    loader.finish();
    document->setUndoRedoEnabled(true);
    Text1->moveCursor(QTextCursor::Start);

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
    Label1->setText(text);
    // A note too long for the label's lines (the path of a copy saved deep in the folders)
    // can be read whole in its tool tip.
    const QRect room = Label1->contentsRect();
    const QRect needed = QFontMetrics(Label1->font())
                             .boundingRect(QRect(0, 0, room.width(), 100000),
                                           int(Label1->alignment()) | Qt::TextWordWrap, text);
    Label1->setToolTip(needed.height() > room.height() || needed.width() > room.width() ? text : QString());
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
    QString text = Text1->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void EventLogWindow::closeEvent(QCloseEvent* event)
{
    // However the window goes, the capture button comes back with it.
    m_main.setCaptureEnabled(true);
    event->accept();
}

// --- The buttons --------------------------------------------------------------------------

void EventLogWindow::onCloseLog()
{
    close();
}

void EventLogWindow::onClearLog()
{
    const EventLogFile log(m_platform.programDir);
    const FileResult cleared = log.clear();
    if (!cleared.ok) {
        message(QStringLiteral("Event Log"), QStringLiteral("EventLog could not be cleared:\n%1\n(%2).")
                                                 .arg(QDir::toNativeSeparators(log.path()), cleared.error));
        return;
    }
    m_main.setMenuItemEnabled(MenuItem::mnuViewEventLogItem, false);
    m_state.savedbuttonpushed = 0;
    Text1->clear();
    showNote(noteStamp(now()) + QStringLiteral("\nEventLog Cleared"));
    message(QStringLiteral("EventLog Cleared"), QStringLiteral("View Event Log Function Disabled!"));
}

void EventLogWindow::onSaveLogAs()
{
    const Dialogs::SaveFileRequest request{
        QStringLiteral("Save Log File As"),
        QStringLiteral("2002 10 20 UTC"),
        QStringLiteral("txt"),
        {QStringLiteral("Text Files (*.txt)"), QStringLiteral("Rich Text Files (*.rtf)")},
        m_platform.programDir,
    };
    const std::optional<QString> path = m_platform.dialogs->chooseSaveFile(this, request);
    if (!path || path->isEmpty()
        || !writeCopy(*path, EventLogFile(m_platform.programDir).path(), (logText() + QStringLiteral("\r\n")).toUtf8())) {
        showNote(cancelStamp(now()) + QStringLiteral("\nSave function Cancelled!"));
        return;
    }
    m_state.savedbuttonpushed = 1;
    showNote(QStringLiteral("EventLog File Savedas : ") + QDir::toNativeSeparators(*path));
}

void EventLogWindow::onPrintLog()
{
    const std::unique_ptr<PrintJob> job = m_platform.dialogs->setUpPrinter(this, QStringLiteral("Event Log"));
    if (!job)
        return;
    const LogPrintout printout{Text1->toPlainText(), fromAscii(m_main.face().longitude),
                               fromAscii(m_main.face().zone), now()};
    if (!printLog(*job, printout, m_main))
        message(QStringLiteral("Event Log"), QStringLiteral("The event log could not be printed."));
}

}  // namespace kelvora
