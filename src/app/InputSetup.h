#pragma once
// The input subsystem in the running program: the key listener on its input source, the secure
// input monitor and the listener wiring, around the key router (which the program makes first:
// the overlay lights keys through it), and the permission poll. Clicks and the toggle chord go to
// the overlay, a new chord to the tray, the tour's keyboard slot to the tour.
//
// The delegate calls setupKeyboardListener() at its launch step, setupPermissionPolling() with
// its system observers, appBecameActive() on activation and stopForQuit() in its quit order.
// Main thread.

#include "model/app/AppState.h"
#include "model/input/KeyRouter.h"
#include "model/input/KeyboardListener.h"
#include "model/input/ListenerWiring.h"
#include "model/input/PermissionPolling.h"
#include "model/input/SecureInputMonitor.h"
#include "platform/linux/dbus/AtspiAccessibilityFocus.h"
#include "platform/linux/dbus/LoginSessionWatch.h"
#include "platform/linux/evdev/EvdevInputEventSource.h"
#include "platform/linux/proc/ProcProcessList.h"
#include "platform/linux/proc/ProcTerminalPrompts.h"
#include "platform/linux/x11/X11FrontApplication.h"
#include "platform/linux/x11/X11InputEventSource.h"
#include "platform/linux/x11/X11SecureEventInput.h"

#include <QDBusConnection>

#include <functional>
#include <memory>

namespace fingora {

class OverlayKeys;
class Tour;
class TrayMenu;

class InputSetup final {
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

    // Everything passed in must outlive this object.
    InputSetup(Scheduler &mainQueue, AppState &state, KeyRouter &router, OverlayKeys &overlay,
        TrayMenu &menu, Tour &tour, Backends backends);
    ~InputSetup();
    InputSetup(const InputSetup &) = delete;
    InputSetup &operator=(const InputSetup &) = delete;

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

private:
    Scheduler &m_main;
    AppState &m_state;
    KeyRouter &m_router;
    OverlayKeys &m_overlay;
    TrayMenu &m_menu;
    Tour &m_tour;
    Backends m_backends;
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
    // of that seat opens for reading (or a key stream named in its place is not refused).
    KeyInputGap keyInputGap() const override;

    const bool wayland;
    std::shared_ptr<KeyReadingGate> readingGate = std::make_shared<KeyReadingGate>();
    // Told by the source whether the key stream's server is refused.
    std::shared_ptr<KeyStreamServer> streamServer = std::make_shared<KeyStreamServer>();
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
