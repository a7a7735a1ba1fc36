#include "model/settings/PreviewColors.h"

#include "model/renderer/FingerColors.h"

namespace fingora::PreviewColors {

namespace {

Color designedFingerColor(const QHash<QString, QString> &colors, Finger finger)
{
    const auto it = colors.constFind(QString::number(Fingers::rawValue(finger)));
    if (it != colors.cend()) {
        if (const std::optional<Color> c = Color::fromHex(*it))
            return *c;
    }
    return FingerColors::palette()[finger];
}

} // namespace

Color modeKeyColor(
    KeyboardColorMode mode, const std::optional<CustomColorScheme> &scheme, Finger finger)
{
    switch (mode) {
    case KeyboardColorMode::colored:
        break;
    case KeyboardColorMode::minimal:
        return Color::gray(0.32);
    case KeyboardColorMode::monotone:
        // The dark theme's monotone greys, whatever the theme: the card sits on a dark panel.
        return FingerColors::monotoneGray(finger, false);
    case KeyboardColorMode::custom:
        if (scheme) {
            const auto it = scheme->fingerColors.constFind(QString::number(Fingers::rawValue(finger)));
            if (it != scheme->fingerColors.cend()) {
                if (const std::optional<Color> c = Color::fromHex(*it))
                    return c->withAlpha(1);
            }
        }
        break;
    case KeyboardColorMode::rgb:
        switch (finger) {
        case Finger::leftPinky:
            return Color::fromHSB(0.99, 0.8, 0.9);
        case Finger::leftRing:
            return Color::fromHSB(0.13, 0.85, 0.92);
        case Finger::leftMiddle:
            return Color::fromHSB(0.38, 0.75, 0.8);
        default:
            return Color::fromHSB(0.62, 0.8, 0.92);
        }
    case KeyboardColorMode::cutePink:
        return FingerColors::cutePinkPalette()[finger];
    }
    return FingerColors::palette()[finger].opacity(0.55);
}

Color modeTextColor(KeyboardColorMode mode, const Color &key)
{
    switch (mode) {
    case KeyboardColorMode::custom:
        return key.readableText();
    case KeyboardColorMode::cutePink:
        return FingerColors::cutePinkText();
    default:
        return Color(1, 1, 1, 0.95);
    }
}

std::array<Color, 4> pickerSwatches(
    KeyboardColorMode mode, const QHash<QString, QString> &customFingerColors)
{
    std::array<Color, 4> out;
    for (std::size_t i = 0; i < homeFingers.size(); ++i) {
        const Finger f = homeFingers[i];
        switch (mode) {
        case KeyboardColorMode::colored:
            out[i] = FingerColors::palette()[f];
            break;
        case KeyboardColorMode::minimal:
            out[i] = Color::gray(0.62);
            break;
        case KeyboardColorMode::monotone:
            out[i] = FingerColors::monotoneGray(f, false);
            break;
        case KeyboardColorMode::custom:
            out[i] = designedFingerColor(customFingerColors, f);
            break;
        case KeyboardColorMode::rgb: {
            static const std::array<Color, 4> rgb = {Color::fromHSB(0.99, 0.8, 0.92),
                Color::fromHSB(0.13, 0.85, 0.92), Color::fromHSB(0.38, 0.75, 0.82),
                Color::fromHSB(0.62, 0.8, 0.92)};
            out[i] = rgb[i];
            break;
        }
        case KeyboardColorMode::cutePink:
            out[i] = FingerColors::cutePinkPalette()[f];
            break;
        }
    }
    return out;
}

Color pickerSurface(KeyboardTheme theme)
{
    return Color::gray(theme == KeyboardTheme::light ? 0.97 : 0.15);
}

Color appearancePrimaryText(KeyboardTheme theme)
{
    return theme == KeyboardTheme::light ? Color(0, 0, 0, 0.85) : Color(1, 1, 1);
}

Color appearanceTileBg(KeyboardTheme theme)
{
    return neutralTint(theme, 0.045, 0.06);
}

Color neutralTint(KeyboardTheme theme, double onLight, double onDark)
{
    return theme == KeyboardTheme::light ? Color(0, 0, 0, onLight) : Color(1, 1, 1, onDark);
}

} // namespace fingora::PreviewColors
