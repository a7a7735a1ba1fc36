// The secure input monitor on its real sources, in a session with a window manager, its own
// session bus and an accessibility bus: a GTK password entry locks while it has the focus (said
// once on entering and once on leaving) and no key typed into it reaches the key router, not
// even at start before the monitor has answered; a locked screen and a password prompt's window
// lock as "system".

#include "GtkEntryWindow.h"

#include "model/app/LiveKeyWrites.h"
#include "model/core/QtScheduler.h"
#include "model/input/KeyRouter.h"
#include "model/input/KeyboardListener.h"
#include "model/input/SecureInputMonitor.h"
#include "platform/fake/FakeKeyRoutingContext.h"
#include "platform/x11/AtspiAccessibilityFocus.h"
#include "platform/x11/X11FrontApplication.h"
#include "platform/x11/X11InputEventSource.h"
#include "platform/x11/X11SecureEventInput.h"
#include "support/Spin.h"
#include "support/XTestKeyboard.h"
#include "support/XvfbSession.h"

#include <gtest/gtest.h>

#include <QDBusConnection>

#include <xcb/xcb.h>

#include <thread>

#include <linux/input-event-codes.h>

using namespace fingora;

namespace {

// Plays org.freedesktop.ScreenSaver on the session bus.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    bool active = false;
public slots:
    bool GetActive() const { return active; }
signals:
    void ActiveChanged(bool active);
};

class SecureInputX11Test : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!XvfbSession::isAvailable() || !GtkEntryWindow::isAvailable())
            return;
        session
            = new XvfbSession(XvfbSessionOptions {.windowManager = true, .accessibilityBus = true});
        if (!session->isRunning())
            return;
        window = new GtkEntryWindow(*session);
        window->waitFor(QStringLiteral("focus normal"));
    }
    static void TearDownTestSuite()
    {
        delete window;
        delete session;
        window = nullptr;
        session = nullptr;
    }

    void SetUp() override
    {
        if (!XvfbSession::isAvailable())
            GTEST_SKIP() << "Xvfb is not installed";
        if (!GtkEntryWindow::isAvailable())
            GTEST_SKIP() << "the GTK test window was not built";
        ASSERT_TRUE(session->isRunning()) << session->errorString().toStdString();
        ASSERT_TRUE(window->reset());
        bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(session->busAddress(), QStringLiteral("secure-test")));
        ASSERT_TRUE(bus->isConnected());
        const QByteArray display = session->display().toLocal8Bit();
        secureInput = std::make_unique<X11SecureEventInput>(
            display, *bus, QDBusConnection(QStringLiteral("no-system-bus")));
        workspace = std::make_unique<X11FrontApplication>(display);
        accessibility = std::make_unique<AtspiAccessibilityFocus>(*bus);
        startMonitor();
        // The window manager has made the test window the front application.
        ASSERT_TRUE(spinUntil(
            [&] {
                const auto front = workspace->frontmostApplication();
                return front && front->pid == window->pid();
            },
            5000));
        ASSERT_TRUE(spinUntil([&] { return !monitor->isUndecided(); }, 5000));
    }

    // A new monitor, wired to the router as the program wires it, and started.
    void startMonitor()
    {
        router.setSecureInputMonitor(nullptr);
        monitor = std::make_unique<SecureInputMonitor>(
            mainQueue, *secureInput, *workspace, *accessibility);
        monitor->onChange = [this](const std::optional<SecureInputLock> &lock) {
            changes.push_back(lock);
            context.locked = lock.has_value();
            if (lock)
                clearForSecureLock(live, router.feedbackTimer());
        };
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
        return spinUntil([&] { return changes.size() >= count; }, 5000);
    }

    static inline XvfbSession *session = nullptr;
    static inline GtkEntryWindow *window = nullptr;
    QtScheduler mainQueue;
    LiveKeyState live;
    FakeKeyRoutingContext context;
    KeyRouter router {mainQueue, live, context};
    std::unique_ptr<QDBusConnection> bus;
    std::unique_ptr<X11SecureEventInput> secureInput;
    std::unique_ptr<X11FrontApplication> workspace;
    std::unique_ptr<AtspiAccessibilityFocus> accessibility;
    std::unique_ptr<SecureInputMonitor> monitor;
    std::vector<std::optional<SecureInputLock>> changes;
};

} // namespace

TEST_F(SecureInputX11Test, PasswordEntryRoutesNoKeyAndLocksOnceEachWay)
{
    XTestKeyboard keyboard(session->display());
    ASSERT_TRUE(keyboard.isConnected());
    int modifierReports = 0;
    KeyboardListener listener(
        mainQueue, [] { return std::make_unique<X11InputEventSource>(); },
        [this](const KeyEvent &e) { router.handleKeyEvent(e); });
    listener.modifierHandler = [&](ActiveModifiers) { ++modifierReports; };
    listener.start();
    auto routed = [&] {
        QStringList keys;
        for (const QString &line : context.log) {
            if (line.startsWith(QLatin1String("stats ")))
                keys << line.mid(6);
        }
        return keys;
    };

    keyboard.tap(KEY_A);
    keyboard.tap(KEY_B);
    ASSERT_TRUE(spinUntil([&] { return routed().size() == 2; }, 5000));
    EXPECT_TRUE(live.showFeedback());

    const QString appName = workspace->frontmostApplication()->localizedName;
    window->send(QStringLiteral("focus password"));
    ASSERT_TRUE(waitForChanges(1));
    EXPECT_EQ(changes[0], (SecureInputLock {SecureInputLock::Source::field, appName}));
    EXPECT_FALSE(live.showFeedback()) << "nothing stays lit under the lock";

    const int reportsBefore = modifierReports;
    keyboard.tap(KEY_C);
    keyboard.tap(KEY_D);
    ASSERT_TRUE(window->waitFor(QStringLiteral("text password 2"))) << "the field got its keys";
    // The listener has handed both keys to the main queue once their modifier reports came.
    ASSERT_TRUE(spinUntil([&] { return modifierReports == reportsBefore + 2; }, 5000));
    serveEvents(10);
    EXPECT_EQ(routed(), (QStringList {"A", "B"})) << "no key of the password reached the router";
    EXPECT_EQ(live.lastKeyEvent()->normalizedKey(), QStringLiteral("B"));

    window->send(QStringLiteral("focus normal"));
    ASSERT_TRUE(waitForChanges(2));
    EXPECT_EQ(changes[1], std::nullopt);
    keyboard.tap(KEY_E);
    ASSERT_TRUE(spinUntil([&] { return routed().size() == 3; }, 5000));
    EXPECT_EQ(routed(), (QStringList {"A", "B", "E"}));
    serveEvents(300); // and no lock change more
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(SecureInputX11Test, KeysTypedAtStartIntoAFocusedPasswordEntryAreNeverRouted)
{
    XTestKeyboard keyboard(session->display());
    ASSERT_TRUE(keyboard.isConnected());
    window->send(QStringLiteral("focus password"));
    ASSERT_TRUE(waitForChanges(1));

    // The program starts now: its monitor knows nothing yet when the first keys come.
    monitor.reset();
    context.locked = false;
    changes.clear();
    KeyboardListener listener(
        mainQueue, [] { return std::make_unique<X11InputEventSource>(); },
        [this](const KeyEvent &e) { router.handleKeyEvent(e); });
    listener.start();
    startMonitor();
    keyboard.tap(KEY_C);
    keyboard.tap(KEY_D);
    ASSERT_TRUE(window->waitFor(QStringLiteral("text password 2"))) << "the field got its keys";
    ASSERT_TRUE(waitForChanges(1));
    ASSERT_TRUE(changes[0].has_value());
    EXPECT_EQ(changes[0]->source, SecureInputLock::Source::field);
    serveEvents(300);
    EXPECT_TRUE(context.log.isEmpty()) << context.log.join(u',').toStdString();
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

    // A process that shows no focused element: the desktop's focus, the password entry, answers.
    bool secure = false;
    std::thread reader([&] { secure = accessibility->focusedElementIsSecure(999999999); });
    reader.join();
    EXPECT_TRUE(secure);
}

TEST_F(SecureInputX11Test, LockedScreenIsASystemLock)
{
    QDBusConnection service
        = QDBusConnection::connectToBus(session->busAddress(), QStringLiteral("screen-saver"));
    FakeScreenSaver screenSaver;
    ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &screenSaver,
        QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
    screenSaver.active = true;
    emit screenSaver.ActiveChanged(true);
    ASSERT_TRUE(waitForChanges(1));
    // No program is known to hold the keyboard: the front application is named.
    EXPECT_EQ(changes[0],
        (SecureInputLock {
            SecureInputLock::Source::system, workspace->frontmostApplication()->localizedName}));

    // A backend made while the screen is locked does not say "unlocked" before it knows.
    X11SecureEventInput fresh(
        session->display().toLocal8Bit(), *bus, QDBusConnection(QStringLiteral("no-system-bus")));
    EXPECT_FALSE(fresh.isStateKnown()) << "the screen saver has not answered yet";
    ASSERT_TRUE(spinUntil([&] { return fresh.isStateKnown(); }, 5000));
    EXPECT_TRUE(fresh.isSecureEventInputEnabled());

    window->send(QStringLiteral("focus password")); // the screen lock wins over the field
    serveEvents(300);
    EXPECT_EQ(changes.size(), 1u);

    screenSaver.active = false;
    emit screenSaver.ActiveChanged(false);
    ASSERT_TRUE(waitForChanges(2));
    EXPECT_EQ(changes[1]->source, SecureInputLock::Source::field);
    service.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
    service.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    QDBusConnection::disconnectFromBus(QStringLiteral("screen-saver"));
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

#include "SecureInputX11Test.moc"
