#include "model/overlay/AppStateOverlayLinks.h"

#include "model/app/AppState.h"

namespace fingora {

OverlayStateLinks overlayStateLinks(AppState &s)
{
    OverlayStateLinks l;
    l.objectWillChange = &s.objectWillChange;
    l.live = &s.live;
    l.overlayPosition = &s.overlayPosition;
    l.saveSettings = [&s] { s.saveSettings(); };
    l.saveSettingsDebounced = [&s] { s.saveSettingsDebounced(); };
    l.secureInputActive = [&s] { return s.secureInputLock.get().has_value(); };
    l.appPlacementsChanges = [&s](std::function<void()> fn) {
        return s.appPlacements.changes().sink([fn](const auto &) { fn(); });
    };

    l.overlayVisible = &s.overlayVisible;
    l.editMode = &s.editMode;
    l.suppressOverlayDrag = &s.suppressOverlayDrag;
    l.isDraggingOverlay = &s.isDraggingOverlay;
    l.isHoveringOverlay = &s.isHoveringOverlay;
    l.hoverPickerOpen = &s.hoverPickerOpen;
    l.hideKeyboardOnHover = &s.hideKeyboardOnHover;
    l.pointerControlsOpacity = &s.pointerControlsOpacity;
    l.pointerApertureStyle = [&s] { return s.pointerApertureStyle(); };
    l.keyboardBodyRect = &s.keyboardBodyRect;
    l.keycapsPulseToken = &s.keycapsPulseToken;

    l.currentMode = &s.currentMode;
    l.typingBarMode = &s.typingBarMode;
    l.shortcutsOnlyMode = &s.shortcutsOnlyMode;
    l.overlayScale = &s.overlayScale;
    l.compactScale = &s.compactScale;
    l.compactLevel = &s.compactLevel;
    l.handExtendBelow = &s.handExtendBelow;

    l.autoHideWhenIdle = &s.autoHideWhenIdle;
    l.keyboardLook = &s.keyboardLook;
    l.keyboardFrameStyle = &s.keyboardFrameStyle;
    l.keyboardBackPanel = &s.keyboardBackPanel;
    l.keyboardColorMode = &s.keyboardColorMode;
    l.keyboardThemeMode = &s.keyboardThemeMode;
    l.keyboardTheme = &s.keyboardTheme;
    l.keyHighlightMode = &s.keyHighlightMode;
    l.showHandsOverlay = &s.showHandsOverlay;
    l.handPerFingerColors = &s.handPerFingerColors;
    l.handPerFingerStyle = &s.handPerFingerStyle;
    l.handActiveColorMode = &s.handActiveColorMode;

    l.counterWindowEnabled = &s.counterWindowEnabled;
    l.followActiveTextField = &s.followActiveTextField;
    l.compactMinScale = &s.compactMinScale;
    l.compactUnderPressure = &s.compactUnderPressure;
    l.parkBesideWindow = &s.parkBesideWindow;
    l.parkSide = &s.parkSide;
    l.makeRoomInApp = &s.makeRoomInApp;
    l.dodgeCaret = &s.dodgeCaret;
    l.useDockArea = &s.useDockArea;
    l.adaptiveVisibility = &s.adaptiveVisibility;
    l.hubOpen = &s.hubOpen;
    return l;
}

} // namespace fingora
