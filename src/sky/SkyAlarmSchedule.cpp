/*
 * Finds the instants at which sky alarms ring, from NightSky spans computed for each local night
 * date. Up to kNightsKept nights are cached by date, and setSky clears the cache only when the
 * zone, the place or the targets differ. ringsBetween and nextRing move the ring span back by the
 * alarm's offset to find the night dates, collect the event instants through eventsOf, and add the
 * offset back. standing gates both, so only armed alarms ever compute anything.
 */
#include "sky/SkyAlarmSchedule.h"

#include "clock/Angles.h"
#include "clock/SkyTime.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

constexpr double kMinuteDays = 1.0 / 1440.0;
// How many nights ahead the next ring is looked for: the event of an alarm set up to three
// hours early may belong to the night after tomorrow's evening.
constexpr int kNightsAhead = 3;
// Nights kept computed: the few around now, those of the list and the clock.
constexpr size_t kNightsKept = 8;

}  // namespace

bool SkyAlarmSky::operator==(const SkyAlarmSky& other) const
{
    return zone == other.zone && longitude == other.longitude && latitude == other.latitude
        && std::equal(targets.begin(), targets.end(), other.targets.begin(), other.targets.end(),
                      [](const clock::Target& a, const clock::Target& b) {
                          // Targets compare by name, right ascension and declination, in list
                          // order; a reordered list counts as a change.
                          return a.name == b.name && a.rightAscension == b.rightAscension
                              && a.declination == b.declination;
                      });
}

SkyAlarmSky skyAlarmSkyOf(const clock::Face& face, const SkyFiles& files)
{
    SkyAlarmSky sky;
    sky.zone = NightZone::ofFace(face);
    sky.longitude = clock::longitudeRadians(face.observerLongitude);
    sky.latitude = files.readLatitude();
    for (const clock::TargetLine& line : files.readTargets().lines) {
        // Lines that hold no parsed target are skipped.
        if (line.target)
            sky.targets.push_back(*line.target);
    }
    return sky;
}


void SkyAlarmSchedule::setSky(SkyAlarmSky sky)
{
    if (sky == m_sky)
        return;
    m_sky = std::move(sky);
    m_nights.clear();
}

const clock::Target* SkyAlarmSchedule::targetOf(const clock::SkyAlarm& alarm) const
{
    // The first target with the alarm's name is used.
    const auto found = std::find_if(m_sky.targets.begin(), m_sky.targets.end(),
                                    [&alarm](const clock::Target& target) { return target.name == alarm.target; });
    return found == m_sky.targets.end() ? nullptr : &*found;
}

SkyAlarmStanding SkyAlarmSchedule::standing(const clock::SkyAlarm& alarm) const
{
    // The checks are ordered so that a missing target is reported before a missing latitude, and
    // both before Off.
    if (clock::isTargetEvent(alarm.event) && !targetOf(alarm))
        return SkyAlarmStanding::TargetMissing;
    // A transit is the one event the latitude has no part in.
    if (alarm.event != clock::SkyEventKind::Transit && !m_sky.latitude)
        return SkyAlarmStanding::NeedsLatitude;
    if (!alarm.on)
        return SkyAlarmStanding::Off;
    return SkyAlarmStanding::Armed;
}

SkyAlarmSchedule::NightOfDate& SkyAlarmSchedule::nightOf(QDate date)
{
    auto found = m_nights.find(date);
    if (found != m_nights.end())
        return found->second;
    if (m_nights.size() >= kNightsKept) {
        // Keep the nights nearest the one asked for.
        auto farthest = std::max_element(m_nights.begin(), m_nights.end(), [date](const auto& a, const auto& b) {
            return std::abs(a.first.daysTo(date)) < std::abs(b.first.daysTo(date));
        });
        m_nights.erase(farthest);
    }
    // The entry is made before the sky is computed, so a span that fails stays cached with no sky
    // and is not retried until the cache is cleared.
    NightOfDate& night = m_nights[date];
    // Latitude 0 is used when none is set; standing lets only transit alarms through without one.
    const double latitude = clock::radiansFromDegrees(m_sky.latitude.value_or(0.0));
    night.sky = clock::NightSky::forSpan({m_sky.longitude, latitude}, m_sky.zone.noonOf(date),
                                         m_sky.zone.noonOf(date.addDays(1)));
    return night;
}

std::vector<double> SkyAlarmSchedule::eventsOf(const clock::SkyAlarm& alarm, QDate date)
{
    NightOfDate& night = nightOf(date);
    if (!night.sky)
        return {};
    if (!clock::isTargetEvent(alarm.event)) {
        // Each cached night's events are computed once, on first use.
        if (!night.night) {
            // The Moon's phase is not rung for: any instant of the night does.
            night.night = night.sky->night(night.sky->start());
        }
        std::vector<double> instants;
        for (const clock::SkyEvent& event : night.night->events) {
            if (event.kind == alarm.event)
                instants.push_back(event.ut);
        }
        return instants;
    }
    const clock::Target* target = targetOf(alarm);
    if (!target)
        return {};
    if (alarm.event == clock::SkyEventKind::Transit)
        return night.sky->targetTransits(*target);
    return night.sky->targetRisings(*target, clock::radiansFromDegrees(alarm.altitude));
}

std::vector<SkyAlarmRing> SkyAlarmSchedule::ringsBetween(const clock::SkyAlarm& alarm, double after, double until)
{
    std::vector<SkyAlarmRing> rings;
    // An empty or backward span gives no rings.
    if (standing(alarm) != SkyAlarmStanding::Armed || !(until > after))
        return rings;
    // The span is clipped to the last kLongestSpanDays, so after a long gap only the recent rings
    // are found.
    after = std::max(after, until - kLongestSpanDays);
    const double offset = alarm.offsetMinutes * kMinuteDays;
    // The events whose rings fall in the span lie in it moved back by the offset.
    const QDate first = m_sky.zone.nightDateOf(after - offset);
    const QDate last = m_sky.zone.nightDateOf(until - offset);
    for (QDate date = first; date.isValid() && date <= last; date = date.addDays(1)) {
        for (double event : eventsOf(alarm, date)) {
            const double ring = event + offset;
            // The span is open at its start and closed at its end, so consecutive looks that meet
            // at a boundary do not both ring.
            if (ring > after && ring <= until)
                rings.push_back({alarm, event, ring});
        }
    }
    return rings;
}

std::optional<SkyAlarmRing> SkyAlarmSchedule::nextRing(const clock::SkyAlarm& alarm, double after)
{
    if (standing(alarm) != SkyAlarmStanding::Armed)
        return std::nullopt;
    const double offset = alarm.offsetMinutes * kMinuteDays;
    const QDate first = m_sky.zone.nightDateOf(after - offset);
    // At most kNightsAhead nights are searched; the first qualifying event is returned in the
    // order eventsOf lists them.
    for (int i = 0; i < kNightsAhead; ++i) {
        for (double event : eventsOf(alarm, first.addDays(i))) {
            if (event + offset > after)
                return SkyAlarmRing{alarm, event, event + offset};
        }
    }
    return std::nullopt;
}

}  // namespace kelvora
