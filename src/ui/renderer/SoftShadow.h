#pragma once
// A soft drop shadow under a shape: the shape blurred by a radius in one colour.

#include "model/renderer/Color.h"

#include <QPainter>
#include <QPainterPath>

namespace fingora::SoftShadow {

void paint(QPainter &painter, const QPainterPath &shape, const Color &color, double radius);

} // namespace fingora::SoftShadow
