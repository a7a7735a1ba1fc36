#include "app/PlacementBackends.h"

#include <unistd.h>

namespace fingora {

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
