#include "model/input/ListenerWiring.h"
#include "model/input/InputSettings.h"
#include "model/input/KeySteps.h"
#include "model/practice/StatePracticeEngines.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "platform/fake/FakeInputEventSource.h"
#include "platform/fake/FakeSecureInputSources.h"
#include "support/FakeKeyNeighbours.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::EventFlags;

namespace {

RawInputEvent keyDown(std::int64_t code, std::uint64_t flags, const QString &text)
{
    RawInputEvent e;
    e.type = RawEventType::KeyDown;
    e.keyCode = code;
    e.flags = flags;
    e.characters = text;
    return e;
}

RawInputEvent flagsChanged(std::int64_t code, std::uint64_t flags)
{
    RawInputEvent e;
    e.type = RawEventType::FlagsChanged;
    e.keyCode = code;
    e.flags = flags;
    return e;
}

class ListenerWiringTest : public ::testing::Test {
protected:
    ListenerWiringTest()
    {
        monitor.setOwnProcessId(ownPid);
        routing.addRoute(router, steps, steps.toolInference);
        listener = wiring.setupKeyboardListener({[this]() -> std::unique_ptr<InputEventSource> {
                                                     auto s
                                                         = std::make_unique<FakeInputEventSource>();
                                                     source = s.get();
                                                     return s;
                                                 },
            {}, nullptr});
        settle(); // the subscriptions' first deliveries and the monitor's first answer
        routing.log.clear();
    }
    ~ListenerWiringTest() override { accessibility.holdAnswers(false); }
    void push(const RawInputEvent &e)
    {
        source->push(e);
        h.clock.runPending();
    }
    // Lets the monitor's accessibility reads answer and delivers everything queued.
    void settle()
    {
        h.clock.runPending();
        monitor.flushAccessibilityReads();
        h.clock.runPending();
    }

    static constexpr std::int32_t ownPid = 4242;
    fingora::testing::AppStateHarness h;
    std::unique_ptr<AppState> state = h.make();
    // The features the wiring and the route feed, recorded, but for the settings state's own
    // engines (the statistics count the keys).
    fingora::testing::FakeKeyNeighbours routing;
    StatePracticeEngines engines {*state};
    KeySteps steps {*state, routing, routing, routing, routing.coach, engines, routing, routing};
    KeyRouter router {h.clock, *state};
    FakeSecureEventInput secureInput;
    FakeFrontApplication workspace;
    FakeAccessibilityFocus accessibility;
    SecureInputMonitor monitor {h.clock, secureInput, workspace, accessibility};
    FakeInputEventSource *source = nullptr;
    std::unique_ptr<KeyboardListener> listener;
    // Goes before the listener.
    ListenerWiring wiring {h.clock, *state, router, monitor, routing, routing, routing};
};

} // namespace

TEST_F(ListenerWiringTest, KeysReachTheRouterAndModifiersTheLiveState)
{
    ASSERT_TRUE(listener->isRunning());
    EXPECT_EQ(state->keyboardListener, listener.get());
    push(flagsChanged(56, shift | deviceLeftShift));
    push(keyDown(0, shift | deviceLeftShift, QStringLiteral("A")));
    EXPECT_EQ(state->live.activeModifiers(), ActiveModifiers {ActiveModifiers::shift});
    EXPECT_EQ(state->live.heldModifierKeys(), QSet<QString> {QStringLiteral("SHIFT_L")});
    ASSERT_TRUE(state->live.lastKeyEvent());
    EXPECT_EQ(state->live.lastKeyEvent()->characters, QStringLiteral("A"));
    EXPECT_TRUE(state->live.showFeedback());
    EXPECT_TRUE(state->leftShiftHeld()) << "the router copied the listener's Shift flag";
    EXPECT_EQ(state->statistics.totalKeyPresses(), 2);
}

TEST_F(ListenerWiringTest, SecureInputBlanksTheDisplayAndDropsKeys)
{
    push(flagsChanged(56, shift | deviceLeftShift));
    push(keyDown(0, shift | deviceLeftShift, QStringLiteral("A")));
    const SecureInputLock lock {SecureInputLock::Source::field, QStringLiteral("Terminal")};
    monitor.setLock(lock);
    EXPECT_EQ(state->secureInputLock(), lock);
    EXPECT_FALSE(state->live.showFeedback());
    EXPECT_TRUE(state->live.heldModifierKeys().isEmpty());
    EXPECT_TRUE(state->live.activeModifiers().isEmpty());
    const qint64 counted = state->statistics.totalKeyPresses();

    push(flagsChanged(59, shift | control | deviceLeftShift | deviceLeftControl));
    push(keyDown(1, shift | control | deviceLeftShift | deviceLeftControl, QStringLiteral("s")));
    EXPECT_TRUE(state->live.activeModifiers().isEmpty()) << "modifiers show as none";
    EXPECT_TRUE(state->live.heldModifierKeys().isEmpty()) << "held keys show as none";
    EXPECT_FALSE(state->live.showFeedback());
    EXPECT_EQ(state->live.lastKeyEvent()->characters, QStringLiteral("A"));
    EXPECT_EQ(state->statistics.totalKeyPresses(), counted) << "nothing counted";

    monitor.setLock(std::nullopt);
    EXPECT_EQ(state->secureInputLock(), std::nullopt);
    push(keyDown(2, 0, QStringLiteral("d")));
    EXPECT_EQ(state->live.lastKeyEvent()->characters, QStringLiteral("d"));
}

TEST_F(ListenerWiringTest, ALockClearsTheTypingBar)
{
    state->inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    push(keyDown(35, 0, QStringLiteral("p")));
    push(keyDown(0, 0, QStringLiteral("a")));
    ASSERT_EQ(state->live.typedText(), QStringLiteral("pa"));
    // The first characters of a password were typed before the lock was known.
    monitor.setLock(SecureInputLock {SecureInputLock::Source::field, QStringLiteral("Login")});
    EXPECT_EQ(state->live.typedText(), QString());

    monitor.setLock(std::nullopt);
    push(keyDown(1, 0, QStringLiteral("s")));
    EXPECT_EQ(state->live.typedText(), QStringLiteral("s"));
}

TEST_F(ListenerWiringTest, KeysTypedWhileTheNewlyFocusedFieldIsCheckedLeaveNoTrace)
{
    const RunningApplication browser {40, QStringLiteral("firefox"), QStringLiteral("Firefox")};
    workspace.activate(browser);
    settle();
    state->inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    push(keyDown(0, 0, QStringLiteral("a")));
    ASSERT_EQ(state->live.typedText(), QStringLiteral("a"));
    const qint64 counted = state->statistics.totalKeyPresses();

    // A password manager focuses the login field and types at once, long before the slow
    // application has said what the field is.
    accessibility.setSecure(browser.pid, true);
    accessibility.holdAnswers(true);
    accessibility.focusChanged();
    push(flagsChanged(56, shift | deviceLeftShift));
    push(keyDown(1, shift | deviceLeftShift, QStringLiteral("S")));
    push(flagsChanged(56, 0));
    push(keyDown(14, 0, QStringLiteral("e")));
    EXPECT_EQ(state->statistics.totalKeyPresses(), counted) << "nothing counted";
    EXPECT_EQ(state->live.typedText(), QStringLiteral("a")) << "nothing typed into the bar";
    EXPECT_EQ(state->live.lastKeyEvent()->characters, QStringLiteral("a")) << "nothing lit";
    EXPECT_TRUE(state->live.heldModifierKeys().isEmpty());
    EXPECT_TRUE(state->live.activeModifiers().isEmpty());

    accessibility.holdAnswers(false);
    settle();
    EXPECT_EQ(state->secureInputLock(),
        (SecureInputLock {SecureInputLock::Source::field, QStringLiteral("Firefox")}));

    // The focus moves to a normal field: keys flow again once that is known.
    accessibility.setSecure(browser.pid, false);
    accessibility.focusChanged();
    settle();
    push(keyDown(2, 0, QStringLiteral("d")));
    EXPECT_EQ(state->live.lastKeyEvent()->characters, QStringLiteral("d"));
    EXPECT_EQ(state->statistics.totalKeyPresses(), counted + 1);
}

TEST_F(ListenerWiringTest, KeysOfAnApplicationWithoutATreeLightAndCountButAreNotEchoed)
{
    // A password field there could not be seen, so its text never reaches the typing bar.
    const RunningApplication game {50, QStringLiteral("wine"), QStringLiteral("Wine")};
    accessibility.setAnswer(game.pid, FocusedField::noTree);
    workspace.activate(game);
    settle();
    state->inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    const qint64 counted = state->statistics.totalKeyPresses();
    push(keyDown(0, 0, QStringLiteral("a")));
    ASSERT_TRUE(state->live.lastKeyEvent());
    EXPECT_EQ(state->live.lastKeyEvent()->characters, QStringLiteral("a"));
    EXPECT_EQ(state->statistics.totalKeyPresses(), counted + 1);
    EXPECT_EQ(state->live.typedText(), QString());
}

TEST_F(ListenerWiringTest, CaptureModeFollowsThePracticeScreenOneTurnLater)
{
    h.clock.runPending();
    EXPECT_FALSE(listener->captureMode());
    state->hubExercise = HubExercise::adaptive;
    EXPECT_FALSE(listener->captureMode());
    h.clock.runPending();
    EXPECT_TRUE(listener->captureMode());
    EXPECT_TRUE(source->keyboardCaptured());
    state->hubExercise = HubExercise::chooser;
    h.clock.runPending();
    EXPECT_FALSE(listener->captureMode());
}

TEST_F(ListenerWiringTest, ToggleChordFollowsTheSettingAtOnceAndTheMenuAfter)
{
    EXPECT_EQ(listener->toggleHotkey(), state->shortcutSettings().toggleHotkey());
    h.clock.runPending();
    routing.log.clear();
    state->shortcutSettings().toggleHotkey = ToggleHotkey::cmdShiftO;
    EXPECT_EQ(listener->toggleHotkey(), ToggleHotkey::cmdShiftO) << "for the very next key";
    EXPECT_EQ(source->swallowedChord(), (KeyChord {31, command | shift}));
    EXPECT_TRUE(routing.log.isEmpty());
    h.clock.runPending();
    EXPECT_EQ(routing.log, (QStringList {"statusMenu", "snoozeMenu"}));

    routing.log.clear();
    push(keyDown(31, command | shift, QStringLiteral("o")));
    EXPECT_EQ(routing.log, (QStringList {"toggle 1"}));
}

TEST_F(ListenerWiringTest, ReservationFollowsTheSetting)
{
    EXPECT_TRUE(listener->reserveRightCommandForDictation());
    state->shortcutSettings().reserveRightCommandForDictation = false;
    EXPECT_FALSE(listener->reserveRightCommandForDictation());
}

TEST_F(ListenerWiringTest, ClicksEndADodgeBeforeTheyAreJudged)
{
    RawInputEvent click;
    click.type = RawEventType::MouseDown;
    click.button = MouseButton::Left;
    routing.log.clear();
    push(click);
    EXPECT_EQ(routing.log, (QStringList {"endDodge", "clickForAutoHide"}));

    RawInputEvent drag = click;
    drag.type = RawEventType::MouseDragged;
    push(drag);
    EXPECT_TRUE(state->live.isDragging());
}

TEST_F(ListenerWiringTest, TourKeyboardSlotReachesTheDelegateOnTheMainQueue)
{
    h.clock.runPending();
    routing.log.clear();
    state->onboardingKeyboardSlot = 2;
    EXPECT_TRUE(routing.log.isEmpty());
    h.clock.runPending();
    EXPECT_EQ(routing.log, (QStringList {"slot 2"}));
}

TEST_F(ListenerWiringTest, AModifierHeldWhileTheFieldIsCheckedShowsOnceTheCheckEnds)
{
    // Shift goes down while the newly focused element is still being read, and stays down.
    struct Case {
        FocusedField answer;
        bool shows;
    };
    const Case cases[] = {{FocusedField::plain, true}, {FocusedField::password, false}};
    const RunningApplication editor {60, QStringLiteral("gedit"), QStringLiteral("Editor")};
    workspace.activate(editor);
    settle();
    push(keyDown(0, 0, QStringLiteral("a")));
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.answer));
        accessibility.setAnswer(editor.pid, c.answer);
        accessibility.holdAnswers(true);
        accessibility.focusChanged();
        const QUuid typedBefore = state->live.lastKeyEvent()->id;
        push(flagsChanged(56, shift | deviceLeftShift));
        push(keyDown(1, shift | deviceLeftShift, QStringLiteral("S")));
        ASSERT_TRUE(state->live.activeModifiers().isEmpty());
        ASSERT_TRUE(state->live.heldModifierKeys().isEmpty());

        accessibility.holdAnswers(false);
        settle();
        EXPECT_EQ(state->live.activeModifiers(),
            c.shows ? ActiveModifiers {ActiveModifiers::shift} : ActiveModifiers {});
        EXPECT_EQ(state->live.heldModifierKeys(),
            c.shows ? QSet<QString> {QStringLiteral("SHIFT_L")} : QSet<QString> {});
        EXPECT_EQ(state->live.lastKeyEvent()->id == typedBefore, !c.shows)
            << "the key typed during the check lights only once a plain field is known";

        push(flagsChanged(56, 0));
        accessibility.setAnswer(editor.pid, FocusedField::plain);
        accessibility.focusChanged();
        settle();
    }
}

TEST_F(ListenerWiringTest, AModifierStillHeldWhenALockEndsShows)
{
    monitor.setLock(SecureInputLock {SecureInputLock::Source::system, QStringLiteral("Lock")});
    push(flagsChanged(59, control | deviceLeftControl));
    push(keyDown(1, control | deviceLeftControl, QStringLiteral("s")));
    ASSERT_TRUE(state->live.activeModifiers().isEmpty());

    monitor.setLock(std::nullopt);
    EXPECT_EQ(state->live.activeModifiers(), ActiveModifiers {ActiveModifiers::control});
    EXPECT_EQ(state->live.heldModifierKeys(), QSet<QString> {QStringLiteral("CONTROL_L")});
    EXPECT_FALSE(state->live.showFeedback()) << "the key typed under the lock stays dark";
}

TEST_F(ListenerWiringTest, KeysTypedAfterAFocusMoveWaitForTheFocusedElementToBeReadAgain)
{
    // The application reports its new focus only after the keys typed into it, as a busy one
    // does after a password manager's Tab and typing: the keys go by a fresh read alone.
    RawInputEvent click;
    click.type = RawEventType::MouseDown;
    click.button = MouseButton::Left;
    RawInputEvent ownClick = click; // in one of the program's own windows (the practice hub)
    ownClick.targetPid = ownPid;
    const RawInputEvent tab = keyDown(48, 0, QStringLiteral("\t"));
    const RawInputEvent enter = keyDown(36, 0, QStringLiteral("\r"));
    struct Case {
        const char *name;
        RawInputEvent cause;
        FocusedField answer;
        bool slow; // the read answers after the keys' waiting time is up
        bool movesAgain; // another Tab follows the first key
        QString shown; // the keys lit, counted and echoed after the cause
    };
    const Case cases[] = {
        {"tab into a plain field", tab, FocusedField::plain, false, false, QStringLiteral("xy")},
        {"tab into a password field", tab, FocusedField::password, false, false, {}},
        {"return into a password field", enter, FocusedField::password, false, false, {}},
        {"click into a password field", click, FocusedField::password, false, false, {}},
        {"read fails", tab, FocusedField::unreachable, false, false, {}},
        {"focus cannot be told", tab, FocusedField::unknown, false, false, {}},
        {"read too slow", tab, FocusedField::plain, true, false, {}},
        // Nothing there can take a secret: the keys need no read.
        {"click in an own window, read too slow", ownClick, FocusedField::plain, true, false,
            QStringLiteral("xy")},
        // The keys before the second Tab went to a field no read described.
        {"tab again", tab, FocusedField::plain, false, true, QStringLiteral("y")},
    };
    const RunningApplication editor {70, QStringLiteral("gedit"), QStringLiteral("Editor")};
    workspace.activate(editor);
    state->inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        accessibility.setAnswer(editor.pid, FocusedField::plain);
        accessibility.focusChanged();
        settle();
        ASSERT_FALSE(monitor.holdsKeys());
        state->live.typedText = QString();
        const qint64 counted = state->statistics.totalKeyPresses();
        const qint64 causeCounts = c.cause.type == RawEventType::KeyDown ? 1 : 0;

        accessibility.holdAnswers(true);
        push(c.cause);
        accessibility.setAnswer(editor.pid, c.answer);
        push(keyDown(7, 0, QStringLiteral("x")));
        if (c.movesAgain)
            push(tab);
        push(keyDown(16, 0, QStringLiteral("y")));
        accessibility.focusChanged(); // the notice comes after the keys
        if (c.slow)
            h.clock.advance(SecureInputMonitor::holdLimitSeconds + 0.1);
        accessibility.holdAnswers(false);
        settle();

        EXPECT_EQ(state->statistics.totalKeyPresses() - counted, causeCounts + c.shown.size())
            << "keys counted";
        const QString echoed = state->live.typedText();
        EXPECT_EQ(echoed.contains(u'x'), c.shown.contains(u'x')) << echoed.toStdString();
        EXPECT_EQ(echoed.contains(u'y'), c.shown.contains(u'y')) << echoed.toStdString();
        const QString lit = state->live.lastKeyEvent()->characters;
        EXPECT_EQ(lit == QStringLiteral("y"), !c.shown.isEmpty()) << "lit: " << lit.toStdString();
    }
}

TEST_F(ListenerWiringTest, WhatKeepsKeysFromBeingReadFoundAfterTheStartReachesTheConsole)
{
    ::testing::internal::CaptureStderr();
    h.permissions.inputMonitoring = false;
    h.permissions.missingKeyInput = KeyInputGap::noSeat;
    state->refreshPermissions();
    h.clock.runPending();
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("⚠️ Ingen tastetilgang: innloggingsøkten sitter ved intet sete"),
        std::string::npos)
        << out;
}
