#pragma once

#include "clock/Face.h"
#include "clock/SkyTime.h"
#include "ui/ToolWindow.h"

#include <array>
#include <string_view>

class QLabel;
class QPushButton;

namespace kelvora {

class MainWindowPort;

// The window and its notes and button, named by what they are; objectName() keeps the name.
// The value labels are the TimeScalesWindow::Values, named the same way.
enum class TimeScalesControl {
    Window,          // FormTimeScales
    LeapSecondNote,  // LeapSecondNote: shown past the leap-second table
    Ut1Note,         // Ut1Note: how UT1 is taken, or why nothing is shown
    Close,           // CloseButton "&Close"
};

constexpr std::string_view objectName(TimeScalesControl control)
{
    switch (control) {
    case TimeScalesControl::Window: return "FormTimeScales";
    case TimeScalesControl::LeapSecondNote: return "LeapSecondNote";
    case TimeScalesControl::Ut1Note: return "Ut1Note";
    case TimeScalesControl::Close: return "CloseButton";
    }
    return {};
}

// The time scales of the instant the main window shows, from ERFA: UTC, TAI, TT and GPS time,
// TAI - UTC and TT - UTC, the Julian Dates and the Modified Julian Date, UT1, UT1 - UTC and the
// Earth rotation angle, mean and apparent sidereal time at Greenwich and at the observer's
// longitude, and the equation of the equinoxes. UT1 comes from the IERS data where it covers
// the date, and the note says where it does not, or that the data is old. It follows the main
// window's tick and stands still with it.
class TimeScalesWindow final : public ToolWindow {
    Q_OBJECT

public:
    // The values in the order the window shows them.
    enum class Value {
        Utc, Tai, Tt, Gps, TaiMinusUtc, TtMinusUtc,
        JulianDateUtc, JulianDateTt, ModifiedJulianDateUtc,
        Ut1, Ut1MinusUtc, EarthRotationAngle,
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
    QString ut1Note(const clock::TimeScales& scales) const;

    MainWindowPort& m_main;
    clock::EquinoxesCache m_equinoxes;
    std::array<QLabel*, kValueCount> m_values{};
    QLabel* m_leapSecondNote = nullptr;  // TimeScalesControl::LeapSecondNote
    QLabel* m_note = nullptr;           // TimeScalesControl::Ut1Note
    QPushButton* m_closeButton = nullptr;  // TimeScalesControl::Close
};

constexpr std::string_view objectName(TimeScalesWindow::Value value)
{
    using V = TimeScalesWindow::Value;
    switch (value) {
    case V::Utc: return "UtcValue";
    case V::Tai: return "TaiValue";
    case V::Tt: return "TtValue";
    case V::Gps: return "GpsValue";
    case V::TaiMinusUtc: return "TaiMinusUtcValue";
    case V::TtMinusUtc: return "TtMinusUtcValue";
    case V::JulianDateUtc: return "JulianDateUtcValue";
    case V::JulianDateTt: return "JulianDateTtValue";
    case V::ModifiedJulianDateUtc: return "ModifiedJulianDateValue";
    case V::Ut1: return "Ut1Value";
    case V::Ut1MinusUtc: return "Ut1MinusUtcValue";
    case V::EarthRotationAngle: return "EarthRotationAngleValue";
    case V::GreenwichMeanSidereal: return "GmstValue";
    case V::LocalMeanSidereal: return "LmstValue";
    case V::GreenwichApparentSidereal: return "GastValue";
    case V::LocalApparentSidereal: return "LastValue";
    case V::EquationOfEquinoxes: return "EquinoxesValue";
    case V::Longitude: return "LongitudeValue";
    }
    return {};
}

}  // namespace kelvora
