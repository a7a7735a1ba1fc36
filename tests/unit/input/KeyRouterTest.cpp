#include "model/input/KeyRouter.h"
#include "model/core/VirtualScheduler.h"
#include "model/input/KeyboardListener.h"
#include "platform/fake/FakeInputEventSource.h"
#include "platform/fake/FakeKeyRoutingContext.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

class KeyRouterTest : public ::testing::Test {
protected:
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

    VirtualScheduler clock;
    LiveKeyState live;
    FakeKeyRoutingContext context;
    KeyRouter router {clock, live, context};
};

} // namespace

TEST_F(KeyRouterTest, SecureInputLockDropsEveryKeyWithoutATrace)
{
    context.locked = true;
    context.typingBar = TypingBarMode::aboveKeyboard;
    context.followField = true;
    context.coachEnabled = true;
    context.onboardingCompleted = false;
    for (const KeyEvent &e : {letterA(), escape(), returnKey(), key(56, {})})
        router.handleKeyEvent(e);
    clock.advance(20);
    EXPECT_TRUE(context.log.isEmpty()) << context.log.join(u',').toStdString();
    EXPECT_FALSE(live.lastKeyEvent().has_value());
    EXPECT_FALSE(live.showFeedback());
    EXPECT_EQ(router.clickVisibilityGeneration(), 0u);
}

TEST_F(KeyRouterTest, StepsRunInTheirFixedOrder)
{
    context.onboardingCompleted = false;
    context.coachEnabled = true;
    context.counterEnabled = true;
    context.typingBar = TypingBarMode::aboveKeyboard;
    context.followField = true;
    router.handleKeyEvent(letterA());
    EXPECT_EQ(context.take(),
        (QStringList {"tourUse", "tool A", "flow", "showKey", "coach", "stats A", "stroke 1 0", "meters=1",
            "counterScreen", "bar a", "caret", "autoHideActivity"}));
    EXPECT_EQ(router.clickVisibilityGeneration(), 1u);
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
    context.onboardingCompleted = false;
    for (const Case &c : cases) {
        context.accessibility = c.permissions;
        context.presentingOnboarding = c.presenting;
        router.handleKeyEvent(key(0, c.text, {}, c.repeat));
        EXPECT_EQ(context.take().contains(QStringLiteral("tourUse")), c.counted)
            << c.text.toStdString();
    }
}

TEST_F(KeyRouterTest, SlowSecondPressOfALitKeyBlinks)
{
    router.handleKeyEvent(letterA());
    EXPECT_TRUE(live.showFeedback());
    clock.advance(0.5);
    const KeyEvent second = letterA();
    router.handleKeyEvent(second);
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
    router.handleKeyEvent(letterA());
    int writes = 0;
    auto sub = live.showFeedback.subscribe([&](const bool &) { ++writes; });
    clock.advance(0.1); // 0.13 s or less: fast, no blink
    router.handleKeyEvent(letterA(true));
    EXPECT_EQ(writes, 0);
    clock.advance(1.19);
    EXPECT_TRUE(live.showFeedback()) << "the timer started again at the second press";
    clock.advance(0.01);
    EXPECT_FALSE(live.showFeedback());
}

TEST_F(KeyRouterTest, ANewerKeyDuringTheDarkMomentKeepsItsLight)
{
    router.handleKeyEvent(letterA());
    clock.advance(0.5);
    router.handleKeyEvent(letterA()); // dark, relight pending
    clock.advance(0.05);
    const KeyEvent s = key(1, QStringLiteral("s"));
    router.handleKeyEvent(s);
    clock.advance(0.1);
    EXPECT_EQ(live.lastKeyEvent()->id, s.id) << "the late relight of A does not take over";
    EXPECT_TRUE(live.showFeedback());
}

TEST_F(KeyRouterTest, ALockBeginningInTheDarkMomentKeepsTheKeyDark)
{
    router.handleKeyEvent(letterA());
    clock.advance(0.5);
    router.handleKeyEvent(letterA()); // dark, relight pending
    clock.advance(0.05);
    context.locked = true; // a password field takes the focus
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
        context.exercise = c.exercise;
        context.onMap = c.onMap;
        context.arcadeIsActive = c.arcade;
        router.handleKeyEvent(c.keyCode == 53 ? escape() : letterA());
        EXPECT_EQ(routed(engines), c.expected)
            << "exercise " << static_cast<int>(c.exercise) << " key " << c.keyCode;
        // Auto-repeats reach no exercise and no statistics.
        router.handleKeyEvent(
            key(static_cast<std::uint16_t>(c.keyCode), QStringLiteral("x"), {}, true));
        EXPECT_TRUE(routed(engines).isEmpty());
    }
}

TEST_F(KeyRouterTest, StrokeUnitsFeedTheQuickTest)
{
    context.strokeUnits = 0; // a modifier press is counted but types nothing
    router.handleKeyEvent(key(56, {}));
    EXPECT_EQ(routed({"stats", "stroke"}), (QStringList {"stats SHIFT_L"}));
    context.strokeUnits = 1;
    router.handleKeyEvent(key(51, QStringLiteral("\b")));
    EXPECT_EQ(routed({"stats", "stroke"}), (QStringList {"stats BACKSPACE", "stroke 1 1"}));
}

TEST_F(KeyRouterTest, ShortcutKeysEndTheRouteEarly)
{
    using M = KeyModifiers;
    context.followField = true;
    const QStringList tail {"spotlightDodge", "settingsPanel", "restoreDodge", "hideOverlay",
        "caret", "autoHideActivity", "restoreRoom", "fadeOut"};

    router.handleKeyEvent(key(49, QStringLiteral(" "), M {M::command}));
    EXPECT_EQ(routed(tail), (QStringList {"spotlightDodge"})) << "no caret, no auto-hide";

    context.settingsPanel = true;
    router.handleKeyEvent(escape());
    EXPECT_EQ(routed(tail), (QStringList {"settingsPanel=0"}));
    context.dodging = true;
    router.handleKeyEvent(escape());
    EXPECT_EQ(routed(tail), (QStringList {"restoreDodge"}));
    context.dodging = false;
    router.handleKeyEvent(escape());
    EXPECT_EQ(routed(tail), (QStringList {"hideOverlay 1"}));

    router.handleKeyEvent(returnKey(M {M::shift}));
    EXPECT_EQ(routed(tail), (QStringList {"restoreDodge", "caret", "autoHideActivity"}))
        << "Shift-Return goes on";
    context.autoHide = true;
    router.handleKeyEvent(returnKey());
    EXPECT_EQ(routed(tail), (QStringList {"restoreDodge", "restoreRoom", "fadeOut 0.26"}));
}

TEST_F(KeyRouterTest, EscapeTypedIntoADialogOfTheSettingsLeavesThePanelOpen)
{
    const QStringList tail {"settingsPanel", "restoreDodge", "hideOverlay"};
    context.settingsPanel = true;
    context.settingsDialogKey = true;
    router.handleKeyEvent(escape());
    EXPECT_EQ(routed(tail), QStringList {}) << "the dialog closes alone";
    EXPECT_TRUE(context.settingsPanel);
    context.settingsDialogKey = false;
    router.handleKeyEvent(escape());
    EXPECT_EQ(routed(tail), (QStringList {"settingsPanel=0"}));
}

TEST_F(KeyRouterTest, ReturnDismissal)
{
    struct Case {
        const char *what;
        bool autoHide, tracker, restores, shrunk, presenting, visible, editing, panel, hidden;
        QStringList expected;
    };
    const QStringList fade {"cancelAutoHide", "autoHidden=1", "fadeOut 0.26"};
    const QStringList restoreAndFade {
        "restoreRoom", "cancelAutoHide", "autoHidden=1", "fadeOut 0.26"};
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
        context.autoHide = c.autoHide;
        context.tracker = c.tracker;
        context.restoresOnEnter = c.restores;
        context.shrunkWindows = c.shrunk;
        context.presentingOnboarding = c.presenting;
        context.overlayShown = c.visible;
        context.editing = c.editing;
        context.settingsPanel = c.panel;
        context.autoHidden = c.hidden;
        context.take();
        router.handleReturnHide();
        EXPECT_EQ(context.take(), c.expected) << c.what;
    }
}

TEST_F(KeyRouterTest, MetersStopTenSecondsAfterTheLastKeyUnlessATimedTestRuns)
{
    router.handleKeyEvent(letterA());
    EXPECT_TRUE(context.meters);
    clock.advance(9.9);
    router.handleKeyEvent(key(1, QStringLiteral("s")));
    clock.advance(9.9);
    EXPECT_TRUE(context.meters);
    context.testInProgress = true;
    clock.advance(15);
    EXPECT_TRUE(context.meters) << "postponed in 10 s steps while the test runs";
    context.testInProgress = false;
    clock.advance(10);
    EXPECT_FALSE(context.meters);
}

// The meters are live at launch; a counter left open with nothing typed must not tick forever.
TEST(KeyRouterMeters, LiveAtLaunchTheyStopTenSecondsLaterWithoutAKey)
{
    VirtualScheduler clock;
    LiveKeyState live;
    FakeKeyRoutingContext context;
    context.meters = true;
    KeyRouter router {clock, live, context};
    clock.advance(9.9);
    EXPECT_TRUE(context.meters);
    clock.advance(0.2);
    EXPECT_FALSE(context.meters);
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST_F(KeyRouterTest, CounterScreenIsCheckedAtMostEveryThreeSeconds)
{
    context.counterEnabled = true;
    for (int i = 0; i < 10; ++i) {
        router.handleKeyEvent(letterA());
        clock.advance(1.0);
    }
    EXPECT_EQ(routed({"counterScreen"}).size(), 3) << "at 0 s, 3.x s and 7 s";
    context.hubIsOpen = true;
    clock.advance(5);
    router.handleKeyEvent(letterA());
    EXPECT_TRUE(routed({"counterScreen"}).isEmpty());
}

TEST_F(KeyRouterTest, ShiftFlagsAreCopiedFromTheListenerWhenTheyDiffer)
{
    KeyboardListener listener(clock, nullptr, [](const KeyEvent &) {});
    router.setKeyboardListener(&listener);
    router.handleKeyEvent(letterA());
    EXPECT_TRUE(routed({"leftShift", "rightShift"}).isEmpty());
    listener.setRightShiftHeld(true);
    router.handleKeyEvent(letterA());
    router.handleKeyEvent(letterA());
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
