#pragma once

#include <QDateTime>
#include <QString>

#include <array>

namespace kelvora {

// The texts of the session window's labels, by number: texts[1] is Label1 … texts[16] is
// Label16 (texts[0] is not used).
using SessionTexts = std::array<QString, 17>;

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
