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
    return OverlayStateLinks {
        .objectWillChange = s.objectWillChange,
        .live = s.live,
        .overlayPosition = s.overlaySettings().overlayPosition,
        .saveSettings = [&s] { s.saveSettings(); },
        .saveSettingsDebounced = [&s] { s.saveSettingsDebounced(); },
        .overlayVisible = s.overlaySettings().overlayVisible,
        .editMode = s.editMode,
        .suppressOverlayDrag = s.suppressOverlayDrag,
        .isDraggingOverlay = s.isDraggingOverlay,
        .isHoveringOverlay = s.isHoveringOverlay,
        .hoverPickerOpen = s.hoverPickerOpen,
        .hideKeyboardOnHover = s.overlaySettings().hideKeyboardOnHover,
        .pointerControlsOpacity = s.overlaySettings().pointerControlsOpacity,
        .pointerApertureStyle = [&s] { return s.pointerApertureStyle(); },
        .keyboardBodyRect = s.keyboardBodyRect,
        .keycapsPulseToken = s.keycapsPulseToken,
        .secureInputActive = [&s] { return s.secureInputLock.get().has_value(); },
        .currentMode = s.overlaySettings().currentMode,
        .showSettingsPanel = s.showSettingsPanel,
        .typingBarMode = s.inputSettings().typingBarMode,
        .shortcutsOnlyMode = s.shortcutSettings().shortcutsOnlyMode,
        .overlayScale = s.overlaySettings().overlayScale,
        .compactScale = s.compactScale,
        .overlayScaleLimit = s.overlayScaleLimit,
        .compactLevel = s.compactLevel,
        .handExtendBelow = s.handsAndCoachSettings().handExtendBelow,
        .autoHideWhenIdle = s.overlaySettings().autoHideWhenIdle,
        .keyboardLook = s.keyboardLookSettings().keyboardLook,
        .keyboardFrameStyle = s.keyboardLookSettings().keyboardFrameStyle,
        .keyboardBackPanel = s.keyboardLookSettings().keyboardBackPanel,
        .keyboardColorMode = s.keyboardLookSettings().keyboardColorMode,
        .keyboardThemeMode = s.keyboardLookSettings().keyboardThemeMode,
        .keyboardTheme = s.keyboardLookSettings().keyboardTheme,
        .keyHighlightMode = s.keyboardLookSettings().keyHighlightMode,
        .showHandsOverlay = s.handsAndCoachSettings().showHandsOverlay,
        .handPerFingerColors = s.handsAndCoachSettings().handPerFingerColors,
        .handPerFingerStyle = s.handsAndCoachSettings().handPerFingerStyle,
        .handActiveColorMode = s.handsAndCoachSettings().handActiveColorMode,
        .counterWindowEnabled = s.counterSettings().counterWindowEnabled,
        .followActiveTextField = s.placementSettings().followActiveTextField,
        .compactMinScale = s.placementSettings().compactMinScale,
        .compactUnderPressure = s.placementSettings().compactUnderPressure,
        .parkBesideWindow = s.placementSettings().parkBesideWindow,
        .parkSide = s.placementSettings().parkSide,
        .makeRoomInApp = s.placementSettings().makeRoomInApp,
        .dodgeCaret = s.placementSettings().dodgeCaret,
        .useDockArea = s.placementSettings().useDockArea,
        .adaptiveVisibility = s.overlaySettings().adaptiveVisibility,
        .hubOpen = s.hubOpen,
        .appPlacementsChanges =
            [&s](std::function<void()> fn) {
                return s.placementSettings().appPlacements.changes().sink(
                    [fn](const auto &) { fn(); });
            },
    };
}

} // namespace fingora
