/*
 * Handles the main window's Preferences menu: whether the clock follows the computer's time zone,
 * the colour choices, day and night modes, and Red Light with its brightness steps. Each Red Light
 * item builds a new setting from the current one and passes it to setRedLight. setRedLight applies
 * the setting to the windows, the menu and the sky alarms, then stores it when asked. A failed
 * write brings up a message naming the file and the error.
 */
#include "app/MainWindow.h"

#include "app/ClockFace.h"
#include "platform/Dialogs.h"
#include "sky/SkyAlarmClock.h"
#include "ui/Layout.h"
#include "ui/RedLight.h"
#include "ui/SystemColors.h"

#include <QDir>
#include <QPushButton>

namespace kelvora {

// --- The Preferences menu: the zone of the computer, the colours and Red Light --------------

bool MainWindow::setComputerZone(bool on)
{
    const FileResult saved = m_settings.writeComputerZone(on);
    // After a failed write, the check mark is read back from the file, so the item shows the
    // stored choice and not the click.
    menuItem(MenuItem::ComputerZone)->setChecked(saved.ok ? on : m_settings.readComputerZone());
    if (!saved.ok) {
        m_platform.dialogs->showMessage(this, QStringLiteral("Kelvora"),
                                        QStringLiteral("The choice of time zone could not be saved:\n%1\n(%2).")
                                            .arg(QDir::toNativeSeparators(m_settings.computerZonePath()), saved.error));
    }
    return saved.ok;
}

void MainWindow::onBackgroundColorsItem() { m_appearance.chooseBackground(); }
void MainWindow::onForegroundColorsItem() { m_appearance.chooseForeground(); }
void MainWindow::onNightModeItem()
{
    // Red Light is switched off and stored off before the mode's colours apply; its brightness is
    // kept for the next time it is turned on.
    if (m_redLight->isOn())
        setRedLight({false, m_redLight->setting().brightnessPercent}, true);
    m_appearance.nightMode();
}

void MainWindow::onDayModeItem()
{
    if (m_redLight->isOn())
        setRedLight({false, m_redLight->setting().brightnessPercent}, true);
    m_appearance.dayMode();
}

void MainWindow::onRedLightItem()
{
    // The item has already toggled its check state when this runs; the brightness carries over
    // unchanged.
    setRedLight({menuItem(MenuItem::RedLight)->isChecked(), m_redLight->setting().brightnessPercent}, true);
}

void MainWindow::onRedLightDimmerItem()
{
    const clock::RedLightSetting now = m_redLight->setting();
    // The on/off state is kept as it is; only the brightness moves one step toward dimmer.
    setRedLight({now.on, clock::steppedRedLightPercent(now.brightnessPercent, -1)}, true);
}

void MainWindow::onRedLightBrighterItem()
{
    const clock::RedLightSetting now = m_redLight->setting();
    setRedLight({now.on, clock::steppedRedLightPercent(now.brightnessPercent, +1)}, true);
}

void MainWindow::setRedLight(const clock::RedLightSetting& setting, bool store)
{
    m_redLight->apply(setting);
    m_appearance.redLight(setting.on);
    // The capture button keeps the palette of the program's windows, red or the desktop's.
    useSystemColors(m_clockFace->captureButton());
    menuItem(MenuItem::RedLight)->setChecked(setting.on);
    // Dimmer and Brighter are enabled only while Red Light is on and the brightness lies strictly
    // inside the first and last entries of kRedLightSteps.
    menuItem(MenuItem::RedLightDimmer)->setEnabled(setting.on && setting.brightnessPercent > clock::kRedLightSteps.front());
    menuItem(MenuItem::RedLightBrighter)->setEnabled(setting.on && setting.brightnessPercent < clock::kRedLightSteps.back());
    // A colour dialog shows a spectrum; under Red Light there is nothing to choose.
    menuItem(MenuItem::BackgroundColors)->setEnabled(!setting.on);
    menuItem(MenuItem::ForegroundColors)->setEnabled(!setting.on);
    // A desktop notification is drawn by the desktop, beyond Red Light's reach.
    m_skyAlarmClock->setDesktopNotifications(!setting.on);
    // The constructor passes false, so a setting read from the file at start-up is applied without
    // being written back.
    if (!store)
        return;
    const FileResult saved = m_settings.writeRedLight(setting);
    if (!saved.ok) {
        m_platform.dialogs->showMessage(this, QStringLiteral("Kelvora"),
                                        QStringLiteral("Red Light could not be saved:\n%1\n(%2).")
                                            .arg(QDir::toNativeSeparators(m_settings.redLightPath()), saved.error));
    }
}

}  // namespace kelvora
