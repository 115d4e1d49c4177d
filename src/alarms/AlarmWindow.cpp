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
#include "ui/TypingBox.h"
#include "ui/Widgets.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvora {

namespace {

// A text of the main window's face, by its field.
using FaceText = const std::string clock::Face::*;

using Rect = TwipsRect;

// The local window's tick is aimed this far past the clock's second boundary.
constexpr int kPhaseMarginMs = 1;
// The UTC and LST windows tick after the main window's tick; when none has come for this
// long (the main clock is stopped) their own timer ticks, then once a second.
constexpr int kMainTickGraceMs = 1500;
constexpr int kOwnTickMs = 1000;
// The line that says why "Alarm On" was refused, below the options.
constexpr int kMessageHeightTwips = 240;

const QString kRefusal = QStringLiteral("No time reaches this setting: alarm off");
const QString kRefusalReason = QStringLiteral(
    "The alarm rings once the time, compared character by character, passes the setting, and no "
    "time of this clock passes it. Write the hours, minutes and seconds with two digits each, "
    "the hours up to 23.");


QString clockTimeText(const QDateTime& reading)
{
    return shownSecond(reading).time().toString(QStringLiteral("HH:mm:ss"));
}

void place(QWidget* widget, const Rect& r)
{
    placeTwips(widget, r.left, r.top, r.width, r.height);
}

}  // namespace

// Everything by which the three windows differ.
struct AlarmWindow::Table {
    const char* caption;
    MenuItem item;
    std::array<MenuItem, 2> otherItems;
    // The text of the main window's face compared with; none: the system clock's time of day.
    FaceText reference;
    FaceText offText;                    // put into the setting by "Alarm Off"
    const char* displaySuffix;           // the part of the reference the display leaves out
    const char* panelName;               // "(Local)" in "(Local) Alarm: ON"
    const char* settingCaption;          // Label1
    const char* clockCaption;            // Label5
    const char* optionsMenuName;
    const char* backgroundCaption;
    const char* foregroundCaption;
    bool scrollBarBackground;            // the window itself in the scroll-bar colour
    int clientWidth, clientHeight;
    Rect display, settingCaptionPlace, setting;
    std::array<int, 3> spinnerLefts;     // and the H, M, S captions above them
    Rect onButton, offButton, close, clockCaptionPlace;
};

namespace {

// Layout in twips. Where the box is too narrow for the whole text it holds, it is grown:
// the UTC box holds the whole UTC text with its suffix ("09:15:42  UTC"), so it is 1185
// wide instead of 735, and the spinners, their captions, the On and Off options and Label5
// move right to make room; the LST box holds a spun setting of 17 characters, 1530 wide
// instead of 1455.
const AlarmWindow::Table kTables[] = {
    {"Kelvora Alarm Clock", MenuItem::LocalAlarm,
     {MenuItem::UtcAlarm, MenuItem::LstAlarm},
     nullptr, &clock::Face::localTime, "", "(Local)",
     "Setting:", "Local Time", "mnuOption", "&Background Color", "&Foreground Color", true,
     4560, 1665,
     {60, 0, 4455, 855}, {120, 960, 615, 255}, {60, 1200, 735, 315}, {960, 1200, 1440},
     {1920, 1080, 1095, 255}, {1920, 1320, 1095, 255}, {3480, 1320, 855, 210}, {3360, 960, 1095, 255}},
    {"Kelvora UTC Alarm Clock", MenuItem::UtcAlarm,
     {MenuItem::LocalAlarm, MenuItem::LstAlarm},
     &clock::Face::utcTime, &clock::Face::utcTime, "  UTC", "(UTC)",
     "Setting:", "UTC Alarm ", "mnuOptions", "&Back ground color", "&Fore ground Color", false,
     4455, 1635,
     {0, 0, 4455, 855}, {120, 960, 615, 255}, {60, 1200, 1185, 315}, {1335, 1575, 1815},
     {2160, 1080, 1095, 255}, {2160, 1320, 1095, 255}, {3300, 1320, 855, 210}, {3300, 960, 1095, 255}},
    {"Kelvora LST Alarm Clock", MenuItem::LstAlarm,
     {MenuItem::LocalAlarm, MenuItem::UtcAlarm},
     &clock::Face::localSidereal, &clock::Face::localSidereal, "  LST", "(LST)",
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
    : ToolWindow(parent, kelvora::objectName(clock).data(),
                 QString::fromLatin1(kTables[static_cast<int>(clock)].caption),
                 WindowStyle{.controlBox = false,
                             .lifetime = WindowStyle::Lifetime::HideOnClose,
                             .placement = WindowStyle::Placement::System})
    , m_clock(clock)
    , m_main(main)
    , m_platform(platform)
    , m_state(clock)
{
    build();
    load();

    m_tickTimer = new QTimer(this);
    m_tickTimer->setObjectName(nameOf(AlarmControl::TickTimer));
    m_tickTimer->setSingleShot(true);
    m_tickTimer->setTimerType(Qt::PreciseTimer);
    connect(m_tickTimer, &QTimer::timeout, this, &AlarmWindow::onTickTimer);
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
    QWidget* client = buildOptionsMenuAndClient(this, t.optionsMenuName, t.backgroundCaption, t.foregroundCaption,
                                                t.clientWidth, t.clientHeight + kMessageHeightTwips, m_colorItems);
    if (t.scrollBarBackground)
        setColors(client, systemColor(SystemColor::ScrollBar), systemColor(SystemColor::Highlight));

    m_display = makeBigDisplay(client, t.display, "The time the alarm is compared with");
    setColors(m_display, systemColor(SystemColor::InactiveTitleBar), systemColor(SystemColor::HighlightText));
    buildSetting(client);
    buildSpinners(client);
    buildOptions(client);
    buildCaptions(client);
    connectControls();
}

// "Setting:" and the box that holds the setting.
void AlarmWindow::buildSetting(QWidget* client)
{
    const Table& t = table();
    m_settingCaption = new QLabel(QString::fromLatin1(t.settingCaption), client);
    m_settingCaption->setObjectName(nameOf(AlarmControl::SettingCaption));
    place(m_settingCaption, t.settingCaptionPlace);
    m_settingCaption->setFont(arialFont(8.25, true));
    setColors(m_settingCaption, systemColor(SystemColor::ScrollBar), systemColor(SystemColor::Highlight));

    // The setting takes digits and colons; Delete deletes, as Backspace does not.
    auto* settingBox = new TypingBox(TypingRule{QStringLiteral("0123456789:"), true}, client);
    connect(settingBox, &TypingBox::keyRefused, this, [this] { m_platform.beeper->beep(); });
    m_settingBox = settingBox;
    m_settingBox->setObjectName(nameOf(AlarmControl::Setting));
    place(m_settingBox, t.setting);
    m_settingBox->setAlignment(Qt::AlignCenter);
    m_settingBox->setMaxLength(32767);
    m_settingBox->setFont(arialFont(8.25));
    m_settingBox->setTextMargins(0, 0, 0, 0);
    m_settingBox->setAccessibleName(QStringLiteral("Alarm setting"));
    setColors(m_settingBox, systemColor(SystemColor::InactiveTitleBar), systemColor(SystemColor::HighlightText));
}

// The hours, minutes and seconds spinners, each under its letter.
void AlarmWindow::buildSpinners(QWidget* client)
{
    const Table& t = table();
    const char* letters[] = {"H", "M", "S"};
    const AlarmControl names[] = {AlarmControl::HoursCaption, AlarmControl::MinutesCaption,
                                  AlarmControl::SecondsCaption};
    const AlarmControl spinnerNames[] = {AlarmControl::HoursSpinner, AlarmControl::MinutesSpinner,
                                         AlarmControl::SecondsSpinner};
    const char* spinnerAccessible[] = {"Alarm hours", "Alarm minutes", "Alarm seconds"};
    QSpinBox* spinners[3] = {};
    for (int i = 0; i < 3; ++i) {
        auto* letter = new QLabel(QString::fromLatin1(letters[i]), client);
        letter->setObjectName(nameOf(names[i]));
        placeTwips(letter, t.spinnerLefts[i], 960, 255, 255);
        letter->setAlignment(Qt::AlignCenter);
        setTextColor(letter, systemColor(SystemColor::Highlight));

        auto* spinner = new UpDown(client);
        spinner->setObjectName(nameOf(spinnerNames[i]));
        placeTwips(spinner, t.spinnerLefts[i], 1200, 240, 375);
        spinner->setAccessibleName(QString::fromLatin1(spinnerAccessible[i]));
        spinner->setWrapping(false);
        spinner->setKeyboardTracking(false);
        spinners[i] = spinner;
    }
    m_hourSpinner = spinners[0];
    m_minuteSpinner = spinners[1];
    m_secondSpinner = spinners[2];
}

// "Alarm On", "Alarm Off" and "Close": one group of options, "Alarm Off" chosen.
void AlarmWindow::buildOptions(QWidget* client)
{
    const Table& t = table();
    const QColor highlight = systemColor(SystemColor::Highlight);
    auto addOption = [&](AlarmControl name, const char* caption, const Rect& r) {
        auto* option = new OptionButton(QString::fromLatin1(caption), client);
        option->setObjectName(nameOf(name));
        place(option, r);
        option->setFont(arialFont(8.25, true));
        setTextColor(option, highlight);
        return option;
    };
    m_alarmOnOption = addOption(AlarmControl::AlarmOn, "Alarm On", t.onButton);
    m_alarmOffOption = addOption(AlarmControl::AlarmOff, "Alarm Off", t.offButton);
    setColors(m_alarmOnOption, systemColor(SystemColor::ScrollBar), highlight);
    setColors(m_alarmOffOption, systemColor(SystemColor::ScrollBar), highlight);
    m_closeOption = addOption(AlarmControl::Close, "Close", t.close);
    m_optionGroup = new QButtonGroup(this);
    m_optionGroup->setExclusive(true);
    m_optionGroup->addButton(m_alarmOnOption, 1);
    m_optionGroup->addButton(m_alarmOffOption, 2);
    m_optionGroup->addButton(m_closeOption, 3);
    m_alarmOffOption->setChecked(true);
}

// Which clock the window follows, and below the options the line that says why "Alarm On"
// was refused.
void AlarmWindow::buildCaptions(QWidget* client)
{
    const Table& t = table();
    m_clockCaption = new QLabel(QString::fromLatin1(t.clockCaption), client);
    m_clockCaption->setObjectName(nameOf(AlarmControl::ClockCaption));
    place(m_clockCaption, t.clockCaptionPlace);
    m_clockCaption->setFont(arialFont(9, true));
    m_clockCaption->setAlignment(Qt::AlignCenter);
    setTextColor(m_clockCaption, systemColor(SystemColor::Highlight));

    m_settingMessage = new QLabel(client);
    m_settingMessage->setObjectName(nameOf(AlarmControl::SettingMessage));
    placeTwips(m_settingMessage, 60, t.clientHeight, t.clientWidth - 120, kMessageHeightTwips);
    m_settingMessage->setAlignment(Qt::AlignCenter);
    m_settingMessage->setFont(arialFont(8.25));
    setTextColor(m_settingMessage, systemColor(SystemColor::Highlight));
}

void AlarmWindow::connectControls()
{
    // The keyboard goes through the controls as they stand, left to right.
    setTabOrder(m_settingBox, m_hourSpinner);
    setTabOrder(m_hourSpinner, m_minuteSpinner);
    setTabOrder(m_minuteSpinner, m_secondSpinner);
    setTabOrder(m_secondSpinner, m_alarmOnOption);
    setTabOrder(m_alarmOnOption, m_alarmOffOption);
    setTabOrder(m_alarmOffOption, m_closeOption);

    connect(m_optionGroup, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == 3)
            onCloseClicked();
        else
            onAlarmOnOffClicked(id);
    });
    connect(m_colorItems.background, &QAction::triggered, this, &AlarmWindow::onBackgroundColorItem);
    connect(m_colorItems.foreground, &QAction::triggered, this, &AlarmWindow::onForegroundColorItem);
}

// --- Load and the setting ---------------------------------------------------------------------

void AlarmWindow::load()
{
    m_hourSpinner->setRange(0, 23);
    m_minuteSpinner->setRange(0, 59);
    m_secondSpinner->setRange(0, 59);
    m_state.takeParts(referenceText());
    showSetting();
    const std::pair<QSpinBox*, TimePart> spinners[] = {
        {m_hourSpinner, TimePart::Hours}, {m_minuteSpinner, TimePart::Minutes}, {m_secondSpinner, TimePart::Seconds}};
    for (const auto& [spinner, part] : spinners) {
        connect(spinner, &QSpinBox::valueChanged, this, [this, part = part](int value) {
            m_state.spin(part, value);
            showSetting();
        });
    }
    connect(m_settingBox, &QLineEdit::textChanged, this, &AlarmWindow::onSettingTextChanged);
}

void AlarmWindow::onSettingTextChanged(const QString& text)
{
    // Typed, or set by assistive technology: the box's text becomes the setting. The texts the
    // window draws are the setting already.
    if (text == m_state.setting())
        return;
    m_state.setSetting(text);
    showRefusal();
}

void AlarmWindow::showSetting()
{
    if (m_settingBox->text() != m_state.setting())
        m_settingBox->setText(m_state.setting());
    showRefusal();
}

QString AlarmWindow::referenceText() const
{
    if (const FaceText text = table().reference)
        return fromAscii(m_main.face().*text);
    return clockTimeText(m_platform.clock->now());
}

// --- Opening and closing ----------------------------------------------------------------------

void AlarmWindow::open()
{
    const Table& t = table();
    for (const MenuItem other : t.otherItems)
        m_main.setMenuItemEnabled(other, false);
    m_ticking = true;
    armTimer(t.reference ? kMainTickGraceMs : kOwnTickMs);
    m_state.switchOff();
    m_state.setSetting(referenceText());
    m_alarmOffOption->setChecked(true);
    showSetting();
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
    main.setMenuItemEnabled(MenuItem::LstAlarm, true);
    main.setMenuItemEnabled(MenuItem::UtcAlarm, true);
    main.setMenuItemEnabled(MenuItem::LocalAlarm, true);
    const auto window = [&](AlarmClock clock) { return windows[static_cast<size_t>(clock)]; };
    for (const AlarmClock clock : {AlarmClock::Lst, AlarmClock::Local, AlarmClock::Utc}) {
        if (AlarmWindow* w = window(clock)) {
            // Left as its own Close leaves it, "Close" selected.
            w->m_closeOption->setChecked(true);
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
        m_closeOption->setChecked(true);
        closeAlarm();
    }
}

void AlarmWindow::stopTicking()
{
    m_ticking = false;
    m_tickTimer->stop();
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
    m_tickTimer->start(std::clamp(msecs, kPhaseMarginMs, 2000 + kPhaseMarginMs));
}

void AlarmWindow::onTickTimer()
{
    if (!m_ticking)
        return;
    tick();
    armTimer(kOwnTickMs);
}

void AlarmWindow::tick()
{
    const QString reference = referenceText();
    if (m_state.ringsAt(reference)) {
        m_platform.beeper->beep();
        m_main.setPanelText(Panel::Alarm, m_state.lastRung());
    }
    // The display holds one line of its large font: the time, without the suffix.
    QString shown = reference;
    const QLatin1String suffix(table().displaySuffix);
    if (suffix.size() > 0 && shown.endsWith(suffix))
        shown.chop(suffix.size());
    m_display->setText(shown);
}

// --- Options ----------------------------------------------------------------------------------

void AlarmWindow::onAlarmOnOffClicked(int index)
{
    const Table& t = table();
    if (index == 1) {
        if (!m_state.switchOn()) {
            refuseAlarmOn();
            return;
        }
        showRefusal();
        m_main.setPanelText(Panel::Alarm, QLatin1String(t.panelName) + QStringLiteral(" Alarm: ON"));
        return;
    }
    m_state.switchOff();
    m_state.setSetting(fromAscii(m_main.face().*t.offText));
    showSetting();
    m_main.setPanelText(Panel::Alarm, QLatin1String(t.panelName) + QStringLiteral(" Alarm: OFF"));
}

void AlarmWindow::refuseAlarmOn()
{
    // The setting stays as typed, to be put right; the alarm is off, as its option shows.
    m_alarmOffOption->setChecked(true);
    m_main.setPanelText(Panel::Alarm, QLatin1String(table().panelName) + QStringLiteral(" Alarm: OFF"));
    showRefusal();
    m_platform.beeper->beep();
}

void AlarmWindow::showRefusal()
{
    const bool shown = m_state.isRefused();
    m_settingMessage->setText(shown ? kRefusal : QString());
    m_settingMessage->setToolTip(shown ? kRefusalReason : QString());
    m_settingMessage->setAccessibleDescription(shown ? kRefusalReason : QString());
}

void AlarmWindow::onCloseClicked()
{
    closeAlarm();
}

void AlarmWindow::onBackgroundColorItem()
{
    chooseBackgroundColor(*m_platform.dialogs, this, {m_display, m_settingBox});
}

void AlarmWindow::onForegroundColorItem()
{
    chooseTextColor(*m_platform.dialogs, this, {m_display, m_settingBox});
}

}  // namespace kelvora
