/*
 * Turns sky events, alarm offsets and alarm standings into the English words used by the alarms'
 * list, editor and notices. Target names arrive as UTF-8 std::string and are decoded before they
 * go into a phrase. Altitudes are formatted in the C locale, so they read with a point whatever
 * the user's locale. skyAlarmEventPhrase builds an event's phrase once, and the title and the
 * "when" sentence are both made from it, so a caption changed in skyEventCaption reaches all
 * three.
 */
#include "sky/SkyAlarmTexts.h"

#include <QLocale>

#include <cstdlib>

namespace kelvora {

namespace {

QString fromUtf8(const std::string& text)
{
    // The byte count is passed explicitly, so the whole string is decoded without relying on a
    // terminating zero.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString degreesText(double degrees)
{
    // With 'g' and a precision of 4, at most four significant digits are kept: 12.5 gives "12.5°".
    return QLocale::c().toString(degrees, 'g', 4) + QChar(0x00B0);
}

}  // namespace

QString skyEventCaption(clock::SkyEventKind event)
{
    using clock::SkyEventKind;
    switch (event) {
    case SkyEventKind::Sunset: return QStringLiteral("Sunset");
    case SkyEventKind::CivilDusk: return QStringLiteral("Civil dusk");
    case SkyEventKind::NauticalDusk: return QStringLiteral("Nautical dusk");
    case SkyEventKind::AstronomicalDusk: return QStringLiteral("Astronomical dusk");
    case SkyEventKind::SolarMidnight: return QStringLiteral("Solar midnight");
    case SkyEventKind::AstronomicalDawn: return QStringLiteral("Astronomical dawn");
    case SkyEventKind::NauticalDawn: return QStringLiteral("Nautical dawn");
    case SkyEventKind::CivilDawn: return QStringLiteral("Civil dawn");
    case SkyEventKind::Sunrise: return QStringLiteral("Sunrise");
    case SkyEventKind::Moonrise: return QStringLiteral("Moonrise");
    case SkyEventKind::Moonset: return QStringLiteral("Moonset");
    case SkyEventKind::Transit: return QStringLiteral("Transit of a target");
    case SkyEventKind::Rising: return QStringLiteral("Target rising above an altitude");
    }
    // Reached only for a value outside the named kinds, which gets an empty caption.
    return {};
}

QString skyAlarmEventPhrase(const clock::SkyAlarm& alarm)
{
    switch (alarm.event) {
    case clock::SkyEventKind::Transit:
        return QStringLiteral("the transit of %1").arg(fromUtf8(alarm.target));
    case clock::SkyEventKind::Rising:
        return QStringLiteral("%1 rising above %2").arg(fromUtf8(alarm.target), degreesText(alarm.altitude));
    default:
        // Sun and Moon events read as their caption in lower case: "Civil dusk" becomes "civil
        // dusk".
        return skyEventCaption(alarm.event).toLower();
    }
}

QString skyAlarmEventTitle(const clock::SkyAlarm& alarm)
{
    QString title = skyAlarmEventPhrase(alarm);
    // Only the first character is raised, so a target's own capitals stay as they are. The
    // emptiness check keeps title[0] from indexing the empty caption of an unnamed kind.
    if (!title.isEmpty())
        title[0] = title[0].toUpper();
    return title;
}

QString skyAlarmOffsetText(int offsetMinutes)
{
    if (offsetMinutes == 0)
        return QStringLiteral("at the event");
    // The sign picks the word and the magnitude gives the number: -30 gives "30 min before" and 5
    // gives "5 min after".
    return QStringLiteral("%1 min %2").arg(std::abs(offsetMinutes)).arg(
        offsetMinutes < 0 ? QStringLiteral("before") : QStringLiteral("after"));
}

QString skyAlarmWhenText(const clock::SkyAlarm& alarm)
{
    const QString event = skyAlarmEventPhrase(alarm);
    if (alarm.offsetMinutes == 0)
        return QStringLiteral("At ") + event;
    // Unlike the offset cell, this sentence spells out "minute" and its plural: -1 gives "1 minute
    // before sunset" and 45 gives "45 minutes after sunset".
    const int minutes = std::abs(alarm.offsetMinutes);
    return QStringLiteral("%1 %2 %3 %4")
        .arg(minutes)
        .arg(minutes == 1 ? QStringLiteral("minute") : QStringLiteral("minutes"),
             alarm.offsetMinutes < 0 ? QStringLiteral("before") : QStringLiteral("after"), event);
}

QString skyAlarmStandingText(SkyAlarmStanding standing)
{
    switch (standing) {
    // An armed alarm has no standing text, so the Next ring column shows its ring instead.
    case SkyAlarmStanding::Armed: return {};
    case SkyAlarmStanding::Off: return QStringLiteral("Off");
    case SkyAlarmStanding::TargetMissing: return QStringLiteral("Target removed from the list: never rings");
    case SkyAlarmStanding::NeedsLatitude: return QStringLiteral("Needs a latitude, set in Sky \u203a Targets: never rings");
    }
    return {};
}

}  // namespace kelvora
