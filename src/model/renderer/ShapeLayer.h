#pragma once
// One layer of a key face or chassis: the shape filled, or stroked along the inside of its
// outline, with a colour or gradient, a blend mode and an opacity. Faces are built as lists of
// layers so the drawing rules can be checked without painting.

#include "model/renderer/Color.h"
#include "model/renderer/LinearGradient.h"
#include "model/renderer/RadialGradient.h"

#include <QList>

#include <optional>
#include <variant>

namespace fingora {

using ShapePaint = std::variant<Color, LinearGradient, RadialGradient>;

enum class LayerBlend {
    normal,
    // Adds the colours (clamped): a light that brightens what is under it.
    plusLighter,
    overlay,
};

struct ShapeLayer {
    enum class Kind {
        fill,
        // The shape inset by half the line width and stroked with that width, so the line
        // stays inside the outline.
        strokeInside,
    };
    Kind kind = Kind::fill;
    ShapePaint paint = Color();
    double lineWidth = 0;
    LayerBlend blend = LayerBlend::normal;
    double opacity = 1;

    static ShapeLayer fill(ShapePaint p, LayerBlend b = LayerBlend::normal, double opacity = 1)
    {
        return {Kind::fill, std::move(p), 0, b, opacity};
    }
    static ShapeLayer strokeInside(ShapePaint p, double width)
    {
        return {Kind::strokeInside, std::move(p), width, LayerBlend::normal, 1};
    }

    bool operator==(const ShapeLayer &) const = default;

    // A face part of the way (t, 0 to 1) from one list of layers to another built alike: colours,
    // gradient stops, line widths and opacities in between. None when the lists differ in their
    // number, kinds, blends or paints of layers.
    static std::optional<QList<ShapeLayer>> interpolated(
        const QList<ShapeLayer> &from, const QList<ShapeLayer> &to, double t);
};

} // namespace fingora
