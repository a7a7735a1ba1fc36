// The field tracker's X11 and AT-SPI backends against a GTK window in a session with a window
// manager and an accessibility bus: the window list names the window's process and frame, the
// focused entry's frame, role and caret come through AT-SPI in screen coordinates, a click on
// the entry is classified as editable, the process's own focus changes are reported to its
// watcher, a window without a field is not searched again until the bus reports a change, the
// window list's change count moves with every change of its answers (also of those read again
// for their age), and a window asked for another height gets it.

#include "integration/input/GtkWindowSuite.h"
#include "model/placement/ClickVisibility.h"
#include "platform/linux/dbus/AtspiAccessibilityElements.h"
#include "platform/linux/dbus/AtspiAccessibilityFocus.h"
#include "platform/linux/x11/X11ScreenScale.h"
#include "platform/linux/x11/X11WindowList.h"
#include "support/HelperProcess.h"
#include "support/Spin.h"
#include "support/XProbe.h"
#include "support/XvfbSession.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <future>
#include <optional>
#include <tuple>

using namespace fingora;

namespace {

class PlacementBackendsX11 : public GtkWindowSuite<PlacementBackendsX11> {
protected:
    static void SetUpTestSuite()
    {
        startSession(XvfbSessionOptions {.windowManager = true, .accessibilityBus = true},
            {"--geometry", "400x300+200+150", "--entries-at-bottom"});
    }
    static void TearDownTestSuite() { stopSession(); }

    void SetUp() override
    {
        resetWindow();
        if (!windowReady())
            return;
        bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(session->busAddress(), QStringLiteral("placement-test")));
        ASSERT_TRUE(bus->isConnected());
        windows = std::make_unique<X11WindowList>(scale, session->display().toLocal8Bit());
        ASSERT_TRUE(windows->isConnected());
        focus = std::make_unique<AtspiAccessibilityFocus>(*bus);
        elements = std::make_unique<AtspiAccessibilityElements>(
            *focus, scale, [this](QPointF p) -> std::optional<std::int64_t> {
                const auto w = windows->windowAt(p);
                return w ? std::optional<std::int64_t>(w->pid) : std::nullopt;
            });
    }
    void TearDown() override
    {
        elements.reset();
        focus.reset();
        windows.reset();
        bus.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("placement-test"));
    }

    // The window as the window list shows it, once the window manager has placed it.
    std::optional<ListedWindow> listed()
    {
        std::optional<ListedWindow> found;
        spinUntil(
            [&] {
                for (const ListedWindow &w : windows->visibleWindows()) {
                    if (w.pid == window->pid())
                        found = w;
                }
                return found.has_value();
            },
            kStateWaitMs);
        return found;
    }

    X11ScreenScale scale;
    std::unique_ptr<QDBusConnection> bus;
    std::unique_ptr<X11WindowList> windows;
    std::unique_ptr<AtspiAccessibilityFocus> focus;
    std::unique_ptr<AtspiAccessibilityElements> elements;
};

// Moves a window the way a pager asks the window manager to.
struct WindowMover : XProbe {
    using XProbe::XProbe;
    using XProbe::atom;
    using XProbe::connection;
    void move(std::uint32_t window, int x, int y)
    {
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("_NET_MOVERESIZE_WINDOW");
        message.data.data32[0] = 1 | (1u << 8) | (1u << 9) | (2u << 12); // x and y, as a pager
        message.data.data32[1] = std::uint32_t(x);
        message.data.data32[2] = std::uint32_t(y);
        xcb_send_event(connection(), 0, root(),
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char *>(&message));
        xcb_flush(connection());
    }
};

} // namespace

TEST_F(PlacementBackendsX11, TheWindowListShowsTheWindowWithItsProcessAndDecoratedFrame)
{
    const auto w = listed();
    ASSERT_TRUE(w);
    const auto g = window->geometry();
    ASSERT_FALSE(g.frame.isEmpty());
    EXPECT_EQ(w->frameAX, QRectF(g.frame)) << "the frame with the window manager's decoration";
    EXPECT_GT(w->frameAX.height(), 300) << "a title bar above the 300 pt of content";
    EXPECT_TRUE(spinUntil([&] { return windows->activeWindow() == w->id; }, kStateWaitMs));
    EXPECT_EQ(windows->window(w->id), w);

    const auto screens = windows->screens();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].frameAX, QRectF(0, 0, 1280, 800));
    EXPECT_EQ(screens[0].visibleFrameAX, QRectF(0, 0, 1280, 800)) << "openbox keeps no panel";
}

TEST_F(PlacementBackendsX11, TheFocusedEntryItsRoleAndItsCaretComeInScreenCoordinates)
{
    const auto g = window->geometry();
    std::optional<AccessibilityElement> entry;
    ASSERT_TRUE(spinUntil(
        [&] { return (entry = elements->focusedElement(window->pid(), 0.3)).has_value(); },
        kStateWaitMs));
    EXPECT_EQ(elements->role(*entry, 0.3), "AXTextField");
    EXPECT_EQ(elements->frame(*entry, 0.3), QRectF(g.entry));
    EXPECT_EQ(elements->processId(*entry, 0.3), window->pid());
    EXPECT_EQ(elements->editable(*entry, 0.3), true);
    EXPECT_TRUE(elements->valueSettable(*entry, 0.3));
    EXPECT_EQ(elements->insertionPointLineNumber(*entry, 0.3), std::nullopt);

    // An empty entry: the insertion point is at its start, inside the entry.
    const auto range = elements->selectedTextRange(*entry, 0.3);
    ASSERT_TRUE(range);
    EXPECT_EQ(*range, (AccessibilityTextRange {0, 0}));
    const auto caret = elements->boundsForRange(*entry, *range, 0.3);
    ASSERT_TRUE(caret);
    EXPECT_GT(caret->height(), 0);
    EXPECT_TRUE(QRectF(g.entry).contains(caret->center()));
    EXPECT_TRUE(elements->parent(*entry, 0.3).has_value());
}

TEST_F(PlacementBackendsX11, AFocusChangeIsSeenByTheNextReadOfTheFocusedElement)
{
    // The answer is kept between reads, but not past a focus change the bus reported.
    std::optional<AccessibilityElement> normal;
    ASSERT_TRUE(spinUntil(
        [&] { return (normal = elements->focusedElement(window->pid(), 0.3)).has_value(); },
        kStateWaitMs));
    const std::uint64_t before = focus->focusChanges();
    window->send(QStringLiteral("focus password"));
    ASSERT_TRUE(window->waitFor(QStringLiteral("focus password")));
    ASSERT_TRUE(spinUntil([&] { return focus->focusChanges() != before; }, kStateWaitMs));
    serveEvents(100);
    const auto now = elements->focusedElement(window->pid(), 0.3);
    ASSERT_TRUE(now);
    EXPECT_NE(*now, *normal);
    EXPECT_EQ(elements->focusedElement(window->pid(), 0.3), now) << "and kept again";
}

TEST_F(PlacementBackendsX11, AClickOnTheEntryIsEditableAndOnTheWindowsEmptyPartIsNot)
{
    ASSERT_TRUE(listed());
    const auto g = window->geometry();
    // The answer once the service gives one within the click's time budget: a busy machine may
    // make it miss that (the click is then "unavailable", rightly).
    const auto classify = [&](QPointF at) {
        auto target = ClickVisibility::Target::unavailable;
        spinUntil(
            [&] {
                QElapsedTimer clock;
                clock.start();
                target
                    = ClickVisibility::target(MouseClickSnapshot {at, std::int32_t(window->pid())},
                        *elements, 1, [&] { return clock.elapsed() / 1000.0; });
                return target != ClickVisibility::Target::unavailable;
            },
            kStateWaitMs);
        return target;
    };
    EXPECT_EQ(classify(QRectF(g.entry).center()), ClickVisibility::Target::editable);
    EXPECT_EQ(classify(QPointF(g.frame.center().x(), g.frame.top() + 60)),
        ClickVisibility::Target::outside);
}

TEST_F(PlacementBackendsX11, OnlyTheWatchedProcessesOwnFocusChangesAreReported)
{
    int reports = 0;
    auto watch = elements->observeApplication(window->pid(), [&] { ++reports; });
    ASSERT_TRUE(watch);
    int others = 0;
    auto elsewhere = elements->observeApplication(window->pid() + 100000, [&] { ++others; });
    serveEvents(300);
    reports = 0;
    window->send(QStringLiteral("focus password"));
    EXPECT_TRUE(spinUntil([&] { return reports > 0; }, kStateWaitMs));
    serveEvents(200);
    EXPECT_EQ(others, 0);
}

TEST_F(PlacementBackendsX11, AWindowWithoutAFieldIsNotSearchedAgainUntilTheBusReportsAChange)
{
    // A plain Qt window: its tree holds nothing that takes the focus.
    HelperProcess plain(*session, FINGORA_CLICK_RECORDER, {"700", "100", "300", "200"});
    ASSERT_TRUE(plain.waitFor(QStringLiteral("ready")));
    const auto pid = std::int64_t(plain.process().processId());
    auto watch = elements->observeApplication(pid, [] { });
    ASSERT_TRUE(watch);
    std::optional<AccessibilityElement> inside;
    ASSERT_TRUE(spinUntil(
        [&] {
            inside = elements->elementAtPoint(QPointF(850, 200), 0.3);
            return inside.has_value();
        },
        kStateWaitMs))
        << "the window's tree is on the bus";

    // Every call the window's process receives, one line each.
    const QDBusMessage address = bus->call(QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    ASSERT_EQ(address.type(), QDBusMessage::ReplyMessage);
    QProcess monitor;
    monitor.start(QStringLiteral("dbus-monitor"),
        {QStringLiteral("--address"), address.arguments().constFirst().toString(),
            QStringLiteral("--profile"),
            QStringLiteral("type='method_call',destination='%1'").arg(inside->service)});
    ASSERT_TRUE(monitor.waitForStarted());
    QByteArray seen;
    const auto probe = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
        address.arguments().constFirst().toString(), QStringLiteral("placement-test-probe")));
    ASSERT_TRUE(probe->isConnected());
    // The calls up to a ping of the window's process, once the ping shows.
    const auto callsUntilPing = [&] {
        seen.clear();
        spinUntil(
            [&] {
                probe->call(
                    QDBusMessage::createMethodCall(inside->service, QStringLiteral("/"),
                        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
                    QDBus::Block, 300);
                monitor.waitForReadyRead(50);
                seen += monitor.readAllStandardOutput();
                return seen.contains("\tPing");
            },
            kStateWaitMs);
        const QByteArray before = seen.left(seen.indexOf("\tPing"));
        return before.count("\tGetChildren") + before.count("\tGetState");
    };
    ASSERT_TRUE(spinUntil(
        [&] {
            callsUntilPing();
            return seen.contains("\tPing");
        },
        kStateWaitMs))
        << "the monitor listens";
    // Read once the window has settled: its start sends state changes.
    ASSERT_TRUE(spinUntil(
        [&] {
            serveEvents(100);
            return !elements->focusedElement(pid, 0.3) && callsUntilPing() == 0;
        },
        kStateWaitMs))
        << "nothing focused, and the answer stands";

    serveEvents(int(AtspiAccessibilityElements::focusAnswerLife.count()) + 100);
    EXPECT_EQ(elements->focusedElement(pid, 0.3), std::nullopt);
    EXPECT_EQ(callsUntilPing(), 0) << "kept past the answer's life while nothing changed";

    // A window activated anywhere may have moved the focus.
    ASSERT_TRUE(probe->send(QDBusMessage::createSignal(QStringLiteral("/org/a11y/atspi/accessible/1"),
        QStringLiteral("org.a11y.atspi.Event.Window"), QStringLiteral("Activate"))));
    serveEvents(200);
    EXPECT_EQ(elements->focusedElement(pid, 0.3), std::nullopt);
    EXPECT_GT(callsUntilPing(), 0) << "searched again after the change";
    monitor.terminate();
    monitor.waitForFinished(2000);
    QDBusConnection::disconnectFromBus(QStringLiteral("placement-test-probe"));
}

TEST_F(PlacementBackendsX11, TheWindowsAreReadFromTheServerAgainOnlyOnceTheyChanged)
{
    const auto w = listed();
    ASSERT_TRUE(w);
    ASSERT_TRUE(spinUntil([&] { return windows->activeWindow() == w->id; }, kStateWaitMs));
    serveEvents(200);
    const auto reads = [&] {
        return std::tuple(windows->activeWindow(), windows->window(w->id), windows->visibleWindows());
    };
    const auto before = reads();
    ASSERT_EQ(std::get<1>(before), w);

    // While another client holds the server, a request waits for it; what was kept does not.
    WindowMover probe(session->display());
    ASSERT_TRUE(probe.isConnected());
    xcb_grab_server(probe.connection());
    std::free(xcb_get_input_focus_reply(probe.connection(), xcb_get_input_focus(probe.connection()), nullptr));
    auto held = std::async(std::launch::async, reads);
    const bool answered = held.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    xcb_ungrab_server(probe.connection());
    xcb_flush(probe.connection());
    EXPECT_TRUE(answered) << "nothing changed, so nothing is asked";
    EXPECT_EQ(held.get(), before);

    // What changes is seen by the next read, as a list of its own reads it.
    X11WindowList fresh(scale, session->display().toLocal8Bit());
    const auto sameAsFresh = [&] {
        return windows->activeWindow() == fresh.activeWindow()
            && windows->window(w->id) == fresh.window(w->id)
            && windows->visibleWindows() == fresh.visibleWindows();
    };
    const auto moveTo = [&](int x, int y) { probe.move(w->id, x, y); };
    moveTo(int(w->frameAX.x()) + 60, int(w->frameAX.y()) + 40);
    EXPECT_TRUE(
        spinUntil([&] { return windows->window(w->id) != w && sameAsFresh(); }, kStateWaitMs))
        << "a move";
    {
        HelperProcess other(*session, FINGORA_CLICK_RECORDER, {"700", "100", "300", "200"});
        ASSERT_TRUE(other.waitFor(QStringLiteral("ready")));
        EXPECT_TRUE(spinUntil(
            [&] { return windows->activeWindow() != w->id && sameAsFresh(); }, kStateWaitMs))
            << "another window in front";
    }
    EXPECT_TRUE(spinUntil(
        [&] {
            return windows->visibleWindows() == fresh.visibleWindows()
                && windows->visibleWindows().size() == std::get<2>(before).size();
        },
        kStateWaitMs))
        << "a window gone";
    moveTo(int(w->frameAX.x()), int(w->frameAX.y()));
    EXPECT_TRUE(spinUntil([&] { return windows->window(w->id) == w; }, kStateWaitMs));
}

TEST_F(PlacementBackendsX11, TheChangeCountStandsWhileNothingChangesAndMovesWithEveryChange)
{
    const auto w = listed();
    ASSERT_TRUE(w);
    ASSERT_TRUE(spinUntil([&] { return windows->activeWindow() == w->id; }, kStateWaitMs));
    serveEvents(200);
    const auto count = [&] { return windows->changeCount().value_or(~0ull); };
    // Taken in by the count itself, whether or not the main loop ran since.
    const auto movesSoon = [&](std::uint64_t from) {
        return spinUntil([&] { return count() != from; }, kStateWaitMs);
    };
    windows->visibleWindows();
    const std::uint64_t still = count();
    serveEvents(300);
    windows->visibleWindows();
    EXPECT_EQ(count(), still) << "nothing changed";

    WindowMover probe(session->display());
    ASSERT_TRUE(probe.isConnected());
    const auto moveTo = [&](double x, double y) { probe.move(w->id, int(x), int(y)); };
    std::optional<HelperProcess> other;
    const struct {
        const char *what;
        std::function<void()> change;
    } changes[] = {
        {"a move", [&] { moveTo(w->frameAX.x() + 60, w->frameAX.y() + 40); }},
        {"another window in front",
            [&] {
                other.emplace(
                    *session, FINGORA_CLICK_RECORDER, QStringList {"700", "100", "300", "200"});
                ASSERT_TRUE(other->waitFor(QStringLiteral("ready")));
            }},
        {"a window gone", [&] { other.reset(); }},
        {"a move back", [&] { moveTo(w->frameAX.x(), w->frameAX.y()); }},
    };
    for (const auto &c : changes) {
        SCOPED_TRACE(c.what);
        const std::uint64_t before = count();
        c.change();
        EXPECT_TRUE(movesSoon(before));
        // Once the change is through, the count stands again while the answers do.
        EXPECT_TRUE(spinUntil(
            [&] {
                windows->visibleWindows();
                const std::uint64_t after = count();
                serveEvents(200);
                return count() == after;
            },
            kStateWaitMs));
    }

    // The windows' own properties are not followed: answers as old as they may be are read
    // again, and only one that differs moves the count.
    windows->visibleWindows();
    const std::uint64_t kept = count();
    serveEvents(int(X11WindowList::keptAnswerLife.count()) + 100);
    EXPECT_EQ(count(), kept) << "read again, the same";
    const xcb_atom_t opacity = probe.atom("_NET_WM_WINDOW_OPACITY");
    const std::uint32_t transparent = 0;
    xcb_change_property(probe.connection(), XCB_PROP_MODE_REPLACE, w->id, opacity,
        XCB_ATOM_CARDINAL, 32, 1, &transparent);
    xcb_flush(probe.connection());
    EXPECT_TRUE(movesSoon(kept)) << "the window made fully transparent";
    const auto shown = windows->visibleWindows();
    EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [&](const ListedWindow &l) {
        return l.id == w->id;
    })) << "and no longer shown";
    xcb_delete_property(probe.connection(), w->id, opacity);
    xcb_flush(probe.connection());
    const auto shownAgain = [&] {
        X11WindowList fresh(scale, session->display().toLocal8Bit());
        const auto again = fresh.visibleWindows();
        return std::any_of(
            again.begin(), again.end(), [&](const ListedWindow &l) { return l == *w; });
    };
    EXPECT_TRUE(spinUntil(shownAgain, kStateWaitMs)) << "shown again, for the tests after this one";
}

TEST_F(PlacementBackendsX11, AWindowAskedForAnotherHeightGetsItKeepingItsTop)
{
    const auto w = listed();
    ASSERT_TRUE(w);
    EXPECT_TRUE(windows->isResizable(w->id));
    const QSizeF smaller(w->frameAX.width(), w->frameAX.height() - 80);
    ASSERT_TRUE(windows->requestFrameSize(w->id, smaller));
    ASSERT_TRUE(
        spinUntil([&] { return windows->window(w->id)->frameAX.size() == smaller; }, kStateWaitMs));
    EXPECT_EQ(windows->window(w->id)->frameAX.topLeft(), w->frameAX.topLeft());
    ASSERT_TRUE(windows->requestFrameSize(w->id, w->frameAX.size()));
    EXPECT_TRUE(
        spinUntil([&] { return windows->window(w->id)->frameAX == w->frameAX; }, kStateWaitMs));
}
