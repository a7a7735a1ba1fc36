#include "model/renderer/MacKeyView.h"

#include <algorithm>

namespace fingora {

KeyAppearance MacKeyView::appearance() const
{
    return KeyAppearance {colorMode, keyboardTheme, keyboardLook, appSkin, customScheme,
        keyHighlightMode, keyHighlightColor, keyLabelColor, keyLabelColorMode, glass, backdrop};
}

double MacKeyView::keyWidth() const
{
    if (keyDef.width <= 0)
        return 0;
    return keyDef.width * keyUnit + (keyDef.width - 1) * 4 * scale;
}

double MacKeyView::keyHeight() const
{
    return keyDef.style == KeyStyle::arrow ? 0.48 * keyUnit : keyUnit;
}

double MacKeyView::cornerRadius() const
{
    return (colorMode == KeyboardColorMode::cutePink ? 11 : 6) * scale;
}

bool MacKeyView::isActiveModifierKey() const
{
    if (activeModifiers.isEmpty() || !keyDef.normalizedKey)
        return false;
    const QString &n = *keyDef.normalizedKey;
    if (n == QLatin1String("SHIFT_L") || n == QLatin1String("SHIFT_R"))
        return activeModifiers.contains(ActiveModifiers::shift);
    if (n == QLatin1String("CONTROL_L") || n == QLatin1String("CONTROL_R"))
        return activeModifiers.contains(ActiveModifiers::control);
    if (n == QLatin1String("OPTION_L") || n == QLatin1String("OPTION_R"))
        return activeModifiers.contains(ActiveModifiers::option);
    if (n == QLatin1String("COMMAND_L") || n == QLatin1String("COMMAND_R"))
        return activeModifiers.contains(ActiveModifiers::command);
    if (n == QLatin1String("FN"))
        return activeModifiers.contains(ActiveModifiers::fn);
    return false;
}

bool MacKeyView::isSpotlightShortcut() const
{
    return keyDef.normalizedKey == QStringLiteral("SPACE")
        && hotkeyLabel == QStringLiteral("Spotlight")
        && activeModifiers.contains(ActiveModifiers::command)
        && !activeModifiers.contains(ActiveModifiers::control);
}

double MacKeyView::effectiveOpacity() const
{
    if (isHighlighted)
        return std::max(baseOpacity, highlightStrength);
    if (homeRowSpotlight && (!keyDef.isHome || keyDef.normalizedKey == QStringLiteral("SPACE")))
        return baseOpacity * 0.16;
    if (spotlightFingers && (!finger || !spotlightFingers->contains(*finger)))
        return baseOpacity * 0.16;
    return baseOpacity;
}

Color MacKeyView::restingColor() const
{
    return appearance().normalBackground(keyDef, finger, KeyAppearance::Role::regular);
}

Color MacKeyView::highlightFill() const
{
    switch (keyHighlightMode) {
    case KeyHighlightMode::finger:
        return appearance().fingerHighlight(keyDef, finger);
    case KeyHighlightMode::custom:
        return keyHighlightColor;
    case KeyHighlightMode::off:
    case KeyHighlightMode::glow:
        break;
    }
    return restingColor();
}

Color MacKeyView::litColor() const
{
    return restingColor().blended(highlightFill(), highlightStrength);
}

Color MacKeyView::currentBackgroundColor() const
{
    if (hasShortcutMark() && !appSkin && hotkeyHintStyle == HotkeyHintStyle::color)
        return hotkeyHintColor;
    if (isHighlighted)
        return litColor();
    return restingColor();
}

Color MacKeyView::textColor() const
{
    const bool fillMode = keyHighlightMode == KeyHighlightMode::finger
        || keyHighlightMode == KeyHighlightMode::custom;
    if (!labelsOnly && isHighlighted && fillMode)
        return litColor().readableText();
    if (!appSkin && hasShortcutMark() && hotkeyHintStyle == HotkeyHintStyle::color)
        return hotkeyHintColor.readableText();
    const KeyAppearance a = appearance();
    const bool pressed = isHighlighted && !labelsOnly;
    return a.labelColor(pressed, isHighlighted ? litColor() : restingColor(),
                        a.tintBase(keyDef, finger));
}

double MacKeyView::pressDepth() const
{
    if (!isHighlighted)
        return 0;
    if (keyboardLook == KeyboardLook::raised3D)
        return 3 * scale;
    if (keyboardLook == KeyboardLook::raised3DTall)
        return 6 * scale;
    return 0;
}

double MacKeyView::faceSideInset() const
{
    return keyboardLook == KeyboardLook::raised3DTall ? 3 * scale : 0;
}

double MacKeyView::faceBottomInset() const
{
    return keyboardLook == KeyboardLook::raised3DTall ? 6 * scale : 0;
}

double MacKeyView::scaleEffect() const
{
    return isHighlighted && keyboardLook == KeyboardLook::flat ? 1 + 0.08 * highlightStrength : 1;
}

std::optional<Color> MacKeyView::highlightBloomColor() const
{
    if (!isHighlighted)
        return std::nullopt;
    switch (keyHighlightMode) {
    case KeyHighlightMode::off:
        return std::nullopt;
    case KeyHighlightMode::glow:
        return restingColor();
    case KeyHighlightMode::finger:
        return appearance().fingerHighlight(keyDef, finger);
    case KeyHighlightMode::custom:
        return keyHighlightColor;
    }
    return std::nullopt;
}

std::optional<Color> MacKeyView::shortcutBloomColor() const
{
    if (!hasShortcutMark() || hotkeyHintStyle == HotkeyHintStyle::normal || appSkin)
        return std::nullopt;
    if (hotkeyHintStyle == HotkeyHintStyle::color)
        return Color(hotkeyHintColor.red(), hotkeyHintColor.green(), hotkeyHintColor.blue(),
                     hotkeyHintColor.alpha() * 0.55);
    const Color base = isLightTheme() ? hotkeyHintColor : Color::gray(1);
    return Color(base.red(), base.green(), base.blue(), base.alpha() * 0.32);
}

bool MacKeyView::showsMonotoneRingOutline() const
{
    return !appSkin && colorMode == KeyboardColorMode::monotone && !hotkeyLabel && !isHighlighted
        && (finger == Finger::leftRing || finger == Finger::rightRing);
}

Color MacKeyView::monotoneRingOutlineColor() const
{
    return isLightTheme() ? Color::gray(0, 0.55 * 0.18) : Color::gray(1, 0.18);
}

bool MacKeyView::showsCustomBorder() const
{
    return !appSkin && colorMode == KeyboardColorMode::custom && customScheme
        && customScheme->borderEnabled && !hotkeyLabel && !isHighlighted;
}

bool MacKeyView::showsSkinShortcutMark() const
{
    return appSkin && hasShortcutMark() && hotkeyHintStyle != HotkeyHintStyle::normal;
}

bool MacKeyView::showsSkinToolMark() const
{
    return appSkin && toolHotkeyHint;
}

bool MacKeyView::showsSkinIcon() const
{
    return appSkin && appSkin->icon && keyDef.normalizedKey == QStringLiteral("FN");
}

bool MacKeyView::showsSpaceHeart() const
{
    const bool emojiLabel = hotkeyLabel && activeModifiers.contains(ActiveModifiers::control)
        && activeModifiers.contains(ActiveModifiers::command);
    return !appSkin && colorMode == KeyboardColorMode::cutePink
        && keyDef.normalizedKey == QStringLiteral("SPACE") && !emojiLabel
        && !isSpotlightShortcut();
}

bool MacKeyView::showsHomeBump() const
{
    return (keyDef.normalizedKey == QStringLiteral("F") || keyDef.normalizedKey == QStringLiteral("J"))
        && !hotkeyLabel;
}

bool MacKeyView::homeBumpIsHeart() const
{
    return colorMode == KeyboardColorMode::cutePink && !appSkin;
}

double MacKeyView::labelsOnlyOpacity() const
{
    if (!soloLabelKey)
        return 1;
    return soloLabelKey->toUpper() == keyDef.lookupName().toUpper() ? 1 : 0;
}

bool MacKeyView::hasGlassLabelShadow() const
{
    return keyboardLook == KeyboardLook::glass && glass.labelShadow > 0
        && glass.labelShadowRadius > 0;
}

double MacKeyView::glassLabelShadowOpacity() const
{
    return std::min(glass.labelShadow, 1.0);
}

double MacKeyView::glassLabelShadowRadius() const
{
    return scale * std::max(0.5 * glass.labelShadowRadius, 0.2);
}

double MacKeyView::glassLabelShadowOffset() const
{
    return scale * glass.labelShadowRadius;
}

} // namespace fingora
