#include "model/renderer/GlassChassisBackdrop.h"

#include "model/renderer/GlassStyle.h"

#include <algorithm>

namespace fingora {

double GlassChassisBackdrop::cornerRadius() const
{
    return std::max((raised ? 22.0 : 18.0) * scale - inset(), 4.0);
}

GlassChassisBackdrop::Base GlassChassisBackdrop::base() const
{
    switch (glass.engine) {
    case GlassEngine::native:
        return Base::material;
    case GlassEngine::vibrancy:
        return Base::vibrancy;
    case GlassEngine::clearPane:
        return Base::nothing;
    }
    return Base::nothing;
}

Color GlassChassisBackdrop::baseColor() const
{
    // Without a blur of the desktop behind the window, a thin frosted wash keeps the slab
    // readable over busy backgrounds.
    switch (base()) {
    case Base::material:
        return isLight ? Color::gray(0.96, 0.32) : Color::gray(0.12, 0.32);
    case Base::vibrancy:
        return isLight ? Color::gray(0.93, 0.5) : Color::gray(0.1, 0.55);
    case Base::nothing:
        break;
    }
    return Color();
}

QList<ShapeLayer> GlassChassisBackdrop::overlays() const
{
    const double rim = glass.rim;
    return {
        ShapeLayer::fill(Color::gray(isLight ? 1 : 0, glass.slabTint)),
        ShapeLayer::fill(LinearGradient::evenly(UnitPoint::top, UnitPoint::center,
                                                {Color::gray(1, rim * 0.5), Color(), Color()}),
                         LayerBlend::plusLighter),
        ShapeLayer::strokeInside(
            LinearGradient::evenly(UnitPoint::top, UnitPoint::bottom,
                                   {Color(), Color(), Color::gray(0, rim * 0.22)}),
            1.2 * scale),
        ShapeLayer::strokeInside(GlassStyle::rim(!isLight, false),
                                 std::max(rim, 0.0) * 1.6 * scale),
    };
}

} // namespace fingora
