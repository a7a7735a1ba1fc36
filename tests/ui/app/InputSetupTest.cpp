#include "app/InputSetup.h"
#include "model/input/KeySteps.h"
#include "model/practice/StatePracticeEngines.h"
#include "platform/fake/FakeInputEventSource.h"
#include "platform/fake/FakeSecureInputSources.h"
#include "support/FakeKeyNeighbours.h"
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
        neighbours.addRoute(router, steps, steps.toolInference);
        setup = std::make_unique<InputSetup>(
            h.clock, *state, router, neighbours, neighbours, neighbours, std::move(backends));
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
    // The features the keys and the listener reach, with one log of every call.
    fingora::testing::FakeKeyNeighbours neighbours;
    QStringList &log = neighbours.log;
    // The settings state's own engines: the statistics count the keys routed.
    StatePracticeEngines engines {*state};
    KeySteps steps {
        *state, neighbours, neighbours, neighbours, neighbours.coach, engines, neighbours, neighbours};
    KeyRouter router {h.clock, *state};
    std::unique_ptr<InputSetup> setup;
};

} // namespace

TEST_F(InputSetupTest, KeysReachTheNeighboursAlongTheRoute)
{
    setup->setupKeyboardListener();
    ASSERT_NE(setup->keyboardListener(), nullptr);
    EXPECT_EQ(state->keyboardListener, setup->keyboardListener());
    settle();
    push(0, QStringLiteral("a"));
    push(53, QStringLiteral("\x1b"));
    EXPECT_EQ(log.filter(QStringLiteral("hideOverlay")), (QStringList {"hideOverlay 1"}));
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
    // The tour hears its keyboard slot as the listener starts, keys or none.
    QStringList reached = log;
    reached.removeAll(QStringLiteral("slot -1"));
    EXPECT_TRUE(reached.isEmpty()) << reached.join(u',').toStdString();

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
