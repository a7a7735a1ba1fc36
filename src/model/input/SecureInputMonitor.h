#pragma once
// Watches for secure keyboard entry and reports one combined lock, only when it changes:
// "system" while another program holds the keyboard for secret entry (a locked screen, a
// password prompt), else "field" while the focused element of the front application is a
// password field, else none. While a lock is present no key may be shown, echoed or counted.
//
// Everything runs on the main thread except the accessibility reads, which run on the monitor's
// own serial queue; their answers come back to the main queue, where a generation number drops
// every answer a newer check has overtaken.
//
// Raw key events keep arriving whatever the lock, so the monitor fails closed: until it has
// answered once, from a focus change until the newly focused element has been checked, and
// while the accessibility service does not answer (a password field cannot be ruled out then;
// it is asked again every 1.5 s) or knows of no focused element (until the focus moves), it is
// undecided, and whoever shows or counts keys holds them
// back as under a lock. An application that shows the service no elements at all may still
// have its keys shown, but never echoed as text.
//
// A focus notice can come after the keys typed into the newly focused element. So whatever may
// move the focus (a Tab or Return, a click, an activation, a notice) opens a new check, and the
// keys typed meanwhile wait for it rather than go by the answer before: a plain field lets them
// through, anything else (a lock, a failed read, no answer within holdLimitSeconds) lets them
// go unseen. Keys waiting when another Tab, Return or click comes go unseen too: the check
// will describe the focus after it, not theirs.
//
// A terminal shows no password field: one of the front application's terminals reading a line
// without echo, as a password prompt does, counts as one. Such a prompt starts when the
// terminal has its command, so in an application with terminals the first key after a Return,
// and any key terminalRecheckSeconds after the last check, waits for a new look; while such a
// prompt holds the lock, the terminals are looked at that often to see it end.

#include "model/input/SecureInputLock.h"
#include "platform/ports/AccessibilityFocus.h"
#include "platform/ports/FrontApplication.h"
#include "platform/ports/SecureEventInput.h"
#include "platform/ports/TerminalPrompts.h"
#include "runtime/Date.h"
#include "runtime/Scheduler.h"
#include "runtime/SerialQueue.h"
#include "runtime/Subscription.h"

#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class SecureInputMonitor {
public:
    SecureInputMonitor(Scheduler &mainQueue, SecureEventInput &secureInput,
        FrontApplication &workspace, AccessibilityFocus &accessibility);
    ~SecureInputMonitor();
    SecureInputMonitor(const SecureInputMonitor &) = delete;
    SecureInputMonitor &operator=(const SecureInputMonitor &) = delete;

    // Called on the main thread with the new lock whenever it changes value.
    std::function<void(const std::optional<SecureInputLock> &)> onChange;
    // Called on the main thread when holdsKeys() turns false: what is held down now may show.
    std::function<void()> onKeysReleased;

    const std::optional<SecureInputLock> &lock() const { return m_lock; }
    // Stores the lock; tells onChange only when it differs from the previous one.
    void setLock(std::optional<SecureInputLock> lock);

    // No lock may be ruled out yet: the monitor is not running, the secure entry backend still
    // waits for its first answers, or a check of the focused element is outstanding.
    bool isUndecided() const;
    // Keys must not be shown, echoed or counted: a lock holds or the monitor is undecided.
    bool holdsKeys() const { return m_lock.has_value() || isUndecided(); }
    // Keys may be echoed as text (the typing bar): none is held back, and the front
    // application's focused element could be read, so a password field would have been seen.
    bool mayEchoKeys() const { return !holdsKeys() && m_frontShowsTree; }
    // The accessibility service did not answer the last check.
    bool accessibilityUnreachable() const { return m_accessibilityUnreachable; }

    // A key or click that may move the focus went to the front application: keys wait for the
    // focused element to be read again, and keys waiting from before go unseen.
    void focusMayMove();
    // The program's own process. Its windows hold no password field: a click in one of them
    // moves the focus nowhere that needs a look. 0: not known.
    void setOwnProcessId(std::int64_t pid) { m_ownPid = pid; }
    // A click went to a window of process `targetPid` (none: not known): unless it is one of the
    // program's own, the focus may move.
    void clicked(std::optional<std::int64_t> targetPid);
    // Keys held back now may wait for the check in progress (to be let through when it finds
    // a plain field) instead of going unseen at once.
    bool mayHoldKeys() const;
    // Moves whenever the keys waiting so far must go unseen.
    std::uint64_t heldKeysEpoch() const { return m_heldEpoch; }
    // Whether a key press in the input stream may move the focus.
    static bool movesFocus(std::uint16_t keyCode);

    // How often a backend that cannot announce changes is asked.
    static constexpr double pollSeconds = 0.25;
    // How often a service that does not answer is asked again.
    static constexpr double unreachableRetrySeconds = 1.5;
    // How long keys may wait for a check of the focused element.
    static constexpr double holdLimitSeconds = 1.0;
    // How long after a key or click that may move the focus its element is read, unless a
    // focus notice comes first: time for the application to have handled it.
    static constexpr double focusSettleSeconds = 0.15;
    // How soon an application whose focus could not be told is asked again.
    static constexpr double unknownRetrySeconds = 0.5;

    // Where terminal prompts are found; none: terminals are not looked into. Before start().
    void setTerminalPrompts(TerminalPrompts *terminals) { m_terminals = terminals; }
    // A key is about to be judged: in an application with terminals, a check may be due first.
    void keyArriving();
    // How old a look into the front application's terminals may be for a key to go by it.
    static constexpr double terminalRecheckSeconds = 0.5;

    // Begins monitoring; a second call does nothing.
    void start();
    // Ends monitoring: no timer, no activation watch, no focus watch remain.
    void stop();
    bool isRunning() const { return m_isRunning; }

    // The accessibility permission was granted: a focus watch that could not be set up before
    // is set up now.
    void accessibilityGranted();
    // The key source connected anew: the secure entry backend asks for what began unseen.
    void keySourceRestarted() { m_secureInput.keySourceRestarted(); }

    // Blocks until the accessibility reads queued so far have answered; their answers are then
    // waiting on the main queue.
    void flushAccessibilityReads() { m_axQueue.flush(); }

private:
    struct Lifetime {
        SecureInputMonitor *monitor;
    };

    void poll();
    void follow(const std::optional<RunningApplication> &app);
    void setupObserver(std::int64_t pid);
    void removeObserver();
    void focusMoved();
    void checkFocusedField();
    void fieldAnswered(FocusedField field, TerminalState terminals);
    void recompute();
    // Tells onKeysReleased when the keys were held back at the last look and are not now.
    void noteHoldChange();
    // A check began: the wait for it is limited.
    void armHoldLimit();
    void dropHeldKeys() { ++m_heldEpoch; }

    Scheduler &m_main;
    SecureEventInput &m_secureInput;
    FrontApplication &m_workspace;
    AccessibilityFocus &m_accessibility;
    TerminalPrompts *m_terminals = nullptr;
    std::int64_t m_ownPid = 0;
    std::shared_ptr<Lifetime> m_lifetime;

    std::optional<SecureInputLock> m_lock;
    RepeatingTimer m_pollTimer;
    Subscription m_workspaceObserver;
    Subscription m_systemChange;
    std::optional<Subscription> m_observer;
    std::int64_t m_observedPID = 0;
    std::uint64_t m_axGeneration = 0;
    bool m_systemSecure = false;
    bool m_screenLocked = false; // what holds it is the locked screen
    bool m_fieldSecure = false;
    bool m_fieldCheckPending = false; // a focus change or check has no current answer yet
    bool m_accessibilityUnreachable = false;
    bool m_focusUnknown = false; // the last check could not tell where the focus is
    bool m_frontShowsTree = false;
    bool m_frontHasTerminals = false;
    bool m_terminalLookDue = false; // a Return was typed since the last look
    Date m_lastCheck = Date::fromSecondsSince1970(-1e12);
    WorkItem m_unreachableRetry;
    WorkItem m_holdLimit;
    WorkItem m_terminalRecheck;
    WorkItem m_settleCheck;
    bool m_holdExpired = false;
    std::uint64_t m_heldEpoch = 0;
    bool m_isRunning = false;
    bool m_wasHolding = true;
    SerialQueue m_axQueue {QStringLiteral("com.fingora.app.secureinput")};
};

} // namespace fingora
