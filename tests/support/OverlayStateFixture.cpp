#include "support/OverlayStateFixture.h"

namespace fingora {

OverlayStateFixture::OverlayStateFixture()
    : m_links {
        .objectWillChange = objectWillChange,
        .live = live,
        .overlayPosition = overlayPosition,
        .saveSettings = [this] { ++saves; },
        .saveSettingsDebounced = [this] { ++debouncedSaves; },
        .overlayVisible = overlayVisible,
        .editMode = editMode,
        .suppressOverlayDrag = suppressOverlayDrag,
        .isDraggingOverlay = isDraggingOverlay,
        .isHoveringOverlay = isHoveringOverlay,
        .hoverPickerOpen = hoverPickerOpen,
        .hideKeyboardOnHover = hideKeyboardOnHover,
        .pointerControlsOpacity = pointerControlsOpacity,
        .pointerApertureStyle = [this] { return apertureStyle; },
        .keyboardBodyRect = keyboardBodyRect,
        .keycapsPulseToken = keycapsPulseToken,
        .secureInputActive = [this] { return secureInput; },
        .currentMode = currentMode,
        .showSettingsPanel = showSettingsPanel,
        .typingBarMode = typingBarMode,
        .shortcutsOnlyMode = shortcutsOnlyMode,
        .overlayScale = overlayScale,
        .compactScale = compactScale,
        .overlayScaleLimit = overlayScaleLimit,
        .compactLevel = compactLevel,
        .handExtendBelow = handExtendBelow,
        .autoHideWhenIdle = autoHideWhenIdle,
        .keyboardLook = keyboardLook,
        .keyboardFrameStyle = keyboardFrameStyle,
        .keyboardBackPanel = keyboardBackPanel,
        .keyboardColorMode = keyboardColorMode,
        .keyboardThemeMode = keyboardThemeMode,
        .keyboardTheme = keyboardTheme,
        .keyHighlightMode = keyHighlightMode,
        .showHandsOverlay = showHandsOverlay,
        .handPerFingerColors = handPerFingerColors,
        .handPerFingerStyle = handPerFingerStyle,
        .handActiveColorMode = handActiveColorMode,
        .counterWindowEnabled = counterWindowEnabled,
        .followActiveTextField = followActiveTextField,
        .compactMinScale = compactMinScale,
        .compactUnderPressure = compactUnderPressure,
        .compactAggressive = &compactAggressive,
        .parkBesideWindow = parkBesideWindow,
        .parkSide = parkSide,
        .makeRoomInApp = makeRoomInApp,
        .dodgeCaret = dodgeCaret,
        .useDockArea = useDockArea,
        .adaptiveVisibility = adaptiveVisibility,
        .hubOpen = hubOpen,
        .appPlacementsChanges =
            [this](std::function<void()> fn) {
                return appPlacements.changes().sink([fn](const int &) { fn(); });
            },
    }
{ }

} // namespace fingora
