// The key listener on its real X11 source: keys typed with XTEST into a GTK window under a
// window manager reach the key router on the main thread in order, with their mac key codes,
// names, text, modifiers and repeats; the toggle chord toggles and never reaches the window; a
// captured keyboard keeps keys from the window while they are still reported; clicks and drags
// arrive.

#include "GtkWindowSuite.h"

#include "model/input/KeyRouter.h"
#include "model/input/KeyboardListener.h"
#include "platform/linux/x11/X11InputEventSource.h"
#include "runtime/QtScheduler.h"
#include "support/RecordingKeyStep.h"
#include "support/RecordingListenerReceiver.h"
#include "support/Spin.h"
#include "support/XTestKeyboard.h"
#include "support/XvfbSession.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>
#include <xcb/xcb.h>

#include <cstdlib>

using namespace fingora;

namespace {

struct Seen {
    QString name;
    QString characters;
    std::uint64_t modifiers;
    bool repeat;
    bool operator==(const Seen &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Seen &s)
{
    return out << s.name.toStdString() << " '" << s.characters.toStdString() << "' " << s.modifiers
               << (s.repeat ? " repeat" : "");
}

// Whether some client holds the keyboard: a grab of our own is refused then (and released at
// once when it is not).
bool keyboardHeldByAnotherClient(const QString &display)
{
    xcb_connection_t *c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto *reply = xcb_grab_keyboard_reply(c,
        xcb_grab_keyboard(c, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    const bool held = reply && reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
    std::free(reply);
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    xcb_disconnect(c);
    return held;
}

// Whether another client holds a passive grab of this key with exactly these modifiers: ours is
// refused then (and released at once when it is not).
bool keyGrabbedByAnotherClient(const QString &display, int evdevKey, std::uint16_t modifiers)
{
    xcb_connection_t *c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto key = static_cast<xcb_keycode_t>(evdevKey + 8);
    xcb_generic_error_t *error = xcb_request_check(c,
        xcb_grab_key_checked(c, 0, root, modifiers, key, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    const bool held = error && error->error_code == XCB_ACCESS;
    std::free(error);
    if (!held)
        xcb_ungrab_key(c, key, root, modifiers);
    xcb_disconnect(c);
    return held;
}

constexpr std::uint16_t controlOptionCommand
    = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
constexpr std::uint16_t commandShift = XCB_MOD_MASK_4 | XCB_MOD_MASK_SHIFT;

class KeyListenerX11Test : public GtkWindowSuite<KeyListenerX11Test> {
protected:
    static void SetUpTestSuite()
    {
        startSession(XvfbSessionOptions {.windowManager = true});
        if (session && session->isRunning())
            keyboard = new XTestKeyboard(session->display());
    }
    static void TearDownTestSuite()
    {
        delete keyboard;
        keyboard = nullptr;
        stopSession();
    }

    void SetUp() override
    {
        resetWindow();
        if (!windowReady())
            return;
        ASSERT_TRUE(keyboard->isConnected());

        // Every routed key reaches the recording step, repeats too: it is where they are read back.
        router = std::make_unique<KeyRouter>(mainQueue, *state);
        router->add(recorder);
        receiver = std::make_unique<fingora::testing::RoutingListenerReceiver>(*router);
        listener = std::make_unique<KeyboardListener>(
            mainQueue, [] { return std::make_unique<X11InputEventSource>(); }, *receiver);
    }

    void TearDown() override
    {
        listener.reset();
        receiver.reset();
        router.reset();
    }

    // The keys the router was given, in order.
    std::vector<Seen> routedKeys() const
    {
        std::vector<Seen> out;
        for (const KeyEvent &e : recorder.keys)
            out.push_back({e.normalizedKey(), e.characters, e.modifiers.rawValue, e.isAutorepeat});
        return out;
    }

    bool waitForKeys(size_t count)
    {
        return spinUntil([&] { return recorder.keys.size() >= count; }, kStateWaitMs);
    }
    // Types a marker letter and waits until the window shows `expected` as the entry's text:
    // everything typed before it has been handled by the window by then.
    bool windowTextBecomes(const QString &expected)
    {
        return spinUntil(
            [&] { return window->text(QStringLiteral("normal")) == expected; }, kStateWaitMs);
    }

    static inline XTestKeyboard *keyboard = nullptr;
    QtScheduler mainQueue;
    fingora::testing::AppStateHarness h;
    std::unique_ptr<AppState> state = h.make();
    fingora::testing::RecordingKeyStep recorder;
    std::unique_ptr<KeyRouter> router;
    std::unique_ptr<fingora::testing::RoutingListenerReceiver> receiver;
    std::unique_ptr<KeyboardListener> listener;
};

} // namespace

TEST_F(KeyListenerX11Test, KeysArriveInOrderWithNamesTextModifiersAndRepeats)
{
    listener->start();
    ASSERT_TRUE(listener->hasSource());
    using M = KeyModifiers;
    keyboard->tap(KEY_A);
    keyboard->tap(KEY_B, {KEY_LEFTSHIFT});
    keyboard->press(KEY_C);
    keyboard->press(KEY_C); // pressed again while down: an auto-repeat
    keyboard->release(KEY_C);
    keyboard->tap(KEY_1, {KEY_RIGHTSHIFT});
    keyboard->tap(KEY_CAPSLOCK);
    keyboard->tap(KEY_X);
    keyboard->tap(KEY_CAPSLOCK); // switched off: no key event
    keyboard->tap(KEY_A, {KEY_LEFTMETA});
    // Not the control character U+0003 that Control makes of the letter.
    keyboard->tap(KEY_C, {KEY_LEFTCTRL});
    keyboard->tap(KEY_LEFT);
    keyboard->tap(KEY_ENTER);

    const std::vector<Seen> expected {
        {"A", "a", 0, false},
        {"SHIFT_L", "", M::shift, false},
        {"B", "B", M::shift, false},
        {"C", "c", 0, false},
        {"C", "c", 0, true},
        {"SHIFT_R", "", M::shift, false},
        {"!", "!", M::shift, false},
        {"CAPSLOCK", "", M::capsLock, false},
        {"X", "X", M::capsLock, false},
        {"COMMAND_L", "", M::command, false},
        {"A", "a", M::command, false},
        {"CONTROL_L", "", M::control, false},
        {"C", "c", M::control, false},
        {"LEFT", "", 0, false},
        {"RETURN", "\r", 0, false},
    };
    ASSERT_TRUE(waitForKeys(expected.size())) << recorder.keys.size() << " keys arrived";
    EXPECT_EQ(routedKeys(), expected);
    EXPECT_EQ(receiver->held,
        (QStringList {"SHIFT_L", "", "SHIFT_R", "", "COMMAND_L", "", "CONTROL_L", ""}));
    // GTK takes Super-A as plain text, and XTEST sends no second press of a key already down.
    EXPECT_TRUE(windowTextBecomes(QStringLiteral("aBc!Xa")))
        << "the window got the keys too: " << window->lines().join(u'|').toStdString();
}

TEST_F(KeyListenerX11Test, AHeldKeyRepeatsOnTheServersTimingUntilReleased)
{
    listener->start();
    keyboard->press(KEY_R);
    // The server's default delay is 0.66 s, then 25 repeats a second.
    ASSERT_TRUE(waitForKeys(4));
    keyboard->release(KEY_R);
    keyboard->tap(KEY_Q);
    ASSERT_TRUE(
        spinUntil([&] { return routedKeys().back().name == QStringLiteral("Q"); }, kStateWaitMs));
    const std::vector<Seen> keys = routedKeys();
    EXPECT_EQ(keys.front(), (Seen {"R", "r", 0, false}));
    for (size_t i = 1; i + 1 < keys.size(); ++i)
        EXPECT_EQ(keys[i], (Seen {"R", "r", 0, true}));
    serveEvents(150);
    EXPECT_EQ(routedKeys().size(), keys.size()) << "no repeat after the release";
    // The window repeated the key as well.
    EXPECT_TRUE(window->text(QStringLiteral("normal")).startsWith(QStringLiteral("rr")));
}

TEST_F(KeyListenerX11Test, ToggleChordTogglesAndReachesNoApplication)
{
    const QString display = session->display();
    listener->setToggleHotkey(ToggleHotkey::ctrlOptCmdK);
    listener->start();
    ASSERT_TRUE(
        spinUntil([&] { return keyGrabbedByAnotherClient(display, KEY_K, controlOptionCommand); },
            kStateWaitMs));
    const std::initializer_list<int> chord {KEY_LEFTCTRL, KEY_LEFTALT, KEY_LEFTMETA};
    keyboard->tap(KEY_K, chord);
    keyboard->tap(KEY_CAPSLOCK);
    keyboard->tap(KEY_K, chord); // Caps Lock on does not defeat the chord
    keyboard->tap(KEY_CAPSLOCK);
    keyboard->tap(KEY_Z);
    ASSERT_TRUE(window->waitFor(QStringLiteral("key z")));
    EXPECT_FALSE(window->lines().contains(QStringLiteral("key k"))) << "the window saw the chord";
    EXPECT_FALSE(window->lines().contains(QStringLiteral("key K")));
    EXPECT_TRUE(spinUntil([&] { return receiver->toggles == 2; }, kStateWaitMs));
    for (const Seen &s : routedKeys())
        EXPECT_NE(s.name, QStringLiteral("K")) << "a swallowed chord makes no key event";

    // With Shift as well it is no chord: an ordinary key that reaches the window.
    keyboard->tap(KEY_K, {KEY_LEFTSHIFT});
    ASSERT_TRUE(windowTextBecomes(QStringLiteral("zK")));
    EXPECT_EQ(receiver->toggles, 2);

    // Another chord picked: the old one is let go, the new one held.
    listener->setToggleHotkey(ToggleHotkey::cmdShiftO);
    ASSERT_TRUE(spinUntil(
        [&] {
            return !keyGrabbedByAnotherClient(display, KEY_K, controlOptionCommand)
                && keyGrabbedByAnotherClient(display, KEY_O, commandShift);
        },
        kStateWaitMs));
    window->forgetReports();
    keyboard->tap(KEY_K, chord);
    keyboard->tap(KEY_O, {KEY_LEFTMETA, KEY_LEFTSHIFT});
    keyboard->tap(KEY_Y);
    ASSERT_TRUE(window->waitFor(QStringLiteral("key y")));
    EXPECT_TRUE(window->lines().contains(QStringLiteral("key k")));
    EXPECT_FALSE(window->lines().contains(QStringLiteral("key O")));
    EXPECT_TRUE(spinUntil([&] { return receiver->toggles == 3; }, kStateWaitMs));
}

TEST_F(KeyListenerX11Test, CapturedKeyboardKeepsKeysFromApplicationsButReportsThem)
{
    listener->start();
    listener->setCaptureMode(true);
    ASSERT_TRUE(
        spinUntil([&] { return keyboardHeldByAnotherClient(session->display()); }, kStateWaitMs));
    keyboard->tap(KEY_A);
    keyboard->tap(KEY_S);
    ASSERT_TRUE(waitForKeys(2));
    EXPECT_EQ(routedKeys()[0].name, QStringLiteral("A"));
    EXPECT_EQ(routedKeys()[1].name, QStringLiteral("S"));

    listener->setCaptureMode(false);
    ASSERT_TRUE(
        spinUntil([&] { return !keyboardHeldByAnotherClient(session->display()); }, kStateWaitMs));
    keyboard->tap(KEY_D);
    EXPECT_TRUE(windowTextBecomes(QStringLiteral("d"))) << "a and s never reached the window";
    EXPECT_EQ(recorder.keys.size(), 3u);
}

TEST_F(KeyListenerX11Test, KeysThisProgramTypesItselfAreNotRouted)
{
    listener->start();
    listener->noteOwnSynthesizedKeys({55, 11}); // Command and B, as a tool shortcut is sent
    keyboard->tap(KEY_B, {KEY_LEFTMETA});
    keyboard->tap(KEY_C);
    ASSERT_TRUE(waitForKeys(1));
    EXPECT_EQ(routedKeys(), (std::vector<Seen> {{"C", "c", 0, false}}));
    EXPECT_EQ(receiver->modifierReports, 1) << "only the user's C";
    EXPECT_TRUE(receiver->held.isEmpty());
    EXPECT_TRUE(windowTextBecomes(QStringLiteral("bc"))) << "the application got both";
}

TEST_F(KeyListenerX11Test, ClicksAndDrags)
{
    listener->start();
    keyboard->movePointer(300, 200);
    keyboard->click(3);
    ASSERT_TRUE(spinUntil([&] { return receiver->clicks.size() == 1; }, kStateWaitMs));
    EXPECT_EQ(receiver->clicks[0], QPointF(300, 200));
    EXPECT_TRUE(receiver->drags.empty()) << "a right click leaves dragging alone";

    keyboard->movePointer(20, 20);
    keyboard->click(1); // a plain click is no drag
    keyboard->movePointer(40, 40);
    ASSERT_TRUE(spinUntil([&] { return receiver->clicks.size() == 2; }, kStateWaitMs));
    EXPECT_TRUE(receiver->drags.empty());

    // Press, move, release: dragging on, then off, each said once.
    keyboard->pressButton(1);
    int x = 60;
    ASSERT_TRUE(spinUntil(
        [&] {
            keyboard->movePointer(++x, 60); // the hand keeps moving until the drag shows
            return receiver->drags.size() == 1;
        },
        kStateWaitMs));
    keyboard->movePointer(x + 20, 80);
    keyboard->releaseButton(1);
    ASSERT_TRUE(spinUntil([&] { return receiver->drags.size() == 2; }, kStateWaitMs));
    EXPECT_EQ(receiver->drags, (std::vector<bool> {true, false}));
    EXPECT_EQ(receiver->clicks.size(), 3u);
}
