// The presses the click tracker hears on a desktop whose window manager puts frames round the
// windows: a press on a window of the watching program is its own, though the root's child under
// the pointer is the manager's frame; a press on the desktop is another application's.

#include "platform/linux/x11/X11GlobalMouseMonitor.h"
#include "platform/linux/x11/X11ScreenScale.h"
#include "support/HelperProcess.h"
#include "support/Spin.h"
#include "support/XTestKeyboard.h"
#include "support/XvfbSession.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(OwnWindowClicksOnX, APressOnTheWatchersFramedWindowIsNotAnotherApplications)
{
    if (!XvfbSession::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    XvfbSession session({.windowManager = true});
    ASSERT_TRUE(session.isRunning()) << session.errorString().toStdString();
    // The watcher is the window's own process: the monitor is told that process is its own.
    HelperProcess window(session, FINGORA_CLICK_RECORDER, {"100", "100", "400", "300"});
    ASSERT_TRUE(window.waitFor("ready"));
    ASSERT_TRUE(window.waitFor("active 1"));
    X11ScreenScale scale;
    X11GlobalMouseMonitor monitor(scale, window.process().processId(), [](QPointF) { return 0u; },
        session.display().toLocal8Bit());
    int presses = 0;
    const auto subscription = monitor.monitor([&](const GlobalMouseEvent &e) {
        presses += e.type == GlobalMouseEvent::Type::leftMouseDown;
    });
    ASSERT_TRUE(subscription.has_value());
    XTestKeyboard input(session.display());

    input.movePointer(900, 600);
    input.click(1);
    ASSERT_TRUE(spinUntil([&] { return presses == 1; }, kStateWaitMs))
        << "a press on the desktop is heard";

    input.movePointer(300, 250);
    input.click(1);
    ASSERT_TRUE(window.waitFor("click")) << "the window took the press";
    serveEvents(400);
    EXPECT_EQ(presses, 1) << "the press on the watcher's own window is left out";
}
