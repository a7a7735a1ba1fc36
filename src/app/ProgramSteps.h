#pragma once
// What the program itself does for the application delegate: its own steps of the launch order
// (each called at its place there), its stops at quit, the overlay's reload, the permission
// primer, where the pointer is, and the end of the event loop. The program implements it. Main
// thread.

#include <QPointF>

#include <optional>

namespace fingora {

class ProgramSteps {
public:
    virtual ~ProgramSteps() = default;

    // Launch steps 3 and 4: the overlay's window, and the key listener.
    virtual void setupOverlayWindow() = 0;
    virtual void setupKeyboardListener() = 0;
    // Right after the saved settings are loaded (a switched-off overlay stays hidden).
    virtual void afterSettingsLoaded() = 0;
    // Auto-hide, shortcut profiles, shortcuts-only mode, exclusion and hints (steps 10-12).
    virtual void setupOverlayPolicies() = 0;
    // Activation, permission polling and input-source observers (steps 14-16).
    virtual void setupSystemObservers() = 0;
    virtual void setupSettingsPanel() = 0;
    // Snooze restore of the overlay and the counter (steps 20, 22).
    virtual void setupOverlayObservers() = 0;
    // The home-row coach's gate and its cues on the overlay (step 24).
    virtual void setUpHomeRowCoach() = 0;

    // The quit order's stops: practice hub, key listener and field tracker.
    virtual void stopForQuit() = 0;
    // Ends the application's event loop.
    virtual void quitApplication() = 0;

    // A fresh overlay a moment after the old one closed (the settings' reload).
    virtual void reloadOverlay() = 0;
    virtual void showPermissionPrimer() = 0;
    // The pointer in screen coordinates with y upwards; none where the desktop does not tell.
    virtual std::optional<QPointF> mouseLocation() const = 0;
};

} // namespace fingora
