#pragma once

#include <QDateTime>
#include <QString>

namespace kelvora {

// The texts the session window writes at its start and end marks, from the main window's
// label texts and from moments of the system clock.

// A moment of the system clock to the whole second, as the marks take it.
QDateTime wholeSecond(const QDateTime& moment);

// A text of the main window's local time ("21:30:15") read as a time of day and written
// "hh:mm:ss"; empty when the text holds no time (the clock has not ticked yet).
QString timeOfDayText(const QString& text);

// The time of day of a moment, "hh:mm:ss" on the 24-hour clock.
QString clockText(const QDateTime& moment);

// The number at the head of a text ("21.5042 hours"), written with at least two digits before
// the point and exactly four after it ("21.5042"); a text without one gives "00.0000".
QString decimalHoursText(const QString& text);

// The time from start to end, modulo 24 hours: whole days drop out, and an end before the
// start (the system clock set back) gives 24 hours less the shortfall. The two texts show
// the same elapsed time, each to its own precision: "hh+mm+ss", and decimal hours written
// "00.0000 hours". Both count the real time between the two moments, whatever the window
// showed in between and across a change to or from daylight saving.
QString elapsedTimeText(const QDateTime& start, const QDateTime& end);
QString elapsedHoursText(const QDateTime& start, const QDateTime& end);

}  // namespace kelvora
