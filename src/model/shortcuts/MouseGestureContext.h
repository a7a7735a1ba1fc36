#pragma once
// What a tool shortcut of an application profile acts on; picks the tool symbol shown on keys.

#include <array>

namespace fingora {

enum class MouseGestureContext { object, scale, drag, view, canvas, brush, tool };

namespace MouseGestureContexts {
inline constexpr std::array<MouseGestureContext, 7> allCases
    = {MouseGestureContext::object, MouseGestureContext::scale,  MouseGestureContext::drag,
       MouseGestureContext::view,   MouseGestureContext::canvas, MouseGestureContext::brush,
       MouseGestureContext::tool};
} // namespace MouseGestureContexts

} // namespace fingora
