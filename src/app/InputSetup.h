#pragma once
// The input subsystem in the running program: the key listener on its input source, the secure
// input monitor, the key router and the listener wiring, and the permission poll. The overlay's
// visibility policy, the field tracker, the practice hub, the coach, the counter and the tour
// join through hooks: an unset hook does nothing, and an unset question answers no.
//
// The delegate calls setupKeyboardListener() at its launch step, setupPermissionPolling() with
// its system observers, appBecameActive() on activation and stopForQuit() in its quit order.
// Main thread.

#include "model/app/AppState.h"
#include "model/input/AppStateKeyRouting.h"
#include "model/input/KeyRouter.h"
#include "model/input/KeyboardListener.h"
#include "model/input/ListenerWiring.h"
#include "model/input/PermissionPolling.h"
#include "model/input/SecureInputMonitor.h"
#include "platform/x11/AtspiAccessibilityFocus.h"
#include "platform/x11/EvdevInputEventSource.h"
#include "platform/x11/LoginSessionWatch.h"
#include "platform/x11/ProcProcessList.h"
#include "platform/x11/ProcTerminalPrompts.h"
#include "platform/x11/X11FrontApplication.h"
#include "platform/x11/X11InputEventSource.h"
#include "platform/x11/X11SecureEventInput.h"

#include <QDBusConnection>

#include <functional>
#include <memory>

namespace fingora {

class InputSetup final : public AppStateKeyRouting, public ListenerWiring::Delegate {
public:
    // Where keys, secure input and running programs come from.
    struct Backends {
        KeyboardListener::SourceFactory makeSource;
        // Whether keys can be read (the source is made only then); none: always.
        const KeyInputAccess *keyInput = nullptr;
        const ProcessList *processes = nullptr;
        SecureEventInput *secureInput = nullptr;
        FrontApplication *workspace = nullptr;
        AccessibilityFocus *accessibility = nullptr;
        TerminalPrompts *terminals = nullptr;
    };

    struct Hooks {
        // Tour.
        std::function<bool()> isPresentingOnboarding;
        std::function<bool()> onboardingWindowVisible;
        std::function<void(Date)> noteOnboardingActiveUse;
        std::function<void(qint64)> handleOnboardingSlotChanged;
        // Overlay visibility policy.
        std::function<void(const KeyEvent &)> noteFlowForAdaptiveVisibility;
        std::function<void(const KeyEvent &)> noteTypingActivityForAutoHide;
        std::function<bool()> isDodgingSpotlight;
        std::function<void()> handleSpotlightDodge;
        std::function<void()> restoreFromSpotlightDodge;
        std::function<void()> endSpotlightDodgeForClick;
        std::function<void(bool)> hideOverlayWithFade;
        std::function<bool()> isAutoHidden;
        std::function<void(bool)> setAutoHidden;
        std::function<void()> cancelAutoHide;
        std::function<void(double)> fadeOutAndHide;
        std::function<void(const MouseClickSnapshot &)> handleClickForAutoHide;
        std::function<void(bool)> performToggleOverlay;
        std::function<void()> showKeyFeedbackNow;
        // Field tracker.
        std::function<bool()> hasFieldTracker;
        std::function<bool()> trackerRestoresRoomOnEnter;
        std::function<bool()> trackerHasShrunkWindows;
        std::function<void()> restoreRoomAfterDismissal;
        std::function<void()> updateCaretPosition;
        // Coach, games, practice hub and counter.
        std::function<void(const KeyEvent &)> homeRowCoachHandle;
        std::function<void(const KeyEvent &)> arcadeHandle;
        std::function<void(const KeyEvent &)> sushiHandle;
        std::function<void()> showExerciseChooser;
        std::function<void()> moveCounterToFocusedFieldScreen;
        // Status menu.
        std::function<void()> rebuildStatusMenu;
        std::function<void()> updateSnoozeMenuState;
    };

    InputSetup(Scheduler &mainQueue, AppState &state, Backends backends, Hooks hooks);
    ~InputSetup() override;

    void setupKeyboardListener();
    // The launch's permission read and poll; an Accessibility grant also lets the secure input
    // monitor set up a focus watch that failed before.
    void setupPermissionPolling();
    void appBecameActive();
    // The quit order: capture mode off, the listener and the secure input monitor stopped.
    void stopForQuit();

    KeyRouter &router() { return m_router; }
    KeyboardListener *keyboardListener() const { return m_listener.get(); }
    SecureInputMonitor *secureInputMonitor() const { return m_monitor.get(); }
    PermissionPolling &permissionPolling() { return m_polling; }

    // KeyRoutingContext: the delegate's side, through the hooks.
    void noteOnboardingActiveUse(Date now) override;
    void arcadeHandle(const KeyEvent &event) override;
    void sushiHandle(const KeyEvent &event) override;
    bool isPresentingOnboarding() const override;
    bool onboardingWindowVisible() const override;
    void noteFlowForAdaptiveVisibility(const KeyEvent &event) override;
    void homeRowCoachHandle(const KeyEvent &event) override;
    void showExerciseChooser() override;
    void moveCounterToFocusedFieldScreen() override;
    bool isDodgingSpotlight() const override;
    void handleSpotlightDodge() override;
    void restoreFromSpotlightDodge() override;
    void hideOverlayWithFade(bool showHint) override;
    bool hasFieldTracker() const override;
    bool trackerRestoresRoomOnEnter() const override;
    bool trackerHasShrunkWindows() const override;
    void restoreRoomAfterDismissal() override;
    void updateCaretPosition() override;
    void showKeyFeedbackNow() override;
    bool isAutoHidden() const override;
    void setAutoHidden(bool hidden) override;
    void cancelAutoHide() override;
    void fadeOutAndHide(double duration) override;
    void noteTypingActivityForAutoHide(const KeyEvent &event) override;

    // ListenerWiring::Delegate.
    void endSpotlightDodgeForClick() override;
    void handleClickForAutoHide(const MouseClickSnapshot &click) override;
    void performToggleOverlay(bool fromHotkey) override;
    void rebuildStatusMenu() override;
    void updateSnoozeMenuState() override;
    void handleOnboardingSlotChanged(qint64 slot) override;

private:
    Scheduler &m_main;
    Backends m_backends;
    Hooks m_hooks;
    KeyRouter m_router;
    PermissionPolling m_polling;
    std::unique_ptr<SecureInputMonitor> m_monitor;
    std::unique_ptr<KeyboardListener> m_listener;
    std::unique_ptr<ListenerWiring> m_wiring; // goes before the listener and the monitor
    Subscription m_accessibilityGrant;
};

// The X11 backends of the input subsystem, owned together (the input source itself is made
// anew each time the listener needs one). On a Wayland session keys come from the input
// devices of the session's seat instead, read only while the login session watch lets them be.
struct X11InputBackends final : KeyInputAccess {
    explicit X11InputBackends(QDBusConnection sessionBus = QDBusConnection::sessionBus(),
        bool wayland = EvdevInputEventSource::isWaylandSession());
    InputSetup::Backends backends();

    // X11: XInput on the display. Wayland: logind names a session at a seat, and a keyboard
    // of that seat opens for reading (or a key stream is named in its place).
    KeyInputGap keyInputGap() const override;

    const bool wayland;
    std::shared_ptr<KeyReadingGate> readingGate = std::make_shared<KeyReadingGate>();
    std::unique_ptr<LoginSessionWatch> loginSession; // on a Wayland session
    std::shared_ptr<const InputDevices> inputDevices;
    // Once there, XInput stays for the life of the display, and a readable keyboard for the
    // life of the login.
    mutable bool keysReadable = false;

    // Whether the keyboard is of the ANSI form (the key left of "1" is then code 50).
    std::function<bool()> ansiForm;
    // The grabs the input sources take themselves, which the secure input backend leaves out.
    std::shared_ptr<OwnKeyboardGrab> ownGrab = std::make_shared<OwnKeyboardGrab>();
    ProcProcessList processes;
    X11SecureEventInput secureInput;
    X11FrontApplication workspace;
    AtspiAccessibilityFocus accessibility;
    ProcTerminalPrompts terminals;
};

} // namespace fingora
