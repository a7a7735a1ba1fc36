#pragma once
// What the tour window does apart from drawing: it starts and saves the journey, runs the demo
// clock (one tick every 100 ms, each adding exactly 100 ms to the page's clock), sets the
// sandbox keyboard up for every page, resets the demos when the page changes, and carries the
// header's and footer's actions (forward, back, restart, leave early, ask for a permission).

#include "model/app/AppState.h"
#include "model/tour/OnboardingPreview.h"
#include "model/tour/TourDemoState.h"
#include "runtime/Scheduler.h"
#include "runtime/Signal.h"
#include "runtime/Subscription.h"
#include "ui/tour/TourPages.h"

#include <functional>
#include <memory>

namespace fingora {

class PermissionRequests;

class TourFrame {
public:
    using Page = OnboardingJourney::Page;

    struct Services {
        AppState &appState;
        // The user's settings state's own: the sandbox copies its store.
        AppState::Services stateServices;
        // Asks the desktop for a permission; none: the request does nothing.
        PermissionRequests *permissionRequests = nullptr;
        // Whether one of the program's windows is the active one.
        std::function<bool()> applicationActive;
        std::function<bool()> reduceMotion;
        // When a permission request opened the desktop's settings: the tour window steps back
        // so they show in front of it.
        std::function<void()> sendWindowBack;
        // Ends the tour: true when finished on the last page, false when left early.
        std::function<void(bool completed)> onFinish;
    };

    explicit TourFrame(Services services);
    ~TourFrame();
    TourFrame(const TourFrame &) = delete;
    TourFrame &operator=(const TourFrame &) = delete;

    TourContext &context() { return m_context; }
    OnboardingJourney &journey() { return m_state.onboardingJourney; }
    AppState &appState() { return m_state; }
    OnboardingPreview &preview() { return m_preview; }
    TourDemoState &demo() { return m_demo; }
    Signal<> &changed() { return m_changed; }
    Page page() const { return m_state.onboardingJourney.progress().page; }

    // The window shows the tour: the journey starts and the clock runs.
    void shown();
    // The window hides: the demo key goes dark and everything is saved.
    void hidden();
    // One step of the clock (the frame's timer calls it every 100 ms while shown and the page
    // has something that moves).
    void tick();
    bool isClockRunning() const { return m_clock.isActive(); }

    void configurePreview();
    void resetDemo();
    void typed(const QString &text, int field);
    void focusChanged(std::optional<int> field);

    // The page heading and the forward button's label.
    QString title() const;
    QString nextTitle() const;

    // Footer and header actions.
    void advance();
    void back();
    void restart();
    void leaveEarly();
    void requestPermission();
    // The footer asks for a permission instead of going on.
    bool permissionMode() const;

private:
    void pageChanged();
    // Whether the page shown has a demo that plays or a reading that follows the desktop.
    bool pageMoves() const;
    void followClock();
    void light(const std::optional<QString> &key, const std::optional<QString> &second = {});

    Services m_services;
    AppState &m_state;
    OnboardingPreview m_preview;
    TourDemoState m_demo;
    Signal<> m_changed;
    Signal<int> m_focusRequested;
    TourContext m_context;
    RepeatingTimer m_clock;
    WorkItem m_focusWork;
    Subscription m_pageWatch;
    Subscription m_changeWatch;
    bool m_shown = false;
};

} // namespace fingora
