#pragma once
// A radial gradient centred at a unit point of the shape it fills, with radii in points.

#include "model/renderer/LinearGradient.h"

#include <QRadialGradient>

namespace fingora {

struct RadialGradient {
    QPointF center;
    double startRadius = 0;
    double endRadius = 0;
    QList<GradientStop> stops;

    QRadialGradient toQGradient(const QRectF &rect) const;

    bool operator==(const RadialGradient &) const = default;
};

} // namespace fingora
