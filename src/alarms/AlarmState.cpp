#include "alarms/AlarmState.h"

namespace kelvora {

const SettingFormat& settingFormat(AlarmClock clock)
{
    static const SettingFormat kFormats[] = {
        {{1, 3, ":"}, {4, 3, ":"}, {7, 2, ""}, ""},             // local: "14:23:45"
        {{1, 3, ":"}, {4, 3, ":"}, {7, 3, ""}, ""},             // UTC: "09:15:42  UTC"
        {{1, 4, "h "}, {5, 4, "m "}, {9, 4, "s"}, "  LST"},     // LST: "05h 30m 00s  LST"
    };
    return kFormats[static_cast<int>(clock)];
}

AlarmState::AlarmState(AlarmClock clock)
    : m_clock(clock)
{
}

void AlarmState::takeParts(const QString& reference)
{
    const SettingFormat& format = settingFormat(m_clock);
    setSetting(reference);
    m_parts = {takePart(reference, format.hours), takePart(reference, format.minutes),
               takePart(reference, format.seconds)};
}

void AlarmState::setSetting(const QString& text)
{
    m_setting = text;
    m_refused = false;
}

void AlarmState::spin(TimePart part, int value)
{
    const SettingFormat& format = settingFormat(m_clock);
    const SettingPart* const formats[] = {&format.hours, &format.minutes, &format.seconds};
    const auto index = static_cast<size_t>(part);
    m_parts[index] = spunPart(value, *formats[index]);
    setSetting(m_parts[0] + m_parts[1] + m_parts[2] + QLatin1String(format.suffix));
}

bool AlarmState::switchOn()
{
    m_refused = !canEverRing(m_clock, m_setting);
    m_on = !m_refused;
    return m_on;
}

void AlarmState::switchOff()
{
    m_on = false;
    m_refused = false;
}

bool AlarmState::ringsAt(const QString& reference)
{
    if (!m_on || !passesSetting(reference, m_setting))
        return false;
    m_lastRung = m_setting;
    return true;
}

}  // namespace kelvora
