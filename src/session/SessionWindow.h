#pragma once

#include "session/SessionReport.h"
#include "platform/Platform.h"
#include "ui/ToolWindow.h"

#include <array>
#include <string_view>

class QGroupBox;
class QLabel;
class QPushButton;

namespace kelvora {

class MainWindowPort;

// The window, its frames and buttons, named by what they are; objectName() keeps the
// documented name. The value labels are the SessionLabels, named the same way.
enum class SessionControl {
    Window,                // Form4
    ElapsedTimeFrame,      // frameElapsedTime "Elapsed Time ", the outer frame
    LocalTimeFrame,        // frameLocalTime "Local Time"
    UtcTimeFrame,          // frameUniversalTime "Universal Time Coordinated"
    LocalDateFrame,        // frameLocalDate "Local Date"
    UtcDateFrame,          // frameUtcDate "UTC Date"
    JulianDateFrame,       // frameJulianDate "Julian Date"
    EndLocalFrame,         // frameEndTimeLocal "End Time (Local)"
    StartLocalFrame,       // frameStartTimeLocal "Start Time (Local)"
    ElapsedFrame,          // frameElapsed "Elapsed Time"
    EndUtcFrame,           // frameEndTimeUtc "End Time UTC"
    StartUtcFrame,         // frameStartTimeUtc "Start Time UTC"
    EndDateFrame,          // frameEndingDate "Ending Date"
    StartDateFrame,        // frameStartDate "Start Date"
    EndUtcDateFrame,       // frameEndingDateUtc "Ending Date UTC"
    StartUtcDateFrame,     // frameStartDateUtc "Start Date UTC"
    EndJulianDateFrame,    // frameEndJd "End JD"
    StartJulianDateFrame,  // frameStartJd "Start JD"
    Copy,                  // Command1 "Copy all times to clipboard"
    Close,                 // Command2 "Close"
};

constexpr std::string_view objectName(SessionControl control)
{
    switch (control) {
    case SessionControl::Window: return "Form4";
    case SessionControl::ElapsedTimeFrame: return "frameElapsedTime";
    case SessionControl::LocalTimeFrame: return "frameLocalTime";
    case SessionControl::UtcTimeFrame: return "frameUniversalTime";
    case SessionControl::LocalDateFrame: return "frameLocalDate";
    case SessionControl::UtcDateFrame: return "frameUtcDate";
    case SessionControl::JulianDateFrame: return "frameJulianDate";
    case SessionControl::EndLocalFrame: return "frameEndTimeLocal";
    case SessionControl::StartLocalFrame: return "frameStartTimeLocal";
    case SessionControl::ElapsedFrame: return "frameElapsed";
    case SessionControl::EndUtcFrame: return "frameEndTimeUtc";
    case SessionControl::StartUtcFrame: return "frameStartTimeUtc";
    case SessionControl::EndDateFrame: return "frameEndingDate";
    case SessionControl::StartDateFrame: return "frameStartDate";
    case SessionControl::EndUtcDateFrame: return "frameEndingDateUtc";
    case SessionControl::StartUtcDateFrame: return "frameStartDateUtc";
    case SessionControl::EndJulianDateFrame: return "frameEndJd";
    case SessionControl::StartJulianDateFrame: return "frameStartJd";
    case SessionControl::Copy: return "Command1";
    case SessionControl::Close: return "Command2";
    }
    return {};
}

constexpr std::string_view objectName(SessionLabel label)
{
    switch (label) {
    case SessionLabel::StartTime: return "Label1";
    case SessionLabel::EndTime: return "Label2";
    case SessionLabel::EndHours: return "Label3";
    case SessionLabel::StartHours: return "Label4";
    case SessionLabel::Elapsed: return "Label5";
    case SessionLabel::ElapsedHours: return "Label6";
    case SessionLabel::EndUtcTime: return "Label7";
    case SessionLabel::StartUtcTime: return "Label8";
    case SessionLabel::EndDate: return "Label9";
    case SessionLabel::EndUtcHours: return "Label10";
    case SessionLabel::StartUtcHours: return "Label11";
    case SessionLabel::StartDate: return "Label12";
    case SessionLabel::EndJulianDate: return "Label13";
    case SessionLabel::StartJulianDate: return "Label14";
    case SessionLabel::EndUtcDate: return "Label15";
    case SessionLabel::StartUtcDate: return "Label16";
    }
    return {};
}

// Form4, "Observing Session Elapsed Time Calculator": the start and end marks of an observing
// session with the local, UTC and Julian Date texts the main window showed at each, the
// elapsed time, and a button that copies all of it to the clipboard as a report. Close
// destroys the window and its texts; the moment of the start mark stays with the main window.
class SessionWindow final : public ToolWindow {
    Q_OBJECT

public:
    SessionWindow(MainWindowPort& main, const Platform& platform, QWidget* parent);

    // Start Elapsed Time: empties every field, copies the start texts from the main window,
    // keeps the moment in the main window and enables End ElapsedTime.
    void markStart();
    // End ElapsedTime: writes the end texts and both elapsed times and disables the end item.
    void markEnd();

    // The label texts as shown.
    SessionTexts texts() const;
    // The report as the copy button would make it now.
    QString report() const;

private slots:
    void onCopyClicked();   // copy all times to the clipboard
    void onCloseClicked();

private:
    // The frames inside the group frames, with their labels, and the buttons.
    void buildTimeFrames(QGroupBox* localTime, QGroupBox* utcTime);
    void buildDateFrames(QGroupBox* localDate, QGroupBox* utcDate, QGroupBox* julian);
    void buildButtons(QGroupBox* outer);
    QLabel* addValueLabel(QGroupBox* frame, SessionLabel which, int left, int width, const char* holds);
    void setLabel(SessionLabel which, const QString& text);
    QLabel*& valueLabel(SessionLabel which) { return m_labels[static_cast<size_t>(which) - 1]; }
    QLabel* valueLabel(SessionLabel which) const { return m_labels[static_cast<size_t>(which) - 1]; }
    QDateTime now() const;

    MainWindowPort& m_main;
    Platform m_platform;

    std::array<QLabel*, kSessionLabelCount> m_labels{};
    QPushButton* m_copyButton = nullptr;   // SessionControl::Copy
    QPushButton* m_closeButton = nullptr;  // SessionControl::Close
};

}  // namespace kelvora
