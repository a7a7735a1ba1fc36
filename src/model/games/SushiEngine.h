#pragma once
// The sushi-belt game: words ride plates on one to three belts from the right edge to the left;
// each counted key advances the plate nearest the exit that expects it, a finished plate scores
// by its tier, its length, the combo before it and the level, and a plate that leaves the field
// breaks the combo. A game lasts 60 s; rare tea plates add 4 s. The hub steps it 60 times a
// second while a game runs; times are taken from the monotonic clock, the wall clock only
// seeds the shuffle. Main thread only.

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

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class PracticeStats;
class SettingsStore;

struct SushiPlate {
    QUuid id;
    QStringList display;
    QStringList keys;
    int typed = 0;
    double x = 0; // centre
    double speed = 0;
    int tier = 0;
    QString emoji;
    int lane = 0;
    bool isTea = false;

    // Half the plate's width: where it enters (field width + w) and leaves (below -w).
    double halfExtent() const;
    bool operator==(const SushiPlate &) const = default;
};

struct SushiBurst {
    QUuid id;
    double x = 0;
    int lane = 0;
    int points = 0;
    int combo = 0;
    QString emoji;
    int bonusSeconds = 0;
    bool operator==(const SushiBurst &) const = default;
};

struct SushiMissPuff {
    QUuid id;
    int lane = 0;
    bool operator==(const SushiMissPuff &) const = default;
};

class SushiEngine {
public:
    enum class Phase { ready = 0, playing = 1, gameOver = 2 };

    static constexpr double roundDuration = 60;
    static constexpr double speedScale = 1.3;
    static constexpr double teaBonus = 4;
    static constexpr double maxTime = 99;
    static constexpr std::array<int, 4> tierValues = {20, 35, 60, 120};

    SushiEngine(SettingsStore &defaults, Scheduler &scheduler);
    SushiEngine(const SushiEngine &) = delete;
    SushiEngine &operator=(const SushiEngine &) = delete;

    Signal<> objectWillChange;
    Published<QList<SushiPlate>> plates {{}, &objectWillChange};
    Published<int> score {0, &objectWillChange};
    Published<int> combo {0, &objectWillChange};
    Published<int> bestCombo {0, &objectWillChange};
    Published<double> timeLeft {roundDuration, &objectWillChange};
    Published<int> platesCleared {0, &objectWillChange};
    Published<int> platesMissed {0, &objectWillChange};
    Published<Phase> phase {Phase::ready, &objectWillChange};
    Published<bool> missFlash {false, &objectWillChange};
    Published<bool> clearFlash {false, &objectWillChange};
    Published<std::optional<SushiBurst>> clearBurst {std::nullopt, &objectWillChange};
    Published<std::optional<SushiMissPuff>> missPuff {std::nullopt, &objectWillChange};
    // Asks the hub to return to its chooser.
    Published<bool> wantsClose {false, &objectWillChange};
    Published<std::optional<QString>> nextKey {std::nullopt, &objectWillChange};
    Published<std::optional<QString>> wrongKey {std::nullopt, &objectWillChange};
    // How far the belts have run since the reset, for the belt and lantern motion.
    Published<double> beltOffset {0, &objectWillChange};
    Published<int> resultScore {0, &objectWillChange};
    Published<int> resultBestCombo {0, &objectWillChange};
    Published<int> resultAccuracy {100, &objectWillChange};
    Published<int> resultCPM {0, &objectWillChange};
    Published<int> resultPlates {0, &objectWillChange};
    Published<int> resultMissed {0, &objectWillChange};
    Published<bool> isNewRecord {false, &objectWillChange};

    // The play field in points; only its width matters here.
    QSizeF surfaceSize {544, 504};
    PracticeLevel practiceLevel = PracticeLevel::beginner;
    std::weak_ptr<PracticeStats> stats;
    // Uniform in [0, 1); the tea and tier draws of each plate.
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
    // Where the best score of the current script and level is stored: "sushiBest_" + script key
    // + "_" + the level's stored number.
    QString bestKey() const;
    int storedBest() const;
    const QList<PracticeDrill> &pool() const { return m_pool; }
    // Counts the rebuilds of the word pool.
    int poolRevision() const { return m_poolRevision; }

    // The belts of a level: one up to intermediate, two at advanced, three at master.
    static int belts(PracticeLevel level);
    // The dish of a tier for the plate spawned after `spawned` others (tea: its cup).
    static QString dish(int tier, int spawned, bool tea);
    // Points of a finished plate of `keys` keys at the combo before it.
    static int points(int tier, bool tea, int keys, int comboBefore, double scoreMultiplier);

    double spawnInterval() const;
    double beltSpeed(int keys) const;
    QList<int> openLanes() const;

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
    std::optional<double> m_startedAt;
    int m_clearedKeys = 0;
    int m_totalPresses = 0;
    int m_correctPresses = 0;
};

} // namespace fingora
