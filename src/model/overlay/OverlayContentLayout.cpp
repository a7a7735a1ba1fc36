#include "model/overlay/OverlayContentLayout.h"

#include <QStringList>

#include <algorithm>

namespace fingora::OverlayContentLayout {

namespace {

QString text(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString caseName(DisplayMode m)
{
    switch (m) {
    case DisplayMode::fingersOnly:
        return QStringLiteral("fingersOnly");
    case DisplayMode::colorsOnly:
        return QStringLiteral("colorsOnly");
    case DisplayMode::fingersAndColors:
        return QStringLiteral("fingersAndColors");
    case DisplayMode::statisticsHeatmap:
        return QStringLiteral("statisticsHeatmap");
    case DisplayMode::handsOverlay:
        return QStringLiteral("handsOverlay");
    }
    return QString::number(rawValue(m));
}

QString caseName(KeyboardLook l)
{
    switch (l) {
    case KeyboardLook::flat:
        return QStringLiteral("flat");
    case KeyboardLook::raised3D:
        return QStringLiteral("raised3D");
    case KeyboardLook::raised3DTall:
        return QStringLiteral("raised3DTall");
    case KeyboardLook::glass:
        return QStringLiteral("glass");
    }
    return {};
}

QString caseName(KeyboardFrameStyle s)
{
    switch (s) {
    case KeyboardFrameStyle::matte:
        return QStringLiteral("matte");
    case KeyboardFrameStyle::metal:
        return QStringLiteral("metal");
    case KeyboardFrameStyle::none:
        return QStringLiteral("none");
    }
    return {};
}

QString caseName(BackPanelStyle s)
{
    switch (s) {
    case BackPanelStyle::automatic:
        return QStringLiteral("auto");
    case BackPanelStyle::light:
        return QStringLiteral("light");
    case BackPanelStyle::dark:
        return QStringLiteral("dark");
    case BackPanelStyle::metal:
        return QStringLiteral("metal");
    }
    return {};
}

QString caseName(KeyboardColorMode m)
{
    switch (m) {
    case KeyboardColorMode::colored:
        return QStringLiteral("colored");
    case KeyboardColorMode::minimal:
        return QStringLiteral("minimal");
    case KeyboardColorMode::monotone:
        return QStringLiteral("monotone");
    case KeyboardColorMode::custom:
        return QStringLiteral("custom");
    case KeyboardColorMode::rgb:
        return QStringLiteral("rgb");
    case KeyboardColorMode::cutePink:
        return QStringLiteral("cutePink");
    }
    return {};
}

QString caseName(KeyboardTheme t)
{
    return t == KeyboardTheme::light ? QStringLiteral("light") : QStringLiteral("dark");
}

QString caseName(KeyHighlightMode m)
{
    switch (m) {
    case KeyHighlightMode::off:
        return QStringLiteral("off");
    case KeyHighlightMode::glow:
        return QStringLiteral("glow");
    case KeyHighlightMode::finger:
        return QStringLiteral("finger");
    case KeyHighlightMode::custom:
        return QStringLiteral("custom");
    }
    return {};
}

QString caseName(PerFingerStyle s)
{
    return s == PerFingerStyle::fill ? QStringLiteral("fill") : QStringLiteral("circle");
}

QString caseName(ActiveFingerColorMode m)
{
    switch (m) {
    case ActiveFingerColorMode::off:
        return QStringLiteral("off");
    case ActiveFingerColorMode::finger:
        return QStringLiteral("finger");
    case ActiveFingerColorMode::custom:
        return QStringLiteral("custom");
    }
    return {};
}

} // namespace

bool typingBarVisible(TypingBarMode mode, bool shortcutsOnlyMode)
{
    return mode == TypingBarMode::aboveKeyboard && !shortcutsOnlyMode;
}

bool toolFocusBarVisible(bool shortcutsOnlyMode)
{
    return shortcutsOnlyMode;
}

double shownScale(double overlayScale, double overlayScaleLimit)
{
    return std::min(overlayScale, overlayScaleLimit);
}

double shownScale(const OverlayStateLinks &state)
{
    return shownScale(state.overlayScale->get(), state.overlayScaleLimit->get());
}

double overlayScale(double overlayScale, double compactScale)
{
    return overlayScale * compactScale;
}

double quickControlsScale(double overlayScale, double compactScale)
{
    return std::min(
        std::max(overlayScale * compactScale, quickControlsMinScale), quickControlsMaxScale);
}

double quickControlsTopPadding(
    DisplayMode mode, bool handExtendBelow, double overlayScale, double compactScale)
{
    if (mode != DisplayMode::handsOverlay)
        return 3;
    return (handExtendBelow ? -26.0 : 2.0) * overlayScale * compactScale;
}

bool isHovering(bool hideKeyboardOnHover, bool pointerHovering, bool nativeHovering)
{
    return hideKeyboardOnHover ? pointerHovering : nativeHovering;
}

bool showQuickControls(bool isHovering, bool controlsRevealed, bool hoverPickerOpen)
{
    return isHovering || controlsRevealed || hoverPickerOpen;
}

DisplayMode shownMode(DisplayMode chosen, bool settingsPanelOpen)
{
    if (chosen == DisplayMode::statisticsHeatmap && settingsPanelOpen)
        return DisplayMode::handsOverlay;
    return chosen;
}

KeyboardView keyboardView(DisplayMode mode)
{
    switch (mode) {
    case DisplayMode::fingersOnly:
        return KeyboardView::fingersOnly;
    case DisplayMode::colorsOnly:
        return KeyboardView::colorsOnly;
    case DisplayMode::fingersAndColors:
        return KeyboardView::fingersAndColors;
    case DisplayMode::statisticsHeatmap:
        return KeyboardView::statisticsHeatmap;
    case DisplayMode::handsOverlay:
        break;
    }
    return KeyboardView::hands;
}

bool followsScale(DisplayMode shown)
{
    return keyboardView(shown) == KeyboardView::hands;
}

QString hoverRowLayoutSignature(const OverlayStateLinks &s)
{
    return QStringList {text(s.shortcutsOnlyMode->get()), text(s.autoHideWhenIdle->get()),
        caseName(s.keyboardLook->get()), caseName(s.keyboardFrameStyle->get()),
        caseName(s.keyboardBackPanel->get()), caseName(s.keyboardColorMode->get()),
        QString::number(s.keyboardThemeMode->get()), caseName(s.keyboardTheme->get()),
        caseName(s.keyHighlightMode->get()), text(s.showHandsOverlay->get()),
        text(s.handPerFingerColors->get()), caseName(s.handPerFingerStyle->get()),
        caseName(s.handActiveColorMode->get()), caseName(s.currentMode->get())}
        .join(QLatin1Char('|'));
}

} // namespace fingora::OverlayContentLayout
