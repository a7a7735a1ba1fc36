#include "model/input/SecureInputMonitor.h"

#include "runtime/Log.h"

#include <algorithm>

namespace fingora {

SecureInputMonitor::SecureInputMonitor(Scheduler &mainQueue, SecureEventInput &secureInput,
    FrontApplication &workspace, AccessibilityFocus &accessibility)
    : m_main(mainQueue)
    , m_secureInput(secureInput)
    , m_workspace(workspace)
    , m_accessibility(accessibility)
    , m_lifetime(std::make_shared<Lifetime>(Lifetime {this}))
    , m_pollTimer(mainQueue)
    , m_unreachableRetry(mainQueue, [this] { checkFocusedField(); })
    , m_holdLimit(mainQueue, [this] {
        m_holdExpired = true;
        dropHeldKeys();
    })
    , m_terminalRecheck(mainQueue, [this] { checkFocusedField(); })
    , m_settleCheck(mainQueue, [this] { checkFocusedField(); })
{ }

SecureInputMonitor::~SecureInputMonitor()
{
    stop();
    m_lifetime.reset(); // answers still on their way find the monitor gone
}

void SecureInputMonitor::setLock(std::optional<SecureInputLock> lock)
{
    if (lock == m_lock)
        return;
    m_lock = std::move(lock);
    if (m_lock)
        dropHeldKeys();
    if (onChange)
        onChange(m_lock);
    noteHoldChange();
}

void SecureInputMonitor::noteHoldChange()
{
    const bool holding = holdsKeys();
    const bool released = m_wasHolding && !holding;
    m_wasHolding = holding;
    if (released && onKeysReleased)
        onKeysReleased();
}

bool SecureInputMonitor::isUndecided() const
{
    return !m_isRunning || m_fieldCheckPending || m_accessibilityUnreachable || m_focusUnknown
        || !m_secureInput.isStateKnown();
}

void SecureInputMonitor::start()
{
    if (m_isRunning)
        return;
    m_isRunning = true;
    m_pollTimer.stop();
    // A locked screen or a prompt is seen the moment the backend learns of it. Only a backend
    // that cannot tell is polled: the idle program is woken by nothing else.
    m_systemChange = m_secureInput.onChange([this] {
        if (m_isRunning)
            poll();
    });
    if (!m_systemChange.isActive())
        m_pollTimer.start(pollSeconds, [this] { poll(); });
    m_workspaceObserver
        = m_workspace.onActivated([this](const std::optional<RunningApplication> &app) {
              follow(app ? app : m_workspace.frontmostApplication());
          });
    follow(m_workspace.frontmostApplication());
    poll();
}

void SecureInputMonitor::stop()
{
    // Everything that can call back into the monitor goes first.
    m_pollTimer.stop();
    m_unreachableRetry.cancel();
    m_holdLimit.cancel();
    m_holdExpired = false;
    dropHeldKeys();
    m_terminalRecheck.cancel();
    m_settleCheck.cancel();
    m_systemChange.cancel();
    m_workspaceObserver.cancel();
    removeObserver();
    m_isRunning = false;
    m_fieldCheckPending = false;
    m_accessibilityUnreachable = false;
    m_focusUnknown = false;
    m_frontShowsTree = false;
    m_frontHasTerminals = false;
    m_wasHolding = true;
    ++m_axGeneration; // answers still on their way are dropped
}

void SecureInputMonitor::accessibilityGranted()
{
    if (m_isRunning && !m_observer)
        setupObserver(m_observedPID);
    if (m_isRunning)
        checkFocusedField();
}

bool SecureInputMonitor::mayHoldKeys() const
{
    return m_isRunning && m_fieldCheckPending && !m_holdExpired && !m_lock
        && !m_accessibilityUnreachable && m_secureInput.isStateKnown();
}

bool SecureInputMonitor::movesFocus(std::uint16_t keyCode)
{
    constexpr std::uint16_t returnKey = 36, tabKey = 48, keypadEnter = 76;
    return keyCode == returnKey || keyCode == tabKey || keyCode == keypadEnter;
}

void SecureInputMonitor::focusMayMove()
{
    if (!m_isRunning)
        return;
    // Keys waiting now were typed before the move; the check will describe the focus after it.
    dropHeldKeys();
    m_holdExpired = false;
    m_holdLimit.cancel();
    // The application handles the key in its own time: a read at once can still describe the
    // field before it, and let keys typed into a password field through. Keys wait from now,
    // and an answer to a check started earlier no longer counts.
    m_fieldCheckPending = true;
    m_wasHolding = true;
    ++m_axGeneration;
    armHoldLimit();
    m_settleCheck.schedule(focusSettleSeconds);
    // A command a Return started may ask for a password only a moment from now.
    m_terminalLookDue = true;
}

void SecureInputMonitor::clicked(std::optional<std::int64_t> targetPid)
{
    // Keys typed right after a click in the practice hub would otherwise wait on the
    // accessibility bus, and go unseen when it is slow to answer.
    if (m_ownPid != 0 && targetPid == m_ownPid)
        return;
    focusMayMove();
}

void SecureInputMonitor::keyArriving()
{
    if (!m_isRunning || !m_frontHasTerminals || m_fieldCheckPending)
        return;
    if (m_terminalLookDue
        || m_main.now().timeIntervalSince(m_lastCheck) >= terminalRecheckSeconds) {
        m_terminalLookDue = false;
        checkFocusedField();
    }
}

void SecureInputMonitor::armHoldLimit()
{
    if (!m_holdLimit.isPending() && !m_holdExpired)
        m_holdLimit.schedule(holdLimitSeconds);
}

void SecureInputMonitor::poll()
{
    const bool secure = m_secureInput.isSecureEventInputEnabled();
    const bool screenLocked = secure && m_secureInput.isScreenLocked();
    if (secure != m_systemSecure || screenLocked != m_screenLocked) {
        m_systemSecure = secure;
        m_screenLocked = screenLocked;
        recompute();
    }
    noteHoldChange(); // the backend may just have learnt its first answers
}

void SecureInputMonitor::follow(const std::optional<RunningApplication> &app)
{
    if (!m_isRunning)
        return;
    // With no front application known, the focus is watched in every application: it may be
    // in a window the window list does not show.
    const std::int64_t pid = app ? std::max<std::int64_t>(app->pid, 0) : 0;
    if (pid != m_observedPID) {
        removeObserver();
        m_observedPID = pid;
        setupObserver(pid);
    } else if (!m_observer) {
        setupObserver(pid); // the last attempt failed; activation is the moment to try again
    }
    checkFocusedField();
}

void SecureInputMonitor::setupObserver(std::int64_t pid)
{
    std::weak_ptr<Lifetime> weak = m_lifetime;
    m_observer = m_accessibility.observeFocus(pid, [this, weak] {
        // Which change fired does not matter: the focused field is read again.
        focusMoved();
        m_main.post([weak] {
            if (auto alive = weak.lock()) {
                alive->monitor->m_settleCheck.cancel(); // the focus has told where it went
                alive->monitor->checkFocusedField();
            }
        });
    });
}

void SecureInputMonitor::focusMoved()
{
    // The element that has the focus now may be a password field: keys wait for its check, and
    // an answer about the element before is no longer worth anything.
    if (!m_isRunning)
        return;
    m_fieldCheckPending = true;
    m_wasHolding = true;
    ++m_axGeneration;
    armHoldLimit();
}

void SecureInputMonitor::removeObserver()
{
    if (!m_observer)
        return;
    m_observer.reset(); // ends the watch
    m_observedPID = 0;
}

void SecureInputMonitor::checkFocusedField()
{
    if (!m_isRunning)
        return;
    m_fieldCheckPending = true;
    m_wasHolding = true;
    armHoldLimit();
    const std::uint64_t generation = ++m_axGeneration;
    m_lastCheck = m_main.now();
    const std::optional<std::int64_t> pid
        = m_observedPID >= 1 ? std::optional<std::int64_t>(m_observedPID) : std::nullopt;
    AccessibilityFocus *accessibility = &m_accessibility;
    TerminalPrompts *terminals = m_terminals;
    std::weak_ptr<Lifetime> weak = m_lifetime;
    using Answer = std::pair<FocusedField, TerminalState>;
    m_axQueue.async<Answer>(
        [accessibility, terminals, pid] {
            const FocusedField field = accessibility->focusedField(pid);
            return Answer {field, terminals && pid ? terminals->stateOf(*pid) : TerminalState {}};
        },
        m_main,
        [weak, generation](Answer answer) {
            auto alive = weak.lock();
            if (!alive)
                return;
            SecureInputMonitor &m = *alive->monitor;
            if (!m.m_isRunning || m.m_axGeneration != generation)
                return;
            m.fieldAnswered(answer.first, answer.second);
        });
}

void SecureInputMonitor::fieldAnswered(FocusedField field, TerminalState terminals)
{
    m_holdLimit.cancel();
    m_holdExpired = false;
    m_frontHasTerminals = terminals.hasTerminals;
    if (terminals.asksForSecret && field != FocusedField::unreachable) {
        field = FocusedField::password;
        m_terminalRecheck.schedule(terminalRecheckSeconds); // to see the prompt end
    } else {
        m_terminalRecheck.cancel();
    }
    if (field == FocusedField::unknown) {
        // The application answers, but where its focus is cannot be told yet (its focus left
        // the element last seen, and it cannot be searched): what waited goes, and it is asked
        // again when it reports a focus or a moment later.
        dropHeldKeys();
        m_fieldCheckPending = false;
        m_focusUnknown = true;
        m_unreachableRetry.schedule(unknownRetrySeconds);
        noteHoldChange();
        return;
    }
    m_focusUnknown = false;
    const bool unreachable = field == FocusedField::unreachable;
    if (unreachable)
        dropHeldKeys();
    const bool wasUnreachable = m_accessibilityUnreachable;
    if (unreachable && !m_accessibilityUnreachable)
        qCWarning(lcApp) << "the accessibility bus does not answer: keys are held back until it "
                            "does, since a password field cannot be ruled out";
    else if (!unreachable && m_accessibilityUnreachable)
        qCInfo(lcApp) << "the accessibility bus answers again";
    m_accessibilityUnreachable = unreachable;
    m_frontShowsTree = field == FocusedField::plain || field == FocusedField::password;
    const bool secure = field == FocusedField::password;
    if (secure != m_fieldSecure) {
        m_fieldSecure = secure;
        recompute();
    }
    m_fieldCheckPending = false;
    noteHoldChange();
    if (unreachable) {
        m_unreachableRetry.schedule(unreachableRetrySeconds);
    } else if (wasUnreachable && !m_observer) {
        // The service answers again: the focus watch it could not take before is taken now.
        setupObserver(m_observedPID);
    }
}

void SecureInputMonitor::recompute()
{
    const std::optional<RunningApplication> front = m_workspace.frontmostApplication();
    const std::optional<QString> frontName
        = front ? std::optional<QString>(front->localizedName) : std::nullopt;
    if (m_screenLocked) {
        setLock(SecureInputLock {SecureInputLock::Source::system, std::nullopt, true});
    } else if (m_systemSecure) {
        const auto holder = m_secureInput.secureInputHolder();
        setLock(SecureInputLock {SecureInputLock::Source::system,
            holder ? std::optional<QString>(holder->localizedName) : frontName});
    } else if (!m_fieldSecure) {
        setLock(std::nullopt);
    } else {
        setLock(SecureInputLock {SecureInputLock::Source::field, frontName});
    }
}

} // namespace fingora
