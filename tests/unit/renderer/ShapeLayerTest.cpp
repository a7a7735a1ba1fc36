#include "model/renderer/ShapeLayer.h"

#include <gtest/gtest.h>

using namespace fingora;

// A key face between two values: layers built alike mix their colours, stops, widths and
// opacities; faces built differently have no in-between and cross-fade instead.
TEST(ShapeLayer, FacesBuiltAlikeInterpolateAndOthersDoNot)
{
    const auto gradient = [](const Color &a, const Color &b) {
        return LinearGradient::evenly(UnitPoint::top, UnitPoint::bottom, {a, b});
    };
    const QList<ShapeLayer> rest = {
        ShapeLayer::fill(gradient(Color(1, 0, 0), Color(0, 0, 0))),
        ShapeLayer::fill(Color::gray(1, 0.2), LayerBlend::plusLighter, 0.5),
        ShapeLayer::strokeInside(Color(0, 0, 1), 1),
    };
    const QList<ShapeLayer> lit = {
        ShapeLayer::fill(gradient(Color(0, 1, 0), Color(0, 0, 1))),
        ShapeLayer::fill(Color::gray(1, 0.6), LayerBlend::plusLighter, 1),
        ShapeLayer::strokeInside(Color(1, 0, 1), 3),
    };

    EXPECT_EQ(ShapeLayer::interpolated(rest, lit, 0), rest);
    EXPECT_EQ(ShapeLayer::interpolated(rest, lit, 1), lit);
    EXPECT_EQ(ShapeLayer::interpolated(rest, lit, 1.2), lit) << "no colour goes past its end";
    const auto half = ShapeLayer::interpolated(rest, lit, 0.5);
    ASSERT_TRUE(half);
    const auto &stops = std::get<LinearGradient>((*half)[0].paint).stops;
    EXPECT_EQ(stops[0].color, Color(0.5, 0.5, 0));
    EXPECT_EQ(stops[1].color, Color(0, 0, 0.5));
    EXPECT_EQ(std::get<Color>((*half)[1].paint), Color::gray(1, 0.4));
    EXPECT_DOUBLE_EQ((*half)[1].opacity, 0.75);
    EXPECT_DOUBLE_EQ((*half)[2].lineWidth, 2);

    // Gradients with stops in other places are read at every place either has a stop.
    QList<ShapeLayer> threeStops = lit;
    std::get<LinearGradient>(threeStops[0].paint).stops
        = {{0, Color(0, 1, 0)}, {0.25, Color(0, 0, 0)}, {1, Color(0, 0, 1)}};
    const auto mixed = ShapeLayer::interpolated(rest, threeStops, 0.5);
    ASSERT_TRUE(mixed);
    const QList<GradientStop> expected = {{0, Color(0.5, 0.5, 0)}, {0.25, Color(0.375, 0, 0)},
        {1, Color(0, 0, 0.5)}};
    EXPECT_EQ(std::get<LinearGradient>((*mixed)[0].paint).stops, expected);

    struct Case {
        const char *what;
        QList<ShapeLayer> other;
    };
    QList<ShapeLayer> blended = lit;
    blended[1].blend = LayerBlend::normal;
    QList<ShapeLayer> painted = lit;
    painted[0].paint = Color(0, 1, 0);
    QList<ShapeLayer> stroked = lit;
    stroked[1].kind = ShapeLayer::Kind::strokeInside;
    const Case unlike[] = {
        {"a layer fewer", lit.mid(0, 2)},
        {"another blend", blended},
        {"a colour for a gradient", painted},
        {"a stroke for a fill", stroked},
    };
    for (const Case &c : unlike)
        EXPECT_FALSE(ShapeLayer::interpolated(rest, c.other, 0.5)) << c.what;
}
