#pragma once
// The layout rules of the overlay's root view: which of its stacked slots show, how large the
// quick-controls row is drawn and where it sits, which hover signal counts, which display-mode
// view the keyboard slot holds, and the text that keys the row's re-layout animation.

#include "model/app/AppEnums.h"
#include "model/overlay/OverlayStateLinks.h"

#include <QString>

namespace fingora::OverlayContentLayout {

// The view the keyboard slot holds for a display mode.
enum class KeyboardView { fingersOnly, colorsOnly, fingersAndColors, statisticsHeatmap, hands };

inline constexpr double quickControlsMinScale = 0.45;
inline constexpr double quickControlsMaxScale = 1.0;
// The tool-focus bar's leading inset and its overlap of the keyboard below it.
inline constexpr double toolFocusLeadingPadding = 12;
inline constexpr double toolFocusBottomPadding = -2;
// The pulse ring round the keycaps.
inline constexpr double pulseRingCornerRadius = 18;
inline constexpr double pulseRingLineWidth = 5;
inline constexpr double pulseRingBlurRadius = 4;
inline constexpr double pulseRingLitOpacity = 0.95;
// The keyboard while secure input is on.
inline constexpr double secureInputSaturation = 0.25;
inline constexpr double secureInputOpacity = 0.72;
inline constexpr double secureInputAnimation = 0.18;
inline constexpr double hoverRowAnimation = 0.25;

bool typingBarVisible(TypingBarMode mode, bool shortcutsOnlyMode);
bool toolFocusBarVisible(bool shortcutsOnlyMode);

// The keyboard's size before compacting: the chosen `overlayScale` within the largest size the
// work area holds.
double shownScale(double overlayScale, double overlayScaleLimit);
double shownScale(const OverlayStateLinks &state);
// The overlay scale s = the shown size × compactScale.
double overlayScale(double overlayScale, double compactScale);
// The quick-controls row's scale: s kept within 0.45 to 1.
double quickControlsScale(double overlayScale, double compactScale);
// The space above the quick-controls row (negative: it reaches up over the keyboard).
double quickControlsTopPadding(
    DisplayMode mode, bool handExtendBelow, double overlayScale, double compactScale);

// The hover signal that counts: the panel's pointer tracking in hide-on-hover mode, the view's
// own hover callback otherwise.
bool isHovering(bool hideKeyboardOnHover, bool pointerHovering, bool nativeHovering);
bool showQuickControls(bool isHovering, bool controlsRevealed, bool hoverPickerOpen);

KeyboardView keyboardView(DisplayMode mode);
// Whether the keyboard slot grows and shrinks with the overlay scale: the hands mode's keyboard
// does, the other modes have a size of their own.
bool followsScale(DisplayMode shown);
// The mode the overlay shows for the chosen one: while the settings panel is open, the key
// statistics step aside for the keyboard (the panel tunes the keyboard, and beside the tall
// statistics card it would be squashed); they come back when it closes.
DisplayMode shownMode(DisplayMode chosen, bool settingsPanelOpen);

// Fourteen settings joined by "|": Booleans as "true"/"false", enumerations by case name, the
// theme mode as a decimal integer.
QString hoverRowLayoutSignature(const OverlayStateLinks &state);

} // namespace fingora::OverlayContentLayout
