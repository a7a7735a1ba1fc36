#pragma once
// What the two typing games share apart from their play: the word pool they deal from, the keys
// that never count during play, and the accuracy of a finished game.

#include "model/keymodel/InputScript.h"
#include "model/keymodel/KeyEvent.h"
#include "model/practice/CJKLatinFlavor.h"
#include "model/practice/EngineDelays.h"
#include "model/practice/PracticeDrill.h"
#include "model/practice/PracticeLevel.h"
#include "model/practice/PracticeStats.h"
#include "runtime/Published.h"

#include <QList>

#include <cstdint>
#include <functional>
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

// Seconds between new words or plates at a level, eased from its start to its floor as the game
// goes on (`progress` 0…1).
double spawnInterval(PracticeLevel level, double progress);

// Speed of a word or plate of `keys` keys at a level: eased from the level's base to its ceiling,
// longer words a little slower.
double travelSpeed(PracticeLevel level, double progress, int keys);

// Sets the flag now and clears it `seconds` later (while its engine lives); never cancelled, so
// the first of two overlapping flashes ends both.
void flash(Published<bool> &flag, EngineDelays &delays, double seconds);

// What a press is to a game: Escape ends a game in play and otherwise asks to leave; Space or
// Return starts one outside play; ignored keys do nothing. A key that counts in play is given
// back for the game to match.
template<class Engine>
std::optional<QString> keyInPlay(Engine &engine, const KeyEvent &event,
    std::optional<InputScript> script, const std::function<void()> &endGame)
{
    const QString name = event.normalizedKey();
    const bool playing = engine.phase() == Engine::Phase::playing;
    if (name == QLatin1String("ESCAPE")) {
        if (playing)
            endGame();
        else
            engine.wantsClose = true;
        return std::nullopt;
    }
    if (!playing) {
        if (name == QLatin1String("SPACE") || name == QLatin1String("RETURN"))
            engine.startGame();
        return std::nullopt;
    }
    if (ignoredInPlay(event, script))
        return std::nullopt;
    return typedName(event, script);
}

// A counted key that nothing on the field expects: the combo breaks, the key shows as wrong for
// 0.45 s, the miss flashes, and a miss of the expected key goes to the practice record.
template<class Engine> void wrongKeyPressed(Engine &engine, EngineDelays &delays, const QString &key)
{
    engine.combo = 0;
    engine.wrongKey = key;
    if (engine.nextKey()) {
        if (auto record = engine.stats.lock())
            record->recordMiss(*engine.nextKey(), std::nullopt);
    }
    flash(engine.missFlash, delays, 0.16);
    delays.after(0.45, [&engine, key] {
        if (engine.wrongKey() == key)
            engine.wrongKey = std::nullopt;
    });
}

// The figures of a finished game: accuracy, cleared keys per minute and whole seconds played
// (at least one second counted), from the steady clock; no speed or length without a start.
struct Finish {
    int accuracy = 100;
    int cpm = 0;
    int seconds = 0;
};
Finish finish(int correctPresses, int totalPresses, int clearedKeys,
    std::optional<double> startedAt, double now);

} // namespace fingora::GameWords
