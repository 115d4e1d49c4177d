#pragma once

#include <QString>

namespace kelvora {

// What the tool windows may do with the main window: read the texts it shows, write a
// status panel, switch the enabled state of a menu item or of the capture button. They
// never reach into its widgets.
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

    // The caption of a display label by its name ("Label12"); empty for an unknown name.
    virtual QString labelText(const QString& labelName) const = 0;

    // Status-bar panels are numbered 1 to 5.
    virtual QString panelText(int panel) const = 0;
    virtual void setPanelText(int panel, const QString& text) = 0;

    // A menu item by its name ("mnuViewEventLogItem").
    virtual void setMenuItemEnabled(const QString& itemName, bool enabled) = 0;

    // The button "Capture Event Time to File".
    virtual void setCaptureEnabled(bool enabled) = 0;

    // The Julian Date at 0 h UT of the last tick, as text ("2452572.5").
    virtual QString jd() const = 0;
};

}  // namespace kelvora
