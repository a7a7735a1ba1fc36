#pragma once
// The seam between the tour's frame and its pages. The frame owns the journey, the sandbox, the
// demo clock and the navigation; every page is a widget made from the context below and redraws
// when the context's `changed` fires (after every tick and every change the frame makes).

#include "model/tour/OnboardingJourney.h"
#include "runtime/Signal.h"

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace fingora {

class AppState;
class KeyboardLayoutSource;
class OnboardingPreview;
class Scheduler;
struct TourDemoState;

struct TourContext {
    // The user's settings: tour controls write them (and save at once).
    AppState &appState;
    OnboardingJourney &journey;
    // The demo keyboards' private state.
    OnboardingPreview &preview;
    TourDemoState &demo;
    // What the demo keyboards need besides their state.
    Scheduler &scheduler;
    const KeyboardLayoutSource &layout;
    // After every tick of the clock and every change of the demo state by the frame.
    Signal<> &changed;
    // The frame asks the page to give the keyboard focus to demo field 0 or 1.
    Signal<int> &focusRequested;
    // The desktop asked for less motion: demos stand still. Kept current by the frame.
    bool reduceMotion = false;

    // The footer's forward step (applies the recommendation on the way out of the lessons).
    std::function<void()> advance;
    std::function<void(OnboardingJourney::Page)> go;
    std::function<void()> applyRecommendation;
    // Sets the sandbox keyboard up for the page on show.
    std::function<void()> configurePreview;
    std::function<void()> resetDemo;
    // After every change the user makes in demo field 0 or 1, with the field's whole text.
    std::function<void(const QString &text, int field)> typed;
    // A demo field took (or, with none, lost) the keyboard focus.
    std::function<void(std::optional<int> field)> focusChanged;
    // A fresh sandbox of the same kind, for a demo that keeps its own (the hand habits); none
    // makes those demos share `preview`.
    std::function<std::unique_ptr<OnboardingPreview>()> newPreview;
};

namespace TourPages {

// The body of one page, below the frame's title.
QWidget *make(OnboardingJourney::Page step, TourContext &context, QWidget *parent);

} // namespace TourPages

} // namespace fingora
