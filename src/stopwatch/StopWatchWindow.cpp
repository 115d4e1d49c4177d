/*
 * The stop watch's window. It builds an options menu, a big display and four exclusive option
 * buttons. A 100 ms precise timer drives tick, which subtracts m_countStart from the monotonic
 * clock and writes one text to both the display and status panel 4. "On" sets the start and runs
 * the timer, "Off" stops it, and a double-click on the display only moves the start. Every way of
 * closing goes through closeWatch, and closeEvent ignores the event so the window outlives its
 * closing.
 */
#include "stopwatch/StopWatchWindow.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "ui/ColorItems.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/MainWindowPort.h"
#include "ui/SystemColors.h"
#include "ui/Widgets.h"
#include "ui/Text.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace kelvora {

namespace {

constexpr int kClientWidthTwips = 4590;
// 1290 in the original layout cut the option buttons (top 960, 375 high); the client area
// holds them with a margin below.
constexpr int kClientHeightTwips = 1395;
constexpr int kTickMs = 100;

const QString kZeros = QStringLiteral("00:00:00");
const QString kPanelPrefix = QStringLiteral("Kelvora SW: ");

}  // namespace

// Negative spans read as zero. For example, 3,723,456 ms is 3723 s, which shows "01:02:03".
// 90,000,000 ms is 90000 s; taken modulo 86400 that leaves 3600, which shows "01:00:00".
QString elapsedText(qint64 msecs)
{
    constexpr qint64 kDay = 24 * 3600;
    const qint64 seconds = (msecs < 0 ? 0 : msecs / 1000) % kDay;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

StopWatchWindow::StopWatchWindow(MainWindowPort& main, const Platform& platform, QWidget* parent)
    : ToolWindow(parent, kelvora::objectName(StopWatchControl::Window).data(), QStringLiteral("Kelvora Stop Watch"),
                 WindowStyle{.controlBox = false,
                             .lifetime = WindowStyle::Lifetime::HideOnClose,
                             .placement = WindowStyle::Placement::System})
    , m_main(main)
    , m_platform(platform)
{
    // The option buttons and display must exist before the timer is connected, since tick writes
    // into m_display.
    build();
    m_tickTimer = new QTimer(this);
    m_tickTimer->setObjectName(nameOf(StopWatchControl::TickTimer));
    m_tickTimer->setInterval(kTickMs);
    m_tickTimer->setTimerType(Qt::PreciseTimer);
    connect(m_tickTimer, &QTimer::timeout, this, &StopWatchWindow::tick);
}

StopWatchWindow::~StopWatchWindow() = default;

void StopWatchWindow::build()
{
    const QColor highlight = systemColor(SystemColor::Highlight);
    const QColor scrollBar = systemColor(SystemColor::ScrollBar);

    QWidget* client = buildOptionsMenuAndClient(this, kelvora::objectName(StopWatchControl::OptionsMenu).data(),
                                                "&Background Color", "&Foreground Color", kClientWidthTwips,
                                                kClientHeightTwips, m_colorItems);
    setColors(client, scrollBar, highlight);

    m_display = makeBigDisplay(client, {60, 0, 4455, 855}, "Elapsed time; double-click to start again from zero");
    setColors(m_display, systemColor(SystemColor::InactiveTitleBar), systemColor(SystemColor::WindowBackground));
    // Double-clicks on the display reach eventFilter through this filter, which turns them into a
    // new start.
    m_display->installEventFilter(this);

    auto addOption = [&](StopWatchControl name, const char* caption, int left, int width) {
        auto* option = new OptionButton(QString::fromLatin1(caption), client);
        option->setObjectName(nameOf(name));
        placeTwips(option, left, 960, width, 375);
        option->setFont(arialFont(8.25, true));
        setColors(option, scrollBar, highlight);
        return option;
    };
    m_onOption = addOption(StopWatchControl::On, "On", 780, 615);
    m_offOption = addOption(StopWatchControl::Off, "Off", 1500, 615);
    m_resetOption = addOption(StopWatchControl::Reset, "Reset", 2220, 855);
    m_closeOption = addOption(StopWatchControl::Close, "Close", 3060, 855);
    m_optionGroup = new QButtonGroup(this);
    m_optionGroup->setExclusive(true);
    // These ids are the values the idClicked switch below tests. Id 4 falls to its default branch,
    // Close.
    m_optionGroup->addButton(m_onOption, 1);
    m_optionGroup->addButton(m_offOption, 2);
    m_optionGroup->addButton(m_resetOption, 3);
    m_optionGroup->addButton(m_closeOption, 4);
    // Off starts checked, which agrees with the timer being stopped after construction.
    m_offOption->setChecked(true);

    setTabOrder(m_onOption, m_offOption);
    setTabOrder(m_offOption, m_resetOption);
    setTabOrder(m_resetOption, m_closeOption);

    // idClicked is emitted only for clicks, not for setChecked. That is why closeEvent calls
    // closeWatch itself after checking Close.
    connect(m_optionGroup, &QButtonGroup::idClicked, this, [this](int id) {
        switch (id) {
        case 1:
        case 2:
            onOnOffClicked(id);
            break;
        case 3:
            onResetClicked();
            break;
        default:
            onCloseClicked();
            break;
        }
    });
    connect(m_colorItems.background, &QAction::triggered, this, &StopWatchWindow::onBackgroundColorItem);
    connect(m_colorItems.foreground, &QAction::triggered, this, &StopWatchWindow::onForegroundColorItem);
}

bool StopWatchWindow::isRunning() const
{
    return m_tickTimer->isActive();
}

void StopWatchWindow::open()
{
    m_display->setText(kZeros);
    m_main.setPanelText(Panel::StopWatch, QStringLiteral("Stop Watch"));
}

void StopWatchWindow::closeWatch()
{
    hide();
    m_tickTimer->stop();
    m_main.setPanelText(Panel::StopWatch, QString());
}

void StopWatchWindow::closeEvent(QCloseEvent* event)
{
    // The window manager's close (Alt+F4, a taskbar menu) is the window's own "Close".
    event->ignore();
    // A close request while the window is hidden changes nothing, so the panel is not cleared a
    // second time.
    if (isVisible()) {
        m_closeOption->setChecked(true);
        closeWatch();
    }
}

void StopWatchWindow::tick()
{
    // One reading for both texts, so the window and the panel never show different seconds.
    const QString text = elapsedText(m_platform.clock->monotonicMsecs() - m_countStart);
    m_display->setText(text);
    m_main.setPanelText(Panel::StopWatch, kPanelPrefix + text);
}

void StopWatchWindow::onOnOffClicked(int index)
{
    // Only index 1 starts the watch, and it always counts from zero again. Any other index stops
    // the timer and leaves the last text standing.
    if (index == 1) {
        m_countStart = m_platform.clock->monotonicMsecs();
        m_tickTimer->start();
    } else {
        m_tickTimer->stop();
    }
}

void StopWatchWindow::onResetClicked()
{
    // Neither the timer nor m_countStart changes here. While the watch runs, the next tick, at
    // most 100 ms later, shows the running time again.
    m_display->setText(kZeros);
    m_main.setPanelText(Panel::StopWatch, kPanelPrefix + kZeros);
}

void StopWatchWindow::onCloseClicked()
{
    closeWatch();
}

void StopWatchWindow::onDisplayDoubleClick()
{
    // The timer is left as it is. If it is stopped, nothing shows until "On", and "On" sets the
    // start anew anyway.
    m_countStart = m_platform.clock->monotonicMsecs();
}

bool StopWatchWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_display && event->type() == QEvent::MouseButtonDblClick) {
        onDisplayDoubleClick();
        // Returning true consumes the double-click, so the display label never receives it.
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

void StopWatchWindow::onBackgroundColorItem()
{
    // Only the big display takes the chosen colour; the client area and option buttons keep the
    // system colours set in build.
    chooseBackgroundColor(*m_platform.dialogs, this, {m_display});
}

void StopWatchWindow::onForegroundColorItem()
{
    chooseTextColor(*m_platform.dialogs, this, {m_display});
}

}  // namespace kelvora
