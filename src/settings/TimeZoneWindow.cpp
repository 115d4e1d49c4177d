#include "settings/TimeZoneWindow.h"

#include "clock/Zones.h"
#include "ui/Layout.h"
#include "ui/SystemColors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <iterator>

namespace kelvora {

namespace {

constexpr int kWidthTwips = 7080;
constexpr int kHeightTwips = 1260;

struct Zone {
    const char* listText;
    const char* opening;
    const char* chosen;
};

// The list texts are shown exactly so, blanks included: " Hawaii-Aleutian" begins with a
// blank, the Finland entry ends with eight, and the last has none after its semicolon.
constexpr Zone kZones[] = {
    {"(GMT - 00:00) Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London",
     "Kelvora is currently set to GMT Time Zone with DST", "GMT Time Zone set"},
    {"(GMT - 04:00) Atlantic Time (Canada)",
     "Kelvora is currently set to Atlantic Time Zone", "Atlantic Time Zone set"},
    {"(GMT - 05:00) Eastern Time (US & Canada)",
     "Kelvora is currently set to Eastern Time Zone", "Eastern Time Zone set"},
    {"(GMT - 06:00) Central Time (US & Canada)",
     "Kelvora is currently set to Central Time Zone", "Central Time Zone set"},
    {"(GMT - 07:00) Mountain Time (US & Canada)",
     "Kelvora is currently set to Mountain Time Zone", "Mountain Time Zone set"},
    {"(GMT - 08:00) Pacific Time (US & Canada); Tijuana",
     "Kelvora is currently set to Pacific Time Zone", "Pacific Time Zone set"},
    {" Hawaii-Aleutian",
     "Kelvora is currently set to Hawaii-Aleutian Time Zone", "Hawaii-Aleutian Time Zone set"},
    {"(GMT) Casablanca, Monrovia",
     "Kelvora is currently set to GMT", "GMT set"},
    {"(GMT + 03:00) Finland        ",
     "Kelvora is currently set to Finland Time Zone", "Finland Time Zone set"},
    {"(GMT + 10:00) Australian Eastern Standard Time (AEST);New South Wales, Victoria",
     "Kelvora is currently set to Australian Eastern Standard Time Zone",
     "Australian Eastern Standard Time Zone set"},
};

// The list is the zone table's, entry for entry: the position is the zone index.
static_assert(std::size(kZones) == clock::kZoneCount);

bool isIndex(int index)
{
    return index >= 0 && index < clock::kZoneCount;
}

}  // namespace

QString TimeZoneWindow::listText(int index)
{
    return isIndex(index) ? QString::fromLatin1(kZones[index].listText) : QString();
}

QString TimeZoneWindow::openingMessage(int index)
{
    return isIndex(index) ? QString::fromLatin1(kZones[index].opening) : QString();
}

QString TimeZoneWindow::chosenMessage(int index)
{
    return isIndex(index) ? QString::fromLatin1(kZones[index].chosen) : QString();
}

QString TimeZoneWindow::notSavedMessage()
{
    return QStringLiteral("Time zone NOT saved: the file \"Zone\" cannot be written");
}

TimeZoneWindow::TimeZoneWindow(const Platform& platform, QWidget* parent)
    : ToolWindow(parent, "Form10", QStringLiteral("User's Time Zone"), WindowStyle{})
    , m_settings(platform.programDir)
{
    setClientSizeTwips(kWidthTwips, kHeightTwips);

    Frame1 = new QGroupBox(QStringLiteral("Time Zone"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, 68, 120, 6945, 1095);
    setColors(Frame1, systemColor(SystemColor::ActiveBorder), systemColor(SystemColor::Highlight));

    Label1 = new QLabel(QStringLiteral(" "), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    placeTwips(Label1, 120, 360, 6735, 375);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(arialFont(8.25, true));
    setTextColor(Label1, systemColor(SystemColor::Highlight));

    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    placeTwips(Combo1, 120, 720, 6735, 330);
    Combo1->setEditable(false);
    Combo1->setFont(arialFont(8.25));
    setColors(Combo1, systemColor(SystemColor::TitleBarText), systemColor(SystemColor::ActiveTitleBar));
    Combo1->setToolTip(QStringLiteral("Select a time zone"));
    Combo1->setAccessibleName(QStringLiteral("Time zone"));
    for (int i = 0; i < clock::kZoneCount; ++i)
        Combo1->addItem(listText(i));
    // activated() comes from the user alone, by mouse, arrow keys or typing, and comes again
    // when the same entry is picked twice; every one of them is a choice to store.
    connect(Combo1, &QComboBox::activated, this, &TimeZoneWindow::onCombo1Click);

    load();
}

void TimeZoneWindow::load()
{
    // The current zone is told by the message alone; the list starts without a selection.
    Combo1->setCurrentIndex(-1);
    const std::optional<int> index = m_settings.readZone();
    for (int i = 0; i < clock::kZoneCount; ++i) {
        if (index == i)
            Label1->setText(openingMessage(i));
    }
}

void TimeZoneWindow::onCombo1Click()
{
    const QString text = Combo1->currentText();
    int chosen = -1;
    for (int i = 0; i < clock::kZoneCount; ++i) {
        if (text == listText(i))
            chosen = i;
    }
    if (chosen < 0)
        return;
    // The pick is told as set only once the file holds it.
    Label1->setText(m_settings.writeZone(chosen) ? chosenMessage(chosen) : notSavedMessage());
}

}  // namespace kelvora
