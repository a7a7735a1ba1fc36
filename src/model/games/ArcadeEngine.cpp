#include "model/games/ArcadeEngine.h"

#include "model/games/GameWords.h"
#include "model/practice/PracticeStats.h"
#include "model/practice/ScriptKey.h"

#include "platform/ports/SettingsStore.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {
const QString kModeKey = QStringLiteral("arcadeMode");
const QString kInfiniteKey = QStringLiteral("arcadeInfinite");
} // namespace

ArcadeEngine::ArcadeEngine(SettingsStore &defaults, Scheduler &scheduler)
    : random([] { return QRandomGenerator::global()->generateDouble(); })
    , m_defaults(defaults)
    , m_delays(scheduler)
{
    mode = defaults.integerValue(kModeKey) == 1 ? Mode::sequential : Mode::classic;
    infinite = defaults.boolValue(kInfiniteKey).value_or(false);
    lives = PracticeLevels::tuning(practiceLevel).arcadeLives;
    mode.setDidSet([this](const Mode &) { m_defaults.setInteger(kModeKey, static_cast<int>(mode())); });
    infinite.setDidSet([this](const bool &) { m_defaults.setBool(kInfiniteKey, infinite()); });
}

void ArcadeEngine::reload(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> cjkLatinFlavor)
{
    m_script = script;
    m_flavor = cjkLatinFlavor;
    m_pool = GameWords::pool(script, cjkLatinFlavor, practiceLevel);
    ++m_poolRevision;
}

QString ArcadeEngine::scriptKey() const
{
    return ScriptKey::of(m_script, m_flavor);
}

QString ArcadeEngine::bestKey() const
{
    return QStringLiteral("arcadeBest_") + scriptKey() + QLatin1Char('_')
        + QString::number(PracticeLevels::rawValue(practiceLevel));
}

int ArcadeEngine::storedBest() const
{
    return static_cast<int>(m_defaults.integerValue(bestKey()).value_or(0));
}

double ArcadeEngine::progress() const
{
    return std::min(m_wordsCleared * 0.0625, 1.0);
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

void ArcadeEngine::reset()
{
    tokens = QList<FallingToken> {};
    score = 0;
    combo = 0;
    bestCombo = 0;
    lives = PracticeLevels::tuning(practiceLevel).arcadeLives;
    m_spawnAccrued = 0;
    m_spawnCount = 0;
    m_startedAt.reset();
    m_clearedKeys = 0;
    m_wordsCleared = 0;
    m_totalPresses = 0;
    m_correctPresses = 0;
    wantsClose = false;
    nextKey = std::nullopt;
    wrongKey = std::nullopt;
    pendingSpawnX = std::nullopt;
    phase = Phase::ready;
}

void ArcadeEngine::startGame()
{
    if (m_pool.isEmpty())
        return;
    GameWords::shuffle(m_pool, static_cast<std::int64_t>(m_delays.now().secondsSince1970));
    reset();
    if (auto record = stats.lock())
        record->beginSession();
    m_startedAt = m_delays.scheduler().uptime();
    phase = Phase::playing;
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
    if (m_pool.isEmpty())
        return;
    const PracticeDrill &word = m_pool[m_spawnCount % m_pool.size()];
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
    std::optional<qsizetype> best;
    const QList<FallingToken> &list = tokens();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const FallingToken &t = list[i];
        if (t.typed >= t.keys.size() || t.keys[t.typed] != key)
            continue;
        if (!best || t.y > list[*best].y)
            best = i;
    }
    return best;
}

void ArcadeEngine::updateNextKey()
{
    const FallingToken *lowest = nullptr;
    for (const FallingToken &t : tokens()) {
        if (t.typed < t.keys.size() && (!lowest || t.y > lowest->y))
            lowest = &t;
    }
    std::optional<QString> key;
    if (lowest)
        key = lowest->keys[lowest->typed];
    if (key != nextKey())
        nextKey = key;
}

void ArcadeEngine::handle(const KeyEvent &event)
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
    QList<FallingToken> next = tokens();
    FallingToken &t = next[*target];
    t.typed += 1;
    if (t.typed >= t.keys.size()) {
        const auto n = static_cast<int>(t.keys.size());
        const double multiplier = PracticeLevels::tuning(practiceLevel).scoreMultiplier;
        const int points = GameWords::roundedPoints(multiplier * 10 * n * std::min(combo() + 1, 10));
        m_clearedKeys += n;
        m_wordsCleared += 1;
        score = score() + points;
        combo = combo() + 1;
        bestCombo = std::max(bestCombo(), combo());
        clearBurst = ClearBurst {QUuid::createUuid(), t.x, t.y, points, combo()};
        next.removeAt(*target);
        tokens = std::move(next);
        GameWords::flash(clearFlash, m_delays, 0.15);
        if (mode() == Mode::sequential)
            spawn();
    } else {
        tokens = std::move(next);
    }
    updateNextKey();
}

void ArcadeEngine::endGame()
{
    resultScore = score();
    resultBestCombo = bestCombo();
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
        practice->recordSession(QStringLiteral("arcade"), resultCPM(), resultAccuracy(), seconds);
    tokens = QList<FallingToken> {};
    pendingSpawnX = std::nullopt;
    phase = Phase::gameOver;
}

} // namespace fingora
