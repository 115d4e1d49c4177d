#pragma once

#include <QDateTime>
#include <QString>

#include <array>

namespace kelvora {

// The session window's value labels, each valued by the number of its name (Label1 to Label16).
enum class SessionLabel {
    StartTime = 1,         // Label1   "20:00:00"
    EndTime = 2,           // Label2
    EndHours = 3,          // Label3   "22.2508"
    StartHours = 4,        // Label4
    Elapsed = 5,           // Label5   "02+15+03"
    ElapsedHours = 6,      // Label6   "02.2508 hours"
    EndUtcTime = 7,        // Label7   "02:15:03  UTC"
    StartUtcTime = 8,      // Label8
    EndDate = 9,           // Label9   "2002/10/20"
    EndUtcHours = 10,      // Label10  "02.2508 hours"
    StartUtcHours = 11,    // Label11
    StartDate = 12,        // Label12
    EndJulianDate = 13,    // Label13  "JD 2452568.59378472"
    StartJulianDate = 14,  // Label14
    EndUtcDate = 15,       // Label15  "2002/10/21 UTC"
    StartUtcDate = 16,     // Label16
};

inline constexpr int kSessionLabelCount = 16;

// The texts of the session window's labels.
class SessionTexts {
public:
    QString& operator[](SessionLabel label) { return m_texts[static_cast<size_t>(label) - 1]; }
    const QString& operator[](SessionLabel label) const { return m_texts[static_cast<size_t>(label) - 1]; }

private:
    std::array<QString, kSessionLabelCount> m_texts;
};

// What the report takes from the main window, and when it is made.
struct ReportContext {
    QString localDate;  // main Label2, "2002/10/20"
    QString dayOfYear;  // status-bar panel 5, "DOY: 293"
    QString jd;         // the Julian Date at 0 h UT of the last tick, "2452567.5"
    QDateTime made;     // the moment of the report, local time
};

// A moment as the report's second line writes it, "Sun, October 20, 2002  10:15 PM": English
// names and a 12-hour clock, whatever the desktop's language.
QString reportMoment(const QDateTime& moment);

// The session report: fourteen lines of fixed columns joined by CR LF, without a line end
// after the last.
QString sessionReport(const SessionTexts& session, const ReportContext& context);

}  // namespace kelvora
