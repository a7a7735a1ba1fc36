#pragma once
// The overlay keyboard in the running program: its model owner (state, visibility policy,
// commands) with the window that shows the panel (made at launch and again after a reload), the
// window's set-up and the screen dimmer behind the practice hub. It answers the visibility
// policy's questions about the desktop from the toolkit and the accessibility layer. Main thread.

#include "app/OverlaySetup.h"
#include "model/overlay/OverlayVisibility.h"
#include "model/overlay/VisibilityDesktop.h"
#include "ui/overlay/DimmerWindow.h"

#include <cstdint>

namespace fingora {

class AccessibilityElements;
class AppState;
class FieldPlacement;
class PanelWindowSystem;
class PointerMonitor;
class PracticeHub;

class OverlayHost final : private VisibilityDesktop,
                          public OverlayVisibility,
                          private OverlayDelegateSetup::Dimmer {
public:
    struct Services {
        AppState &state;
        Scheduler &scheduler;
        PanelWindowSystem &windows;
        // The pointer as the overlay follows it; none: the overlay never knows where it is.
        PointerMonitor *pointer = nullptr;
        // Where a click's target is read, and this process as the accessibility layer names
        // it; none: clicks are never classified.
        AccessibilityElements *accessibility = nullptr;
        std::int64_t accessibilityPid = 0;
    };

    // Everything passed in must outlive this object.
    OverlayHost(const Services &services, FieldPlacement &placement, PracticeHub &hub,
        KeyLight &keyLight, ClickGeneration &clicks, TrayMenu &menu);
    ~OverlayHost() override;

    // The window, its keyboard and its controls (see OverlaySetup). A fresh panel starts at
    // full alpha.
    void setupOverlayWindow();
    OverlaySetup &window() { return m_setup; }
    OverlayWindow *overlayWindow() const { return m_setup.overlayWindow(); }
    DimmerWindowController &dimmer() { return m_dimmer; }
    // Its step of the key route: the lit key goes to the screen at once, before the rest of the
    // key's work.
    KeyConsumer &keyPaint() { return m_keyPaint; }

private:
    // VisibilityDesktop.
    bool programIsActive() const override;
    bool ownWindowContains(QPointF pointNS) const override;
    double primaryScreenHeight() const override;
    std::int64_t ownProcessId() const override;
    ClickVisibility::Target classifyClick(const MouseClickSnapshot &click) const override;
    bool confirmExclusion(const QString &appName, const RunningApplication &app) override;

    // OverlayDelegateSetup::Dimmer.
    void show(std::function<void()> onExit) override;
    void update() override;
    bool isMade() const override;
    void hide() override;

    void paintKey(const KeyEvent &event);

    AccessibilityElements *m_accessibility;
    std::int64_t m_accessibilityPid;
    DimmerWindowController m_dimmer;
    OverlaySetup m_setup;
    Subscription m_tourFollow;
    KeyStepOf<OverlayHost, &OverlayHost::paintKey> m_keyPaint {*this};
};

} // namespace fingora
