// The speed counter's panel on a virtual clock: where it is placed from the saved fractions or
// the corner, what a drag saves, that its own placements (reported late, as the window system
// does) are never saved, the refit that keeps the top-right corner, and the move to the
// display being typed on.

#include "model/counter/CounterWindowController.h"
#include "model/counter/CounterSettings.h"
#include "unit/app/AppStateHarness.h"
#include "unit/hub/FakeFloatingPanel.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

namespace {

class FakeCounterPanel : public FakeFloatingPanel<CounterPanelSurface> {
public:
    QSizeF fittingSize() override { return size; }
    void setStackingLevel(int) override { }
    // The card wants another size.
    void contentChanges(QSizeF s)
    {
        size = s;
        if (contentSizeChanged)
            contentSizeChanged();
    }
    QSizeF size {300, 100};
};

const QRectF kVisible(0, 0, 1440, 900);

class CounterWindow : public ::testing::Test {
protected:
    void SetUp() override { makeController(); }
    void makeController()
    {
        state = harness.launched();
        controller = std::make_unique<CounterWindowController>(*state, harness.clock, [this] {
            auto p = std::make_unique<FakeCounterPanel>();
            p->screenList = screens;
            panel = p.get();
            return p;
        });
    }
    std::optional<QVariant> saved() const
    {
        const QVariant v = harness.store.object(CounterWindowController::relPosKey);
        return v.isValid() ? std::optional(v) : std::nullopt;
    }
    // Shows the panel and lets the window system report the moves it made.
    void showAndSettle()
    {
        controller->show();
        harness.clock.runPending();
        panel->deliverReports();
    }

    AppStateHarness harness;
    std::vector<HubScreen> screens {{kVisible, kVisible}};
    std::unique_ptr<AppState> state;
    std::unique_ptr<CounterWindowController> controller;
    FakeCounterPanel *panel = nullptr;
};

} // namespace

TEST_F(CounterWindow, SavedFractionsPlaceThePanelAndDragsWriteThemBack)
{
    struct Case {
        const char *what;
        QVariant stored;
        QPointF origin;
    };
    const Case cases[] = {
        {"the middle", QVariantList {0.5, 0.5}, {570, 400}},
        {"nothing saved: the bottom-right corner, 16 in", QVariant(), {1440 - 300 - 16, 16}},
        {"three numbers", QVariantList {0.5, 0.5, 0.5}, {1124, 16}},
        {"not numbers", QVariantList {"a", "b"}, {1124, 16}},
        {"past the edges: clamped", QVariantList {-2.0, 7.0}, {0, 800}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored.isValid())
            harness.store.setObject(CounterWindowController::relPosKey, c.stored);
        else
            harness.store.remove(CounterWindowController::relPosKey);
        makeController();
        showAndSettle();
        EXPECT_EQ(panel->frame(), QRectF(c.origin, QSizeF(300, 100)));
        EXPECT_TRUE(panel->visible);
    }

    // Drags: to the top-left corner, and partly past the right edge and the bottom.
    harness.store.remove(CounterWindowController::relPosKey);
    makeController();
    showAndSettle();
    EXPECT_FALSE(saved()) << "placing is no user's move";
    panel->userMoves(QPointF(0, 800));
    EXPECT_EQ(saved()->toList(), (QVariantList {0.0, 1.0}));
    panel->userMoves(QPointF(1200, -40));
    EXPECT_EQ(saved()->toList(), (QVariantList {1.0, 0.0}));
    panel->userMoves(QPointF(285, 200));
    EXPECT_EQ(saved()->toList(), (QVariantList {285.0 / 1140, 200.0 / 800}));
}

TEST_F(CounterWindow, ItsOwnMovesReportedLateAreNeverSaved)
{
    showAndSettle();
    // The card collapses: the refit moves the panel; the report of that move comes later,
    // after another refit was asked for.
    state->counterSettings().counterCollapsed = true;
    panel->size = QSizeF(120, 40);
    harness.clock.runPending();
    panel->contentChanges(QSizeF(110, 40));
    panel->deliverReports();
    controller->hide();
    controller->show();
    panel->deliverReports();
    EXPECT_FALSE(saved());
    // A panel as large as the screen writes nothing either.
    panel->setInitialFrame(QRectF(0, 0, 1440, 900));
    panel->userMoves(QPointF(0, 0));
    EXPECT_FALSE(saved());
}

TEST_F(CounterWindow, RefitsKeepTheTopRightCornerAndStayOnScreen)
{
    harness.store.setObject(CounterWindowController::relPosKey, QVariantList {0.5, 0.5});
    makeController();
    showAndSettle();
    const QRectF before = panel->frame();

    // Collapsing shrinks it towards the top-right corner, one turn after the change.
    state->counterSettings().counterCollapsed = true;
    panel->size = QSizeF(120, 40);
    EXPECT_EQ(panel->frame(), before) << "waits for the card to lay out";
    harness.clock.runPending();
    EXPECT_EQ(panel->frame(), QRectF(before.right() - 120, before.bottom() - 40, 120, 40));

    // The hide menu grows it downwards; at the bottom of the screen it is pushed up.
    panel->userMoves(QPointF(1000, 10));
    state->counterMenuOpen = true;
    panel->size = QSizeF(300, 260);
    harness.clock.runPending();
    EXPECT_EQ(panel->frame(), QRectF(820, 0, 300, 260));

    // A setting that changes what the card shows refits it too.
    panel->contentChanges(QSizeF(300, 280));
    EXPECT_EQ(panel->frame().size(), QSizeF(300, 280));
    EXPECT_EQ(panel->frame().right(), 1120);
}

TEST_F(CounterWindow, APanelPushedUpByGrowingAtTheBottomEdgeComesBackWhenItShrinks)
{
    // In the bottom-right corner, 16 above the bottom edge: every growth beyond that pushes it
    // up, and each shrink brings it back to its corner instead of leaving it higher each time.
    showAndSettle();
    const QRectF home = panel->frame();
    ASSERT_EQ(home, QRectF(1124, 16, 300, 100));
    for (const double grown : {130.0, 280.0, 130.0}) {
        SCOPED_TRACE(grown);
        panel->contentChanges(QSizeF(300, grown));
        panel->deliverReports();
        EXPECT_EQ(panel->frame(), QRectF(1124, std::max(0.0, 116 - grown), 300, grown));
        // The window system reports that frame of ours once more.
        panel->userMoves(panel->frame().topLeft());
        panel->contentChanges(QSizeF(300, 100));
        panel->deliverReports();
        EXPECT_EQ(panel->frame(), home);
    }

    // Where the user drags it is the corner that counts from then on.
    panel->userMoves(QPointF(600, 300));
    panel->contentChanges(QSizeF(300, 60));
    EXPECT_EQ(panel->frame(), QRectF(600, 340, 300, 60));
}

TEST_F(CounterWindow, FollowsTheDisplayBeingTypedOnAtTheSameFractions)
{
    const HubScreen left {QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 900)};
    const HubScreen right {QRectF(1440, 0, 1920, 1080), QRectF(1440, 40, 1920, 1040)};
    screens = {left, right};
    harness.store.setObject(CounterWindowController::relPosKey, QVariantList {0.0, 1.0});
    makeController();

    controller->ensureOn(right);
    EXPECT_FALSE(panel) << "nothing is built before the first show";

    showAndSettle();
    panel->ownScreen = left;
    const int framesBefore = int(panel->pendingReports.size());
    controller->ensureOn(left);
    EXPECT_EQ(int(panel->pendingReports.size()), framesBefore) << "already there";

    controller->ensureOn(right);
    EXPECT_EQ(panel->frame(), QRectF(1440, 1080 - 100, 300, 100)) << "top-left of its visible frame";
    panel->deliverReports();
    EXPECT_EQ(saved()->toList(), (QVariantList {0.0, 1.0})) << "not rewritten by the move";

    controller->hide();
    panel->ownScreen = right;
    controller->ensureOn(left);
    EXPECT_EQ(panel->frame().left(), 1440) << "a hidden panel stays where it is";
}

TEST_F(CounterWindow, StandsClearOfTheKeyboardAndTheHubAndGoesBackToItsCornerWhenTheyLeave)
{
    // A netbook's screen: the keyboard near the bottom reaches into the counter's corner.
    const QRectF screen(0, 0, 1024, 600);
    screens = {{screen, screen}};
    makeController();
    const QRectF keyboard(195, 30, 633, 197);
    controller->keepClearOf({keyboard});
    showAndSettle();
    // Just above the keyboard: the nearest place that leaves it whole.
    EXPECT_EQ(panel->frame(), QRectF(708, 235, 300, 100));

    const QRectF hub(560, 233, 460, 360);
    for (const std::vector<QRectF> &areas : std::vector<std::vector<QRectF>> {
             {keyboard, hub}, {QRectF(0, 0, 1024, 320), QRectF(0, 330, 560, 270)}}) {
        controller->keepClearOf(areas);
        panel->deliverReports();
        const QRectF f = panel->frame();
        EXPECT_TRUE(screen.contains(f));
        for (const QRectF &a : areas)
            EXPECT_FALSE(f.intersects(a))
                << f.x() << "," << f.y() << " covers " << a.x() << "," << a.y();
    }

    // No room clear of both the keyboard and the hub beside it: clear of the keyboard still.
    const QRectF wide(0, 0, 1024, 240);
    controller->keepClearOf({wide, QRectF(0, 248, 1024, 352)});
    panel->deliverReports();
    EXPECT_FALSE(panel->frame().intersects(wide));
    EXPECT_TRUE(screen.contains(panel->frame()));

    // They leave: back in its corner, 16 points in. None of these places is the user's.
    controller->keepClearOf({});
    panel->deliverReports();
    EXPECT_EQ(panel->frame(), QRectF(708, 16, 300, 100));
    EXPECT_FALSE(saved());
}
