#include "model/practice/PracticeEngine.h"

#include "model/app/StoredCount.h"
#include "model/keymodel/L10n.h"
#include "model/practice/ExerciseKeys.h"
#include "model/practice/PracticeContent.h"
#include "model/practice/PracticeStats.h"
#include "model/practice/ScriptKey.h"
#include "platform/ports/SettingsStore.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

// A saved list of stars; anything but a list of integers reads as empty.
QList<qint64> savedIntegers(const SettingsStore &store, const QString &key)
{
    QList<qint64> out;
    const auto array = store.arrayValue(key);
    if (!array)
        return out;
    for (const QVariant &v : *array) {
        if (storeKindOf(v) != StoreKind::Integer)
            return {};
        out << v.toLongLong();
    }
    return out;
}

} // namespace

PracticeEngine::PracticeEngine(SettingsStore &defaults, Scheduler &scheduler)
    : m_defaults(defaults)
    , m_delays(scheduler)
{ }

// ---- Loading and position ----

void PracticeEngine::reload(std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor)
{
    m_script = script;
    m_flavor = flavor;
    m_stages = PracticeContent::stages(script, flavor);
    m_scriptKey = ScriptKey::of(script, flavor);

    m_variant = static_cast<int>(StoredCount::read(m_defaults, savedKey(variantPrefix)));

    if (m_stages.isEmpty()) {
        stageIndex = 0;
        lineIndex = 0;
        maxStageReached = 0;
        stageStars = QList<int> {};
    } else {
        const qint64 last = m_stages.size() - 1;
        const qint64 savedStage = m_defaults.integerValue(savedKey(stageIndexPrefix)).value_or(0);
        stageIndex = static_cast<int>(std::clamp<qint64>(savedStage, 0, last));
        const qint64 savedMax = m_defaults.integerValue(savedKey(maxStagePrefix)).value_or(0);
        maxStageReached
            = static_cast<int>(std::min<qint64>(std::max<qint64>(stageIndex(), savedMax), last));
        const QList<qint64> saved = savedIntegers(m_defaults, savedKey(stageStarsPrefix));
        QList<int> stars;
        for (qsizetype i = 0; i < m_stages.size(); ++i)
            stars << (i < saved.size() ? static_cast<int>(std::clamp<qint64>(saved[i], 0, 3)) : 0);
        stageStars = stars;
    }

    skipTestActive = false;
    skipTestPassed = false;
    skipTestFailed = false;

    rebuildStageLines();

    if (m_stageLines.isEmpty()) {
        lineIndex = 0;
    } else {
        const qint64 savedLine = m_defaults.integerValue(savedKey(runsInStagePrefix)).value_or(0);
        lineIndex = static_cast<int>(std::clamp<qint64>(savedLine, 0, m_stageLines.size() - 1));
    }

    clearStageCounters();
    disengage();
    drill = currentLine();
}

void PracticeEngine::rebuildStageLines()
{
    if (stageIndex() < 0 || stageIndex() >= m_stages.size()) {
        m_stageLines.clear();
        return;
    }
    const PracticeStage &stage = m_stages[stageIndex()];
    QStringList weak;
    if (auto record = stats.lock()) {
        const QSet<QString> learned(stage.learned.cbegin(), stage.learned.cend());
        weak = record->weakestKeys(4, learned);
    }
    QList<PracticeDrill> lines
        = PracticeContent::remixedLines(stage, m_script, m_flavor, m_variant, weak);
    m_stageLines = lines.isEmpty() ? stage.lines : std::move(lines);
}

std::optional<PracticeDrill> PracticeEngine::currentLine() const
{
    if (lineIndex() < 0 || lineIndex() >= m_stageLines.size())
        return std::nullopt;
    return m_stageLines[lineIndex()];
}

void PracticeEngine::disengage()
{
    // Whatever was pending for the abandoned line (the step to the next line) must not run.
    m_drillRun.disengage();
}

void PracticeEngine::clearStageCounters()
{
    m_stage.reset();
}

void PracticeEngine::bumpVariant()
{
    m_variant += 1;
    m_defaults.setInteger(savedKey(variantPrefix), m_variant);
}

void PracticeEngine::persistProgress()
{
    m_defaults.setInteger(savedKey(stageIndexPrefix), stageIndex());
    m_defaults.setInteger(savedKey(runsInStagePrefix), lineIndex());
}

// ---- Keys ----

void PracticeEngine::handle(const KeyEvent &event)
{
    if (!drill() || index() >= drill()->keys.size())
        return;
    if (event.modifiers.contains(KeyModifiers::command))
        return;
    const QString name = event.normalizedKey();
    if (ExerciseKeys::isUncheckedName(name))
        return;
    if (name == QLatin1String("BACKSPACE")) {
        if (hardMode || !engaged() || index() < 1)
            return;
        index = index() - 1;
        return;
    }
    if (!ExerciseKeys::isMatchable(event, m_script))
        return;

    const QString k = ExerciseKeys::typedKeyName(event, m_script);
    const Date now = m_delays.now();
    const PracticeDrill &line = *drill();
    const QString expected = line.keys[index()];
    const int units
        = (event.modifiers.contains(KeyModifiers::shift) && hangulActive && k.size() == 1) ? 2 : 1;

    if (!engaged()) {
        if (k != expected)
            return; // before the first correct key wrong keys do not count
        engaged = true;
        registerHit(line, k, units, std::nullopt);
        m_run.keepEngaged(now);
        return;
    }

    if (m_run.pausedLongerThan(now, engagementTimeout)) {
        disengage(); // the key only restarts the line
        return;
    }
    if (k != expected) {
        m_run.miss();
        m_stage.miss();
        if (!m_run.reportMiss(stats.lock().get(), line, index()))
            return; // reloaded meanwhile
        missTick = missTick() + 1;
        runAccuracy = m_run.tally().accuracy();
        if (m_run.missesInRow() < 3) {
            missFlash = true;
            m_delays.after(missFlashSeconds, [this] { missFlash = false; });
        } else {
            disengage();
        }
        return;
    }
    registerHit(line, k, units, m_run.msSinceLastHit(now));
    m_run.keepEngaged(now);
}

void PracticeEngine::registerHit(
    const PracticeDrill &line, const QString &key, int units, std::optional<double> intervalMs)
{
    const Date now = m_delays.now();
    const qsizetype keyCount = line.keys.size(); // `line` is the published drill: read it first
    // The record's callbacks may reload the engine (a promotion changes the practice level);
    // a next-line step must then belong to the line that was typed, not to its replacement.
    const quint64 generation = m_run.generation();
    if (!m_drillRun.hit(now, units, stats.lock().get(), key, intervalMs, &m_stage))
        return; // reloaded meanwhile

    if (index() < keyCount)
        return;
    completedCount = completedCount() + 1;
    finishLine();
    if (auto record = stats.lock())
        record->recordLineComplete(liveKPM());
    const int accuracy = runAccuracy();
    const int kpm = liveKPM();
    const bool wasSkipTest = skipTestActive();
    // Keys are ignored until then: the index stands at the end of the line.
    m_delays.after(nextLineDelay, [this, generation, accuracy, kpm, wasSkipTest] {
        if (generation != m_run.generation())
            return; // the line was abandoned meanwhile; its successor is already served
        if (wasSkipTest)
            finishSkipTest(accuracy, kpm);
        else
            advance();
    });
}

void PracticeEngine::finishLine()
{
    lastLineStars = m_run.lineStars();
    const QString key = savedKey(bestKPMPrefix);
    if (liveKPM() > StoredCount::read(m_defaults, key))
        m_defaults.setInteger(key, liveKPM());
}

void PracticeEngine::advance()
{
    if (stageIndex() < 0 || stageIndex() >= m_stages.size())
        return;
    index = 0;
    m_drillRun.restart();
    if (lineIndex() + 1 < m_stageLines.size()) {
        lineIndex = lineIndex() + 1;
        persistProgress();
        drill = m_stageLines[lineIndex()];
        return;
    }

    // The stage attempt is over.
    const int accuracy = m_stage.accuracy();
    const int speed = m_stage.averageKPM(m_delays.now());
    const int attemptMisses = m_stage.misses();
    lineIndex = 0;
    clearStageCounters();

    const bool failed = accuracy < stageGate || (tempoGate != 0 && speed < tempoGate);
    if (failed) {
        stageRetry = true;
        gateMiss = accuracy >= stageGate ? GateMiss::missedTempo(speed, tempoGate)
                                         : GateMiss::missedAccuracy(accuracy, stageGate);
        m_delays.after(stageRetrySeconds, [this] {
            stageRetry = false;
            gateMiss = std::nullopt;
        });
    } else {
        const int stars = attemptMisses == 0 ? 3 : (accuracy >= 95 ? 2 : 1);
        if (stageIndex() < stageStars().size() && stageStars()[stageIndex()] < stars) {
            QList<int> updated = stageStars();
            updated[stageIndex()] = stars;
            stageStars = updated;
            QVariantList saved;
            for (int s : updated)
                saved << QVariant(static_cast<qlonglong>(s));
            m_defaults.setObject(savedKey(stageStarsPrefix), saved);
        }
        stageJustCompleted = true;
        m_delays.after(stageCompletedSeconds, [this] { stageJustCompleted = false; });
        if (stageIndex() + 1 < m_stages.size())
            stageIndex = stageIndex() + 1;
        if (maxStageReached() < stageIndex()) {
            maxStageReached = stageIndex();
            m_defaults.setInteger(savedKey(maxStagePrefix), maxStageReached());
        }
    }
    bumpVariant();
    rebuildStageLines();
    persistProgress();
    drill = currentLine();
}

// ---- Map operations ----

void PracticeEngine::jump(int toStage)
{
    if (toStage < 0 || toStage >= m_stages.size() || toStage > maxStageReached())
        return;
    cancelSkipTest();
    stageIndex = toStage;
    lineIndex = 0;
    bumpVariant();
    rebuildStageLines();
    clearStageCounters();
    disengage();
    persistProgress();
    drill = currentLine();
}

std::optional<PracticeEngine::SkipOffer> PracticeEngine::skipOffer() const
{
    const int m = maxStageReached();
    if (m < 0 || m >= m_stages.size())
        return std::nullopt;
    const StageCategory c = m_stages[m].category;
    QString titleKey;
    switch (c) {
    case StageCategory::home:
        titleKey = QStringLiteral("practice.stage.home");
        break;
    case StageCategory::reach:
        titleKey = QStringLiteral("practice.stage.reaches");
        break;
    case StageCategory::bottom:
        titleKey = QStringLiteral("practice.section.bottom");
        break;
    default:
        return std::nullopt;
    }
    int start = m;
    while (start > 0 && m_stages[start - 1].category == c)
        --start;
    int target = m + 1;
    while (target < m_stages.size() && m_stages[target].category == c)
        ++target;
    if (target >= m_stages.size())
        return std::nullopt; // the section ends the ladder
    SkipOffer offer;
    offer.sectionTitleKey = titleKey;
    for (int i = start; i < target; ++i)
        offer.sectionKeys << m_stages[i].newKeys;
    offer.learned = m_stages[target - 1].learned;
    offer.lastStage = target - 1;
    offer.targetStage = target;
    return offer;
}

void PracticeEngine::startSkipTest()
{
    const auto offer = skipOffer();
    if (!offer)
        return;
    const auto line = PracticeContent::skipTestDrill(
        m_script, m_flavor, offer->sectionKeys, offer->learned, m_variant * 131LL + 9001);
    if (!line)
        return;
    bumpVariant();
    m_skipTestTarget = offer->targetStage;
    m_skipTestTitleKey = offer->sectionTitleKey;
    skipTestActive = true;
    skipTestPassed = false;
    skipTestFailed = false;
    clearStageCounters();
    disengage();
    drill = *line;
}

void PracticeEngine::finishSkipTest(int accuracy, int kpm)
{
    skipTestActive = false;
    const bool passed = accuracy >= stageGate && (tempoGate == 0 || kpm >= tempoGate);
    if (passed) {
        skipTestPassed = true;
        m_delays.after(skipPassedSeconds, [this] { skipTestPassed = false; });
        stageIndex = std::min(m_skipTestTarget, static_cast<int>(m_stages.size()) - 1);
        maxStageReached = std::max(maxStageReached(), stageIndex());
        m_defaults.setInteger(savedKey(maxStagePrefix), maxStageReached());
    } else {
        skipTestFailed = true;
        m_delays.after(skipFailedSeconds, [this] { skipTestFailed = false; });
    }
    lineIndex = 0;
    index = 0;
    m_drillRun.restart();
    clearStageCounters();
    rebuildStageLines();
    persistProgress();
    drill = currentLine();
}

void PracticeEngine::cancelSkipTest()
{
    if (!skipTestActive())
        return;
    skipTestActive = false;
    skipTestPassed = false;
    skipTestFailed = false;
    disengage();
    drill = currentLine();
}

void PracticeEngine::resetProgress()
{
    for (const QString &script : ScriptKey::all()) {
        for (const QString &prefix : {stageIndexPrefix, runsInStagePrefix, bestKPMPrefix,
                 maxStagePrefix, stageStarsPrefix, variantPrefix})
            m_defaults.remove(prefix + script);
    }
    stageIndex = 0;
    lineIndex = 0;
    lastLineStars = 0;
    maxStageReached = 0;
    stageStars = QList<int>(m_stages.size(), 0);
    m_variant = 0;
    skipTestActive = false;
    skipTestPassed = false;
    skipTestFailed = false;
    rebuildStageLines();
    clearStageCounters();
    disengage();
    drill = currentLine();
}

// ---- Read by the screens ----

QString PracticeEngine::stageTitle() const
{
    const L10n &l10n = L10n::shared();
    if (skipTestActive())
        return l10n.string(QStringLiteral("practice.map.skiptest")) + QStringLiteral(" · ")
            + l10n.string(m_skipTestTitleKey);
    if (stageIndex() < 0 || stageIndex() >= m_stages.size())
        return QString();
    const PracticeStage &stage = m_stages[stageIndex()];
    QString title = l10n.string(stage.titleKey);
    if (stage.subtitle && !stage.subtitle->isEmpty())
        title += QStringLiteral(" · ") + *stage.subtitle;
    return title;
}

double PracticeEngine::progress() const
{
    if (!drill())
        return 0;
    return static_cast<double>(index()) / std::max<qsizetype>(drill()->keys.size(), 1);
}

int PracticeEngine::totalStars() const
{
    int total = 0;
    for (int s : stageStars())
        total += s;
    return total;
}

} // namespace fingora
