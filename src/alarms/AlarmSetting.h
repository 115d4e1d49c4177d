#pragma once

#include <QString>
#include <QStringView>

#include <Qt>

namespace kelvora {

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

// What the setting box does with a key press: the characters it takes are digits and ":";
// a key that would insert anything else (a control character, a letter, a paste) is refused
// with a beep; keys that insert nothing (Delete, arrows, Home, End, Tab) do their usual work.
enum class SettingKey { Insert, Unfiltered, Refused };

SettingKey classifySettingKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace kelvora
