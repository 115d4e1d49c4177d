/*
 * Runs the reaction-time measurement window. It builds its controls and then drives a TrialRun
 * with the platform clock and two single-shot timers. For each trial, beginWait starts the wait
 * timer with a paced delay, and its end lights the area and stamps the stimulus instant. An answer
 * (Space, a click on the area, or answerIfRunning from a capture) or the answer timer ends the
 * trial; the trial is listed, and then the next wait begins or the run finishes. A finished run
 * that TrialRun gives to keep is appended through ReactionStore, and the kept-runs list and
 * personal equation are then reread from the file.
 */
#include "reaction/ReactionTimeWindow.h"

#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/DisplayServer.h"
#include "reaction/ReactionTexts.h"
#include "reaction/StimulusArea.h"
#include "ui/MainWindowPort.h"
#include "ui/ProgramIcon.h"
#include "ui/Text.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvora {

namespace {

// QRandomGenerator's bounded(low, high) excludes high, so random() adds 1 to kMostWaitMs and draws
// waits from 2000 to 6000 ms inclusive.
constexpr int kLeastWaitMs = 2000;
constexpr int kMostWaitMs = 6000;
constexpr int kDefaultTrials = 20;
// Below this lightness the main window's background is a dark scheme (the night mode's black).
constexpr double kDarkSchemeLightness = 0.25;

}  // namespace

ReactionPacing ReactionPacing::random()
{
    return {[] { return static_cast<int>(QRandomGenerator::global()->bounded(kLeastWaitMs, kMostWaitMs + 1)); }};
}

// The order matters: the timers and widgets must exist before loadRuns and showResult fill them,
// and a problem reading the file is put ahead of the run's status in the first message.
ReactionTimeWindow::ReactionTimeWindow(MainWindowPort& main, const Platform& platform, ReactionPacing pacing,
                                       QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(ReactionTimeControl::Window).data(),
                 QStringLiteral("Kelvora Reaction Time"), WindowStyle{.minimizeButton = true})
    , m_main(main)
    , m_platform(platform)
    , m_store(platform.dataDir)
{
    // Pacing goes through setPacing so that an empty wait function is replaced by the random one.
    setPacing(std::move(pacing));
    setWindowIcon(programIcon());
    m_waitTimer = new QTimer(this);
    m_waitTimer->setSingleShot(true);
    // The wait timer asks for millisecond precision so the stimulus comes close to its drawn wait;
    // the answer timer keeps the default timer type.
    m_waitTimer->setTimerType(Qt::PreciseTimer);
    connect(m_waitTimer, &QTimer::timeout, this, &ReactionTimeWindow::onWaitEnded);
    m_answerTimer = new QTimer(this);
    m_answerTimer->setSingleShot(true);
    connect(m_answerTimer, &QTimer::timeout, this, &ReactionTimeWindow::onAnswerTimedOut);
    build();
    applyStimulusColors();
    loadRuns();
    showResult();
    const QString start = m_run.statusText();
    setMessage(m_notWritable.isEmpty() ? start : m_notWritable + QLatin1Char(' ') + start);
}

void ReactionTimeWindow::setPacing(ReactionPacing pacing)
{
    m_pacing = std::move(pacing);
    // beginWait calls nextWaitMs on every trial, and calling an empty std::function would throw.
    if (!m_pacing.nextWaitMs)
        m_pacing.nextWaitMs = ReactionPacing::random().nextWaitMs;
}

// --- Building -----------------------------------------------------------------------------

void ReactionTimeWindow::build()
{
    // Widgets are added from the top down; setKeyboardOrder needs every widget, and
    // connectControls must come last because it installs the event filter on the children existing
    // at that moment.
    auto* layout = new QVBoxLayout(this);
    buildRunControls(layout);
    buildStimulus(layout);
    m_message = makeTextLabel(ReactionTimeControl::Message);
    layout->addWidget(m_message);
    buildLists(layout);
    buildNotes(layout);
    buildButtons(layout);
    setKeyboardOrder();
    connectControls();
}

QLabel* ReactionTimeWindow::makeTextLabel(ReactionTimeControl control)
{
    auto* label = new QLabel(this);
    label->setObjectName(nameOf(control));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::TabFocus);
    return label;
}

// The row above the area: the number of trials, the bell and Start.
void ReactionTimeWindow::buildRunControls(QBoxLayout* layout)
{
    auto* controls = new QHBoxLayout;
    m_trialsBox = new QSpinBox(this);
    m_trialsBox->setObjectName(nameOf(ReactionTimeControl::Trials));
    m_trialsBox->setAccessibleName(QStringLiteral("Number of trials"));
    m_trialsBox->setRange(clock::kKeptRunLeastValid, clock::kReactionMostTrials);
    m_trialsBox->setValue(kDefaultTrials);
    // The ampersand makes Alt+T a shortcut, and the buddy passes it on to the spin box.
    auto* trialsCaption = new QLabel(QStringLiteral("&Trials:"), this);
    trialsCaption->setBuddy(m_trialsBox);
    controls->addWidget(trialsCaption);
    controls->addWidget(m_trialsBox);
    m_bellBox = new QCheckBox(QStringLiteral("&Bell"), this);
    m_bellBox->setObjectName(nameOf(ReactionTimeControl::Bell));
    m_bellBox->setAccessibleDescription(QStringLiteral("The bell sounds with each stimulus"));
    controls->addWidget(m_bellBox);
    m_startButton = new QPushButton(QStringLiteral("&Start"), this);
    m_startButton->setObjectName(nameOf(ReactionTimeControl::Start));
    controls->addWidget(m_startButton);
    controls->addStretch();
    layout->addLayout(controls);
}

void ReactionTimeWindow::buildStimulus(QBoxLayout* layout)
{
    m_stimulus = new StimulusArea(*m_platform.clock, this);
    m_stimulus->setObjectName(nameOf(ReactionTimeControl::Stimulus));
    m_stimulus->setAccessibleName(m_run.stimulusName());
    m_stimulus->setAccessibleDescription(
        QStringLiteral("Lights up at each stimulus; a click here or Space answers while a run goes"));
    // Stretch 2 here against 1 for the lists gives the area twice their share of spare height.
    layout->addWidget(m_stimulus, 2);
}

// The run's reactions beside the runs kept in "Reaction".
void ReactionTimeWindow::buildLists(QBoxLayout* layout)
{
    auto* lists = new QGridLayout;
    // Widths are measured in average character widths so they follow the font.
    const int em = fontMetrics().averageCharWidth();
    m_reactionList = new QListWidget(this);
    m_reactionList->setObjectName(nameOf(ReactionTimeControl::Reactions));
    m_reactionList->setAccessibleName(QStringLiteral("Reactions of the run"));
    m_reactionList->setMinimumWidth(36 * em);
    auto* reactionsCaption = new QLabel(QStringLiteral("&Reactions:"), this);
    reactionsCaption->setBuddy(m_reactionList);
    lists->addWidget(reactionsCaption, 0, 0);
    lists->addWidget(m_reactionList, 1, 0);
    m_runList = new QListWidget(this);
    m_runList->setObjectName(nameOf(ReactionTimeControl::Runs));
    m_runList->setAccessibleName(QStringLiteral("Kept runs"));
    // Wide enough for the longest run a line can hold.
    const clock::ReactionLine widest{
        {}, clock::ReactionRun{{2026, 12, 31, 23, 59, 59}, {100, 100, 0, 0, 1500, 1500, 1400}}};
    m_runList->setMinimumWidth(m_runList->fontMetrics().horizontalAdvance(keptRunText(widest)) + 6 * em);
    auto* runsCaption = new QLabel(QStringLiteral("&Kept runs (\"Reaction\"):"), this);
    runsCaption->setBuddy(m_runList);
    lists->addWidget(runsCaption, 0, 1);
    lists->addWidget(m_runList, 1, 1);
    layout->addLayout(lists, 1);
}

// The run's result, the personal equation in use and the word on the display's lag.
void ReactionTimeWindow::buildNotes(QBoxLayout* layout)
{
    m_result = makeTextLabel(ReactionTimeControl::Result);
    layout->addWidget(m_result);
    m_equation = makeTextLabel(ReactionTimeControl::Equation);
    layout->addWidget(m_equation);
    m_displayLag = makeTextLabel(ReactionTimeControl::DisplayLag);
    const QString lag = QStringLiteral(
        "The stimulus is timed when its picture reaches the display. The screen's own display lag, which no "
        "program can measure, is part of the personal equation, as it is part of every visual timing.");
    m_displayLag->setText(lag);
    // The accessible name carries the whole text, prefixed so it can be told apart from the other
    // labels.
    m_displayLag->setAccessibleName(QStringLiteral("Display lag: ") + lag);
    layout->addWidget(m_displayLag);
}

void ReactionTimeWindow::buildButtons(QBoxLayout* layout)
{
    auto* buttons = new QHBoxLayout;
    m_discardButton = new QPushButton(QStringLiteral("&Discard Run"), this);
    m_discardButton->setObjectName(nameOf(ReactionTimeControl::Discard));
    buttons->addWidget(m_discardButton);
    m_copyButton = new QPushButton(QStringLiteral("C&opy Reactions"), this);
    m_copyButton->setObjectName(nameOf(ReactionTimeControl::Copy));
    m_copyButton->setAccessibleDescription(
        QStringLiteral("Puts the run's reactions and its result on the clipboard, one a line"));
    buttons->addWidget(m_copyButton);
    buttons->addStretch();
    m_closeButton = new QPushButton(QStringLiteral("Close"), this);
    m_closeButton->setObjectName(nameOf(ReactionTimeControl::Close));
    buttons->addWidget(m_closeButton);
    layout->addLayout(buttons);
}

void ReactionTimeWindow::setKeyboardOrder()
{
    setTabOrder(m_trialsBox, m_bellBox);
    setTabOrder(m_bellBox, m_startButton);
    // Start leads straight to the area, so the keyboard reaches the stimulus next.
    setTabOrder(m_startButton, m_stimulus);
    setTabOrder(m_stimulus, m_message);
    setTabOrder(m_message, m_reactionList);
    setTabOrder(m_reactionList, m_runList);
    setTabOrder(m_runList, m_result);
    setTabOrder(m_result, m_equation);
    setTabOrder(m_equation, m_displayLag);
    setTabOrder(m_displayLag, m_discardButton);
    setTabOrder(m_discardButton, m_copyButton);
    setTabOrder(m_copyButton, m_closeButton);
}

void ReactionTimeWindow::connectControls()
{
    // Space answers from whichever control has the focus while a run is going.
    installEventFilter(this);
    // Only the children existing now get the filter; a widget made later would let Space through
    // during a run.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(m_startButton, &QPushButton::clicked, this, &ReactionTimeWindow::onStartClicked);
    connect(m_discardButton, &QPushButton::clicked, this, &ReactionTimeWindow::onDiscardClicked);
    connect(m_copyButton, &QPushButton::clicked, this, &ReactionTimeWindow::onCopyClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_runList, &QListWidget::currentRowChanged, this, &ReactionTimeWindow::updateControls);
    // The instant comes from StimulusArea, which reads the clock before it moves the focus.
    connect(m_stimulus, &StimulusArea::pressed, this, [this](qint64 utcMsecs) { answerIfRunning(utcMsecs); });
}

void ReactionTimeWindow::applyStimulusColors()
{
    const FaceColors colors = m_main.faceColors();
    // An invalid window colour counts as a light scheme, as does any lightness of 0.25 or more.
    if (colors.window.isValid() && colors.window.lightnessF() < kDarkSchemeLightness) {
        // A dark scheme keeps the observer's eyes adapted: the area lights only dimly, in the
        // face's own text colour.
        QColor dim = colors.frame(FaceFrame::LocalTime).text.darker(300);
        // If the dimmed colour is invalid or its value is below 40 of 255, a fixed grey is used so
        // the stimulus stays visible.
        if (!dim.isValid() || dim.value() < 40)
            dim = QColor(80, 80, 80);
        m_stimulus->setColors(colors.window, dim);
    } else {
        // In a light scheme the area is near-black and lights up white.
        m_stimulus->setColors(QColor(24, 24, 24), QColor(Qt::white));
    }
}

// --- Kept runs ----------------------------------------------------------------------------

void ReactionTimeWindow::loadRuns()
{
    // Each load rereads the file, so the list and the personal equation show what the file holds,
    // not what was last written.
    ReactionStore::Read read = m_store.read();
    m_lines = std::move(read.lines);
    m_notWritable = read.notWritable;
    // The selected row is saved before clear() resets it; if that row no longer exists after the
    // reload, nothing is selected.
    const int keep = m_runList->currentRow();
    m_runList->clear();
    for (const clock::ReactionLine& line : m_lines)
        m_runList->addItem(keptRunText(line));
    if (keep >= 0 && keep < m_runList->count())
        m_runList->setCurrentRow(keep);

    const QString equation = personalEquationText(m_lines);
    m_equation->setText(equation);
    m_equation->setAccessibleName(equation);
    // The Discard button depends on the selection, which the reload may have changed.
    updateControls();
}

void ReactionTimeWindow::onDiscardClicked()
{
    const int row = m_runList->currentRow();
    // Nothing is discarded during a run, without a selection, or when the row lies outside
    // m_lines.
    if (isRunning() || row < 0 || row >= static_cast<int>(m_lines.size()))
        return;
    // When the file was read only in part, rewriting it from m_lines would drop the unread rest,
    // so discarding is refused.
    if (!m_notWritable.isEmpty()) {
        setMessage(m_notWritable);
        return;
    }
    // The edit is made on a copy, so m_lines still matches the file if the write fails.
    std::vector<clock::ReactionLine> lines = m_lines;
    // The removed line is copied before the erase so its date can be named afterwards.
    const clock::ReactionLine removed = lines[static_cast<size_t>(row)];
    lines.erase(lines.begin() + row);
    const FileResult written = m_store.write(lines);
    if (!written.ok) {
        setMessage(
            QStringLiteral("\"Reaction\" could not be written (%1); it keeps the runs it had.").arg(written.error));
        return;
    }
    loadRuns();
    if (m_runList->count() > 0)
        m_runList->setCurrentRow(std::min(row, m_runList->count() - 1));
    setMessage(removed.run ? QStringLiteral("The run of %1 is discarded.").arg(runDateText(removed.run->when))
                           : QStringLiteral("The damaged line is removed."));
}

// --- A run --------------------------------------------------------------------------------

void ReactionTimeWindow::onStartClicked()
{
    // The Start button toggles; updateControls relabels it Stop while a run goes.
    if (isRunning())
        stopRun();
    else
        startRun();
}

void ReactionTimeWindow::startRun()
{
    // startRun is a public slot, so it can be called while a run is already going.
    if (isRunning())
        return;
    m_run.start(m_trialsBox->value());
    m_reactionList->clear();
    showResult();
    // The colours are read again, since the main window's scheme may have changed since the last
    // run.
    applyStimulusColors();
    // The area takes the focus and draws its focus frame; Space is caught by the event filter
    // anyway.
    m_stimulus->setFocus(Qt::OtherFocusReason);
    beginWait();
    updateControls();
}

void ReactionTimeWindow::stopRun()
{
    // stop() returns false when no run was going, and then nothing changes.
    if (!m_run.stop())
        return;
    m_waitTimer->stop();
    m_answerTimer->stop();
    // A stopped run goes no further than this: it is neither kept nor reported through runEnded.
    darkenStimulus();
    setMessage(m_run.statusText());
    updateControls();
}

void ReactionTimeWindow::beginWait()
{
    // The wait is drawn first so TrialRun gets both its start instant and its length.
    const int waitMs = m_pacing.nextWaitMs();
    m_run.beginWait(m_platform.clock->now().toMSecsSinceEpoch(), waitMs);
    darkenStimulus();
    setMessage(m_run.statusText());
    m_waitTimer->start(waitMs);
}

void ReactionTimeWindow::onWaitEnded()
{
    // A timeout that arrives after the run has left the waiting phase is ignored.
    if (m_run.phase() == TrialRun::Phase::Waiting)
        showStimulus();
}

void ReactionTimeWindow::showStimulus()
{
    // The frame is drawn and handed to the display at once, and the instant read when the
    // display server has it: nothing else comes between.
    m_stimulus->setLit(true);
    // repaint() paints at once, where update() would only schedule a paint, so the lit frame is
    // drawn before the instant is read.
    m_stimulus->repaint();
    waitForDisplayServer();
    m_run.showStimulus(m_platform.clock->now().toMSecsSinceEpoch());
    if (m_bellBox->isChecked())
        m_platform.beeper->beep();
    m_stimulus->setAccessibleName(m_run.stimulusName());
    // The answer timer starts only now, so its time counts from the stamped stimulus.
    m_answerTimer->start(m_pacing.answerWaitMs);
}

void ReactionTimeWindow::darkenStimulus()
{
    m_stimulus->setLit(false);
    m_stimulus->setAccessibleName(m_run.stimulusName());
}

bool ReactionTimeWindow::answerIfRunning(qint64 utcMsecs)
{
    // false means no run took the answer, and the caller goes on with its own capture.
    if (!m_run.answer(utcMsecs))
        return false;
    // Answered before the stimulus, or while it was shown: its timer is done with.
    m_waitTimer->stop();
    m_answerTimer->stop();
    showTrial();
    return true;
}

void ReactionTimeWindow::onAnswerTimedOut()
{
    // timeOut() returns false when the trial has already ended, for instance by an answer that
    // came just before the timer fired.
    if (m_run.timeOut())
        showTrial();
}

void ReactionTimeWindow::showTrial()
{
    // trialsDone() already counts the trial that just ended, so its index is one less: after the
    // third trial, index 2.
    m_reactionList->addItem(m_run.trialText(m_run.trialsDone() - 1));
    m_reactionList->scrollToBottom();
    if (m_run.isRunning())
        beginWait();
    else
        finishRun();
}

void ReactionTimeWindow::finishRun()
{
    darkenStimulus();
    // Only a run that TrialRun gives to keep touches the file; the list is reloaded whether the
    // append succeeded or not.
    if (const std::optional<clock::ReactionRun> run = m_run.runToKeep(m_platform.clock->now())) {
        const FileResult kept = m_store.append(*run);
        if (kept.ok)
            m_run.setWritten();
        else
            m_run.setNotWritten(kept.error);
        loadRuns();
    }
    showResult();
    setMessage(m_run.statusText());
    updateControls();
    // runEnded comes only from a finished run, kept or not; a stopped run never sends it.
    emit runEnded(m_run.summary());
}

void ReactionTimeWindow::showResult()
{
    m_result->setText(m_run.resultText());
    m_result->setAccessibleName(m_run.resultName());
}

void ReactionTimeWindow::onCopyClicked()
{
    // The guard covers a click arriving while the button's state has not yet been updated.
    if (!m_run.canCopy())
        return;
    QGuiApplication::clipboard()->setText(m_run.copyText());
    setMessage(QStringLiteral("The run's reactions are on the clipboard."));
}

void ReactionTimeWindow::setMessage(const QString& text)
{
    m_message->setText(text);
    // An empty message is announced as "No message" rather than as nothing.
    m_message->setAccessibleName(text.isEmpty() ? QStringLiteral("No message") : text);
}

void ReactionTimeWindow::updateControls()
{
    const bool running = isRunning();
    m_startButton->setText(running ? QStringLiteral("Sto&p") : QStringLiteral("&Start"));
    m_trialsBox->setEnabled(!running);
    // The unreadable-file case is left to onDiscardClicked, which explains it in the message.
    m_discardButton->setEnabled(!running && m_runList->currentRow() >= 0);
    m_copyButton->setEnabled(m_run.canCopy());
}

// --- Answers and closing ------------------------------------------------------------------

bool ReactionTimeWindow::eventFilter(QObject* watched, QEvent* event)
{
    // During a run, both the press and the release of Space are swallowed, so a focused button or
    // check box cannot act on it.
    if (isRunning() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            // Auto-repeat is ignored, so holding Space down gives a single answer.
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
                answerIfRunning(m_platform.clock->now().toMSecsSinceEpoch());
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

void ReactionTimeWindow::closeEvent(QCloseEvent* event)
{
    // Closing stops any run, so the timers cannot fire into a hidden window; the run is not kept.
    stopRun();
    ToolWindow::closeEvent(event);
}

}  // namespace kelvora
