#pragma once

#include <QDateTime>
#include <QString>

namespace kelvora {

// The date-time texts of the log window, with a 12-hour clock and an upper-case AM or PM.

// The note under the log: "2002/10/05  10:15 PM".
QString noteStamp(const QDateTime& when);

// The note after a cancelled save: the day without a leading zero and three blanks before
// the hour, "2002/10/5   10:15 PM".
QString cancelStamp(const QDateTime& when);

// The printed header: "Sat, October 5, 2002  10:15 PM", with English names.
QString headerStamp(const QDateTime& when);

}  // namespace kelvora
