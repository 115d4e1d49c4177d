#pragma once

#include <QString>
#include <QStringView>

namespace kelvora {

// The three alarm clocks, in the order of their menu items.
enum class AlarmClock { Local, Utc, Lst };

inline constexpr AlarmClock kAlarmClocks[] = {AlarmClock::Local, AlarmClock::Utc, AlarmClock::Lst};

// The alarm setting is a line of text in the same form as the time text it is compared with.
// Its three parts (hours, minutes, seconds, each with the separator or suffix that follows it)
// are first taken out of that text by character position; a spinner step rewrites one part
// from the spinner's value and the setting is rebuilt from the three.

struct SettingPart {
    int position;      // first character in the reference text, counted from 1
    int length;        // characters taken at load
    const char* tail;  // what a spinner writes after its two digits: ":", "h ", ""
};

struct SettingFormat {
    SettingPart hours;
    SettingPart minutes;
    SettingPart seconds;
    const char* suffix;  // after the three parts of a rebuilt setting: "" or "  LST"
};

// The part of a reference text at the part's position; shorter (or empty) where the text is.
QString takePart(QStringView reference, const SettingPart& part);

// A spinner value written with its part's pattern: at least two digits, then the tail.
QString spunPart(int value, const SettingPart& part);

// Whether the alarm rings against this reference text: the reference compares greater than
// the setting, character code by character code from the left, a text that begins another
// being the smaller. Equal texts do not ring.
bool passesSetting(QStringView reference, QStringView setting);

// The greatest reference text of a clock: that of the day's last second, "23:59:59" (the
// local clock's time of day), "23:59:59  UTC" (the UTC text) or "23h 59m 59s  LST" (the LST
// text).
QString latestReference(AlarmClock clock);

// Whether some time of the clock can ever ring against the setting.
//
// Every reference text of a clock has one layout with two-digit fields (hours 00 to 23,
// minutes and seconds 00 to 59) in fixed places, so the ordinal order of the texts is the
// order of the times of day, and none compares greater than the text of the day's last second.
// A setting can therefore be reached exactly when that text compares greater than it. Settings
// it does not pass (an hour of 24 or more, "25:99:99", a hand-typed "7:30:00" whose first digit
// is above every time's first digit, the last second itself) never ring; every other setting,
// a mis-edit such as "12:60:00" (passed at 13:00:00) or the UTC window's eight-character
// "23:59:59" (a beginning of "23:59:59  UTC") included, rings once a time passes it.
bool canEverRing(AlarmClock clock, QStringView setting);

}  // namespace kelvora
