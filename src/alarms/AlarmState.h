#pragma once

#include "formats/AlarmSetting.h"

#include <QString>

#include <array>

namespace kelvora {

// The setting's three parts, in the order of their spinners.
enum class TimePart { Hours, Minutes, Seconds };

// How a clock's setting is cut into parts and spun: the local and UTC settings as "hh:mm:ss",
// the LST setting as "hhh mmm sss  LST" ("05h 30m 00s  LST").
const SettingFormat& settingFormat(AlarmClock clock);

// What one alarm clock holds, without widgets: which clock it follows, the setting (a line of
// text in the form of that clock's time text), the parts the spinners last wrote, whether the
// alarm is on, whether "Alarm On" was refused for the setting as it stands, and the setting
// it last rang at. The alarm window changes it through these steps and draws it.
class AlarmState {
public:
    explicit AlarmState(AlarmClock clock);

    AlarmClock clock() const { return m_clock; }
    const QString& setting() const { return m_setting; }
    bool isOn() const { return m_on; }
    // "Alarm On" was refused, and the setting has not changed since.
    bool isRefused() const { return m_refused; }
    // The setting at the last ring; empty while it never rang.
    const QString& lastRung() const { return m_lastRung; }

    // The setting is a time text as it stands, and the spinners' parts are taken out of it by
    // position (as the window is first made).
    void takeParts(const QString& reference);
    // A new setting (typed, or put in by opening or "Alarm Off"); a refusal no longer stands.
    void setSetting(const QString& text);
    // One part rewritten from its spinner's value; the setting is rebuilt from the three.
    void spin(TimePart part, int value);
    // "Alarm On": false, the alarm off and the refusal standing, where no time of the clock
    // ever passes the setting (canEverRing).
    bool switchOn();
    void switchOff();
    // Whether the alarm rings against this time text: on, and the text past the setting.
    bool ringsAt(const QString& reference);

private:
    AlarmClock m_clock;
    QString m_setting;
    std::array<QString, 3> m_parts;  // hours, minutes, seconds, each with what follows it
    bool m_on = false;
    bool m_refused = false;
    QString m_lastRung;
};

}  // namespace kelvora
