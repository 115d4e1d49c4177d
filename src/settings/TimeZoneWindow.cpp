#include "settings/TimeZoneWindow.h"

#include "clock/Zones.h"
#include "ui/Layout.h"
#include "ui/SystemColors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace kelvora {

namespace {

constexpr int kWidthTwips = 7080;
constexpr int kHeightTwips = 1260;

bool isIndex(int index)
{
    return index >= 0 && index < clock::kZoneCount;
}

}  // namespace

QString TimeZoneWindow::listText(int index)
{
    return isIndex(index) ? QString::fromLatin1(clock::zoneInfo(index).listText) : QString();
}

QString TimeZoneWindow::openingMessage(int index)
{
    return isIndex(index) ? QString::fromLatin1(clock::zoneInfo(index).openingMessage) : QString();
}

QString TimeZoneWindow::chosenMessage(int index)
{
    return isIndex(index) ? QString::fromLatin1(clock::zoneInfo(index).chosenMessage) : QString();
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
