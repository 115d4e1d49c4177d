#pragma once

#include "clock/ReactionStats.h"
#include "platform/Platform.h"
#include "reaction/TrialRun.h"
#include "stores/ReactionStore.h"
#include "ui/ToolWindow.h"

#include <QString>

#include <functional>
#include <string_view>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;

namespace kelvora {

class MainWindowPort;
class StimulusArea;

// The controls of the Reaction Time window, each with its objectName.
enum class ReactionTimeControl {
    Window,      // FormReactionTime
    Trials,      // TrialsSpin: the number of trials of a run
    Bell,        // BellCheck: the bell sounds with each stimulus
    Start,       // StartButton: starts a run, or stops the one going
    Stimulus,    // StimulusArea: dark, bright at each stimulus
    Reactions,   // ReactionList: each reaction of the run
    Result,      // ResultLabel: the run's mean, median, deviation and counts
    Equation,    // EquationLabel: the personal equation in use, with its date
    Runs,        // RunList: the runs kept in "Reaction"
    Discard,     // DiscardButton: removes the selected run's line
    Copy,        // CopyButton: puts the run's reactions and result on the clipboard
    DisplayLag,  // DisplayLagLabel: the screen's own lag is part of the personal equation
    Message,     // MessageLabel: what the last action did, or why it did not
    Close,       // CloseButton
};

constexpr std::string_view objectName(ReactionTimeControl control)
{
    switch (control) {
    case ReactionTimeControl::Window: return "FormReactionTime";
    case ReactionTimeControl::Trials: return "TrialsSpin";
    case ReactionTimeControl::Bell: return "BellCheck";
    case ReactionTimeControl::Start: return "StartButton";
    case ReactionTimeControl::Stimulus: return "StimulusArea";
    case ReactionTimeControl::Reactions: return "ReactionList";
    case ReactionTimeControl::Result: return "ResultLabel";
    case ReactionTimeControl::Equation: return "EquationLabel";
    case ReactionTimeControl::Runs: return "RunList";
    case ReactionTimeControl::Discard: return "DiscardButton";
    case ReactionTimeControl::Copy: return "CopyButton";
    case ReactionTimeControl::DisplayLag: return "DisplayLagLabel";
    case ReactionTimeControl::Message: return "MessageLabel";
    case ReactionTimeControl::Close: return "CloseButton";
    }
    return {};
}

// When the stimuli come: the wait before each, and how long one waits for its answer.
struct ReactionPacing {
    // Milliseconds before the next stimulus; by default a random 2 to 6 s.
    std::function<int()> nextWaitMs;
    // After this long without an answer the stimulus goes dark and counts as a miss.
    int answerWaitMs = 3000;

    static ReactionPacing random();
};

// The personal equation measured: a run of trials, each a wait of 2 to 6 s, then the large
// area lights up (and the bell sounds, if chosen) until the user answers, as a capture is
// made: Space, F9, a click on the area, the capture button or `kelvora --capture`. Each
// reaction is listed, then the run's mean, median and standard deviation without the
// anticipations and misses, with their counts. A run with at least 10 valid answers is
// appended to "Reaction"; the last one kept is the personal equation. A kept run may be
// discarded, which removes its line. The run's reactions and result may be copied to the
// clipboard, one a line.
//
// The stimulus's instant is read once its frame has reached the display server; the screen's
// own lag after that is part of the personal equation, and the window says so.
//
// The run itself, its answers and every text of it are a TrialRun, which the window feeds
// with the clock's readings and its timers, and draws.
class ReactionTimeWindow final : public ToolWindow {
    Q_OBJECT

public:
    ReactionTimeWindow(MainWindowPort& main, const Platform& platform, ReactionPacing pacing = ReactionPacing::random(),
                       QWidget* parent = nullptr);

    // An answer read as a capture reads its instant (milliseconds since 1970, UTC): taken by
    // the run while one is going (true), and then no capture is to be made of it; false when
    // no run is going.
    bool answerIfRunning(qint64 utcMsecs);

    // How the next runs are paced.
    void setPacing(ReactionPacing pacing);

    bool isRunning() const { return m_run.isRunning(); }
    bool isStimulusShown() const { return m_run.isStimulusShown(); }
    StimulusArea* stimulusArea() const { return m_stimulus; }

public slots:
    void startRun();
    void stopRun();

signals:
    // A run ended with its summary, kept or not.
    void runEnded(const kelvora::clock::ReactionSummary& summary);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onStartClicked();
    void onWaitEnded();
    void onAnswerTimedOut();
    void onDiscardClicked();
    void onCopyClicked();

private:
    // The window's parts from the top down, then the keyboard's order and the connections.
    void build();
    void buildRunControls(QBoxLayout* layout);
    void buildStimulus(QBoxLayout* layout);
    void buildLists(QBoxLayout* layout);
    void buildNotes(QBoxLayout* layout);
    void buildButtons(QBoxLayout* layout);
    void setKeyboardOrder();
    void connectControls();
    // A label of wrapped plain text that the keyboard can reach and select.
    QLabel* makeTextLabel(ReactionTimeControl control);

    void loadRuns();
    void beginWait();
    void showStimulus();
    // Draws the trial just answered and goes on to the next, or ends the run.
    void showTrial();
    void finishRun();
    void darkenStimulus();
    void showResult();
    void setMessage(const QString& text);
    void updateControls();
    // The stimulus's colours after the main window's: only dim in a dark scheme.
    void applyStimulusColors();

    MainWindowPort& m_main;
    Platform m_platform;
    ReactionPacing m_pacing;
    ReactionStore m_store;
    std::vector<clock::ReactionLine> m_lines;  // "Reaction" as last read
    QString m_notWritable;

    TrialRun m_run;

    QSpinBox* m_trialsBox = nullptr;
    QCheckBox* m_bellBox = nullptr;
    QPushButton* m_startButton = nullptr;
    StimulusArea* m_stimulus = nullptr;
    QListWidget* m_reactionList = nullptr;
    QLabel* m_result = nullptr;
    QLabel* m_equation = nullptr;
    QListWidget* m_runList = nullptr;
    QPushButton* m_discardButton = nullptr;
    QPushButton* m_copyButton = nullptr;
    QLabel* m_displayLag = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_closeButton = nullptr;
    QTimer* m_waitTimer = nullptr;
    QTimer* m_answerTimer = nullptr;
};

}  // namespace kelvora
