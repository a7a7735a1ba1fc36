#pragma once
// The sushi-belt game: words ride plates on one to three belts from the right edge to the left;
// each counted key advances the plate nearest the exit that expects it, a finished plate scores
// by its tier, its length, the combo before it and the level, and a plate that leaves the field
// breaks the combo. A game lasts 60 s; rare tea plates add 4 s. The hub steps it 60 times a
// second while a game runs. Main thread only.

#include "model/games/WordGame.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace fingora {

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

class SushiEngine : public WordGame {
public:
    static constexpr double roundDuration = 60;
    static constexpr double speedScale = 1.3;
    static constexpr double teaBonus = 4;
    static constexpr double maxTime = 99;
    static constexpr std::array<int, 4> tierValues = {20, 35, 60, 120};

    SushiEngine(SettingsStore &defaults, Scheduler &scheduler);

    Published<QList<SushiPlate>> plates {{}, &objectWillChange};
    Published<double> timeLeft {roundDuration, &objectWillChange};
    Published<int> platesCleared {0, &objectWillChange};
    Published<int> platesMissed {0, &objectWillChange};
    Published<std::optional<SushiBurst>> clearBurst {std::nullopt, &objectWillChange};
    Published<std::optional<SushiMissPuff>> missPuff {std::nullopt, &objectWillChange};
    // How far the belts have run since the reset, for the belt and lantern motion.
    Published<double> beltOffset {0, &objectWillChange};
    Published<int> resultPlates {0, &objectWillChange};
    Published<int> resultMissed {0, &objectWillChange};

    // The play field in points; only its width matters here.
    QSizeF surfaceSize {544, 504};

    void reset() override;
    // One frame step of `dt` seconds; nothing unless playing.
    void tick(double dt);
    // The belts and the clock run through the whole game.
    bool moves() const override { return phase() == Phase::playing; }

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
    void beginField() override;
    std::optional<qsizetype> targetIndex(const QString &key) const override;
    void advance(qsizetype index) override;
    std::optional<QString> expectedKey() const override;
    void endGame() override;
    void spawn();
};

} // namespace fingora
