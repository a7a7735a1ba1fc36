#include "model/games/SushiEngine.h"

#include "model/games/GameWords.h"

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

QString emoji(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

double SushiPlate::halfExtent() const
{
    return std::min(6.5 * static_cast<double>(keys.size()) + 22, 110.0);
}

SushiEngine::SushiEngine(SettingsStore &defaults, Scheduler &scheduler)
    : WordGame(QStringLiteral("sushiBest_"), QStringLiteral("sushi"), defaults, scheduler)
{ }

int SushiEngine::belts(PracticeLevel level)
{
    switch (level) {
    case PracticeLevel::advanced:
        return 2;
    case PracticeLevel::master:
        return 3;
    default:
        return 1;
    }
}

QString SushiEngine::dish(int tier, int spawned, bool tea)
{
    if (tea)
        return emoji(0x1F375);
    static const QList<QList<char32_t>> dishes = {
        {0x1F359, 0x1F358, 0x1F952},
        {0x1F363, 0x1F364, 0x1F95F},
        {0x1F363, 0x1F991, 0x1F990},
        {0x1F99E, 0x1F980},
    };
    const QList<char32_t> &list = dishes[std::clamp(tier, 0, 3)];
    return emoji(list[spawned % list.size()]);
}

int SushiEngine::points(int tier, bool tea, int keys, int comboBefore, double scoreMultiplier)
{
    const double base = tea ? 25 : tierValues[std::clamp(tier, 0, 3)] + 5.0 * keys;
    const double doubled = comboBefore >= 8 ? 2 : 1;
    return GameWords::roundedPoints(
        base * std::min(comboBefore + 1, 10) * doubled * scoreMultiplier);
}

double SushiEngine::spawnInterval() const
{
    const double factor = practiceLevel == PracticeLevel::master ? 0.6
        : practiceLevel == PracticeLevel::advanced               ? 0.78
                                                                 : 1.0;
    return GameWords::spawnInterval(practiceLevel, progress()) * factor;
}

double SushiEngine::beltSpeed(int keys) const
{
    return GameWords::travelSpeed(practiceLevel, progress(), keys) * speedScale;
}

QList<int> SushiEngine::openLanes() const
{
    QList<int> open;
    const double limit = surfaceSize.width() - 30;
    for (int lane = 0; lane < belts(practiceLevel); ++lane) {
        const bool clear = std::all_of(plates().cbegin(), plates().cend(),
            [&](const SushiPlate &p) { return p.lane != lane || p.x + p.halfExtent() < limit; });
        if (clear)
            open.append(lane);
    }
    return open;
}

void SushiEngine::reset()
{
    plates = QList<SushiPlate> {};
    resetFigures();
    timeLeft = roundDuration;
    platesCleared = 0;
    platesMissed = 0;
    beltOffset = 0;
    clearBurst = std::nullopt;
    missPuff = std::nullopt;
    phase = Phase::ready;
}

void SushiEngine::beginField()
{
    m_spawnAccrued = std::max(spawnInterval() - 0.35, 0.0);
}

void SushiEngine::spawn()
{
    const QList<int> open = openLanes();
    if (pool().isEmpty() || open.isEmpty())
        return;
    const PracticeDrill &word = pool()[m_spawnCount % pool().size()];
    int lane = open.first();
    int fewest = -1;
    for (int candidate : open) {
        const auto count = static_cast<int>(std::count_if(plates().cbegin(), plates().cend(),
            [&](const SushiPlate &p) { return p.lane == candidate; }));
        if (fewest < 0 || count < fewest) {
            fewest = count;
            lane = candidate;
        }
    }
    const double r1 = random();
    const double r2 = random();
    SushiPlate plate;
    plate.id = QUuid::createUuid();
    plate.display = word.display;
    plate.keys = word.keys;
    plate.isTea = r1 < 0.07;
    plate.tier = r2 < 0.44 ? 0 : r2 < 0.74 ? 1 : r2 < 0.92 ? 2 : 3;
    plate.speed = beltSpeed(static_cast<int>(word.keys.size())) * (1 + 0.12 * lane)
        * (plate.isTea ? 1.25 : 1.0);
    plate.emoji = dish(plate.tier, m_spawnCount, plate.isTea);
    plate.lane = lane;
    plate.x = surfaceSize.width() + plate.halfExtent();
    QList<SushiPlate> next = plates();
    next.append(std::move(plate));
    plates = std::move(next);
    ++m_spawnCount;
}

void SushiEngine::tick(double dt)
{
    if (phase() != Phase::playing)
        return;
    timeLeft = std::max(timeLeft() - dt, 0.0);
    if (timeLeft() <= 0) {
        endGame();
        return;
    }
    beltOffset = beltOffset() + dt * beltSpeed(5);
    QList<SushiPlate> survivors;
    survivors.reserve(plates().size());
    int missed = 0;
    int lastMissedLane = 0;
    for (SushiPlate p : plates()) {
        p.x -= dt * p.speed;
        if (p.x < -p.halfExtent()) {
            ++missed;
            lastMissedLane = p.lane;
        } else {
            survivors.append(std::move(p));
        }
    }
    plates = std::move(survivors);
    if (missed > 0) {
        combo = 0;
        platesMissed = platesMissed() + missed;
        missPuff = SushiMissPuff {QUuid::createUuid(), lastMissedLane};
        GameWords::flash(missFlash, m_delays, 0.18);
    }
    m_spawnAccrued += dt;
    const int cap = PracticeLevels::tuning(practiceLevel).arcadeLanesCap;
    if (plates().size() < cap && m_spawnAccrued >= spawnInterval() && !openLanes().isEmpty()) {
        m_spawnAccrued = 0;
        spawn();
    }
    updateNextKey();
}

std::optional<qsizetype> SushiEngine::targetIndex(const QString &key) const
{
    return furthest(plates(), [](const SushiPlate &p) { return -p.x; }, key);
}

std::optional<QString> SushiEngine::expectedKey() const
{
    const auto nearest = furthest(plates(), [](const SushiPlate &p) { return -p.x; });
    if (!nearest)
        return std::nullopt;
    const SushiPlate &p = plates()[*nearest];
    return p.keys[p.typed];
}

void SushiEngine::advance(qsizetype index)
{
    QList<SushiPlate> next = plates();
    SushiPlate &p = next[index];
    p.typed += 1;
    if (p.typed >= p.keys.size()) {
        const auto n = static_cast<int>(p.keys.size());
        const int gained = points(p.tier, p.isTea, n, combo(),
            PracticeLevels::tuning(practiceLevel).scoreMultiplier);
        if (p.isTea)
            timeLeft = std::min(timeLeft() + teaBonus, maxTime);
        platesCleared = platesCleared() + 1;
        scored(n, gained);
        clearBurst = SushiBurst {QUuid::createUuid(), p.x, p.lane, gained, combo(), p.emoji,
            p.isTea ? static_cast<int>(teaBonus) : 0};
        next.removeAt(index);
        plates = std::move(next);
        GameWords::flash(clearFlash, m_delays, 0.15);
    } else {
        plates = std::move(next);
    }
}

void SushiEngine::endGame()
{
    resultPlates = platesCleared();
    resultMissed = platesMissed();
    recordResult();
    plates = QList<SushiPlate> {};
    phase = Phase::gameOver;
}

} // namespace fingora
