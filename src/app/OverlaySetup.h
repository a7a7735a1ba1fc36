#pragma once
// The overlay's window at launch: creates the overlay panel (hosting the root view), puts it on
// screen, has the field tracker made and installs the subscriptions that tie both to the
// settings state; after the saved settings are loaded, keeps a switched-off overlay hidden. The
// overlay's owner keeps this object for the life of the process.

#include "model/overlay/OverlayDelegateSetup.h"
#include "runtime/Signal.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

namespace fingora {

class AppState;
class DisplayModeHost;
class FrontApplication;
class NotificationCenter;
class OverlayChromeHost;
class Workspace;
class KeyboardLayoutSource;
class OverlayWindow;
class PanelWindowSystem;
class PointerMonitor;
class Scheduler;
struct OverlayDelegateState;

class OverlaySetup : public QObject {
    Q_OBJECT
public:
    // Everything passed in must outlive this object; the pointer monitor may be none.
    OverlaySetup(const OverlayStateLinks &state, OverlayDelegateState &delegate,
        FieldPlacement &placement, OverlayDelegateSetup::Visibility &visibility, PracticeHub &hub,
        OverlayDelegateSetup::Dimmer &dimmer, Scheduler &scheduler, PanelWindowSystem &windows,
        PointerMonitor *pointer = nullptr, QObject *parent = nullptr);
    ~OverlaySetup() override;

    // Called once by the launch sequence, after the status item and before the key listener
    // and the loading of the saved settings.
    void setupOverlayWindow();
    // Closes the panel with its tracker; setupOverlayWindow() makes a new one.
    void closeOverlayWindow();
    // Hosts the keyboard of the current display mode in the panel (after the panel exists).
    void hostDisplayModes(AppState &state, const KeyboardLayoutSource &layout);
    // Puts the overlay's own controls (bars, pills, corner controls, banners, badge, meter)
    // into the panel, after the keyboard. `front` and `workspace` may be none; `keysHeld`
    // tells whether typed keys must be held back.
    void hostChrome(AppState &state, NotificationCenter &center, FrontApplication *front,
        const Workspace *workspace, std::function<bool()> keysHeld);
    // Called once right after the saved settings are loaded.
    void applySavedOverlayVisibility();
    // Takes the settings' display mode and look into the keyboard, lays the root view out now
    // and gives the panel its size at once: an origin set next is where the panel stays, and
    // the first frame shows the saved look at its own size.
    void settleOverlaySize();
    // The keyboard's pending change goes to the screen now (a key just lit).
    void showKeyFeedbackNow();

    OverlayWindow *overlayWindow() const { return m_window.get(); }
    OverlayDelegateSetup &delegateSetup() { return m_setup; }
    const OverlayDelegateSetup &delegateSetup() const { return m_setup; }

private:
    OverlayStateLinks m_state;
    Scheduler &m_scheduler;
    PanelWindowSystem &m_windows;
    PointerMonitor *m_pointer;
    // The application's activation, as the toolkit reports it.
    Signal<> m_becameActive;
    Signal<> m_resignedActive;
    OverlayDelegateSetup m_setup;
    std::unique_ptr<OverlayWindow> m_window;
    // The keyboard of the current display mode; the root view owns it.
    QPointer<DisplayModeHost> m_displayModes;
};

} // namespace fingora
