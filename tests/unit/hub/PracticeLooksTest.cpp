// The colours the practice screens draw with: the counter looks' palettes, the grade colours and
// the confetti pieces.

#include "model/counter/CounterPalette.h"
#include "model/hub/Confetti.h"
#include "model/hub/HubColors.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(CounterPaletteLooks, DerivedLooksShareAllButTheirOwnFields)
{
    const CounterPalette colored = CounterPalette::make(CounterLook::colored);
    CounterPalette rgb = CounterPalette::make(CounterLook::rgb);
    EXPECT_EQ(rgb.primaryGradient->size(), 4);
    EXPECT_TRUE(rgb.animatesRGB);
    rgb.primaryGradient = colored.primaryGradient;
    rgb.live = colored.live;
    rgb.record = colored.record;
    rgb.accent = colored.accent;
    rgb.animatesRGB = false;
    EXPECT_EQ(rgb, colored);

    const CounterPalette light = CounterPalette::make(CounterLook::light);
    CounterPalette coloredLight = CounterPalette::make(CounterLook::coloredLight);
    EXPECT_EQ(coloredLight.primaryGradient->size(), 3);
    coloredLight.primaryGradient.reset();
    EXPECT_EQ(coloredLight, light);

    // Only the pink look's surface is a gradient; the big numbers of the plain looks are plain.
    for (CounterLook look : CounterLooks::allCases) {
        const CounterPalette p = CounterPalette::make(look);
        EXPECT_EQ(p.surfaceStyle().isGradient(), look == CounterLook::cutePink);
        const bool gradient = look == CounterLook::colored || look == CounterLook::rgb
            || look == CounterLook::coloredLight;
        EXPECT_EQ(p.primaryStyle().size() > 1, gradient);
    }
    const auto pink = CounterPalette::make(CounterLook::cutePink).surfaceStyle();
    EXPECT_EQ(pink.top, Color(1.0, 0.69, 0.85));
    EXPECT_EQ(pink.bottom, Color(1.0, 0.55, 0.78));
    EXPECT_EQ(CounterPalette::make(CounterLook::dark).tabInactiveText, Color::gray(0.6));
    EXPECT_EQ(light.tabInactiveText, Color::gray(0.42));
    EXPECT_EQ(gradeColor(PracticeLevel::master), Color(0.96, 0.74, 0.30));
}

TEST(ConfettiPieces, EqualBurstsLookAlikeAndTakeTheColoursInTurn)
{
    const auto a = Confetti::pieces(24);
    EXPECT_EQ(a, Confetti::pieces(24));
    EXPECT_TRUE(Confetti::pieces(0).isEmpty());
    const auto &colors = Confetti::defaultColors();
    for (const ConfettiPiece &p : a) {
        EXPECT_GE(p.angle, 0);
        EXPECT_LT(p.angle, 2 * M_PI);
        EXPECT_GE(p.speed, 60);
        EXPECT_LE(p.speed, 170);
        EXPECT_GE(p.size, 4);
        EXPECT_LE(p.size, 8);
        EXPECT_GE(p.life, 0.9);
        EXPECT_LE(p.life, 1.4);
        if (p.id % 5 == 0) {
            EXPECT_EQ(Confetti::colorOf(p, colors), colors[0]);
        }
    }
    // Pieces differ from one another: they are drawn from their own seeds.
    EXPECT_NE(a[0].angle, a[1].angle);
    EXPECT_EQ(Confetti::pieces(32).mid(0, 24), a) << "a piece depends on its index alone";
}
