#include "model/games/SushiEngine.h"

#include "model/games/GameWords.h"
#include "model/practice/PracticeStats.h"
#include "model/practice/ScriptKey.h"

#include "platform/ports/SettingsStore.h"

#include <QRandomGenerator>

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
    : random([] { return QRandomGenerator::global()->generateDouble(); })
    , m_defaults(defaults)
    , m_delays(scheduler)
{ }

void SushiEngine::reload(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> cjkLatinFlavor)
{
    m_script = script;
    m_flavor = cjkLatinFlavor;
    m_pool = GameWords::pool(script, cjkLatinFlavor, practiceLevel);
    ++m_poolRevision;
}

QString SushiEngine::scriptKey() const
{
    return ScriptKey::of(m_script, m_flavor);
}

QString SushiEngine::bestKey() const
{
    return QStringLiteral("sushiBest_") + scriptKey() + QLatin1Char('_')
        + QString::number(PracticeLevels::rawValue(practiceLevel));
}

int SushiEngine::storedBest() const
{
    return static_cast<int>(m_defaults.integerValue(bestKey()).value_or(0));
}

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

double SushiEngine::progress() const
{
    return std::min(platesCleared() * 0.0625, 1.0);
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
    score = 0;
    combo = 0;
    bestCombo = 0;
    timeLeft = roundDuration;
    platesCleared = 0;
    platesMissed = 0;
    m_spawnAccrued = 0;
    m_spawnCount = 0;
    m_startedAt.reset();
    m_clearedKeys = 0;
    m_totalPresses = 0;
    m_correctPresses = 0;
    beltOffset = 0;
    wantsClose = false;
    nextKey = std::nullopt;
    wrongKey = std::nullopt;
    clearBurst = std::nullopt;
    missPuff = std::nullopt;
    phase = Phase::ready;
}

void SushiEngine::startGame()
{
    if (m_pool.isEmpty())
        return;
    GameWords::shuffle(m_pool, static_cast<std::int64_t>(m_delays.now().secondsSince1970));
    reset();
    if (auto record = stats.lock())
        record->beginSession();
    m_startedAt = m_delays.scheduler().uptime();
    phase = Phase::playing;
    m_spawnAccrued = std::max(spawnInterval() - 0.35, 0.0);
}

void SushiEngine::spawn()
{
    const QList<int> open = openLanes();
    if (m_pool.isEmpty() || open.isEmpty())
        return;
    const PracticeDrill &word = m_pool[m_spawnCount % m_pool.size()];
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
    std::optional<qsizetype> best;
    const QList<SushiPlate> &list = plates();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const SushiPlate &p = list[i];
        if (p.typed >= p.keys.size() || p.keys[p.typed] != key)
            continue;
        if (!best || p.x < list[*best].x)
            best = i;
    }
    return best;
}

void SushiEngine::updateNextKey()
{
    const SushiPlate *nearest = nullptr;
    for (const SushiPlate &p : plates()) {
        if (p.typed < p.keys.size() && (!nearest || p.x < nearest->x))
            nearest = &p;
    }
    std::optional<QString> key;
    if (nearest)
        key = nearest->keys[nearest->typed];
    if (key != nextKey())
        nextKey = key;
}

void SushiEngine::handle(const KeyEvent &event)
{
    const std::optional<QString> counted
        = GameWords::keyInPlay(*this, event, m_script, [this] { endGame(); });
    if (!counted)
        return;
    const QString key = *counted;
    ++m_totalPresses;
    const std::optional<qsizetype> target = targetIndex(key);
    if (!target) {
        GameWords::wrongKeyPressed(*this, m_delays, key);
        return;
    }
    ++m_correctPresses;
    wrongKey = std::nullopt;
    if (auto record = stats.lock())
        record->recordHit(key, std::nullopt);
    QList<SushiPlate> next = plates();
    SushiPlate &p = next[*target];
    p.typed += 1;
    if (p.typed >= p.keys.size()) {
        const auto n = static_cast<int>(p.keys.size());
        const int gained = points(p.tier, p.isTea, n, combo(),
            PracticeLevels::tuning(practiceLevel).scoreMultiplier);
        if (p.isTea)
            timeLeft = std::min(timeLeft() + teaBonus, maxTime);
        m_clearedKeys += n;
        platesCleared = platesCleared() + 1;
        score = score() + gained;
        combo = combo() + 1;
        bestCombo = std::max(bestCombo(), combo());
        clearBurst = SushiBurst {QUuid::createUuid(), p.x, p.lane, gained, combo(), p.emoji,
            p.isTea ? static_cast<int>(teaBonus) : 0};
        next.removeAt(*target);
        plates = std::move(next);
        GameWords::flash(clearFlash, m_delays, 0.15);
    } else {
        plates = std::move(next);
    }
    updateNextKey();
}

void SushiEngine::endGame()
{
    resultScore = score();
    resultBestCombo = bestCombo();
    resultPlates = platesCleared();
    resultMissed = platesMissed();
    const GameWords::Finish figures = GameWords::finish(m_correctPresses, m_totalPresses,
        m_clearedKeys, m_startedAt, m_delays.scheduler().uptime());
    resultAccuracy = figures.accuracy;
    resultCPM = figures.cpm;
    const int seconds = figures.seconds;
    const bool record = storedBest() < score();
    isNewRecord = record;
    if (record)
        m_defaults.setInteger(bestKey(), score());
    if (auto practice = stats.lock())
        practice->recordSession(QStringLiteral("sushi"), resultCPM(), resultAccuracy(), seconds);
    plates = QList<SushiPlate> {};
    phase = Phase::gameOver;
}

} // namespace fingora
