#pragma once
// The quick pickers the overlay's pills open as popovers, without the settings window.

#include <functional>

#include <QRect>

class QWidget;

namespace fingora {

class AppState;
class PanelWindowSystem;
struct SettingsDeepLink;

enum class QuickPicker {
    AutoHide,
    Appearance, // the appearance panel on its look pane
    AppearanceField, // the appearance panel on its typing-field pane
    Hands,
    Placement,
    Speed,
};

using OpenSettingsFn = std::function<void(const SettingsDeepLink &)>;

namespace QuickPickers {

// Opens `picker` in a popover whose arrow points at `anchorGlobal` (a pill's rectangle in global
// coordinates); it closes on a click outside, Escape or `overlay` hiding, and then calls
// `onClosed` once. An open picker is closed first. While a picker other than the speed picker is
// open, `AppState.hoverPickerOpen` holds the overlay up.
void open(QuickPicker picker, AppState &state, OpenSettingsFn openSettings, QRect anchorGlobal,
    QWidget *overlay, std::function<void()> onClosed = {});

bool isOpen();

void closeAll();

// The open picker's window, or none.
QWidget *openPicker();

// Keeps the pickers above the overlay in our own stacking; none leaves them to the toolkit.
void setWindowSystem(PanelWindowSystem *windows);

// The stacking level of the popups of the overlay's controls (the pickers, the snooze menu):
// above the overlay (1000), the counter and the pocket (1001) and the hub (1002).
inline constexpr int popupLevel = 1003;
// Keeps another popup of the overlay's controls (a frameless Qt::Popup, which bypasses the
// window manager) above our panels until `releasePopup`.
void keepPopupOnTop(QWidget *popup);
void releasePopup(QWidget *popup);

} // namespace QuickPickers

} // namespace fingora
