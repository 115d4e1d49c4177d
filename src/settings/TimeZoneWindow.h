#pragma once

#include "platform/Platform.h"
#include "settings/SettingsFiles.h"
#include "ui/ToolWindow.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace kelvora {

// Form10: the observer picks one of the ten zones. Every pick writes its index to "Zone" at
// once, and turns the computer's own time zone off in "Computerzone" where it was on;
// opening the window reads the file and tells the stored zone. The window keeps nothing of
// its own: the index lives only in the file.
class TimeZoneWindow final : public ToolWindow {
    Q_OBJECT

public:
    // The list text of each entry, in list order: the position is the zone index. The texts
    // are the zone table's (clock/Zones), as is every message of a zone.
    static QString listText(int index);
    // What Label1 says when the window opens with index stored, and when the entry is picked.
    static QString openingMessage(int index);
    static QString chosenMessage(int index);
    // What Label1 says when "Zone" cannot be written.
    static QString notSavedMessage();

    explicit TimeZoneWindow(const Platform& platform, QWidget* parent = nullptr);

private slots:
    void onZoneChosen();

private:
    void load();
    // Label1's message, which the list's description repeats.
    void tell(const QString& message);

    SettingsFiles m_settings;

    QGroupBox* m_frame = nullptr;      // Frame1
    QLabel* m_currentZone = nullptr;   // Label1: the zone set
    QComboBox* m_zoneList = nullptr;   // Combo1
};

}  // namespace kelvora
