#include "eventlog/EventLogWindow.h"

#include "ui/Layout.h"
#include "ui/MainWindowPort.h"
#include "eventlog/DateStamps.h"
#include "eventlog/EventLogFile.h"
#include "eventlog/LogPrinter.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "ui/SystemColors.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace kelvora {

namespace {

// The client area: the width of the window; tall enough to show the whole note label.
constexpr int kClientWidthTwips = 4980;
constexpr int kClientHeightTwips = 2955;

const QString kClearTitle = QStringLiteral("Kelvora");

// Puts the joined item texts into the text box's document as they are read, so a large log
// is never held in memory twice. The text is decoded as UTF-8, the desktop's 8-bit text; each
// CR LF (or a lone CR or LF) ends a line.
//
// Line ends become line breaks inside a paragraph, and a paragraph ends after every few
// records: a document with one paragraph per line of a large log costs several times the
// memory and time. The box shows and edits the lines alike, and its plain text has a line
// end at each of them.
class LogTextLoader {
public:
    explicit LogTextLoader(QTextDocument* document)
        : m_cursor(document)
    {
        m_buffer.reserve(kFlushChars + 1024);
    }

    void feed(QByteArrayView bytes)
    {
        const QString text = m_decoder.decode(bytes);
        const QChar* data = text.constData();
        const qsizetype size = text.size();
        qsizetype start = 0;
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = data[i].unicode();
            if (c != u'\r' && c != u'\n') {
                if (!m_hasContent && !data[i].isSpace() && c != 0)
                    m_hasContent = true;
                continue;
            }
            append(data + start, i - start);
            start = i + 1;
            if (c == u'\n' && m_pendingCr) {
                m_pendingCr = false;  // the LF of a CR LF
                continue;
            }
            m_pendingCr = c == u'\r';
            lineEnd();
        }
        append(data + start, size - start);
        if (m_buffer.size() >= kFlushChars)
            flush();
    }

    void finish()
    {
        const QString rest = m_decoder.decode(QByteArrayView());
        append(rest.constData(), rest.size());
        flush();
    }

    bool hasContent() const { return m_hasContent; }

private:
    static constexpr qsizetype kFlushChars = 128 * 1024;
    static constexpr int kLinesPerParagraph = 56;        // eight records
    static constexpr int kMostLinesPerParagraph = 512;   // for a log without empty lines
    static constexpr qsizetype kMostCharsPerParagraph = 32 * 1024;
    static constexpr qsizetype kMostCharsPerLine = 4096;

    // A line longer than any the program writes, found only in a damaged log, is broken up:
    // laying out one enormous line would hold the window for minutes.
    void append(const QChar* data, qsizetype count)
    {
        if (count <= 0)
            return;
        m_pendingCr = false;
        while (count > 0) {
            if (m_lineChars >= kMostCharsPerLine)
                lineEnd();
            qsizetype take = std::min(count, kMostCharsPerLine - m_lineChars);
            if (take < count && take > 1 && data[take - 1].isHighSurrogate())
                --take;  // never between the two halves of a character
            m_buffer.append(data, take);
            m_lineChars += take;
            m_paragraphChars += take;
            data += take;
            count -= take;
        }
    }

    void lineEnd()
    {
        ++m_paragraphLines;
        const bool recordEnded = m_lineChars == 0;
        if ((recordEnded && m_paragraphLines >= kLinesPerParagraph) || m_paragraphLines >= kMostLinesPerParagraph
            || m_paragraphChars >= kMostCharsPerParagraph) {
            m_buffer.append(QChar::ParagraphSeparator);
            m_paragraphLines = 0;
            m_paragraphChars = 0;
        } else {
            m_buffer.append(QChar::LineSeparator);
        }
        m_lineChars = 0;
    }

    void flush()
    {
        if (m_buffer.isEmpty())
            return;
        m_cursor.insertText(m_buffer);
        m_buffer.resize(0);
    }

    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QTextCursor m_cursor;
    QString m_buffer;
    bool m_pendingCr = false;
    bool m_hasContent = false;
    qsizetype m_lineChars = 0;
    qsizetype m_paragraphChars = 0;
    int m_paragraphLines = 0;
};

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
    setWindowIcon(QIcon(QStringLiteral(":/kelvora.svg")));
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
        window->Label1->setText(noteStamp(window->now()));
    else
        window->Label1->setText(noteStamp(window->now()) + QStringLiteral("\nEventLog Not Saved!"));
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
    Label1->setText(noteStamp(now()) + QStringLiteral("\nEventLog Cleared"));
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
        Label1->setText(cancelStamp(now()) + QStringLiteral("\nSave function Cancelled!"));
        return;
    }
    m_state.savedbuttonpushed = 1;
    Label1->setText(QStringLiteral("EventLog File Savedas : ") + QDir::toNativeSeparators(*path));
}

void EventLogWindow::onPrintLog()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Event Log"));
    const std::optional<int> copies = m_platform.dialogs->setUpPrinter(this, printer);
    if (!copies)
        return;
    const LogPrintout printout{Text1->toPlainText(), m_main.labelText(FaceLabel::Label14),
                               m_main.labelText(FaceLabel::Label5), now()};
    if (!printLog(printer, printout, *copies, m_main))
        message(QStringLiteral("Event Log"), QStringLiteral("The event log could not be printed."));
}

}  // namespace kelvora
