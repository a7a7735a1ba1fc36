#include "model/renderer/EnterKeyView.h"

#include <algorithm>

namespace fingora {

KeyDef EnterKeyView::returnKeyDef()
{
    return KeyDef{QStringLiteral("↵"), 1, QStringLiteral("RETURN"), false, std::nullopt,
                  KeyStyle::normal};
}

KeyAppearance EnterKeyView::appearance() const
{
    return KeyAppearance{colorMode,       keyboardTheme,     keyboardLook,  appSkin,
                         customScheme,    keyHighlightMode,  keyHighlightColor,
                         keyLabelColor,   keyLabelColorMode, glass};
}

double EnterKeyView::cornerRadius() const
{
    return (colorMode == KeyboardColorMode::cutePink ? 11 : 6) * scale;
}

double EnterKeyView::sideInset() const
{
    return keyboardLook == KeyboardLook::raised3DTall ? 3 * scale : 0;
}

double EnterKeyView::bottomInset() const
{
    return keyboardLook == KeyboardLook::raised3DTall ? 6 * scale : 0;
}

double EnterKeyView::pressDepth() const
{
    if (!isHighlighted)
        return 0;
    if (keyboardLook == KeyboardLook::raised3DTall)
        return 6 * scale;
    if (keyboardLook == KeyboardLook::raised3D)
        return 3 * scale;
    return 0;
}

EnterKeyShape EnterKeyView::outline() const
{
    return EnterKeyShape{barWidth(), topHeight(), cornerRadius(), 0};
}

EnterKeyShape EnterKeyView::faceOutline() const
{
    return EnterKeyShape{barWidth() - 2 * sideInset(), topHeight(), cornerRadius(), 0};
}

QPointF EnterKeyView::legendCenter() const
{
    return {width() - barWidth() / 2, (height() - bottomInset()) / 2};
}

Color EnterKeyView::restingColor() const
{
    return appearance().normalBackground(returnKeyDef(), finger, KeyAppearance::Role::regular);
}

Color EnterKeyView::litColor() const
{
    switch (keyHighlightMode) {
    case KeyHighlightMode::finger:
        return appearance().fingerHighlight(returnKeyDef(), finger);
    case KeyHighlightMode::custom:
        return keyHighlightColor;
    default:
        return restingColor();
    }
}

Color EnterKeyView::keyColor() const
{
    return isHighlighted ? litColor() : restingColor();
}

Color EnterKeyView::textColor() const
{
    const KeyAppearance a = appearance();
    return a.labelColor(isHighlighted && !labelsOnly, litColor(), a.tintBase(returnKeyDef(), finger));
}

std::optional<Color> EnterKeyView::glowColor() const
{
    if (!isHighlighted || keyHighlightMode == KeyHighlightMode::off)
        return std::nullopt;
    return litColor();
}

double EnterKeyView::effectiveOpacity() const
{
    if (isHighlighted)
        return std::max(baseOpacity, highlightStrength);
    if (homeRowSpotlight)
        return 0.16 * baseOpacity;
    if (spotlightFingers && (!finger || !spotlightFingers->contains(*finger)))
        return 0.16 * baseOpacity;
    return baseOpacity;
}

double EnterKeyView::scaleEffect() const
{
    const bool grows = keyboardLook == KeyboardLook::flat || keyboardLook == KeyboardLook::glass;
    return isHighlighted && grows ? 1 + 0.08 * highlightStrength : 1;
}

std::optional<KeyLegend> EnterKeyView::customLegend() const
{
    if (colorMode != KeyboardColorMode::custom || appSkin || !customScheme)
        return std::nullopt;
    return customScheme->legend(returnKeyDef());
}

Color EnterKeyView::customLegendAutoColor() const
{
    return keyColor().isLightTone() ? Color::gray(0.16) : Color::gray(1);
}

TextStyle EnterKeyView::labelStyle() const
{
    return {16 * scale, isHighlighted ? FontWeight::bold : FontWeight::medium,
            FontDesign::standard};
}

double EnterKeyView::labelsOnlyOpacity() const
{
    if (!soloLabelKey || soloLabelKey->toUpper() == QStringLiteral("RETURN"))
        return baseOpacity;
    return 0;
}

} // namespace fingora
