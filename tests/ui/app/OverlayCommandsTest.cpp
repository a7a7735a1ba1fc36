#include "model/overlay/OverlayCommands.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/OverlaySettings.h"
#include "model/overlay/VisibilityPolicy.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "support/FakeOverlayParts.h"
#include "unit/app/AppStateHarness.h"
#include "unit/overlay/FakeFieldTracker.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(OverlayCommandsTest, TheChordLightsItsKeysUnlessSecureInputHolds)
{
    struct Case {
        bool shown;
        bool locked;
    };
    const Case cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const Case &c : cases) {
        fingora::testing::AppStateHarness h;
        auto state = h.make();
        state->overlaySettings().overlayVisible = c.shown;
        if (c.locked)
            state->secureInputLock
                = SecureInputLock {SecureInputLock::Source::field, QStringLiteral("Login")};
        OverlayDelegateState overlay;
        FakeFieldTracker tracker;
        fingora::testing::FakeVisibilityDesktop desktop;
        fingora::testing::FakeClickGeneration clicks;
        fingora::testing::RecordingKeyLight keyLight;
        fingora::testing::RecordingTrayMenu menu;
        VisibilityPolicy policy(*state, overlay, h.clock, tracker, clicks, desktop);
        OverlayCommands commands(*state, overlay, h.clock, policy, keyLight, clicks, menu);
        const std::vector<KeyEvent> &lit = keyLight.lit;

        commands.performToggleOverlay(true);
        h.clock.advance(1);
        EXPECT_EQ(state->overlaySettings().overlayVisible(), !c.shown)
            << "the chord toggles all the same";
        if (c.locked) {
            EXPECT_TRUE(lit.empty()) << "shown " << c.shown;
        } else {
            ASSERT_EQ(lit.size(), 1u) << "shown " << c.shown;
            EXPECT_EQ(
                lit[0].keyCode, ToggleHotkeys::keyCode(state->shortcutSettings().toggleHotkey()));
        }
    }
}
