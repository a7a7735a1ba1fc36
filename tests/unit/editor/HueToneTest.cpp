#include "model/editor/HueTone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fingora {
namespace {

void expectHsb(const Color &c, double h, double s, double b, const char *what)
{
    const Color::Hsb hsb = c.hsb();
    EXPECT_NEAR(hsb.hue, h, 1e-6) << what;
    EXPECT_NEAR(hsb.saturation, s, 1e-6) << what;
    EXPECT_NEAR(hsb.brightness, b, 1e-6) << what;
    EXPECT_EQ(c.alpha(), 1.0) << what;
}

TEST(HueTone, TrackFractionFollowsTheThumbCentre)
{
    struct Case {
        double x, width, t;
    };
    const Case cases[] = {
        {0, 216, 0},
        {8, 216, 0},
        {108, 216, 0.5},
        {208, 216, 1},
        {300, 216, 1},
        // Narrower than a thumb and one: the divisor is 1.
        {8.25, 16, 0.25},
        {8.5, 10, 0.5},
        {20, 10, 1},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(HueTone::trackFraction(c.x, c.width), c.t) << c.x << " of " << c.width;
    EXPECT_EQ(HueTone::clampedPosition(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(HueTone::clampedPosition(-0.5), 0);
    EXPECT_EQ(HueTone::clampedPosition(1.5), 1);
}

TEST(HueTone, TonePositions)
{
    struct Case {
        const char *what;
        Color color;
        double position;
    };
    const Case cases[] = {
        {"black", Color(0, 0, 0), 0},
        {"pure red", Color(1, 0, 0), 0.5},
        {"white", Color(1, 1, 1), 1},
        {"gray 0.6", Color::gray(0.6), 0.3},
        {"pale red", Color::fromHSB(0, 0.5, 1), 0.75},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(HueTone::tonePosition(c.color.hsb()), c.position, 1e-9) << c.what;
}

TEST(HueTone, HueAndToneChanges)
{
    const Color::Hsb white = Color(1, 1, 1).hsb();
    const Color::Hsb midGray = Color::gray(0.5).hsb();
    const Color::Hsb clear {0.1, 0.8, 0.6, 1};
    // A dull colour becomes a clear one as soon as the hue moves.
    expectHsb(HueTone::hueChange(white, 0.5), 0.5, 0.75, 1, "hue on white");
    expectHsb(HueTone::hueChange(midGray, 0.5), 0.5, 0.75, 0.75, "hue on mid gray");
    expectHsb(HueTone::hueChange(clear, 0.3), 0.3, 0.8, 0.6, "hue on a clear colour");

    expectHsb(HueTone::toneChange(clear, 0.25), 0.1, 1, 0.5, "tone, dark half");
    expectHsb(HueTone::toneChange(clear, 0.75), 0.1, 0.5, 1, "tone, light half");
    // A gray stays gray: grays on the left, white on the right.
    expectHsb(HueTone::toneChange(midGray, 0.2), 0, 0, 0.4, "tone on gray, dark half");
    expectHsb(HueTone::toneChange(midGray, 0.8), 0, 0, 1, "tone on gray, light half");
}

TEST(HueTone, ToneDragThroughBlackOrWhiteKeepsTheHue)
{
    const Color orange = Color::fromHSB(0.05, 0.8, 0.9);
    for (double end : {0.0, 1.0}) {
        const HueTone::ToneDrag drag(orange);
        // Each step as the page feeds the new colour back; the drag reaches an end, then
        // comes back to the middle.
        Color shown = drag.change(end);
        EXPECT_LT(shown.hsb().saturation, 0.05);
        shown = drag.change(0.5);
        expectHsb(shown, 0.05, 1, 1, end == 0 ? "back from black" : "back from white");
    }
    // Without the drag's memory the hue would be gone: what the bar derives from black alone.
    expectHsb(HueTone::toneChange(Color(0, 0, 0).hsb(), 0.5), 0, 0, 1, "from black alone");
}

} // namespace
} // namespace fingora
