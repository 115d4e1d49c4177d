#pragma once

#include <QString>

#include <Qt>

namespace kelvora {

// One key press as a typing-only box sees it.
struct KeyPress {
    int key = 0;                                     // Qt::Key
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;                                    // the characters the key would type
    bool editingShortcut = false;                    // cut, paste, undo, redo, a word or line deleted
};

// What a typing-only box takes.
struct TypingRule {
    QString characters;           // the characters it takes, one by one
    bool deleteEdits = false;     // Delete deletes; otherwise it is refused as Backspace is
};

// Type: the key types its characters. Pass: the key does its usual work without typing (Tab,
// the arrows, Home, End, a modifier alone, a function key). Refuse: the key is dropped with a
// beep: any other character, Backspace, Enter, Escape, a paste, an undo, a command key (Ctrl,
// Alt or Meta held), and Delete where the box does not take it.
enum class KeyVerdict { Type, Pass, Refuse };

KeyVerdict typingVerdict(const TypingRule& rule, const KeyPress& key);

}  // namespace kelvora
