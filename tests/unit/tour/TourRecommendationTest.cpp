// The starting setup recommended from the tour's answers, sparing the settings the user chose by
// hand in the tour.

#include "model/tour/TourRecommendation.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

TEST(TourRecommendation, ProfileAndHandChosenSettings)
{
    struct Case {
        const char *gaze;
        const char *hands;
        QSet<QString> edited;
        bool handsOverlay;
        bool autoHide;
    };
    // The user's values before the rule runs: hands on, auto-hide off, except where noted.
    const Case cases[] = {
        {"rarely", "home", {}, false, true},
        {"sometimes", "home", {}, true, true},
        {"often", "home", {}, true, false},
        {"", "home", {}, true, false},
        {"rarely", "home", {"hands"}, true, true},
        {"rarely", "home", {"autoHide"}, false, false},
        {"sometimes", "home", {"hands", "autoHide"}, true, false},
        {"often", "moving", {"look", "room"}, true, false},
    };
    for (const Case &c : cases) {
        AppStateHarness h;
        auto state = h.launched();
        state->handsAndCoachSettings().showHandsOverlay = true;
        state->overlaySettings().autoHideWhenIdle = false;
        auto p = state->onboardingJourney.progress();
        if (*c.gaze)
            p.gaze = QLatin1String(c.gaze);
        p.hands = QLatin1String(c.hands);
        p.editedSettings = c.edited;
        state->onboardingJourney.progress = p;
        h.store.clearLog();

        applyRecommendation(*state);

        const std::string label = std::string(c.gaze) + "/" + c.hands + " edited "
            + QStringList(c.edited.values()).join(',').toStdString();
        EXPECT_EQ(state->handsAndCoachSettings().showHandsOverlay(), c.handsOverlay) << label;
        EXPECT_EQ(state->overlaySettings().autoHideWhenIdle(), c.autoHide) << label;
        // Saved at once, also when both were left alone.
        EXPECT_TRUE(h.store.writtenKeys().contains("showHandsOverlay")) << label;
        EXPECT_EQ(h.store.object("autoHideWhenIdle").toBool(), c.autoHide) << label;
    }
}
