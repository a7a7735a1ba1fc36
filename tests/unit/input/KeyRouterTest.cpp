#include "model/input/KeyRouter.h"
#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/input/KeySteps.h"
#include "model/input/KeyboardListener.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/tour/TourSettings.h"
#include "platform/fake/FakeInputEventSource.h"
#include "runtime/VirtualScheduler.h"
#include "support/FakeKeyNeighbours.h"
#include "support/RecordingListenerReceiver.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

// The whole route over the settings state, with the features it feeds as fakes that log every
// call; the settings state's writes go to the same log as they happen.
class KeyRouterTest : public ::testing::Test {
protected:
    KeyRouterTest()
    {
        // Both permissions, the tour finished; the coach, the counter, the typing bar, the caret
        // follow, the meters and the idle hide off.
        state->inputMonitoringGranted = true;
        state->accessibilityGranted = true;
        state->tourSettings().hasCompletedOnboarding = true;
        state->handsAndCoachSettings().homeRowCoachEnabled = false;
        state->placementSettings().followActiveTextField = false;
        state->metersTicking = false;
        router = std::make_unique<KeyRouter>(clock, *state);
        context.addRoute(*router, steps, context.toolInference);
        logWrites(state->ladderOnMap, "ladderOnMap");
        logWrites(state->leftShiftHeld, "leftShift");
        logWrites(state->rightShiftHeld, "rightShift");
        logWrites(state->showSettingsPanel, "settingsPanel");
        logWrites(state->metersTicking, "meters");
        writes += state->live.typedText.changes().sink(
            [this](const QString &text) { context.log << QStringLiteral("bar ") + text; });
    }

    void logWrites(Published<bool> &setting, const char *name)
    {
        writes += setting.changes().sink([this, name](const bool &value) {
            if (logging)
                context.log << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(value);
        });
    }
    // A setting the test changes itself, left out of the log.
    template<class T> void set(Published<T> &setting, std::type_identity_t<T> value)
    {
        logging = false;
        setting = value;
        logging = true;
    }

    KeyEvent key(
        std::uint16_t code, const QString &text, KeyModifiers modifiers = {}, bool repeat = false)
    {
        return KeyEvent::make(code, text, modifiers, clock.now(), repeat);
    }
    KeyEvent letterA(bool repeat = false) { return key(0, QStringLiteral("a"), {}, repeat); }
    KeyEvent escape() { return key(53, QStringLiteral("\x1b")); }
    KeyEvent returnKey(KeyModifiers m = {}) { return key(36, QStringLiteral("\r"), m); }

    // Only the lines of the log that start with one of the prefixes.
    QStringList routed(const QStringList &prefixes)
    {
        QStringList out;
        for (const QString &line : context.take()) {
            for (const QString &p : prefixes) {
                if (line.startsWith(p)) {
                    out << line;
                    break;
                }
            }
        }
        return out;
    }

    fingora::testing::AppStateHarness h;
    VirtualScheduler &clock = h.clock;
    std::unique_ptr<AppState> state = h.make();
    LiveKeyState &live = state->live;
    fingora::testing::FakeKeyNeighbours context;
    KeySteps steps {*state, context, context, context, context.coach, context, context, context};
    std::unique_ptr<KeyRouter> router;
    SubscriptionBag writes;
    bool logging = true;
};

} // namespace

TEST_F(KeyRouterTest, SecureInputLockDropsEveryKeyWithoutATrace)
{
    set(state->secureInputLock, SecureInputLock {SecureInputLock::Source::field, std::nullopt});
    set(state->inputSettings().typingBarMode, TypingBarMode::aboveKeyboard);
    set(state->placementSettings().followActiveTextField, true);
    set(state->handsAndCoachSettings().homeRowCoachEnabled, true);
    set(state->tourSettings().hasCompletedOnboarding, false);
    for (const KeyEvent &e : {letterA(), escape(), returnKey(), key(56, {})})
        router->handleKeyEvent(e);
    clock.advance(20);
    EXPECT_TRUE(context.log.isEmpty()) << context.log.join(u',').toStdString();
    EXPECT_FALSE(live.lastKeyEvent().has_value());
    EXPECT_FALSE(live.showFeedback());
    EXPECT_EQ(router->clickVisibilityGeneration(), 0u);
}

TEST_F(KeyRouterTest, StepsRunInTheirFixedOrder)
{
    set(state->tourSettings().hasCompletedOnboarding, false);
    set(state->handsAndCoachSettings().homeRowCoachEnabled, true);
    set(state->counterSettings().counterWindowEnabled, true);
    set(state->inputSettings().typingBarMode, TypingBarMode::aboveKeyboard);
    set(state->placementSettings().followActiveTextField, true);
    router->handleKeyEvent(letterA());
    EXPECT_EQ(context.take(),
        (QStringList {"tourUse", "tool A", "flow", "showKey", "coach", "stats A", "stroke 1 0",
            "meters=1", "counterScreen", "bar a", "caret", "autoHideActivity"}));
    EXPECT_EQ(router->clickVisibilityGeneration(), 1u);
    EXPECT_TRUE(live.showFeedback());
}

TEST_F(KeyRouterTest, TourActivityCountsOnlySingleCharactersWithBothPermissions)
{
    struct Case {
        QString text;
        bool repeat;
        bool permissions;
        bool presenting;
        bool counted;
    };
    const Case cases[] = {
        {QStringLiteral("a"), false, true, false, true},
        {QStringLiteral("é"), false, true, false, true}, // e and a combining accent: one character
        {QStringLiteral("😀"), false, true, false, true},
        {QStringLiteral("ab"), false, true, false, false},
        {QString(), false, true, false, false},
        {QStringLiteral("a"), true, true, false, false},
        {QStringLiteral("a"), false, false, false, false},
        {QStringLiteral("a"), false, true, true, false},
    };
    set(state->tourSettings().hasCompletedOnboarding, false);
    for (const Case &c : cases) {
        set(state->accessibilityGranted, c.permissions);
        context.presentingOnboarding = c.presenting;
        router->handleKeyEvent(key(0, c.text, {}, c.repeat));
        EXPECT_EQ(context.take().contains(QStringLiteral("tourUse")), c.counted)
            << c.text.toStdString();
    }
}

TEST_F(KeyRouterTest, SlowSecondPressOfALitKeyBlinks)
{
    router->handleKeyEvent(letterA());
    EXPECT_TRUE(live.showFeedback());
    clock.advance(0.5);
    const KeyEvent second = letterA();
    router->handleKeyEvent(second);
    EXPECT_FALSE(live.showFeedback()) << "dark between two slow presses";
    clock.advance(0.1);
    EXPECT_FALSE(live.showFeedback());
    clock.advance(0.01);
    EXPECT_TRUE(live.showFeedback());
    EXPECT_EQ(live.lastKeyEvent()->id, second.id);
    clock.advance(1.19);
    EXPECT_TRUE(live.showFeedback());
    clock.advance(0.01);
    EXPECT_FALSE(live.showFeedback()) << "lit for the feedback duration after the relight";
}

TEST_F(KeyRouterTest, FastRepeatStaysLitAndRestartsItsTimer)
{
    router->handleKeyEvent(letterA());
    int writes = 0;
    auto sub = live.showFeedback.subscribe([&](const bool &) { ++writes; });
    clock.advance(0.1); // 0.13 s or less: fast, no blink
    router->handleKeyEvent(letterA(true));
    EXPECT_EQ(writes, 0);
    clock.advance(1.19);
    EXPECT_TRUE(live.showFeedback()) << "the timer started again at the second press";
    clock.advance(0.01);
    EXPECT_FALSE(live.showFeedback());
}

TEST_F(KeyRouterTest, AHeldKeyStaysLitThroughItsFirstRepeat)
{
    router->handleKeyEvent(letterA());
    int writes = 0;
    auto sub = live.showFeedback.subscribe([&](const bool &) { ++writes; });
    clock.advance(0.66); // the repeat delay: as late as a slow second press
    router->handleKeyEvent(letterA(true));
    EXPECT_EQ(writes, 0) << "the held key went dark at its first repeat";
    clock.advance(1.19);
    EXPECT_TRUE(live.showFeedback()) << "the timer started again at the repeat";
}

TEST_F(KeyRouterTest, ANewerKeyDuringTheDarkMomentKeepsItsLight)
{
    router->handleKeyEvent(letterA());
    clock.advance(0.5);
    router->handleKeyEvent(letterA()); // dark, relight pending
    clock.advance(0.05);
    const KeyEvent s = key(1, QStringLiteral("s"));
    router->handleKeyEvent(s);
    clock.advance(0.1);
    EXPECT_EQ(live.lastKeyEvent()->id, s.id) << "the late relight of A does not take over";
    EXPECT_TRUE(live.showFeedback());
}

TEST_F(KeyRouterTest, ALockBeginningInTheDarkMomentKeepsTheKeyDark)
{
    router->handleKeyEvent(letterA());
    clock.advance(0.5);
    router->handleKeyEvent(letterA()); // dark, relight pending
    clock.advance(0.05);
    // A password field takes the focus.
    set(state->secureInputLock, SecureInputLock {SecureInputLock::Source::field, std::nullopt});
    clock.advance(0.1);
    EXPECT_FALSE(live.showFeedback()) << "the lock wins over the relight";
}

TEST_F(KeyRouterTest, RoutingByPracticeScreen)
{
    struct Case {
        HubExercise exercise;
        bool onMap;
        bool arcade;
        int keyCode; // 0 = A, 53 = Escape
        QStringList expected;
    };
    const QStringList chooser {"chooser"};
    const Case cases[] = {
        {HubExercise::chooser, true, false, 0, {"stats A", "stroke 1 0"}},
        {HubExercise::chooser, true, false, 53, {"stats ESCAPE", "stroke 1 0"}},
        {HubExercise::chooser, true, true, 0, {"arcade A"}},
        {HubExercise::ladder, false, false, 0, {"practice A"}},
        {HubExercise::ladder, true, false, 0, {}},
        {HubExercise::ladder, false, false, 53, {"cancelSkipTest", "ladderOnMap=1"}},
        {HubExercise::ladder, true, false, 53, chooser},
        {HubExercise::adaptive, true, false, 0, {"adaptive A"}},
        {HubExercise::adaptive, true, false, 53, chooser},
        {HubExercise::arcade, true, false, 53, {"arcade ESCAPE"}},
        {HubExercise::sushi, true, false, 0, {"sushi A"}},
        {HubExercise::fixedText, true, false, 53, {"fixedText ESCAPE"}},
        {HubExercise::timed, true, false, 0, {"timed A"}},
        {HubExercise::insights, true, false, 0, {}},
        {HubExercise::insights, true, false, 53, chooser},
    };
    const QStringList engines {"stats", "stroke", "arcade", "practice", "cancelSkipTest",
        "ladderOnMap", "chooser", "adaptive", "sushi", "fixedText", "timed"};
    for (const Case &c : cases) {
        set(state->hubExercise, c.exercise);
        set(state->ladderOnMap, c.onMap);
        set(state->arcadeActive, c.arcade);
        router->handleKeyEvent(c.keyCode == 53 ? escape() : letterA());
        EXPECT_EQ(routed(engines), c.expected)
            << "exercise " << static_cast<int>(c.exercise) << " key " << c.keyCode;
        // Auto-repeats reach no exercise and no statistics.
        router->handleKeyEvent(
            key(static_cast<std::uint16_t>(c.keyCode), QStringLiteral("x"), {}, true));
        EXPECT_TRUE(routed(engines).isEmpty());
    }
}

TEST_F(KeyRouterTest, StrokeUnitsFeedTheQuickTest)
{
    context.strokeUnits = 0; // a modifier press is counted but types nothing
    router->handleKeyEvent(key(56, {}));
    EXPECT_EQ(routed({"stats", "stroke"}), (QStringList {"stats SHIFT_L"}));
    context.strokeUnits = 1;
    router->handleKeyEvent(key(51, QStringLiteral("\b")));
    EXPECT_EQ(routed({"stats", "stroke"}), (QStringList {"stats BACKSPACE", "stroke 1 1"}));
}

TEST_F(KeyRouterTest, ShortcutKeysEndTheRouteEarly)
{
    using M = KeyModifiers;
    set(state->placementSettings().followActiveTextField, true);
    const QStringList tail {"spotlightDodge", "settingsPanel", "restoreDodge", "hideOverlay",
        "caret", "autoHideActivity", "restoreRoom", "hideForReturn"};

    router->handleKeyEvent(key(49, QStringLiteral(" "), M {M::command}));
    EXPECT_EQ(routed(tail), (QStringList {"spotlightDodge"})) << "no caret, no auto-hide";

    set(state->showSettingsPanel, true);
    router->handleKeyEvent(escape());
    EXPECT_EQ(routed(tail), (QStringList {"settingsPanel=0"}));
    context.dodging = true;
    router->handleKeyEvent(escape());
    EXPECT_EQ(routed(tail), (QStringList {"restoreDodge"}));
    context.dodging = false;
    router->handleKeyEvent(escape());
    EXPECT_EQ(routed(tail), (QStringList {"hideOverlay 1"}));

    router->handleKeyEvent(returnKey(M {M::shift}));
    EXPECT_EQ(routed(tail), (QStringList {"restoreDodge", "caret", "autoHideActivity"}))
        << "Shift-Return goes on";
    set(state->overlaySettings().autoHideWhenIdle, true);
    router->handleKeyEvent(returnKey());
    EXPECT_EQ(routed(tail), (QStringList {"restoreDodge", "restoreRoom", "hideForReturn"}));
}

TEST_F(KeyRouterTest, EscapeTypedIntoADialogOfTheSettingsLeavesThePanelOpen)
{
    const QStringList tail {"settingsPanel", "restoreDodge", "hideOverlay"};
    set(state->showSettingsPanel, true);
    state->settingsDialogKeys.opened();
    router->handleKeyEvent(escape());
    EXPECT_EQ(routed(tail), QStringList {}) << "the dialog closes alone";
    EXPECT_TRUE(state->showSettingsPanel());
    state->settingsDialogKeys.closed();
    clock.advance(SettingsDialogKeys::closingKeySeconds + 0.01);
    router->handleKeyEvent(escape());
    EXPECT_EQ(routed(tail), (QStringList {"settingsPanel=0"}));
}

TEST_F(KeyRouterTest, ReturnDismissal)
{
    struct Case {
        const char *what;
        bool autoHide, tracker, restores, shrunk, presenting, visible, editing, panel, hidden;
        QStringList expected;
    };
    const QStringList fade {"hideForReturn"};
    const QStringList restoreAndFade {"restoreRoom", "hideForReturn"};
    const Case cases[] = {
        {"auto-hide on", true, true, true, false, false, true, false, false, false, restoreAndFade},
        {"no tracker", true, false, false, false, false, true, false, false, false, fade},
        {"auto-hide off, nothing shrunk", false, true, true, false, false, true, false, false,
            false, {}},
        {"auto-hide off, windows shrunk", false, true, true, true, false, true, false, false, false,
            restoreAndFade},
        {"tour shown", true, true, true, true, true, true, false, false, false, {}},
        {"overlay off", true, true, true, false, false, false, false, false, false, {}},
        {"edit mode", true, true, true, false, false, true, true, false, false, {}},
        {"settings panel", true, true, true, false, false, true, false, true, false, {}},
        {"already hidden", true, true, true, false, false, true, false, false, true,
            {"restoreRoom"}},
        {"restore off", true, true, false, true, false, true, false, false, false, fade},
    };
    for (const Case &c : cases) {
        set(state->overlaySettings().autoHideWhenIdle, c.autoHide);
        context.tracker = c.tracker;
        set(state->placementSettings().makeRoomRestoreOnEnter, c.restores);
        context.shrunkWindows = c.shrunk;
        context.presentingOnboarding = c.presenting;
        set(state->overlaySettings().overlayVisible, c.visible);
        set(state->editMode, c.editing);
        set(state->showSettingsPanel, c.panel);
        context.autoHidden = c.hidden;
        context.take();
        steps.commandKeys.handleReturnHide();
        EXPECT_EQ(context.take(), c.expected) << c.what;
    }
}

TEST_F(KeyRouterTest, MetersStopTenSecondsAfterTheLastKeyUnlessATimedTestRuns)
{
    router->handleKeyEvent(letterA());
    EXPECT_TRUE(state->metersTicking());
    clock.advance(9.9);
    router->handleKeyEvent(key(1, QStringLiteral("s")));
    clock.advance(9.9);
    EXPECT_TRUE(state->metersTicking());
    state->typingTest.phase = TypingTest::Phase {TypingTest::Phase::running};
    clock.advance(15);
    EXPECT_TRUE(state->metersTicking()) << "postponed in 10 s steps while the test runs";
    state->typingTest.phase = TypingTest::Phase {};
    clock.advance(10);
    EXPECT_FALSE(state->metersTicking());
}

// The meters are live at launch; a counter left open with nothing typed must not tick forever.
TEST(KeyRouterMeters, LiveAtLaunchTheyStopTenSecondsLaterWithoutAKey)
{
    fingora::testing::AppStateHarness h;
    auto state = h.make();
    state->metersTicking = true;
    h.clock.runPending();
    KeyRouter router {h.clock, *state};
    h.clock.advance(9.9);
    EXPECT_TRUE(state->metersTicking());
    h.clock.advance(0.2);
    EXPECT_FALSE(state->metersTicking());
    EXPECT_EQ(h.clock.pendingCount(), 0u);
}

TEST_F(KeyRouterTest, CounterScreenIsCheckedAtMostEveryThreeSeconds)
{
    set(state->counterSettings().counterWindowEnabled, true);
    for (int i = 0; i < 10; ++i) {
        router->handleKeyEvent(letterA());
        clock.advance(1.0);
    }
    EXPECT_EQ(routed({"counterScreen"}).size(), 3) << "at 0 s, 3.x s and 7 s";
    set(state->hubOpen, true);
    clock.advance(5);
    router->handleKeyEvent(letterA());
    EXPECT_TRUE(routed({"counterScreen"}).isEmpty());
}

TEST_F(KeyRouterTest, ShiftFlagsAreCopiedFromTheListenerWhenTheyDiffer)
{
    fingora::testing::RecordingListenerReceiver receiver;
    KeyboardListener listener(clock, nullptr, receiver);
    router->setKeyboardListener(&listener);
    router->handleKeyEvent(letterA());
    EXPECT_TRUE(routed({"leftShift", "rightShift"}).isEmpty());
    listener.setRightShiftHeld(true);
    router->handleKeyEvent(letterA());
    router->handleKeyEvent(letterA());
    EXPECT_EQ(routed({"leftShift", "rightShift"}), (QStringList {"rightShift=1"}));
}

TEST_F(KeyRouterTest, TextProducingKeys)
{
    using M = KeyModifiers;
    struct Case {
        std::uint16_t code;
        const char *text;
        KeyModifiers modifiers;
        bool producing;
    };
    const Case cases[] = {
        {0, "a", {}, true}, {0, "A", M {M::shift}, true}, {0, "a", M {M::command}, false},
        {49, " ", {}, false}, {36, "\r", {}, false}, {51, "\b", {}, false}, {56, "", {}, false},
        {57, "", {}, false}, {122, "", {}, false}, {111, "", {}, false}, {123, "", {}, false},
        {18, "1", {}, true},
        {105, "", {}, true}, // F13 has no name of its own: "UNKNOWN" is not in the list
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KeyRouter::isTextProducingKey(
                      KeyEvent::make(c.code, QString::fromUtf8(c.text), c.modifiers, Date {})),
            c.producing)
            << "key " << c.code;
    }
}

TEST(KeyRouterToolKeys, ExactNamesOnly)
{
    EXPECT_EQ(KeyRouter::toolKeyCode(QStringLiteral("A")), 0);
    EXPECT_EQ(KeyRouter::toolKeyCode(QStringLiteral("B")), 11);
    EXPECT_EQ(KeyRouter::toolKeyCode(QStringLiteral("P")), 35);
    EXPECT_EQ(KeyRouter::toolKeyCode(QStringLiteral("V")), 9);
    EXPECT_EQ(KeyRouter::toolKeyCode(QStringLiteral("a")), std::nullopt);
    EXPECT_EQ(KeyRouter::toolKeyCode(QStringLiteral("AB")), std::nullopt);
}
