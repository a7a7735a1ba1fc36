#include "model/settings/SettingsPanelController.h"
#include "runtime/VirtualScheduler.h"
#include "model/overlay/OverlayPanel.h"
#include "support/FakeOverlaySurface.h"
#include "support/OverlayStateFixture.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

// The panel window in memory; fades land when the scheduler reaches their end.
class FakePanel final : public SettingsPanelSurface {
public:
    explicit FakePanel(Scheduler &scheduler)
        : m_scheduler(scheduler)
    { }
    QRectF frame() const override { return m_frame; }
    void setFrame(const QRectF &f) override
    {
        m_frame = f;
        ++frameSets;
    }
    void setFrameOrigin(QPointF o) override
    {
        m_frame.moveTopLeft(o);
        ++originSets;
    }
    bool isVisible() const override { return visible; }
    void setAlpha(double a) override { alpha = a; }
    void animateAlpha(double a, double duration, Ease, std::function<void()> done) override
    {
        fades.push_back(a);
        m_scheduler.startTimer(duration, [this, a, done] {
            alpha = a;
            if (done)
                done();
        });
    }
    void orderFront() override { visible = true; }
    void orderOut() override { visible = false; }
    void setLevel(int l) override { level = l; }

    QRectF m_frame {0, 0, 900, 580};
    bool visible = false;
    double alpha = 1;
    int level = 0;
    int frameSets = 0;
    int originSets = 0;
    std::vector<double> fades;

private:
    Scheduler &m_scheduler;
};

class SettingsPanelControllerTest : public ::testing::Test, public SettingsPanelController::Host {
protected:
    // The host: builds the panel once, gives the one screen, keeps the overlay's level.
    SettingsPanelSurface *ensureWindow() override
    {
        ++built;
        return &panel;
    }
    std::optional<QRectF> visibleFrameNear(const QRectF &) const override { return visible; }
    void setOverlayLevel(int level) override { overlayLevel = level; }

    SettingsPanelControllerTest() { controller.setup(); }
    void placeOverlay(const QRectF &frame)
    {
        surface.setFrame(frame);
        overlay.didMove.send();
    }
    void open()
    {
        flag = true;
        scheduler.advance(0.5);
    }

    VirtualScheduler scheduler;
    OverlayStateFixture state;
    FakeOverlaySurface surface {scheduler};
    OverlayPanel overlay {surface, state.links(), scheduler};
    Published<bool> flag {false};
    QRectF visible {0, 0, 1440, 875};
    int built = 0;
    int overlayLevel = 0;
    FakePanel panel {scheduler};
    SettingsPanelController controller {flag, scheduler, *this};
};

} // namespace

TEST_F(SettingsPanelControllerTest, OpensBesideTheOverlayAtTheFloatingLevelsAndClosesBack)
{
    EXPECT_EQ(built, 0) << "the launch's false builds nothing";
    controller.setOverlay(&overlay);
    EXPECT_EQ(overlayLevel, 1000);
    surface.setFrame({370, 20, 700, 260});

    open();
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(panel.frame(), QRectF(270, 290, 900, 580));
    EXPECT_EQ(controller.isAbove(), true);
    EXPECT_EQ(panel.fades, std::vector<double> {1});
    EXPECT_EQ(panel.alpha, 1);
    EXPECT_EQ(overlayLevel, 3);
    EXPECT_EQ(panel.level, 4);

    flag = false;
    EXPECT_FALSE(panel.visible);
    EXPECT_EQ(controller.isAbove(), std::nullopt);
    EXPECT_EQ(overlayLevel, 1000);
    EXPECT_EQ(panel.level, 1001);
    open();
    EXPECT_EQ(built, 1) << "built once";
}

TEST_F(SettingsPanelControllerTest, FollowsTheOverlayAtOnceAndPlacesFullyAfterTheLastMove)
{
    controller.setOverlay(&overlay);
    surface.setFrame({370, 20, 700, 260});
    open();
    placeOverlay({470, 20, 700, 260});
    EXPECT_EQ(panel.frame().topLeft(), QPointF(370, 287)) << "followed at once, top kept inside";
    scheduler.advance(0.1);
    placeOverlay({470, 30, 700, 260});
    scheduler.advance(0.15);
    EXPECT_EQ(panel.frame().topLeft(), QPointF(370, 287));
    scheduler.advance(0.02);
    EXPECT_EQ(panel.frame(), QRectF(370, 300, 900, 575))
        << "full placement 0.16 s after the last move";

    // Dragged to the top: the panel changes sides with a cross-fade.
    panel.fades.clear();
    placeOverlay({470, 600, 700, 260});
    scheduler.advance(0.16);
    EXPECT_EQ(panel.fades, std::vector<double> {0});
    scheduler.advance(0.13);
    EXPECT_EQ(panel.frame(), QRectF(370, 10, 900, 580));
    EXPECT_EQ(panel.fades, (std::vector<double> {0, 1}));
    EXPECT_EQ(controller.isAbove(), false);
}

TEST_F(SettingsPanelControllerTest, MovesTheOverlayOutOfTheWayAndBackUnlessTheUserMovedIt)
{
    visible = QRectF(0, 0, 1440, 900);
    controller.setOverlay(&overlay);
    surface.setFrame({370, 300, 700, 260});
    open();
    EXPECT_EQ(surface.frame().topLeft(), QPointF(370, 42)) << "moved down; the panel goes above";
    EXPECT_EQ(controller.dodgeSavedOrigin(), QPointF(370, 300));
    flag = false;
    scheduler.advance(0.5);
    EXPECT_EQ(surface.frame().topLeft(), QPointF(370, 300)) << "back where it was";

    open();
    surface.setFrame({380, 42, 700, 260}); // the user nudged it by 10 pt
    flag = false;
    scheduler.advance(0.5);
    EXPECT_EQ(surface.frame().topLeft(), QPointF(380, 42)) << "left where the user put it";

    // With the quick controls lifted the dodge is noted but the overlay stays.
    surface.setFrame({370, 300, 700, 260});
    overlay.setControlsRestingOrigin(QPointF(370, 280));
    open();
    EXPECT_EQ(surface.frame().topLeft(), QPointF(370, 300));
    flag = false;
    scheduler.advance(0.5);
    EXPECT_EQ(surface.frame().topLeft(), QPointF(370, 300));
}

// A tall overlay (the key statistics) gives way to the keyboard while the panel is open: room is
// made again for the smaller keyboard, so the panel gets its full height; closing still puts the
// keyboard back where it was before the opening.
TEST_F(SettingsPanelControllerTest, AnOverlayThatShrinksWhileOpenGetsRoomMadeAgain)
{
    visible = QRectF(0, 0, 1440, 900);
    controller.setOverlay(&overlay);
    surface.setFrame({370, 300, 700, 480});
    open();
    ASSERT_EQ(surface.frame().topLeft(), QPointF(370, 412)) << "room for the tall overlay";
    EXPECT_LT(panel.frame().height(), 580);

    surface.setFrame({370, 412, 700, 260}); // smaller, about its bottom edge
    overlay.didResize.send();
    scheduler.advance(1.0);
    EXPECT_EQ(surface.frame().topLeft(), QPointF(370, 598));
    overlay.didMove.send(); // as the window reports the move
    scheduler.advance(0.2);
    EXPECT_EQ(panel.frame(), QRectF(270, 8, 900, 580)) << "the panel has its full size";

    flag = false;
    scheduler.advance(0.5);
    EXPECT_EQ(surface.frame().topLeft(), QPointF(370, 300)) << "back where it was";
}

// The keyboard made smaller in the open panel (the size slider) has room where it was moved to:
// it stays, and closing puts it back about the centre it had, at its new size.
TEST_F(SettingsPanelControllerTest, AKeyboardResizedWhileOpenGoesBackAboutItsCentreOnClose)
{
    visible = QRectF(0, 0, 1440, 900);
    surface.screenVisibleFrame = visible;
    controller.setOverlay(&overlay);
    surface.setFrame({370, 300, 700, 260});
    open();
    ASSERT_EQ(surface.frame().topLeft(), QPointF(370, 42));

    overlay.updateSizeCentered({350, 130});
    overlay.didResize.send();
    scheduler.advance(1.0);
    EXPECT_EQ(surface.frame(), QRectF(545, 42, 350, 130));

    flag = false;
    scheduler.advance(0.5);
    EXPECT_EQ(surface.frame(), QRectF(545, 300, 350, 130));
}

TEST_F(SettingsPanelControllerTest, WithoutOverlayOrScreenNothingIsPlacedOrMoved)
{
    open();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(panel.frameSets + panel.originSets, 0) << "no overlay: not placed";
    flag = false;

    Published<bool> otherFlag {false};
    FakePanel other {scheduler};
    // A host without screens.
    struct NoScreen : SettingsPanelController::Host {
        FakePanel &panel;
        explicit NoScreen(FakePanel &p)
            : panel(p)
        { }
        SettingsPanelSurface *ensureWindow() override { return &panel; }
        std::optional<QRectF> visibleFrameNear(const QRectF &) const override
        {
            return std::nullopt;
        }
        void setOverlayLevel(int) override { }
    } host {other};
    SettingsPanelController noScreen {otherFlag, scheduler, host};
    noScreen.setup();
    noScreen.setOverlay(&overlay);
    surface.setFrame({370, 300, 700, 260});
    otherFlag = true;
    scheduler.advance(0.5);
    EXPECT_EQ(surface.frame(), QRectF(370, 300, 700, 260));
    EXPECT_EQ(other.frameSets + other.originSets, 0);
    EXPECT_TRUE(other.visible);
}
