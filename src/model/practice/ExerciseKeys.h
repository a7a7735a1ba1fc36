#pragma once
// Which key presses an exercise looks at. Modifier, control, arrow and function keys are never
// checked; beyond those only keys that type printable text count, so Home, End, the page keys,
// forward delete, keypad Enter and keys without a name are neither hits nor misses.

#include "model/keymodel/InputScript.h"
#include "model/keymodel/KeyEvent.h"

#include <QString>

#include <optional>

namespace fingora::ExerciseKeys {

// The key names an exercise never checks: modifiers, Escape, Tab, Return, the arrows, the
// input-mode keys and F1 to F12.
bool isUncheckedName(const QString &name);
// True for "F1" to "F12" and any longer "F" followed only by digits.
bool isFunctionKeyName(const QString &name);
// Whether the press typed text that can be shown: at least one character, none of them a
// control, format, private-use (the function-key range) or unassigned character.
bool typesPrintableText(const KeyEvent &event);

// The name an exercise compares with the expected key. Drills of the native scripts name keys
// by their position on the built-in layout, so for those the typed key's position counts, not
// the character the active layout gave it; Latin content compares the canonical key name.
QString typedKeyName(const KeyEvent &event, std::optional<InputScript> script);
// Whether a press that is neither unchecked nor Backspace is matched against the line at all:
// "SPACE", a key with a position on the built-in layout in native-script content, or a key that
// types printable text.
bool isMatchable(const KeyEvent &event, std::optional<InputScript> script);

} // namespace fingora::ExerciseKeys
