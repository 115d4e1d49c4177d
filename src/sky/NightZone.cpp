#include "sky/NightZone.h"

#include "clock/Zones.h"
#include "platform/SystemZone.h"

#include <QTimeZone>

#include <cmath>

namespace kelvora {

namespace {

constexpr double kUnixEpochJd = 2440587.5;
constexpr double kMsPerDay = 86400000.0;

// The offset a zone of the ten gives a local date and time, by its table.
int tableOffset(int index, const QDateTime& local)
{
    const QDate date = local.date();
    const clock::ZoneState zone = clock::zoneState(index, date.year(), date.dayOfYear(), local.time().hour());
    return clock::utcOffsetSeconds(zone);
}

}  // namespace

NightZone NightZone::ofFace(const clock::Face& face)
{
    NightZone zone;
    zone.m_computerZone = face.computerZone;
    zone.m_index = face.zoneState.index;
    return zone;
}

int NightZone::offsetAt(double ut) const
{
    const QDateTime utc = instantOf(ut);
    if (m_computerZone)
        return readSystemZone(utc).offsetSeconds;
    // The table is read by the local hour, which needs the offset: from UTC read as local
    // time, twice more from the time each offset gives, which settles it.
    int offset = tableOffset(m_index, utc);
    for (int round = 0; round < 2; ++round)
        offset = tableOffset(m_index, utc.addSecs(offset));
    return offset;
}

QDateTime NightZone::localOf(double ut) const
{
    return instantOf(ut).toTimeZone(QTimeZone(offsetAt(ut)));
}

QString NightZone::minuteText(double ut) const
{
    return localOf(ut).addSecs(30).toString(QStringLiteral("HH:mm"));
}

double NightZone::utOf(QDate date, QTime time) const
{
    const QDateTime wall(date, time, QTimeZone::utc());
    const double asUtc = julianDateOf(wall);
    // Two rounds settle the offset; where they disagree the time falls in a gap or a repeat.
    const int first = offsetAt(asUtc - offsetAt(asUtc) / 86400.0);
    const double guess = asUtc - first / 86400.0;
    const int second = offsetAt(guess);
    if (second == first)
        return guess;
    const double other = asUtc - second / 86400.0;
    if (offsetAt(other) == second)
        return std::min(guess, other);
    return std::max(guess, other);
}

QDate NightZone::nightDateOf(double ut) const
{
    const QDateTime local = localOf(ut);
    return local.time().hour() >= 12 ? local.date() : local.date().addDays(-1);
}

double julianDateOf(const QDateTime& instant)
{
    return kUnixEpochJd + static_cast<double>(instant.toMSecsSinceEpoch()) / kMsPerDay;
}

QDateTime instantOf(double ut)
{
    return QDateTime::fromMSecsSinceEpoch(std::llround((ut - kUnixEpochJd) * kMsPerDay), QTimeZone::utc());
}

}  // namespace kelvora
