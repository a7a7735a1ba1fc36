#include "model/input/KeyboardListener.h"
#include "platform/fake/FakeInputEventSource.h"
#include "platform/fake/FakeProcessList.h"
#include "runtime/VirtualScheduler.h"
#include "support/RecordingListenerReceiver.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace fingora;
using namespace fingora::EventFlags;

namespace keyboard_listener_test {

namespace {

RawInputEvent keyDown(
    std::int64_t code, std::uint64_t flags = 0, const QString &text = {}, bool repeat = false)
{
    RawInputEvent e;
    e.type = RawEventType::KeyDown;
    e.keyCode = code;
    e.flags = flags;
    e.characters = text;
    e.isAutorepeat = repeat;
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

RawInputEvent mouse(RawEventType type, MouseButton button, QPointF at = {}, std::int32_t pid = 0)
{
    RawInputEvent e;
    e.type = type;
    e.button = button;
    e.location = at;
    e.targetPid = pid;
    return e;
}

QString names(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list.join(QLatin1Char(','));
}

// Whether keys can be read, as a test says.
struct ScriptedKeyInput : KeyInputAccess {
    KeyInputGap keyInputGap() const override { return gap; }
    KeyInputGap gap = KeyInputGap::none;
};

// A listener on a scripted source, recording every hand-off in the order it arrives.
class ListenerTest : public ::testing::Test {
protected:
    ListenerTest()
    {
        listener = std::make_unique<KeyboardListener>(
            clock,
            [this]() -> std::unique_ptr<InputEventSource> {
                ++created;
                auto s = std::make_unique<FakeInputEventSource>();
                s->setFailStart(failNextStart);
                s->setReenableWorks(reenableWorks);
                source = s.get();
                return s;
            },
            receiver);
        listener->setKeyInputAccess(&keyInput);
        listener->setProcessList(&processes);
    }

    // Pushes an event as the source thread would and delivers the hand-offs.
    bool push(const RawInputEvent &e)
    {
        const bool passed = source->push(e);
        clock.runPending();
        return passed;
    }
    QStringList takeLog() { return receiver.takeLog(); }

    VirtualScheduler clock;
    FakeProcessList processes;
    FakeInputEventSource *source = nullptr;
    ScriptedKeyInput keyInput;
    bool failNextStart = false;
    bool reenableWorks = false;
    int created = 0;
    fingora::testing::RecordingListenerReceiver receiver;
    std::vector<KeyEvent> &keys = receiver.keys;
    std::unique_ptr<KeyboardListener> listener;
};

} // namespace

TEST_F(ListenerTest, KeyPressBecomesAKeyEventAfterItsModifierUpdate)
{
    listener->start();
    clock.advance(0.5);
    EXPECT_TRUE(push(keyDown(0, shift | deviceLeftShift, QStringLiteral("A"))));
    EXPECT_EQ(takeLog(), (QStringList {"mods 1", "key 0 A"}));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].modifiers, KeyModifiers {KeyModifiers::shift});
    EXPECT_EQ(keys[0].timestamp, clock.now());
    EXPECT_FALSE(keys[0].isAutorepeat);

    push(keyDown(0, 0, QStringLiteral("a"), true));
    EXPECT_TRUE(keys.back().isAutorepeat);
    EXPECT_NE(keys[0].id, keys[1].id);
}

TEST_F(ListenerTest, KeysNamingNoKeyPassWithoutAnyHandOff)
{
    listener->start();
    EXPECT_TRUE(push(keyDown(0xFFFF)));
    EXPECT_TRUE(push(keyDown(0x1FFFF)));
    EXPECT_TRUE(push(keyDown(-1)));
    EXPECT_TRUE(takeLog().isEmpty());
}

TEST_F(ListenerTest, ToggleChordMatchesExactlyOverShiftControlOptionCommand)
{
    struct Case {
        std::optional<ToggleHotkey> hotkey;
        std::int64_t keyCode;
        std::uint64_t flags;
        bool toggles;
    };
    const std::uint64_t coc = control | alternate | command;
    const Case cases[] = {
        {ToggleHotkey::ctrlOptCmdK, 40, coc, true},
        {ToggleHotkey::ctrlOptCmdK, 40, coc | shift, false}, // an extra Shift
        {ToggleHotkey::ctrlOptCmdK, 40, coc | alphaShift | secondaryFn, true}, // ignored flags
        {ToggleHotkey::ctrlOptCmdK, 40, coc | deviceLeftCommand | deviceRightAlternate, true},
        {ToggleHotkey::ctrlOptCmdK, 40, control | alternate, false}, // Command missing
        {ToggleHotkey::ctrlOptCmdK, 31, coc, false}, // the O key
        {ToggleHotkey::ctrlOptK, 40, control | alternate, true},
        {ToggleHotkey::ctrlOptK, 40, coc, false}, // an extra Command
        {ToggleHotkey::ctrlOptCmdO, 31, coc, true},
        {ToggleHotkey::cmdShiftO, 31, command | shift, true},
        {ToggleHotkey::cmdShiftO, 31, command | shift | control, false},
        {std::nullopt, 40, coc, false}, // no chord set
    };
    listener->start();
    for (const Case &c : cases) {
        listener->setToggleHotkey(c.hotkey);
        keys.clear();
        const bool passed = push(keyDown(c.keyCode, c.flags, QStringLiteral("k")));
        const QStringList got = takeLog();
        const std::string what
            = "key " + std::to_string(c.keyCode) + " flags " + std::to_string(c.flags);
        EXPECT_EQ(passed, !c.toggles) << what;
        EXPECT_EQ(got.contains(QStringLiteral("toggle")), c.toggles) << what;
        EXPECT_EQ(keys.empty(), c.toggles) << what << ": a swallowed chord makes no key event";
        EXPECT_TRUE(got.value(0).startsWith(QStringLiteral("mods"))) << what;
    }
}

TEST_F(ListenerTest, ChordAndCaptureAreHandedToTheSource)
{
    listener->setToggleHotkey(ToggleHotkey::cmdShiftO);
    listener->start();
    EXPECT_EQ(source->swallowedChord(), (KeyChord {31, command | shift}));
    listener->setToggleHotkey(ToggleHotkey::ctrlOptK);
    EXPECT_EQ(source->swallowedChord(), (KeyChord {40, control | alternate}));
    listener->setToggleHotkey(std::nullopt);
    EXPECT_FALSE(source->swallowedChord());
    listener->setCaptureMode(true);
    EXPECT_TRUE(source->keyboardCaptured());
    listener->setCaptureMode(false);
    EXPECT_FALSE(source->keyboardCaptured());
}

TEST_F(ListenerTest, CaptureModeSwallowsKeyPressesButEscapeAndCommandChords)
{
    struct Case {
        const char *what;
        RawInputEvent event;
        bool passes;
        bool reported; // reaches the key handler
    };
    const Case cases[] = {
        {"letter", keyDown(0, 0, QStringLiteral("a")), false, true},
        {"shifted letter", keyDown(0, shift, QStringLiteral("A")), false, true},
        {"control chord", keyDown(8, control, QStringLiteral("\x03")), false, true},
        {"escape", keyDown(53, 0, QStringLiteral("\x1b")), true, true},
        {"command chord", keyDown(8, command, QStringLiteral("c")), true, true},
        {"modifier change", flagsChanged(56, shift | deviceLeftShift), true, true},
        {"click", mouse(RawEventType::MouseDown, MouseButton::Left), true, false},
    };
    listener->start();
    listener->setCaptureMode(true);
    for (const Case &c : cases) {
        keys.clear();
        EXPECT_EQ(push(c.event), c.passes) << c.what;
        EXPECT_EQ(!keys.empty(), c.reported) << c.what;
        push(flagsChanged(56, 0)); // release anything held
    }
    listener->setCaptureMode(false);
    EXPECT_TRUE(push(keyDown(0, 0, QStringLiteral("a"))));
}

TEST_F(ListenerTest, ModifierChangeReportsModifiersThenHeldKeysThenTheKey)
{
    listener->start();
    push(flagsChanged(56, shift | deviceLeftShift));
    EXPECT_EQ(takeLog(), (QStringList {"mods 1", "held SHIFT_L", "key 56 "}));
    // The right Shift joins: its flag was already set, so no key event; held keys change.
    push(flagsChanged(60, shift | deviceLeftShift | deviceRightShift));
    EXPECT_EQ(takeLog(), (QStringList {"mods 1", "held SHIFT_L,SHIFT_R"}));
    // Same set again: modifiers are reported on every change, held keys only when they differ.
    push(flagsChanged(60, shift | deviceLeftShift | deviceRightShift));
    EXPECT_EQ(takeLog(), (QStringList {"mods 1"}));
    push(flagsChanged(56, 0));
    EXPECT_EQ(takeLog(), (QStringList {"mods 0", "held "}));
}

TEST_F(ListenerTest, HandOffsKeepTheOrderTheSourceProducedThemIn)
{
    listener->setToggleHotkey(ToggleHotkey::ctrlOptK);
    listener->start();
    // Everything is pushed before the main queue runs once.
    source->push(flagsChanged(59, control | deviceLeftControl));
    source->push(flagsChanged(58, control | alternate | deviceLeftControl | deviceLeftAlternate));
    source->push(keyDown(40, control | alternate, QStringLiteral("k")));
    source->push(mouse(RawEventType::MouseDown, MouseButton::Right, {5, 6}));
    source->push(keyDown(0, 0, QStringLiteral("a")));
    clock.runPending();
    EXPECT_EQ(takeLog(),
        (QStringList {
            "mods 2",
            "held CONTROL_L",
            "key 59 ", //
            "mods 6",
            "held CONTROL_L,OPTION_L",
            "key 58 ", //
            "mods 6",
            "toggle", //
            "click 5,6", //
            "mods 0",
            "key 0 a",
        }));
}

TEST_F(ListenerTest, HeldModifierNames)
{
    struct Case {
        std::uint64_t flags;
        std::uint64_t display;
        std::uint16_t keyCode;
        const char *names;
    };
    const Case cases[] = {
        {shift | deviceRightShift, shift, 60, "SHIFT_R"},
        {shift, shift, 60, "SHIFT_R"}, // no device bits: the key code decides
        {shift, shift, 0, "SHIFT_L"}, {control | deviceRightControl, control, 62, "CONTROL_R"},
        {control, control, 62, "CONTROL_R"},
        {alternate | deviceLeftAlternate | deviceRightAlternate, alternate, 61,
            "OPTION_L,OPTION_R"},
        {command | deviceRightCommand, command, 54, "COMMAND_R"},
        {command | deviceRightCommand, 0, 54, ""}, // Command not displayed: not held either
        {secondaryFn, secondaryFn, 63, "FN"}, {alphaShift, 0, 57, ""}, // Caps Lock is never held
        {deviceLeftShift, 0, 56, ""}, // a device bit without its flag means nothing
    };
    for (const Case &c : cases) {
        EXPECT_EQ(names(KeyboardListener::heldModifierKeys(c.flags, c.display, c.keyCode)),
            QString::fromUtf8(c.names))
            << c.flags << " key " << c.keyCode;
    }
}

TEST_F(ListenerTest, CapsLockCountsOnlyWhenSwitchedOn)
{
    listener->start();
    push(flagsChanged(57, alphaShift));
    push(flagsChanged(57, alphaShift)); // the release keeps it on
    push(flagsChanged(57, 0));
    push(flagsChanged(57, 0));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].keyCode, 57);
    EXPECT_TRUE(keys[0].characters.isEmpty());
    EXPECT_EQ(keys[0].modifiers, KeyModifiers {KeyModifiers::capsLock});
}

TEST_F(ListenerTest, ShiftFlagsFollowTheirOwnKeysOnly)
{
    listener->start();
    push(flagsChanged(56, shift | deviceLeftShift));
    push(flagsChanged(60, shift | deviceLeftShift | deviceRightShift));
    EXPECT_TRUE(listener->leftShiftHeld());
    EXPECT_TRUE(listener->rightShiftHeld());
    // Right Shift released while left stays down: the Shift flag is still set.
    push(flagsChanged(60, shift | deviceLeftShift));
    EXPECT_TRUE(listener->rightShiftHeld());
    push(flagsChanged(56, 0));
    EXPECT_FALSE(listener->leftShiftHeld());
    EXPECT_TRUE(listener->rightShiftHeld());
}

TEST_F(ListenerTest, DictationRunPassesThroughAndIsReportedOncePerRun)
{
    processes.applications = {{4242, QStringLiteral("com.apple.inputmethod.ironwood"), {}}};
    listener->start();
    RawInputEvent dictated = keyDown(0, 0, QStringLiteral("a"));
    dictated.synthetic = true;
    EXPECT_TRUE(push(dictated));
    EXPECT_TRUE(push(dictated));
    RawInputEvent dictatedShift = flagsChanged(56, shift | deviceLeftShift);
    dictatedShift.synthetic = true;
    EXPECT_TRUE(push(dictatedShift));
    EXPECT_EQ(takeLog(), (QStringList {"dictation"}));
    EXPECT_TRUE(keys.empty());

    push(keyDown(1, 0, QStringLiteral("s"))); // a real key ends the run
    push(dictated);
    EXPECT_EQ(takeLog(), (QStringList {"mods 0", "key 1 s", "dictation"}));

    // In capture mode dictated keys are still never swallowed.
    listener->setCaptureMode(true);
    push(keyDown(1, 0, QStringLiteral("s")));
    EXPECT_TRUE(push(dictated));

    // Without a dictation program, synthesized keys are ordinary keys.
    processes.applications.clear();
    clock.advance(2.0); // the list is old enough to be read again
    listener->setCaptureMode(false);
    takeLog();
    push(dictated);
    EXPECT_EQ(takeLog(), (QStringList {"mods 0", "key 0 a"}));
}

// While a source delivers, nothing wakes the main thread; the programs are listed only for the
// keys whose fate depends on them, and a list at most the watchdog's period old serves.
TEST_F(ListenerTest, ProgramsAreListedOnlyForKeysThatNeedThem)
{
    listener->start();
    clock.advance(KeyboardListener::watchdogInterval);
    EXPECT_EQ(clock.pendingCount(), 0u) << "the watchdog sleeps while the source delivers";
    clock.advance(600);
    const int atRest = processes.listings;
    EXPECT_EQ(atRest, 2) << "at start and on the first watchdog tick only";

    RawInputEvent synthetic = keyDown(0, 0, QStringLiteral("a"));
    synthetic.synthetic = true;
    struct Case {
        const char *what;
        RawInputEvent event;
        bool reserve;
        int listings;
    };
    const Case cases[] = {
        {"a key from the keyboard", keyDown(0, 0, QStringLiteral("a")), true, 0},
        {"Shift from the keyboard", flagsChanged(56, shift | deviceLeftShift), true, 0},
        {"a Command chord, reservation off", keyDown(8, command | deviceRightCommand), false, 0},
        {"right Command, reservation on", flagsChanged(54, command | deviceRightCommand), true, 1},
        {"a synthesized key", synthetic, true, 1},
    };
    for (const Case &c : cases) {
        listener->setReserveRightCommandForDictation(c.reserve);
        const int before = processes.listings;
        clock.advance(KeyboardListener::watchdogInterval);
        push(c.event);
        push(c.event); // within the period: the same list serves
        EXPECT_EQ(processes.listings - before, c.listings) << c.what;
        push(flagsChanged(56, 0));
    }
    EXPECT_EQ(clock.pendingCount(), 0u);

    // A dictation program started while all was still is known to its first key.
    processes.applications = {{4242, QStringLiteral("com.apple.inputmethod.ironwood"), {}}};
    clock.advance(KeyboardListener::watchdogInterval);
    takeLog();
    push(synthetic);
    EXPECT_EQ(takeLog(), (QStringList {"dictation"}));
}

TEST_F(ListenerTest, KeysTypedByThisProgramPassUnreported)
{
    listener->start();
    listener->noteOwnSynthesizedKeys({55, 11});
    EXPECT_EQ(source->expectedOwnKeys(), (std::vector<std::uint16_t> {55, 11}));
    RawInputEvent commandDown = flagsChanged(55, command | deviceLeftCommand);
    commandDown.synthetic = commandDown.ownSynthetic = true;
    RawInputEvent b = keyDown(11, commandDown.flags, QStringLiteral("b"));
    b.synthetic = b.ownSynthetic = true;
    RawInputEvent release = flagsChanged(55, 0);
    release.synthetic = release.ownSynthetic = true;
    listener->setCaptureMode(true);
    EXPECT_TRUE(push(commandDown));
    EXPECT_TRUE(push(b)) << "never swallowed either";
    EXPECT_TRUE(push(release));
    EXPECT_TRUE(takeLog().isEmpty());
    // The user's own Command press afterwards is a fresh press.
    push(flagsChanged(55, command | deviceLeftCommand));
    EXPECT_EQ(takeLog(), (QStringList {"mods 8", "held COMMAND_L", "key 55 "}));
}

TEST_F(ListenerTest, RightCommandReservedWhileTheTranscriptionProgramRuns)
{
    processes.applications = {{77, QStringLiteral("com.awro.transcribe"), {}}};
    listener->start();
    // Right Command alone: no Command shown, not held, no key event.
    push(flagsChanged(54, command | deviceRightCommand));
    EXPECT_EQ(takeLog(), (QStringList {"mods 0"}));
    // A key pressed during the hold shows Command from then on.
    push(keyDown(8, command | deviceRightCommand, QStringLiteral("c")));
    EXPECT_EQ(takeLog(), (QStringList {"mods 8", "key 8 c"}));
    EXPECT_TRUE(keys.back().modifiers.contains(KeyModifiers::command));
    push(flagsChanged(54, 0));
    takeLog();

    // Left Command with it: shown as usual.
    push(flagsChanged(55, command | deviceLeftCommand));
    push(flagsChanged(54, command | deviceLeftCommand | deviceRightCommand));
    EXPECT_EQ(takeLog(),
        (QStringList {
            "mods 8", "held COMMAND_L", "key 55 ", "mods 8", "held COMMAND_L,COMMAND_R"}));
    push(flagsChanged(55, 0));
    takeLog();

    // The user turned the reservation off: right Command behaves like left.
    listener->setReserveRightCommandForDictation(false);
    push(flagsChanged(54, command | deviceRightCommand));
    EXPECT_EQ(takeLog(), (QStringList {"mods 8", "held COMMAND_R", "key 54 "}));
}

TEST_F(ListenerTest, ClicksAndDragging)
{
    listener->start();
    push(mouse(RawEventType::MouseDown, MouseButton::Right, {1, 2}));
    EXPECT_EQ(takeLog(), (QStringList {"click 1,2"})) << "a right press leaves dragging alone";
    push(mouse(RawEventType::MouseDown, MouseButton::Left, {3, 4}));
    push(mouse(RawEventType::MouseDragged, MouseButton::Left));
    push(mouse(RawEventType::MouseDragged, MouseButton::Left));
    push(mouse(RawEventType::MouseUp, MouseButton::Left));
    push(mouse(RawEventType::MouseDown, MouseButton::Other));
    EXPECT_EQ(takeLog(), (QStringList {"click 3,4", "drag 1", "drag 0"}));
    push(mouse(RawEventType::MouseDragged, MouseButton::Left));
    push(mouse(RawEventType::MouseDown, MouseButton::Left, {7, 8}));
    EXPECT_EQ(takeLog(), (QStringList {"drag 1", "click 7,8", "drag 0"}))
        << "the click is reported before dragging ends";
    // The process of the window under the pointer goes with the click when one is named.
    push(mouse(RawEventType::MouseDown, MouseButton::Right, {1, 2}, 4242));
    push(mouse(RawEventType::MouseDown, MouseButton::Right, {1, 2}, -1));
    EXPECT_EQ(takeLog(), (QStringList {"click 1,2 pid 4242", "click 1,2"}));
}

TEST_F(ListenerTest, CharactersAreCutAtFourUnitsWithoutSplittingACharacter)
{
    struct Case {
        QString typed;
        QString kept;
    };
    const QString face = QStringLiteral("😀"); // two units
    const Case cases[] = {
        {QStringLiteral("abcd"), QStringLiteral("abcd")},
        {QStringLiteral("abcdef"), QStringLiteral("abcd")},
        {face + face, face + face},
        {face + face + QStringLiteral("x"), face + face},
        {QStringLiteral("abc") + face, QStringLiteral("abc")}, // the pair would be cut in two
        {QStringLiteral("ab") + face + QStringLiteral("c"), QStringLiteral("ab") + face},
    };
    listener->start();
    for (const Case &c : cases) {
        push(keyDown(0, 0, c.typed));
        EXPECT_EQ(keys.back().characters, c.kept) << c.typed.toStdString();
    }
}

TEST_F(ListenerTest, HandOffsAfterTheListenerIsGoneAreDropped)
{
    listener->start();
    source->push(keyDown(0, 0, QStringLiteral("a")));
    listener.reset();
    clock.runPending();
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(receiver.log.isEmpty());
}

TEST_F(ListenerTest, StartingTwiceInstallsOneSource)
{
    listener->start();
    listener->start();
    EXPECT_EQ(created, 1);
    listener->stop();
    EXPECT_FALSE(listener->hasSource());
    listener->start();
    EXPECT_EQ(created, 2);
}

TEST_F(ListenerTest, StoppingAListenerThatNeverStartedPrintsNothing)
{
    ::testing::internal::CaptureStderr();
    listener->stop();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(ListenerTest, AStartWithoutKeyInputSaysWhatIsMissingAndLeavesTheSourceToTheWatchdog)
{
    struct Case {
        KeyInputGap gap;
        const char *said;
    };
    const Case cases[] = {
        {KeyInputGap::noXInput, "X-serveren har ikke XInput 2.2"},
        {KeyInputGap::noKeyDevice, "ingen tastatur på dette setet kan leses"},
        {KeyInputGap::noLoginManager, "ingen innloggingstjeneste (logind) svarer"},
        {KeyInputGap::noLoginSession, "logind kjenner ingen lokal innloggingsøkt"},
        {KeyInputGap::noSeat, "innloggingsøkten sitter ved intet sete"},
        {KeyInputGap::keyStreamRefused, "tastestrømmen betjenes av en annen bruker"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.said);
        created = 0;
        listener->stop();
        keyInput.gap = c.gap;
        ::testing::internal::CaptureStderr();
        listener->start();
        clock.advance(4.0);
        EXPECT_FALSE(listener->hasSource());
        keyInput.gap = KeyInputGap::none;
        clock.advance(2.0);
        const std::string out = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(listener->hasSource());
        EXPECT_EQ(created, 1);
        EXPECT_NE(out.find(std::string("⚠️ Ingen tastetilgang: ") + c.said), std::string::npos)
            << out;
        // Reading keys needs no Accessibility permission here: none is named.
        EXPECT_EQ(out.find("Accessibility"), std::string::npos) << out;
        EXPECT_NE(out.find("✅ Tastaturlytter startet"), std::string::npos);
    }
}

// logind answers after the start, and the stream's server is found on the source's first look:
// what keeps keys from being read then is said, not left behind "started", and so is its end.
// The source stays: it is what finds out that keys can be read again.
TEST_F(ListenerTest, WhatKeepsKeysFromBeingReadFoundAfterTheStartIsSaidAndSoIsItsEnd)
{
    struct Case {
        KeyInputGap gap;
        const char *said;
    };
    const Case cases[] = {
        {KeyInputGap::noSeat, "innloggingsøkten sitter ved intet sete"},
        {KeyInputGap::keyStreamRefused, "tastestrømmen betjenes av en annen bruker"},
    };
    listener->start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.said);
        ::testing::internal::CaptureStderr();
        keyInput.gap = c.gap;
        listener->keyInputChanged(c.gap);
        listener->keyInputChanged(c.gap);
        clock.advance(4.0);
        std::string out = ::testing::internal::GetCapturedStderr();
        const std::string line = std::string("⚠️ Ingen tastetilgang: ") + c.said;
        EXPECT_NE(out.find(line), std::string::npos) << out;
        EXPECT_EQ(out.find(line), out.rfind(line)) << "said once: " << out;
        EXPECT_TRUE(listener->hasSource());

        ::testing::internal::CaptureStderr();
        keyInput.gap = KeyInputGap::none;
        listener->keyInputChanged(KeyInputGap::none);
        out = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(out.find("✅ Tastene leses igjen"), std::string::npos) << out;
    }
    EXPECT_EQ(created, 1);
}

TEST_F(ListenerTest, AFloodTheMainThreadCannotTakeIsDroppedWithACountAndEndsInTheSourcesState)
{
    listener->start();
    clock.advance(0.5);
    const std::size_t idle = clock.pendingCount();
    // The main thread is busy: nothing it was handed runs while the source delivers.
    constexpr int flood = 20000;
    for (int i = 0; i < flood; ++i)
        source->push(keyDown(0, 0, QStringLiteral("a")));
    // Left Shift goes down during the flood, its report dropped with the keys.
    source->push(flagsChanged(56, shift | deviceLeftShift));
    EXPECT_LE(clock.pendingCount() - idle, std::size_t(KeyboardListener::maxPendingHandOffs));
    EXPECT_GE(listener->droppedHandOffs(), std::uint64_t(flood));

    clock.runPending();
    EXPECT_LE(keys.size(), std::size_t(KeyboardListener::maxPendingHandOffs));
    // Once caught up, the main thread holds the state the source is in.
    const QStringList handed = takeLog();
    ASSERT_GE(handed.size(), 3);
    EXPECT_EQ(handed.sliced(handed.size() - 3), (QStringList {"mods 1", "held SHIFT_L", "drag 0"}));

    // The queue takes keys again.
    EXPECT_TRUE(push(keyDown(1, shift | deviceLeftShift, QStringLiteral("S"))));
    EXPECT_EQ(takeLog(), (QStringList {"mods 1", "key 1 S"}));
}

// A flood comes back to the main thread at every catch-up: its drops are said in one line once
// it is over, and the next flood's not sooner than 10 s after.
TEST_F(ListenerTest, AFloodIsSaidInOneLineAndNoMoreOftenThanEveryTenSeconds)
{
    const auto dropLines = [](const std::string &text) {
        std::vector<std::uint64_t> counts;
        const std::string tail = " input events dropped";
        for (auto at = text.find(tail); at != std::string::npos; at = text.find(tail, at + 1)) {
            const auto begin = text.find_last_not_of("0123456789", at - 1) + 1;
            counts.push_back(std::stoull(text.substr(begin, at - begin)));
        }
        return counts;
    };
    // 200,000 events in 0.8 s, the main thread catching up between bursts.
    const auto flood = [&] {
        const std::uint64_t before = listener->droppedHandOffs();
        for (int burst = 0; burst < 200; ++burst) {
            for (int i = 0; i < 1000; ++i)
                source->push(keyDown(0, 0, QStringLiteral("a")));
            clock.runPending();
            clock.advance(0.004);
        }
        return listener->droppedHandOffs() - before;
    };
    listener->start();
    clock.advance(0.5);

    ::testing::internal::CaptureStderr();
    const std::uint64_t first = flood();
    ASSERT_GT(first, 0u);
    clock.advance(KeyboardListener::floodQuietSeconds + 0.1);
    std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(dropLines(out), std::vector<std::uint64_t> {first}) << "one line for the flood";

    // Another flood 2 s later: said once 10 s have passed since the first line, not before.
    ::testing::internal::CaptureStderr();
    clock.advance(1.0);
    const std::uint64_t second = flood();
    clock.advance(5.0);
    out = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(dropLines(out).empty()) << out;
    ::testing::internal::CaptureStderr();
    clock.advance(4.0);
    out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(dropLines(out), std::vector<std::uint64_t> {second});

    // A flood going on for longer is said every 10 s.
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 30; ++i) // 24 s
        flood();
    listener->stop();
    out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(dropLines(out).size(), 3u) << "at 10 s, 20 s and the rest when it stops";
}

TEST_F(ListenerTest, CreationFailureIsSaidOncePerStreak)
{
    failNextStart = true;
    ::testing::internal::CaptureStderr();
    listener->start();
    clock.advance(10.0); // five more attempts
    failNextStart = false;
    clock.advance(2.0);
    std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(created, 7);
    EXPECT_TRUE(listener->hasSource());
    auto count = [](const std::string &text, const std::string &line) {
        int n = 0;
        for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(out, "Kunne ikke opprette event tap"), 1);

    // A new streak is said again.
    source->loseConnection();
    failNextStart = true;
    ::testing::internal::CaptureStderr();
    clock.advance(6.0);
    out = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(out, "Kunne ikke opprette event tap"), 1);
}

TEST_F(ListenerTest, LostSourceIsReenabledOnItsThreadOrReplacedByTheWatchdog)
{
    reenableWorks = true;
    listener->start();
    EXPECT_FALSE(takeLog().contains("restarted")) << "the first start is no restart";
    FakeInputEventSource *first = source;
    ::testing::internal::CaptureStderr();
    first->loseConnection();
    EXPECT_EQ(first->reenableCount(), 1);
    clock.advance(2.0);
    EXPECT_EQ(created, 1) << "re-enabled in place";
    EXPECT_NE(
        ::testing::internal::GetCapturedStderr().find("Event tap reaktivert"), std::string::npos);
    // What began while no source listened is asked for, once per restart.
    EXPECT_EQ(takeLog().count("restarted"), 1);

    first->setReenableWorks(false);
    first->loseConnection();
    clock.advance(2.0);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(takeLog().count("restarted"), 1) << "a replaced source is a restart too";
    listener->setCaptureMode(true);
    EXPECT_TRUE(source->keyboardCaptured());
    push(keyDown(0, 0, QStringLiteral("a")));
    EXPECT_EQ(keys.size(), 1u) << "the new source delivers";
    clock.advance(KeyboardListener::watchdogInterval);
    EXPECT_EQ(clock.pendingCount(), 0u) << "and the watchdog sleeps again";
}

// The keyboard form and the screen scale reach the running source at once, and every source
// made later: a form read once would leave a replaced source on the old one.
TEST_F(ListenerTest, KeyboardFormAndScaleReachTheSourceAndItsSuccessors)
{
    listener->start();
    EXPECT_FALSE(source->ansiForm()) << "nothing said yet: the source keeps its own";
    listener->setAnsiForm(true);
    listener->setPointScale(2.0);
    EXPECT_EQ(source->ansiForm(), true);
    EXPECT_EQ(source->pointScale(), 2.0);
    listener->setAnsiForm(false);
    EXPECT_EQ(source->ansiForm(), false);

    const int before = created;
    source->loseConnection();
    clock.advance(2.0);
    ASSERT_EQ(created, before + 1) << "the watchdog made a new source";
    EXPECT_EQ(source->ansiForm(), false);
    EXPECT_EQ(source->pointScale(), 2.0);
}

} // namespace keyboard_listener_test

namespace keyboard_listener_test {

// At quit the statistics are saved right after the stop: what the source read before it must
// have reached the receiver by then, not wait for turns of a main loop that has ended.
TEST_F(ListenerTest, WhatTheSourceReadBeforeTheStopReachesTheReceiverBeforeStopReturns)
{
    listener->start();
    clock.advance(0.5);
    for (int i = 0; i < 31; ++i)
        source->push(keyDown(3, 0, QStringLiteral("f")));
    listener->stop();
    EXPECT_EQ(keys.size(), 31u);
    clock.runPending();
    EXPECT_EQ(keys.size(), 31u) << "a hand-off was made twice";

    // Started again, the hand-offs go on as before.
    listener->start();
    push(keyDown(3, 0, QStringLiteral("f")));
    EXPECT_EQ(keys.size(), 32u);
}

} // namespace keyboard_listener_test
