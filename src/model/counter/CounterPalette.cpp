#include "model/counter/CounterPalette.h"

#include "model/renderer/FingerColors.h"

namespace fingora {

namespace {

constexpr Color white(double a = 1)
{
    return Color(1, 1, 1, a);
}
constexpr Color black(double a = 1)
{
    return Color(0, 0, 0, a);
}

CounterPalette darkPalette()
{
    CounterPalette p;
    p.surface = black(0.82);
    p.stroke = white(0.15);
    p.textPrimary = Color::gray(0.96);
    p.textSecondary = Color::gray(0.64);
    p.textTertiary = Color::gray(0.5);
    p.divider = white(0.1);
    p.live = Color(0.32, 0.85, 0.54);
    p.idleDot = Color::gray(0.45);
    p.record = Color(0.91, 0.72, 0.29);
    p.accent = Color(0.2, 0.55, 0.95);
    p.accentText = white();
    p.tabActiveSurface = Color::gray(0.85);
    p.tabActiveText = Color::gray(0.08);
    p.tabInactiveSurface = white(0.07);
    p.tabInactiveText = Color::gray(0.6);
    return p;
}

CounterPalette lightPalette()
{
    CounterPalette p;
    p.surface = Color::gray(0.98);
    p.stroke = black(0.12);
    p.textPrimary = Color::gray(0.13);
    p.textSecondary = Color::gray(0.36);
    p.textTertiary = Color::gray(0.5);
    p.divider = black(0.1);
    p.live = Color(0.16, 0.62, 0.36);
    p.idleDot = Color::gray(0.62);
    p.record = Color(0.76, 0.56, 0.08);
    p.accent = Color(0.13, 0.46, 0.92);
    p.accentText = white();
    p.tabActiveSurface = Color::gray(0.18);
    p.tabActiveText = Color::gray(0.97);
    p.tabInactiveSurface = black(0.06);
    p.tabInactiveText = Color::gray(0.42);
    return p;
}

CounterPalette coloredPalette()
{
    CounterPalette p;
    p.surface = Color(0.1, 0.11, 0.14, 0.92);
    p.stroke = white(0.16);
    p.textPrimary = Color::gray(0.97);
    p.primaryGradient
        = QList<Color> {Color(0.36, 0.7, 1.0), Color(0.62, 0.5, 1.0), Color(1.0, 0.45, 0.74)};
    p.textSecondary = Color::gray(0.66);
    p.textTertiary = Color::gray(0.52);
    p.divider = white(0.12);
    p.live = Color(0.32, 0.85, 0.54);
    p.idleDot = Color::gray(0.5);
    p.record = Color(0.95, 0.74, 0.3);
    p.accent = Color(0.36, 0.66, 1.0);
    p.accentText = white();
    p.tabActiveSurface = Color::gray(0.9);
    p.tabActiveText = Color::gray(0.08);
    p.tabInactiveSurface = white(0.08);
    p.tabInactiveText = Color::gray(0.62);
    return p;
}

CounterPalette cutePinkPalette()
{
    const Color plum = FingerColors::cutePinkText();
    CounterPalette p;
    p.surface = FingerColors::cutePinkPanel();
    p.surfaceGradientBottom = FingerColors::cutePinkPanelBottom();
    p.stroke = FingerColors::cutePinkHandStroke().withAlpha(0.55);
    p.textPrimary = plum;
    p.textSecondary = plum.withAlpha(0.72);
    p.textTertiary = plum.withAlpha(0.5);
    p.divider = plum.withAlpha(0.18);
    p.live = Color(0.62, 0.1, 0.34);
    p.idleDot = plum.withAlpha(0.4);
    p.record = Color(0.8, 0.45, 0.05);
    p.accent = FingerColors::cutePinkHighlight();
    p.accentText = white();
    p.tabActiveSurface = plum;
    p.tabActiveText = white();
    p.tabInactiveSurface = white(0.35);
    p.tabInactiveText = plum.withAlpha(0.8);
    return p;
}

} // namespace

CounterPalette CounterPalette::make(CounterLook look)
{
    switch (look) {
    case CounterLook::dark:
        return darkPalette();
    case CounterLook::light:
        return lightPalette();
    case CounterLook::colored:
        return coloredPalette();
    case CounterLook::rgb: {
        CounterPalette p = coloredPalette();
        p.primaryGradient = QList<Color> {Color::fromHSB(0, 0.85, 1), Color::fromHSB(0.16, 0.85, 1),
            Color::fromHSB(0.45, 0.8, 0.95), Color::fromHSB(0.66, 0.85, 1)};
        p.live = Color::fromHSB(0.33, 0.85, 0.95);
        p.record = Color::fromHSB(0.08, 0.9, 1);
        p.accent = Color::fromHSB(0.6, 0.85, 1);
        p.animatesRGB = true;
        return p;
    }
    case CounterLook::cutePink:
        return cutePinkPalette();
    case CounterLook::coloredLight: {
        CounterPalette p = lightPalette();
        p.primaryGradient
            = QList<Color> {Color(0.13, 0.45, 0.85), Color(0.5, 0.28, 0.9), Color(0.85, 0.2, 0.55)};
        return p;
    }
    }
    return darkPalette();
}

CounterPalette::SurfaceStyle CounterPalette::surfaceStyle() const
{
    return {surface, surfaceGradientBottom.value_or(surface)};
}

QList<Color> CounterPalette::primaryStyle() const
{
    if (primaryGradient && !primaryGradient->isEmpty())
        return *primaryGradient;
    return {textPrimary};
}

const Color &CounterPalette::brand()
{
    static const Color c(0.898, 0.259, 0.122);
    return c;
}

} // namespace fingora
