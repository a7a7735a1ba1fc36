#pragma once
// The quick pickers the overlay's pills open as popovers, without the settings window.

#include <functional>

#include <QRect>

class QWidget;

namespace fingora {

class AppState;
struct SettingsDeepLink;

enum class QuickPicker {
    AutoHide,
    Appearance,      // the appearance panel on its look pane
    AppearanceField, // the appearance panel on its typing-field pane
    Hands,
    Placement,
    Speed,
};

using OpenSettingsFn = std::function<void(const SettingsDeepLink &)>;

namespace QuickPickers {

// Opens `picker` in a popover whose arrow points at `anchorGlobal` (a pill's rectangle in global
// coordinates); it closes on a click outside, Escape or `overlay` hiding. An open picker of the
// same overlay is closed first.
void open(QuickPicker picker, AppState &state, OpenSettingsFn openSettings, QRect anchorGlobal,
    QWidget *overlay);

// Whether a picker is open (the overlay's auto-hide waits while one is).
bool isOpen();

void closeAll();

} // namespace QuickPickers

} // namespace fingora
