#pragma once
// Routes every key event from the key listener, on the main thread and in the order typed, to
// the steps of the key route in the order they were added (KeyRoute). While a secure-input lock
// holds, or the secure input monitor cannot rule one out yet, a key leaves no trace at all: the
// router holds it back, and lets the held keys through once the check clears them. Its own
// steps are the key light (a slow second press of a lit key blinks), the meters (still 10 s
// after the last key) and the Shift flags (copied from the listener); it raises the click
// generation for every routed key and tells the steps whether a key's text may be echoed.

#include "model/input/KeyConsumer.h"
#include "model/input/KeyFeedback.h"
#include "runtime/Scheduler.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace fingora {

class AppState;
class KeyboardListener;
class SecureInputMonitor;

class KeyRouter final : public KeyLight, public ClickGeneration {
public:
    // `state` gives the lock, the feedback duration, the meters, the timed test and the Shift
    // flags; it must outlive the router.
    KeyRouter(Scheduler &mainQueue, AppState &state);
    ~KeyRouter() override;
    KeyRouter(const KeyRouter &) = delete;
    KeyRouter &operator=(const KeyRouter &) = delete;

    // The next step of the route; it must outlive the router.
    void add(KeyConsumer &step);

    // Where the Shift flags are read; none: the step is skipped.
    void setKeyboardListener(const KeyboardListener *listener) { m_listener = listener; }
    // Asked along with the settings state's lock: while it cannot rule a lock out yet, keys are
    // held back as under one, and keys reach the typing bar only where it allows their echo.
    // It is told of every key that may move the focus. None: the settings state's lock alone
    // counts.
    void setSecureInputMonitor(SecureInputMonitor *monitor)
    {
        m_monitor = monitor;
        m_waiting.clear();
    }

    void handleKeyEvent(const KeyEvent &event);
    // The monitor lets keys through again: the keys that waited for its check are routed now,
    // unless they were to go unseen.
    void releaseHeldKeys();
    // At most this many keys wait for a check; later ones go unseen.
    static constexpr size_t maxWaitingKeys = 256;
    // Lights the event's key and arms its clearing.
    void startFeedback(const KeyEvent &event) override;
    // Keeps the meters ticking while keys arrive.
    void noteMeterActivity();

    // The router's own steps of the route.
    KeyConsumer &lightStep() { return m_lightStep; }
    KeyConsumer &meterStep() { return m_meterStep; }
    KeyConsumer &shiftFlagStep() { return m_shiftFlagStep; }

    // A secure-input lock appeared: nothing stays lit.
    void cancelFeedback() { m_feedbackTimer.cancel(); }
    WorkItem &feedbackTimer() { return m_feedbackTimer; }
    // Bumped by every routed key; click decisions made under an older number are dropped.
    std::uint64_t clickVisibilityGeneration() const override { return m_clickVisibilityGeneration; }
    std::uint64_t bumpClickVisibilityGeneration() override { return ++m_clickVisibilityGeneration; }

    // Whether the key types text (auto-hide re-shows the overlay for those).
    static bool isTextProducingKey(const KeyEvent &event);
    // The virtual key code of a tool key letter ("A", "B", "P", "V"), exactly as named.
    static std::optional<std::uint16_t> toolKeyCode(const QString &name);

private:
    struct Lifetime {
        KeyRouter *router;
    };

    bool keysHeldBack() const;
    void route(const KeyEvent &event);
    void holdBack(const KeyEvent &event);
    // Key feedback: a slow second press of the key still lit goes dark for a moment first.
    void light(const KeyEvent &event);
    void meter(const KeyEvent &event);
    void copyShiftFlags(const KeyEvent &event);

    Scheduler &m_main;
    AppState &m_state;
    const KeyboardListener *m_listener = nullptr;
    SecureInputMonitor *m_monitor = nullptr;
    std::vector<KeyConsumer *> m_steps;
    std::vector<KeyEvent> m_waiting; // keys waiting for the monitor's check
    std::uint64_t m_waitingEpoch = 0;
    std::shared_ptr<Lifetime> m_lifetime;

    WorkItem m_feedbackTimer;
    std::optional<Date> m_lastEventTime;
    std::uint64_t m_clickVisibilityGeneration = 0;
    WorkItem m_meterIdleWork;
    KeyStepOf<KeyRouter, &KeyRouter::light> m_lightStep {*this};
    KeyStepOf<KeyRouter, &KeyRouter::meter> m_meterStep {*this};
    KeyStepOf<KeyRouter, &KeyRouter::copyShiftFlags> m_shiftFlagStep {*this};
};

} // namespace fingora
