#pragma once
// What the field tracker reaches of the desktop, and its X11 backends owned together: the
// window list and screens, the accessibility trees (on the password watch's connection), the
// mouse monitor, and the front application (the input subsystem's).

#include "model/placement/FieldPlacement.h"
#include "platform/linux/dbus/AtspiAccessibilityElements.h"
#include "platform/linux/x11/X11GlobalMouseMonitor.h"
#include "platform/linux/x11/X11ScreenScale.h"
#include "platform/linux/x11/X11WindowList.h"

#include <cstdint>

namespace fingora {

class AccessibilityElements;
class AppState;
class AtspiAccessibilityFocus;
class FrontApplication;
class GlobalMouseMonitor;
class Scheduler;
class SettingsStore;
class WindowList;

struct FieldTrackerPorts {
    AccessibilityElements &accessibility;
    WindowList &windows;
    FrontApplication &workspace;
    GlobalMouseMonitor &mouse;
    std::int64_t ownPid = 0;
};

// Makes the field tracker of each new overlay panel over the ports.
class ActiveFieldTrackers final : public FieldPlacement::Factory {
public:
    // Everything passed in must outlive this object.
    ActiveFieldTrackers(FieldTrackerPorts &ports, Scheduler &scheduler,
        const SettingsStore &defaults, AppState &state);
    std::shared_ptr<OverlayFieldTracker> makeTracker(OverlayPanel &panel) override;

private:
    FieldTrackerPorts &m_ports;
    Scheduler &m_scheduler;
    const SettingsStore &m_defaults;
    AppState &m_state;
};

struct X11PlacementBackends {
    // `focus` and `workspace` must outlive this object. Main thread.
    X11PlacementBackends(AtspiAccessibilityFocus &focus, FrontApplication &workspace);
    FieldTrackerPorts ports();

    X11ScreenScale scale;
    X11WindowList windows;
    AtspiAccessibilityElements accessibility;
    X11GlobalMouseMonitor mouse;
    FrontApplication &workspace;
    std::int64_t ownPid;
};

} // namespace fingora
