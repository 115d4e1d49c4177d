#pragma once

#include <QDateTime>

namespace kelvora {

// The rule by which every clock of the program turns a reading of the system clock into the
// second it shows, and aims its timer at the next one. A timer may fire a hair early: a
// reading this close before a second boundary counts as that boundary's second.
inline constexpr int kEarlyFiringMs = 10;

// The whole second a reading shows: its own, or the next one when the reading lies within
// kEarlyFiringMs before it.
QDateTime shownSecond(const QDateTime& reading);

// How long to wait from now until the second after shown begins, for a timer that counts
// whole milliseconds and never fires early: at least 1 ms and at most 2 s, so that a clock set
// back or forward meanwhile still gets its tick within two seconds.
int msecsToNextSecond(const QDateTime& now, const QDateTime& shown);

}  // namespace kelvora
