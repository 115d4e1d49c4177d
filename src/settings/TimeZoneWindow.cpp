#include "settings/TimeZoneWindow.h"

#include "clock/Zones.h"
#include "ui/Layout.h"
#include "ui/SystemColors.h"
#include "ui/Text.h"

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
    : ToolWindow(parent, kelvora::objectName(TimeZoneControl::Window).data(), QStringLiteral("User's Time Zone"),
                 WindowStyle{.closesOnEscape = true})
    , m_settings(platform.dataDir)
{
    setClientSizeTwips(kWidthTwips, kHeightTwips);

    m_frame = new QGroupBox(QStringLiteral("Time Zone"), this);
    m_frame->setObjectName(nameOf(TimeZoneControl::Frame));
    placeTwips(m_frame, 68, 120, 6945, 1095);
    setColors(m_frame, systemColor(SystemColor::ActiveBorder), systemColor(SystemColor::Highlight));

    m_currentZone = new QLabel(QStringLiteral(" "), m_frame);
    m_currentZone->setObjectName(nameOf(TimeZoneControl::CurrentZone));
    placeTwips(m_currentZone, 120, 360, 6735, 375);
    m_currentZone->setAlignment(Qt::AlignCenter);
    m_currentZone->setFont(arialFont(8.25, true));
    setTextColor(m_currentZone, systemColor(SystemColor::Highlight));

    m_zoneList = new QComboBox(m_frame);
    m_zoneList->setObjectName(nameOf(TimeZoneControl::ZoneList));
    placeTwips(m_zoneList, 120, 720, 6735, 330);
    m_zoneList->setEditable(false);
    m_zoneList->setFont(arialFont(8.25));
    setColors(m_zoneList, systemColor(SystemColor::TitleBarText), systemColor(SystemColor::ActiveTitleBar));
    m_zoneList->setToolTip(QStringLiteral("Select a time zone"));
    m_zoneList->setAccessibleName(QStringLiteral("Time zone"));
    for (int i = 0; i < clock::kZoneCount; ++i)
        m_zoneList->addItem(listText(i));
    // activated() comes from the user alone, by mouse, arrow keys or typing, and comes again
    // when the same entry is picked twice; every one of them is a choice to store.
    connect(m_zoneList, &QComboBox::activated, this, &TimeZoneWindow::onZoneChosen);
    tell(m_currentZone->text());

    load();
}

void TimeZoneWindow::load()
{
    // The current zone is told by the message alone; the list starts without a selection.
    m_zoneList->setCurrentIndex(-1);
    const std::optional<int> index = m_settings.readZone();
    for (int i = 0; i < clock::kZoneCount; ++i) {
        if (index == i)
            tell(openingMessage(i));
    }
}

void TimeZoneWindow::tell(const QString& message, const QString& reason)
{
    m_currentZone->setText(message);
    // A failure's reason does not fit the line: it is the line's tool tip, and read with it.
    m_currentZone->setToolTip(reason);
    m_currentZone->setAccessibleDescription(reason);
    // The list has no entry selected until the user picks one; it says what is set meanwhile.
    m_zoneList->setAccessibleDescription(message.trimmed().isEmpty() ? QStringLiteral("No zone stored")
                                             : reason.isEmpty()      ? message
                                                                     : message + QStringLiteral(" (%1)").arg(reason));
}

void TimeZoneWindow::onZoneChosen()
{
    const QString text = m_zoneList->currentText();
    int chosen = -1;
    for (int i = 0; i < clock::kZoneCount; ++i) {
        if (text == listText(i))
            chosen = i;
    }
    if (chosen < 0)
        return;
    // The pick is told as set only once the file holds it.
    if (const FileResult written = m_settings.writeZone(chosen); !written.ok) {
        tell(notSavedMessage(), written.error);
        return;
    }
    // A zone picked here is the one in force: the computer's own zone gives way to it.
    if (m_settings.readComputerZone()) {
        if (const FileResult written = m_settings.writeComputerZone(false); !written.ok) {
            tell(QStringLiteral("Computer's zone still on: \"Computerzone\" cannot be written"), written.error);
            return;
        }
    }
    tell(chosenMessage(chosen));
}

}  // namespace kelvora
