#pragma once

#include "clock/Face.h"
#include "clock/SkyPlaces.h"
#include "ui/ToolWindow.h"

#include <optional>
#include <string>
#include <string_view>

class QAction;
class QLabel;

namespace kelvora {

class DayNightOverlay;
class MainWindowPort;

// The window, its picture and its context menu item, named by what they are; objectName()
// keeps the documented name.
enum class MapControl {
    Window,          // Form9
    Picture,         // Picture1: the map
    DayAndNightItem, // mnuDayNightItem "&Day and Night"
};

constexpr std::string_view objectName(MapControl control)
{
    switch (control) {
    case MapControl::Window: return "Form9";
    case MapControl::Picture: return "Picture1";
    case MapControl::DayAndNightItem: return "mnuDayNightItem";
    }
    return {};
}

// Form9: the world map of the time zones. The picture is shown at its own size from a little
// above and left of the window's corner, so the window shows the map without its margins. On a
// screen without room for that, window and picture shrink alike, the map's shape kept; the
// picture is drawn in the screen's own pixels at any scale.
//
// Over the picture, left as it is, lie the day and the night of the main window's instant,
// brought up to date once a minute: the night side shaded, the point with the Sun in the
// zenith, and a line at the observer's longitude. The window's context menu switches them off
// and on ("&Day and Night").
class MapWindow final : public ToolWindow {
    Q_OBJECT

public:
    explicit MapWindow(MainWindowPort& main, QWidget* parent = nullptr);

    // The map picture as stored with the program.
    static QString picturePath();

    // Where a place of the Earth (degrees, east and north positive) lies on the picture, in
    // the picture's own pixels.
    static QPointF picturePoint(double longitude, double latitude);

    bool showsDayAndNight() const;
    QAction* dayAndNightItem() const { return m_dayAndNightItem; }
    // The subsolar point drawn, none before the first tick.
    std::optional<clock::SubsolarPoint> subsolarPoint() const;

    // Day and night of a face's instant; redrawn when its minute differs from the last one.
    void showFace(const clock::Face& face);

protected:
    bool event(QEvent* event) override;

private:
    // Sizes the window and its picture for its screen.
    void fitToScreen();

    QLabel* m_picture = nullptr;  // MapControl::Picture
    DayNightOverlay* m_overlay = nullptr;
    QAction* m_dayAndNightItem = nullptr;  // MapControl::DayAndNightItem
    std::optional<clock::UtcDateTime> m_shownMinute;  // the minute drawn
    std::string m_shownLongitude;
    double m_shrink = 1.0;       // the window's pixels to the picture's
    qreal m_pictureRatio = 1.0;  // the device pixel ratio the picture was drawn for
};

}  // namespace kelvora
