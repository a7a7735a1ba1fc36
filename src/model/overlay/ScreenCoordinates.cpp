#include "model/overlay/ScreenCoordinates.h"

namespace fingora::ScreenCoordinates {

QRectF rectAXToNS(const QRectF &rect, double primaryHeight)
{
    return {rect.x(), primaryHeight - rect.y() - rect.height(), rect.width(), rect.height()};
}

QRectF rectNSToAX(const QRectF &rect, double primaryHeight)
{
    return rectAXToNS(rect, primaryHeight);
}

QPointF pointAXToNS(QPointF point, double primaryHeight)
{
    return {point.x(), primaryHeight - point.y()};
}

QPointF pointNSToAX(QPointF point, double primaryHeight)
{
    return pointAXToNS(point, primaryHeight);
}

} // namespace fingora::ScreenCoordinates
