#include "model/renderer/FingerColors.h"
#include "model/settings/PreviewColors.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::PreviewColors;

namespace {

void expectColor(const Color &actual, const Color &expected, const char *what, int index)
{
    EXPECT_NEAR(actual.red(), expected.red(), 1e-6) << what << " " << index;
    EXPECT_NEAR(actual.green(), expected.green(), 1e-6) << what << " " << index;
    EXPECT_NEAR(actual.blue(), expected.blue(), 1e-6) << what << " " << index;
    EXPECT_NEAR(actual.alpha(), expected.alpha(), 1e-6) << what << " " << index;
}

Color paletteOf(int i)
{
    return FingerColors::palette()[homeFingers[i]];
}

std::array<Color, 4> cutePinkHome()
{
    std::array<Color, 4> c;
    for (int i = 0; i < 4; ++i)
        c[i] = FingerColors::cutePinkPalette()[homeFingers[i]];
    return c;
}

} // namespace

TEST(PreviewColors, ColourModePreviewKeysPerMode)
{
    struct Case {
        KeyboardColorMode mode;
        std::array<Color, 4> keys;
    };
    const Case cases[] = {
        {KeyboardColorMode::colored,
            {paletteOf(0).opacity(0.55), paletteOf(1).opacity(0.55), paletteOf(2).opacity(0.55),
                paletteOf(3).opacity(0.55)}},
        {KeyboardColorMode::minimal,
            {Color::gray(0.32), Color::gray(0.32), Color::gray(0.32), Color::gray(0.32)}},
        {KeyboardColorMode::monotone,
            {Color::gray(0.52), Color::gray(0.34), Color::gray(0.52), Color::gray(0.13)}},
        {KeyboardColorMode::rgb,
            {Color::fromHSB(0.99, 0.8, 0.9), Color::fromHSB(0.13, 0.85, 0.92),
                Color::fromHSB(0.38, 0.75, 0.8), Color::fromHSB(0.62, 0.8, 0.92)}},
        {KeyboardColorMode::cutePink,
            cutePinkHome()},
    };
    for (const Case &c : cases) {
        for (int i = 0; i < 4; ++i)
            expectColor(modeKeyColor(c.mode, std::nullopt, homeFingers[i]), c.keys[i], "mode", int(c.mode));
        const Color text = modeTextColor(c.mode, c.keys[0]);
        expectColor(text,
            c.mode == KeyboardColorMode::cutePink ? FingerColors::cutePinkText() : Color(1, 1, 1, 0.95),
            "legend", int(c.mode));
    }
}

TEST(PreviewColors, CustomModeReadsOnlyParsableFingerColours)
{
    CustomColorScheme design;
    design.fingerColors = {{"0", "#FF0000"}, {"1", "not a colour"}, {"3", "#00FF0080"}};
    design.keyColors = {{"F", "#0000FF"}}; // per-key colours are not shown
    const Color expected[] = {Color(1, 0, 0), paletteOf(1).opacity(0.55), paletteOf(2).opacity(0.55),
        Color(0, 1, 0)};
    for (int i = 0; i < 4; ++i)
        expectColor(modeKeyColor(KeyboardColorMode::custom, design, homeFingers[i]), expected[i], "custom", i);
    // Without a design the coloured rule holds.
    expectColor(modeKeyColor(KeyboardColorMode::custom, std::nullopt, Finger::leftPinky),
        paletteOf(0).opacity(0.55), "no design", 0);
    // The legend on a custom key is the readable colour for that key.
    expectColor(modeTextColor(KeyboardColorMode::custom, Color(1, 1, 1)), Color::gray(0.12), "on white", 0);
    expectColor(modeTextColor(KeyboardColorMode::custom, Color(1, 0, 0)), Color(1, 1, 1), "on red", 0);
}

TEST(PreviewColors, PickerSwatchesPerMode)
{
    const QHash<QString, QString> design {{"1", "#123456"}, {"2", "zzz"}};
    struct Case {
        KeyboardColorMode mode;
        std::array<Color, 4> swatches;
    };
    const Case cases[] = {
        {KeyboardColorMode::colored, {paletteOf(0), paletteOf(1), paletteOf(2), paletteOf(3)}},
        {KeyboardColorMode::minimal,
            {Color::gray(0.62), Color::gray(0.62), Color::gray(0.62), Color::gray(0.62)}},
        {KeyboardColorMode::monotone,
            {Color::gray(0.52), Color::gray(0.34), Color::gray(0.52), Color::gray(0.13)}},
        {KeyboardColorMode::custom,
            {paletteOf(0), *Color::fromHex("#123456"), paletteOf(2), paletteOf(3)}},
        {KeyboardColorMode::rgb,
            {Color::fromHSB(0.99, 0.8, 0.92), Color::fromHSB(0.13, 0.85, 0.92),
                Color::fromHSB(0.38, 0.75, 0.82), Color::fromHSB(0.62, 0.8, 0.92)}},
        {KeyboardColorMode::cutePink,
            cutePinkHome()},
    };
    for (const Case &c : cases) {
        const std::array<Color, 4> got = pickerSwatches(c.mode, design);
        for (int i = 0; i < 4; ++i)
            expectColor(got[i], c.swatches[i], "swatch", int(c.mode) * 10 + i);
    }
}

TEST(PreviewColors, PickerSurfacesFollowTheKeyboardTheme)
{
    expectColor(pickerSurface(KeyboardTheme::light), Color::gray(0.97), "surface", 1);
    expectColor(pickerSurface(KeyboardTheme::dark), Color::gray(0.15), "surface", 0);
    expectColor(appearancePrimaryText(KeyboardTheme::light), Color(0, 0, 0, 0.85), "text", 1);
    expectColor(appearancePrimaryText(KeyboardTheme::dark), Color(1, 1, 1), "text", 0);
    expectColor(appearanceTileBg(KeyboardTheme::light), Color(0, 0, 0, 0.045), "tile", 1);
    expectColor(appearanceTileBg(KeyboardTheme::dark), Color(1, 1, 1, 0.06), "tile", 0);
}
