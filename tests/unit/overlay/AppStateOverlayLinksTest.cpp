// The overlay on the real settings state: launch order, the saved switch, drags and the
// per-application placements reach the store.

#include "model/overlay/AppStateOverlayLinks.h"
#include "FakeFieldTracker.h"
#include "model/overlay/OverlayDelegateSetup.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "support/FakeOverlaySurface.h"
#include "support/QuietSetupNeighbours.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

#include <optional>

using namespace fingora;

namespace {

struct Launch {
    explicit Launch(QMap<QString, QVariant> saved)
        : harness(std::move(saved))
    {
        state = harness.make();
        links.emplace(overlayStateLinks(*state));
        // The launch order: the panel and its set-up first, then the saved settings.
        panel = std::make_unique<OverlayPanel>(surface, *links, harness.clock);
        panel->observeAppState();
        setup = std::make_unique<OverlayDelegateSetup>(*links, delegate, placement, quiet, quiet,
            quiet, ApplicationActivation {}, harness.clock);
        setup->setupOverlayWindow(*panel);
        state->loadSettings();
        setup->applySavedOverlayVisibility();
        harness.clock.runPending();
        harness.store.clearLog();
        tracker->calls.clear();
    }

    fingora::testing::AppStateHarness harness;
    std::unique_ptr<AppState> state;
    std::optional<OverlayStateLinks> links;
    FakeOverlaySurface surface {harness.clock};
    OverlayDelegateState delegate;
    std::shared_ptr<FakeFieldTracker> tracker = std::make_shared<FakeFieldTracker>();
    fingora::testing::GivenTracker trackers {tracker};
    FieldPlacement placement {&trackers};
    fingora::testing::QuietSetupNeighbours quiet;
    std::unique_ptr<OverlayPanel> panel;
    std::unique_ptr<OverlayDelegateSetup> setup;
};

} // namespace

TEST(AppStateOverlayLinks, LinksEverySettingTheOverlayFollows)
{
    fingora::testing::AppStateHarness harness;
    auto state = harness.make();
    const OverlayStateLinks l = overlayStateLinks(*state);
    EXPECT_EQ(l.overlayVisible.get(), &state->overlaySettings().overlayVisible);
    EXPECT_EQ(l.overlayPosition.get(), &state->overlaySettings().overlayPosition);
    EXPECT_EQ(l.hubOpen.get(), &state->hubOpen);
    EXPECT_FALSE(l.compactAggressive);
    EXPECT_FALSE(l.secureInputActive());
    state->secureInputLock = SecureInputLock {SecureInputLock::Source::field, std::nullopt};
    EXPECT_TRUE(l.secureInputActive());
}

TEST(AppStateOverlayLinks, SwitchedOffOverlayIsHiddenAfterTheSettingsLoad)
{
    Launch on({{"overlayVisible", true}});
    EXPECT_TRUE(on.surface.isVisible());
    Launch off({{"overlayVisible", false}});
    EXPECT_FALSE(off.surface.isVisible());
    EXPECT_FALSE(off.state->overlaySettings().overlayVisible.get());
}

TEST(AppStateOverlayLinks, ADragSavesTheNewOriginToTheStore)
{
    Launch launch({{"overlayPositionX", 300.0}, {"overlayPositionY", 40.0}});
    // The saved origin was loaded after the panel was placed: the panel stays put.
    EXPECT_EQ(launch.surface.frame().topLeft(), QPointF(100, 100));
    launch.panel->mouseDown({500, 500});
    launch.panel->mouseDragged({520, 480});
    launch.panel->mouseUp();
    EXPECT_EQ(launch.state->overlaySettings().overlayPosition, QPointF(120, 80));
    EXPECT_EQ(launch.harness.store.doubleValue("overlayPositionX"), 120.0);
    EXPECT_EQ(launch.harness.store.doubleValue("overlayPositionY"), 80.0);
    EXPECT_EQ(launch.tracker->calls, (QStringList {"manual:1", "clearPendingClick"}));
}

TEST(AppStateOverlayLinks, EditedPlacementsAreAppliedAtOnceAndSavedSoon)
{
    Launch launch({});
    launch.state->placementSettings().appPlacements = QList<AppPlacementConfig> {};
    EXPECT_EQ(launch.tracker->calls, QStringList {"reapplyPlacement"});
    EXPECT_FALSE(launch.harness.store.writtenKeys().contains("appPlacements"));
    launch.harness.clock.advance(0.31);
    EXPECT_TRUE(launch.harness.store.writtenKeys().contains("appPlacements"));
}
