// The speed counter's owner: it follows its switch a turn after the switch changes, and the tour
// keeps it away.

#include "app/CounterHost.h"
#include "model/app/NotificationCenter.h"
#include "model/counter/CounterSettings.h"
#include "model/counter/CounterWindowController.h"
#include "model/overlay/OverlayVisibility.h"
#include "platform/fake/FakePanelWindowSystem.h"
#include "support/FakeOverlayParts.h"
#include "support/QuietSetupNeighbours.h"
#include "ui/counter/CounterWindow.h"
#include "unit/app/AppStateHarness.h"
#include "unit/overlay/FakeFieldTracker.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(CounterHost, FollowsItsSwitchATurnLaterAndGivesWayToTheTour)
{
    fingora::testing::AppStateHarness h;
    auto state = h.make();
    FakePanelWindowSystem windows;
    NotificationCenter center;
    FakeFieldTracker tracker;
    fingora::testing::FakeVisibilityDesktop desktop;
    fingora::testing::FakeClickGeneration clicks;
    fingora::testing::RecordingKeyLight keyLight;
    fingora::testing::RecordingTrayMenu menu;
    OverlayVisibility overlay(*state, h.clock, tracker, clicks, keyLight, menu, desktop);
    fingora::testing::QuietSetupNeighbours hub;
    CounterHost counter(*state, h.clock, windows, center, overlay, hub, tracker);
    const auto shown = [&counter] {
        const auto *window = counter.controller()
            ? dynamic_cast<CounterWindow *>(counter.controller()->panel())
            : nullptr;
        return window && window->isVisible();
    };

    counter.followSwitch();
    h.clock.runPending();
    EXPECT_EQ(counter.controller(), nullptr) << "switched off: no window is made";
    state->counterSettings().counterWindowEnabled = true;
    EXPECT_FALSE(shown()) << "not on the turn of the change";
    h.clock.runPending();
    EXPECT_TRUE(shown());
    state->counterSettings().counterWindowEnabled = false;
    h.clock.runPending();
    EXPECT_FALSE(shown());

    overlay.setPresentingTour(true);
    state->counterSettings().counterWindowEnabled = true;
    h.clock.runPending();
    EXPECT_FALSE(shown()) << "the tour has the screen";
    overlay.setPresentingTour(false);
    counter.refresh();
    EXPECT_TRUE(shown());
}
