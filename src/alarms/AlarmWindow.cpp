#include "alarms/AlarmWindow.h"

#include "platform/Beeper.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/NextSecond.h"
#include "ui/ColorItems.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/MainWindowPort.h"
#include "ui/SystemColors.h"
#include "ui/Text.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace kelvora {

namespace {

// A text of the main window's face, by its field.
using FaceText = const std::string clock::Face::*;

struct Rect {
    int left, top, width, height;
};

// The local window's tick is aimed this far past the clock's second boundary.
constexpr int kPhaseMarginMs = 1;
// The UTC and LST windows tick after the main window's tick; when none has come for this
// long (the main clock is stopped) their own timer ticks, then once a second.
constexpr int kMainTickGraceMs = 1500;
constexpr int kOwnTickMs = 1000;

QString clockTimeText(const QDateTime& reading)
{
    return shownSecond(reading).time().toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

// Everything by which the three windows differ.
struct AlarmWindow::Table {
    const char* objectName;
    const char* caption;
    MenuItem item;
    std::array<MenuItem, 2> otherItems;
    // The text of the main window's face compared with; none: the system clock's time of day.
    FaceText reference;
    FaceText offText;                    // put into the setting by "Alarm Off"
    const char* displaySuffix;           // the part of the reference the display leaves out
    const char* panelName;               // "(Local)" in "(Local) Alarm: ON"
    SettingFormat format;
    const char* settingCaption;          // Label1
    const char* clockCaption;            // Label5
    const char* optionsMenuName;
    const char* backgroundCaption;
    const char* foregroundCaption;
    bool scrollBarBackground;            // the window itself in the scroll-bar colour
    int clientWidth, clientHeight;
    Rect display, label1, setting;
    std::array<int, 3> spinnerLefts;     // and the H, M, S captions above them
    Rect onButton, offButton, close, label5;
};

namespace {

// Layout in twips. Where the box is too narrow for the whole text it holds, it is grown:
// the UTC box holds the whole UTC text with its suffix ("09:15:42  UTC"), so it is 1185
// wide instead of 735, and the spinners, their captions, the On and Off options and Label5
// move right to make room; the LST box holds a spun setting of 17 characters, 1530 wide
// instead of 1455.
const AlarmWindow::Table kTables[] = {
    {"Form6", "Kelvora Alarm Clock", MenuItem::mnuAlarmClockItem,
     {MenuItem::mnuAlarmClockUTCItem, MenuItem::mnuAlarmClockLSTItem},
     nullptr, &clock::Face::localTime, "", "(Local)",
     {{1, 3, ":"}, {4, 3, ":"}, {7, 2, ""}, ""},
     "Setting:", "Local Time", "mnuOption", "&Background Color", "&Foreground Color", true,
     4560, 1665,
     {60, 0, 4455, 855}, {120, 960, 615, 255}, {60, 1200, 735, 315}, {960, 1200, 1440},
     {1920, 1080, 1095, 255}, {1920, 1320, 1095, 255}, {3480, 1320, 855, 210}, {3360, 960, 1095, 255}},
    {"Form7", "Kelvora UTC Alarm Clock", MenuItem::mnuAlarmClockUTCItem,
     {MenuItem::mnuAlarmClockItem, MenuItem::mnuAlarmClockLSTItem},
     &clock::Face::utcTime, &clock::Face::utcTime, "  UTC", "(UTC)",
     {{1, 3, ":"}, {4, 3, ":"}, {7, 3, ""}, ""},
     "Setting:", "UTC Alarm ", "mnuOptions", "&Back ground color", "&Fore ground Color", false,
     4455, 1635,
     {0, 0, 4455, 855}, {120, 960, 615, 255}, {60, 1200, 1185, 315}, {1335, 1575, 1815},
     {2160, 1080, 1095, 255}, {2160, 1320, 1095, 255}, {3300, 1320, 855, 210}, {3300, 960, 1095, 255}},
    {"Form8", "Kelvora LST Alarm Clock", MenuItem::mnuAlarmClockLSTItem,
     {MenuItem::mnuAlarmClockItem, MenuItem::mnuAlarmClockUTCItem},
     &clock::Face::localSidereal, &clock::Face::localSidereal, "  LST", "(LST)",
     {{1, 4, "h "}, {5, 4, "m "}, {9, 4, "s"}, "  LST"},
     "Alarm Setting:", "LST Alarm ", "mnuOptions", "&Back ground Color", "&Fore ground Color", false,
     5925, 1620,
     {0, 0, 5895, 855}, {240, 960, 1215, 255}, {120, 1200, 1530, 315}, {1740, 1980, 2220},
     {2940, 1080, 1095, 255}, {2940, 1320, 1095, 255}, {4680, 1320, 855, 210}, {4440, 960, 1335, 255}},
};

}  // namespace

const AlarmWindow::Table& AlarmWindow::table() const
{
    return kTables[static_cast<int>(m_clock)];
}

AlarmWindow::AlarmWindow(AlarmClock clock, MainWindowPort& main, const Platform& platform, QWidget* parent)
    : ToolWindow(parent, kTables[static_cast<int>(clock)].objectName,
                 QString::fromLatin1(kTables[static_cast<int>(clock)].caption),
                 WindowStyle{.controlBox = false,
                             .lifetime = WindowStyle::Lifetime::HideOnClose,
                             .placement = WindowStyle::Placement::System})
    , m_clock(clock)
    , m_main(main)
    , m_platform(platform)
{
    build();
    load();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &AlarmWindow::onTimer1);
    if (table().reference) {
        m_main.onTicked(this, [this](const clock::Face&) {
            if (!m_ticking)
                return;
            tick();
            armTimer(kMainTickGraceMs);
        });
    }
}

AlarmWindow::~AlarmWindow() = default;

void AlarmWindow::build()
{
    const Table& t = table();
    const QColor highlight = systemColor(SystemColor::Highlight);
    const QColor scrollBar = systemColor(SystemColor::ScrollBar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    m_optionsMenu = m_menuBar->addMenu(QStringLiteral("&Options"));
    m_optionsMenu->setObjectName(QString::fromLatin1(t.optionsMenuName));
    m_optionsMenu->menuAction()->setObjectName(QString::fromLatin1(t.optionsMenuName));
    mnuBackgroundColorItem = m_optionsMenu->addAction(QString::fromLatin1(t.backgroundCaption));
    mnuBackgroundColorItem->setObjectName(QStringLiteral("mnuBackgroundColorItem"));
    mnuForegroundColorItem = m_optionsMenu->addAction(QString::fromLatin1(t.foregroundCaption));
    mnuForegroundColorItem->setObjectName(QStringLiteral("mnuForegroundColorItem"));
    layout->setMenuBar(m_menuBar);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(twipsToPixels(t.clientWidth), twipsToPixels(t.clientHeight));
    layout->addWidget(client);
    if (t.scrollBarBackground)
        setColors(client, scrollBar, highlight);

    auto place = [](QWidget* widget, const Rect& r) { placeTwips(widget, r.left, r.top, r.width, r.height); };

    Display = new QLabel(client);
    Display->setObjectName(QStringLiteral("Display"));
    place(Display, t.display);
    Display->setFont([] {
        QFont font(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::TypeWriter);
        font.setPointSizeF(42);
        font.setBold(true);
        return font;
    }());
    Display->setAlignment(Qt::AlignCenter);
    Display->setFrameStyle(QFrame::Box | QFrame::Plain);
    Display->setLineWidth(1);
    Display->setAccessibleDescription(QStringLiteral("The time the alarm is compared with"));
    setColors(Display, systemColor(SystemColor::InactiveTitleBar), systemColor(SystemColor::HighlightText));

    Label1 = new QLabel(QString::fromLatin1(t.settingCaption), client);
    Label1->setObjectName(QStringLiteral("Label1"));
    place(Label1, t.label1);
    Label1->setFont(arialFont(8.25, true));
    setColors(Label1, scrollBar, highlight);

    AlarmSetting = new QLineEdit(client);
    AlarmSetting->setObjectName(QStringLiteral("AlarmSetting"));
    place(AlarmSetting, t.setting);
    AlarmSetting->setAlignment(Qt::AlignCenter);
    AlarmSetting->setMaxLength(32767);
    AlarmSetting->setFont(arialFont(8.25));
    AlarmSetting->setTextMargins(0, 0, 0, 0);
    AlarmSetting->setAccessibleName(QStringLiteral("Alarm setting"));
    setColors(AlarmSetting, systemColor(SystemColor::InactiveTitleBar), systemColor(SystemColor::HighlightText));
    // Text reaches the box only through the key filter: no context menu, no drops, no input
    // method, no middle-button paste.
    AlarmSetting->setContextMenuPolicy(Qt::NoContextMenu);
    AlarmSetting->setAcceptDrops(false);
    AlarmSetting->setAttribute(Qt::WA_InputMethodEnabled, false);
    AlarmSetting->installEventFilter(this);

    const char* letters[] = {"H", "M", "S"};
    const char* names[] = {"Label2", "Label3", "Label4"};
    const char* spinnerNames[] = {"UpDown1", "UpDown2", "UpDown3"};
    const char* spinnerAccessible[] = {"Alarm hours", "Alarm minutes", "Alarm seconds"};
    QLabel* letterLabels[3] = {};
    QSpinBox* spinners[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto* letter = new QLabel(QString::fromLatin1(letters[i]), client);
        letter->setObjectName(QString::fromLatin1(names[i]));
        placeTwips(letter, t.spinnerLefts[i], 960, 255, 255);
        letter->setAlignment(Qt::AlignCenter);
        setTextColor(letter, highlight);
        letterLabels[i] = letter;

        auto* spinner = new UpDown(client);
        spinner->setObjectName(QString::fromLatin1(spinnerNames[i]));
        placeTwips(spinner, t.spinnerLefts[i], 1200, 240, 375);
        spinner->setAccessibleName(QString::fromLatin1(spinnerAccessible[i]));
        spinner->setWrapping(false);
        spinner->setKeyboardTracking(false);
        spinners[i] = spinner;
    }
    Label2 = letterLabels[0];
    Label3 = letterLabels[1];
    Label4 = letterLabels[2];
    UpDown1 = spinners[0];
    UpDown2 = spinners[1];
    UpDown3 = spinners[2];

    auto addOption = [&](const char* name, const char* caption, const Rect& r) {
        auto* option = new OptionButton(QString::fromLatin1(caption), client);
        option->setObjectName(QString::fromLatin1(name));
        place(option, r);
        option->setFont(arialFont(8.25, true));
        setTextColor(option, highlight);
        return option;
    };
    OnButton[0] = addOption("OnButton1", "Alarm On", t.onButton);
    OnButton[1] = addOption("OnButton2", "Alarm Off", t.offButton);
    setColors(OnButton[0], scrollBar, highlight);
    setColors(OnButton[1], scrollBar, highlight);
    Option2 = addOption("Option2", "Close", t.close);
    m_options = new QButtonGroup(this);
    m_options->setExclusive(true);
    m_options->addButton(OnButton[0], 1);
    m_options->addButton(OnButton[1], 2);
    m_options->addButton(Option2, 3);
    OnButton[1]->setChecked(true);

    Label5 = new QLabel(QString::fromLatin1(t.clockCaption), client);
    Label5->setObjectName(QStringLiteral("Label5"));
    place(Label5, t.label5);
    Label5->setFont(arialFont(9, true));
    Label5->setAlignment(Qt::AlignCenter);
    setTextColor(Label5, highlight);

    // The keyboard goes through the controls as they stand, left to right.
    setTabOrder(AlarmSetting, UpDown1);
    setTabOrder(UpDown1, UpDown2);
    setTabOrder(UpDown2, UpDown3);
    setTabOrder(UpDown3, OnButton[0]);
    setTabOrder(OnButton[0], OnButton[1]);
    setTabOrder(OnButton[1], Option2);

    connect(m_options, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == 3)
            onOption2Click();
        else
            onOnButtonClick(id);
    });
    connect(mnuBackgroundColorItem, &QAction::triggered, this, &AlarmWindow::onBackgroundColorItem);
    connect(mnuForegroundColorItem, &QAction::triggered, this, &AlarmWindow::onForegroundColorItem);
}

// --- Load and the setting ---------------------------------------------------------------------

void AlarmWindow::load()
{
    const Table& t = table();
    UpDown1->setRange(0, 23);
    UpDown2->setRange(0, 59);
    UpDown3->setRange(0, 59);
    const QString reference = referenceText();
    AlarmSetting->setText(reference);
    hoursetting = takePart(reference, t.format.hours);
    minsetting = takePart(reference, t.format.minutes);
    secsetting = takePart(reference, t.format.seconds);
    for (QSpinBox* spinner : {UpDown1, UpDown2, UpDown3})
        connect(spinner, &QSpinBox::valueChanged, this, &AlarmWindow::onUpDownChange);
}

void AlarmWindow::onUpDownChange()
{
    const SettingFormat& format = table().format;
    auto* spinner = qobject_cast<QSpinBox*>(sender());
    if (spinner == UpDown1)
        hoursetting = spunPart(UpDown1->value(), format.hours);
    else if (spinner == UpDown2)
        minsetting = spunPart(UpDown2->value(), format.minutes);
    else if (spinner == UpDown3)
        secsetting = spunPart(UpDown3->value(), format.seconds);
    AlarmSetting->setText(hoursetting + minsetting + secsetting + QLatin1String(format.suffix));
}

QString AlarmWindow::referenceText() const
{
    if (const FaceText text = table().reference)
        return fromAscii(m_main.face().*text);
    return clockTimeText(m_platform.clock->now());
}

bool AlarmWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == AlarmSetting) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            switch (classifySettingKey(key->key(), key->modifiers(), key->text())) {
            case SettingKey::Insert:
            case SettingKey::Unfiltered:
                break;
            case SettingKey::Refused:
                m_platform.beeper->beep();
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease
                   && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            // The middle button would paste the mouse selection past the key filter.
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

// --- Opening and closing ----------------------------------------------------------------------

void AlarmWindow::open()
{
    const Table& t = table();
    for (const MenuItem other : t.otherItems)
        m_main.setMenuItemEnabled(other, false);
    m_ticking = true;
    armTimer(t.reference ? kMainTickGraceMs : kOwnTickMs);
    alarmon = false;
    OnButton[1]->setChecked(true);
    AlarmSetting->setText(referenceText());
    m_main.setPanelText(Panel::Alarm, QLatin1String(t.panelName) + QStringLiteral(" Alarm: OFF"));
}

void AlarmWindow::closeAlarm()
{
    hide();
    stopTicking();
    m_main.setPanelText(Panel::Alarm, QString());
    for (const MenuItem other : table().otherItems)
        m_main.setMenuItemEnabled(other, true);
}

void AlarmWindow::closeAll(MainWindowPort& main, const std::array<QPointer<AlarmWindow>, 3>& windows)
{
    main.setMenuItemEnabled(MenuItem::mnuAlarmClockLSTItem, true);
    main.setMenuItemEnabled(MenuItem::mnuAlarmClockUTCItem, true);
    main.setMenuItemEnabled(MenuItem::mnuAlarmClockItem, true);
    const auto window = [&](AlarmClock clock) { return windows[static_cast<size_t>(clock)]; };
    for (const AlarmClock clock : {AlarmClock::Lst, AlarmClock::Local, AlarmClock::Utc}) {
        if (AlarmWindow* w = window(clock)) {
            // Left as its own Close leaves it, "Close" selected.
            w->Option2->setChecked(true);
            w->hide();
        }
    }
    main.setPanelText(Panel::Alarm, QString());
    for (const AlarmClock clock : {AlarmClock::Local, AlarmClock::Utc, AlarmClock::Lst}) {
        if (AlarmWindow* w = window(clock))
            w->stopTicking();
    }
}

void AlarmWindow::closeEvent(QCloseEvent* event)
{
    // The window manager's close (Alt+F4, a taskbar menu) is the window's own "Close".
    event->ignore();
    if (isVisible()) {
        Option2->setChecked(true);
        closeAlarm();
    }
}

void AlarmWindow::stopTicking()
{
    m_ticking = false;
    Timer1->stop();
}

// --- The tick ---------------------------------------------------------------------------------

void AlarmWindow::armTimer(int msecs)
{
    if (!table().reference) {
        // In step with the system clock's seconds, as the main window's tick is, a hair past
        // each boundary.
        const QDateTime now = m_platform.clock->now();
        msecs = msecsToNextSecond(now, shownSecond(now)) + kPhaseMarginMs;
    }
    Timer1->start(std::clamp(msecs, kPhaseMarginMs, 2000 + kPhaseMarginMs));
}

void AlarmWindow::onTimer1()
{
    if (!m_ticking)
        return;
    tick();
    armTimer(kOwnTickMs);
}

void AlarmWindow::tick()
{
    const QString reference = referenceText();
    if (alarmon && passesSetting(reference, AlarmSetting->text())) {
        m_platform.beeper->beep();
        m_main.setPanelText(Panel::Alarm, AlarmSetting->text());
    }
    // The display holds one line of its large font: the time, without the suffix.
    QString shown = reference;
    const QLatin1String suffix(table().displaySuffix);
    if (suffix.size() > 0 && shown.endsWith(suffix))
        shown.chop(suffix.size());
    Display->setText(shown);
}

// --- Options ----------------------------------------------------------------------------------

void AlarmWindow::onOnButtonClick(int index)
{
    const Table& t = table();
    if (index == 1) {
        alarmon = true;
        m_main.setPanelText(Panel::Alarm, QLatin1String(t.panelName) + QStringLiteral(" Alarm: ON"));
        return;
    }
    alarmon = false;
    AlarmSetting->setText(fromAscii(m_main.face().*t.offText));
    m_main.setPanelText(Panel::Alarm, QLatin1String(t.panelName) + QStringLiteral(" Alarm: OFF"));
}

void AlarmWindow::onOption2Click()
{
    closeAlarm();
}

void AlarmWindow::onBackgroundColorItem()
{
    chooseBackgroundColor(*m_platform.dialogs, this, {Display, AlarmSetting});
}

void AlarmWindow::onForegroundColorItem()
{
    chooseTextColor(*m_platform.dialogs, this, {Display, AlarmSetting});
}

}  // namespace kelvora
