#include "model/practice/FixedTextEngine.h"

#include "model/app/StoredCount.h"
#include "model/practice/ExerciseKeys.h"
#include "model/practice/PracticeContent.h"
#include "model/practice/PracticeStats.h"
#include "model/practice/ScriptKey.h"
#include "platform/ports/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace fingora {


FixedTextEngine::FixedTextEngine(SettingsStore &defaults, Scheduler &scheduler)
    : m_defaults(defaults)
    , m_delays(scheduler)
{ }

void FixedTextEngine::reload(
    std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor)
{
    m_script = script;
    m_flavor = flavor;
    m_scriptKey = ScriptKey::of(script, flavor);
    rebuildPassage();
    reset();
}

void FixedTextEngine::rebuildPassage()
{
    switch (mode()) {
    case Mode::standard: {
        const auto seed = static_cast<std::int64_t>(m_delays.now().secondsSince1970);
        QList<PracticeDrill> lines;
        if (const auto route = PracticeContent::corpusRoute(m_script, m_flavor))
            lines = PracticeContent::generatedWords(*route, level, passageLines, seed);
        if (lines.isEmpty())
            lines = PracticeContent::fallbackCycle(m_script, m_flavor, passageLines, seed);
        drill = PracticeContent::joinDrills(lines);
        break;
    }
    case Mode::endurance:
        drill = PracticeContent::enduranceDrill(level, m_script, m_flavor);
        break;
    case Mode::custom: {
        std::optional<PracticeDrill> d = PracticeContent::customDrill(customText());
        const bool cut = d && d->keys.size() > customLimit;
        if (cut) {
            d->display = d->display.mid(0, customLimit);
            d->keys = d->keys.mid(0, customLimit);
            // A cut in the middle of a gap leaves no space at the end.
            while (!d->keys.isEmpty() && d->keys.last() == QLatin1String("SPACE")) {
                d->keys.removeLast();
                d->display.removeLast();
            }
        }
        customTextCut = cut;
        drill = d;
        break;
    }
    }
}

void FixedTextEngine::reset()
{
    ++m_runGeneration;
    index = 0;
    m_hits = 0;
    m_misses = 0;
    m_strokes = 0;
    m_startDate.reset();
    m_lastHit.reset();
    liveKPM = 0;
    accuracy = 100;
    missFlash = false;
    wantsClose = false;
    m_finishedAt.reset();
    phase = Phase::ready;
}

void FixedTextEngine::start()
{
    if (!drill())
        return;
    reset();
    if (auto record = stats.lock())
        record->beginSession();
    m_startDate = m_delays.now();
    phase = Phase::running;
}

void FixedTextEngine::handle(const KeyEvent &event)
{
    const QString name = event.normalizedKey();
    const Date now = m_delays.now();
    if (name == QLatin1String("ESCAPE")) {
        if (phase() == Phase::running)
            finish(Ending::abandoned);
        else
            wantsClose = true;
        return;
    }
    const bool command = event.modifiers.contains(KeyModifiers::command);
    const QString k = ExerciseKeys::typedKeyName(event, m_script);

    if (phase() != Phase::running) {
        if (phase() == Phase::finished && m_finishedAt && now - *m_finishedAt < restartLockSeconds)
            return;
        if (name == QLatin1String("SPACE") || name == QLatin1String("RETURN")) {
            start();
            return;
        }
        if (drill() && !drill()->keys.isEmpty() && k == drill()->keys.first() && !command) {
            start();
            if (phase() == Phase::running)
                handle(event); // it counts as the run's first key
        }
        return;
    }

    if (command || ExerciseKeys::isUncheckedName(name))
        return;
    if (name == QLatin1String("BACKSPACE")) {
        if (!hardMode && index() > 0)
            index = index() - 1;
        return;
    }
    if (!ExerciseKeys::isMatchable(event, m_script))
        return;
    if (!drill() || index() >= drill()->keys.size())
        return;
    if (!m_startDate)
        m_startDate = now;
    const PracticeDrill &passage = *drill();
    const qsizetype keyCount = passage.keys.size();
    const QString expected = passage.keys[index()];
    std::optional<QString> previous;
    if (index() > 0)
        previous = passage.keys[index() - 1];

    // The record's callbacks may reload the engine (a promotion changes the practice level);
    // the press then belongs to a run that no longer exists.
    const quint64 run = m_runGeneration;
    if (k == expected) {
        m_hits += 1;
        const bool shiftedJamo
            = event.modifiers.contains(KeyModifiers::shift) && hangulActive && k.size() == 1;
        m_strokes += shiftedJamo ? 2 : 1;
        if (auto record = stats.lock()) {
            std::optional<double> interval;
            if (m_lastHit)
                interval = (now - *m_lastHit) * 1000.0;
            record->recordHit(k, interval);
        }
        if (run != m_runGeneration)
            return;
        m_lastHit = now;
        index = index() + 1;
        recompute();
        if (index() >= keyCount)
            finish(Ending::completed);
        return;
    }
    m_misses += 1;
    if (auto record = stats.lock())
        record->recordMiss(expected, previous);
    if (run != m_runGeneration)
        return;
    recompute();
    missFlash = true;
    missTick = missTick() + 1;
    m_delays.after(missFlashSeconds, [this] { missFlash = false; });
}

void FixedTextEngine::recompute()
{
    if (m_startDate) {
        const double elapsed = m_delays.now() - *m_startDate;
        if (elapsed >= 1.0)
            liveKPM = roundHalfAway(m_strokes / elapsed * 60.0);
    }
    const int total = m_hits + m_misses;
    accuracy = total == 0 ? 100
                          : std::max(0, roundHalfAway(static_cast<double>(m_hits) / total * 100.0));
}

void FixedTextEngine::finish(Ending ending)
{
    const Date now = m_delays.now();
    const double elapsed = m_startDate ? std::max(1.0, now - *m_startDate) : 1.0;
    resultKPM = roundHalfAway(m_strokes / elapsed * 60.0);
    resultAccuracy = accuracy();
    resultSeconds = roundHalfAway(elapsed);
    // A passage left with Escape shows what was typed, but a sprint over its first words is
    // neither a record nor a session of the insights.
    const bool completed = ending == Ending::completed;
    const QString key = bestKPMPrefix + m_scriptKey;
    const qint64 best = StoredCount::read(m_defaults, key);
    isNewRecord = completed && best < resultKPM();
    if (isNewRecord())
        m_defaults.setInteger(key, resultKPM());
    if (completed) {
        if (auto record = stats.lock())
            record->recordSession(
                QStringLiteral("fixed"), resultKPM(), resultAccuracy(), resultSeconds());
    }
    m_finishedAt = now;
    phase = Phase::finished;
}

} // namespace fingora
