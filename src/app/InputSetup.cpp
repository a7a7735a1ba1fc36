#include "app/InputSetup.h"

#include "platform/x11/UdevInputDevices.h"
#include "platform/x11/X11InputEventSource.h"

#include <QApplication>

namespace fingora {

namespace {

template<class F, class... Args> void call(const F &hook, Args &&...args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

bool ask(const std::function<bool()> &hook)
{
    return hook && hook();
}

} // namespace

InputSetup::InputSetup(Scheduler &mainQueue, AppState &state, Backends backends, Hooks hooks)
    : AppStateKeyRouting(state)
    , m_main(mainQueue)
    , m_backends(std::move(backends))
    , m_hooks(std::move(hooks))
    , m_router(mainQueue, state.live, *this)
    , m_polling(
          mainQueue, [&state] { state.refreshPermissions(); },
          [&state] { return state.inputMonitoringGranted() && state.accessibilityGranted(); })
    , m_monitor(std::make_unique<SecureInputMonitor>(
          mainQueue, *m_backends.secureInput, *m_backends.workspace, *m_backends.accessibility))
{
    m_monitor->setTerminalPrompts(m_backends.terminals);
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
    m_wiring = std::make_unique<ListenerWiring>(m_main, m_state, m_router, *m_monitor, *this);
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

void InputSetup::noteOnboardingActiveUse(Date now)
{
    call(m_hooks.noteOnboardingActiveUse, now);
}

void InputSetup::arcadeHandle(const KeyEvent &event)
{
    call(m_hooks.arcadeHandle, event);
}

void InputSetup::sushiHandle(const KeyEvent &event)
{
    call(m_hooks.sushiHandle, event);
}

bool InputSetup::isPresentingOnboarding() const
{
    return ask(m_hooks.isPresentingOnboarding);
}

bool InputSetup::onboardingWindowVisible() const
{
    return ask(m_hooks.onboardingWindowVisible);
}

void InputSetup::noteFlowForAdaptiveVisibility(const KeyEvent &event)
{
    call(m_hooks.noteFlowForAdaptiveVisibility, event);
}

void InputSetup::homeRowCoachHandle(const KeyEvent &event)
{
    call(m_hooks.homeRowCoachHandle, event);
}

void InputSetup::showExerciseChooser()
{
    call(m_hooks.showExerciseChooser);
}

void InputSetup::moveCounterToFocusedFieldScreen()
{
    call(m_hooks.moveCounterToFocusedFieldScreen);
}

bool InputSetup::isDodgingSpotlight() const
{
    return ask(m_hooks.isDodgingSpotlight);
}

void InputSetup::handleSpotlightDodge()
{
    call(m_hooks.handleSpotlightDodge);
}

void InputSetup::restoreFromSpotlightDodge()
{
    call(m_hooks.restoreFromSpotlightDodge);
}

void InputSetup::hideOverlayWithFade(bool showHint)
{
    call(m_hooks.hideOverlayWithFade, showHint);
}

bool InputSetup::hasFieldTracker() const
{
    return ask(m_hooks.hasFieldTracker);
}

bool InputSetup::trackerRestoresRoomOnEnter() const
{
    return ask(m_hooks.trackerRestoresRoomOnEnter);
}

bool InputSetup::trackerHasShrunkWindows() const
{
    return ask(m_hooks.trackerHasShrunkWindows);
}

void InputSetup::restoreRoomAfterDismissal()
{
    call(m_hooks.restoreRoomAfterDismissal);
}

void InputSetup::updateCaretPosition()
{
    call(m_hooks.updateCaretPosition);
}

void InputSetup::showKeyFeedbackNow()
{
    call(m_hooks.showKeyFeedbackNow);
}

bool InputSetup::isAutoHidden() const
{
    return ask(m_hooks.isAutoHidden);
}

void InputSetup::setAutoHidden(bool hidden)
{
    call(m_hooks.setAutoHidden, hidden);
}

void InputSetup::cancelAutoHide()
{
    call(m_hooks.cancelAutoHide);
}

void InputSetup::fadeOutAndHide(double duration)
{
    call(m_hooks.fadeOutAndHide, duration);
}

void InputSetup::noteTypingActivityForAutoHide(const KeyEvent &event)
{
    call(m_hooks.noteTypingActivityForAutoHide, event);
}

void InputSetup::endSpotlightDodgeForClick()
{
    call(m_hooks.endSpotlightDodgeForClick);
}

void InputSetup::handleClickForAutoHide(const MouseClickSnapshot &click)
{
    call(m_hooks.handleClickForAutoHide, click);
}

void InputSetup::performToggleOverlay(bool fromHotkey)
{
    call(m_hooks.performToggleOverlay, fromHotkey);
}

void InputSetup::rebuildStatusMenu()
{
    call(m_hooks.rebuildStatusMenu);
}

void InputSetup::updateSnoozeMenuState()
{
    call(m_hooks.updateSnoozeMenuState);
}

void InputSetup::handleOnboardingSlotChanged(qint64 slot)
{
    call(m_hooks.handleOnboardingSlotChanged, slot);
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
        b.makeSource = [ansi, gate = readingGate,
                           devices = inputDevices]() -> std::unique_ptr<InputEventSource> {
            auto source = std::make_unique<EvdevInputEventSource>(gate, QByteArray(), devices);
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
        return KeyInputGap::none;
    // Until logind has told the seat, nothing is known to be missing.
    const QString &seat = loginSession->seat();
    if (seat.isEmpty())
        return KeyInputGap::none;
    if (!keysReadable)
        keysReadable = EvdevInputEventSource::keyboardReadable(*inputDevices, seat);
    return keysReadable ? KeyInputGap::none : KeyInputGap::noKeyDevice;
}

} // namespace fingora
