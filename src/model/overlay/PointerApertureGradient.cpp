#include "model/overlay/PointerApertureGradient.h"

#include <algorithm>

namespace fingora {

PointerApertureGradient PointerApertureGradient::make(
    const PointerApertureStyle &style, double scale)
{
    PointerApertureGradient g;
    const double core = 1.0 - std::clamp(style.transparency, 0.0, 1.0);
    g.innerRadius = std::max(style.diameter, 0.0) * scale * 0.5;
    // A feather of 0 still eases over a hair, so the edge is never a hard step.
    g.outerRadius = g.innerRadius + std::max(style.feather * scale, 0.01);
    for (int i = 0; i < 6; ++i) {
        const double t = i / 5.0;
        const double smooth = 3 * t * t - 2 * t * t * t;
        g.stops[std::size_t(i)] = {t, core + (1.0 - core) * smooth};
    }
    return g;
}

} // namespace fingora
