#pragma once
// The run bookkeeping the line drills (the ladder and the adaptive drill) keep alike: the line's
// run, and the figures each drill publishes of it (the position in the line, the engagement,
// the miss flash, the live speed and the accuracy). Main thread only.

#include "model/practice/TypingRun.h"
#include "runtime/Published.h"

#include <QString>

#include <optional>

namespace fingora {

class PracticeStats;

class DrillRun {
public:
    // The drill's run and published figures; they must outlive this object.
    DrillRun(TypingRun &run, Published<int> &index, Published<bool> &engaged,
        Published<bool> &missFlash, Published<int> &liveKPM, Published<int> &runAccuracy)
        : m_run(run)
        , m_index(index)
        , m_engaged(engaged)
        , m_missFlash(missFlash)
        , m_liveKPM(liveKPM)
        , m_runAccuracy(runAccuracy)
    { }

    // A new line that follows on from the last: the counts, the clock and the figures start
    // again; the engagement stands.
    void restart();
    // The engagement is over: back to the line's start, and what was pending for the line is
    // void.
    void disengage();
    // A correct key: one on in the line, counted in the run (and in `attempt`, when given) and
    // reported to the record (if any), then the figures read again, the speed once it is
    // steady. False, with the figures left, when the record's reaction abandoned the line
    // meanwhile (a reload).
    bool hit(Date now, int strokes, PracticeStats *record, const QString &key,
        std::optional<double> intervalMs, TypingTally *attempt = nullptr);

private:
    TypingRun &m_run;
    Published<int> &m_index;
    Published<bool> &m_engaged;
    Published<bool> &m_missFlash;
    Published<int> &m_liveKPM;
    Published<int> &m_runAccuracy;
};

} // namespace fingora
