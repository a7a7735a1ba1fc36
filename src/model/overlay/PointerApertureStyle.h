#pragma once
// The see-through hole around the pointer: diameter and soft edge in points, transparency inside
// the hole from 0 to 1.

namespace fingora {

struct PointerApertureStyle {
    double diameter = 0;
    double feather = 0;
    double transparency = 0;

    bool operator==(const PointerApertureStyle &) const = default;
};

} // namespace fingora
