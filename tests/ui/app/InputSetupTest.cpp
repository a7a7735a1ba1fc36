#include "app/InputSetup.h"
#include "platform/fake/FakeInputEventSource.h"
#include "platform/fake/FakeSecureInputSources.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

class InputSetupTest : public ::testing::Test {
protected:
    InputSetupTest()
    {
        InputSetup::Backends backends;
        backends.makeSource = [this]() -> std::unique_ptr<InputEventSource> {
            auto s = std::make_unique<FakeInputEventSource>();
            source = s.get();
            return s;
        };
        backends.secureInput = &secureInput;
        backends.workspace = &workspace;
        backends.accessibility = &accessibility;
        InputSetup::Hooks hooks;
        hooks.hideOverlayWithFade
            = [this](bool hint) { log << QStringLiteral("hide %1").arg(hint); };
        hooks.performToggleOverlay
            = [this](bool hotkey) { log << QStringLiteral("toggle %1").arg(hotkey); };
        setup = std::make_unique<InputSetup>(h.clock, *state, std::move(backends), std::move(hooks));
    }
    ~InputSetupTest() override { accessibility.holdAnswers(false); }

    void push(std::int64_t code, const QString &text)
    {
        RawInputEvent e;
        e.keyCode = code;
        e.characters = text;
        source->push(e);
        h.clock.runPending();
    }
    // Lets the secure input monitor's accessibility reads answer and delivers the answers.
    void settle()
    {
        h.clock.runPending();
        setup->secureInputMonitor()->flushAccessibilityReads();
        h.clock.runPending();
    }

    fingora::testing::AppStateHarness h;
    std::unique_ptr<AppState> state = h.make();
    FakeSecureEventInput secureInput;
    FakeFrontApplication workspace;
    FakeAccessibilityFocus accessibility;
    FakeInputEventSource *source = nullptr;
    QStringList log;
    std::unique_ptr<InputSetup> setup;
};

} // namespace

TEST_F(InputSetupTest, KeysReachTheNeighboursThroughTheHooks)
{
    setup->setupKeyboardListener();
    ASSERT_NE(setup->keyboardListener(), nullptr);
    EXPECT_EQ(state->keyboardListener, setup->keyboardListener());
    settle();
    push(0, QStringLiteral("a")); // no hooks for the rest of the route: nothing breaks
    push(53, QStringLiteral("\x1b"));
    EXPECT_EQ(log, (QStringList {"hide 1"}));
    EXPECT_EQ(state->live.lastKeyEvent()->normalizedKey(), QStringLiteral("ESCAPE"));
}

TEST_F(InputSetupTest, NoKeyIsRoutedBeforeTheSecureInputMonitorHasAnswered)
{
    // The program starts while a password field has the focus; its application answers slowly.
    workspace.front = RunningApplication {7, QStringLiteral("xterm"), QStringLiteral("XTerm")};
    accessibility.setSecure(7, true);
    accessibility.holdAnswers(true);
    setup->setupKeyboardListener();
    push(0, QStringLiteral("a"));
    push(53, QStringLiteral("\x1b"));
    EXPECT_FALSE(state->live.lastKeyEvent().has_value());
    EXPECT_EQ(state->statistics.totalKeyPresses(), 0);
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();

    accessibility.holdAnswers(false);
    settle();
    ASSERT_TRUE(state->secureInputLock().has_value());
    EXPECT_EQ(state->secureInputLock()->source, SecureInputLock::Source::field);
    push(1, QStringLiteral("s"));
    EXPECT_FALSE(state->live.lastKeyEvent().has_value());
}

TEST_F(InputSetupTest, AnAccessibilityGrantRetriesTheFocusWatch)
{
    workspace.front = RunningApplication {7, QStringLiteral("xterm"), QStringLiteral("XTerm")};
    accessibility.setFailSetup(true);
    setup->setupKeyboardListener();
    h.clock.runPending();
    EXPECT_EQ(accessibility.liveObservers(), 0);

    accessibility.setFailSetup(false);
    h.permissions.inputMonitoring = true;
    h.permissions.accessibility = true;
    setup->setupPermissionPolling();
    EXPECT_TRUE(state->accessibilityGranted());
    EXPECT_EQ(accessibility.liveObservers(), 1);
    EXPECT_FALSE(setup->permissionPolling().isPolling()) << "both granted at launch";
}

TEST_F(InputSetupTest, QuitStopsTheListenerAndTheMonitor)
{
    setup->setupKeyboardListener();
    state->hubExercise = HubExercise::timed;
    h.clock.runPending();
    EXPECT_TRUE(source->keyboardCaptured());
    setup->stopForQuit();
    EXPECT_FALSE(setup->keyboardListener()->isRunning());
    EXPECT_FALSE(setup->secureInputMonitor()->isRunning());
    EXPECT_FALSE(workspace.activated.hasSubscribers());
}
