#pragma once
// The soft hole round the pointer as a mask: opaque keeps the keyboard, transparent hides it.
// Inside the inner radius the keyboard keeps 1 − transparency of its opacity; from there to the
// outer radius it returns to full along a smoothstep in six stops.

#include "model/overlay/PointerApertureStyle.h"

#include <array>

namespace fingora {

struct PointerApertureGradient {
    struct Stop {
        double location; // 0 at the inner radius, 1 at the outer one
        double opacity;
    };

    double innerRadius = 0;
    double outerRadius = 0;
    std::array<Stop, 6> stops {};

    static PointerApertureGradient make(const PointerApertureStyle &style, double scale);
};

} // namespace fingora
