#include "model/practice/DrillRun.h"

namespace fingora {

void DrillRun::restart()
{
    m_run.restart();
    m_liveKPM = 0;
    m_runAccuracy = 100;
}

void DrillRun::disengage()
{
    m_run.abandon();
    m_engaged = false;
    m_index = 0;
    m_missFlash = false;
    restart();
}

bool DrillRun::hit(Date now, int strokes, PracticeStats *record, const QString &key,
    std::optional<double> intervalMs, TypingTally *attempt)
{
    m_index = m_index() + 1;
    m_run.hit(now, strokes);
    if (attempt)
        attempt->hit(now, strokes);
    if (!m_run.reportHit(record, key, intervalMs))
        return false;
    if (const auto kpm = m_run.tally().liveKPM(now))
        m_liveKPM = *kpm;
    m_runAccuracy = m_run.tally().accuracy();
    return true;
}

} // namespace fingora
