#include "support/OverlayStateFixture.h"

namespace fingora {

OverlayStateFixture::OverlayStateFixture()
{
    OverlayStateLinks &l = m_links;
    l.objectWillChange = &objectWillChange;
    l.live = &live;
    l.overlayPosition = &overlayPosition;
    l.saveSettings = [this] { ++saves; };
    l.saveSettingsDebounced = [this] { ++debouncedSaves; };
    l.secureInputActive = [this] { return secureInput; };
    l.appPlacementsChanges = [this](std::function<void()> fn) {
        return appPlacements.changes().sink([fn](const int &) { fn(); });
    };

    l.overlayVisible = &overlayVisible;
    l.editMode = &editMode;
    l.suppressOverlayDrag = &suppressOverlayDrag;
    l.isDraggingOverlay = &isDraggingOverlay;
    l.isHoveringOverlay = &isHoveringOverlay;
    l.hoverPickerOpen = &hoverPickerOpen;
    l.hideKeyboardOnHover = &hideKeyboardOnHover;
    l.pointerControlsOpacity = &pointerControlsOpacity;
    l.pointerApertureStyle = [this] { return apertureStyle; };
    l.keyboardBodyRect = &keyboardBodyRect;
    l.keycapsPulseToken = &keycapsPulseToken;

    l.currentMode = &currentMode;
    l.typingBarMode = &typingBarMode;
    l.shortcutsOnlyMode = &shortcutsOnlyMode;
    l.overlayScale = &overlayScale;
    l.compactScale = &compactScale;
    l.compactLevel = &compactLevel;
    l.handExtendBelow = &handExtendBelow;

    l.autoHideWhenIdle = &autoHideWhenIdle;
    l.keyboardLook = &keyboardLook;
    l.keyboardFrameStyle = &keyboardFrameStyle;
    l.keyboardBackPanel = &keyboardBackPanel;
    l.keyboardColorMode = &keyboardColorMode;
    l.keyboardThemeMode = &keyboardThemeMode;
    l.keyboardTheme = &keyboardTheme;
    l.keyHighlightMode = &keyHighlightMode;
    l.showHandsOverlay = &showHandsOverlay;
    l.handPerFingerColors = &handPerFingerColors;
    l.handPerFingerStyle = &handPerFingerStyle;
    l.handActiveColorMode = &handActiveColorMode;

    l.counterWindowEnabled = &counterWindowEnabled;
    l.followActiveTextField = &followActiveTextField;
    l.compactMinScale = &compactMinScale;
    l.compactUnderPressure = &compactUnderPressure;
    l.compactAggressive = &compactAggressive;
    l.parkBesideWindow = &parkBesideWindow;
    l.parkSide = &parkSide;
    l.makeRoomInApp = &makeRoomInApp;
    l.dodgeCaret = &dodgeCaret;
    l.useDockArea = &useDockArea;
    l.adaptiveVisibility = &adaptiveVisibility;
    l.hubOpen = &hubOpen;
}

} // namespace fingora
