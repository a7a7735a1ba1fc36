#include "model/renderer/BuyKeyPalette.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(BuyKeyPalette, PressedWinsAndRimFollowsTheState)
{
    struct Case {
        bool hovered, pressed;
        Color first;
        double rimTop;
        double faceDy;
    };
    const Case cases[] = {
        {false, false, BuyKeyPalette::rest[0], 0.45, 0},
        {true, false, BuyKeyPalette::hover[0], 0.65, -2},
        {false, true, BuyKeyPalette::pressed[0], 0.25, 3},
        {true, true, BuyKeyPalette::pressed[0], 0.25, 3},
    };
    for (const Case &c : cases) {
        const LinearGradient face = BuyKeyPalette::face(c.hovered && !c.pressed, c.pressed);
        EXPECT_EQ(face.stops[0].color, c.first);
        EXPECT_DOUBLE_EQ(face.stops[1].location, 0.55);
        EXPECT_DOUBLE_EQ(BuyKeyPalette::rim(c.hovered && !c.pressed, c.pressed).stops[0].color.alpha(),
                         c.rimTop);
        EXPECT_DOUBLE_EQ(BuyKeyPalette::geometry({c.hovered, c.pressed}, 1).faceDy, c.faceDy);
    }
}

TEST(BuyKeyPalette, EveryDistanceScales)
{
    const auto rest = BuyKeyPalette::geometry({}, 2);
    EXPECT_DOUBLE_EQ(rest.spacing, 14);
    EXPECT_DOUBLE_EQ(rest.rimWidth, 2);
    EXPECT_DOUBLE_EQ(rest.shadowRadius, 8);
    EXPECT_EQ(rest.wallOffset, QPointF(-2, 6));
    const auto lifted = BuyKeyPalette::geometry({true, false}, 2);
    EXPECT_DOUBLE_EQ(lifted.faceDy, -4);
    EXPECT_EQ(lifted.shadowOffset, QPointF(-4, 16));
    const auto pressed = BuyKeyPalette::geometry({true, true}, 2);
    EXPECT_DOUBLE_EQ(pressed.faceDy, 6);
    // A pressed face sits exactly on its wall.
    EXPECT_EQ(pressed.wallOffset, QPointF(0, 6));
    EXPECT_DOUBLE_EQ(pressed.shadowColor.alpha(), 0.35);
    EXPECT_DOUBLE_EQ(pressed.innerShadowColor.alpha(), 0.5);
    EXPECT_DOUBLE_EQ(rest.innerShadowColor.alpha(), 0);
}
