#pragma once
// Settings values for the overlay's tests, with the initial values of the settings state, and
// the links the overlay reads them through. Counts the saves the overlay asks for.

#include "model/overlay/OverlayStateLinks.h"

#include <QList>

#include <limits>

namespace fingora {

class OverlayStateFixture {
public:
    OverlayStateFixture();
    OverlayStateFixture(const OverlayStateFixture &) = delete;
    OverlayStateFixture &operator=(const OverlayStateFixture &) = delete;

    const OverlayStateLinks &links() const { return m_links; }

    Signal<> objectWillChange;
    LiveKeyState live;
    QPointF overlayPosition {100, 100};
    int saves = 0;
    int debouncedSaves = 0;
    bool secureInput = false;

    Published<bool> overlayVisible {true, &objectWillChange};
    Published<bool> editMode {false, &objectWillChange};
    Published<bool> suppressOverlayDrag {false, &objectWillChange};
    Published<bool> isDraggingOverlay {false, &objectWillChange};
    Published<bool> isHoveringOverlay {false, &objectWillChange};
    Published<bool> hoverPickerOpen {false, &objectWillChange};
    Published<bool> hideKeyboardOnHover {false, &objectWillChange};
    Published<double> pointerControlsOpacity {0.5, &objectWillChange};
    PointerApertureStyle apertureStyle {88, 52, 1};
    Published<QRectF> keyboardBodyRect {QRectF(), &objectWillChange};
    Published<qint64> keycapsPulseToken {0, &objectWillChange};

    Published<DisplayMode> currentMode {DisplayMode::handsOverlay, &objectWillChange};
    Published<bool> showSettingsPanel {false, &objectWillChange};
    Published<TypingBarMode> typingBarMode {TypingBarMode::off, &objectWillChange};
    Published<bool> shortcutsOnlyMode {false, &objectWillChange};
    Published<double> overlayScale {0.85, &objectWillChange};
    Published<double> compactScale {1.0, &objectWillChange};
    Published<double> overlayScaleLimit {
        std::numeric_limits<double>::infinity(), &objectWillChange};
    Published<qint64> compactLevel {0, &objectWillChange};
    Published<bool> handExtendBelow {true, &objectWillChange};

    Published<bool> autoHideWhenIdle {false, &objectWillChange};
    Published<KeyboardLook> keyboardLook {KeyboardLook::raised3D, &objectWillChange};
    Published<KeyboardFrameStyle> keyboardFrameStyle {KeyboardFrameStyle::metal, &objectWillChange};
    Published<BackPanelStyle> keyboardBackPanel {BackPanelStyle::automatic, &objectWillChange};
    Published<KeyboardColorMode> keyboardColorMode {KeyboardColorMode::colored, &objectWillChange};
    Published<qint64> keyboardThemeMode {1, &objectWillChange};
    Published<KeyboardTheme> keyboardTheme {KeyboardTheme::dark, &objectWillChange};
    Published<KeyHighlightMode> keyHighlightMode {KeyHighlightMode::finger, &objectWillChange};
    Published<bool> showHandsOverlay {true, &objectWillChange};
    Published<bool> handPerFingerColors {true, &objectWillChange};
    Published<PerFingerStyle> handPerFingerStyle {PerFingerStyle::circle, &objectWillChange};
    Published<ActiveFingerColorMode> handActiveColorMode {
        ActiveFingerColorMode::finger, &objectWillChange};

    Published<bool> counterWindowEnabled {false, &objectWillChange};
    Published<bool> followActiveTextField {true, &objectWillChange};
    Published<double> compactMinScale {0.7, &objectWillChange};
    Published<bool> compactUnderPressure {false, &objectWillChange};
    Published<bool> compactAggressive {false, &objectWillChange};
    Published<bool> parkBesideWindow {false, &objectWillChange};
    Published<qint64> parkSide {0, &objectWillChange};
    Published<bool> makeRoomInApp {true, &objectWillChange};
    Published<bool> dodgeCaret {false, &objectWillChange};
    Published<bool> useDockArea {true, &objectWillChange};
    Published<bool> adaptiveVisibility {false, &objectWillChange};
    Published<bool> hubOpen {false, &objectWillChange};
    // The per-application placements, as a revision number.
    Published<int> appPlacements {0, &objectWillChange};

private:
    OverlayStateLinks m_links;
};

} // namespace fingora
