#pragma once

#include "clock/Face.h"
#include "clock/SkyNight.h"
#include "clock/SkyTargets.h"
#include "formats/SkyAlarmsFile.h"
#include "sky/NightZone.h"
#include "stores/SkyFiles.h"

#include <QDate>

#include <map>
#include <optional>
#include <vector>

namespace kelvora {

// What the sky alarms are reckoned against: the zone whose local noons bound the nights, the
// observer's place and the targets of "Targets".
struct SkyAlarmSky {
    NightZone zone;
    double longitude = 0.0;            // radians, east positive
    std::optional<double> latitude;    // degrees; none when no latitude is stored
    std::vector<clock::Target> targets;

    bool operator==(const SkyAlarmSky& other) const;
};

// The sky of the alarms now: the face's zone and longitude, the stored latitude and targets.
SkyAlarmSky skyAlarmSkyOf(const clock::Face& face, const SkyFiles& files);

// Whether an alarm can ring.
enum class SkyAlarmStanding {
    Armed,
    Off,            // switched off by the user
    TargetMissing,  // its target is no longer in "Targets"
    NeedsLatitude,  // its event depends on the latitude, and none is stored
};

// One ringing of an alarm: the event it rings for and the instant it rings, Julian Dates of UT.
struct SkyAlarmRing {
    clock::SkyAlarm alarm;
    double eventAt = 0.0;
    double ringAt = 0.0;
};

// When sky alarms ring. The events are those of the nights as the Tonight window shows them,
// each night from one local noon to the next, so that an event belongs to exactly one night
// and rings once. The nights computed are kept while the sky stays the same.
class SkyAlarmSchedule {
public:
    // How far apart two instants may be for the alarms between them to be found: a ring
    // farther back than this before a later instant is not looked for.
    static constexpr double kLongestSpanDays = 2.0;

    const SkyAlarmSky& sky() const { return m_sky; }
    void setSky(SkyAlarmSky sky);

    SkyAlarmStanding standing(const clock::SkyAlarm& alarm) const;

    // The rings of an armed alarm after one instant up to and including another, in order;
    // none for an alarm that cannot ring or an event that does not happen.
    std::vector<SkyAlarmRing> ringsBetween(const clock::SkyAlarm& alarm, double after, double until);

    // The first ring of an armed alarm after an instant, within the nights of the next
    // days; none where its event does not come in them.
    std::optional<SkyAlarmRing> nextRing(const clock::SkyAlarm& alarm, double after);

private:
    struct NightOfDate {
        std::optional<clock::NightSky> sky;
        std::optional<clock::Night> night;  // the Sun's and the Moon's events, computed at first need
    };
    NightOfDate& nightOf(QDate date);
    std::vector<double> eventsOf(const clock::SkyAlarm& alarm, QDate date);
    const clock::Target* targetOf(const clock::SkyAlarm& alarm) const;

    SkyAlarmSky m_sky;
    std::map<QDate, NightOfDate> m_nights;
};

}  // namespace kelvora
