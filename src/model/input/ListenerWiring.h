#pragma once
// Connects the key listener to the rest of the system, once at launch: its key hand-off goes to
// the key router; modifiers, held keys and dragging to the live key state; clicks and the toggle
// chord to the overlay; dictation runs end the typing burst of the all-day
// statistics. The toggle chord, the right-Command reservation and capture mode follow the
// settings state, and secure input from the monitor blanks the display.
//
// The wiring is the listener's receiver: it takes every hand-off itself.
//
// Main thread. The wiring must go before the listener it made and the objects it was given, and
// the listener right after it, with no main-queue turn between.

#include "model/app/AppState.h"
#include "model/input/KeyRouter.h"
#include "model/input/KeyboardListener.h"
#include "model/input/SecureInputMonitor.h"
#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"

#include <functional>
#include <memory>

namespace fingora {

class OverlayKeys;
class Tour;
class TrayMenu;

class ListenerWiring final : private KeyboardListener::Receiver {
public:
    // How the listener reaches the system: its input source, the permission it needs and
    // where running dictation programs are listed.
    struct ListenerSetup {
        KeyboardListener::SourceFactory makeSource;
        const KeyInputAccess *keyInput = nullptr;
        const ProcessList *processes = nullptr;
    };

    // Everything passed in must outlive the wiring: clicks and the chord go to `overlay`, a new
    // chord to the tray's `menu`, the keyboard slot to `tour`.
    ListenerWiring(Scheduler &mainQueue, AppState &state, KeyRouter &router,
        SecureInputMonitor &secureInputMonitor, OverlayKeys &overlay, TrayMenu &menu, Tour &tour);
    ~ListenerWiring() override;
    ListenerWiring(const ListenerWiring &) = delete;
    ListenerWiring &operator=(const ListenerWiring &) = delete;

    // Creates the listener, wires and starts it and the secure input monitor; the caller owns
    // the listener (and keeps it while the wiring lives).
    std::unique_ptr<KeyboardListener> setupKeyboardListener(const ListenerSetup &setup);

    // The monitor's change handler.
    void secureInputChanged(const std::optional<SecureInputLock> &lock);
    // Keys are no longer held back: the modifiers and held keys down now show, since the
    // listener reports them only when they change.
    void keysReleased();

private:
    // Keys to the router; modifiers, held keys and dragging to the live key state, held back
    // as keys are; clicks and the chord to the overlay.
    void keyEvent(const KeyEvent &event) override;
    void activeModifiers(ActiveModifiers modifiers) override;
    void heldKeys(const QSet<QString> &held) override;
    void mouseClick(const MouseClickSnapshot &click) override;
    void dragState(bool dragging) override;
    void dictationActivity() override;
    void toggleHotkeyPressed() override;
    void sourceRestarted() override;

    struct Lifetime {
        ListenerWiring *wiring;
    };

    Scheduler &m_main;
    AppState &m_state;
    KeyRouter &m_router;
    SecureInputMonitor &m_monitor;
    OverlayKeys &m_overlay;
    TrayMenu &m_menu;
    Tour &m_tour;
    KeyboardListener *m_listener = nullptr;
    // What the listener last reported, shown or not.
    ActiveModifiers m_modifiers;
    QSet<QString> m_heldKeys;
    std::shared_ptr<Lifetime> m_lifetime;
    SubscriptionBag m_cancellables;
};

} // namespace fingora
