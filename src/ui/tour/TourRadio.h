#pragma once
// The tour's round selection mark, 22 × 22: a white disc in an accent circle when selected, a
// white circle with a muted ring when not.

class QPainter;
class QPointF;

namespace fingora::TourRadio {

inline constexpr double size = 22;
void paint(QPainter &p, const QPointF &topLeft, bool selected);

} // namespace fingora::TourRadio
