#include "model/renderer/RadialGradient.h"

#include <algorithm>

namespace fingora {

QRadialGradient RadialGradient::toQGradient(const QRectF &rect) const
{
    const QPointF c(rect.left() + center.x() * rect.width(),
                    rect.top() + center.y() * rect.height());
    const double outer = std::max(endRadius, 1e-6);
    QRadialGradient q(c, outer, c, 0);
    // Stops between the start and the end radius: rescale onto 0...1 of the outer radius.
    const double inner = std::clamp(startRadius / outer, 0.0, 1.0);
    for (const GradientStop &s : stops)
        q.setColorAt(std::clamp(inner + s.location * (1 - inner), 0.0, 1.0), s.color.toQColor());
    return q;
}

} // namespace fingora
