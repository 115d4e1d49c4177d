#include "stopwatch/StopWatchWindow.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "ui/ColorItems.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/MainWindowPort.h"
#include "ui/SystemColors.h"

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
    : ToolWindow(parent, "Form5", QStringLiteral("Kelvora Stop Watch"),
                 WindowStyle{.controlBox = false,
                             .lifetime = WindowStyle::Lifetime::HideOnClose,
                             .placement = WindowStyle::Placement::System})
    , m_main(main)
    , m_platform(platform)
{
    build();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &StopWatchWindow::tick);
}

StopWatchWindow::~StopWatchWindow() = default;

void StopWatchWindow::build()
{
    const QColor highlight = systemColor(SystemColor::Highlight);
    const QColor scrollBar = systemColor(SystemColor::ScrollBar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    QMenu* mnuOptions = m_menuBar->addMenu(QStringLiteral("&Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuOptions->menuAction()->setObjectName(QStringLiteral("mnuOptions"));
    mnuBackgroundColorItem = mnuOptions->addAction(QStringLiteral("&Background Color"));
    mnuBackgroundColorItem->setObjectName(QStringLiteral("mnuBackgroundColorItem"));
    mnuForegroundColorItem = mnuOptions->addAction(QStringLiteral("&Foreground Color"));
    mnuForegroundColorItem->setObjectName(QStringLiteral("mnuForegroundColorItem"));
    layout->setMenuBar(m_menuBar);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(twipsToPixels(kClientWidthTwips), twipsToPixels(kClientHeightTwips));
    setColors(client, scrollBar, highlight);
    layout->addWidget(client);

    Display = new QLabel(client);
    Display->setObjectName(QStringLiteral("Display"));
    placeTwips(Display, 60, 0, 4455, 855);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(42);
    font.setBold(true);
    Display->setFont(font);
    Display->setAlignment(Qt::AlignCenter);
    Display->setFrameStyle(QFrame::Box | QFrame::Plain);
    Display->setLineWidth(1);
    Display->setAccessibleDescription(QStringLiteral("Elapsed time; double-click to start again from zero"));
    setColors(Display, systemColor(SystemColor::InactiveTitleBar), systemColor(SystemColor::WindowBackground));
    Display->installEventFilter(this);

    auto addOption = [&](const char* name, const char* caption, int left, int width) {
        auto* option = new OptionButton(QString::fromLatin1(caption), client);
        option->setObjectName(QString::fromLatin1(name));
        placeTwips(option, left, 960, width, 375);
        option->setFont(arialFont(8.25, true));
        setColors(option, scrollBar, highlight);
        return option;
    };
    OnButton[0] = addOption("OnButton1", "On", 780, 615);
    OnButton[1] = addOption("OnButton2", "Off", 1500, 615);
    Option1 = addOption("Option1", "Reset", 2220, 855);
    Option2 = addOption("Option2", "Close", 3060, 855);
    m_options = new QButtonGroup(this);
    m_options->setExclusive(true);
    m_options->addButton(OnButton[0], 1);
    m_options->addButton(OnButton[1], 2);
    m_options->addButton(Option1, 3);
    m_options->addButton(Option2, 4);
    OnButton[1]->setChecked(true);

    setTabOrder(OnButton[0], OnButton[1]);
    setTabOrder(OnButton[1], Option1);
    setTabOrder(Option1, Option2);

    connect(m_options, &QButtonGroup::idClicked, this, [this](int id) {
        switch (id) {
        case 1:
        case 2:
            onOnButtonClick(id);
            break;
        case 3:
            onOption1Click();
            break;
        default:
            onOption2Click();
            break;
        }
    });
    connect(mnuBackgroundColorItem, &QAction::triggered, this, &StopWatchWindow::onBackgroundColorItem);
    connect(mnuForegroundColorItem, &QAction::triggered, this, &StopWatchWindow::onForegroundColorItem);
}

bool StopWatchWindow::isRunning() const
{
    return Timer1->isActive();
}

void StopWatchWindow::open()
{
    Display->setText(kZeros);
    m_main.setPanelText(Panel::StopWatch, QStringLiteral("Stop Watch"));
}

void StopWatchWindow::closeWatch()
{
    hide();
    Timer1->stop();
    m_main.setPanelText(Panel::StopWatch, QString());
}

void StopWatchWindow::closeEvent(QCloseEvent* event)
{
    // The window manager's close (Alt+F4, a taskbar menu) is the window's own "Close".
    event->ignore();
    if (isVisible()) {
        Option2->setChecked(true);
        closeWatch();
    }
}

void StopWatchWindow::tick()
{
    // One reading for both texts, so the window and the panel never show different seconds.
    const QString text = elapsedText(m_platform.clock->monotonicMsecs() - starttime);
    Display->setText(text);
    m_main.setPanelText(Panel::StopWatch, kPanelPrefix + text);
}

void StopWatchWindow::onOnButtonClick(int index)
{
    if (index == 1) {
        starttime = m_platform.clock->monotonicMsecs();
        Timer1->start();
    } else {
        Timer1->stop();
    }
}

void StopWatchWindow::onOption1Click()
{
    Display->setText(kZeros);
    m_main.setPanelText(Panel::StopWatch, kPanelPrefix + kZeros);
}

void StopWatchWindow::onOption2Click()
{
    closeWatch();
}

void StopWatchWindow::onDisplayDoubleClick()
{
    starttime = m_platform.clock->monotonicMsecs();
}

bool StopWatchWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Display && event->type() == QEvent::MouseButtonDblClick) {
        onDisplayDoubleClick();
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

void StopWatchWindow::onBackgroundColorItem()
{
    chooseBackgroundColor(*m_platform.dialogs, this, {Display});
}

void StopWatchWindow::onForegroundColorItem()
{
    chooseTextColor(*m_platform.dialogs, this, {Display});
}

}  // namespace kelvora
