#pragma once
// The bookkeeping the drills keep while keys are checked against a line: how many hits, misses
// and keystrokes since the first hit, and the speed and accuracy read from them; for the line in
// progress also the misses in a row and the time of the last hit, by which a drill ends an
// engagement, and a generation that tells a pending step whether its line was abandoned since.
// Plain values without signals: the drill publishes what it reads here. Main thread only.

#include "model/practice/PracticeDrill.h"
#include "runtime/Date.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace fingora {

class PracticeStats;

// Hits, misses and keystrokes since the first hit (a line, a stage attempt).
class TypingTally {
public:
    // The first hit starts the clock; a Hangul capital counts two keystrokes.
    void hit(Date now, int strokes);
    void miss() { ++m_misses; }
    void reset() { *this = TypingTally {}; }

    bool started() const { return m_start.has_value(); }
    int misses() const { return m_misses; }
    // Hits among the checked keys in whole percent, halves up; 100 before any.
    int accuracy() const;
    // Keystrokes per minute since the first hit, halves up; none within the first second, when
    // the figure would still swing wildly.
    std::optional<int> liveKPM(Date now) const;
    // Keystrokes per minute since the first hit over at least a second, rounded down; 0 before
    // any hit.
    int averageKPM(Date now) const;

private:
    int m_hits = 0;
    int m_misses = 0;
    int m_strokes = 0;
    std::optional<Date> m_start;
};

// The line in progress: its tally and the engagement with it.
class TypingRun {
public:
    void hit(Date now, int strokes) { m_tally.hit(now, strokes); }
    void miss()
    {
        m_tally.miss();
        ++m_missesInRow;
    }
    // A correct key keeps the engagement: the misses in a row end and the pause starts anew.
    void keepEngaged(Date now)
    {
        m_missesInRow = 0;
        m_lastHit = now;
    }
    // A new line that follows on from the last: the counts and clock restart, the engagement
    // stands.
    void restart() { m_tally.reset(); }
    // Report a hit, and a miss of the line's key at `index` with the key before it, to the
    // record (if any). False when the record's reaction abandoned the line meanwhile (a reload).
    bool reportHit(PracticeStats *record, const QString &key, std::optional<double> intervalMs);
    bool reportMiss(PracticeStats *record, const PracticeDrill &line, qsizetype index);
    // The engagement is over: everything is forgotten, and what was pending for the line is
    // void.
    void abandon()
    {
        const quint64 next = m_generation + 1;
        *this = TypingRun {};
        m_generation = next;
    }

    const TypingTally &tally() const { return m_tally; }
    int missesInRow() const { return m_missesInRow; }
    // Captured by a step scheduled for the line; changed once the line is abandoned.
    quint64 generation() const { return m_generation; }
    // Milliseconds since the last correct key, while engaged.
    std::optional<double> msSinceLastHit(Date now) const;
    bool pausedLongerThan(Date now, double seconds) const;
    // 3 for a line without a miss, 2 at 90 % or better, else 1.
    int lineStars() const;

private:
    TypingTally m_tally;
    int m_missesInRow = 0;
    std::optional<Date> m_lastHit;
    quint64 m_generation = 0;
};

} // namespace fingora
