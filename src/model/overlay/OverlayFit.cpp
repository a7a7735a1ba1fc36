#include "model/overlay/OverlayFit.h"

#include <algorithm>
#include <cmath>

namespace fingora::OverlayFit {

namespace {

// Half a pixel: the panel's size is whole pixels, the work area may not be.
constexpr double tolerance = 0.5;

} // namespace

double largestScale(QSizeF size, double scale, QSizeF area)
{
    if (!(size.width() > 0 && size.height() > 0 && scale > 0))
        return scale;
    const double ratio = std::min(area.width() / size.width(), area.height() / size.height());
    // Whole percent, down: a hair over would round a pixel over the edge.
    return std::floor(scale * ratio * 100 + 1e-9) / 100;
}

bool fits(QSizeF size, QSizeF area)
{
    return size.width() <= area.width() + tolerance && size.height() <= area.height() + tolerance;
}

QPointF keptInside(
    QPointF origin, QSizeF size, const std::optional<QRectF> &body, const QRectF &visible)
{
    // In NS a QRectF's top() is its lower edge on screen.
    double x = std::min(origin.x(), visible.right() - size.width());
    x = std::max(x, visible.left());

    // How far above the panel's lower edge the keys end.
    double keysFromBottom = 0;
    if (body) {
        const QRectF keys = body->intersected(QRectF(QPointF(0, 0), size));
        if (keys.width() > 0 && keys.height() > 0)
            keysFromBottom = size.height() - keys.bottom();
    }
    double y = std::max(origin.y(), visible.top() - keysFromBottom);
    y = std::min(y, visible.bottom() - size.height());
    return {x, y};
}

} // namespace fingora::OverlayFit
