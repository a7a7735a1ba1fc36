#pragma once
// What the tour's pages and its frame share about the page on show: the page's demo clock,
// counted in whole ticks of 100 ms so every boundary falls on an exact tick (60 ticks are
// 6.0 s), the welcome demo, the demo text fields and the permission sketch. The frame resets the
// per-page part on every page change; the rest lives as long as the tour window.

#include "model/tour/OnboardingWelcomeDemo.h"
#include "runtime/Date.h"

#include <QString>

#include <optional>

namespace fingora {

struct TourDemoState {
    static constexpr int tickMs = 100;

    // The page's demo clock.
    int ticks = 0;
    int elapsedMs() const { return ticks * tickMs; }
    // The page's example plays by itself until the user types into (or focuses) a demo field.
    bool autoDemo = true;
    // Pages may pause their example clock.
    bool demoPlaying = true;

    // The welcome page's self-typing demo, on its own clock.
    OnboardingWelcomeDemo welcomeDemo;

    // Kept across pages: the finger-zone lesson's finger (a row of the fingers table).
    int finger = 0;

    // The two demo text fields.
    QString text;
    QString secondText;
    bool recommendationSubmitted = false;
    int activeField = 0;
    // The field the follow scene's keyboard sits under.
    int boardField = 0;
    bool writing = false;
    std::optional<int> focusedField;
    // Kept across pages.
    Date lastTyped;

    // The permission sketch, kept across pages: the missing-app sequence, its frame, and
    // whether it plays by itself.
    bool missingApp = false;
    int permissionFrame = 0;
    bool permissionPlaying = true;

    // Back to the start of a page; the kept fields stay.
    void reset()
    {
        const TourDemoState kept = *this;
        *this = TourDemoState {};
        finger = kept.finger;
        lastTyped = kept.lastTyped;
        missingApp = kept.missingApp;
        permissionFrame = kept.permissionFrame;
        permissionPlaying = kept.permissionPlaying;
    }
};

} // namespace fingora
