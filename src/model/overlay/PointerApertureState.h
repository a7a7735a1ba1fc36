#pragma once
// Where the see-through hole under the pointer is, in unit coordinates of the keyboard region
// (0 to 1 on each axis, origin top left); none when there is no hole.

#include "model/core/Published.h"

#include <QPointF>

#include <optional>

namespace fingora {

class PointerApertureState {
public:
    Published<std::optional<QPointF>> center {std::nullopt};

    // Removes the hole; publishes only when there was one.
    void clear()
    {
        if (center.get())
            center = std::nullopt;
    }
};

} // namespace fingora
