#pragma once
// A linear gradient between two unit points of the shape it fills ((0, 0) top-left, (1, 1)
// bottom-right), so one value serves every size of key or chassis.

#include "model/renderer/Color.h"

#include <QLinearGradient>
#include <QList>
#include <QPointF>

namespace fingora {

struct GradientStop {
    double location = 0;
    Color color;
    bool operator==(const GradientStop &) const = default;
};

namespace UnitPoint {
inline constexpr QPointF topLeading{0, 0};
inline constexpr QPointF top{0.5, 0};
inline constexpr QPointF topTrailing{1, 0};
inline constexpr QPointF center{0.5, 0.5};
inline constexpr QPointF bottomLeading{0, 1};
inline constexpr QPointF bottom{0.5, 1};
} // namespace UnitPoint

struct LinearGradient {
    QPointF start;
    QPointF end;
    QList<GradientStop> stops;

    // Colours spaced evenly from the first location (0) to the last (1).
    static LinearGradient evenly(QPointF start, QPointF end, const QList<Color> &colors);

    // The same gradient for a shape whose bounding box is `rect`.
    QLinearGradient toQGradient(const QRectF &rect) const;
    // Every stop's opacity multiplied by `opacity`.
    LinearGradient withOpacity(double opacity) const;

    bool operator==(const LinearGradient &) const = default;
};

} // namespace fingora
