/*
 * Turns a NightRequest into the texts and chart samples of a NightPlan. NightPlan::of spans the
 * sky from local noon of the evening's date to the next local noon and takes the Night at the
 * local midnight between them. A Planner then writes into the plan it holds by reference: first
 * the Moon, then the events, the targets and the chart. When the span cannot be computed, the plan
 * keeps only its date, its heading and a note; without a latitude it gets only the Moon's lines
 * and a note. Every time shown goes through the place's zone and is rounded to the minute.
 */
#include "sky/NightPlan.h"

#include "clock/Angles.h"
#include "clock/Face.h"
#include "clock/SkyNight.h"
#include "clock/SkyTime.h"
#include "formats/LatitudeLine.h"
#include "sky/SkyAlarmTexts.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

using clock::Absence;
using clock::SkyEventKind;

namespace {

// The chart's steps: five minutes.
constexpr double kChartStepDays = 5.0 / 1440.0;

// What stands in the place of a time for an event that does not happen.
QString absenceText(SkyEventKind kind, Absence why)
{
    // Moonrise and moonset get their own wording; every other kind is worded as the Sun's.
    const bool moon = kind == SkyEventKind::Moonrise || kind == SkyEventKind::Moonset;
    // NotThisNight is checked first, so its text wins over the above-or-below texts for every
    // kind.
    if (why == Absence::NotThisNight) {
        if (moon)
            return kind == SkyEventKind::Moonrise ? QStringLiteral("No moonrise this night")
                                                  : QStringLiteral("No moonset this night");
        return QStringLiteral("Not this night");
    }
    // Any reason other than NotThisNight and StaysAbove is worded as staying below.
    const bool above = why == Absence::StaysAbove;
    if (moon)
        return above ? QStringLiteral("The Moon stays up") : QStringLiteral("The Moon stays down");
    // Dusk and dawn of one twilight share a text, since the Sun staying above or below that
    // depression holds for both.
    switch (kind) {
    case SkyEventKind::Sunset:
    case SkyEventKind::Sunrise:
        return above ? QStringLiteral("The Sun does not set (polar day)")
                     : QStringLiteral("The Sun does not rise (polar night)");
    case SkyEventKind::CivilDusk:
    case SkyEventKind::CivilDawn:
        return above ? QStringLiteral("No civil twilight: the Sun stays above \u22126\u00b0")
                     : QStringLiteral("The Sun stays below \u22126\u00b0");
    case SkyEventKind::NauticalDusk:
    case SkyEventKind::NauticalDawn:
        return above ? QStringLiteral("No nautical darkness: the Sun stays above \u221212\u00b0")
                     : QStringLiteral("The Sun stays below \u221212\u00b0");
    case SkyEventKind::AstronomicalDusk:
    case SkyEventKind::AstronomicalDawn:
        return above ? QStringLiteral("No astronomical darkness")
                     : QStringLiteral("Dark all night: the Sun stays below \u221218\u00b0");
    // Kinds without a case here fall back to the generic text.
    default:
        return QStringLiteral("Not this night");
    }
}

// The name of the eight-part phase; a value outside the enumerators gives an empty string.
QString phaseName(clock::MoonPhaseName name)
{
    switch (name) {
    case clock::MoonPhaseName::NewMoon: return QStringLiteral("New Moon");
    case clock::MoonPhaseName::WaxingCrescent: return QStringLiteral("Waxing crescent");
    case clock::MoonPhaseName::FirstQuarter: return QStringLiteral("First quarter");
    case clock::MoonPhaseName::WaxingGibbous: return QStringLiteral("Waxing gibbous");
    case clock::MoonPhaseName::FullMoon: return QStringLiteral("Full Moon");
    case clock::MoonPhaseName::WaningGibbous: return QStringLiteral("Waning gibbous");
    case clock::MoonPhaseName::LastQuarter: return QStringLiteral("Last quarter");
    case clock::MoonPhaseName::WaningCrescent: return QStringLiteral("Waning crescent");
    }
    return {};
}

// The name of the four principal phases; a value outside the enumerators gives an empty string.
QString principalName(clock::PrincipalPhase phase)
{
    switch (phase) {
    case clock::PrincipalPhase::NewMoon: return QStringLiteral("New Moon");
    case clock::PrincipalPhase::FirstQuarter: return QStringLiteral("First quarter");
    case clock::PrincipalPhase::FullMoon: return QStringLiteral("Full Moon");
    case clock::PrincipalPhase::LastQuarter: return QStringLiteral("Last quarter");
    }
    return {};
}

// Builds one night's plan from its sky; the parts in the order the window shows them.
class Planner {
public:
    // Only references are kept, so the request and the plan must outlive the Planner, as they do
    // inside NightPlan::of.
    Planner(const NightRequest& request, NightPlan& plan) : m_request(request), m_plan(plan) {}

    void events(const clock::Night& night);
    void moon(const clock::Night& night);
    void targets(const clock::NightSky& sky, const clock::Night& night);
    void chart(const clock::NightSky& sky);

private:
    // Each instant is converted with the zone's offset at that instant, so a daylight-saving
    // change during the night is respected.
    QString timeText(double ut) const { return m_request.place.zone.minuteText(ut); }
    QString intervalsText(const std::vector<clock::NightInterval>& intervals) const;

    const NightRequest& m_request;
    NightPlan& m_plan;
};

// Joins each interval as "from – to", separated by commas; an empty list gives an empty string,
// which the callers test to choose their "none" wording.
QString Planner::intervalsText(const std::vector<clock::NightInterval>& intervals) const
{
    QStringList parts;
    for (const clock::NightInterval& interval : intervals)
        parts << timeText(interval.from) + QStringLiteral(" \u2013 ") + timeText(interval.to);
    return parts.join(QStringLiteral(", "));
}

void Planner::events(const clock::Night& night)
{
    // The events as they happen, the Sun's and the Moon's together, so that a time after
    // midnight stands after the evening's; then what does not happen, in the almanac's order.
    std::vector<clock::SkyEvent> happening = night.events;
    // The sort is stable, so events with the same instant keep the order night.events gives them.
    std::stable_sort(happening.begin(), happening.end(),
                     [](const clock::SkyEvent& a, const clock::SkyEvent& b) { return a.ut < b.ut; });
    for (const clock::SkyEvent& event : happening)
        m_plan.events.append({skyEventCaption(event.kind), timeText(event.ut)});
    // The kinds form the outer loop, so absences follow kSkyEventKinds rather than the order of
    // night.missing; a kind listed twice in missing gives two rows.
    for (SkyEventKind kind : clock::kSkyEventKinds) {
        for (const clock::MissingEvent& missing : night.missing) {
            if (missing.kind == kind)
                m_plan.events.append({skyEventCaption(kind), absenceText(kind, missing.why)});
        }
    }
    const QString dark = intervalsText(night.dark);
    m_plan.dark = QStringLiteral("Dark: ") + (dark.isEmpty() ? QStringLiteral("no astronomical darkness") : dark);
    const QString moonless = intervalsText(night.moonlessDark);
    m_plan.moonless
        = QStringLiteral("Dark without the Moon: ") + (moonless.isEmpty() ? QStringLiteral("none") : moonless);
}

void Planner::moon(const clock::Night& night)
{
    // The age is shown with one decimal, and the lit fraction is shown as a rounded percent: 0.374
    // gives 37.
    m_plan.moon = QStringLiteral("Moon at midnight: %1, %2 days old, %3 % lit")
                      .arg(phaseName(night.moon.name))
                      .arg(night.moon.ageDays, 0, 'f', 1)
                      .arg(std::lround(night.moon.illuminated * 100));
    // A copy is sorted so night.nextPhases is left as given; each phase gets the local date of its
    // instant in the place's zone.
    std::array<clock::PhaseInstant, 4> coming = night.nextPhases;
    std::sort(coming.begin(), coming.end(),
              [](const clock::PhaseInstant& a, const clock::PhaseInstant& b) { return a.ut < b.ut; });
    QStringList phases;
    for (const clock::PhaseInstant& phase : coming)
        phases << principalName(phase.phase) + QLatin1Char(' ')
                + m_request.place.zone.localOf(phase.ut).toString(QStringLiteral("yyyy-MM-dd"));
    m_plan.phases = QStringLiteral("Next: ") + phases.join(QStringLiteral(", "));
}

void Planner::targets(const clock::NightSky& sky, const clock::Night& night)
{
    const int threshold = m_request.threshold;
    m_plan.targetsHeader = QStringLiteral("Above %1\u00b0 while dark").arg(threshold);
    for (const clock::Target& target : m_request.targets) {
        // The hours above the threshold are intersected with astronomical darkness, so a target
        // that is high only in twilight reads "not while dark".
        const auto above = clock::overlap(sky.targetAbove(target, clock::radiansFromDegrees(threshold)), night.dark);
        const QString when = above.empty() ? QStringLiteral("not while dark") : intervalsText(above);
        m_plan.targets.append({QString::fromStdString(target.name), when});
    }
}

void Planner::chart(const clock::NightSky& sky)
{
    NightChartData& data = m_plan.chart;
    data.zone = m_request.place.zone;
    data.threshold = m_request.threshold;
    data.start = sky.start();
    data.step = kChartStepDays;
    // The floor plus one samples both ends of an exact span. A 24-hour night gives 288 + 1 = 289
    // steps, and a 25-hour night at a daylight-saving change gives 301.
    const int steps = static_cast<int>(std::floor((sky.end() - sky.start()) / kChartStepDays)) + 1;
    const std::vector<clock::Target>& targets = m_request.targets;
    // The Moon's curve is pushed first, so target t's curve sits at index t + 1 in the loop below.
    data.curves.push_back({QStringLiteral("Moon"), {}});
    for (const clock::Target& target : targets)
        data.curves.push_back({QString::fromStdString(target.name), {}});
    for (int i = 0; i < steps; ++i) {
        // data.at reads the start and the step assigned above, so they must be set before
        // sampling.
        const double ut = data.at(i);
        data.sunAltitudes.push_back(clock::degreesFromRadians(sky.sunAltitude(ut)));
        data.curves[0].altitudes.push_back(clock::degreesFromRadians(sky.moonAltitude(ut)));
        for (size_t t = 0; t < targets.size(); ++t)
            data.curves[t + 1].altitudes.push_back(clock::degreesFromRadians(sky.targetAltitude(targets[t], ut)));
    }
}

}  // namespace

NightPlace NightPlace::ofFace(const clock::Face& face, std::optional<double> latitude)
{
    NightPlace place;
    // The face's observer longitude is converted to radians; the two texts are taken as the face
    // shows them.
    place.longitude = clock::longitudeRadians(face.observerLongitude);
    place.latitude = latitude;
    place.longitudeText = QString::fromStdString(face.longitude);
    place.zoneText = QString::fromStdString(face.zone);
    place.zone = NightZone::ofFace(face);
    return place;
}

QString NightPlace::heading() const
{
    QStringList parts;
    if (latitude)
        parts << QString::fromStdString(clock::latitudeLine(*latitude));
    parts << longitudeText << zoneText;
    // Empty parts are dropped so no doubled separators remain; with no latitude and an empty
    // longitude text, only the zone shows.
    parts.removeAll(QString());
    return parts.join(QStringLiteral("  "));
}

QString NightPlan::title() const
{
    return QStringLiteral("Night of %1").arg(date.toString(QStringLiteral("yyyy-MM-dd")));
}

QString NightPlan::text() const
{
    // Lines come in order: heading, title, the note if any, the event rows, the four summary
    // lines, then the target rows. targetsHeader is not included.
    QStringList lines{heading, title()};
    if (!note.isEmpty())
        lines << note;
    for (const QStringList& row : events)
        lines << row.join(QLatin1Char('\t'));
    // Empty summary lines are skipped, as after an early return that filled only the Moon and its
    // phases.
    for (const QString& line : {dark, moonless, moon, phases}) {
        if (!line.isEmpty())
            lines << line;
    }
    for (const QStringList& row : targets)
        lines << row.join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

NightPlan NightPlan::of(const NightRequest& request)
{
    NightPlan plan;
    plan.date = request.date;
    plan.heading = request.place.heading();
    const NightZone& zone = request.place.zone;
    const double start = zone.noonOf(request.date);
    const double end = zone.noonOf(request.date.addDays(1));
    // Midnight is 00:00 local time on the following date, the instant at which the Night's Moon
    // and events are taken.
    const double midnight = zone.utOf(request.date.addDays(1), QTime(0, 0));
    // Without a latitude the Moon's phase still holds: it is the same from anywhere.
    const std::optional<double> latitude = request.place.latitude;
    // Latitude 0 is used when none is set, and the default EarthOrientation is used when the
    // request carries none.
    const std::optional<clock::NightSky> sky
        = clock::NightSky::forSpan({request.place.longitude, clock::radiansFromDegrees(latitude.value_or(0.0))}, start,
                                   end, request.orientation.value_or(clock::EarthOrientation{}));
    if (!sky) {
        plan.note = QStringLiteral("This night cannot be computed: the dates from 1800 to 2199 can.");
        return plan;
    }
    const clock::Night night = sky->night(midnight);
    Planner planner(request, plan);
    // The Moon is filled before the latitude check, since its lines do not depend on the place.
    planner.moon(night);
    if (!latitude) {
        plan.note = QStringLiteral("Set your latitude in Sky \u203a Targets to see the night's events and chart.");
        return plan;
    }
    planner.events(night);
    planner.targets(*sky, night);
    planner.chart(*sky);
    return plan;
}

}  // namespace kelvora
