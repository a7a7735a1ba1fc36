#include "model/overlay/OverlayFit.h"

#include <algorithm>

namespace fingora::OverlayFit {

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
