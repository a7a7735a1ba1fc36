#include "model/games/WordGame.h"

#include "model/app/StoredCount.h"
#include "model/games/GameWords.h"
#include "model/practice/PracticeStats.h"
#include "model/practice/ScriptKey.h"

#include "platform/ports/SettingsStore.h"

#include <QRandomGenerator>

#include <algorithm>

namespace fingora {

WordGame::WordGame(
    QString bestPrefix, QString sessionName, SettingsStore &defaults, Scheduler &scheduler)
    : random([] { return QRandomGenerator::global()->generateDouble(); })
    , m_defaults(defaults)
    , m_delays(scheduler)
    , m_bestPrefix(std::move(bestPrefix))
    , m_sessionName(std::move(sessionName))
{ }

void WordGame::reload(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> cjkLatinFlavor)
{
    m_script = script;
    m_flavor = cjkLatinFlavor;
    m_pool = GameWords::pool(script, cjkLatinFlavor, practiceLevel);
    ++m_poolRevision;
}

QString WordGame::scriptKey() const
{
    return ScriptKey::of(m_script, m_flavor);
}

QString WordGame::bestKey() const
{
    return m_bestPrefix + scriptKey() + QLatin1Char('_')
        + QString::number(PracticeLevels::rawValue(practiceLevel));
}

int WordGame::storedBest() const
{
    return static_cast<int>(StoredCount::read(m_defaults, bestKey()));
}

double WordGame::progress() const
{
    return std::min(m_wordsCleared * 0.0625, 1.0);
}

void WordGame::resetFigures()
{
    score = 0;
    combo = 0;
    bestCombo = 0;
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
}

void WordGame::startGame()
{
    if (m_pool.isEmpty())
        return;
    GameWords::shuffle(m_pool, static_cast<std::int64_t>(m_delays.now().secondsSince1970));
    reset();
    if (auto record = stats.lock())
        record->beginSession();
    m_startedAt = m_delays.scheduler().uptime();
    phase = Phase::playing;
    beginField();
}

void WordGame::updateNextKey()
{
    const std::optional<QString> key = expectedKey();
    if (key != nextKey())
        nextKey = key;
}

void WordGame::handle(const KeyEvent &event)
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
    advance(*target);
    updateNextKey();
}

void WordGame::scored(int keys, int points)
{
    m_clearedKeys += keys;
    m_wordsCleared += 1;
    score = score() + points;
    combo = combo() + 1;
    bestCombo = std::max(bestCombo(), combo());
}

void WordGame::recordResult()
{
    resultScore = score();
    resultBestCombo = bestCombo();
    const GameWords::Finish figures = GameWords::finish(m_correctPresses, m_totalPresses,
        m_clearedKeys, m_startedAt, m_delays.scheduler().uptime());
    resultAccuracy = figures.accuracy;
    resultCPM = figures.cpm;
    const bool record = storedBest() < score();
    isNewRecord = record;
    if (record)
        m_defaults.setInteger(bestKey(), score());
    if (auto practice = stats.lock())
        practice->recordSession(m_sessionName, resultCPM(), resultAccuracy(), figures.seconds);
}

} // namespace fingora
