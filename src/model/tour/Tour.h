#pragma once
// The onboarding tour as the program's other features reach it: its openings at launch and on
// request, whether its window is presented and on screen, its activity clock (the active use it
// counts before offering to resume), and its keyboard slot, which the tour sets as its pages
// change. The tour's host implements it. Main thread.

#include "runtime/Date.h"

#include <QtGlobal>

namespace fingora {

class Tour {
public:
    virtual ~Tour() = default;

    // At launch: opens the tour while it was neither finished nor put away.
    virtual void showOnboardingIfNeeded() = 0;
    // On request: a finished tour starts over, any other resumes where it stopped.
    virtual void showOnboarding() = 0;

    virtual bool isPresenting() const = 0;
    // The tour window exists and is visible.
    virtual bool isWindowVisible() const = 0;
    // The user typed a character while the tour was away.
    virtual void noteActiveUse(Date now) = 0;
    // The tour's page changed the slot the keyboard is shown in (negative: none).
    virtual void handleOnboardingSlotChanged(qint64 slot) = 0;
};

} // namespace fingora
