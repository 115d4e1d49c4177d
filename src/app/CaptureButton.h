#pragma once

#include "clock/EventStamp.h"

#include <QPushButton>

#include <functional>
#include <optional>

namespace kelvora {

// Command2, "Capture Event Time to File". An event is timed by the moment the user presses
// the button (the mouse button or Space going down), not by the release that completes the
// click: the press reads the clock before the button does anything else, and the click that
// follows takes that instant. A click without a press of its own (an assistive action) reads
// the clock as it arrives.
class CaptureButton final : public QPushButton {
    Q_OBJECT

public:
    using Stamp = std::function<clock::EventInstant(clock::CaptureMethod)>;

    CaptureButton(const QString& text, QWidget* parent);

    // How an instant is read; until set, the click gives a default instant.
    void setStamp(Stamp stamp) { m_stamp = std::move(stamp); }

    // The instant of the press that led to the click under way, or one read now.
    clock::EventInstant takeInstant();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    clock::EventInstant stamp(clock::CaptureMethod method) const;

    Stamp m_stamp;
    std::optional<clock::EventInstant> m_pressed;
};

}  // namespace kelvora
