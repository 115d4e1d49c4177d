#pragma once

#include "ui/FaceColors.h"
#include "ui/MainWindowNames.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QObject;

namespace kelvora {

// What the tool windows may do with the main window: read the texts it shows, write a
// status panel, switch the enabled state of a menu item or of the capture button, and hear
// of each tick; keep the start of the observing session there, and read and set the colours
// of the clock face. They never reach into its widgets.
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

    // The caption of a display label of the clock face.
    virtual QString labelText(FaceLabel label) const = 0;

    virtual QString panelText(Panel panel) const = 0;
    virtual void setPanelText(Panel panel, const QString& text) = 0;

    virtual void setMenuItemEnabled(MenuItem item, bool enabled) = 0;
    virtual bool isMenuItemEnabled(MenuItem item) const = 0;

    // The button "Capture Event Time to File".
    virtual void setCaptureEnabled(bool enabled) = 0;

    // The Julian Date at 0 h UT of the last tick, as text ("2452572.5").
    virtual QString jd() const = 0;

    // Calls handler after every tick of the clock has written its texts, for as long as
    // context lives.
    virtual void onTicked(QObject* context, std::function<void()> handler) = 0;

    // The moment the observing session was last started, to the second; null until the first
    // start. The main window keeps it, so it outlives the session window.
    virtual QDateTime sessionStart() const = 0;
    virtual void setSessionStart(const QDateTime& moment) = 0;

    // The colours of the clock face as shown now, and a new set of them.
    virtual FaceColors faceColors() const = 0;
    virtual void setFaceColors(const FaceColors& colors) = 0;
};

}  // namespace kelvora
