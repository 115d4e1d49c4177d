#pragma once

#include "ui/MainWindowNames.h"

#include <QColor>

#include <array>
#include <cstddef>
#include <string_view>

namespace kelvora {

// The seven frames of the clock face, by their names.
enum class FaceFrame {
    Frame1,  // System Local Time (Scientific Format)
    Frame2,  // Universal Time Coordinated
    Frame3,  // Julian Date
    Frame4,  // Greenwich Sidereal Time (GST)
    Frame5,  // Local Sidereal Time (LST)
    Frame6,  // Longitude
    Frame7,  // Time Zone
};

inline constexpr FaceFrame kFaceFrames[] = {
    FaceFrame::Frame1, FaceFrame::Frame2, FaceFrame::Frame3, FaceFrame::Frame4,
    FaceFrame::Frame5, FaceFrame::Frame6, FaceFrame::Frame7,
};

constexpr std::string_view objectName(FaceFrame frame)
{
    switch (frame) {
    case FaceFrame::Frame1: return "Frame1";
    case FaceFrame::Frame2: return "Frame2";
    case FaceFrame::Frame3: return "Frame3";
    case FaceFrame::Frame4: return "Frame4";
    case FaceFrame::Frame5: return "Frame5";
    case FaceFrame::Frame6: return "Frame6";
    case FaceFrame::Frame7: return "Frame7";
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
