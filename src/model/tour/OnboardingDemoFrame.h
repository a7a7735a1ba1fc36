#pragma once
// One frame of the placement pages' little scenes (room, follow, pause): what has been typed,
// whether the overlay keyboard shows, whether the window got its height back, and the pause
// countdown, as a pure function of the page's clock in whole milliseconds.

#include "model/tour/OnboardingJourney.h"

#include <QString>

namespace fingora {

struct OnboardingDemoFrame {
    bool typing = false;
    bool showingKeyboard = false;
    bool restored = false;
    bool clickingDone = false;
    int field = 0;
    int remaining = 4;
    QString text;

    static OnboardingDemoFrame at(qint64 elapsedMs, OnboardingJourney::Page page);

    bool operator==(const OnboardingDemoFrame &) const = default;
};

} // namespace fingora
