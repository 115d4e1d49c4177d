#include "app/MainWindow.h"

#include "app/ClockFace.h"
#include "eventlog/EventCapture.h"
#include "reaction/ReactionTimeWindow.h"
#include "stores/WaitingEvents.h"

#include <QPushButton>
#include <QTimer>

namespace kelvora {

// --- Capturing an event -----------------------------------------------------------------------

void MainWindow::onCaptureClicked()
{
    // The times as the last tick showed them; a stopped clock records its frozen face. The
    // instant to the millisecond is that of the press.
    const clock::EventInstant instant = m_clockFace->captureButton()->takeInstant();
    if (!answeredReaction(instant))
        capture(instant);
}

void MainWindow::onCaptureKey()
{
    const clock::EventInstant instant = readEventInstant(m_platform, clock::CaptureMethod::Key);
    if (!answeredReaction(instant))
        capture(instant);
}

bool MainWindow::captureFromOutside()
{
    const clock::EventInstant instant = readEventInstant(m_platform, clock::CaptureMethod::Remote);
    if (answeredReaction(instant))
        return true;
    // The caller has its answer before any message about the files could hold it up.
    QTimer::singleShot(0, this, [this, instant] { capture(instant); });
    return true;
}

void MainWindow::capture(const clock::EventInstant& instant)
{
    // While the log window is open its records wait beside the log.
    const bool logOpen = opened<EventLogWindow>(MenuItem::ViewEventLog) != nullptr;
    captureEvent(*this, m_platform, this, instant, logOpen ? LogAccess::HeldByWindow : LogAccess::Free);
    showWaitingEvents();
}

bool MainWindow::answeredReaction(const clock::EventInstant& instant)
{
    // While a reaction run goes, every way of capturing answers it instead.
    ReactionTimeWindow* reaction = opened<ReactionTimeWindow>(MenuItem::ReactionTime);
    return reaction && reaction->answerIfRunning(instant.utcMsecs);
}

void MainWindow::showWaitingEvents()
{
    const int count = WaitingEvents(m_platform.dataDir).count();
    QString toolTip = m_captureToolTip;
    if (count > 0)
        toolTip += QStringLiteral("\n") + EventLogWindow::waitingText(count);
    QPushButton* button = m_clockFace->captureButton();
    button->setToolTip(toolTip);
    button->setAccessibleDescription(count > 0 ? EventLogWindow::waitingText(count) : QString());
    if (EventLogWindow* log = opened<EventLogWindow>(MenuItem::ViewEventLog))
        log->showWaiting(count);
}

}  // namespace kelvora
