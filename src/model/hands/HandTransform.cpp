#include "model/hands/HandTransform.h"

#include "model/hands/HandRig.h"

#include <algorithm>

namespace fingora {

double RigTransform::k() const
{
    return kbScale * HandRig::pointsPerUnit;
}

QPointF RigTransform::point(double x, double y) const
{
    return {appA.x() + (x - HandRig::anchorX) * k(), appA.y() + (y - HandRig::anchorY) * k()};
}

double RigTransform::radius(double r) const
{
    return r * k();
}

FitHandTransform FitHandTransform::fit(const QRectF &bbox, const QSizeF &size, double padding)
{
    const double availW = std::max(size.width() - 2 * padding, 1.0);
    const double availH = std::max(size.height() - 2 * padding, 1.0);
    const double sx = availW / std::max(bbox.width(), 1.0);
    const double sy = bbox.height() > 1 ? availH / bbox.height() : availH;
    const double s = std::min(sx, sy);
    return FitHandTransform(s,
        QPointF(padding + (availW - s * bbox.width()) / 2 - s * bbox.left(),
            padding + (availH - s * bbox.height()) / 2 - s * bbox.top()));
}

QPointF FitHandTransform::point(double x, double y) const
{
    return {x * scale + offset.x(), y * scale + offset.y()};
}

double FitHandTransform::radius(double r) const
{
    return r * scale;
}

} // namespace fingora
