// An application that stops answering its accessibility messages does not hold up the keys:
// with the field tracker on its real backends following a GTK window that is stopped (SIGSTOP),
// keys typed while the tracker's caret query to that window waits are routed and lit all the
// same, and the query gives up on its own time-out.

#include "integration/input/GtkEntryWindow.h"
#include "model/app/LiveKeyWrites.h"
#include "model/input/KeyConsumer.h"
#include "model/input/KeyRouter.h"
#include "model/input/KeyboardListener.h"
#include "model/overlay/AppStateOverlayLinks.h"
#include "model/overlay/OverlayPanel.h"
#include "model/placement/ActiveFieldTracker.h"
#include "platform/linux/dbus/AtspiAccessibilityElements.h"
#include "platform/linux/dbus/AtspiAccessibilityFocus.h"
#include "platform/linux/x11/X11FrontApplication.h"
#include "platform/linux/x11/X11GlobalMouseMonitor.h"
#include "platform/linux/x11/X11InputEventSource.h"
#include "platform/linux/x11/X11ScreenScale.h"
#include "platform/linux/x11/X11WindowList.h"
#include "runtime/QtScheduler.h"
#include "support/FakeOverlaySurface.h"
#include "support/RecordingListenerReceiver.h"
#include "support/Spin.h"
#include "support/XTestKeyboard.h"
#include "support/XvfbSession.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>

#include <csignal>

#include <linux/input-event-codes.h>

using namespace fingora;

namespace {

// The route's caret step going to the tracker; notes for every key whether the tracker's caret
// query was still out when the key reached it.
class TrackingStep : public KeyConsumer {
public:
    Next takeKey(const RoutedKey &) override
    {
        if (tracker) {
            queryOutAtKey.push_back(tracker->caretQueryInFlight);
            tracker->updateCaretPosition();
        }
        return Next::goOn;
    }
    std::shared_ptr<ActiveFieldTracker> tracker;
    std::vector<bool> queryOutAtKey;
};

} // namespace

TEST(HungPeer, KeysAreLitWhileAQueryToAStoppedApplicationWaits)
{
    if (!XvfbSession::isAvailable() || !GtkEntryWindow::isAvailable())
        GTEST_SKIP() << "Xvfb or the GTK test window is not available";
    XvfbSession session({.windowManager = true, .accessibilityBus = true});
    ASSERT_TRUE(session.isRunning()) << session.errorString().toStdString();
    GtkEntryWindow window(session);
    ASSERT_TRUE(window.waitFor(QStringLiteral("focus normal")));

    const QByteArray display = session.display().toLocal8Bit();
    auto bus = QDBusConnection::connectToBus(session.busAddress(), QStringLiteral("hung-peer"));
    ASSERT_TRUE(bus.isConnected());
    {
        QtScheduler mainQueue;
        X11ScreenScale scale;
        X11WindowList windows(scale, display);
        X11FrontApplication front(display);
        AtspiAccessibilityFocus focus(bus);
        AtspiAccessibilityElements elements(focus, scale, [](QPointF) { return std::nullopt; });
        X11GlobalMouseMonitor mouse(
            scale, QCoreApplication::applicationPid(), [](QPointF) { return 0u; }, display);

        fingora::testing::AppStateHarness harness;
        auto state = harness.launched();
        const OverlayStateLinks links = overlayStateLinks(*state);
        FakeOverlaySurface surface(mainQueue);
        OverlayPanel panel(surface, links, mainQueue);
        panel.orderFront();

        TrackingStep context;
        context.tracker = std::make_shared<ActiveFieldTracker>(
            FieldTrackerServices {mainQueue, elements, windows, front, mouse, harness.store,
                QCoreApplication::applicationPid()},
            &panel, state.get());
        ActiveFieldTracker &tracker = *context.tracker;
        LiveKeyState &live = state->live;
        KeyRouter router(mainQueue, *state);
        router.add(router.lightStep());
        router.add(context);
        fingora::testing::RoutingListenerReceiver receiver {router};
        KeyboardListener listener(
            mainQueue, [display] { return std::make_unique<X11InputEventSource>(display); },
            receiver);
        listener.start();

        ASSERT_TRUE(spinUntil(
            [&] {
                return front.frontmostApplication()
                    && front.frontmostApplication()->pid == window.pid();
            },
            kStateWaitMs));
        tracker.start();
        // The tracker knows the entry before the window stops answering.
        ASSERT_TRUE(spinUntil([&] { return tracker.currentAppElement.has_value(); }, kStateWaitMs));
        ASSERT_TRUE(spinUntil([&] { return !tracker.focusQueryInFlight; }, kStateWaitMs));
        ASSERT_TRUE(spinUntil(
            [&] { return elements.focusedElement(window.pid(), 0.3).has_value(); }, kStateWaitMs));

        ASSERT_EQ(::kill(pid_t(window.pid()), SIGSTOP), 0);
        XTestKeyboard keyboard(session.display());
        keyboard.tap(KEY_A);
        ASSERT_TRUE(spinUntil([&] { return tracker.caretQueryInFlight; }, kStateWaitMs))
            << "the first key asks for the caret";
        for (const int key : {KEY_B, KEY_C, KEY_D})
            keyboard.tap(key);
        ASSERT_TRUE(spinUntil([&] { return context.queryOutAtKey.size() == 4; }, kStateWaitMs))
            << "every key reached the router";
        EXPECT_EQ(live.lastKeyEvent()->normalizedKey(), QStringLiteral("D"));
        const auto whileOut
            = std::count(context.queryOutAtKey.begin() + 1, context.queryOutAtKey.end(), true);
        EXPECT_GE(whileOut, 1) << "keys were lit while the stopped window kept the query waiting";
        // The query gives up by itself.
        EXPECT_TRUE(spinUntil([&] { return !tracker.caretQueryInFlight; }, kStateWaitMs));

        ::kill(pid_t(window.pid()), SIGCONT);
        listener.stop();
        tracker.stop();
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("hung-peer"));
}
