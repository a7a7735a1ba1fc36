// The placement's pure geometry on the cases its rules turn on: placement safety's tolerances
// and escape order, the compact steps, the screen tests and the log's number texts.

#include "model/placement/CompactSteps.h"
#include "model/placement/OverlayPlacementSafety.h"
#include "model/placement/PlacementLog.h"
#include "model/placement/ScreenGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace fingora;
namespace Safety = fingora::OverlayPlacementSafety;

namespace {

const QRectF kScreen(0, 0, 1440, 875);
const QRectF kWindow(200, 400, 800, 400); // bottom edge at y 400

} // namespace

TEST(OverlayPlacementSafety, FitsTakesTwoPointsOfToleranceAtTheWindowAndTheScreen)
{
    struct Case {
        const char *what;
        QRectF rect;
        std::optional<QRectF> zone;
        bool fits;
    };
    const Case cases[] = {
        {"touching the window's bottom edge", QRectF(300, 100, 600, 300), {}, true},
        {"2 pt into the window", QRectF(300, 102, 600, 300), {}, true},
        {"2.5 pt into the window", QRectF(300, 102.5, 600, 300), {}, false},
        {"2 pt out of the screen", QRectF(-2, 100, 600, 300), {}, true},
        {"2.5 pt out of the screen", QRectF(-2.5, 100, 600, 300), {}, false},
        {"beside the window, not under it", QRectF(1000, 50, 300, 300), {}, false},
        {"on the write zone", QRectF(300, 50, 600, 300), QRectF(350, 300, 50, 40), false},
        {"next to the write zone", QRectF(300, 50, 600, 300), QRectF(950, 300, 50, 40), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Safety::fits(c.rect, kScreen, c.zone, kWindow), c.fits) << c.what;
}

TEST(OverlayPlacementSafety, BelowTheWindowKeepsACurrentPlaceOnlyOfTheSameSize)
{
    const QSizeF size(600, 300);
    // 1.9 pt narrower is the same size: the overlay stays where it is.
    EXPECT_EQ(Safety::belowWindowPosition(size, kScreen, {}, kWindow, QRectF(10, 20, 598.1, 300)),
        QPointF(10, 20));
    // 2 pt narrower is not: it is centred 12 pt below the window instead.
    EXPECT_EQ(Safety::belowWindowPosition(size, kScreen, {}, kWindow, QRectF(10, 20, 598, 300)),
        QPointF(300, 88));
    // No room below: none.
    EXPECT_EQ(
        Safety::belowWindowPosition(QSizeF(600, 392), kScreen, {}, kWindow, {}), std::nullopt);
}

TEST(OverlayPlacementSafety, EscapeWithoutAWindowGoesRoundTheZoneThenToTheCorners)
{
    const QSizeF size(400, 200);
    struct Case {
        const char *what;
        QRectF zone;
        QPointF expected;
    };
    const Case cases[] = {
        {"below the zone", QRectF(500, 400, 200, 40), QPointF(400, 188)},
        {"beside it on the right when below is off screen", QRectF(100, 100, 200, 40),
            QPointF(312, 20)},
        {"beside it on the left when it sits right of the middle", QRectF(1100, 100, 200, 40),
            QPointF(688, 20)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Safety::escapePosition(size, kScreen, c.zone, {}, {}), c.expected) << c.what;

    // A zone that leaves no place round it: the first free corner.
    const QRectF wide(0, 150, 1440, 600);
    EXPECT_EQ(Safety::escapePosition(QSizeF(400, 150), kScreen, wide, {}, {}), QPointF(0, 0));
    // A keyboard wider than the screen has no escape.
    EXPECT_EQ(Safety::escapePosition(QSizeF(1441, 100), kScreen, QRectF(10, 10, 5, 5), {}, {}),
        std::nullopt);
}

TEST(OverlayPlacementSafety, FramesWithinTwoPointsAreTheSameWindow)
{
    const QRectF a(100, 100, 800, 600);
    EXPECT_TRUE(Safety::sameWindowAnchor(a, QRectF(102, 98, 802, 300)));
    EXPECT_FALSE(Safety::sameWindowFrame(a, QRectF(102, 98, 802, 300)));
    EXPECT_TRUE(Safety::sameWindowFrame(a, QRectF(102, 98, 798, 602)));
    EXPECT_FALSE(Safety::sameWindowAnchor(a, QRectF(102.5, 100, 800, 600)));
}

TEST(CompactSteps, ScalesStepDownToTheMinimumItself)
{
    const std::vector<double> expected {1.0, 0.95, 0.9, 0.85, 0.8, 0.75, 0.7};
    EXPECT_EQ(CompactSteps::scales(0.7), expected);
    EXPECT_EQ(CompactSteps::scales(0.7).back(), 0.7) << "exactly, not a drifted 0.6999...";
    EXPECT_EQ(CompactSteps::scales(0.3).back(), 0.5) << "below 0.5 reads as 0.5";
    EXPECT_EQ(CompactSteps::scales(0.5).size(), 11u);
    EXPECT_EQ(CompactSteps::scales(0.97), std::vector<double> {1.0});
    EXPECT_EQ(CompactSteps::scales(1.4), std::vector<double> {1.0}) << "above 1 reads as 1";
}

TEST(CompactSteps, LevelsDropRowsAndListTallestFirst)
{
    CompactSettings s {true, 1.0, true, 0.95};
    auto steps = CompactSteps::steps(300, &s);
    // Levels 0, 1 (34 pt less) and 2 (82 pt less), each at 1.0 and 0.95.
    const std::vector<CompactStep> withFunctionRow {{0, 1.0, 300}, {0, 0.95, 285}, {1, 1.0, 266},
        {1, 0.95, 252.7}, {2, 1.0, 218}, {2, 0.95, 207.1}};
    ASSERT_EQ(steps.size(), withFunctionRow.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].level, withFunctionRow[i].level) << i;
        EXPECT_DOUBLE_EQ(steps[i].height, withFunctionRow[i].height) << i;
    }

    // Without the function row there is no level 1; level 2 still drops the number row.
    s.showFunctionRow = false;
    steps = CompactSteps::steps(300, &s);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[2].level, 2);
    EXPECT_DOUBLE_EQ(steps[2].height, 252);

    // Equal heights keep the order they were made in: level 0 at half size (34 pt) before
    // level 1 at full size (68 − 34 pt).
    const CompactSettings tie {true, 1.0, true, 0.5};
    steps = CompactSteps::steps(68, &tie);
    const auto first34 = std::find_if(
        steps.begin(), steps.end(), [](const CompactStep &c) { return c.height == 34; });
    ASSERT_NE(first34, steps.end());
    EXPECT_EQ(*first34, (CompactStep {0, 0.5, 34}));
    EXPECT_EQ(*(first34 + 1), (CompactStep {1, 1.0, 34}));

    // Compacting off, or no settings: the full keyboard alone.
    const CompactSettings off {false, 1.0, true, 0.5};
    EXPECT_EQ(CompactSteps::steps(300, &off), (std::vector<CompactStep> {{0, 1.0, 300}}));
    EXPECT_EQ(CompactSteps::steps(300, nullptr), (std::vector<CompactStep> {{0, 1.0, 300}}));
}

TEST(ScreenGeometry, PointsUpToAHundredPointsOffTheScreensCount)
{
    // Two screens side by side; the second one taller and reaching below the first.
    const ScreenGeometry screens({{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875), 60},
        {QRectF(1440, -200, 1920, 1200), QRectF(1440, -200, 1920, 1200), 60}});
    struct Case {
        QPointF ax;
        bool on;
    };
    const Case cases[] = {
        {{-100, 10}, true},
        {{-100.5, 10}, false},
        {{3460, 10}, true},
        {{3460.5, 10}, false},
        {{10, -200}, true},
        {{10, -200.5}, false},
        {{10, 1200}, true},
        {{10, 1200.5}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(screens.isPointOnAnyScreen(c.ax), c.on) << c.ax.x() << "," << c.ax.y();

    // Without a screen the primary height counts as 1080 and the union is the zero rectangle.
    const ScreenGeometry none;
    EXPECT_TRUE(none.isPointOnAnyScreen(QPointF(0, 1180)));
    EXPECT_FALSE(none.isPointOnAnyScreen(QPointF(0, 1180.5)));
    EXPECT_EQ(none.screenContaining(QPointF(0, 0)), nullptr);
}

TEST(ScreenGeometry, AScreenHoldsItsLeftAndTopEdgesButNotItsRightAndBottom)
{
    const ScreenGeometry screens({{QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875), 60},
        {QRectF(1440, 0, 1000, 900), QRectF(1440, 0, 1000, 900), 60}});
    const auto at = [&](QPointF p) { return screens.screenContaining(p) - &screens.screens()[0]; };
    EXPECT_EQ(at({1439.5, 0}), 0);
    EXPECT_EQ(at({1440, 0}), 1);
    EXPECT_EQ(at({2439.9, 899.9}), 1);
    // Beyond every screen: the main screen.
    EXPECT_EQ(at({2440, 10}), 0);
    EXPECT_EQ(screens.nsFromAX(QRectF(10, 20, 30, 40)), QRectF(10, 840, 30, 40));
}

TEST(PlacementText, NumbersAreTruncatedAndTheNonFiniteOnesNamed)
{
    EXPECT_EQ(PlacementText::rect(QRectF(10.7, 20.2, 300.9, 22)), "(10,20 300×22)");
    EXPECT_EQ(PlacementText::whole(-0.5), "0");
    EXPECT_EQ(PlacementText::whole(-12.9), "-12");
    EXPECT_EQ(PlacementText::whole(1e30), "1000000000000000019884624838656");
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(PlacementText::rect(QRectF(std::nan(""), inf, -inf, 1)), "(nan,inf -inf×1)");
    EXPECT_EQ(PlacementText::scale(0.7), "0.70");
    EXPECT_EQ(PlacementText::array({"0:300", "1:266"}), R"(["0:300", "1:266"])");
}
