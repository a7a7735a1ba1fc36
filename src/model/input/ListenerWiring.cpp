#include "model/input/ListenerWiring.h"

#include "model/app/LiveKeyWrites.h"
#include "model/app/TrayMenu.h"
#include "model/overlay/OverlayKeys.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "model/tour/Tour.h"

namespace fingora {

ListenerWiring::ListenerWiring(Scheduler &mainQueue, AppState &state, KeyRouter &router,
    SecureInputMonitor &secureInputMonitor, OverlayKeys &overlay, TrayMenu &menu, Tour &tour)
    : m_main(mainQueue)
    , m_state(state)
    , m_router(router)
    , m_monitor(secureInputMonitor)
    , m_overlay(overlay)
    , m_menu(menu)
    , m_tour(tour)
    , m_lifetime(std::make_shared<Lifetime>(Lifetime {this}))
{ }

ListenerWiring::~ListenerWiring()
{
    m_cancellables.clear();
    m_monitor.onChange = nullptr;
    m_monitor.onKeysReleased = nullptr;
    if (m_state.keyboardListener == m_listener)
        m_state.keyboardListener = nullptr;
    m_router.setKeyboardListener(nullptr);
    m_router.setSecureInputMonitor(nullptr);
    m_lifetime.reset(); // main-queue deliveries still pending find the wiring gone
}

std::unique_ptr<KeyboardListener> ListenerWiring::setupKeyboardListener(const ListenerSetup &setup)
{
    Receiver &receiver = *this;
    auto listener = std::make_unique<KeyboardListener>(m_main, setup.makeSource, receiver);
    m_listener = listener.get();
    KeyboardListener *l = m_listener;
    m_router.setKeyboardListener(l); // where it reads the Shift flags
    // Keys wait until the monitor can rule a lock out, from the listener's first key on.
    m_router.setSecureInputMonitor(&m_monitor);
    AppState *state = &m_state;
    l->setKeyInputAccess(setup.keyInput);
    l->setProcessList(setup.processes);

    // The right-Command reservation, from the start (the current value comes at once).
    Published<bool> &reservation = m_state.shortcutSettings().reserveRightCommandForDictation;
    m_cancellables
        += reservation.publisher().removeDuplicates().sink([l, state](const bool &reserve) {
               l->setReserveRightCommandForDictation(reserve);
               state->saveSettingsDebounced();
           });

    std::weak_ptr<Lifetime> weak = m_lifetime;
    l->setToggleHotkey(m_state.shortcutSettings().toggleHotkey());
    // A new chord counts for the very next key; the menu and the mapping follow a turn later.
    Scheduler *main = &m_main;
    m_cancellables
        += m_state.shortcutSettings().toggleHotkey.publisher().dropFirst().removeDuplicates().sink(
            [l, weak, main](const ToggleHotkey &hotkey) {
                l->setToggleHotkey(hotkey);
                main->post([weak] {
                    auto alive = weak.lock();
                    if (!alive)
                        return;
                    ListenerWiring &w = *alive->wiring;
                    w.m_state.saveSettingsDebounced();
                    w.m_menu.rebuildStatusMenu();
                    w.m_menu.updateSnoozeMenuState();
                    w.m_state.rebuildHotkeyMapping();
                });
            });

    l->start();
    // What keeps keys from being read is often found after the start (logind answers later).
    m_cancellables += m_state.keyInputGap.publisher().dropFirst().sink(
        [l](const KeyInputGap &gap) { l->keyInputChanged(gap); });

    m_monitor.onChange = [weak](const std::optional<SecureInputLock> &lock) {
        if (auto alive = weak.lock())
            alive->wiring->secureInputChanged(lock);
    };
    m_monitor.onKeysReleased = [weak] {
        if (auto alive = weak.lock())
            alive->wiring->keysReleased();
    };
    m_monitor.start();

    m_state.keyboardListener = l;
    l->setCaptureMode(false);

    // Capture mode follows the practice screen: any screen but the chooser swallows keys. A
    // locked screen or a password prompt gets the keyboard back at once: no grab of ours may
    // stand in its way.
    m_cancellables
        += combineLatest(m_state.hubExercise.publisher(), m_state.secureInputLock.publisher())
               .sink([weak, main](const auto &values) {
                   const auto &[exercise, lock] = values;
                   const bool capture = exercise != HubExercise::chooser && !lock.has_value();
                   main->post([weak, capture] {
                       if (auto alive = weak.lock())
                           alive->wiring->m_listener->setCaptureMode(capture);
                   });
               });
    m_cancellables
        += m_state.onboardingKeyboardSlot.publisher().sink([weak, main](const qint64 &slot) {
               main->post([weak, slot] {
                   if (auto alive = weak.lock())
                       alive->wiring->m_tour.handleOnboardingSlotChanged(slot);
               });
           });
    return listener;
}

void ListenerWiring::keyEvent(const KeyEvent &event)
{
    m_router.handleKeyEvent(event);
}

// Held back as keys are: nothing shows as held or pressed.
void ListenerWiring::activeModifiers(ActiveModifiers modifiers)
{
    m_modifiers = modifiers;
    reportActiveModifiers(
        m_state.live, modifiers, m_state.secureInputLock().has_value() || m_monitor.holdsKeys());
}

void ListenerWiring::heldKeys(const QSet<QString> &held)
{
    m_heldKeys = held;
    const bool hold = m_state.secureInputLock().has_value() || m_monitor.holdsKeys();
    reportHeldModifierKeys(m_state.live, hold ? QSet<QString> {} : held);
}

void ListenerWiring::mouseClick(const MouseClickSnapshot &click)
{
    // A click may move the focus: keys after it wait for the focused element to be read.
    m_monitor.clicked(click.targetPID);
    m_overlay.endSpotlightDodgeForClick();
    m_overlay.handleClickForAutoHide(click);
}

void ListenerWiring::dragState(bool dragging)
{
    m_state.live.isDragging = dragging;
}

// A dictation run starts a new typing burst.
void ListenerWiring::dictationActivity()
{
    m_state.statistics.interruptTypingForDictation();
}

void ListenerWiring::toggleHotkeyPressed()
{
    m_overlay.performToggleOverlay(true);
}

// A prompt may have taken the keyboard while no source listened.
void ListenerWiring::sourceRestarted()
{
    m_monitor.keySourceRestarted();
}

void ListenerWiring::secureInputChanged(const std::optional<SecureInputLock> &lock)
{
    m_state.secureInputLock = lock;
    if (lock) {
        clearForSecureLock(m_state.live, m_router.feedbackTimer());
        // The first characters of a secret may have reached the typing bar before the lock was
        // known.
        if (!m_state.live.typedText().isEmpty())
            m_state.live.typedText = QString();
        m_state.clampTypedText();
    }
}

void ListenerWiring::keysReleased()
{
    if (m_state.secureInputLock().has_value() || m_monitor.holdsKeys())
        return;
    reportActiveModifiers(m_state.live, m_modifiers, false);
    reportHeldModifierKeys(m_state.live, m_heldKeys);
    m_router.releaseHeldKeys();
}

} // namespace fingora
