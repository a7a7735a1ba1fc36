#include "model/games/ArcadeEngine.h"

#include "model/games/GameWords.h"

#include "platform/ports/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {
const QString kModeKey = QStringLiteral("arcadeMode");
const QString kInfiniteKey = QStringLiteral("arcadeInfinite");
} // namespace

ArcadeEngine::ArcadeEngine(SettingsStore &defaults, Scheduler &scheduler)
    : WordGame(QStringLiteral("arcadeBest_"), QStringLiteral("arcade"), defaults, scheduler)
{
    mode = defaults.integerValue(kModeKey) == 1 ? Mode::sequential : Mode::classic;
    infinite = defaults.boolValue(kInfiniteKey).value_or(false);
    lives = PracticeLevels::tuning(practiceLevel).arcadeLives;
    mode.setDidSet([this](const Mode &) { m_defaults.setInteger(kModeKey, static_cast<int>(mode())); });
    infinite.setDidSet([this](const bool &) { m_defaults.setBool(kInfiniteKey, infinite()); });
}

double ArcadeEngine::spawnInterval() const
{
    return GameWords::spawnInterval(practiceLevel, progress());
}

double ArcadeEngine::fallSpeed(int keys) const
{
    return GameWords::travelSpeed(practiceLevel, progress(), keys);
}

double ArcadeEngine::columnX(int column) const
{
    const double w = std::max(surfaceSize.width() - 128, 40.0);
    return 64 + (column + 0.5) * w / columns;
}

bool ArcadeEngine::moves() const
{
    return phase() == Phase::playing
        && (mode() == Mode::classic
            || std::any_of(tokens().cbegin(), tokens().cend(),
                [](const FallingToken &t) { return t.speed != 0; }));
}

void ArcadeEngine::reset()
{
    tokens = QList<FallingToken> {};
    resetFigures();
    lives = PracticeLevels::tuning(practiceLevel).arcadeLives;
    pendingSpawnX = std::nullopt;
    phase = Phase::ready;
}

void ArcadeEngine::beginField()
{
    if (mode() == Mode::sequential) {
        spawn();
    } else {
        m_spawnAccrued = std::max(spawnInterval() - spawnLead, 0.0);
        pendingSpawnX = columnX(m_spawnCount % columns);
    }
    updateNextKey();
}

void ArcadeEngine::spawn()
{
    if (pool().isEmpty())
        return;
    const PracticeDrill &word = pool()[m_spawnCount % pool().size()];
    FallingToken token;
    token.id = QUuid::createUuid();
    token.display = word.display;
    token.keys = word.keys;
    if (mode() == Mode::classic) {
        token.x = columnX(m_spawnCount % columns);
        token.y = topPad;
        token.speed = fallSpeed(static_cast<int>(word.keys.size())) * (m_spawnCount == 0 ? 1.5 : 1.0);
        token.swayPhase = random();
    } else {
        token.x = surfaceSize.width() / 2;
        token.y = 0.42 * surfaceSize.height();
    }
    QList<FallingToken> next = tokens();
    next.append(std::move(token));
    tokens = std::move(next);
    ++m_spawnCount;
}

void ArcadeEngine::tick(double dt)
{
    if (phase() != Phase::playing)
        return;
    const double floor = surfaceSize.height() - floorPad;
    QList<FallingToken> survivors;
    survivors.reserve(tokens().size());
    int lost = 0;
    for (FallingToken t : tokens()) {
        t.y += dt * t.speed;
        if (t.y >= floor)
            ++lost;
        else
            survivors.append(std::move(t));
    }
    tokens = std::move(survivors);
    if (lost > 0) {
        combo = 0;
        GameWords::flash(missFlash, m_delays, 0.18);
        if (!infinite()) {
            lives = lives() - lost;
            if (lives() < 1) {
                lives = 0;
                endGame();
                return;
            }
        }
    }
    m_spawnAccrued += dt;
    const int cap
        = mode() == Mode::sequential ? 1 : PracticeLevels::tuning(practiceLevel).arcadeLanesCap;
    if (tokens().size() < cap) {
        const double interval = spawnInterval();
        if (m_spawnAccrued >= interval) {
            m_spawnAccrued = 0;
            pendingSpawnX = std::nullopt;
            spawn();
        } else if (mode() == Mode::classic && m_spawnAccrued >= interval - spawnLead) {
            pendingSpawnX = columnX(m_spawnCount % columns);
        }
    } else {
        pendingSpawnX = std::nullopt;
    }
    updateNextKey();
}

std::optional<qsizetype> ArcadeEngine::targetIndex(const QString &key) const
{
    return furthest(tokens(), [](const FallingToken &t) { return t.y; }, key);
}

std::optional<QString> ArcadeEngine::expectedKey() const
{
    const auto lowest = furthest(tokens(), [](const FallingToken &t) { return t.y; });
    if (!lowest)
        return std::nullopt;
    const FallingToken &t = tokens()[*lowest];
    return t.keys[t.typed];
}

void ArcadeEngine::advance(qsizetype index)
{
    QList<FallingToken> next = tokens();
    FallingToken &t = next[index];
    t.typed += 1;
    if (t.typed >= t.keys.size()) {
        const auto n = static_cast<int>(t.keys.size());
        const double multiplier = PracticeLevels::tuning(practiceLevel).scoreMultiplier;
        const int points = GameWords::roundedPoints(multiplier * 10 * n * std::min(combo() + 1, 10));
        scored(n, points);
        clearBurst = ClearBurst {QUuid::createUuid(), t.x, t.y, points, combo()};
        next.removeAt(index);
        tokens = std::move(next);
        GameWords::flash(clearFlash, m_delays, 0.15);
        if (mode() == Mode::sequential)
            spawn();
    } else {
        tokens = std::move(next);
    }
}

void ArcadeEngine::endGame()
{
    recordResult();
    tokens = QList<FallingToken> {};
    pendingSpawnX = std::nullopt;
    phase = Phase::gameOver;
}

} // namespace fingora
