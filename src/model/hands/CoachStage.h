#pragma once
// Where the home-row coach's cues are drawn, as the coach asks it: whether a signal or praise cue
// may show now, the cap the current layout shows on a home-row key position, and the start and end
// of every cue (the overlay comes to full strength for it). The program implements it over the
// overlay. Main thread.

#include <QString>

namespace fingora {

class CoachStage {
public:
    virtual ~CoachStage() = default;

    // Asked before every signal or praise cue (never for a preview).
    virtual bool coachCanShow() const = 0;
    // The cap on a key position ("Ø" is ";" on a US keyboard); empty keeps the position's own
    // name.
    virtual QString keyCap(const QString &position) const = 0;
    virtual void cueStarted() = 0;
    virtual void cueEnded() = 0;
};

} // namespace fingora
