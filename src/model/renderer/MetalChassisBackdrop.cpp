#include "model/renderer/MetalChassisBackdrop.h"

#include <algorithm>

namespace fingora {

namespace {

LinearGradient topToBottom(const QList<Color> &colors)
{
    return LinearGradient::evenly(UnitPoint::top, UnitPoint::bottom, colors);
}

QList<Color> grays(std::initializer_list<double> levels)
{
    QList<Color> out;
    for (double w : levels)
        out.append(Color::gray(w));
    return out;
}

} // namespace

LinearGradient MetalChassisBackdrop::brushedGradient(bool isLight)
{
    static const double locations[] = {0, 0.08, 0.26, 0.46, 0.56, 0.62, 0.78, 0.9, 1};
    static const double factors[] = {0.8, 0.97, 0.7, 0.5, 0.38, 0.45, 0.72, 0.9, 0.58};
    const double k = isLight ? 1.0 : 0.62;
    LinearGradient g{QPointF(0.66, 0), QPointF(0.34, 1), {}};
    for (int i = 0; i < 9; ++i)
        g.stops.append({locations[i], Color::gray(factors[i] * k)});
    return g;
}

LinearGradient MetalChassisBackdrop::bezelGradient(bool isLight, bool metal)
{
    if (metal)
        return brushedGradient(isLight);
    return isLight ? topToBottom(grays({0.995, 0.97, 0.95}))
                   : topToBottom(grays({0.6076, 0.5456, 0.496}));
}

LinearGradient MetalChassisBackdrop::chamferGradient(bool metal)
{
    if (metal) {
        return LinearGradient::evenly(UnitPoint::topTrailing, UnitPoint::bottomLeading,
                                      {Color::gray(1, 0.9), Color::gray(1, 0.25), Color::gray(0, 0.5)});
    }
    return LinearGradient::evenly(UnitPoint::topTrailing, UnitPoint::bottomLeading,
                                  {Color::gray(1, 0.75), Color::gray(1, 0.18), Color::gray(0, 0.14)});
}

LinearGradient MetalChassisBackdrop::lipGradient(bool isLight, bool metal)
{
    if (metal) {
        return isLight ? topToBottom(grays({0.74, 0.58, 0.48}))
                       : topToBottom(grays({0.4588, 0.3596, 0.2976}));
    }
    return isLight ? topToBottom(grays({0.975, 0.95, 0.935}))
                   : topToBottom(grays({0.558, 0.496, 0.4588}));
}

double MetalChassisBackdrop::plateRadius() const
{
    return std::max(frameRadius() - 11 * scale, 2.0);
}

LinearGradient MetalChassisBackdrop::plateGradient() const
{
    const bool metalFrame = frameStyle == KeyboardFrameStyle::metal;
    if (plateTint) {
        const Color &t = *plateTint;
        const LinearGradient tintedLight = topToBottom({t.lighter(0.22), t.lighter(0.12)});
        const LinearGradient tintedDark = topToBottom({t.dim(0.36), t.dim(0.5)});
        switch (backPanel) {
        case BackPanelStyle::metal:
            return brushedGradient(isLight);
        case BackPanelStyle::light:
            return tintedLight;
        case BackPanelStyle::dark:
            return tintedDark;
        case BackPanelStyle::automatic:
            if (plateTintExact)
                return topToBottom({t.lighter(0.05), t.dim(0.1)});
            return isLight ? tintedLight : tintedDark;
        }
    }
    const LinearGradient lightPlate = isLight ? topToBottom(grays({0.995, 0.965}))
                                              : topToBottom(grays({0.97, 0.89}));
    const LinearGradient darkPlate = topToBottom(grays({0.16, 0.08}));
    switch (backPanel) {
    case BackPanelStyle::metal:
        return brushedGradient(isLight);
    case BackPanelStyle::light:
        return lightPlate;
    case BackPanelStyle::dark:
        return darkPlate;
    case BackPanelStyle::automatic:
        break;
    }
    if (metalFrame)
        return brushedGradient(isLight);
    return isLight ? lightPlate : darkPlate;
}

double MetalChassisBackdrop::plateEdgeShade() const
{
    if (plateTint)
        return 0.2;
    if (backPanel == BackPanelStyle::dark)
        return 0.4;
    if (backPanel == BackPanelStyle::automatic && frameStyle != KeyboardFrameStyle::metal
        && !isLight)
        return 0.4;
    return 0.2;
}

QList<ShapeLayer> MetalChassisBackdrop::lipLayers() const
{
    if (!hasFrame())
        return {};
    return {ShapeLayer::fill(lipGradient(isLight, frameStyle == KeyboardFrameStyle::metal))};
}

QList<ShapeLayer> MetalChassisBackdrop::frameLayers() const
{
    if (!hasFrame())
        return {};
    const bool metal = frameStyle == KeyboardFrameStyle::metal;
    QList<ShapeLayer> layers{ShapeLayer::fill(bezelGradient(isLight, metal))};
    if (metalTint)
        layers.append(ShapeLayer::fill(*metalTint, LayerBlend::overlay, 0.6));
    layers.append(ShapeLayer::strokeInside(chamferGradient(metal), 1.4 * scale));
    return layers;
}

QList<ShapeLayer> MetalChassisBackdrop::plateLayers() const
{
    QList<ShapeLayer> layers{ShapeLayer::fill(plateGradient())};
    if (plateTint && backPanel == BackPanelStyle::metal)
        layers.append(ShapeLayer::fill(*plateTint, LayerBlend::overlay, 0.55));
    layers.append(ShapeLayer::strokeInside(Color::gray(0, plateEdgeShade()), scale));
    return layers;
}

MetalChassisBackdrop::Shadow MetalChassisBackdrop::shadow() const
{
    return {Color::gray(0, hasFrame() ? 0.3 : 0.0), 10 * scale, -2 * scale, 6 * scale};
}

} // namespace fingora
