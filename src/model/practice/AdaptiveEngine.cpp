#include "model/practice/AdaptiveEngine.h"

#include "model/keymodel/NativeKeyLabels.h"
#include "model/practice/ExerciseKeys.h"
#include "model/practice/PracticeContent.h"
#include "model/practice/PracticeStats.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fingora {


AdaptiveEngine::AdaptiveEngine(Scheduler &scheduler)
    : m_delays(scheduler)
{ }

const QList<std::pair<QString, QString>> &AdaptiveEngine::builtInPairs()
{
    static const QList<std::pair<QString, QString>> pairs = {
        {QStringLiteral("E"), QStringLiteral("R")},
        {QStringLiteral("E"), QStringLiteral("N")},
        {QStringLiteral("D"), QStringLiteral("E")},
        {QStringLiteral("A"), QStringLiteral("N")},
        {QStringLiteral("R"), QStringLiteral("E")},
        {QStringLiteral("O"), QStringLiteral("N")},
        {QStringLiteral("S"), QStringLiteral("T")},
        {QStringLiteral("I"), QStringLiteral("N")},
        {QStringLiteral("T"), QStringLiteral("E")},
        {QStringLiteral("A"), QStringLiteral("R")},
    };
    return pairs;
}

QString AdaptiveEngine::label(const QString &key) const
{
    if (m_script) {
        const auto &table = NativeKeyLabels::labels(*m_script);
        if (auto it = table.constFind(key); it != table.cend())
            return *it;
    }
    return key.size() == 1 ? key.toLower() : key;
}

void AdaptiveEngine::reload(std::optional<InputScript> script, std::optional<CJKLatinFlavor> flavor)
{
    m_script = script;
    m_flavor = flavor;
    m_availableKeys = PracticeContent::availableKeys(script, flavor);
    if (m_availableKeys.isEmpty())
        m_availableKeys = PracticeContent::availableKeys(std::nullopt, std::nullopt);
    disengage();
    rebuildQueue();
    drill = m_queue.isEmpty() ? std::nullopt : std::optional<PracticeDrill>(m_queue.first());
}

void AdaptiveEngine::setFocus(Focus newFocus)
{
    if (newFocus == focus())
        return;
    focus = newFocus;
    disengage();
    rebuildQueue();
    drill = m_queue.isEmpty() ? std::nullopt : std::optional<PracticeDrill>(m_queue.first());
}

void AdaptiveEngine::disengage()
{
    // A pending step to the next line belongs to the line being left.
    m_drillRun.disengage();
}

QList<PracticeDrill> AdaptiveEngine::bandWords() const
{
    QList<PracticeDrill> lines;
    if (const auto route = PracticeContent::corpusRoute(m_script, m_flavor))
        lines = PracticeContent::generatedWords(*route, level, poolLines, m_seedCounter);
    if (lines.isEmpty())
        lines = PracticeContent::fallbackCycle(m_script, m_flavor, poolLines, m_seedCounter);

    QList<PracticeDrill> pool;
    QSet<QString> seen;
    for (const PracticeDrill &line : lines) {
        for (PracticeDrill &word : PracticeContent::splitIntoWords(line)) {
            const QString identity = word.keys.join(QChar(0x00B7));
            if (seen.contains(identity))
                continue;
            seen.insert(identity);
            pool << std::move(word);
        }
    }
    if (pool.isEmpty()) {
        pool = PracticeContent::words(m_script, m_flavor);
        if (pool.isEmpty())
            pool = PracticeContent::words(std::nullopt, std::nullopt);
    }
    return pool;
}

QList<PracticeDrill> AdaptiveEngine::bigramLines()
{
    std::vector<std::pair<QString, int>> entries;
    if (auto record = stats.lock()) {
        const auto &misses = record->bigramMisses();
        for (auto it = misses.cbegin(); it != misses.cend(); ++it)
            entries.emplace_back(it.key(), it.value());
    }
    std::stable_sort(entries.begin(), entries.end(),
        [](const auto &a, const auto &b) { return a.second > b.second; });
    QList<std::pair<QString, QString>> pairs;
    for (const auto &[name, count] : entries) {
        const QStringList pieces = name.split(QLatin1Char('>'), Qt::SkipEmptyParts);
        if (pieces.size() == 2)
            pairs.append({pieces[0], pieces[1]});
    }
    usingFallback = pairs.isEmpty();
    if (pairs.size() < 4 && !m_script)
        pairs << builtInPairs();
    if (pairs.size() > maxFocusItems)
        pairs = pairs.mid(0, maxFocusItems);
    if (pairs.isEmpty())
        return {};

    QStringList labels;
    for (const auto &[first, second] : pairs)
        labels << label(first) + label(second);
    focusLabels = labels;

    QList<PracticeDrill> lines;
    int p = 0;
    for (int l = 0; l < linesPerQueue; ++l) {
        PracticeDrill line;
        for (int c = 0; c < chunksPerLine; ++c, ++p) {
            const auto &[first, second] = pairs[p % pairs.size()];
            if (c > 0) {
                line.display << QStringLiteral(" ");
                line.keys << QStringLiteral("SPACE");
            }
            const QString a = label(first);
            const QString b = label(second);
            line.display << a << b << a << b;
            line.keys << first << second << first << second;
        }
        lines << line;
    }
    return lines;
}

void AdaptiveEngine::rebuildQueue()
{
    m_seedCounter += 1;
    if (focus() == Focus::bigrams) {
        m_queue = bigramLines();
        if (!m_queue.isEmpty())
            return;
        focus = Focus::keys; // no usable pair: the switch shows keys
    }
    m_pool = bandWords();
    QStringList weak;
    if (auto record = stats.lock())
        weak = record->weakestKeys(maxFocusItems, m_availableKeys);
    usingFallback = weak.isEmpty();
    QStringList labels;
    for (const QString &key : weak)
        labels << label(key);
    focusLabels = labels;

    QList<PracticeDrill> candidates;
    if (!weak.isEmpty()) {
        const QSet<QString> weakSet(weak.cbegin(), weak.cend());
        std::vector<std::pair<int, int>> scored; // (score, pool position)
        for (int i = 0; i < m_pool.size(); ++i) {
            int score = 0;
            for (const QString &key : m_pool[i].keys)
                score += weakSet.contains(key) ? 1 : 0;
            if (score > 0)
                scored.emplace_back(score, i);
        }
        std::stable_sort(scored.begin(), scored.end(),
            [](const auto &a, const auto &b) { return a.first > b.first; });
        for (const auto &[score, i] : scored)
            candidates << m_pool[i];
    }
    if (candidates.isEmpty())
        candidates = m_pool;
    m_queue.clear();
    if (candidates.isEmpty())
        return;
    qsizetype k = 0;
    for (int l = 0; l < linesPerQueue; ++l) {
        QList<PracticeDrill> words;
        for (int w = 0; w < wordsPerLine; ++w, ++k)
            words << candidates[k % candidates.size()];
        if (auto line = PracticeContent::joinDrills(words))
            m_queue << *line;
    }
}

void AdaptiveEngine::handle(const KeyEvent &event)
{
    if (!drill())
        return;
    if (index() >= drill()->keys.size())
        return;
    if (event.modifiers.contains(KeyModifiers::command))
        return;
    const QString name = event.normalizedKey();
    if (ExerciseKeys::isUncheckedName(name))
        return;
    if (name == QLatin1String("BACKSPACE")) {
        if (hardMode || !engaged() || index() == 0)
            return;
        index = index() - 1;
        return;
    }
    if (!ExerciseKeys::isMatchable(event, m_script))
        return;

    const Date now = m_delays.now();
    if (engaged() && m_run.pausedLongerThan(now, engagementTimeout)) {
        disengage(); // the key itself is dropped
        return;
    }
    const QString k = ExerciseKeys::typedKeyName(event, m_script);
    const PracticeDrill &line = *drill();
    const QString expected = line.keys[index()];
    if (engaged()) {
        if (k == expected) {
            registerHit(line, k, event, now);
            m_run.keepEngaged(now);
            return;
        }
        m_run.miss();
        if (!m_run.reportMiss(stats.lock().get(), line, index()))
            return; // reloaded meanwhile
        runAccuracy = m_run.tally().accuracy();
        if (m_run.missesInRow() >= 3) {
            disengage();
            return;
        }
        missFlash = true;
        missTick = missTick() + 1;
        m_delays.after(missFlashSeconds, [this] { missFlash = false; });
        return;
    }
    if (k != expected)
        return; // before engagement wrong keys do not count
    engaged = true;
    m_run.keepEngaged(now);
    registerHit(line, k, event, now);
}

void AdaptiveEngine::registerHit(
    const PracticeDrill &line, const QString &key, const KeyEvent &event, Date now)
{
    const qsizetype keyCount = line.keys.size(); // `line` is the published drill: read it first
    // The record's callbacks may reload the engine (a promotion changes the practice level);
    // a next-line step must then belong to the line that was typed, not to its replacement.
    const quint64 generation = m_run.generation();
    // The first key of a line has no interval: the pause before it is not typing.
    const std::optional<double> interval
        = m_run.tally().started() ? m_run.msSinceLastHit(now) : std::nullopt;
    const int strokes
        = (hangulActive && event.modifiers.contains(KeyModifiers::shift) && key.size() == 1) ? 2
                                                                                             : 1;
    if (!m_drillRun.hit(now, strokes, stats.lock().get(), key, interval))
        return; // reloaded meanwhile
    if (index() < keyCount)
        return;
    completedCount = completedCount() + 1;
    lastLineStars = m_run.lineStars();
    if (auto record = stats.lock())
        record->recordLineComplete(liveKPM());
    m_delays.after(nextLineDelay, [this, generation] {
        if (generation == m_run.generation())
            advance();
    });
}

void AdaptiveEngine::advance()
{
    index = 0;
    m_drillRun.restart();
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
    if (m_queue.isEmpty())
        rebuildQueue();
    drill = m_queue.isEmpty() ? std::nullopt : std::optional<PracticeDrill>(m_queue.first());
}

double AdaptiveEngine::progress() const
{
    if (!drill())
        return 0;
    return static_cast<double>(index()) / std::max<qsizetype>(drill()->keys.size(), 1);
}

} // namespace fingora
