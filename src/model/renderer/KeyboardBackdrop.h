#pragma once
// The plain chassis: a rounded slab in the back-panel colour behind the keys, with a soft drop
// shadow; without a frame it is inset and casts none. Compared by value so an unchanged slab is
// not redrawn on each key press.

#include "model/renderer/Color.h"

#include <optional>

namespace fingora {

struct KeyboardBackdrop {
    Color fill;
    double baseOpacity = 1;
    bool labelsOnly = false;
    // Bottom colour of the vertical gradient; none draws `fill` flat.
    std::optional<Color> fillBottom;
    // In points, not scaled.
    double cornerRadius = 18;
    bool frameless = false;
    double scale = 1;

    double inset() const { return frameless ? 11 * scale : 0; }
    double radius() const;
    Color topColor() const;
    Color bottomColor() const;
    Color shadowColor() const;
    static constexpr double shadowRadius = 10;
    static constexpr double shadowOffsetY = 5;

    bool operator==(const KeyboardBackdrop &) const = default;
};

} // namespace fingora
