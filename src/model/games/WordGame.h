#pragma once
// What the two typing games keep and do alike around their fields: the word pool of the current
// script and level, the score and combo, the phases of a game, the key that
// is expected next and the last wrong one, the counting of presses, and the end of a game with
// its result figures, stored best and practice session. Each game adds the things on its field
// and how they travel. Times come from the monotonic clock; the wall clock only seeds the
// shuffle. Main thread only.

#include "model/keymodel/InputScript.h"
#include "model/keymodel/KeyEvent.h"
#include "model/practice/CJKLatinFlavor.h"
#include "model/practice/EngineDelays.h"
#include "model/practice/PracticeDrill.h"
#include "model/practice/PracticeLevel.h"
#include "runtime/Published.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class PracticeStats;
class SettingsStore;

class WordGame {
public:
    enum class Phase { ready = 0, playing = 1, gameOver = 2 };

    WordGame(const WordGame &) = delete;
    WordGame &operator=(const WordGame &) = delete;
    virtual ~WordGame() = default;

    Signal<> objectWillChange;
    Published<int> score {0, &objectWillChange};
    Published<int> combo {0, &objectWillChange};
    Published<int> bestCombo {0, &objectWillChange};
    Published<Phase> phase {Phase::ready, &objectWillChange};
    Published<bool> missFlash {false, &objectWillChange};
    Published<bool> clearFlash {false, &objectWillChange};
    // Asks the hub to return to its chooser.
    Published<bool> wantsClose {false, &objectWillChange};
    // The key the running game expects next, and the last wrong key for a moment.
    Published<std::optional<QString>> nextKey {std::nullopt, &objectWillChange};
    Published<std::optional<QString>> wrongKey {std::nullopt, &objectWillChange};
    Published<int> resultScore {0, &objectWillChange};
    Published<int> resultBestCombo {0, &objectWillChange};
    Published<int> resultAccuracy {100, &objectWillChange};
    Published<int> resultCPM {0, &objectWillChange};
    Published<bool> isNewRecord {false, &objectWillChange};

    PracticeLevel practiceLevel = PracticeLevel::beginner;
    std::weak_ptr<PracticeStats> stats;
    // Uniform in [0, 1).
    std::function<double()> random;

    // Back to a game not yet started.
    virtual void reset() = 0;
    // Starts a game; nothing while there are no words.
    void startGame();
    void handle(const KeyEvent &event);
    // Whether a frame step would change anything on the field.
    virtual bool moves() const = 0;

    // Rebuilds the word pool for the script (none: Latin, with its optional flavour) at the
    // current level. A running game goes on with the new words.
    void reload(std::optional<InputScript> script, std::optional<CJKLatinFlavor> cjkLatinFlavor);

    std::optional<InputScript> script() const { return m_script; }
    std::optional<CJKLatinFlavor> cjkLatinFlavor() const { return m_flavor; }
    QString scriptKey() const;
    // Where the best score of the current script and level is stored: the game's prefix
    // ("arcadeBest_", "sushiBest_") + script key + "_" + the level's stored number.
    QString bestKey() const;
    int storedBest() const;
    const QList<PracticeDrill> &pool() const { return m_pool; }
    // Counts the rebuilds of the word pool.
    int poolRevision() const { return m_poolRevision; }

    // The index of the unfinished item that is furthest along its way (`along`, larger is
    // further; the earlier on a tie) whose next key is `key`, or any when `key` is none.
    template<class Item, class Along>
    static std::optional<qsizetype> furthest(
        const QList<Item> &items, Along along, const std::optional<QString> &key = std::nullopt)
    {
        std::optional<qsizetype> best;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const Item &t = items[i];
            if (t.typed >= t.keys.size() || (key && t.keys[t.typed] != *key))
                continue;
            if (!best || along(t) > along(items[*best]))
                best = i;
        }
        return best;
    }

protected:
    // `bestPrefix` starts the stored best's key, `sessionName` names the game in the record.
    WordGame(QString bestPrefix, QString sessionName, SettingsStore &defaults, Scheduler &scheduler);

    // The figures of a new game; the game clears its field and sets the phase.
    void resetFigures();
    // The game's field as a game starts, after the figures were reset.
    virtual void beginField() = 0;
    // The item a counted key advances, if any.
    virtual std::optional<qsizetype> targetIndex(const QString &key) const = 0;
    // Advances the item; a finished one scores through `scored` and leaves the field.
    virtual void advance(qsizetype index) = 0;
    // The next key of the item first in line, if any.
    virtual std::optional<QString> expectedKey() const = 0;
    // Assigns `nextKey` only when it changes, so that its observers are not redrawn needlessly.
    void updateNextKey();
    // A finished item of `keys` keys worth `points`: score and combo.
    void scored(int keys, int points);
    // Share of the way to the fastest pace, from the words cleared.
    double progress() const;
    // The result figures, the best score and the practice session; the game then clears its
    // field and sets the phase.
    void recordResult();
    virtual void endGame() = 0;

    SettingsStore &m_defaults;
    EngineDelays m_delays;
    double m_spawnAccrued = 0;
    int m_spawnCount = 0;
    int m_wordsCleared = 0;

private:
    QString m_bestPrefix;
    QString m_sessionName;
    std::optional<InputScript> m_script;
    std::optional<CJKLatinFlavor> m_flavor;
    int m_poolRevision = 0;
    QList<PracticeDrill> m_pool;
    // Monotonic seconds at the start of the game.
    std::optional<double> m_startedAt;
    int m_clearedKeys = 0;
    int m_totalPresses = 0;
    int m_correctPresses = 0;
};

} // namespace fingora
