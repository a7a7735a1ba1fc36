#pragma once
// The face rules the regular key and the function-row key share: how far a lit face drops and
// grows, its insets on the tall raised look, and the colours and opacity that follow from the
// fields both views carry under the same names. Each view keeps its own measures (the function
// row is shallower) and asks these rules with itself, so both stay plain values compared field
// by field.

#include "model/keymodel/KeyLegend.h"
#include "model/renderer/Color.h"
#include "model/renderer/HotkeyHintStyle.h"
#include "model/renderer/KeyAppearance.h"
#include "model/renderer/KeyHighlightMode.h"
#include "model/renderer/KeyboardColorMode.h"
#include "model/renderer/KeyboardLook.h"

#include <QString>

#include <algorithm>
#include <optional>

namespace fingora {

// One kind of key's depth, in points at scale 1.
struct KeyFaceDepth {
    double raisedPress = 0; // how far a lit face drops on the raised look
    double tallPress = 0; // and on the tall raised look
    double tallSideInset = 0; // the face's leading and trailing padding on the tall look
    double tallBottomInset = 0;
    double flatGrowth = 0; // how much a lit key grows on the flat look at full strength

    constexpr double pressDepth(KeyboardLook look, bool lit, double scale) const
    {
        if (!lit)
            return 0;
        if (look == KeyboardLook::raised3DTall)
            return tallPress * scale;
        if (look == KeyboardLook::raised3D)
            return raisedPress * scale;
        return 0;
    }
    constexpr double sideInset(KeyboardLook look, double scale) const
    {
        return look == KeyboardLook::raised3DTall ? tallSideInset * scale : 0;
    }
    constexpr double bottomInset(KeyboardLook look, double scale) const
    {
        return look == KeyboardLook::raised3DTall ? tallBottomInset * scale : 0;
    }
    constexpr double scaleEffect(KeyboardLook look, bool lit, double strength) const
    {
        return lit && look == KeyboardLook::flat ? 1 + flatGrowth * strength : 1;
    }
};

namespace KeyFace {

// A lit key is at least as opaque as the highlight is strong; a key outside a spotlight fades to
// 16 %.
template<class View> double opacity(const View &v)
{
    if (v.isHighlighted)
        return std::max(v.baseOpacity, v.highlightStrength);
    if (v.homeRowSpotlight
        && (!v.keyDef.isHome || v.keyDef.normalizedKey == QStringLiteral("SPACE")))
        return v.baseOpacity * 0.16;
    if (v.spotlightFingers && (!v.finger || !v.spotlightFingers->contains(*v.finger)))
        return v.baseOpacity * 0.16;
    return v.baseOpacity;
}

// The colour a lit key moves toward.
template<class View> Color highlightFill(const View &v)
{
    switch (v.keyHighlightMode) {
    case KeyHighlightMode::finger:
        return v.appearance().fingerHighlight(v.keyDef, v.finger);
    case KeyHighlightMode::custom:
        return v.keyHighlightColor;
    case KeyHighlightMode::off:
    case KeyHighlightMode::glow:
        break;
    }
    return v.restingColor();
}

// The resting colour blended toward the highlight fill by the highlight strength.
template<class View> Color litColor(const View &v)
{
    return v.restingColor().blended(highlightFill(v), v.highlightStrength);
}

// The bloom behind a lit key, when the highlight mode has one.
template<class View> std::optional<Color> highlightBloom(const View &v)
{
    if (!v.isHighlighted)
        return std::nullopt;
    switch (v.keyHighlightMode) {
    case KeyHighlightMode::off:
        return std::nullopt;
    case KeyHighlightMode::glow:
        return v.restingColor();
    case KeyHighlightMode::finger:
        return v.appearance().fingerHighlight(v.keyDef, v.finger);
    case KeyHighlightMode::custom:
        return v.keyHighlightColor;
    }
    return std::nullopt;
}

// The blurred mark behind a key that shows a shortcut (`marked`), without a skin.
template<class View> std::optional<Color> shortcutBloom(const View &v, bool marked)
{
    if (!marked || v.hotkeyHintStyle == HotkeyHintStyle::normal || v.appSkin)
        return std::nullopt;
    const Color &hint = v.hotkeyHintColor;
    if (v.hotkeyHintStyle == HotkeyHintStyle::color)
        return Color(hint.red(), hint.green(), hint.blue(), hint.alpha() * 0.55);
    const Color base = v.isLightTheme() ? hint : Color::gray(1);
    return Color(base.red(), base.green(), base.blue(), base.alpha() * 0.32);
}

// The legend colour; `marked`: the key shows a shortcut, whose colour style paints its face.
template<class View> Color textColor(const View &v, bool marked)
{
    const bool fillMode = v.keyHighlightMode == KeyHighlightMode::finger
        || v.keyHighlightMode == KeyHighlightMode::custom;
    if (!v.labelsOnly && v.isHighlighted && fillMode)
        return litColor(v).readableText();
    if (!v.appSkin && marked && v.hotkeyHintStyle == HotkeyHintStyle::color)
        return v.hotkeyHintColor.readableText();
    const KeyAppearance a = v.appearance();
    const bool pressed = v.isHighlighted && !v.labelsOnly;
    return a.labelColor(
        pressed, v.isHighlighted ? litColor(v) : v.restingColor(), a.tintBase(v.keyDef, v.finger));
}

template<class View> bool showsCustomBorder(const View &v)
{
    return !v.appSkin && v.colorMode == KeyboardColorMode::custom && v.customScheme
        && v.customScheme->borderEnabled && !v.hotkeyLabel && !v.isHighlighted;
}

// The designed legend: only in the custom colour mode, without an app skin.
template<class View> std::optional<KeyLegend> customLegend(const View &v)
{
    if (v.colorMode != KeyboardColorMode::custom || v.appSkin || !v.customScheme)
        return std::nullopt;
    return v.customScheme->legend(v.keyDef);
}

} // namespace KeyFace

} // namespace fingora
