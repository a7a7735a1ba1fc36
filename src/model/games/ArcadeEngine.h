#pragma once
// The falling-words game: words of the current script and level fall from the top of the field
// in five columns (classic) or stand one at a time in its middle (sequential); each counted key
// advances the lowest word that expects it, a finished word scores by its length, the combo
// before it and the level, and a word reaching the floor costs a life unless play is endless.
// The hub steps it 60 times a second while a game runs; times are taken from the monotonic
// clock, the wall clock only seeds the shuffle. Main thread only.

#include "model/core/Published.h"
#include "model/keymodel/InputScript.h"
#include "model/keymodel/KeyEvent.h"
#include "model/practice/CJKLatinFlavor.h"
#include "model/practice/EngineDelays.h"
#include "model/practice/PracticeDrill.h"
#include "model/practice/PracticeLevel.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class PracticeStats;
class SettingsStore;

struct FallingToken {
    QUuid id;
    QStringList display;
    QStringList keys;
    int typed = 0;
    double x = 0;
    double y = 0;
    double speed = 0;
    double swayPhase = 0;
    bool operator==(const FallingToken &) const = default;
};

struct ClearBurst {
    QUuid id;
    double x = 0;
    double y = 0;
    int points = 0;
    int combo = 0;
    bool operator==(const ClearBurst &) const = default;
};

class ArcadeEngine {
public:
    enum class Mode { classic = 0, sequential = 1 };
    enum class Phase { ready = 0, playing = 1, gameOver = 2 };

    static constexpr double topPad = 56;
    static constexpr double floorPad = 56;
    static constexpr double spawnLead = 0.55;
    static constexpr int columns = 5;

    ArcadeEngine(SettingsStore &defaults, Scheduler &scheduler);
    ArcadeEngine(const ArcadeEngine &) = delete;
    ArcadeEngine &operator=(const ArcadeEngine &) = delete;

    Signal<> objectWillChange;
    Published<QList<FallingToken>> tokens {{}, &objectWillChange};
    Published<int> score {0, &objectWillChange};
    Published<int> combo {0, &objectWillChange};
    Published<int> bestCombo {0, &objectWillChange};
    Published<int> lives {3, &objectWillChange};
    Published<Phase> phase {Phase::ready, &objectWillChange};
    Published<bool> missFlash {false, &objectWillChange};
    Published<bool> clearFlash {false, &objectWillChange};
    Published<std::optional<ClearBurst>> clearBurst {std::nullopt, &objectWillChange};
    // Asks the hub to return to its chooser.
    Published<bool> wantsClose {false, &objectWillChange};
    // Stored on every assignment.
    Published<Mode> mode {Mode::classic, &objectWillChange};
    Published<bool> infinite {false, &objectWillChange};
    // The key the running game expects next, and the last wrong key for a moment.
    Published<std::optional<QString>> nextKey {std::nullopt, &objectWillChange};
    Published<std::optional<QString>> wrongKey {std::nullopt, &objectWillChange};
    // The column the next classic word takes, shown shortly before it enters.
    Published<std::optional<double>> pendingSpawnX {std::nullopt, &objectWillChange};
    Published<int> resultScore {0, &objectWillChange};
    Published<int> resultBestCombo {0, &objectWillChange};
    Published<int> resultAccuracy {100, &objectWillChange};
    Published<int> resultCPM {0, &objectWillChange};
    Published<bool> isNewRecord {false, &objectWillChange};

    // The play field in points, x to the right and y downwards.
    QSizeF surfaceSize {520, 680};
    PracticeLevel practiceLevel = PracticeLevel::beginner;
    std::weak_ptr<PracticeStats> stats;
    // Uniform in [0, 1); the sway of each classic word.
    std::function<double()> random;

    void reset();
    // Starts a game; nothing while there are no words.
    void startGame();
    // One frame step of `dt` seconds; nothing unless playing.
    void tick(double dt);
    void handle(const KeyEvent &event);

    // Rebuilds the word pool for the script (none: Latin, with its optional flavour) at the
    // current level. A running game goes on with the new words.
    void reload(std::optional<InputScript> script, std::optional<CJKLatinFlavor> cjkLatinFlavor);

    std::optional<InputScript> script() const { return m_script; }
    std::optional<CJKLatinFlavor> cjkLatinFlavor() const { return m_flavor; }
    QString scriptKey() const;
    // Where the best score of the current script and level is stored: "arcadeBest_" + script key
    // + "_" + the level's stored number.
    QString bestKey() const;
    int storedBest() const;
    const QList<PracticeDrill> &pool() const { return m_pool; }
    // Counts the rebuilds of the word pool.
    int poolRevision() const { return m_poolRevision; }

    // The seconds between classic spawns and the fall speed of a new word of `keys` keys, at
    // the current progress.
    double spawnInterval() const;
    double fallSpeed(int keys) const;
    // x of column `column` of the field.
    double columnX(int column) const;

private:
    double progress() const;
    void spawn();
    void updateNextKey();
    std::optional<qsizetype> targetIndex(const QString &key) const;
    void endGame();

    SettingsStore &m_defaults;
    EngineDelays m_delays;
    std::optional<InputScript> m_script;
    std::optional<CJKLatinFlavor> m_flavor;
    int m_poolRevision = 0;
    QList<PracticeDrill> m_pool;
    double m_spawnAccrued = 0;
    int m_spawnCount = 0;
    // Monotonic seconds at the start of the game.
    std::optional<double> m_startedAt;
    int m_clearedKeys = 0;
    int m_wordsCleared = 0;
    int m_totalPresses = 0;
    int m_correctPresses = 0;
};

} // namespace fingora
