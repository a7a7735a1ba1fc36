// The arrow rules of the key view: the inverted-T cluster and the stacked up/down pair.

#include "model/renderer/MacKeyView.h"

#include <algorithm>

namespace fingora {

const MacKeyView::Arrow &MacKeyView::upArrow()
{
    static const Arrow a{QStringLiteral("▲"), QStringLiteral("UP")};
    return a;
}

const MacKeyView::Arrow &MacKeyView::leftArrow()
{
    static const Arrow a{QStringLiteral("◀"), QStringLiteral("LEFT")};
    return a;
}

const MacKeyView::Arrow &MacKeyView::downArrow()
{
    static const Arrow a{QStringLiteral("▼"), QStringLiteral("DOWN")};
    return a;
}

const MacKeyView::Arrow &MacKeyView::rightArrow()
{
    static const Arrow a{QStringLiteral("▶"), QStringLiteral("RIGHT")};
    return a;
}

KeyDef MacKeyView::arrowKeyDef(const QString &name)
{
    return KeyDef{name, 1, name, false, std::nullopt, KeyStyle::normal};
}

bool MacKeyView::isArrowLit(const QString &name) const
{
    return highlightedKey && highlightedKey->toUpper() == name.toUpper();
}

Color MacKeyView::arrowRestingColor(const QString &name) const
{
    return appearance().normalBackground(arrowKeyDef(name), Finger::rightPinky,
                                         KeyAppearance::Role::regular);
}

Color MacKeyView::arrowColor(const QString &name) const
{
    if (!isArrowLit(name))
        return arrowRestingColor(name);
    switch (keyHighlightMode) {
    case KeyHighlightMode::finger:
        return appearance().fingerHighlight(arrowKeyDef(name), Finger::rightPinky);
    case KeyHighlightMode::custom:
        return keyHighlightColor;
    default:
        return arrowRestingColor(name);
    }
}

Color MacKeyView::arrowGlyphColor(const QString &name, bool highlighted) const
{
    const KeyAppearance a = appearance();
    return a.labelColor(highlighted, arrowColor(name),
                        a.tintBase(arrowKeyDef(name), Finger::rightPinky));
}

std::optional<Color> MacKeyView::arrowBloomColor(const QString &name) const
{
    if (!isArrowLit(name))
        return std::nullopt;
    switch (keyHighlightMode) {
    case KeyHighlightMode::off:
        return std::nullopt;
    case KeyHighlightMode::glow:
        return arrowRestingColor(name);
    case KeyHighlightMode::finger:
        return appearance().fingerHighlight(arrowKeyDef(name), Finger::rightPinky);
    case KeyHighlightMode::custom:
        return keyHighlightColor;
    }
    return std::nullopt;
}

double MacKeyView::clusterArrowRadius() const
{
    return (colorMode == KeyboardColorMode::cutePink ? 7 : 4) * scale;
}

double MacKeyView::clusterArrowOpacity(bool lit) const
{
    // The spotlights do not dim the arrows.
    return lit ? std::max(baseOpacity, highlightStrength) : baseOpacity;
}

double MacKeyView::clusterArrowPressDepth(bool lit) const
{
    if (!lit)
        return 0;
    if (keyboardLook == KeyboardLook::raised3DTall)
        return 4 * scale;
    if (keyboardLook == KeyboardLook::raised3D)
        return 2 * scale;
    return 0;
}

double MacKeyView::clusterArrowSideInset() const
{
    return keyboardLook == KeyboardLook::raised3DTall ? 2.5 * scale : 0;
}

double MacKeyView::clusterArrowBottomInset() const
{
    return keyboardLook == KeyboardLook::raised3DTall ? 6 * scale : 0;
}

double MacKeyView::clusterArrowScaleEffect(bool lit) const
{
    if (lit && !KeyboardLooks::isRaised3D(keyboardLook))
        return 1 + 0.1 * highlightStrength;
    return 1;
}

double MacKeyView::clusterArrowLabelsOnlyOpacity(const QString &name) const
{
    if (!soloLabelKey || soloLabelKey->toUpper() == name.toUpper())
        return baseOpacity;
    return 0;
}

double MacKeyView::pairArrowRadius() const
{
    return (colorMode == KeyboardColorMode::cutePink ? 8 : 5) * scale;
}

} // namespace fingora
