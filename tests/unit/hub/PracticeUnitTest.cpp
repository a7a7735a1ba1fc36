// The practice hub and the keyboard sharing a screen: on the screens learners have (a netbook's
// 1024 × 600, with or without a panel, up to 1440 × 900) both lie inside the visible frame and
// neither covers the other; the keyboard keeps its size where it can, the hub gives up height
// its screen does not need, and the two stand side by side where the screen is too short for
// one above the other.

#include "model/hub/PracticeUnit.h"
#include "model/placement/CompactSteps.h"

#include <gtest/gtest.h>

using namespace fingora;
using PracticeUnit::HubPlace;

namespace {

// The overlay keyboard at the default size, and the hub panel.
constexpr QSizeF kKeyboard {633, 197};
constexpr QSizeF kHub {560, 576};
// What the chooser and a drill screen ask for.
constexpr double kChooser = 556;
constexpr double kDrill = 400;

} // namespace

TEST(PracticeUnit, TheHubAndTheKeyboardShareEachScreenWithoutCoveringEachOther)
{
    struct Case {
        const char *name;
        QRectF visible;
        double need;
        HubPlace::Side side;
        double scale;
        double hubHeight;
    };
    const Case cases[] = {
        {"large: all at full size", {0, 0, 1440, 875}, kChooser, HubPlace::Side::above, 1, 576},
        {"1366 x 768: the hub gives up what the chooser does not need", {0, 0, 1366, 768}, kChooser,
            HubPlace::Side::above, 1, 565},
        {"1280 x 800 with a panel", {0, 30, 1280, 770}, kChooser, HubPlace::Side::above, 1, 567},
        {"1280 x 720: side by side", {0, 0, 1280, 720}, kChooser, HubPlace::Side::left, 1, 576},
        {"1280 x 720, a drill: above, shorter", {0, 0, 1280, 720}, kDrill, HubPlace::Side::above, 1,
            517},
        {"1024 x 600: a smaller keyboard beside the hub", {0, 0, 1024, 600}, kChooser,
            HubPlace::Side::left, 0.7, 576},
        {"1024 x 600, a drill: above, the keyboard a little smaller", {0, 0, 1024, 600}, kDrill,
            HubPlace::Side::above, 0.95, 600 - 6 - 197 * 0.95},
        {"1024 x 600 under a panel, a drill", {0, 28, 1024, 572}, kDrill, HubPlace::Side::above,
            0.8, 572 - 6 - 197 * 0.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto a = PracticeUnit::arrange(
            c.visible, kKeyboard, 1, kHub, c.need, CompactSteps::scales(0.7));
        EXPECT_TRUE(a.fits);
        EXPECT_EQ(a.hub.side, c.side);
        EXPECT_DOUBLE_EQ(a.scale, c.scale);
        EXPECT_NEAR(a.hub.height, c.hubHeight, 0.01);
        EXPECT_GE(a.hub.height, c.need) << "the hub's screen is not cut";
        const QRectF keyboard(a.overlayOrigin, kKeyboard * a.scale);
        const QRectF hub = PracticeUnit::hubFrame(keyboard, a.hub, kHub.width(), c.visible);
        EXPECT_TRUE(c.visible.contains(keyboard));
        EXPECT_TRUE(c.visible.contains(hub));
        EXPECT_FALSE(hub.intersects(keyboard));
    }
}

TEST(PracticeUnit, AKeyboardAlreadyShrunkIsMeasuredAtItsScale)
{
    // Measured at 0.5, the keyboard is planned at its full size again where that fits.
    const auto a = PracticeUnit::arrange(
        {0, 0, 1440, 875}, kKeyboard * 0.5, 0.5, kHub, kChooser, CompactSteps::scales(0.5));
    EXPECT_DOUBLE_EQ(a.scale, 1);
}

TEST(PracticeUnit, WhereNothingFitsTheKeyboardStaysWholeAndTheHubTakesTheRest)
{
    // The user lets the keyboard shrink no further than 90 %.
    const QRectF visible(0, 0, 1024, 600);
    const auto a
        = PracticeUnit::arrange(visible, kKeyboard, 1, kHub, kChooser, CompactSteps::scales(0.9));
    EXPECT_FALSE(a.fits);
    EXPECT_DOUBLE_EQ(a.scale, 0.9);
    const QRectF keyboard(a.overlayOrigin, kKeyboard * 0.9);
    const QRectF hub = PracticeUnit::hubFrame(keyboard, a.hub, kHub.width(), visible);
    EXPECT_TRUE(visible.contains(keyboard));
    EXPECT_TRUE(visible.contains(hub));
    EXPECT_FALSE(hub.intersects(keyboard));
}

TEST(PracticeUnit, TheDockedHubFollowsTheKeyboardOnItsSide)
{
    const QRectF visible(0, 0, 1280, 720);
    const QRectF keyboard(600, 40, 633, 197);
    // Centred 6 points above it; or to its left with the bottoms lined up.
    EXPECT_EQ(PracticeUnit::hubFrame(keyboard, {HubPlace::Side::above, 400}, 560, visible),
        QRectF(636.5, 243, 560, 400));
    EXPECT_EQ(PracticeUnit::hubFrame(keyboard, {HubPlace::Side::left, 576}, 560, visible),
        QRectF(34, 40, 560, 576));
    // Dragged up against the top and the left edge: the hub takes the room on its right.
    const QRectF dragged(10, 500, 633, 197);
    EXPECT_EQ(PracticeUnit::hubFrame(dragged, {HubPlace::Side::above, 576}, 560, visible),
        QRectF(649, 144, 560, 576));
}
