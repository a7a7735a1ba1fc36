#pragma once
// A rectangle rounded only at the chosen corners (top meaning the smaller y), as some previews
// draw it: a menu bar rounded at the top, a tab rounded on one side.

#include <QPainterPath>
#include <QRectF>

namespace fingora {

enum class RectCorner : int { topLeft = 1, topRight = 2, bottomLeft = 4, bottomRight = 8 };

struct RectCornerShape {
    static constexpr int allCorners = 15;

    double radius = 0;
    int corners = 0; // RectCorner bits

    QPainterPath path(const QRectF &rect) const;
};

} // namespace fingora
