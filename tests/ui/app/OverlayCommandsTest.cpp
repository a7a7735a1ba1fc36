#include "app/OverlayCommands.h"
#include "model/overlay/OverlayDelegateState.h"
#include "unit/app/AppStateHarness.h"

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
        state->overlayVisible = c.shown;
        if (c.locked)
            state->secureInputLock
                = SecureInputLock {SecureInputLock::Source::field, QStringLiteral("Login")};
        OverlayDelegateState overlay;
        bool isAutoHidden = false;
        bool dismissedByUser = false;
        std::vector<KeyEvent> lit;
        OverlayCommands::Hooks hooks;
        hooks.startFeedback = [&lit](const KeyEvent &event) { lit.push_back(event); };
        OverlayCommands commands(*state, overlay, isAutoHidden, dismissedByUser, h.clock, hooks);

        commands.performToggleOverlay(true);
        h.clock.advance(1);
        EXPECT_EQ(state->overlayVisible(), !c.shown) << "the chord toggles all the same";
        if (c.locked) {
            EXPECT_TRUE(lit.empty()) << "shown " << c.shown;
        } else {
            ASSERT_EQ(lit.size(), 1u) << "shown " << c.shown;
            EXPECT_EQ(lit[0].keyCode, ToggleHotkeys::keyCode(state->toggleHotkey()));
        }
    }
}
