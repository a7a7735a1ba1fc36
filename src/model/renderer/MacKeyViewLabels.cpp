// The legend rules of the regular key: what it says and in which font.

#include "model/keymodel/L10n.h"
#include "model/renderer/MacKeyView.h"

namespace fingora {

MacKeyView::LegendKind MacKeyView::legendKind() const
{
    if (hideLabels)
        return LegendKind::none;
    if (toolHotkeyHint)
        return LegendKind::tool;
    if (keyDef.normalizedKey == QStringLiteral("SPACE") && hotkeyLabel
        && activeModifiers.contains(ActiveModifiers::control)
        && activeModifiers.contains(ActiveModifiers::command))
        return LegendKind::emoji;
    if (isSpotlightShortcut())
        return LegendKind::spotlight;
    if (hotkeyLabel)
        return LegendKind::shortcut;
    if (customLegend())
        return LegendKind::custom;
    return LegendKind::standard;
}

std::optional<KeyLegend> MacKeyView::customLegend() const
{
    if (colorMode != KeyboardColorMode::custom || appSkin || !customScheme)
        return std::nullopt;
    return customScheme->legend(keyDef);
}

Color MacKeyView::customLegendAutoColor() const
{
    return currentBackgroundColor().isLightTone() ? Color::gray(0.16) : Color::gray(1);
}

TextStyle MacKeyView::standardLabelStyle() const
{
    const FontWeight litWeight = isHighlighted ? FontWeight::bold : FontWeight::medium;
    switch (keyDef.style) {
    case KeyStyle::arrow:
        return {14 * scale, FontWeight::medium, FontDesign::standard};
    case KeyStyle::modifier:
        return {18 * scale, litWeight, FontDesign::standard};
    default:
        break;
    }
    const qsizetype n = keyDef.label.size();
    const double size = n <= 1 ? 17 : (n == 2 ? 13 : 11);
    return {size * scale, litWeight, FontDesign::rounded};
}

double MacKeyView::hotkeyLabelSize(qsizetype length)
{
    if (length < 2)
        return 14;
    if (length <= 4)
        return 11;
    if (length <= 7)
        return 9;
    return smallestLegendSize;
}

TextStyle MacKeyView::hotkeyLabelStyle() const
{
    const qsizetype n = hotkeyLabel ? hotkeyLabel->size() : 0;
    return {hotkeyLabelSize(n) * scale, FontWeight::semibold, FontDesign::standard};
}

QString MacKeyView::toolSymbolName(MouseGestureContext context)
{
    switch (context) {
    case MouseGestureContext::object:
        return QStringLiteral("square.on.square");
    case MouseGestureContext::scale:
        return QStringLiteral("arrow.up.left.and.arrow.down.right");
    case MouseGestureContext::drag:
        return QStringLiteral("hand.draw");
    case MouseGestureContext::view:
        return QStringLiteral("magnifyingglass");
    case MouseGestureContext::canvas:
        return QStringLiteral("rectangle.dashed");
    case MouseGestureContext::brush:
        return QStringLiteral("paintbrush.pointed");
    case MouseGestureContext::tool:
        return QStringLiteral("cursorarrow");
    }
    return {};
}

QString MacKeyView::toolSymbolName(const ToolFocusHotkey &hint)
{
    return hint.symbolName ? *hint.symbolName : toolSymbolName(hint.context);
}

std::optional<QString> MacKeyView::shortcutHelpText() const
{
    if (!hotkeyLabel || activeModifiers.isEmpty())
        return std::nullopt;
    const bool space = keyDef.normalizedKey == QStringLiteral("SPACE");
    const QString name = space ? QStringLiteral("Space") : keyDef.label;
    if (space && activeModifiers == ActiveModifiers{ActiveModifiers::control}) {
        const L10n &l10n = L10n::shared();
        if (*hotkeyLabel == l10n.string(QStringLiteral("hotkey.markStart")))
            return QStringLiteral("⌃ Space: Marker startpunkt for tekstmarkering");
        if (*hotkeyLabel == l10n.string(QStringLiteral("hotkey.switchInput")))
            return QStringLiteral("⌃ Space: Bytt inndatakilde");
    }
    if (isSpotlightShortcut())
        return QStringLiteral("⌘ Space: Åpner Spotlight-søk");
    return activeModifiers.description() + QLatin1Char(' ') + name + QStringLiteral(": ")
        + *hotkeyLabel;
}

} // namespace fingora
