#include "model/renderer/Color.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QString>

#include <cmath>
#include <limits>
#include <optional>

using namespace fingora;

namespace {

void expectColorNear(
    const Color &actual, const Color &expected, const char *what, double tolerance = 1e-9)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.red(), expected.red(), tolerance);
    EXPECT_NEAR(actual.green(), expected.green(), tolerance);
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance);
    EXPECT_NEAR(actual.alpha(), expected.alpha(), tolerance);
}

Color bytes(int r, int g, int b, int a = 255)
{
    return Color(r / 255.0, g / 255.0, b / 255.0, a / 255.0);
}

} // namespace

TEST(ColorHex, ReadsOnlyTheFourAcceptedForms)
{
    const Color orange = bytes(255, 128, 0);
    struct Case {
        QString text;
        std::optional<Color> expected;
    };
    const Case cases[] = {
        {QStringLiteral("#FF8000"), orange},
        {QStringLiteral("ff8000"), orange},
        {QStringLiteral("#Ff8000"), orange},
        {QStringLiteral("#FF8000FF"), orange},
        {QStringLiteral("ff8000ff"), orange},
        {QStringLiteral("#FF800080"), bytes(255, 128, 0, 128)},
        {QStringLiteral("#12345678"), bytes(0x12, 0x34, 0x56, 0x78)},
        {QStringLiteral("#00000000"), Color()},
        // Not a hex colour: short forms, wrong lengths, doubled "#", spaces, names, prefixes.
        {QStringLiteral("#FFF"), std::nullopt},
        {QStringLiteral("#FF800"), std::nullopt},
        {QStringLiteral("#FF8000F"), std::nullopt},
        {QStringLiteral("#FF8000FF0"), std::nullopt},
        {QStringLiteral("##FF8000"), std::nullopt},
        {QStringLiteral("FF8000G0"), std::nullopt},
        {QStringLiteral(" #FF8000"), std::nullopt},
        {QStringLiteral("#FF8000 "), std::nullopt},
        {QStringLiteral("0xFF8000"), std::nullopt},
        {QStringLiteral("orange"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("#"), std::nullopt},
        // Non-ASCII: a decomposed accent is one character as the user sees it, full-width
        // digits and emoji are not hex digits.
        {QStringLiteral("FF800") + QChar(u'0') + QChar(0x0301), std::nullopt},
        {QString::fromUtf16(u"\uFF26\uFF26\u0038\u0030\u0030\u0030"), std::nullopt},
        {QString::fromUtf16(u"#FF80\U0001F600"), std::nullopt},
        // A leading sign is one of the eight characters: "+" leaves seven digits, "-" only
        // parses a zero.
        {QStringLiteral("+FFFFF"), bytes(0x0F, 0xFF, 0xFF, 0xFF)},
        {QStringLiteral("#+FF80000"), bytes(0x0F, 0xF8, 0x00, 0x00)},
        {QStringLiteral("+FF8000"), std::nullopt},
        {QStringLiteral("-0000000"), Color()},
        {QStringLiteral("-00000"), std::nullopt},
        {QStringLiteral("-0000001"), std::nullopt},
        {QStringLiteral("FF+80000"), std::nullopt},
        {QStringLiteral("+-000000"), std::nullopt},
        {QStringLiteral("++000000"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto parsed = Color::fromHex(c.text);
        ASSERT_EQ(parsed.has_value(), c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(*parsed, *c.expected);
        }
    }
}

TEST(ColorHex, WritesUpperCaseWithAlphaOnlyWhenNotOpaque)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Color color;
        const char *expected;
    };
    const Case cases[] = {
        {Color(1, 0.5, 0), "#FF8000"}, // 127.5 rounds up
        {Color(0, 0, 0, 0.5), "#00000080"},
        {Color(1, 1, 1), "#FFFFFF"},
        {Color(0.2, 0.4, 0.6, 254.4 / 255), "#336699FE"},
        {Color(0.2, 0.4, 0.6, 254.6 / 255), "#336699"},
        {Color(), "#00000000"},
        // Extended components are clamped to one byte per channel.
        {Color(1.2, -0.1, 0.5), "#FF0080"},
        {Color(2.0, 0.5, -3.0, 1.7), "#FF8000"},
        {Color(0.5, 0.5, 0.5, -0.2), "#80808000"},
        {Color(nan, 0, 1), "#0000FF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.color.toHex(), QString::fromLatin1(c.expected)) << c.expected;
}

TEST(ColorHex, EveryWrittenColourReadsBack)
{
    // Extended colours included: a saved colour must always load again.
    const Color extended[]
        = {Color(1.2, -0.1, 0.5), Color(-5, 7, 0.25, 1.01), Color(0.3, 1.0001, -0.0001, -1)};
    for (const Color &c : extended) {
        const QString text = c.toHex();
        const auto back = Color::fromHex(text);
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        EXPECT_EQ(back->toHex(), text);
    }
    EXPECT_EQ(Color::fromHex(Color(1.2, -0.1, 0.5).toHex()), bytes(255, 0, 128));

    // Every byte value survives on every channel.
    for (int v = 0; v <= 255; ++v) {
        for (const Color &c :
            {bytes(v, 0, 0, 254), bytes(0, v, 0, 254), bytes(0, 0, v, 254), bytes(9, 9, 9, v)}) {
            const auto back = Color::fromHex(c.toHex());
            ASSERT_TRUE(back.has_value()) << v;
            EXPECT_EQ(*back, c) << v;
        }
    }

    // Text read from eight digits writes back "#" and the same digits in upper case, the alpha
    // digits dropped when they are FF.
    EXPECT_EQ(Color::fromHex(QStringLiteral("ab12cd80"))->toHex(), QStringLiteral("#AB12CD80"));
    EXPECT_EQ(Color::fromHex(QStringLiteral("#ab12cdff"))->toHex(), QStringLiteral("#AB12CD"));
}

TEST(ColorTone, LumaDecidesLightToneAndReadableText)
{
    const Color nearBlack = Color::gray(0.12);
    const Color white = Color::gray(1);
    struct Case {
        const char *name;
        Color color;
        double luma;
        bool light;
    };
    const Case cases[] = {
        {"green", Color(0, 1, 0), 0.587, false},
        {"yellow", Color(1, 1, 0), 0.886, true},
        {"gray 0.6 is not light", Color::gray(0.6), 0.6, false},
        {"gray 0.61", Color::gray(0.61), 0.61, true},
        {"white", white, 1.0, true},
        {"black", Color(0, 0, 0), 0.0, false},
        {"blue", Color(0, 0, 1), 0.114, false},
        {"alpha is ignored", Color(1, 1, 0, 0), 0.886, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.color.perceivedLuminance(), c.luma, 1e-12);
        EXPECT_EQ(c.color.isLightTone(), c.light);
        EXPECT_EQ(c.color.readableText(), c.light ? nearBlack : white);
    }
}

TEST(ColorTone, LabelTintKeepsHueAndIsAlwaysOpaque)
{
    struct Case {
        const char *name;
        Color color;
        Color lightTheme;
        Color darkTheme;
    };
    const Case cases[] = {
        {"white", Color::gray(1), Color::gray(0.25), Color::gray(0.25)},
        {"black", Color::gray(0), Color::gray(0.88), Color::gray(0.88)},
        {"gray 0.55 counts as dark", Color::gray(0.55), Color::gray(0.88), Color::gray(0.88)},
        {"gray 0.56", Color::gray(0.56, 0.3), Color::gray(0.25), Color::gray(0.25)},
        {"faint tint is a gray", Color(1, 0.96, 0.96), Color::gray(0.25), Color::gray(0.25)},
        // Saturation 1: light caps at 1, dark takes 0.55.
        {"red", Color(1, 0, 0, 0.5), Color(0.42, 0, 0), Color(0.95, 0.4275, 0.4275)},
        // Saturation 0.3: light lifts to 0.75, dark floors at 0.25.
        {"pale red", Color(1, 0.7, 0.7), Color(0.42, 0.105, 0.105), Color(0.95, 0.7125, 0.7125)},
        // Saturation 0.6: light adds 0.2, dark takes 0.33.
        {"rose", Color(1, 0.4, 0.4), Color(0.42, 0.084, 0.084), Color(0.95, 0.6365, 0.6365)},
        // Hue 2/3 kept.
        {"blue", Color(0, 0, 1), Color(0, 0, 0.42), Color(0.4275, 0.4275, 0.95)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expectColorNear(c.color.labelTint(true), c.lightTheme, "light theme");
        expectColorNear(c.color.labelTint(false), c.darkTheme, "dark theme");
    }
}

TEST(ColorHsb, ComponentsAsThePlatformReportsThem)
{
    struct Case {
        Color color;
        double h, s, b;
    };
    const Case cases[] = {
        {Color(1, 0, 0), 0, 1, 1},
        {Color(0, 1, 0), 1.0 / 3, 1, 1},
        {Color(0, 0, 1), 2.0 / 3, 1, 1},
        {Color(1, 1, 0), 1.0 / 6, 1, 1},
        {Color(1, 0, 1), 5.0 / 6, 1, 1},
        {Color(1, 0, 0.5), 11.0 / 12, 1, 1},
        {Color(1, 0.5, 0), 1.0 / 12, 1, 1},
        {Color(1, 0.5, 0.5), 0, 0.5, 1},
        {Color::gray(0.4), 0, 0, 0.4},
        {Color(0, 0, 0), 0, 0, 0},
        {Color(0.2, 0.1, 0.4), 0.7222222222222222, 0.75, 0.4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.color.toHex().toStdString());
        const Color::Hsb hsb = c.color.hsb();
        EXPECT_NEAR(hsb.hue, c.h, 1e-12);
        EXPECT_NEAR(hsb.saturation, c.s, 1e-12);
        EXPECT_NEAR(hsb.brightness, c.b, 1e-12);
        EXPECT_NEAR(c.color.saturationLevel(), c.s, 1e-12);
        expectColorNear(Color::fromHSB(hsb.hue, hsb.saturation, hsb.brightness, 0.5),
            Color(c.color.red(), c.color.green(), c.color.blue(), 0.5), "round trip");
    }
    expectColorNear(Color::fromHSB(1.0, 1, 1), Color(1, 0, 0), "hue 1 wraps to red");
}

TEST(ColorShade, LighterAndDarkerMoveSaturationAndBrightness)
{
    // Saturation 0.1 loses it all; brightness is capped at 1.
    expectColorNear(Color(1, 0.9, 0.9).lighter(0.2), Color(1, 1, 1), "lighter to white");
    // Brightness 0.2 goes to 0.
    expectColorNear(Color(0.2, 0.1, 0.1).darker(0.3), Color(0, 0, 0), "darker to black");

    const Color c = Color::fromHSB(0.6, 0.5, 0.5, 0.7);
    const Color::Hsb up = c.lighter(0.1).hsb();
    EXPECT_NEAR(up.hue, 0.6, 1e-9);
    EXPECT_NEAR(up.saturation, 0.4, 1e-9);
    EXPECT_NEAR(up.brightness, 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(up.alpha, 0.7);
    const Color::Hsb down = c.darker(0.1).hsb();
    EXPECT_NEAR(down.hue, 0.6, 1e-9);
    EXPECT_NEAR(down.saturation, 0.6, 1e-9);
    EXPECT_NEAR(down.brightness, 0.4, 1e-9);
    EXPECT_DOUBLE_EQ(down.alpha, 0.7);
    // Saturation is capped at 1.
    const Color::Hsb deep = Color::fromHSB(0.6, 0.5, 1.0).darker(0.7).hsb();
    EXPECT_NEAR(deep.saturation, 1.0, 1e-12);
    EXPECT_NEAR(deep.brightness, 0.3, 1e-12);
}

TEST(ColorMix, PastelBlendAndBlackenClampTheirAmount)
{
    const Color c(0.2, 0.4, 0.6, 0.3);
    const Color other(1, 0, 0.5, 0.9);
    struct Case {
        const char *name;
        Color actual;
        Color expected;
    };
    const Case cases[] = {
        {"pastel 0", c.pastel(0), c},
        {"pastel -1", c.pastel(-1), c},
        {"pastel 0.5", c.pastel(0.5), Color(0.6, 0.7, 0.8, 0.3)},
        {"pastel 1", c.pastel(1), Color(1, 1, 1, 0.3)},
        {"pastel 2", c.pastel(2), Color(1, 1, 1, 0.3)},
        {"blend -1", c.blended(other, -1), c},
        {"blend 0", c.blended(other, 0), c},
        {"blend 0.25", c.blended(other, 0.25), Color(0.4, 0.3, 0.575, 0.45)},
        {"blend 1", c.blended(other, 1), other},
        {"blend 5", c.blended(other, 5), other},
        {"blacken 0", c.blackened(0), c},
        {"blacken -1", c.blackened(-1), c},
        {"blacken 0.25", c.blackened(0.25), Color(0.15, 0.3, 0.45, 0.3)},
        {"blacken 1", c.blackened(1), Color(0, 0, 0, 0.3)},
        {"blacken 2", c.blackened(2), Color(0, 0, 0, 0.3)},
    };
    for (const Case &k : cases)
        expectColorNear(k.actual, k.expected, k.name, 1e-12);
    // The ends are exact, not merely close.
    EXPECT_EQ(c.pastel(1), Color(1, 1, 1, 0.3));
    EXPECT_EQ(c.blended(other, 5), other);
    EXPECT_EQ(c.blended(other, -1), c);
}

TEST(ColorQt, ConvertsToAndFromQColor)
{
    const QColor q = Color(1, 0.5, 0, 0.25).toQColor();
    EXPECT_EQ(q.red(), 255);
    EXPECT_EQ(q.green(), 128);
    EXPECT_EQ(q.blue(), 0);
    EXPECT_EQ(q.alpha(), 64);
    expectColorNear(Color::fromQColor(QColor(255, 128, 0)), bytes(255, 128, 0), "bytes", 1e-6);
    expectColorNear(
        Color::fromQColor(QColor::fromHsvF(2.0f / 3, 1, 1)), Color(0, 0, 1), "hsv", 1e-6);
    // Extended components survive the trip.
    expectColorNear(Color::fromQColor(Color(1.25, -0.5, 0.5).toQColor()), Color(1.25, -0.5, 0.5),
        "extended", 1e-6);
    EXPECT_EQ(Color::fromQColor(QColor()), Color());
}
