#include "model/renderer/FunctionKeyView.h"

#include "model/renderer/KeyFace.h"

namespace fingora {

namespace {

// Shallower than a regular key: half its height.
constexpr KeyFaceDepth functionRowDepth {.raisedPress = 1.5,
    .tallPress = 3,
    .tallSideInset = 2.5,
    .tallBottomInset = 4,
    .flatGrowth = 0.05};

} // namespace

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
    return KeyFace::highlightFill(*this);
}

Color FunctionKeyView::litColor() const
{
    return KeyFace::litColor(*this);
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
    return KeyFace::opacity(*this);
}

Color FunctionKeyView::textColor() const
{
    return KeyFace::textColor(*this, hotkeyLabel.has_value());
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
    return functionRowDepth.pressDepth(keyboardLook, isHighlighted, scale);
}

double FunctionKeyView::faceSideInset() const
{
    return functionRowDepth.sideInset(keyboardLook, scale);
}

double FunctionKeyView::faceBottomInset() const
{
    return functionRowDepth.bottomInset(keyboardLook, scale);
}

double FunctionKeyView::scaleEffect() const
{
    return functionRowDepth.scaleEffect(keyboardLook, isHighlighted, highlightStrength);
}

std::optional<Color> FunctionKeyView::highlightGlowColor() const
{
    return KeyFace::highlightBloom(*this);
}

std::optional<Color> FunctionKeyView::shortcutGlowColor() const
{
    return KeyFace::shortcutBloom(*this, hotkeyLabel.has_value());
}

bool FunctionKeyView::showsCustomBorder() const
{
    return KeyFace::showsCustomBorder(*this);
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
    return KeyFace::customLegend(*this);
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
