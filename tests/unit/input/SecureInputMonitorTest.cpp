#include "model/input/SecureInputMonitor.h"
#include "runtime/VirtualScheduler.h"
#include "platform/fake/FakeSecureInputSources.h"

#include <gtest/gtest.h>

#include <thread>

using namespace fingora;

namespace {

using Source = SecureInputLock::Source;

const RunningApplication editor {10, QStringLiteral("org.gnome.gedit"), QStringLiteral("Tekst")};
const RunningApplication terminal {20, QStringLiteral("xterm"), QStringLiteral("XTerm")};
const RunningApplication prompt {30, QStringLiteral("pinentry"), QStringLiteral("Pinentry")};

class SecureInputMonitorTest : public ::testing::Test {
protected:
    SecureInputMonitorTest()
    {
        monitor.onChange
            = [this](const std::optional<SecureInputLock> &lock) { changes.push_back(lock); };
    }
    ~SecureInputMonitorTest() override { accessibility.holdAnswers(false); }

    // Lets the accessibility reads answer and delivers their answers.
    void settle()
    {
        clock.runPending();
        monitor.flushAccessibilityReads();
        clock.runPending();
    }

    VirtualScheduler clock;
    FakeSecureEventInput secureInput;
    FakeFrontApplication workspace;
    FakeAccessibilityFocus accessibility;
    SecureInputMonitor monitor {clock, secureInput, workspace, accessibility};
    std::vector<std::optional<SecureInputLock>> changes;
};

} // namespace

TEST_F(SecureInputMonitorTest, PasswordFieldOfTheFrontApplicationLocksUntilFocusLeavesIt)
{
    workspace.front = editor;
    accessibility.setSecure(editor.pid, true);
    monitor.start();
    settle();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (SecureInputLock {Source::field, QStringLiteral("Tekst")}));
    EXPECT_EQ(accessibility.observedPid(), editor.pid);

    accessibility.focusChanged(); // the focus moves inside the field's window: still secure
    settle();
    EXPECT_EQ(changes.size(), 1u) << "the same lock again is not reported";

    accessibility.setSecure(editor.pid, false);
    accessibility.focusChanged();
    settle();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], std::nullopt);
}

TEST_F(SecureInputMonitorTest, CombinedLock)
{
    struct Case {
        bool systemSecure;
        bool fieldSecure;
        std::optional<RunningApplication> holder;
        std::optional<RunningApplication> front;
        std::optional<SecureInputLock> expected;
        bool screenLocked = false; // what holds it is the locked screen
    };
    const Case cases[] = {
        {false, false, std::nullopt, editor, std::nullopt},
        {false, true, std::nullopt, editor,
            SecureInputLock {Source::field, QStringLiteral("Tekst")}},
        {true, false, prompt, editor, SecureInputLock {Source::system, QStringLiteral("Pinentry")}},
        // Both at once: system wins.
        {true, true, prompt, editor, SecureInputLock {Source::system, QStringLiteral("Pinentry")}},
        // No holder known: the front application is named.
        {true, false, std::nullopt, terminal,
            SecureInputLock {Source::system, QStringLiteral("XTerm")}},
        // No holder and no front application: no name.
        {true, false, std::nullopt, std::nullopt, SecureInputLock {Source::system, std::nullopt}},
        {false, true, std::nullopt, std::nullopt, SecureInputLock {Source::field, std::nullopt}},
        // The locked screen: no application is named, whatever is in front or prompts.
        {true, false, std::nullopt, editor, SecureInputLock {Source::system, std::nullopt, true},
            true},
        {true, true, prompt, editor, SecureInputLock {Source::system, std::nullopt, true}, true},
    };
    for (const Case &c : cases) {
        VirtualScheduler clock;
        FakeSecureEventInput secureInput;
        FakeFrontApplication workspace;
        FakeAccessibilityFocus accessibility;
        SecureInputMonitor monitor(clock, secureInput, workspace, accessibility);
        secureInput.enabled = c.systemSecure;
        secureInput.holder = c.holder;
        secureInput.screenLocked = c.screenLocked;
        workspace.front = c.front;
        accessibility.setSecure(c.front ? c.front->pid : 0, c.fieldSecure);
        monitor.start();
        clock.runPending();
        monitor.flushAccessibilityReads();
        clock.runPending();
        EXPECT_EQ(monitor.lock(), c.expected)
            << "system " << c.systemSecure << " field " << c.fieldSecure;
    }
}

TEST_F(SecureInputMonitorTest, ABackendThatCannotAnnounceChangesIsPolledEveryQuarterSecond)
{
    secureInput.notifies = false;
    workspace.front = editor;
    accessibility.setSecure(editor.pid, true);
    monitor.start();
    settle();
    changes.clear();

    secureInput.enabled = true;
    secureInput.holder = prompt;
    clock.advance(0.25);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (SecureInputLock {Source::system, QStringLiteral("Pinentry")}));
    clock.advance(2.0); // repeated ticks with the same answer say nothing
    EXPECT_EQ(changes.size(), 1u);

    secureInput.enabled = false;
    clock.advance(0.25);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], (SecureInputLock {Source::field, QStringLiteral("Tekst")}))
        << "back to the password field still focused";
}

TEST_F(SecureInputMonitorTest, AnAnswerOvertakenByANewerCheckIsDropped)
{
    workspace.front = editor;
    accessibility.setSecure(editor.pid, true);
    accessibility.setSecure(terminal.pid, false);
    accessibility.holdAnswers(true); // the editor answers slowly
    monitor.start();
    clock.runPending();
    workspace.activate(terminal); // the user switches before the answer comes
    accessibility.holdAnswers(false);
    settle();
    EXPECT_TRUE(changes.empty()) << "the editor's late 'secure' must not lock the terminal";
    EXPECT_EQ(monitor.lock(), std::nullopt);
    EXPECT_EQ(accessibility.queries(), 2);
}

TEST_F(SecureInputMonitorTest, FocusWatchFollowsTheFrontApplication)
{
    workspace.front = editor;
    monitor.start();
    settle();
    EXPECT_EQ(accessibility.setups(), 1);

    workspace.activate(editor); // another window of the same process
    settle();
    EXPECT_EQ(accessibility.setups(), 1) << "the watch is kept";
    EXPECT_EQ(accessibility.queries(), 2) << "the field is read again";

    workspace.activate(terminal);
    settle();
    EXPECT_EQ(accessibility.setups(), 2);
    EXPECT_EQ(accessibility.liveObservers(), 1);
    EXPECT_EQ(accessibility.observedPid(), terminal.pid);

    // Nothing in front (or a window the window list does not show): the whole desktop is
    // watched and asked.
    workspace.activate(std::nullopt);
    settle();
    EXPECT_EQ(accessibility.setups(), 3);
    EXPECT_EQ(accessibility.liveObservers(), 1);
    EXPECT_EQ(accessibility.observedPid(), 0);
}

TEST_F(SecureInputMonitorTest, FailedFocusWatchIsRetriedOnActivationAndWhenPermitted)
{
    workspace.front = editor;
    accessibility.setFailSetup(true);
    monitor.start();
    settle();
    EXPECT_EQ(accessibility.liveObservers(), 0);

    workspace.activate(editor); // still failing, tried again
    settle();
    EXPECT_EQ(accessibility.setups(), 2);

    accessibility.setFailSetup(false);
    accessibility.setSecure(editor.pid, true);
    monitor.accessibilityGranted();
    settle();
    EXPECT_EQ(accessibility.setups(), 3);
    EXPECT_EQ(accessibility.liveObservers(), 1);
    EXPECT_EQ(monitor.lock(), (SecureInputLock {Source::field, QStringLiteral("Tekst")}));

    monitor.accessibilityGranted(); // a watch in place is not set up twice
    settle();
    EXPECT_EQ(accessibility.setups(), 3);
}

TEST_F(SecureInputMonitorTest, StopLeavesNothingBehind)
{
    workspace.front = editor;
    monitor.start();
    settle();
    monitor.stop();
    EXPECT_EQ(accessibility.liveObservers(), 0);
    EXPECT_FALSE(workspace.activated.hasSubscribers());
    const int polls = secureInput.polls;
    clock.advance(5.0);
    EXPECT_EQ(secureInput.polls, polls);

    monitor.start(); // and it can run again
    settle();
    EXPECT_EQ(accessibility.liveObservers(), 1);
}

TEST_F(SecureInputMonitorTest, ALockTheBackendReportsHoldsAtOnceWithoutWaitingForAPoll)
{
    workspace.front = editor;
    monitor.start();
    settle();
    const int polls = secureInput.polls;
    clock.advance(5.0);
    EXPECT_EQ(secureInput.polls, polls) << "a backend that announces its changes is not polled";

    secureInput.set(true, prompt); // a prompt's window maps; the clock does not move
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (SecureInputLock {Source::system, QStringLiteral("Pinentry")}));
    secureInput.set(false);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], std::nullopt);

    monitor.stop();
    secureInput.set(true, prompt);
    EXPECT_EQ(changes.size(), 2u) << "a stopped monitor is not told";
}

TEST_F(SecureInputMonitorTest, KeysAreHeldBackUntilTheFirstFullAnswer)
{
    workspace.front = editor;
    secureInput.known = false; // the buses have not answered yet
    EXPECT_TRUE(monitor.holdsKeys()) << "not started";

    accessibility.holdAnswers(true);
    monitor.start();
    clock.runPending();
    EXPECT_TRUE(monitor.holdsKeys()) << "the focused element is being checked";

    accessibility.holdAnswers(false);
    settle();
    EXPECT_EQ(monitor.lock(), std::nullopt);
    EXPECT_TRUE(monitor.holdsKeys()) << "the screen lock is not known yet";

    secureInput.set(false);
    EXPECT_FALSE(monitor.holdsKeys());
    EXPECT_TRUE(changes.empty()) << "deciding is not a lock change";

    monitor.stop();
    EXPECT_TRUE(monitor.holdsKeys()) << "nothing watched, nothing ruled out";
}

TEST_F(SecureInputMonitorTest, AFocusChangeHoldsKeysUntilTheNewElementIsChecked)
{
    workspace.front = editor;
    monitor.start();
    settle();
    ASSERT_FALSE(monitor.holdsKeys());

    // A login field takes the focus and the application answers slowly.
    accessibility.setSecure(editor.pid, true);
    accessibility.focusChanged();
    EXPECT_TRUE(monitor.holdsKeys()) << "from the change itself, before its check is queued";
    // The read is held until the main queue has run, so its answer cannot be delivered early.
    accessibility.holdAnswers(true);
    clock.runPending();
    accessibility.holdAnswers(false);
    monitor.flushAccessibilityReads(); // the answer waits on the main queue ...
    accessibility.holdAnswers(true);
    accessibility.focusChanged(); // ... when the focus moves on once more
    clock.runPending();
    EXPECT_TRUE(monitor.holdsKeys()) << "an answer about the element before releases nothing";
    EXPECT_TRUE(changes.empty());

    accessibility.holdAnswers(false);
    settle();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (SecureInputLock {Source::field, QStringLiteral("Tekst")}));

    // Leaving the field: held until the answer says "not secure", then free. An unreadable
    // element answers the same.
    accessibility.setSecure(editor.pid, false);
    accessibility.focusChanged();
    settle();
    EXPECT_EQ(monitor.lock(), std::nullopt);
    EXPECT_FALSE(monitor.holdsKeys());

    workspace.activate(terminal); // another application comes to the front
    EXPECT_TRUE(monitor.holdsKeys());
    settle();
    EXPECT_FALSE(monitor.holdsKeys());
}

TEST_F(SecureInputMonitorTest, AnAccessibilityServiceThatDoesNotAnswerHoldsKeysUntilItDoes)
{
    // No accessibility bus: a password field cannot be ruled out, so nothing may show.
    workspace.front = editor;
    accessibility.setFailSetup(true);
    accessibility.setAnswer(editor.pid, FocusedField::unreachable);
    monitor.start();
    settle();
    EXPECT_TRUE(monitor.holdsKeys());
    EXPECT_TRUE(monitor.accessibilityUnreachable());
    EXPECT_TRUE(changes.empty()) << "holding back is not a lock";

    const int asked = accessibility.queries();
    clock.advance(SecureInputMonitor::unreachableRetrySeconds);
    monitor.flushAccessibilityReads();
    clock.runPending();
    EXPECT_EQ(accessibility.queries(), asked + 1) << "asked again while it does not answer";
    EXPECT_TRUE(monitor.holdsKeys());

    // The bus comes up: keys flow, and the focus watch it refused before is taken.
    accessibility.setFailSetup(false);
    accessibility.setAnswer(editor.pid, FocusedField::plain);
    clock.advance(SecureInputMonitor::unreachableRetrySeconds);
    monitor.flushAccessibilityReads();
    clock.runPending();
    EXPECT_FALSE(monitor.holdsKeys());
    EXPECT_EQ(accessibility.liveObservers(), 1);
    const int settled = accessibility.queries();
    clock.advance(10.0);
    EXPECT_EQ(accessibility.queries(), settled) << "no more asking once it answers";
}

TEST_F(SecureInputMonitorTest, KeysOfAnApplicationWithoutATreeShowButAreNotEchoed)
{
    struct Case {
        FocusedField answer;
        bool holds;
        bool echoes;
    };
    const Case cases[] = {
        {FocusedField::plain, false, true},
        {FocusedField::noTree, false, false},
        {FocusedField::password, true, false},
        {FocusedField::unreachable, true, false},
    };
    workspace.front = editor;
    monitor.start();
    for (const Case &c : cases) {
        accessibility.setAnswer(editor.pid, c.answer);
        accessibility.focusChanged();
        settle();
        EXPECT_EQ(monitor.holdsKeys(), c.holds) << static_cast<int>(c.answer);
        EXPECT_EQ(monitor.mayEchoKeys(), c.echoes) << static_cast<int>(c.answer);
    }
}

TEST_F(SecureInputMonitorTest, KeysAfterATabAreJudgedByTheFieldTheApplicationMovesToInItsOwnTime)
{
    workspace.front = editor;
    monitor.start();
    settle();
    ASSERT_FALSE(monitor.holdsKeys());

    // A Tab into a password field, typed at once: the application has not moved its focus yet
    // when the monitor could first ask, and tells no focus change.
    monitor.focusMayMove();
    settle();
    EXPECT_TRUE(monitor.holdsKeys()) << "a read before the application moved lets keys through";
    EXPECT_EQ(monitor.lock(), std::nullopt);
    accessibility.setSecure(editor.pid, true);
    clock.advance(SecureInputMonitor::focusSettleSeconds);
    settle();
    EXPECT_EQ(monitor.lock(), (SecureInputLock {Source::field, QStringLiteral("Tekst")}));

    // A Tab that leaves the focus where it was lets the keys through after the same wait.
    monitor.focusMayMove();
    accessibility.setSecure(editor.pid, false);
    clock.advance(SecureInputMonitor::focusSettleSeconds);
    settle();
    EXPECT_FALSE(monitor.holdsKeys());
}

TEST_F(SecureInputMonitorTest, APasswordPromptInATerminalIsAPasswordField)
{
    FakeTerminalPrompts terminals;
    monitor.setTerminalPrompts(&terminals);
    workspace.front = terminal;
    accessibility.setAnswer(terminal.pid, FocusedField::noTree); // a terminal shows no tree
    terminals.set(terminal.pid, {true, false});
    monitor.start();
    settle();
    ASSERT_EQ(monitor.lock(), std::nullopt);
    ASSERT_FALSE(monitor.holdsKeys());

    // The Return that starts sudo is judged before sudo asks: the next key looks again.
    monitor.focusMayMove();
    clock.advance(SecureInputMonitor::focusSettleSeconds);
    settle();
    EXPECT_EQ(monitor.lock(), std::nullopt);
    terminals.set(terminal.pid, {true, true});
    monitor.keyArriving();
    EXPECT_TRUE(monitor.holdsKeys()) << "the key waits for the look";
    settle();
    EXPECT_EQ(monitor.lock(), (SecureInputLock {Source::field, QStringLiteral("XTerm")}));

    // Answered, sudo runs its command: the lock ends at the next look, without a key.
    terminals.set(terminal.pid, {true, false});
    monitor.keyArriving();
    settle();
    EXPECT_TRUE(monitor.lock().has_value()) << "a look a moment ago still counts";
    clock.advance(SecureInputMonitor::terminalRecheckSeconds);
    settle();
    EXPECT_EQ(monitor.lock(), std::nullopt);
    const int looksAfterPrompt = terminals.looks();
    clock.advance(5 * SecureInputMonitor::terminalRecheckSeconds);
    EXPECT_EQ(terminals.looks(), looksAfterPrompt) << "no looks while nothing asks";

    // Keys typed in the terminal look again once the last look is old enough.
    terminals.set(terminal.pid, {true, true});
    monitor.keyArriving();
    EXPECT_TRUE(monitor.holdsKeys());
    settle();
    EXPECT_TRUE(monitor.lock().has_value());
    terminals.set(terminal.pid, {true, false});

    // An application without terminals is not looked at again for its keys.
    workspace.activate(editor);
    settle();
    const int looks = terminals.looks();
    clock.advance(SecureInputMonitor::terminalRecheckSeconds);
    monitor.keyArriving();
    settle();
    EXPECT_EQ(terminals.looks(), looks);
}

// Where no front application is known (a window the X server cannot see), the focus is watched
// in every application, and a focus nobody is known to hold keeps keys back until it moves.
TEST_F(SecureInputMonitorTest, WithoutAFrontApplicationTheFocusIsWatchedEverywhereAndUnknownHolds)
{
    accessibility.setAnswer(0, FocusedField::unknown);
    monitor.start();
    settle();
    EXPECT_TRUE(monitor.holdsKeys()) << "no element is known to hold the focus";

    accessibility.setAnswer(0, FocusedField::password);
    accessibility.focusChanged();
    settle();
    EXPECT_EQ(monitor.lock(), (SecureInputLock {Source::field, std::nullopt}))
        << "a password field focused in an application the window list does not show";

    accessibility.setAnswer(0, FocusedField::plain);
    accessibility.focusChanged();
    settle();
    EXPECT_FALSE(monitor.holdsKeys());
}
