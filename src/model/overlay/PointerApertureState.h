#pragma once
// Where the see-through hole under the pointer is, in unit coordinates of the keyboard region
// (0 to 1 on each axis, origin top left); none when there is no hole.

#include "runtime/Published.h"

#include <QPointF>
#include <QRectF>

#include <optional>

namespace fingora {

class PointerApertureState {
public:
    Published<std::optional<QPointF>> center {std::nullopt};

    // The pointer's place relative to the keyboard rectangle (both in one coordinate space);
    // no hole without either or with an empty keyboard. Publishes only a change.
    void update(std::optional<QPointF> point, std::optional<QRectF> keyboard)
    {
        std::optional<QPointF> c;
        if (point && keyboard && keyboard->width() > 0 && keyboard->height() > 0) {
            c = QPointF((point->x() - keyboard->x()) / keyboard->width(),
                (point->y() - keyboard->y()) / keyboard->height());
        }
        if (c != center.get())
            center = c;
    }
    // Removes the hole; publishes only when there was one.
    void clear()
    {
        if (center.get())
            center = std::nullopt;
    }
};

} // namespace fingora
