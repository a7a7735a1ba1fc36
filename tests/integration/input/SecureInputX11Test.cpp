// The secure input monitor on its real sources, in a session with a window manager, its own
// session bus and an accessibility bus: a GTK password entry locks while it has the focus (said
// once on entering and once on leaving) and no key typed into it reaches the key router, not
// even at start before the monitor has answered; a locked screen, a password prompt's window
// and another program's keyboard grab lock as "system", this program's own grabs do not; with
// no accessibility bus keys are held back and the permission reads as missing.

#include "GtkWindowSuite.h"

#include "model/app/LiveKeyWrites.h"
#include "model/input/KeyRouter.h"
#include "model/input/KeyboardListener.h"
#include "model/input/SecureInputMonitor.h"
#include "platform/linux/dbus/AtspiAccessibilityFocus.h"
#include "platform/linux/x11/X11FrontApplication.h"
#include "platform/linux/x11/X11InputEventSource.h"
#include "platform/linux/x11/X11SecureEventInput.h"
#include "platform/linux/x11/X11SystemPermissions.h"
#include "runtime/QtScheduler.h"
#include "support/HelperProcess.h"
#include "support/RecordingKeyStep.h"
#include "support/RecordingListenerReceiver.h"
#include "support/Spin.h"
#include "support/XTestKeyboard.h"
#include "support/XvfbSession.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>

#include <xcb/xcb.h>

#include <thread>

#include <linux/input-event-codes.h>

using namespace fingora;

namespace {

// Plays org.freedesktop.ScreenSaver on the session bus, on a connection of its own, for as
// long as it lives (also when a test stops half-way).
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    explicit FakeScreenSaver(const QString &busAddress)
        : m_service(QDBusConnection::connectToBus(busAddress, QStringLiteral("screen-saver")))
    {
        m_registered = m_service.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))
            && m_service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), this,
                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    }
    ~FakeScreenSaver() override
    {
        m_service.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
        m_service.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
        QDBusConnection::disconnectFromBus(QStringLiteral("screen-saver"));
    }
    bool isRegistered() const { return m_registered; }

    bool active = false;
public slots:
    bool GetActive() const { return active; }
signals:
    void ActiveChanged(bool active);

private:
    QDBusConnection m_service;
    bool m_registered = false;
};

class SecureInputX11Test : public GtkWindowSuite<SecureInputX11Test> {
protected:
    static void SetUpTestSuite()
    {
        startSession(XvfbSessionOptions {.windowManager = true, .accessibilityBus = true});
    }
    static void TearDownTestSuite() { stopSession(); }

    void SetUp() override
    {
        resetWindow();
        if (!windowReady())
            return;
        bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(session->busAddress(), QStringLiteral("secure-test")));
        ASSERT_TRUE(bus->isConnected());
        const QByteArray display = session->display().toLocal8Bit();
        secureInput = std::make_unique<X11SecureEventInput>(
            display, *bus, QDBusConnection(QStringLiteral("no-system-bus")));
        secureInput->setOwnGrabCheck([grab = ownGrab] { return grab->active(); });
        workspace = std::make_unique<X11FrontApplication>(display);
        accessibility = std::make_unique<AtspiAccessibilityFocus>(*bus);
        startMonitor();
        // The window manager has made the test window the front application.
        ASSERT_TRUE(spinUntil(
            [&] {
                const auto front = workspace->frontmostApplication();
                return front && front->pid == window->pid();
            },
            kStateWaitMs));
        ASSERT_TRUE(spinUntil([&] { return !monitor->isUndecided(); }, kStateWaitMs));
    }

    // A new monitor, wired to the router as the program wires it, and started.
    void startMonitor()
    {
        router.setSecureInputMonitor(nullptr);
        monitor = std::make_unique<SecureInputMonitor>(
            mainQueue, *secureInput, *workspace, *accessibility);
        monitor->onChange = [this](const std::optional<SecureInputLock> &lock) {
            changes.push_back(lock);
            state->secureInputLock = lock;
            if (lock)
                clearForSecureLock(live, router.feedbackTimer());
        };
        monitor->onKeysReleased = [this] { router.releaseHeldKeys(); };
        router.setSecureInputMonitor(monitor.get());
        monitor->start();
    }

    void TearDown() override
    {
        router.setSecureInputMonitor(nullptr);
        monitor.reset();
        accessibility.reset();
        workspace.reset();
        secureInput.reset();
        bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("secure-test"));
    }

    bool waitForChanges(size_t count)
    {
        return spinUntil([&] { return changes.size() >= count; }, kStateWaitMs);
    }

    // A key listener on the display whose grabs are known as this program's own, routing to
    // the router; `receiver` keeps what it handed over.
    std::unique_ptr<KeyboardListener> makeListener()
    {
        auto listener = std::make_unique<KeyboardListener>(
            mainQueue,
            [grab = ownGrab] {
                auto source = std::make_unique<X11InputEventSource>();
                source->setOwnGrabRecord(grab);
                return source;
            },
            receiver);
        return listener;
    }

    // The keys that reached the statistics (the ones that are no repeats), in order.
    QStringList routed() const
    {
        QStringList keys;
        for (const KeyEvent &e : recorder.keys) {
            if (!e.isAutorepeat)
                keys << e.normalizedKey();
        }
        return keys;
    }
    // Every key the router let through, repeats too.
    QString allRouted() const
    {
        QStringList keys;
        for (const KeyEvent &e : recorder.keys)
            keys << e.normalizedKey();
        return keys.join(u',');
    }
    // The router lights the keys it lets through and hands them to the recording step.
    KeyRouter &makeRouter()
    {
        auto router = std::make_unique<KeyRouter>(mainQueue, *state);
        router->add(router->lightStep());
        router->add(recorder);
        routerHolder = std::move(router);
        return *routerHolder;
    }

    QtScheduler mainQueue;
    fingora::testing::AppStateHarness h;
    std::unique_ptr<AppState> state = h.make();
    LiveKeyState &live = state->live;
    fingora::testing::RecordingKeyStep recorder;
    std::unique_ptr<KeyRouter> routerHolder;
    KeyRouter &router = makeRouter();
    fingora::testing::RoutingListenerReceiver receiver {router};
    std::unique_ptr<QDBusConnection> bus;
    std::unique_ptr<X11SecureEventInput> secureInput;
    std::unique_ptr<X11FrontApplication> workspace;
    std::unique_ptr<AtspiAccessibilityFocus> accessibility;
    std::unique_ptr<SecureInputMonitor> monitor;
    std::vector<std::optional<SecureInputLock>> changes;
    std::shared_ptr<OwnKeyboardGrab> ownGrab = std::make_shared<OwnKeyboardGrab>();
};

} // namespace

TEST_F(SecureInputX11Test, PasswordEntryRoutesNoKeyAndLocksOnceEachWay)
{
    XTestKeyboard keyboard(session->display());
    ASSERT_TRUE(keyboard.isConnected());
    KeyboardListener listener(
        mainQueue, [] { return std::make_unique<X11InputEventSource>(); }, receiver);
    listener.start();
    keyboard.tap(KEY_A);
    keyboard.tap(KEY_B);
    ASSERT_TRUE(spinUntil([&] { return routed().size() == 2; }, kStateWaitMs));
    EXPECT_TRUE(live.showFeedback());

    const QString appName = workspace->frontmostApplication()->localizedName;
    window->send(QStringLiteral("focus password"));
    ASSERT_TRUE(waitForChanges(1));
    EXPECT_EQ(changes[0], (SecureInputLock {SecureInputLock::Source::field, appName}));
    EXPECT_FALSE(live.showFeedback()) << "nothing stays lit under the lock";

    const int reportsBefore = receiver.modifierReports;
    keyboard.tap(KEY_C);
    keyboard.tap(KEY_D);
    ASSERT_TRUE(window->waitFor(QStringLiteral("text password 2"))) << "the field got its keys";
    // The listener has handed both keys to the main queue once their modifier reports came.
    ASSERT_TRUE(
        spinUntil([&] { return receiver.modifierReports == reportsBefore + 2; }, kStateWaitMs));
    serveEvents(10);
    EXPECT_EQ(routed(), (QStringList {"A", "B"})) << "no key of the password reached the router";
    EXPECT_EQ(live.lastKeyEvent()->normalizedKey(), QStringLiteral("B"));

    window->send(QStringLiteral("focus normal"));
    ASSERT_TRUE(waitForChanges(2));
    EXPECT_EQ(changes[1], std::nullopt);
    // The lock lifts when the password field loses the focus; keys stay held back until the
    // newly focused entry has been checked too, which can take a while on a busy machine.
    ASSERT_TRUE(spinUntil([&] { return !monitor->holdsKeys(); }, kStateWaitMs));
    keyboard.tap(KEY_E);
    ASSERT_TRUE(spinUntil([&] { return routed().size() == 3; }, kStateWaitMs));
    EXPECT_EQ(routed(), (QStringList {"A", "B", "E"}));
    serveEvents(300); // and no lock change more
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(SecureInputX11Test, KeysTypedTheMomentATabFocusesAPasswordEntryAreNeverRouted)
{
    // A password manager's auto-type: Tab into the password entry and type at once, before
    // the entry has told the accessibility bus that it has the focus.
    XTestKeyboard keyboard(session->display());
    ASSERT_TRUE(keyboard.isConnected());
    auto listener = makeListener();
    listener->start();
    const auto count = [&](const QString &key) { return routed().count(key); };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(window->reset());
        ASSERT_TRUE(
            spinUntil([&] { return !monitor->lock() && !monitor->holdsKeys(); }, kStateWaitMs));
        keyboard.tap(KEY_A);
        ASSERT_TRUE(
            spinUntil([&] { return count(QStringLiteral("A")) == round + 1; }, kStateWaitMs))
            << routed().join(u',').toStdString();
        keyboard.tap(KEY_TAB);
        keyboard.tap(KEY_C);
        keyboard.tap(KEY_D);
        keyboard.tap(KEY_E);
        ASSERT_TRUE(window->waitFor(QStringLiteral("text password 3")))
            << window->lines().join(u',').toStdString();
        ASSERT_TRUE(spinUntil([&] { return monitor->lock().has_value(); }, kStateWaitMs));
        serveEvents(100);
        // The Tab itself may go unseen too, when a check was still under way as it came.
        for (const QString &key : {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")})
            EXPECT_EQ(count(key), 0) << "a key of the password reached the router";
        const QString lit = live.lastKeyEvent()->normalizedKey();
        EXPECT_TRUE(lit == QStringLiteral("A") || lit == QStringLiteral("TAB"))
            << "lit " << lit.toStdString();
    }
}

TEST_F(SecureInputX11Test, KeysTypedAtStartIntoAFocusedPasswordEntryAreNeverRouted)
{
    XTestKeyboard keyboard(session->display());
    ASSERT_TRUE(keyboard.isConnected());
    window->send(QStringLiteral("focus password"));
    ASSERT_TRUE(waitForChanges(1));

    // The program starts now: its monitor knows nothing yet when the first keys come.
    monitor.reset();
    state->secureInputLock = std::nullopt;
    changes.clear();
    KeyboardListener listener(
        mainQueue, [] { return std::make_unique<X11InputEventSource>(); }, receiver);
    listener.start();
    startMonitor();
    keyboard.tap(KEY_C);
    keyboard.tap(KEY_D);
    ASSERT_TRUE(window->waitFor(QStringLiteral("text password 2"))) << "the field got its keys";
    ASSERT_TRUE(waitForChanges(1));
    ASSERT_TRUE(changes[0].has_value());
    EXPECT_EQ(changes[0]->source, SecureInputLock::Source::field);
    serveEvents(300);
    EXPECT_TRUE(recorder.keys.empty()) << allRouted().toStdString();
    EXPECT_FALSE(live.lastKeyEvent().has_value());
}

TEST_F(SecureInputX11Test, FocusSeenAnywhereOnTheDesktopCounts)
{
    // A watch on another process than the window's: the focused element may be served by a
    // process of its own (browsers, toolkit bridges).
    int told = 0;
    auto watch = accessibility->observeFocus(window->pid() + 1, [&] { ++told; });
    ASSERT_TRUE(watch.has_value());
    window->send(QStringLiteral("focus password"));
    ASSERT_TRUE(waitForChanges(1));
    EXPECT_GE(told, 1) << "a focus change anywhere is a reason to look again";

    // A process that shows no elements: the desktop's focus, the password entry, answers.
    const auto read = [&](std::int64_t pid) {
        FocusedField field = FocusedField::unreachable;
        std::thread reader([&] { field = accessibility->focusedField(pid); });
        reader.join();
        return field;
    };
    EXPECT_EQ(read(999999999), FocusedField::password);
    // With a plain field focused, such a process shows no tree; the window's own has one.
    window->send(QStringLiteral("focus normal"));
    ASSERT_TRUE(waitForChanges(2));
    EXPECT_EQ(read(999999999), FocusedField::noTree);
    EXPECT_EQ(read(window->pid()), FocusedField::plain);
}

TEST_F(SecureInputX11Test, AFieldFocusedBeforeTheReaderStartedIsFoundInTheWindowsTree)
{
    // Where the focus must be known (a Wayland session), a reader that saw no focus change
    // finds the focused element by searching the application's tree.
    for (const bool password : {true, false}) {
        SCOPED_TRACE(password ? "password" : "plain");
        const auto expectedChanges = changes.size() + 1;
        window->send(password ? QStringLiteral("focus password") : QStringLiteral("focus normal"));
        ASSERT_TRUE(waitForChanges(expectedChanges));
        AtspiAccessibilityFocus fresh(*bus);
        fresh.setFocusRequired(true);
        FocusedField field = FocusedField::unreachable;
        std::thread reader([&] { field = fresh.focusedField(window->pid()); });
        reader.join();
        EXPECT_EQ(field, password ? FocusedField::password : FocusedField::plain);
    }
}

TEST_F(SecureInputX11Test, LockedScreenIsASystemLock)
{
    FakeScreenSaver screenSaver(session->busAddress());
    ASSERT_TRUE(screenSaver.isRegistered());
    screenSaver.active = true;
    emit screenSaver.ActiveChanged(true);
    ASSERT_TRUE(waitForChanges(1));
    // The locked screen holds it, whatever application is in front: none is named.
    EXPECT_EQ(changes[0], (SecureInputLock {SecureInputLock::Source::system, std::nullopt, true}));

    // A backend made while the screen is locked does not say "unlocked" before it knows.
    X11SecureEventInput fresh(
        session->display().toLocal8Bit(), *bus, QDBusConnection(QStringLiteral("no-system-bus")));
    EXPECT_FALSE(fresh.isStateKnown()) << "the screen saver has not answered yet";
    ASSERT_TRUE(spinUntil([&] { return fresh.isStateKnown(); }, kStateWaitMs));
    EXPECT_TRUE(fresh.isSecureEventInputEnabled());

    window->send(QStringLiteral("focus password")); // the screen lock wins over the field
    serveEvents(300);
    EXPECT_EQ(changes.size(), 1u);

    screenSaver.active = false;
    emit screenSaver.ActiveChanged(false);
    ASSERT_TRUE(waitForChanges(2));
    EXPECT_EQ(changes[1]->source, SecureInputLock::Source::field);
}

TEST_F(SecureInputX11Test, AnUnlockSignalCountsOnlyWhenTheScreenSaverItselfSaysSoWhenAsked)
{
    FakeScreenSaver screenSaver(session->busAddress());
    ASSERT_TRUE(screenSaver.isRegistered());
    screenSaver.active = true;
    emit screenSaver.ActiveChanged(true);
    ASSERT_TRUE(waitForChanges(1));
    ASSERT_EQ(changes[0]->source, SecureInputLock::Source::system);

    // Another client on the bus says the screen is unlocked, to everyone and to us alone.
    QDBusConnection spoofer
        = QDBusConnection::connectToBus(session->busAddress(), QStringLiteral("spoofer"));
    ASSERT_TRUE(spoofer.isConnected());
    const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
    const QString interface = QStringLiteral("org.freedesktop.ScreenSaver");
    QDBusMessage broadcast
        = QDBusMessage::createSignal(path, interface, QStringLiteral("ActiveChanged"));
    broadcast << false;
    ASSERT_TRUE(spoofer.send(broadcast));
    QDBusMessage targeted = QDBusMessage::createTargetedSignal(
        bus->baseService(), path, interface, QStringLiteral("ActiveChanged"));
    targeted << false;
    ASSERT_TRUE(spoofer.send(targeted));
    // The owner's own signal is a reason to ask, not the answer: it still says locked.
    emit screenSaver.ActiveChanged(false);
    serveEvents(300);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_TRUE(secureInput->isSecureEventInputEnabled());
    EXPECT_TRUE(monitor->holdsKeys());

    screenSaver.active = false;
    emit screenSaver.ActiveChanged(false);
    ASSERT_TRUE(waitForChanges(2));
    EXPECT_EQ(changes[1], std::nullopt);
    QDBusConnection::disconnectFromBus(QStringLiteral("spoofer"));
}

TEST_F(SecureInputX11Test, PasswordPromptWindowIsASystemLock)
{
    xcb_connection_t *c = xcb_connect(session->display().toLocal8Bit().constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t prompt = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, prompt, screen->root, 100, 100, 200, 80, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const char windowClass[] = "pinentry\0Pinentry";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, prompt, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
        sizeof windowClass, windowClass);
    // The monitor has the lock by the time the backend tells of the window, without a poll.
    int noticesWhileLocked = 0;
    const Subscription notices = secureInput->onChange([&] {
        if (secureInput->isSecureEventInputEnabled() && monitor->lock())
            ++noticesWhileLocked;
    });
    xcb_map_window(c, prompt);
    xcb_flush(c);
    ASSERT_TRUE(waitForChanges(1));
    EXPECT_GE(noticesWhileLocked, 1);
    EXPECT_EQ(changes[0],
        (SecureInputLock {SecureInputLock::Source::system, QStringLiteral("Pinentry")}));

    xcb_unmap_window(c, prompt);
    xcb_destroy_window(c, prompt);
    xcb_flush(c);
    ASSERT_TRUE(waitForChanges(2));
    EXPECT_EQ(changes[1], std::nullopt);
    xcb_disconnect(c);
}

TEST_F(SecureInputX11Test, KeysTypedWhileAnotherProgramHoldsTheKeyboardAreNeitherLitNorCounted)
{
#ifndef FINGORA_KEYBOARD_GRABBER
    GTEST_SKIP() << "the grabbing helper was not built";
#else
    XTestKeyboard keyboard(session->display());
    ASSERT_TRUE(keyboard.isConnected());
    auto listener = makeListener();
    listener->start();
    keyboard.tap(KEY_A);
    ASSERT_TRUE(spinUntil([&] { return routed().size() == 1; }, kStateWaitMs));

    // A program the prompt list does not know takes the keyboard, as an unknown polkit agent
    // or screen locker does.
    HelperProcess grabber(*session, QStringLiteral(FINGORA_KEYBOARD_GRABBER), {});
    ASSERT_TRUE(grabber.command(QStringLiteral("grab")));
    ASSERT_TRUE(waitForChanges(1));
    ASSERT_TRUE(changes[0].has_value());
    EXPECT_EQ(changes[0]->source, SecureInputLock::Source::system);
    EXPECT_FALSE(live.showFeedback()) << "nothing stays lit under the lock";

    const int before = receiver.modifierReports;
    keyboard.tap(KEY_C);
    keyboard.tap(KEY_D);
    ASSERT_TRUE(spinUntil([&] { return receiver.modifierReports == before + 2; }, kStateWaitMs));
    serveEvents(10);
    EXPECT_EQ(routed(), (QStringList {"A"})) << "keys typed into the grab reached the router";
    EXPECT_EQ(live.lastKeyEvent()->normalizedKey(), QStringLiteral("A"));

    ASSERT_TRUE(grabber.command(QStringLiteral("release")));
    ASSERT_TRUE(waitForChanges(2));
    EXPECT_EQ(changes[1], std::nullopt);
    // The returning focus is checked again (the application may say so a moment later) before
    // keys flow.
    serveEvents(200);
    ASSERT_TRUE(spinUntil([&] { return !monitor->holdsKeys(); }, kStateWaitMs));
    keyboard.tap(KEY_E);
    ASSERT_TRUE(spinUntil([&] { return routed().size() == 2; }, kStateWaitMs))
        << allRouted().toStdString() << " holds " << monitor->holdsKeys() << " lock "
        << monitor->lock().has_value() << " known " << secureInput->isStateKnown();
    EXPECT_EQ(routed(), (QStringList {"A", "E"}));
    EXPECT_TRUE(window->waitFor(QStringLiteral("text normal ae")))
        << window->lines().join(u',').toStdString();
#endif
}

TEST_F(SecureInputX11Test, AGrabHeldSinceBeforeTheStartHidesKeysUntilItEnds)
{
#ifndef FINGORA_KEYBOARD_GRABBER
    GTEST_SKIP() << "the grabbing helper was not built";
#else
    // A locker or prompt holds the keyboard when the program starts (after a crash, say): no
    // focus change will tell of it.
    HelperProcess grabber(*session, QStringLiteral(FINGORA_KEYBOARD_GRABBER), {});
    ASSERT_TRUE(grabber.command(QStringLiteral("grab")));
    router.setSecureInputMonitor(nullptr);
    monitor.reset();
    secureInput = std::make_unique<X11SecureEventInput>(
        session->display().toLocal8Bit(), *bus, QDBusConnection(QStringLiteral("no-system-bus")));
    secureInput->setOwnGrabCheck([grab = ownGrab] { return grab->active(); });
    startMonitor();
    ASSERT_TRUE(waitForChanges(1));
    ASSERT_TRUE(changes[0].has_value());
    EXPECT_EQ(changes[0]->source, SecureInputLock::Source::system);

    XTestKeyboard keyboard(session->display());
    ASSERT_TRUE(keyboard.isConnected());
    auto listener = makeListener();
    listener->start();
    keyboard.tap(KEY_C);
    keyboard.tap(KEY_D);
    ASSERT_TRUE(spinUntil([&] { return receiver.modifierReports == 2; }, kStateWaitMs));
    serveEvents(10);
    EXPECT_TRUE(routed().isEmpty()) << routed().join(u',').toStdString();
    EXPECT_FALSE(live.lastKeyEvent().has_value()) << "nothing was lit";

    ASSERT_TRUE(grabber.command(QStringLiteral("release")));
    ASSERT_TRUE(waitForChanges(2));
    EXPECT_EQ(changes[1], std::nullopt);
#endif
}

TEST_F(SecureInputX11Test, AGrabWhoseEndOnlyAnotherWindowHearsOfLeavesNoLock)
{
    // A grab during which the focus moves to another window (a dialog closing under its own
    // popup's grab) ends where the window focused at its start cannot hear of it.
    xcb_connection_t *c = xcb_connect(session->display().toLocal8Bit().constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    // The grab's own window (a popup) and the window the focus moves to, both left alone by
    // the window manager, so the test window keeps the focus meanwhile.
    const auto popUp = [&](int x) {
        const xcb_window_t w = xcb_generate_id(c);
        const std::uint32_t overrideRedirect = 1;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, x, 100, 200, 80, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT,
            &overrideRedirect);
        xcb_map_window(c, w);
        return w;
    };
    const xcb_window_t popup = popUp(300);
    const xcb_window_t other = popUp(600);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // mapped by now
    serveEvents(100);
    changes.clear();

    auto *grab = xcb_grab_keyboard_reply(c,
        xcb_grab_keyboard(c, 0, popup, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    ASSERT_TRUE(grab && grab->status == XCB_GRAB_STATUS_SUCCESS);
    std::free(grab);
    ASSERT_TRUE(waitForChanges(1));
    ASSERT_TRUE(changes[0].has_value()) << "the grab is no program's own here";

    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, other, XCB_CURRENT_TIME);
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    xcb_flush(c);
    EXPECT_TRUE(waitForChanges(2)) << "the lock outlived the grab";
    EXPECT_EQ(changes.back(), std::nullopt);
    xcb_disconnect(c);
}

TEST_F(SecureInputX11Test, ThisProgramsOwnGrabsLockNothing)
{
    XTestKeyboard keyboard(session->display());
    ASSERT_TRUE(keyboard.isConnected());
    auto listener = makeListener();
    listener->setToggleHotkey(ToggleHotkey::ctrlOptCmdK);
    listener->start();

    // The toggle chord's passive grab holds the keyboard while the chord's key is down.
    keyboard.press(KEY_LEFTCTRL);
    keyboard.press(KEY_LEFTALT);
    keyboard.press(KEY_LEFTMETA);
    keyboard.press(KEY_K);
    serveEvents(3 * X11SecureEventInput::grabSettleMs);
    keyboard.release(KEY_K);
    keyboard.release(KEY_LEFTMETA);
    keyboard.release(KEY_LEFTALT);
    keyboard.release(KEY_LEFTCTRL);
    ASSERT_TRUE(spinUntil([&] { return receiver.toggles == 1; }, kStateWaitMs));

    // The capture grab of a practice screen.
    listener->setCaptureMode(true);
    ASSERT_TRUE(spinUntil([&] { return ownGrab->captured.load(); }, kStateWaitMs));
    serveEvents(3 * X11SecureEventInput::grabSettleMs);
    ASSERT_TRUE(spinUntil([&] { return !monitor->holdsKeys(); }, kStateWaitMs));
    keyboard.tap(KEY_F);
    ASSERT_TRUE(spinUntil([&] { return routed().contains(QStringLiteral("F")); }, kStateWaitMs));
    listener->setCaptureMode(false);
    serveEvents(3 * X11SecureEventInput::grabSettleMs);

    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(secureInput->foreignGrabActive());
    EXPECT_FALSE(monitor->holdsKeys());
}

TEST_F(SecureInputX11Test, WithoutAnAccessibilityBusKeysAreHeldBackAndThePermissionIsMissing)
{
    XTestKeyboard keyboard(session->display());
    ASSERT_TRUE(keyboard.isConnected());
    window->send(QStringLiteral("focus password"));
    ASSERT_TRUE(waitForChanges(1));

    // The program runs in a session whose accessibility bus cannot be reached.
    router.setSecureInputMonitor(nullptr);
    monitor.reset();
    state->secureInputLock = std::nullopt;
    changes.clear();
    const QDBusConnection noBus(QStringLiteral("no-session-bus"));
    accessibility = std::make_unique<AtspiAccessibilityFocus>(noBus);
    // The switch on the session bus still says "on".
    X11SystemPermissions permissions(session->display().toLocal8Bit(), *bus);
    permissions.setAccessibilityBusCheck([this] { return accessibility->busReachable(); });
    startMonitor();
    auto listener = makeListener();
    listener->start();
    ASSERT_TRUE(spinUntil([&] { return monitor->accessibilityUnreachable(); }, kStateWaitMs));

    keyboard.tap(KEY_C);
    keyboard.tap(KEY_D);
    ASSERT_TRUE(window->waitFor(QStringLiteral("text password 2"))) << "the field got its keys";
    ASSERT_TRUE(spinUntil([&] { return receiver.modifierReports == 2; }, kStateWaitMs));
    serveEvents(300);
    EXPECT_TRUE(recorder.keys.empty()) << allRouted().toStdString();
    EXPECT_FALSE(live.lastKeyEvent().has_value());
    EXPECT_TRUE(monitor->holdsKeys());
    EXPECT_FALSE(permissions.accessibilityTrusted());
}

#include "SecureInputX11Test.moc"
