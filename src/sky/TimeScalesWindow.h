#pragma once

#include "clock/Face.h"
#include "clock/SkyTime.h"
#include "ui/ToolWindow.h"

#include <array>

class QLabel;
class QPushButton;

namespace kelvora {

class MainWindowPort;

// The time scales of the instant the main window shows, from ERFA: UTC, TAI, TT and GPS time,
// TAI - UTC and TT - UTC, the Julian Dates and the Modified Julian Date, mean and apparent
// sidereal time at Greenwich and at the observer's longitude, and the equation of the
// equinoxes. It follows the main window's tick and stands still with it.
class TimeScalesWindow final : public ToolWindow {
    Q_OBJECT

public:
    // The values in the order the window shows them.
    enum class Value {
        Utc, Tai, Tt, Gps, TaiMinusUtc, TtMinusUtc,
        JulianDateUtc, JulianDateTt, ModifiedJulianDateUtc,
        GreenwichMeanSidereal, LocalMeanSidereal, GreenwichApparentSidereal, LocalApparentSidereal,
        EquationOfEquinoxes, Longitude,
    };
    static constexpr int kValueCount = static_cast<int>(Value::Longitude) + 1;

    explicit TimeScalesWindow(MainWindowPort& main, QWidget* parent = nullptr);

    QLabel* valueLabel(Value value) const { return m_values[static_cast<size_t>(value)]; }

    // Shows the scales of a face's instant.
    void showFace(const clock::Face& face);

private:
    void build();
    void showUnknown(const QString& why);
    void showValue(Value value, const QString& text);

    clock::EquinoxesCache m_equinoxes;
    std::array<QLabel*, kValueCount> m_values{};
    QLabel* m_leapSecondNote = nullptr;  // LeapSecondNote: shown past the leap-second table
    QLabel* m_note = nullptr;           // Ut1Note: how UT1 is taken, or why nothing is shown
    QPushButton* m_closeButton = nullptr;
};

}  // namespace kelvora
