#pragma once
// The outline of the product's bolt mark: a closed six-point polygon stretched over the
// rectangle it is given.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <array>

namespace fingora {

struct FingoraBoltShape {
    // The corners as fractions of the rectangle, x from its left and y from its top edge.
    static constexpr std::array<QPointF, 6> corners = {QPointF(0.71, 0), QPointF(0.567, 0.41),
        QPointF(1.0, 0.41), QPointF(0.286, 1.0), QPointF(0.452, 0.584), QPointF(0, 0.584)};

    // The closed polygon through the corners in `rect`, filled by the non-zero winding rule.
    static QPainterPath path(const QRectF &rect);
};

} // namespace fingora
