#include "model/overlay/PointerApertureGradient.h"
#include "model/overlay/PointerApertureState.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(PointerAperture, GradientRadiiAndCoreFollowTheStyle)
{
    struct Case {
        PointerApertureStyle style;
        double scale;
        double inner;
        double outer;
        double core;
    };
    const Case cases[] = {
        {{88, 52, 1.0}, 1.0, 44, 96, 0.0},
        {{88, 52, 0.0}, 1.0, 44, 96, 1.0},
        {{88, 52, 0.25}, 0.5, 22, 48, 0.75},
        {{40, 0, 1.0}, 1.0, 20, 20.01, 0.0}, // a feather of 0 still eases over a hair
        {{-10, -5, 2.0}, 1.0, 0, 0.01, 0.0}, // out-of-range values are taken at their bounds
    };
    for (const Case &c : cases) {
        const auto g = PointerApertureGradient::make(c.style, c.scale);
        EXPECT_DOUBLE_EQ(g.innerRadius, c.inner);
        EXPECT_DOUBLE_EQ(g.outerRadius, c.outer);
        EXPECT_DOUBLE_EQ(g.stops.front().opacity, c.core);
        EXPECT_DOUBLE_EQ(g.stops.back().opacity, 1.0);
    }
    // The smoothstep's six stops between a fully see-through core and the opaque keyboard.
    const auto g = PointerApertureGradient::make({88, 52, 1.0}, 1.0);
    const double expected[] = {0.0, 0.104, 0.352, 0.648, 0.896, 1.0};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(g.stops[i].location, i / 5.0);
        EXPECT_NEAR(g.stops[i].opacity, expected[i], 1e-9);
    }
}

TEST(PointerAperture, CentreIsThePointerRelativeToTheKeyboardAndPublishesOnlyChanges)
{
    PointerApertureState state;
    int published = 0;
    auto sub = state.center.subscribe([&](const auto &) { ++published; });
    const QRectF keyboard(100, 50, 400, 200);
    state.update(QPointF(300, 150), keyboard);
    EXPECT_EQ(state.center.get(), QPointF(0.5, 0.5));
    state.update(QPointF(300, 150), keyboard);
    EXPECT_EQ(published, 1);
    state.update(QPointF(300, 150), QRectF(100, 50, 0, 200));
    EXPECT_FALSE(state.center.get()) << "an empty keyboard has no hole";
    state.update(std::nullopt, keyboard);
    state.clear();
    EXPECT_EQ(published, 2);
}
