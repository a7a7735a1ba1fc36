#include "model/renderer/GlassChassisBackdrop.h"
#include "model/renderer/GlassStyle.h"
#include "model/renderer/MetalChassisBackdrop.h"
#include "model/renderer/MetalStyle.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(GlassStyle, RimStopsTable)
{
    struct Case {
        bool dark, pressed;
        double top, third, shade;
    };
    const Case cases[] = {
        {true, false, 0.92 * 0.9, 0.04, 0.2},
        {true, true, 0.92, 0.04, 0.2},
        {false, false, 0.9, 0.1, 0.1},
        {false, true, 1.0, 0.1, 0.1},
    };
    for (const Case &c : cases) {
        const LinearGradient g = GlassStyle::rim(c.dark, c.pressed);
        ASSERT_EQ(g.stops.size(), 4);
        EXPECT_EQ(g.start, UnitPoint::topTrailing);
        EXPECT_EQ(g.end, UnitPoint::bottomLeading);
        EXPECT_DOUBLE_EQ(g.stops[0].color.alpha(), c.top);
        EXPECT_DOUBLE_EQ(g.stops[1].location, 0.34);
        EXPECT_DOUBLE_EQ(g.stops[1].color.alpha(), 0.18);
        EXPECT_DOUBLE_EQ(g.stops[2].color.alpha(), c.third);
        EXPECT_EQ(g.stops[3].color, Color::gray(0, c.shade));
    }
}

TEST(GlassStyle, SideWallDarkensGraysTowardBlackAndKeepsHueOfColours)
{
    const Color gray = Color::gray(0.6);
    const LinearGradient g = GlassStyle::sideWall(gray, true);
    EXPECT_EQ(g.stops[0].color, Color::gray(0.6, 0.7));
    EXPECT_EQ(g.stops[1].color, Color(0.6 * 0.7, 0.6 * 0.7, 0.6 * 0.7, 0.92));

    const Color blue(0.2, 0.4, 0.9);
    const LinearGradient l = GlassStyle::sideWall(blue, false);
    const Color shade = blue.darker(0.3);
    EXPECT_EQ(l.stops[1].color, Color(shade.red(), shade.green(), shade.blue(), 0.85));
    EXPECT_DOUBLE_EQ(l.stops[0].color.alpha(), 0.78);
}

TEST(GlassChassisBackdrop, InsetRadiusAndOverlays)
{
    GlassChassisBackdrop b;
    b.scale = 1;
    b.frameless = true;
    EXPECT_DOUBLE_EQ(b.inset(), 11);
    EXPECT_DOUBLE_EQ(b.cornerRadius(), 7);
    b.raised = true;
    EXPECT_DOUBLE_EQ(b.cornerRadius(), 11);
    b.scale = 0.05;
    EXPECT_DOUBLE_EQ(b.cornerRadius(), 4);

    b = GlassChassisBackdrop{};
    b.isLight = false;
    b.scale = 2;
    b.glass.rim = 0.5;
    b.glass.slabTint = 0.3;
    const auto o = b.overlays();
    ASSERT_EQ(o.size(), 4);
    EXPECT_EQ(o[0].paint, ShapePaint(Color::gray(0, 0.3)));
    EXPECT_EQ(o[1].blend, LayerBlend::plusLighter);
    EXPECT_EQ(std::get<LinearGradient>(o[1].paint).stops[0].color, Color::gray(1, 0.25));
    EXPECT_DOUBLE_EQ(o[2].lineWidth, 2.4);
    EXPECT_EQ(std::get<LinearGradient>(o[2].paint).stops[2].color, Color::gray(0, 0.11));
    EXPECT_DOUBLE_EQ(o[3].lineWidth, 0.5 * 1.6 * 2);
    EXPECT_EQ(std::get<LinearGradient>(o[3].paint), GlassStyle::rim(true, false));

    b.glass.rim = -0.3;
    EXPECT_DOUBLE_EQ(b.overlays()[3].lineWidth, 0);
    b.glass.engine = GlassEngine::clearPane;
    EXPECT_EQ(b.base(), GlassChassisBackdrop::Base::nothing);
    b.glass.engine = GlassEngine::vibrancy;
    EXPECT_EQ(b.base(), GlassChassisBackdrop::Base::vibrancy);
}

TEST(MetalStyle, KeyFaceGradients)
{
    const Color c(0.4, 0.5, 0.6);
    const LinearGradient rest = MetalStyle::topFace(c, false, 0.5);
    ASSERT_EQ(rest.stops.size(), 4);
    EXPECT_EQ(rest.stops[0].color, c.lighter(0.12));
    EXPECT_EQ(rest.stops[2].color, c);
    EXPECT_DOUBLE_EQ(rest.stops[2].location, 0.66);
    EXPECT_EQ(rest.stops[3].color, c.dim(0.08));
    const LinearGradient pressed = MetalStyle::topFace(c, true, 1);
    ASSERT_EQ(pressed.stops.size(), 3);
    EXPECT_EQ(pressed.stops[0].color, c.lighter(0.05));
    EXPECT_DOUBLE_EQ(pressed.stops[1].location, 0.5);
    EXPECT_EQ(MetalStyle::bevel(c, true).stops[0].color, Color::gray(1, 0.16));
    EXPECT_EQ(MetalStyle::bevel(c, false).stops[1].color, c.dim(0.18));
}

TEST(MetalChassisBackdrop, PlateGradientChoiceTable)
{
    using BP = BackPanelStyle;
    using FS = KeyboardFrameStyle;
    const Color t(0.3, 0.5, 0.7);
    const LinearGradient brushedDark = MetalChassisBackdrop::brushedGradient(false);
    auto topBottom = [](Color a, Color b) {
        return LinearGradient::evenly(UnitPoint::top, UnitPoint::bottom, {a, b});
    };
    struct Case {
        const char *what;
        std::optional<Color> tint;
        BP panel;
        FS frame;
        bool light;
        bool exact;
        LinearGradient expected;
        double edge;
    };
    const Case cases[] = {
        {"tint metal", t, BP::metal, FS::matte, false, false, brushedDark, 0.2},
        {"tint light", t, BP::light, FS::metal, false, false, topBottom(t.lighter(0.22), t.lighter(0.12)), 0.2},
        {"tint dark", t, BP::dark, FS::metal, true, false, topBottom(t.dim(0.36), t.dim(0.5)), 0.2},
        {"tint auto exact", t, BP::automatic, FS::metal, false, true, topBottom(t.lighter(0.05), t.dim(0.1)), 0.2},
        {"tint auto light theme", t, BP::automatic, FS::metal, true, false, topBottom(t.lighter(0.22), t.lighter(0.12)), 0.2},
        {"no tint dark panel", std::nullopt, BP::dark, FS::metal, true, false, topBottom(Color::gray(0.16), Color::gray(0.08)), 0.4},
        {"no tint light panel dark theme", std::nullopt, BP::light, FS::metal, false, false, topBottom(Color::gray(0.97), Color::gray(0.89)), 0.2},
        {"auto matte dark", std::nullopt, BP::automatic, FS::matte, false, false, topBottom(Color::gray(0.16), Color::gray(0.08)), 0.4},
        {"auto metal dark", std::nullopt, BP::automatic, FS::metal, false, false, brushedDark, 0.2},
        {"auto matte light", std::nullopt, BP::automatic, FS::matte, true, true, topBottom(Color::gray(0.995), Color::gray(0.965)), 0.2},
    };
    for (const Case &c : cases) {
        MetalChassisBackdrop b;
        b.plateTint = c.tint;
        b.backPanel = c.panel;
        b.frameStyle = c.frame;
        b.isLight = c.light;
        b.plateTintExact = c.exact;
        EXPECT_EQ(b.plateGradient(), c.expected) << c.what;
        EXPECT_DOUBLE_EQ(b.plateEdgeShade(), c.edge) << c.what;
    }
}

TEST(MetalChassisBackdrop, FrameRadiiLayersAndShadow)
{
    MetalChassisBackdrop b;
    b.scale = 0.1;
    EXPECT_DOUBLE_EQ(b.frameRadius(), 2.1);
    EXPECT_DOUBLE_EQ(b.plateRadius(), 2);
    b.scale = 1;
    EXPECT_DOUBLE_EQ(b.plateRadius(), 10);

    const LinearGradient brushed = MetalChassisBackdrop::brushedGradient(false);
    ASSERT_EQ(brushed.stops.size(), 9);
    EXPECT_DOUBLE_EQ(brushed.stops[1].color.red(), 0.97 * 0.62);
    EXPECT_EQ(brushed.start, QPointF(0.66, 0));

    b.frameStyle = KeyboardFrameStyle::metal;
    b.metalTint = Color(1, 0, 0);
    auto frame = b.frameLayers();
    ASSERT_EQ(frame.size(), 3);
    EXPECT_EQ(frame[1].blend, LayerBlend::overlay);
    EXPECT_DOUBLE_EQ(frame[1].opacity, 0.6);
    EXPECT_DOUBLE_EQ(frame[2].lineWidth, 1.4);
    EXPECT_DOUBLE_EQ(b.shadow().color.alpha(), 0.3);

    b.plateTint = Color(0, 1, 0);
    b.backPanel = BackPanelStyle::metal;
    EXPECT_EQ(b.plateLayers().size(), 3);
    b.backPanel = BackPanelStyle::light;
    EXPECT_EQ(b.plateLayers().size(), 2); // the tint replaces the plate, no overlay

    b.frameStyle = KeyboardFrameStyle::none;
    EXPECT_TRUE(b.frameLayers().isEmpty());
    EXPECT_TRUE(b.lipLayers().isEmpty());
    EXPECT_DOUBLE_EQ(b.shadow().color.alpha(), 0);
    EXPECT_DOUBLE_EQ(b.plateInset(), 11);
}
