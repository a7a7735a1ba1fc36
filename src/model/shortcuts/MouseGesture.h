#pragma once
// A mouse gesture of a known application: which button, how it moves, what it does and what it
// acts on.

#include "model/shortcuts/MouseGestureContext.h"

#include <QString>

namespace fingora {

// The button of a gesture (named apart from the input port's mouse buttons).
enum class GestureButton { left, right, scroll };
enum class GestureMotion { click, drag, scroll };

struct MouseGesture {
    GestureButton button = GestureButton::left;
    GestureMotion motion = GestureMotion::click;
    QString label;
    MouseGestureContext context = MouseGestureContext::object;

    // Context, button, motion and label joined by "|" (for example "object|left|drag|Duplicate").
    QString id() const;
    bool operator==(const MouseGesture &) const = default;
};

} // namespace fingora
