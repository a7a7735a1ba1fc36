#pragma once
// Stateless queries on the current keyboard layout and input source: what each of the 50
// character keys types with no modifier, Shift, Option and Shift+Option; whether the user
// switches between several sources; and which script or Latin flavour the selected input
// method types. Every table is keyed by the key's position name on the built-in Norwegian
// layout, never by what the active layout types. Nothing is cached: each call asks the source.

#include "model/keymodel/ActiveModifiers.h"
#include "model/keymodel/InputScript.h"
#include "model/practice/CJKLatinFlavor.h"

#include <QHash>
#include <QString>

#include <map>
#include <optional>

namespace fingora {

class KeyboardLayoutSource;

namespace LayoutHotkeys {

// Position name to the text typed there.
using CharacterTable = QHash<QString, QString>;

// The tables under shift (1), option (4) and shift+option (5), empty ones included; an empty
// dictionary when the layout has no translation data.
std::map<ActiveModifiers, CharacterTable> currentCharacterTables(
    const KeyboardLayoutSource &source);

// Position name to the upper-cased text the key types with no modifier; keys that type
// nothing are left out (they keep their built-in legend).
CharacterTable currentKeyLabels(const KeyboardLayoutSource &source);

// Whether at least two enabled, selectable keyboard input sources exist.
bool hasMultipleInputSources(const KeyboardLayoutSource &source);

// The native script of the selected input source; none for Latin typing.
std::optional<InputScript> currentInputScript(const KeyboardLayoutSource &source);

// Whether a Japanese or Chinese input method types through Latin letters (romaji, pinyin).
std::optional<CJKLatinFlavor> currentCJKLatinFlavor(const KeyboardLayoutSource &source);

// Whether the selected source is a Chinese, Japanese or Korean input method.
bool currentSourceIsCJK(const KeyboardLayoutSource &source);

} // namespace LayoutHotkeys

} // namespace fingora
