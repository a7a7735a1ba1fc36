#include "model/renderer/KeyAppearance.h"

#include "model/renderer/FingerColors.h"
#include "model/renderer/GlassStyle.h"
#include "model/renderer/MetalStyle.h"
#include "model/renderer/SystemColors.h"

#include <algorithm>

namespace fingora {

namespace {

// The standard palette holds all ten fingers, so the system-gray fallback never arises.
Color paletteColor(Finger f)
{
    return FingerColors::palette()[f];
}

} // namespace

Color KeyAppearance::normalBackground(const KeyDef &key, std::optional<Finger> finger,
                                      Role role) const
{
    if (appSkin) {
        if (role == Role::functionRow || key.style == KeyStyle::modifier)
            return appSkin->key.darker(0.1);
        return appSkin->key;
    }
    const bool light = isLightTheme();
    switch (colorMode) {
    case KeyboardColorMode::cutePink:
        return FingerColors::cutePink(finger, !light);
    case KeyboardColorMode::rgb:
        return light ? Color::gray(1, 0.72) : Color::gray(0, 0.55);
    case KeyboardColorMode::custom:
        if (!customScheme)
            return KeyboardThemes::neutralKeyColor(keyboardTheme);
        if (role == Role::functionRow && !finger) {
            if (customScheme->keyColors.contains(key.lookupName().toUpper()))
                return customScheme->backgroundColor(key, std::nullopt);
            return KeyboardThemes::neutralKeyColor(keyboardTheme);
        }
        return customScheme->backgroundColor(key, finger);
    case KeyboardColorMode::colored:
        if (finger) {
            const Color base = paletteColor(*finger);
            if (isRaised())
                return light ? base.pastel(0.5) : base.blackened(0.35);
            return withOpacity(base, role == Role::functionRow ? 0.3 : 0.5);
        }
        break;
    case KeyboardColorMode::monotone:
        if (finger)
            return FingerColors::monotoneGray(*finger, light);
        break;
    case KeyboardColorMode::minimal:
        break;
    }
    return KeyboardThemes::neutralKeyColor(keyboardTheme);
}

Color KeyAppearance::fingerHighlight(const KeyDef &key, std::optional<Finger> finger) const
{
    if (appSkin)
        return appSkin->accent;
    switch (colorMode) {
    case KeyboardColorMode::cutePink:
        return finger ? FingerColors::cutePinkActivePalette()[*finger]
                      : FingerColors::cutePinkHighlight();
    case KeyboardColorMode::rgb:
        return FingerColors::rgbFlash();
    case KeyboardColorMode::custom:
        if (customScheme)
            return customScheme->backgroundColor(key, finger);
        break;
    default:
        break;
    }
    return finger ? paletteColor(*finger) : Color::gray(1);
}

std::optional<Color> KeyAppearance::tintBase(const KeyDef &key, std::optional<Finger> finger) const
{
    switch (colorMode) {
    case KeyboardColorMode::custom:
        if (customScheme)
            return customScheme->backgroundColor(key, finger);
        return std::nullopt;
    case KeyboardColorMode::colored:
        if (finger)
            return paletteColor(*finger);
        return std::nullopt;
    case KeyboardColorMode::monotone:
        if (finger)
            return FingerColors::monotoneGray(*finger, isLightTheme());
        return std::nullopt;
    case KeyboardColorMode::cutePink:
        if (finger)
            return FingerColors::cutePink(finger, !isLightTheme());
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

Color KeyAppearance::baseLabelColor(bool highlighted, const Color &pressedFill,
                                    const std::optional<Color> &tint) const
{
    if (highlighted
        && (keyHighlightMode == KeyHighlightMode::finger
            || keyHighlightMode == KeyHighlightMode::custom))
        return pressedFill.readableText();
    if (appSkin)
        return appSkin->label;
    const bool light = isLightTheme();
    if (colorMode == KeyboardColorMode::custom && tint) {
        if (keyLabelColorMode == KeyLabelColorMode::matchKey)
            return tint->labelTint(tint->perceivedLuminance() > 0.45);
        if (keyLabelColorMode == KeyLabelColorMode::followTheme)
            return Color::gray(tint->isLightTone() ? 0.22 : 0.95);
    }
    if (colorMode == KeyboardColorMode::cutePink) {
        if (tint)
            return tint->labelTint(light);
        return light ? FingerColors::cutePinkText() : FingerColors::cutePinkDarkText();
    }
    if (keyLabelColorMode != KeyLabelColorMode::matchKey)
        return keyLabelColor;
    if (!tint)
        return KeyboardThemes::keyTextColor(keyboardTheme);
    return tint->labelTint(light);
}

Color KeyAppearance::faceOver(const Color &fill) const
{
    Color face = backdrop.value_or(KeyboardThemes::panelColor(keyboardTheme)).withAlpha(1);
    if (keyboardLook == KeyboardLook::glass) {
        // The frost (its gradient's middle), the legibility shade and the tint, as keyFace
        // lays them.
        const double b = isLightTheme() ? 1.0 : 0.0;
        face = Color::gray(b, glass.keyFrost * 0.6).over(face);
        face = Color::gray(0, glass.legibility * 0.6).over(face);
        return withOpacity(fill, glass.colorTint).over(face);
    }
    return fill.over(face);
}

Color KeyAppearance::labelColor(bool highlighted, const Color &pressedFill,
                                const std::optional<Color> &tint) const
{
    Color c = baseLabelColor(highlighted, pressedFill, tint);
    if (keyboardLook == KeyboardLook::glass && !highlighted && glass.legibility > 0)
        c = c.pastel(glass.legibility);
    // A raised key's face runs from a lighter top to a dimmer bottom: the legend must stand out
    // from both.
    QList<Color> faces {faceOver(pressedFill)};
    if (isRaised() && !highlighted)
        faces
            = {faceOver(pressedFill.lighter(metalGloss() * 0.24)), faceOver(pressedFill.dim(0.08))};
    const auto contrast = [&faces](const Color &legend) {
        double least = 21;
        for (const Color &face : faces)
            least = std::min(least, Color::contrastRatio(legend.over(face), face));
        return least;
    };
    if (contrast(c) >= minimumLegendContrast)
        return c;
    // The key's own hue for the other theme first (dark on pale keys, light on deep ones),
    // then near black or white, whichever stands out more.
    if (tint) {
        const Color flipped = tint->labelTint(faces.first().relativeLuminance() > 0.18);
        if (contrast(flipped) >= minimumLegendContrast)
            return flipped;
    }
    const Color dark = Color::gray(0.12);
    const Color light = Color::gray(1);
    return contrast(dark) >= contrast(light) ? dark : light;
}

LinearGradient KeyAppearance::sideWallStyle(const Color &fill) const
{
    if (keyboardLook == KeyboardLook::glass)
        return GlassStyle::sideWall(fill, !isLightTheme());
    return LinearGradient::evenly(UnitPoint::topTrailing, UnitPoint::bottomLeading,
                                  {fill.dim(0.22), fill.dim(0.4), fill.dim(0.56)});
}

double KeyAppearance::wallDepth(double scale) const
{
    switch (keyboardLook) {
    case KeyboardLook::raised3D:
        return 4.5 * scale;
    case KeyboardLook::raised3DTall:
        return 7.5 * scale;
    default:
        return 0;
    }
}

double KeyAppearance::metalGloss() const
{
    if (appSkin)
        return 1.0;
    if (colorMode == KeyboardColorMode::colored || colorMode == KeyboardColorMode::monotone)
        return 0.3;
    return 1.0;
}

QList<ShapeLayer> KeyAppearance::keyFace(const Color &fill, double bloomWidth, bool isHighlighted,
                                         double scale) const
{
    if (keyboardLook == KeyboardLook::glass) {
        const double keyFrost = glass.keyFrost;
        const double frost = isHighlighted ? std::min(keyFrost + 0.16, 1.0) : keyFrost;
        const double b = isLightTheme() ? 1.0 : 0.0;
        const double tint = isHighlighted ? std::max(glass.colorTint, 0.3) : glass.colorTint;
        const double bloomRadius = std::max(std::min(bloomWidth, 48 * scale), 1.0) * 0.8;
        return {
            ShapeLayer::fill(LinearGradient::evenly(
                UnitPoint::topTrailing, UnitPoint::bottomLeading,
                {Color::gray(b, frost), Color::gray(b, std::max(keyFrost * 0.2, 0.0))})),
            ShapeLayer::fill(Color::gray(0, glass.legibility * 0.6)),
            ShapeLayer::fill(withOpacity(fill, tint)),
            ShapeLayer::fill(RadialGradient{QPointF(0.74, 0.18), 0, bloomRadius,
                                            {{0, Color::gray(1, 0.32)}, {1, Color::gray(1, 0)}}},
                             LayerBlend::plusLighter, std::min(keyFrost * 6, 1.0)),
            ShapeLayer::fill(LinearGradient::evenly(UnitPoint::top, UnitPoint::center,
                                                    {Color::gray(1, glass.rim * 0.28), Color(),
                                                     Color()}),
                             LayerBlend::plusLighter),
            ShapeLayer::strokeInside(GlassStyle::rim(!isLightTheme(), isHighlighted),
                                     std::max(glass.rim, 0.0) * 1.4 * scale),
            ShapeLayer::strokeInside(Color::gray(0, glass.legibility * 0.4), 0.8 * scale),
        };
    }
    if (isRaised()) {
        const double gloss = metalGloss();
        return {
            ShapeLayer::fill(MetalStyle::topFace(fill, isHighlighted, gloss)),
            ShapeLayer::fill(RadialGradient{QPointF(0.76, 0.2), 0, std::max(bloomWidth, 1.0) * 0.9,
                                            {{0, Color::gray(1, gloss * 0.2)},
                                             {1, Color::gray(1, 0)}}},
                             LayerBlend::plusLighter),
            ShapeLayer::strokeInside(MetalStyle::bevel(fill, isHighlighted), 0.9 * scale),
        };
    }
    return {ShapeLayer::fill(fill)};
}

} // namespace fingora
