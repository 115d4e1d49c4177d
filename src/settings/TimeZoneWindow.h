#pragma once

#include "platform/Platform.h"
#include "stores/SettingsFiles.h"
#include "ui/ToolWindow.h"

#include <string_view>

class QComboBox;
class QGroupBox;
class QLabel;

namespace kelvora {

// The window and its controls, named by what they are; objectName() keeps the documented name.
enum class TimeZoneControl {
    Window,       // Form10
    Frame,        // Frame1
    CurrentZone,  // Label1: the zone set, or what went wrong
    ZoneList,     // Combo1
};

constexpr std::string_view objectName(TimeZoneControl control)
{
    switch (control) {
    case TimeZoneControl::Window: return "Form10";
    case TimeZoneControl::Frame: return "Frame1";
    case TimeZoneControl::CurrentZone: return "Label1";
    case TimeZoneControl::ZoneList: return "Combo1";
    }
    return {};
}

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
    // A message in the line; a failure's reason in its tool tip and description.
    void tell(const QString& message, const QString& reason = {});

    SettingsFiles m_settings;

    QGroupBox* m_frame = nullptr;      // Frame1
    QLabel* m_currentZone = nullptr;   // Label1: the zone set
    QComboBox* m_zoneList = nullptr;   // Combo1
};

}  // namespace kelvora
