#pragma once
// The falling-words game: words of the current script and level fall from the top of the field
// in five columns (classic) or stand one at a time in its middle (sequential); each counted key
// advances the lowest word that expects it, a finished word scores by its length, the combo
// before it and the level, and a word reaching the floor costs a life unless play is endless.
// The hub steps it 60 times a second while its words move. Main thread only.

#include "model/games/WordGame.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QUuid>

#include <optional>

namespace fingora {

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

class ArcadeEngine : public WordGame {
public:
    enum class Mode { classic = 0, sequential = 1 };

    static constexpr double topPad = 56;
    static constexpr double floorPad = 56;
    static constexpr double spawnLead = 0.55;
    static constexpr int columns = 5;

    ArcadeEngine(SettingsStore &defaults, Scheduler &scheduler);

    Published<QList<FallingToken>> tokens {{}, &objectWillChange};
    Published<int> lives {3, &objectWillChange};
    Published<std::optional<ClearBurst>> clearBurst {std::nullopt, &objectWillChange};
    // Stored on every assignment.
    Published<Mode> mode {Mode::classic, &objectWillChange};
    Published<bool> infinite {false, &objectWillChange};
    // The column the next classic word takes, shown shortly before it enters.
    Published<std::optional<double>> pendingSpawnX {std::nullopt, &objectWillChange};

    // The play field in points, x to the right and y downwards.
    QSizeF surfaceSize {520, 680};

    void reset() override;
    // One frame step of `dt` seconds; nothing unless playing.
    void tick(double dt);
    // Classic words fall; a sequential word stands still.
    bool moves() const override;

    // The seconds between classic spawns and the fall speed of a new word of `keys` keys, at
    // the current progress.
    double spawnInterval() const;
    double fallSpeed(int keys) const;
    // x of column `column` of the field.
    double columnX(int column) const;

private:
    void beginField() override;
    std::optional<qsizetype> targetIndex(const QString &key) const override;
    void advance(qsizetype index) override;
    std::optional<QString> expectedKey() const override;
    void endGame() override;
    void spawn();
};

} // namespace fingora
