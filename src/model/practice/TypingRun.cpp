#include "model/practice/TypingRun.h"

#include "model/practice/PracticeStats.h"

#include <algorithm>

namespace fingora {

void TypingTally::hit(Date now, int strokes)
{
    if (!m_start)
        m_start = now;
    m_hits += 1;
    m_strokes += strokes;
}

int TypingTally::accuracy() const
{
    const int total = m_hits + m_misses;
    return total == 0 ? 100
                      : std::max(0, roundHalfAway(static_cast<double>(m_hits) / total * 100.0));
}

std::optional<int> TypingTally::liveKPM(Date now) const
{
    if (!m_start || now - *m_start < 1.0)
        return std::nullopt;
    return roundHalfAway(m_strokes / (now - *m_start) * 60.0);
}

int TypingTally::averageKPM(Date now) const
{
    if (!m_start)
        return 0;
    const double seconds = std::max(now - *m_start, 1.0);
    return static_cast<int>(m_strokes / seconds * 60.0);
}

bool TypingRun::reportHit(
    PracticeStats *record, const QString &key, std::optional<double> intervalMs)
{
    const quint64 generation = m_generation;
    if (record)
        record->recordHit(key, intervalMs);
    return generation == m_generation;
}

bool TypingRun::reportMiss(PracticeStats *record, const PracticeDrill &line, qsizetype index)
{
    const quint64 generation = m_generation;
    if (record) {
        std::optional<QString> prev;
        if (index > 0)
            prev = line.keys[index - 1];
        record->recordMiss(line.keys[index], prev);
    }
    return generation == m_generation;
}

std::optional<double> TypingRun::msSinceLastHit(Date now) const
{
    if (!m_lastHit)
        return std::nullopt;
    return (now - *m_lastHit) * 1000.0;
}

bool TypingRun::pausedLongerThan(Date now, double seconds) const
{
    return m_lastHit && now - *m_lastHit > seconds;
}

int TypingRun::lineStars() const
{
    return m_tally.misses() == 0 ? 3 : (m_tally.accuracy() >= 90 ? 2 : 1);
}

} // namespace fingora
