#pragma once

#include <QString>

#include <Qt>

namespace kelvora {

// What the setting box does with a key press: the characters it takes are digits and ":";
// a key that would insert anything else (a control character, a letter, a paste) is refused
// with a beep; keys that insert nothing (Delete, arrows, Home, End, Tab) do their usual work.
enum class SettingKey { Insert, Unfiltered, Refused };

SettingKey classifySettingKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace kelvora
