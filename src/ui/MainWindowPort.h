#pragma once

#include "clock/Face.h"
#include "clock/SkyEarthOrientation.h"
#include "ui/FaceColors.h"
#include "ui/MainWindowNames.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QObject;

namespace kelvora {

// What the tool windows may do with the main window: read the face it shows and hear of each
// tick, write a status panel, switch the enabled state of a menu item or of the capture
// button; keep the start of the observing session there, and read and set the colours of the
// clock face. They never reach into its widgets, and nothing here reads a widget's text.
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

    // Every text of the face as the main window shows it: those of its last tick, standing
    // still while the clock is stopped, all empty before the first tick.
    virtual const clock::Face& face() const = 0;

    // Calls handler with the face after every tick of the clock has shown it, for as long as
    // context lives.
    virtual void onTicked(QObject* context, std::function<void(const clock::Face&)> handler) = 0;

    virtual void setPanelText(Panel panel, const QString& text) = 0;
    virtual void setMenuItemEnabled(MenuItem item, bool enabled) = 0;

    // The button "Capture Event Time to File".
    virtual void setCaptureEnabled(bool enabled) = 0;

    // The moment the observing session was last started, to the second; null until the first
    // start. The main window keeps it, so it outlives the session window.
    virtual QDateTime sessionStartedAt() const = 0;
    virtual void setSessionStartedAt(const QDateTime& moment) = 0;

    // The colours of the clock face as shown now, and a new set of them.
    virtual FaceColors faceColors() const = 0;
    virtual void setFaceColors(const FaceColors& colors) = 0;

    // The IERS's Earth orientation values the main window read from "IERS", empty without
    // them: UT1 and the pole for the sky windows.
    virtual const clock::EarthOrientationTable& earthOrientation() const = 0;
};

}  // namespace kelvora
