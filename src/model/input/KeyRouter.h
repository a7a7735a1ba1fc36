#pragma once
// Routes every key event from the key listener, on the main thread and in the order typed, to
// its consumers in one fixed order: the tour's activity clock, tool inference, the adaptive fade,
// the key light, the home-row coach, the running exercise or the all-day statistics, the meters,
// the speed counter's screen, the Shift flags, the typing bar, the Command-Space, Escape and
// Return shortcuts, the caret tracker and auto-hide. While a secure-input lock holds, a key
// leaves no trace at all.

#include "model/app/LiveKeyState.h"
#include "model/core/Scheduler.h"
#include "model/input/KeyFeedback.h"
#include "model/input/KeyRoutingContext.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace fingora {

class KeyboardListener;
class SecureInputMonitor;

class KeyRouter final : public KeyLight, public ClickGeneration {
public:
    KeyRouter(Scheduler &mainQueue, LiveKeyState &live, KeyRoutingContext &context);
    ~KeyRouter() override;
    KeyRouter(const KeyRouter &) = delete;
    KeyRouter &operator=(const KeyRouter &) = delete;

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
    // The Return-key dismissal of the overlay.
    void handleReturnHide();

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
    void routeToPractice(const KeyEvent &event);
    void backToChooser();

    Scheduler &m_main;
    LiveKeyState &m_live;
    KeyRoutingContext &m_context;
    const KeyboardListener *m_listener = nullptr;
    SecureInputMonitor *m_monitor = nullptr;
    std::vector<KeyEvent> m_waiting; // keys waiting for the monitor's check
    std::uint64_t m_waitingEpoch = 0;
    std::shared_ptr<Lifetime> m_lifetime;

    WorkItem m_feedbackTimer;
    std::optional<Date> m_lastEventTime;
    std::uint64_t m_clickVisibilityGeneration = 0;
    WorkItem m_meterIdleWork;
    Date m_lastCounterFollowCheck = Date::fromSecondsSince1970(-1e12); // the distant past
};

} // namespace fingora
