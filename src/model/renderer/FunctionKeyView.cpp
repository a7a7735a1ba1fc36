#include "model/renderer/FunctionKeyView.h"

#include <algorithm>

namespace fingora {

KeyAppearance FunctionKeyView::appearance() const
{
    return KeyAppearance{colorMode,       keyboardTheme,     keyboardLook,  appSkin,
                         customScheme,    keyHighlightMode,  keyHighlightColor,
                         keyLabelColor,   keyLabelColorMode, glass};
}

double FunctionKeyView::keyWidth() const
{
    const double w = keyDef.width * keyUnit;
    return keyDef.width > 1 ? w + 4 * scale * (keyDef.width - 1) : w;
}

double FunctionKeyView::cornerRadius() const
{
    return (colorMode == KeyboardColorMode::cutePink ? 9 : 5) * scale;
}

Color FunctionKeyView::restingColor() const
{
    return appearance().normalBackground(keyDef, finger, KeyAppearance::Role::functionRow);
}

Color FunctionKeyView::highlightFill() const
{
    switch (keyHighlightMode) {
    case KeyHighlightMode::finger:
        return appearance().fingerHighlight(keyDef, finger);
    case KeyHighlightMode::custom:
        return keyHighlightColor;
    default:
        return restingColor();
    }
}

Color FunctionKeyView::litColor() const
{
    return restingColor().blended(highlightFill(), highlightStrength);
}

Color FunctionKeyView::keyColor() const
{
    return isHighlighted ? litColor() : restingColor();
}

bool FunctionKeyView::usesHintColor() const
{
    return hotkeyLabel && hotkeyHintStyle == HotkeyHintStyle::color && !appSkin;
}

Color FunctionKeyView::faceColor() const
{
    return usesHintColor() ? hotkeyHintColor : keyColor();
}

double FunctionKeyView::effectiveOpacity() const
{
    if (isHighlighted)
        return std::max(baseOpacity, highlightStrength);
    if (homeRowSpotlight && (!keyDef.isHome || keyDef.normalizedKey == QStringLiteral("SPACE")))
        return baseOpacity * 0.16;
    if (spotlightFingers && (!finger || !spotlightFingers->contains(*finger)))
        return baseOpacity * 0.16;
    return baseOpacity;
}

Color FunctionKeyView::textColor() const
{
    const bool fillMode = keyHighlightMode == KeyHighlightMode::finger
        || keyHighlightMode == KeyHighlightMode::custom;
    if (!labelsOnly && isHighlighted && fillMode)
        return litColor().readableText();
    if (usesHintColor())
        return hotkeyHintColor.readableText();
    const KeyAppearance a = appearance();
    return a.labelColor(isHighlighted && !labelsOnly, keyColor(), a.tintBase(keyDef, finger));
}

double FunctionKeyView::wallOffset() const
{
    if (keyboardLook == KeyboardLook::raised3DTall)
        return 4.5 * scale;
    if (keyboardLook == KeyboardLook::raised3D)
        return 3 * scale;
    return 0;
}

double FunctionKeyView::pressOffset() const
{
    if (!isHighlighted)
        return 0;
    if (keyboardLook == KeyboardLook::raised3DTall)
        return 3 * scale;
    if (keyboardLook == KeyboardLook::raised3D)
        return 1.5 * scale;
    return 0;
}

double FunctionKeyView::faceSideInset() const
{
    return keyboardLook == KeyboardLook::raised3DTall ? 2.5 * scale : 0;
}

double FunctionKeyView::faceBottomInset() const
{
    return keyboardLook == KeyboardLook::raised3DTall ? 4 * scale : 0;
}

double FunctionKeyView::scaleEffect() const
{
    return isHighlighted && keyboardLook == KeyboardLook::flat ? 1 + 0.05 * highlightStrength : 1;
}

std::optional<Color> FunctionKeyView::highlightGlowColor() const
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

std::optional<Color> FunctionKeyView::shortcutGlowColor() const
{
    if (!hotkeyLabel || hotkeyHintStyle == HotkeyHintStyle::normal || appSkin)
        return std::nullopt;
    const Color base = hotkeyHintStyle == HotkeyHintStyle::color
        ? hotkeyHintColor
        : (isLightTheme() ? hotkeyHintColor : Color::gray(1));
    const double a = hotkeyHintStyle == HotkeyHintStyle::color ? 0.55 : 0.32;
    return Color(base.red(), base.green(), base.blue(), base.alpha() * a);
}

bool FunctionKeyView::showsCustomBorder() const
{
    return !appSkin && !hotkeyLabel && !isHighlighted && colorMode == KeyboardColorMode::custom
        && customScheme && customScheme->borderEnabled;
}

bool FunctionKeyView::showsSkinShortcutMark() const
{
    return appSkin && hotkeyLabel && hotkeyHintStyle != HotkeyHintStyle::normal;
}

FunctionKeyView::LabelKind FunctionKeyView::labelKind() const
{
    if (hotkeyLabel)
        return LabelKind::hotkey;
    if (customLegend())
        return LabelKind::custom;
    if (keyDef.icon)
        return LabelKind::icon;
    return LabelKind::text;
}

Color FunctionKeyView::hotkeyLabelColor() const
{
    if (appSkin)
        return appSkin->label;
    if (hotkeyHintStyle == HotkeyHintStyle::color)
        return hotkeyHintColor.readableText();
    return keyLabelColor;
}

std::optional<KeyLegend> FunctionKeyView::customLegend() const
{
    if (colorMode != KeyboardColorMode::custom || appSkin || !customScheme)
        return std::nullopt;
    return customScheme->legend(keyDef);
}

Color FunctionKeyView::customLegendAutoColor() const
{
    return keyColor().isLightTone() ? Color::gray(0.16) : Color::gray(1);
}

double FunctionKeyView::labelsOnlyOpacity() const
{
    if (!soloLabelKey)
        return baseOpacity;
    return soloLabelKey->toUpper() == keyDef.lookupName().toUpper() ? baseOpacity : 0;
}

std::optional<QString> FunctionKeyView::shortcutHelpText() const
{
    if (!hotkeyLabel || activeModifiers.isEmpty())
        return std::nullopt;
    return activeModifiers.description() + QLatin1Char(' ') + keyDef.label + QStringLiteral(": ")
        + *hotkeyLabel;
}

} // namespace fingora
