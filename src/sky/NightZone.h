#pragma once

#include "clock/Face.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace kelvora {

// Local time for planning a night, in the zone the face uses: one of the ten zones with its
// daylight-saving table, or the computer's own zone while that option is on. Instants are
// Julian Dates of UT, as the sky arithmetic takes them.
class NightZone {
public:
    NightZone() = default;
    static NightZone ofFace(const clock::Face& face);

    // Local time minus UTC at an instant, in seconds.
    int offsetAt(double ut) const;

    // The local date and time of an instant, carrying its offset.
    QDateTime localOf(double ut) const;

    // "HH:mm": the local time of an instant rounded to the minute, as the almanacs print it.
    QString minuteText(double ut) const;

    // The instant of a local date and time. Where daylight saving skips the time, the instant
    // an hour later; where it repeats it, the first.
    double utOf(QDate date, QTime time) const;

    // The night that starts at local noon of a date: that noon and the next.
    double noonOf(QDate date) const { return utOf(date, QTime(12, 0)); }

    // The date whose night holds an instant: its own date from noon on, the day before until
    // noon.
    QDate nightDateOf(double ut) const;

    bool operator==(const NightZone& other) const = default;

private:
    bool m_computerZone = false;
    int m_index = clock::kDefaultZoneIndex;
};

// Julian Dates of UT and the instants of Qt, to the millisecond.
double julianDateOf(const QDateTime& instant);
QDateTime instantOf(double ut);

}  // namespace kelvora
