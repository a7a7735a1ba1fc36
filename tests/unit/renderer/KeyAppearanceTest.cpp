#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyAppearance.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace key_appearance_test {

using Role = KeyAppearance::Role;

namespace {

KeyDef key(const QString &name, KeyStyle style = KeyStyle::normal)
{
    return KeyDef{name, 1, name, false, std::nullopt, style};
}

KeyAppearance look(KeyboardColorMode mode, KeyboardTheme theme = KeyboardTheme::dark,
                   KeyboardLook l = KeyboardLook::flat)
{
    KeyAppearance a;
    a.colorMode = mode;
    a.keyboardTheme = theme;
    a.keyboardLook = l;
    a.keyLabelColor = Color(0.1, 0.2, 0.3);
    a.keyHighlightColor = Color(0, 0.5, 1);
    return a;
}

Color alpha(Color c, double a)
{
    return Color(c.red(), c.green(), c.blue(), a);
}

AppKeyboardSkin skin()
{
    return AppKeyboardSkin{"p", Color(0.1, 0.1, 0.1), Color(0.2, 0.4, 0.6), Color(1, 0.5, 0),
                           Color(0.9, 0.9, 0.9), nullptr};
}

} // namespace

TEST(KeyAppearance, RestingColourTable)
{
    using KCM = KeyboardColorMode;
    using KT = KeyboardTheme;
    const Color red = FingerColors::palette()[Finger::leftPinky];
    CustomColorScheme scheme;
    scheme.keyColors = {{"ESCAPE", "#00FF00"}};
    scheme.fingerColors = {{"0", "#0000FF"}};
    KeyAppearance custom = look(KCM::custom);
    custom.customScheme = scheme;
    KeyAppearance skinned = look(KCM::colored);
    skinned.appSkin = skin();

    struct Case {
        const char *what;
        KeyAppearance a;
        KeyDef k;
        std::optional<Finger> f;
        Role role;
        Color expected;
    };
    const Case cases[] = {
        {"colored flat finger", look(KCM::colored), key("A"), Finger::leftPinky, Role::regular,
         alpha(red, 0.5)},
        {"colored flat fn row", look(KCM::colored), key("F1"), Finger::leftPinky,
         Role::functionRow, alpha(red, 0.3)},
        {"colored raised dark", look(KCM::colored, KT::dark, KeyboardLook::raised3D), key("A"),
         Finger::leftPinky, Role::regular, red.blackened(0.35)},
        {"colored raised light", look(KCM::colored, KT::light, KeyboardLook::raised3DTall),
         key("A"), Finger::leftPinky, Role::functionRow, red.pastel(0.5)},
        {"colored no finger", look(KCM::colored), key("CONTROL_L", KeyStyle::modifier),
         std::nullopt, Role::regular, Color::gray(0.32)},
        {"cutePink no finger dark", look(KCM::cutePink), key("FN"), std::nullopt, Role::regular,
         FingerColors::cutePinkDarkNeutralKey()},
        {"cutePink finger light", look(KCM::cutePink, KT::light), key("A"), Finger::leftPinky,
         Role::regular, FingerColors::cutePinkPalette()[Finger::leftPinky]},
        {"rgb light", look(KCM::rgb, KT::light), key("A"), Finger::leftPinky, Role::regular,
         Color::gray(1, 0.72)},
        {"rgb dark", look(KCM::rgb), key("A"), Finger::leftPinky, Role::regular,
         Color::gray(0, 0.55)},
        {"monotone", look(KCM::monotone, KT::light), key("A"), Finger::leftIndex, Role::regular,
         Color::gray(0.4)},
        {"minimal", look(KCM::minimal, KT::light), key("A"), Finger::leftPinky, Role::regular,
         Color::gray(0.9)},
        {"custom without scheme", look(KCM::custom), key("A"), Finger::leftPinky, Role::regular,
         Color::gray(0.32)},
        {"custom fn row named", custom, key("escape"), std::nullopt, Role::functionRow,
         Color(0, 1, 0)},
        {"custom fn row unnamed", custom, key("F1"), std::nullopt, Role::functionRow,
         Color::gray(0.32)},
        {"custom regular fingerless", custom, key("CONTROL_L"), std::nullopt, Role::regular,
         Color::gray(0.4)},
        {"custom finger colour", custom, key("A"), Finger::leftPinky, Role::regular,
         Color(0, 0, 1)},
        {"skin regular", skinned, key("A"), Finger::leftPinky, Role::regular, skin().key},
        {"skin modifier", skinned, key("FN", KeyStyle::modifier), std::nullopt, Role::regular,
         skin().key.darker(0.1)},
        {"skin fn row", skinned, key("F1"), std::nullopt, Role::functionRow,
         skin().key.darker(0.1)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.a.normalBackground(c.k, c.f, c.role), c.expected) << c.what;
}

TEST(KeyAppearance, FingerHighlightAndTint)
{
    using KCM = KeyboardColorMode;
    EXPECT_EQ(look(KCM::colored).fingerHighlight(key("CONTROL_L"), std::nullopt), Color::gray(1));
    EXPECT_EQ(look(KCM::custom).fingerHighlight(key("A"), Finger::rightIndex),
              FingerColors::palette()[Finger::rightIndex]);
    EXPECT_EQ(look(KCM::rgb).fingerHighlight(key("A"), Finger::rightIndex), FingerColors::rgbFlash());
    EXPECT_EQ(look(KCM::cutePink).fingerHighlight(key("A"), std::nullopt),
              FingerColors::cutePinkHighlight());
    EXPECT_EQ(look(KCM::cutePink).fingerHighlight(key("A"), Finger::leftRing),
              FingerColors::cutePinkActivePalette()[Finger::leftRing]);
    KeyAppearance skinned = look(KCM::cutePink);
    skinned.appSkin = skin();
    EXPECT_EQ(skinned.fingerHighlight(key("A"), Finger::leftRing), skin().accent);

    EXPECT_EQ(look(KCM::custom).tintBase(key("A"), Finger::leftPinky), std::nullopt);
    EXPECT_EQ(look(KCM::minimal).tintBase(key("A"), Finger::leftPinky), std::nullopt);
    EXPECT_EQ(look(KCM::colored).tintBase(key("A"), std::nullopt), std::nullopt);
    EXPECT_EQ(look(KCM::monotone).tintBase(key("A"), Finger::leftIndex), Color::gray(0.13));
}

TEST(KeyAppearance, LegendColourRules)
{
    using KCM = KeyboardColorMode;
    using KT = KeyboardTheme;
    const Color tint(0.9, 0.3, 0.3);
    const Color fill(1, 1, 0);
    // Faces on which each look's own legend stands out, so the choice shows as it is made.
    const Color darkFace = Color::gray(0.2);
    const Color paleFace = Color::gray(0.9);

    KeyAppearance a = look(KCM::colored);
    a.keyHighlightMode = KeyHighlightMode::finger;
    // Lit in finger mode: readable text on the pressed fill, also under a skin.
    EXPECT_EQ(a.labelColor(true, fill, tint), fill.readableText());
    a.appSkin = skin();
    EXPECT_EQ(a.labelColor(true, fill, tint), fill.readableText());
    EXPECT_EQ(a.labelColor(false, skin().key, tint), skin().label);

    a = look(KCM::colored);
    a.keyHighlightMode = KeyHighlightMode::glow;
    a.keyLabelColorMode = KeyLabelColorMode::matchKey;
    EXPECT_EQ(a.labelColor(true, darkFace, tint), tint.labelTint(false));
    EXPECT_EQ(a.labelColor(false, darkFace, std::nullopt), Color::gray(0.85));
    a.keyLabelColorMode = KeyLabelColorMode::custom;
    a.keyLabelColor = Color::gray(0.9);
    EXPECT_EQ(a.labelColor(false, darkFace, tint), a.keyLabelColor);

    a = look(KCM::custom, KT::light);
    a.keyLabelColorMode = KeyLabelColorMode::followTheme;
    EXPECT_EQ(a.labelColor(false, Color::gray(0.9), Color::gray(0.9)), Color::gray(0.22));
    EXPECT_EQ(a.labelColor(false, Color::gray(0.1), Color::gray(0.1)), Color::gray(0.95));
    a.keyLabelColorMode = KeyLabelColorMode::matchKey;
    EXPECT_EQ(
        a.labelColor(false, Color::gray(0.1), Color::gray(0.1)), Color::gray(0.1).labelTint(false));
    // custom label mode falls through to the chosen colour.
    a.keyLabelColorMode = KeyLabelColorMode::custom;
    a.keyLabelColor = Color::gray(0.2);
    EXPECT_EQ(a.labelColor(false, paleFace, tint), a.keyLabelColor);

    a = look(KCM::cutePink, KT::light);
    EXPECT_EQ(a.labelColor(false, paleFace, std::nullopt), FingerColors::cutePinkText());
    EXPECT_EQ(a.labelColor(false, paleFace, tint), tint.labelTint(true));

    // Glass pastels a resting legend by the legibility, never a lit one.
    a = look(KCM::colored, KT::dark, KeyboardLook::glass);
    a.keyHighlightMode = KeyHighlightMode::glow;
    a.glass.legibility = 0.4;
    EXPECT_EQ(a.labelColor(false, darkFace, std::nullopt), Color::gray(0.85).pastel(0.4));
    EXPECT_EQ(a.labelColor(true, darkFace, std::nullopt), Color::gray(0.85));
}

TEST(KeyAppearance, ALegendThatWouldVanishOnItsFaceGivesWay)
{
    using KCM = KeyboardColorMode;
    using KT = KeyboardTheme;
    const Color red(0.9, 0.3, 0.3);
    const Color paper(0.97, 0.95, 0.91);
    struct Case {
        const char *what;
        KeyAppearance a;
        Color fill;
        std::optional<Color> tint;
        Color expected;
    };
    KeyAppearance onPaper = look(KCM::colored, KT::dark);
    onPaper.backdrop = paper;
    KeyAppearance customGrey = look(KCM::custom, KT::light);
    customGrey.keyLabelColorMode = KeyLabelColorMode::custom;
    customGrey.keyLabelColor = Color::gray(0.3);
    KeyAppearance customWhite = look(KCM::custom, KT::dark);
    customWhite.keyLabelColorMode = KeyLabelColorMode::custom;
    customWhite.keyLabelColor = Color::gray(1);
    const Case cases[] = {
        // The dark theme's light legend on a half-clear key over a pale card: the key's hue
        // for the light theme instead.
        {"dark theme on a pale card", onPaper, red.withAlpha(0.5), red, red.labelTint(true)},
        {"the same on the keyboard's own dark panel", look(KCM::colored, KT::dark),
            red.withAlpha(0.5), red, red.labelTint(false)},
        // A chosen white legend on a near-white key, with no hue of its own: near black.
        {"white on white", customWhite, Color::gray(0.97), std::nullopt, Color::gray(0.12)},
        // A chosen grey on a near-black key: white.
        {"grey on near black", customGrey, Color::gray(0.05), std::nullopt, Color::gray(1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Color legend = c.a.labelColor(false, c.fill, c.tint);
        EXPECT_EQ(legend, c.expected);
        EXPECT_GE(Color::contrastRatio(legend, c.a.faceOver(c.fill)),
            KeyAppearance::minimumLegendContrast);
    }
}

TEST(KeyAppearance, WallDepthGlossAndSideWall)
{
    using KCM = KeyboardColorMode;
    EXPECT_DOUBLE_EQ(look(KCM::colored, KeyboardTheme::dark, KeyboardLook::raised3D).wallDepth(2), 9);
    EXPECT_DOUBLE_EQ(look(KCM::colored, KeyboardTheme::dark, KeyboardLook::raised3DTall).wallDepth(1),
                     7.5);
    EXPECT_DOUBLE_EQ(look(KCM::colored, KeyboardTheme::dark, KeyboardLook::glass).wallDepth(1), 0);
    EXPECT_DOUBLE_EQ(look(KCM::monotone).metalGloss(), 0.3);
    EXPECT_DOUBLE_EQ(look(KCM::cutePink).metalGloss(), 1.0);
    KeyAppearance skinned = look(KCM::colored);
    skinned.appSkin = skin();
    EXPECT_DOUBLE_EQ(skinned.metalGloss(), 1.0);

    const Color fill(0.2, 0.6, 0.9);
    const LinearGradient wall = look(KCM::colored).sideWallStyle(fill);
    ASSERT_EQ(wall.stops.size(), 3);
    EXPECT_EQ(wall.stops[2].color, fill.dim(0.56));
    EXPECT_EQ(wall.start, UnitPoint::topTrailing);
}

TEST(KeyAppearance, FaceLayersPerLook)
{
    using KCM = KeyboardColorMode;
    const Color fill(0.5, 0.2, 0.2);
    EXPECT_EQ(look(KCM::colored).keyFace(fill, 44, false, 1),
              QList<ShapeLayer>{ShapeLayer::fill(fill)});

    const auto metal = look(KCM::colored, KeyboardTheme::dark, KeyboardLook::raised3D)
                           .keyFace(fill, 200, true, 2);
    ASSERT_EQ(metal.size(), 3);
    const auto &bloom = std::get<RadialGradient>(metal[1].paint);
    EXPECT_DOUBLE_EQ(bloom.endRadius, 180); // grows with the bloom width on metal
    EXPECT_EQ(bloom.stops[0].color, Color::gray(1, 0.3 * 0.2));
    EXPECT_EQ(metal[1].blend, LayerBlend::plusLighter);
    EXPECT_DOUBLE_EQ(metal[2].lineWidth, 1.8);

    KeyAppearance g = look(KCM::colored, KeyboardTheme::light, KeyboardLook::glass);
    g.glass = GlassConfig{GlassEngine::clearPane, 0.2, 0.9, 0.5, 0.25, 0.2, 0.2, 0.1};
    const auto lit = g.keyFace(fill, 500, true, 1);
    ASSERT_EQ(lit.size(), 7);
    const auto &body = std::get<LinearGradient>(lit[0].paint);
    EXPECT_EQ(body.stops[0].color, Color::gray(1, 1.0)); // 0.9 + 0.16, at most 1
    EXPECT_EQ(body.stops[1].color, Color::gray(1, 0.9 * 0.2));
    EXPECT_EQ(lit[1].paint, ShapePaint(Color::gray(0, 0.25 * 0.6)));
    EXPECT_EQ(lit[2].paint, ShapePaint(Color(0.5, 0.2, 0.2, 0.3))); // tint at least 0.3 when lit
    EXPECT_DOUBLE_EQ(std::get<RadialGradient>(lit[3].paint).endRadius, 48 * 0.8); // capped
    EXPECT_DOUBLE_EQ(lit[3].opacity, 1.0);
    EXPECT_DOUBLE_EQ(lit[5].lineWidth, 0.5 * 1.4);
    EXPECT_EQ(lit[6].paint, ShapePaint(Color::gray(0, 0.25 * 0.4)));

    g.glass.keyFrost = 0;
    g.glass.rim = -1;
    const auto rest = g.keyFace(fill, 0, false, 1);
    EXPECT_DOUBLE_EQ(rest[3].opacity, 0); // no bloom without frost
    EXPECT_DOUBLE_EQ(std::get<RadialGradient>(rest[3].paint).endRadius, 0.8);
    EXPECT_DOUBLE_EQ(rest[5].lineWidth, 0);
    EXPECT_EQ(rest[2].paint, ShapePaint(Color(0.5, 0.2, 0.2, 0.1)));
}

} // namespace key_appearance_test
