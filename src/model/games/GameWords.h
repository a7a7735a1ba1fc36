#pragma once
// What the two typing games share apart from their play: the word pool they deal from, the keys
// that never count during play, and the accuracy of a finished game.

#include "model/keymodel/InputScript.h"
#include "model/keymodel/KeyEvent.h"
#include "model/practice/CJKLatinFlavor.h"
#include "model/practice/PracticeDrill.h"
#include "model/practice/PracticeLevel.h"

#include <QList>

#include <cstdint>
#include <optional>

namespace fingora::GameWords {

// Lines to single words: "SPACE" ends a word and is dropped, each key keeps the display unit at
// its index, and a word whose key sequence came earlier is left out. A line whose display list
// is shorter than its keys gives no words at all, rather than words with units missing.
QList<PracticeDrill> split(const QList<PracticeDrill> &lines);

// The words of a script and flavour at a level: generated words of its corpus (the built-in
// lines when that yields none), else the same from Latin content, else the split of the
// script's own built-in lines; possibly empty.
QList<PracticeDrill> pool(std::optional<InputScript> script,
    std::optional<CJKLatinFlavor> flavor, PracticeLevel level);

// Shuffles the pool in place (forward Fisher-Yates) from a generator seeded with `seed`.
void shuffle(QList<PracticeDrill> &pool, std::int64_t seed);

// A press that changes nothing during play: modifiers, Tab, Return, Backspace, the arrows, the
// input-mode and function keys, any key with Command held, and keys that type nothing that
// could be shown (Home, Delete and the like).
bool ignoredInPlay(const KeyEvent &event, std::optional<InputScript> script);

// The name compared with the words' keys: the key's position for native-script content.
QString typedName(const KeyEvent &event, std::optional<InputScript> script);

// Rounded percentage of counted presses that advanced a word; 100 with no press.
int accuracyPercent(int correct, int total);

// Points of a typed word or plate, rounded half away from zero.
int roundedPoints(double points);

} // namespace fingora::GameWords
