#pragma once
// What the placement pages' stage shows, derived from the page's clock, the tour view's typing
// state and the live placement settings: the example's frame, whether the keyboard shows, where
// it stands, the countdown and the explanation line. The stage draws this and nothing else.

#include "model/tour/OnboardingDemoFrame.h"

namespace fingora {

struct PlacementStageInput {
    OnboardingJourney::Page page = OnboardingJourney::Page::room;
    qint64 elapsedMs = 0;
    // The example plays (false: the user tries it in the stage's own fields).
    bool autoDemo = true;
    bool writing = false;
    // Milliseconds since the user last typed in a stage field.
    qint64 sinceTypedMs = 0;
    int activeField = 0;
    int boardField = 0;
    bool textEmpty = true;
    bool makeRoomInApp = true;
    bool followActiveTextField = true;
    bool followClickFallback = true;
    bool autoHideWhenIdle = false;
};

struct PlacementStageScene {
    OnboardingDemoFrame frame;
    bool showing = false;
    bool roomMade = false;
    int secondsLeft = 4;
    bool hidden = false;
    int keyboardField = 0;
    int activeField = 0;
    QString label;

    static PlacementStageScene make(const PlacementStageInput &in);
    // The field (0 = A, 1 = B) the follow scene's keyboard stands at.
    static int followKeyboardField(const PlacementStageInput &in);
};

} // namespace fingora
