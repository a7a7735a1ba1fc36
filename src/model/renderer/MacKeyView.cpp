#include "model/renderer/MacKeyView.h"

#include "model/renderer/KeyFace.h"

#include <algorithm>

namespace fingora {

namespace {

constexpr KeyFaceDepth regularKeyDepth {
    .raisedPress = 3, .tallPress = 6, .tallSideInset = 3, .tallBottomInset = 6, .flatGrowth = 0.08};

} // namespace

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
    return KeyFace::opacity(*this);
}

Color MacKeyView::restingColor() const
{
    return appearance().normalBackground(keyDef, finger, KeyAppearance::Role::regular);
}

Color MacKeyView::highlightFill() const
{
    return KeyFace::highlightFill(*this);
}

Color MacKeyView::litColor() const
{
    return KeyFace::litColor(*this);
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
    return KeyFace::textColor(*this, hasShortcutMark());
}

double MacKeyView::pressDepth() const
{
    return regularKeyDepth.pressDepth(keyboardLook, isHighlighted, scale);
}

double MacKeyView::faceSideInset() const
{
    return regularKeyDepth.sideInset(keyboardLook, scale);
}

double MacKeyView::faceBottomInset() const
{
    return regularKeyDepth.bottomInset(keyboardLook, scale);
}

double MacKeyView::scaleEffect() const
{
    return regularKeyDepth.scaleEffect(keyboardLook, isHighlighted, highlightStrength);
}

std::optional<Color> MacKeyView::highlightBloomColor() const
{
    return KeyFace::highlightBloom(*this);
}

std::optional<Color> MacKeyView::shortcutBloomColor() const
{
    return KeyFace::shortcutBloom(*this, hasShortcutMark());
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
    return KeyFace::showsCustomBorder(*this);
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
