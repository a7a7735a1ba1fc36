#pragma once
// What a tool shortcut or a mouse gesture of an application profile acts on; picks the tool
// symbol shown on keys.

#include <QString>

#include <array>
#include <optional>

namespace fingora {

enum class MouseGestureContext { object, scale, drag, view, canvas, brush, tool };

namespace MouseGestureContexts {
inline constexpr std::array<MouseGestureContext, 7> allCases
    = {MouseGestureContext::object, MouseGestureContext::scale,  MouseGestureContext::drag,
       MouseGestureContext::view,   MouseGestureContext::canvas, MouseGestureContext::brush,
       MouseGestureContext::tool};
// "Object", "Scale", "Drag", "View", "Canvas", "Brush", "Tool".
QString rawValue(MouseGestureContext context);
// Exactly one of the seven raw values (case-sensitive); none for anything else.
std::optional<MouseGestureContext> fromRawValue(const QString &raw);
// The case name ("object", ...), as identities use it.
QString caseName(MouseGestureContext context);
} // namespace MouseGestureContexts

} // namespace fingora
