#include "app/InputSetup.h"

#include "platform/linux/evdev/UdevInputDevices.h"
#include "platform/linux/x11/X11InputEventSource.h"

#include <QApplication>

namespace fingora {

InputSetup::InputSetup(Scheduler &mainQueue, AppState &state, KeyRouter &router,
    OverlayKeys &overlay, TrayMenu &menu, Tour &tour, Backends backends)
    : m_main(mainQueue)
    , m_state(state)
    , m_router(router)
    , m_overlay(overlay)
    , m_menu(menu)
    , m_tour(tour)
    , m_backends(std::move(backends))
    , m_polling(
          mainQueue, [&state] { state.refreshPermissions(); },
          [&state] { return state.inputMonitoringGranted() && state.accessibilityGranted(); })
    , m_monitor(std::make_unique<SecureInputMonitor>(
          mainQueue, *m_backends.secureInput, *m_backends.workspace, *m_backends.accessibility))
{
    m_monitor->setTerminalPrompts(m_backends.terminals);
    m_monitor->setOwnProcessId(QCoreApplication::applicationPid());
}

InputSetup::~InputSetup()
{
    m_accessibilityGrant.cancel();
    m_wiring.reset();
    m_listener.reset();
    m_monitor.reset();
}

void InputSetup::setupKeyboardListener()
{
    if (m_wiring)
        return;
    m_wiring = std::make_unique<ListenerWiring>(
        m_main, m_state, m_router, *m_monitor, m_overlay, m_menu, m_tour);
    m_listener = m_wiring->setupKeyboardListener(
        {m_backends.makeSource, m_backends.keyInput, m_backends.processes});
}

void InputSetup::setupPermissionPolling()
{
    m_accessibilityGrant = m_state.accessibilityGranted.changes().sink([this](const bool &granted) {
        if (granted)
            m_monitor->accessibilityGranted();
    });
    m_polling.appBecameActive(); // read once; poll while one is missing
}

void InputSetup::appBecameActive()
{
    m_polling.appBecameActive();
}

void InputSetup::stopForQuit()
{
    if (m_listener) {
        m_listener->setCaptureMode(false);
        m_listener->stop();
    }
    m_monitor->stop();
}

} // namespace fingora

namespace fingora {

X11InputBackends::X11InputBackends(QDBusConnection sessionBus, bool wayland)
    : wayland(wayland)
    , secureInput(QByteArray(), sessionBus)
    , accessibility(sessionBus)
{
    // The toolkit grabs the keyboard and the pointer while one of our popups is open (the snooze
    // menu, a quick picker, a menu): those grabs are ours too.
    secureInput.setOwnGrabCheck(
        [grab = ownGrab] { return grab->active() || QApplication::activePopupWidget() != nullptr; });
    if (wayland) {
        inputDevices = std::make_shared<UdevInputDevices>();
        loginSession = std::make_unique<LoginSessionWatch>(
            readingGate, QDBusConnection::systemBus(), sessionBus);
        // Every window there may be another program's that the X server cannot see: with no
        // focused element known, keys are held back.
        accessibility.setFocusRequired(true);
    }
}

InputSetup::Backends X11InputBackends::backends()
{
    InputSetup::Backends b;
    std::function<bool()> ansi = ansiForm;
    if (wayland) {
        b.makeSource = [ansi, gate = readingGate, devices = inputDevices,
                           server = streamServer]() -> std::unique_ptr<InputEventSource> {
            auto source
                = std::make_unique<EvdevInputEventSource>(gate, QByteArray(), devices, server);
            source->setAnsiForm(ansi && ansi());
            return source;
        };
    } else {
        b.makeSource = [ansi, grab = ownGrab]() -> std::unique_ptr<InputEventSource> {
            auto source = std::make_unique<X11InputEventSource>();
            source->setAnsiForm(ansi && ansi());
            source->setOwnGrabRecord(grab);
            return source;
        };
    }
    // Asked by the listener's watchdog every 2 s while no source runs.
    b.keyInput = this;
    b.processes = &processes;
    b.secureInput = &secureInput;
    b.workspace = &workspace;
    b.accessibility = &accessibility;
    b.terminals = &terminals;
    return b;
}

KeyInputGap X11InputBackends::keyInputGap() const
{
    if (!wayland) {
        // The server is asked (on a connection of its own) only until it answers yes.
        if (!keysReadable)
            keysReadable = X11InputEventSource::inputMonitoringAvailable();
        return keysReadable ? KeyInputGap::none : KeyInputGap::noXInput;
    }
    if (const KeyInputGap session = loginSession->keyInputGap(); session != KeyInputGap::none)
        return session;
    if (!EvdevInputEventSource::streamPath().isEmpty())
        return streamServer->refusedUser() ? KeyInputGap::keyStreamRefused : KeyInputGap::none;
    // Until logind has told the seat, nothing is known to be missing.
    const QString &seat = loginSession->seat();
    if (seat.isEmpty())
        return KeyInputGap::none;
    if (!keysReadable)
        keysReadable = EvdevInputEventSource::keyboardReadable(*inputDevices, seat);
    return keysReadable ? KeyInputGap::none : KeyInputGap::noKeyDevice;
}

} // namespace fingora
