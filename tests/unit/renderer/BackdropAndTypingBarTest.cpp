#include "model/renderer/KeyboardBackdrop.h"
#include "model/renderer/OverlayTypingBar.h"
#include "model/renderer/RGBBackdrop.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(KeyboardBackdrop, FramelessSlabIsInsetWithoutShadowAndItsRadiusIsUnscaled)
{
    struct Case {
        double cornerRadius;
        bool frameless;
        double scale;
        double inset;
        double radius;
    };
    const Case cases[] = {
        {18, false, 1, 0, 18},
        {18, false, 3, 0, 18},
        {18, true, 1, 11, 7},
        {24, true, 1, 11, 13},
        {18, true, 2, 22, 4},
    };
    for (const Case &c : cases) {
        const KeyboardBackdrop b {
            Color::gray(0.5), 1, false, std::nullopt, c.cornerRadius, c.frameless, c.scale};
        EXPECT_DOUBLE_EQ(b.inset(), c.inset);
        EXPECT_DOUBLE_EQ(b.radius(), c.radius);
        EXPECT_DOUBLE_EQ(b.shadowColor().alpha(), c.frameless ? 0 : 0.4);
    }
    const KeyboardBackdrop pink {Color(1, 0, 0), 0.5, false, Color(0, 0, 1), 24, false, 1};
    EXPECT_EQ(pink.topColor(), Color(1, 0, 0, 0.5));
    EXPECT_EQ(pink.bottomColor(), Color(0, 0, 1, 0.5));
}

TEST(RGBBackdrop, CycleIdentityAndWave)
{
    struct Case {
        double speed;
        double cycle;
    };
    for (const Case &c : {Case {1, 8}, Case {2, 4}, Case {0, 80}, Case {-3, 80}, Case {0.05, 80}}) {
        RGBBackdrop b;
        b.speed = c.speed;
        EXPECT_DOUBLE_EQ(b.cycle(), c.cycle) << c.speed;
    }
    RGBBackdrop b;
    EXPECT_EQ(b.identity(692.9), b.identity(692.1)) << "less than a whole point keeps the wave";
    EXPECT_NE(b.identity(692), b.identity(693));
    RGBBackdrop reduced = b;
    reduced.reduceMotion = true;
    EXPECT_NE(b.identity(692), reduced.identity(692));
    EXPECT_FALSE(reduced.slides());

    const RGBWave wave = b.wave(100);
    const auto stops = wave.stops();
    ASSERT_EQ(stops.size(), 25);
    // The gradient repeats after half its length, so the still wave starts red.
    EXPECT_EQ(stops[0].second, stops[12].second);
    EXPECT_NEAR(stops[0].second.red(), 0.95, 1e-9);
    EXPECT_DOUBLE_EQ(wave.offset(0), -100);
    EXPECT_DOUBLE_EQ(wave.offset(2), -75);
    EXPECT_DOUBLE_EQ(wave.offset(8), -100);
}

TEST(OverlayTypingBar, PlaceholderAndFadedPill)
{
    OverlayTypingBar bar;
    EXPECT_TRUE(bar.showsPlaceholder());
    EXPECT_DOUBLE_EQ(bar.textColor().alpha(), 0.45);
    bar.text = QStringLiteral(" ");
    EXPECT_FALSE(bar.showsPlaceholder());
    EXPECT_EQ(bar.displayText(), QStringLiteral(" "));
    EXPECT_EQ(bar.textColor(), Color::gray(1.0));
    bar.opacity = 0;
    EXPECT_DOUBLE_EQ(bar.fillColor().alpha(), 0);
    EXPECT_DOUBLE_EQ(bar.borderColor().alpha(), 0);
    bar.opacity = 1;
    bar.keyboardTheme = KeyboardTheme::light;
    EXPECT_EQ(bar.fillColor(), Color::gray(0.97, 0.85));
    EXPECT_EQ(bar.borderColor(), Color::gray(0.0, 0.25));
    EXPECT_EQ(bar.textColor(), Color::gray(0.18));
    EXPECT_EQ(bar.cursorColor(), Color::gray(0.0));
}
