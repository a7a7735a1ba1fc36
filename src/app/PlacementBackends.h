#pragma once
// What the field tracker reaches of the desktop, and its X11 backends owned together: the
// window list and screens, the accessibility trees (on the password watch's connection), the
// mouse monitor, and the front application (the input subsystem's).

#include "platform/x11/AtspiAccessibilityElements.h"
#include "platform/x11/X11GlobalMouseMonitor.h"
#include "platform/x11/X11ScreenScale.h"
#include "platform/x11/X11WindowList.h"

#include <cstdint>

namespace fingora {

class AccessibilityElements;
class AtspiAccessibilityFocus;
class FrontApplication;
class GlobalMouseMonitor;
class WindowList;

struct FieldTrackerPorts {
    AccessibilityElements &accessibility;
    WindowList &windows;
    FrontApplication &workspace;
    GlobalMouseMonitor &mouse;
    std::int64_t ownPid = 0;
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
