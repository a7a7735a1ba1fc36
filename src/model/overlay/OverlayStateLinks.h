#pragma once
// What the overlay panel, its root view and the delegate's overlay set-up read and write of the
// settings state: the settings state's own published properties, linked by address, and the
// few operations they call. The settings state fills every member but `compactAggressive`,
// which may stay empty (then it counts as off and never changes); a test links its own values.
// Every pointer must outlive the panel.

#include "model/app/AppEnums.h"
#include "model/app/LiveKeyState.h"
#include "model/overlay/PointerApertureStyle.h"
#include "model/renderer/ActiveFingerColorMode.h"
#include "model/renderer/BackPanelStyle.h"
#include "model/renderer/KeyHighlightMode.h"
#include "model/renderer/KeyboardColorMode.h"
#include "model/renderer/KeyboardFrameStyle.h"
#include "model/renderer/KeyboardLook.h"
#include "model/renderer/KeyboardTheme.h"
#include "model/renderer/PerFingerStyle.h"
#include "runtime/Published.h"

#include <QPointF>
#include <QRectF>

#include <functional>

namespace fingora {

struct OverlayStateLinks {
    // Fires before any property of the settings state changes.
    Signal<> *objectWillChange = nullptr;
    LiveKeyState *live = nullptr;

    // The panel's remembered origin (NS), a plain value saved with the settings.
    QPointF *overlayPosition = nullptr;
    std::function<void()> saveSettings;
    std::function<void()> saveSettingsDebounced;

    // Overlay interaction.
    Published<bool> *overlayVisible = nullptr;
    Published<bool> *editMode = nullptr;
    Published<bool> *suppressOverlayDrag = nullptr;
    Published<bool> *isDraggingOverlay = nullptr;
    Published<bool> *isHoveringOverlay = nullptr;
    Published<bool> *hoverPickerOpen = nullptr;
    Published<bool> *hideKeyboardOnHover = nullptr;
    Published<double> *pointerControlsOpacity = nullptr;
    // The see-through hole's diameter, feather and transparency.
    std::function<PointerApertureStyle()> pointerApertureStyle;
    Published<QRectF> *keyboardBodyRect = nullptr;
    Published<qint64> *keycapsPulseToken = nullptr;
    // Secure keyboard input is on (no key may show).
    std::function<bool()> secureInputActive;

    // What the root view stacks and how large.
    Published<DisplayMode> *currentMode = nullptr;
    Published<TypingBarMode> *typingBarMode = nullptr;
    Published<bool> *shortcutsOnlyMode = nullptr;
    Published<double> *overlayScale = nullptr;
    Published<double> *compactScale = nullptr;
    Published<qint64> *compactLevel = nullptr;
    Published<bool> *handExtendBelow = nullptr;

    // The looks the quick-controls row re-lays out for.
    Published<bool> *autoHideWhenIdle = nullptr;
    Published<KeyboardLook> *keyboardLook = nullptr;
    Published<KeyboardFrameStyle> *keyboardFrameStyle = nullptr;
    Published<BackPanelStyle> *keyboardBackPanel = nullptr;
    Published<KeyboardColorMode> *keyboardColorMode = nullptr;
    Published<qint64> *keyboardThemeMode = nullptr;
    Published<KeyboardTheme> *keyboardTheme = nullptr;
    Published<KeyHighlightMode> *keyHighlightMode = nullptr;
    Published<bool> *showHandsOverlay = nullptr;
    Published<bool> *handPerFingerColors = nullptr;
    Published<PerFingerStyle> *handPerFingerStyle = nullptr;
    Published<ActiveFingerColorMode> *handActiveColorMode = nullptr;

    // Placement and visibility settings the set-up follows.
    Published<bool> *counterWindowEnabled = nullptr;
    Published<bool> *followActiveTextField = nullptr;
    Published<double> *compactMinScale = nullptr;
    Published<bool> *compactUnderPressure = nullptr;
    Published<bool> *compactAggressive = nullptr;
    Published<bool> *parkBesideWindow = nullptr;
    Published<qint64> *parkSide = nullptr;
    Published<bool> *makeRoomInApp = nullptr;
    Published<bool> *dodgeCaret = nullptr;
    Published<bool> *useDockArea = nullptr;
    Published<bool> *adaptiveVisibility = nullptr;
    Published<bool> *hubOpen = nullptr;
    // Calls back on every assignment of the per-application placements (not at subscription).
    std::function<Subscription(std::function<void()>)> appPlacementsChanges;
};

} // namespace fingora
