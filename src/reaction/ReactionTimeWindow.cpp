#include "reaction/ReactionTimeWindow.h"

#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/DisplayServer.h"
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

constexpr int kLeastWaitMs = 2000;
constexpr int kMostWaitMs = 6000;
constexpr int kDefaultTrials = 20;
// Below this lightness the main window's background is a dark scheme (the night mode's black).
constexpr double kDarkSchemeLightness = 0.25;

QString nameOf(ReactionTimeControl control)
{
    return fromAscii(objectName(control));
}

QString msText(double ms)
{
    return QString::number(ms, 'f', 1);
}

QString dateText(const clock::UtcDateTime& when)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6 UTC")
        .arg(when.year, 4, 10, QLatin1Char('0'))
        .arg(when.month, 2, 10, QLatin1Char('0'))
        .arg(when.day, 2, 10, QLatin1Char('0'))
        .arg(when.hour, 2, 10, QLatin1Char('0'))
        .arg(when.minute, 2, 10, QLatin1Char('0'))
        .arg(when.second, 2, 10, QLatin1Char('0'));
}

QString counted(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

// One trial as the list shows it.
QString trialText(int number, std::optional<std::int64_t> reactionMs)
{
    const QString trial = QStringLiteral("Trial %1: ").arg(number);
    if (!reactionMs)
        return trial + QStringLiteral("no answer, a miss");
    switch (clock::reactionKind(reactionMs)) {
    case clock::ReactionKind::Valid:
        return trial + QStringLiteral("%1 ms").arg(*reactionMs);
    case clock::ReactionKind::Anticipation:
        if (*reactionMs < 0)
            return trial + QStringLiteral("%1 ms before the stimulus, an anticipation").arg(-*reactionMs);
        return trial + QStringLiteral("%1 ms, an anticipation").arg(*reactionMs);
    case clock::ReactionKind::Miss:
        break;
    }
    return trial + QStringLiteral("%1 ms, a miss").arg(*reactionMs);
}

QString runText(const clock::ReactionLine& line)
{
    if (!line.run)
        return QStringLiteral("Damaged line, kept as it is: ")
            + QString::fromUtf8(line.text.data(), static_cast<qsizetype>(line.text.size()));
    const clock::ReactionSummary& s = line.run->summary;
    return QStringLiteral("%1: mean %2 ms, median %3 ms, standard deviation %4 ms; %5 of %6 trials valid")
        .arg(dateText(line.run->when), msText(s.meanMs), msText(s.medianMs), msText(s.deviationMs))
        .arg(s.valid)
        .arg(s.trials);
}

}  // namespace

ReactionPacing ReactionPacing::random()
{
    return {[] { return static_cast<int>(QRandomGenerator::global()->bounded(kLeastWaitMs, kMostWaitMs + 1)); }};
}

ReactionTimeWindow::ReactionTimeWindow(MainWindowPort& main, const Platform& platform, ReactionPacing pacing,
                                       QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(ReactionTimeControl::Window).data(),
                 QStringLiteral("Kelvora Reaction Time"), WindowStyle{.minimizeButton = true})
    , m_main(main)
    , m_platform(platform)
    , m_store(platform.dataDir)
{
    setPacing(std::move(pacing));
    setWindowIcon(programIcon());
    m_waitTimer = new QTimer(this);
    m_waitTimer->setSingleShot(true);
    m_waitTimer->setTimerType(Qt::PreciseTimer);
    connect(m_waitTimer, &QTimer::timeout, this, &ReactionTimeWindow::onWaitEnded);
    m_answerTimer = new QTimer(this);
    m_answerTimer->setSingleShot(true);
    connect(m_answerTimer, &QTimer::timeout, this, &ReactionTimeWindow::onAnswerTimedOut);
    build();
    applyStimulusColors();
    loadRuns();
    showResult({}, QString());
    const QString start = QStringLiteral("Choose Start, then answer each time the area lights up.");
    setMessage(m_notWritable.isEmpty() ? start : m_notWritable + QLatin1Char(' ') + start);
}

void ReactionTimeWindow::setPacing(ReactionPacing pacing)
{
    m_pacing = std::move(pacing);
    if (!m_pacing.nextWaitMs)
        m_pacing.nextWaitMs = ReactionPacing::random().nextWaitMs;
}

// --- Building -----------------------------------------------------------------------------

void ReactionTimeWindow::build()
{
    auto* layout = new QVBoxLayout(this);

    auto* controls = new QHBoxLayout;
    m_trialsBox = new QSpinBox(this);
    m_trialsBox->setObjectName(nameOf(ReactionTimeControl::Trials));
    m_trialsBox->setAccessibleName(QStringLiteral("Number of trials"));
    m_trialsBox->setRange(clock::kKeptRunLeastValid, clock::kReactionMostTrials);
    m_trialsBox->setValue(kDefaultTrials);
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

    m_stimulus = new StimulusArea(*m_platform.clock, this);
    m_stimulus->setObjectName(nameOf(ReactionTimeControl::Stimulus));
    m_stimulus->setAccessibleName(QStringLiteral("Stimulus: dark"));
    m_stimulus->setAccessibleDescription(
        QStringLiteral("Lights up at each stimulus; a click here or Space answers while a run goes"));
    layout->addWidget(m_stimulus, 2);

    const auto wrappedLabel = [this](ReactionTimeControl control) {
        auto* label = new QLabel(this);
        label->setObjectName(nameOf(control));
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::TabFocus);
        return label;
    };
    m_message = wrappedLabel(ReactionTimeControl::Message);
    layout->addWidget(m_message);

    auto* lists = new QGridLayout;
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
    m_runList->setMinimumWidth(m_runList->fontMetrics().horizontalAdvance(runText(widest)) + 6 * em);
    auto* runsCaption = new QLabel(QStringLiteral("&Kept runs (\"Reaction\"):"), this);
    runsCaption->setBuddy(m_runList);
    lists->addWidget(runsCaption, 0, 1);
    lists->addWidget(m_runList, 1, 1);
    layout->addLayout(lists, 1);

    m_result = wrappedLabel(ReactionTimeControl::Result);
    layout->addWidget(m_result);
    m_equation = wrappedLabel(ReactionTimeControl::Equation);
    layout->addWidget(m_equation);
    m_displayLag = wrappedLabel(ReactionTimeControl::DisplayLag);
    const QString lag = QStringLiteral(
        "The stimulus is timed when its picture reaches the display. The screen's own display lag, which no "
        "program can measure, is part of the personal equation, as it is part of every visual timing.");
    m_displayLag->setText(lag);
    m_displayLag->setAccessibleName(QStringLiteral("Display lag: ") + lag);
    layout->addWidget(m_displayLag);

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

    setTabOrder(m_trialsBox, m_bellBox);
    setTabOrder(m_bellBox, m_startButton);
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

    // Space answers from whichever control has the focus while a run is going.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    connect(m_startButton, &QPushButton::clicked, this, &ReactionTimeWindow::onStartClicked);
    connect(m_discardButton, &QPushButton::clicked, this, &ReactionTimeWindow::onDiscardClicked);
    connect(m_copyButton, &QPushButton::clicked, this, &ReactionTimeWindow::onCopyClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_runList, &QListWidget::currentRowChanged, this, &ReactionTimeWindow::updateControls);
    connect(m_stimulus, &StimulusArea::pressed, this, [this](qint64 utcMsecs) { answerIfRunning(utcMsecs); });
}

void ReactionTimeWindow::applyStimulusColors()
{
    const FaceColors colors = m_main.faceColors();
    if (colors.window.isValid() && colors.window.lightnessF() < kDarkSchemeLightness) {
        // A dark scheme keeps the observer's eyes adapted: the area lights only dimly, in the
        // face's own text colour.
        QColor dim = colors.frame(FaceFrame::LocalTime).text.darker(300);
        if (!dim.isValid() || dim.value() < 40)
            dim = QColor(80, 80, 80);
        m_stimulus->setColors(colors.window, dim);
    } else {
        m_stimulus->setColors(QColor(24, 24, 24), QColor(Qt::white));
    }
}

// --- Kept runs ----------------------------------------------------------------------------

void ReactionTimeWindow::loadRuns()
{
    ReactionStore::Read read = m_store.read();
    m_lines = std::move(read.lines);
    m_notWritable = read.notWritable;
    const int keep = m_runList->currentRow();
    m_runList->clear();
    for (const clock::ReactionLine& line : m_lines)
        m_runList->addItem(runText(line));
    if (keep >= 0 && keep < m_runList->count())
        m_runList->setCurrentRow(keep);

    QString equation;
    if (const std::optional<clock::ReactionRun> run = clock::personalEquation(m_lines)) {
        equation = QStringLiteral("%1 ms (standard deviation %2 ms), from the run of %3.")
                       .arg(msText(run->summary.meanMs), msText(run->summary.deviationMs), dateText(run->when));
    } else {
        equation = QStringLiteral("none: no run is kept.");
    }
    m_equation->setText(QStringLiteral("Personal equation in use: ") + equation);
    m_equation->setAccessibleName(m_equation->text());
    updateControls();
}

void ReactionTimeWindow::onDiscardClicked()
{
    const int row = m_runList->currentRow();
    if (isRunning() || row < 0 || row >= static_cast<int>(m_lines.size()))
        return;
    if (!m_notWritable.isEmpty()) {
        setMessage(m_notWritable);
        return;
    }
    std::vector<clock::ReactionLine> lines = m_lines;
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
    setMessage(removed.run ? QStringLiteral("The run of %1 is discarded.").arg(dateText(removed.run->when))
                           : QStringLiteral("The damaged line is removed."));
}

// --- A run --------------------------------------------------------------------------------

void ReactionTimeWindow::onStartClicked()
{
    if (isRunning())
        stopRun();
    else
        startRun();
}

void ReactionTimeWindow::startRun()
{
    if (isRunning())
        return;
    m_trialsWanted = m_trialsBox->value();
    m_reactions.clear();
    m_reactionList->clear();
    showResult({}, QString());
    applyStimulusColors();
    m_stimulus->setFocus(Qt::OtherFocusReason);
    beginWait();
    updateControls();
}

void ReactionTimeWindow::stopRun()
{
    if (!isRunning())
        return;
    m_waitTimer->stop();
    m_answerTimer->stop();
    m_phase = Phase::Idle;
    m_stimulus->setLit(false);
    m_stimulus->setAccessibleName(QStringLiteral("Stimulus: dark"));
    setMessage(QStringLiteral("The run was stopped after %1; nothing of it is kept.")
                   .arg(counted(static_cast<int>(m_reactions.size()), "trial", "trials")));
    updateControls();
}

void ReactionTimeWindow::beginWait()
{
    const int waitMs = m_pacing.nextWaitMs();
    m_phase = Phase::Waiting;
    m_plannedStimulusMsecs = m_platform.clock->now().toMSecsSinceEpoch() + waitMs;
    m_stimulus->setLit(false);
    m_stimulus->setAccessibleName(QStringLiteral("Stimulus: dark"));
    setMessage(QStringLiteral("Trial %1 of %2: watch the area, and answer as it lights up with Space, F9, a "
                              "click on it or a capture.")
                   .arg(m_reactions.size() + 1)
                   .arg(m_trialsWanted));
    m_waitTimer->start(waitMs);
}

void ReactionTimeWindow::onWaitEnded()
{
    if (m_phase == Phase::Waiting)
        showStimulus();
}

void ReactionTimeWindow::showStimulus()
{
    // The frame is drawn and handed to the display at once, and the instant read when the
    // display server has it: nothing else comes between.
    m_stimulus->setLit(true);
    m_stimulus->repaint();
    waitForDisplayServer();
    m_stimulusMsecs = m_platform.clock->now().toMSecsSinceEpoch();
    m_phase = Phase::Stimulus;
    if (m_bellBox->isChecked())
        m_platform.beeper->beep();
    m_stimulus->setAccessibleName(QStringLiteral("Stimulus: bright"));
    m_answerTimer->start(m_pacing.answerWaitMs);
}

bool ReactionTimeWindow::answerIfRunning(qint64 utcMsecs)
{
    switch (m_phase) {
    case Phase::Idle:
        return false;
    case Phase::Waiting:
        // Before the stimulus: counted by how much sooner it came than the stimulus was due.
        m_waitTimer->stop();
        recordTrial(utcMsecs - m_plannedStimulusMsecs);
        return true;
    case Phase::Stimulus:
        m_answerTimer->stop();
        recordTrial(utcMsecs - m_stimulusMsecs);
        return true;
    }
    return false;
}

void ReactionTimeWindow::onAnswerTimedOut()
{
    if (m_phase == Phase::Stimulus)
        recordTrial(std::nullopt);
}

void ReactionTimeWindow::recordTrial(std::optional<std::int64_t> reactionMs)
{
    m_reactions.push_back(reactionMs);
    m_reactionList->addItem(trialText(static_cast<int>(m_reactions.size()), reactionMs));
    m_reactionList->scrollToBottom();
    if (static_cast<int>(m_reactions.size()) >= m_trialsWanted)
        finishRun();
    else
        beginWait();
}

void ReactionTimeWindow::finishRun()
{
    m_phase = Phase::Idle;
    m_stimulus->setLit(false);
    m_stimulus->setAccessibleName(QStringLiteral("Stimulus: dark"));
    const clock::ReactionSummary summary = clock::summarizeReactions(m_reactions);
    QString note;
    if (!summary.keepable()) {
        note = QStringLiteral("Not kept: a run needs at least %1 valid answers.").arg(clock::kKeptRunLeastValid);
    } else {
        const QDateTime ended = m_platform.clock->now().toUTC();
        const clock::ReactionRun run{{ended.date().year(), ended.date().month(), ended.date().day(),
                                      ended.time().hour(), ended.time().minute(), ended.time().second()},
                                     summary};
        const FileResult kept = m_store.append(run);
        note = kept.ok ? QStringLiteral("Kept in \"Reaction\" as the personal equation.")
                       : QStringLiteral("Not kept: \"Reaction\" could not be written (%1).").arg(kept.error);
        loadRuns();
    }
    showResult(summary, note);
    setMessage(QStringLiteral("The run is over."));
    updateControls();
    emit runEnded(summary);
}

void ReactionTimeWindow::showResult(const clock::ReactionSummary& summary, const QString& note)
{
    QString text;
    if (summary.trials == 0) {
        text = QStringLiteral("No run yet.");
    } else {
        const QString left = QStringLiteral("%1 (under 100 ms) and %2 (over 1.5 s or no answer) left out.")
                                 .arg(counted(summary.anticipations, "anticipation", "anticipations"),
                                      counted(summary.misses, "miss", "misses"));
        text = summary.valid == 0
            ? QStringLiteral("No valid answer in %1; ").arg(counted(summary.trials, "trial", "trials")) + left
            : QStringLiteral("Mean %1 ms, median %2 ms, standard deviation %3 ms of %4; ")
                      .arg(msText(summary.meanMs), msText(summary.medianMs), msText(summary.deviationMs),
                           counted(summary.valid, "valid answer", "valid answers"))
                  + left;
        if (!note.isEmpty())
            text += QLatin1Char(' ') + note;
    }
    m_result->setText(text);
    m_result->setAccessibleName(QStringLiteral("Result: ") + text);
}

void ReactionTimeWindow::onCopyClicked()
{
    if (isRunning() || m_reactionList->count() == 0)
        return;
    QStringList lines;
    for (int i = 0; i < m_reactionList->count(); ++i)
        lines << m_reactionList->item(i)->text();
    if (!m_result->text().isEmpty())
        lines << m_result->text();
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    setMessage(QStringLiteral("The run's reactions are on the clipboard."));
}

void ReactionTimeWindow::setMessage(const QString& text)
{
    m_message->setText(text);
    m_message->setAccessibleName(text.isEmpty() ? QStringLiteral("No message") : text);
}

void ReactionTimeWindow::updateControls()
{
    const bool running = isRunning();
    m_startButton->setText(running ? QStringLiteral("Sto&p") : QStringLiteral("&Start"));
    m_trialsBox->setEnabled(!running);
    m_discardButton->setEnabled(!running && m_runList->currentRow() >= 0);
    m_copyButton->setEnabled(!running && m_reactionList->count() > 0);
}

// --- Answers and closing ------------------------------------------------------------------

bool ReactionTimeWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (isRunning() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space) {
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
                answerIfRunning(m_platform.clock->now().toMSecsSinceEpoch());
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

void ReactionTimeWindow::closeEvent(QCloseEvent* event)
{
    stopRun();
    ToolWindow::closeEvent(event);
}

}  // namespace kelvora
