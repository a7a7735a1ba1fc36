#include "app/PlacementBackends.h"

#include "model/placement/ActiveFieldTracker.h"

#include <unistd.h>

namespace fingora {

ActiveFieldTrackers::ActiveFieldTrackers(
    FieldTrackerPorts &ports, Scheduler &scheduler, const SettingsStore &defaults, AppState &state)
    : m_ports(ports)
    , m_scheduler(scheduler)
    , m_defaults(defaults)
    , m_state(state)
{ }

std::shared_ptr<OverlayFieldTracker> ActiveFieldTrackers::makeTracker(OverlayPanel &panel)
{
    FieldTrackerServices services {m_scheduler, m_ports.accessibility, m_ports.windows,
        m_ports.workspace, m_ports.mouse, m_defaults, m_ports.ownPid};
    return std::make_shared<ActiveFieldTracker>(services, &panel, &m_state);
}

X11PlacementBackends::X11PlacementBackends(AtspiAccessibilityFocus &focus, FrontApplication &front)
    : windows(scale)
    , accessibility(focus, scale,
          [this](QPointF point) -> std::optional<std::int64_t> {
              if (const auto w = windows.windowAt(point); w && w->pid > 0)
                  return w->pid;
              return std::nullopt;
          })
    , mouse(scale, ::getpid(),
          [this](QPointF point) -> std::uint32_t {
              const auto w = windows.windowAt(point);
              return w ? w->id : 0;
          })
    , workspace(front)
    , ownPid(::getpid())
{ }

FieldTrackerPorts X11PlacementBackends::ports()
{
    return FieldTrackerPorts {accessibility, windows, workspace, mouse, ownPid};
}

} // namespace fingora
