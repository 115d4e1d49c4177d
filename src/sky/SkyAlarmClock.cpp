/*
 * Rings sky alarms from a single-shot timer that drives look(). Each look reads the alarm file,
 * asks the SkyAlarmSchedule for the rings due since the previous look, and rings each occurrence
 * not yet in m_rung. It then restarts the timer for the next ring, or for at most kLongestWaitMs.
 * m_rung keeps a day of occurrences, so looking again over a span already covered does not ring
 * twice.
 */
#include "sky/SkyAlarmClock.h"

#include "clock/Face.h"
#include "clock/SkyTime.h"
#include "platform/Clock.h"
#include "platform/Notifier.h"
#include "sky/SkyAlarmNotice.h"
#include "sky/SkyAlarmTexts.h"
#include "ui/MainWindowPort.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kMinutesPerDay = 1440.0;

}  // namespace

SkyAlarmClock::SkyAlarmClock(MainWindowPort& main, const Platform& platform, QWidget* noticeParent)
    : QObject(noticeParent)
    , m_main(main)
    , m_platform(platform)
    , m_files(platform.dataDir)
    , m_noticeParent(noticeParent)
{
    // Whatever was due before this instant is not rung.
    m_lookedAt = julianDateOf(m_platform.clock->now());
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &SkyAlarmClock::look);
    // A zero wait runs the first look from the event loop rather than inside the constructor.
    m_timer->start(0);
}

SkyAlarmClock::~SkyAlarmClock() = default;

void SkyAlarmClock::look()
{
    // The zone and the longitude are the face's: until its first tick there are none.
    if (m_main.face().utcTime.empty()) {
        // Until the face has ticked, the look is retried every second.
        m_timer->start(1000);
        return;
    }
    const double now = julianDateOf(m_platform.clock->now());
    std::vector<clock::SkyAlarm> alarms;
    for (const clock::SkyAlarmLine& line : m_files.readSkyAlarms().lines) {
        if (line.alarm && line.alarm->on)
            alarms.push_back(*line.alarm);
    }
    // The sky is rebuilt only when some alarm is on; setSky keeps the computed nights when nothing
    // changed.
    if (!alarms.empty())
        m_schedule.setSky(skyAlarmSkyOf(m_main.face(), m_files));

    // A clock set back looks again from its new instant; what rang stays rung.
    const double from = std::min(m_lookedAt, now);
    std::vector<SkyAlarmRing> due;
    for (const clock::SkyAlarm& alarm : alarms) {
        for (const SkyAlarmRing& ring : m_schedule.ringsBetween(alarm, from, now))
            due.push_back(ring);
    }
    std::sort(due.begin(), due.end(), [](const SkyAlarmRing& a, const SkyAlarmRing& b) { return a.ringAt < b.ringAt; });
    for (const SkyAlarmRing& ring : due) {
        // The key is the alarm's file line plus the event's minute, so an edited alarm, whose line
        // differs, counts as a new one.
        const auto key = std::make_pair(clock::skyAlarmFileLine(ring.alarm), std::llround(ring.eventAt * kMinutesPerDay));
        if (m_rung.insert(key).second)
            this->ring(ring);
    }
    m_lookedAt = now;
    const long long dayAgo = std::llround((now - 1.0) * kMinutesPerDay);
    // Occurrences whose event minute is more than a day before now are forgotten.
    std::erase_if(m_rung, [dayAgo](const auto& key) { return key.second < dayAgo; });

    double next = now + kLongestWaitMs / kMsPerDay;
    for (const clock::SkyAlarm& alarm : alarms) {
        if (const std::optional<SkyAlarmRing> ring = m_schedule.nextRing(alarm, now))
            next = std::min(next, ring->ringAt);
    }
    // The ceiling makes the timer fire at or after the ring; an overdue ring gives 0, and no wait
    // exceeds a minute.
    const auto waitMs = static_cast<int>(std::clamp(std::ceil((next - now) * kMsPerDay), 0.0, double(kLongestWaitMs)));
    m_timer->start(waitMs);
}

QString SkyAlarmClock::ringText(const SkyAlarmRing& ring, const NightZone& zone)
{
    return QStringLiteral("%1: %2 at %3")
        .arg(skyAlarmWhenText(ring.alarm), skyAlarmEventTitle(ring.alarm), zone.minuteText(ring.eventAt));
}

void SkyAlarmClock::ring(const SkyAlarmRing& ring)
{
    const QString text = ringText(ring, m_schedule.sky().zone);
    // m_notice is a QPointer, so a deleted notice is replaced by a new one, while an existing one
    // gets the line added.
    if (!m_notice)
        m_notice = new SkyAlarmNotice(*m_platform.beeper, m_noticeParent);
    m_notice->addRing(text);
    m_notice->show();
    m_notice->raise();
    m_notice->activateWindow();
    if (m_desktopNotifications)
        m_platform.notifier->notify(QStringLiteral("Kelvora sky alarm"), text);
    emit rang(text);
}

}  // namespace kelvora
