// The settings panel's own window driven by its placement code, offscreen: the opacity the window
// system is given while the panel follows the keyboard from one side to the other.

#include "ui/settings/SettingsPanelWindow.h"
#include "model/overlay/OverlayPanel.h"
#include "model/settings/SettingsPanelController.h"
#include "platform/fake/FakePanelWindowSystem.h"
#include "support/FakeOverlaySurface.h"
#include "support/OverlayStateFixture.h"
#include "ui/kit/FrameClock.h"
#include "ui/settings/InlineSettingsView.h"
#include "ui/settings/SettingsPanelFixture.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

namespace {

class SettingsPanelWindowTest : public ::testing::Test,
                                public SettingsPanelFixture,
                                public SettingsPanelController::Host {
protected:
    // The host: the real window, built on first use, on one screen; the overlay's level is
    // not watched.
    SettingsPanelSurface *ensureWindow() override
    {
        if (!window)
            window = std::make_unique<SettingsPanelWindow>(
                windows, new InlineSettingsView(context, nav));
        return window.get();
    }
    std::optional<QRectF> visibleFrameNear(const QRectF &) const override
    {
        return QRectF(0, 0, 1440, 875);
    }
    void setOverlayLevel(int) override { }

    SettingsPanelWindowTest()
    {
        FrameClock::shared().setTimeSource([this] { return clockTime; });
        controller.setup();
        controller.setOverlay(&overlay);
    }
    ~SettingsPanelWindowTest() override { FrameClock::shared().setTimeSource(nullptr); }

    // Both clocks on, a frame at a time, as the program runs them.
    void advance(double seconds)
    {
        const double step = 1.0 / 60;
        for (double t = 0; t < seconds; t += step) {
            clockTime += step;
            h.clock.advance(step);
            FrameClock::shared().advanceFrame();
        }
    }
    double shownOpacity() { return windows.opacities.value(window->winId(), -1); }

    double clockTime = 500;
    OverlayStateFixture overlayState;
    FakeOverlaySurface surface {h.clock};
    OverlayPanel overlay {surface, overlayState.links(), h.clock};
    FakePanelWindowSystem windows;
    std::unique_ptr<SettingsPanelWindow> window;
    Published<bool> open {false};
    SettingsPanelController controller {open, h.clock, *this};
};

} // namespace

// The panel crosses to the keyboard's other side by fading out, moving and fading back in; the
// fade back starts in the very frame the fade out ends, and must still run to the end.
TEST_F(SettingsPanelWindowTest, ChangingSidesEndsOpaque)
{
    surface.setFrame({370, 20, 700, 260});
    overlay.didMove.send();
    open = true;
    advance(0.5);
    ASSERT_TRUE(window && window->isVisible());
    ASSERT_EQ(controller.isAbove(), true);
    ASSERT_DOUBLE_EQ(shownOpacity(), 1);

    // The keyboard goes to the top of the screen: the panel belongs below it now.
    surface.setFrame({370, 600, 700, 260});
    overlay.didMove.send();
    advance(1.0);
    EXPECT_EQ(controller.isAbove(), false);
    EXPECT_LT(window->frame().top(), 600) << "the panel moved below the keyboard";
    EXPECT_DOUBLE_EQ(window->alpha(), 1);
    EXPECT_DOUBLE_EQ(shownOpacity(), 1) << "the window was left invisible";
    EXPECT_FALSE(FrameClock::shared().isRunning()) << "nothing moves any more";
}
