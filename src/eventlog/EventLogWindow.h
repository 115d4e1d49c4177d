#pragma once

#include "ui/ToolWindow.h"
#include "platform/Platform.h"

#include <string_view>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kelvora {

class MainWindowPort;

// What the log window remembers from one opening to the next, for as long as the program runs.
struct EventLogState {
    // 1 after a successful Save Log As, 0 at start and after Clear Log.
    qint16 logSavedAs = 0;
    // Whether the window offered, in this run of the program, to begin a new "EventLog.csv" in
    // place of one an earlier version began.
    bool newCsvOffered = false;
};

// The window and its controls, named by what they are; objectName() keeps the documented name.
enum class EventLogControl {
    Window,     // Form12
    LogText,    // Text1: the records, and notes typed beside them
    CloseLog,   // Command1
    PrintLog,   // Command2
    SaveLogAs,  // Command3
    ClearLog,   // Command4
    Note,       // Label1: what the last action did
    Waiting,    // WaitingNote: how many captures wait to be written
};

constexpr std::string_view objectName(EventLogControl control)
{
    switch (control) {
    case EventLogControl::Window: return "Form12";
    case EventLogControl::LogText: return "Text1";
    case EventLogControl::CloseLog: return "Command1";
    case EventLogControl::PrintLog: return "Command2";
    case EventLogControl::SaveLogAs: return "Command3";
    case EventLogControl::ClearLog: return "Command4";
    case EventLogControl::Note: return "Label1";
    case EventLogControl::Waiting: return "WaitingNote";
    }
    return {};
}

// Form12: the event log, read from "EventLog" when the window opens, with Close Log, Save Log
// As, Print Log and Clear Log. While it is open the main window's capture button is disabled,
// so the file never changes under it; captures by F9 or from outside still go on, their
// records waiting beside the log (WaitingEvents), counted in a line below the note, until the
// window closes and they are appended to the log. Clear Log clears what the window shows,
// never a waiting record. Close Log destroys the window; the text, with anything typed into
// it, goes with it.
class EventLogWindow final : public ToolWindow {
    Q_OBJECT

public:
    // Opens the window on the log and shows it. When the log is missing or holds no record the
    // user is told "EventLog is Clear!" instead, and when it cannot be read, why; then no
    // window is made and the result is null.
    static EventLogWindow* open(MainWindowPort& main, const Platform& platform, EventLogState& state,
                                QWidget* parent);

    ~EventLogWindow() override;

    // The text as shown, with CR LF line ends, as Save Log As writes it (before its own CR LF).
    QString logText() const;

    // Shows how many records wait to be appended to the log when the window closes.
    void showWaiting(int count);
    static QString waitingText(int count);

signals:
    // The window is closing, and the records that waited for it are in the log.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onCloseLog();   // Command1
    void onPrintLog();   // Command2
    void onSaveLogAs();  // Command3
    void onClearLog();   // Command4

private:
    enum class Load { Loaded, Empty, Missing, Failed };

    EventLogWindow(MainWindowPort& main, const Platform& platform, EventLogState& state, QWidget* parent);
    Load loadLog(QString* error);
    QDateTime now() const;
    void showNote(const QString& text);
    void message(const QString& title, const QString& text);
    void offerNewCsv();

    MainWindowPort& m_main;
    Platform m_platform;
    EventLogState& m_state;

    QPlainTextEdit* m_logText = nullptr;    // Text1: the records, and notes typed beside them
    QPushButton* m_closeButton = nullptr;   // Command1
    QPushButton* m_saveAsButton = nullptr;  // Command3
    QPushButton* m_printButton = nullptr;   // Command2
    QPushButton* m_clearButton = nullptr;   // Command4
    QLabel* m_noteLabel = nullptr;          // Label1: what the last action did
    QLabel* m_waitingNote = nullptr;        // how many records wait for the window to close
    qint64 m_csvLengthAtOpen = 0;           // "EventLog.csv" before the captures that wait
};

}  // namespace kelvora
