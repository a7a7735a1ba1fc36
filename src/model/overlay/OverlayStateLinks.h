#pragma once
// What the overlay panel, its root view and the delegate's overlay set-up read and write of the
// settings state: the settings state's own published properties, linked by address, and the
// few operations they call. A set of links does not compile without every link but
// `compactAggressive`, which may stay empty (then it counts as off and never changes); an
// operation left empty is not called. A test links its own values. Everything linked must
// outlive the panel.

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

// A link to one value the settings state owns: made from that value and never empty.
template<class T> class StateLink {
public:
    // Not explicit: a set is written `.x = state.x`.
    StateLink(T &target)
        : m_target(&target)
    { }
    T *operator->() const { return m_target; }
    T &operator*() const { return *m_target; }
    T *get() const { return m_target; }

private:
    T *m_target;
};

struct OverlayStateLinks {
    // Fires before any property of the settings state changes.
    StateLink<Signal<>> objectWillChange;
    StateLink<LiveKeyState> live;

    // The panel's remembered origin (NS), a plain value saved with the settings.
    StateLink<QPointF> overlayPosition;
    std::function<void()> saveSettings;
    std::function<void()> saveSettingsDebounced;

    // Overlay interaction.
    StateLink<Published<bool>> overlayVisible;
    StateLink<Published<bool>> editMode;
    StateLink<Published<bool>> suppressOverlayDrag;
    StateLink<Published<bool>> isDraggingOverlay;
    StateLink<Published<bool>> isHoveringOverlay;
    StateLink<Published<bool>> hoverPickerOpen;
    StateLink<Published<bool>> hideKeyboardOnHover;
    StateLink<Published<double>> pointerControlsOpacity;
    // The see-through hole's diameter, feather and transparency.
    std::function<PointerApertureStyle()> pointerApertureStyle;
    StateLink<Published<QRectF>> keyboardBodyRect;
    StateLink<Published<qint64>> keycapsPulseToken;
    // Secure keyboard input is on (no key may show).
    std::function<bool()> secureInputActive;

    // What the root view stacks and how large.
    StateLink<Published<DisplayMode>> currentMode;
    // The settings panel is open (the key statistics step aside for the keyboard meanwhile).
    StateLink<Published<bool>> showSettingsPanel;
    StateLink<Published<TypingBarMode>> typingBarMode;
    StateLink<Published<bool>> shortcutsOnlyMode;
    StateLink<Published<double>> overlayScale;
    StateLink<Published<double>> compactScale;
    // The largest size the work area holds: the panel measures it, the keyboard keeps within it.
    StateLink<Published<double>> overlayScaleLimit;
    StateLink<Published<qint64>> compactLevel;
    StateLink<Published<bool>> handExtendBelow;

    // The looks the quick-controls row re-lays out for.
    StateLink<Published<bool>> autoHideWhenIdle;
    StateLink<Published<KeyboardLook>> keyboardLook;
    StateLink<Published<KeyboardFrameStyle>> keyboardFrameStyle;
    StateLink<Published<BackPanelStyle>> keyboardBackPanel;
    StateLink<Published<KeyboardColorMode>> keyboardColorMode;
    StateLink<Published<qint64>> keyboardThemeMode;
    StateLink<Published<KeyboardTheme>> keyboardTheme;
    StateLink<Published<KeyHighlightMode>> keyHighlightMode;
    StateLink<Published<bool>> showHandsOverlay;
    StateLink<Published<bool>> handPerFingerColors;
    StateLink<Published<PerFingerStyle>> handPerFingerStyle;
    StateLink<Published<ActiveFingerColorMode>> handActiveColorMode;

    // Placement and visibility settings the set-up follows.
    StateLink<Published<bool>> counterWindowEnabled;
    StateLink<Published<bool>> followActiveTextField;
    StateLink<Published<double>> compactMinScale;
    StateLink<Published<bool>> compactUnderPressure;
    Published<bool> *compactAggressive = nullptr;
    StateLink<Published<bool>> parkBesideWindow;
    StateLink<Published<qint64>> parkSide;
    StateLink<Published<bool>> makeRoomInApp;
    StateLink<Published<bool>> dodgeCaret;
    StateLink<Published<bool>> useDockArea;
    StateLink<Published<bool>> adaptiveVisibility;
    StateLink<Published<bool>> hubOpen;
    // Calls back on every assignment of the per-application placements (not at subscription).
    std::function<Subscription(std::function<void()>)> appPlacementsChanges;
};

} // namespace fingora
