#include "model/overlay/AppStateOverlayLinks.h"

#include "model/app/AppState.h"
#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/shortcuts/ShortcutSettings.h"

namespace fingora {

OverlayStateLinks overlayStateLinks(AppState &s)
{
    OverlayStateLinks l;
    l.objectWillChange = &s.objectWillChange;
    l.live = &s.live;
    l.overlayPosition = &s.overlaySettings().overlayPosition;
    l.saveSettings = [&s] { s.saveSettings(); };
    l.saveSettingsDebounced = [&s] { s.saveSettingsDebounced(); };
    l.secureInputActive = [&s] { return s.secureInputLock.get().has_value(); };
    l.appPlacementsChanges = [&s](std::function<void()> fn) {
        return s.placementSettings().appPlacements.changes().sink([fn](const auto &) { fn(); });
    };

    l.overlayVisible = &s.overlaySettings().overlayVisible;
    l.editMode = &s.editMode;
    l.suppressOverlayDrag = &s.suppressOverlayDrag;
    l.isDraggingOverlay = &s.isDraggingOverlay;
    l.isHoveringOverlay = &s.isHoveringOverlay;
    l.hoverPickerOpen = &s.hoverPickerOpen;
    l.hideKeyboardOnHover = &s.overlaySettings().hideKeyboardOnHover;
    l.pointerControlsOpacity = &s.overlaySettings().pointerControlsOpacity;
    l.pointerApertureStyle = [&s] { return s.pointerApertureStyle(); };
    l.keyboardBodyRect = &s.keyboardBodyRect;
    l.keycapsPulseToken = &s.keycapsPulseToken;

    l.currentMode = &s.overlaySettings().currentMode;
    l.typingBarMode = &s.inputSettings().typingBarMode;
    l.shortcutsOnlyMode = &s.shortcutSettings().shortcutsOnlyMode;
    l.overlayScale = &s.overlaySettings().overlayScale;
    l.compactScale = &s.compactScale;
    l.compactLevel = &s.compactLevel;
    l.handExtendBelow = &s.handsAndCoachSettings().handExtendBelow;

    l.autoHideWhenIdle = &s.overlaySettings().autoHideWhenIdle;
    l.keyboardLook = &s.keyboardLookSettings().keyboardLook;
    l.keyboardFrameStyle = &s.keyboardLookSettings().keyboardFrameStyle;
    l.keyboardBackPanel = &s.keyboardLookSettings().keyboardBackPanel;
    l.keyboardColorMode = &s.keyboardLookSettings().keyboardColorMode;
    l.keyboardThemeMode = &s.keyboardLookSettings().keyboardThemeMode;
    l.keyboardTheme = &s.keyboardLookSettings().keyboardTheme;
    l.keyHighlightMode = &s.keyboardLookSettings().keyHighlightMode;
    l.showHandsOverlay = &s.handsAndCoachSettings().showHandsOverlay;
    l.handPerFingerColors = &s.handsAndCoachSettings().handPerFingerColors;
    l.handPerFingerStyle = &s.handsAndCoachSettings().handPerFingerStyle;
    l.handActiveColorMode = &s.handsAndCoachSettings().handActiveColorMode;

    l.counterWindowEnabled = &s.counterSettings().counterWindowEnabled;
    l.followActiveTextField = &s.placementSettings().followActiveTextField;
    l.compactMinScale = &s.placementSettings().compactMinScale;
    l.compactUnderPressure = &s.placementSettings().compactUnderPressure;
    l.parkBesideWindow = &s.placementSettings().parkBesideWindow;
    l.parkSide = &s.placementSettings().parkSide;
    l.makeRoomInApp = &s.placementSettings().makeRoomInApp;
    l.dodgeCaret = &s.placementSettings().dodgeCaret;
    l.useDockArea = &s.placementSettings().useDockArea;
    l.adaptiveVisibility = &s.overlaySettings().adaptiveVisibility;
    l.hubOpen = &s.hubOpen;
    return l;
}

} // namespace fingora
