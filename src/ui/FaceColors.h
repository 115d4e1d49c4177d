#pragma once

#include "ui/MainWindowNames.h"

#include <QColor>

#include <array>
#include <cstddef>
#include <string_view>

namespace kelvora {

// The seven frames of the clock face, named by what they show; objectName() gives the documented name.
enum class FaceFrame {
    LocalTime,          // Frame1: System Local Time (Scientific Format)
    UniversalTime,      // Frame2: Universal Time Coordinated
    JulianDate,         // Frame3: Julian Date
    GreenwichSidereal,  // Frame4: Greenwich Sidereal Time (GST)
    LocalSidereal,      // Frame5: Local Sidereal Time (LST)
    Longitude,          // Frame6: Longitude
    TimeZone,           // Frame7: Time Zone
};

inline constexpr FaceFrame kFaceFrames[] = {
    FaceFrame::LocalTime, FaceFrame::UniversalTime, FaceFrame::JulianDate, FaceFrame::GreenwichSidereal,
    FaceFrame::LocalSidereal, FaceFrame::Longitude, FaceFrame::TimeZone,
};

constexpr std::string_view objectName(FaceFrame frame)
{
    switch (frame) {
    case FaceFrame::LocalTime: return "Frame1";
    case FaceFrame::UniversalTime: return "Frame2";
    case FaceFrame::JulianDate: return "Frame3";
    case FaceFrame::GreenwichSidereal: return "Frame4";
    case FaceFrame::LocalSidereal: return "Frame5";
    case FaceFrame::Longitude: return "Frame6";
    case FaceFrame::TimeZone: return "Frame7";
    }
    return {};
}

// A background and the colour of the text drawn on it (a frame's caption, a label's text).
struct ElementColors {
    QColor background;
    QColor text;

    friend bool operator==(const ElementColors&, const ElementColors&) = default;
};

// Every colour of the clock face that the user can change: the window's own background, the
// seven frames and the eleven display labels. Nothing else of the main window (menus, status
// bar, capture button) belongs to it.
struct FaceColors {
    QColor window;
    std::array<ElementColors, std::size(kFaceFrames)> frames;  // in the order of FaceFrame
    std::array<ElementColors, std::size(kFaceLabels)> labels;  // in the order of FaceLabel

    ElementColors& frame(FaceFrame f) { return frames[static_cast<std::size_t>(f)]; }
    const ElementColors& frame(FaceFrame f) const { return frames[static_cast<std::size_t>(f)]; }
    ElementColors& label(FaceLabel l) { return labels[static_cast<std::size_t>(l)]; }
    const ElementColors& label(FaceLabel l) const { return labels[static_cast<std::size_t>(l)]; }

    friend bool operator==(const FaceColors&, const FaceColors&) = default;
};

}  // namespace kelvora
