#pragma once
// The outlines keys are drawn in: rounded rectangles with circular or continuous (squircle)
// corners, capsules, and the L-shaped ISO Enter key. Every outline can be inset, so a face can
// stroke its border from the inside.

#include "model/renderer/EnterKeyShape.h"

#include <QPainterPath>
#include <QRectF>

#include <variant>

namespace fingora {

struct RoundedKeyShape {
    double radius = 0;
    // Continuous curvature corners (a squircle) rather than circular arcs.
    bool continuous = false;

    bool operator==(const RoundedKeyShape &) const = default;
};

using KeyShape = std::variant<RoundedKeyShape, EnterKeyShape>;

namespace KeyShapes {

// A rounded rectangle; the radius is limited to half the shorter side.
QPainterPath roundedRect(const QRectF &rect, double radius, bool continuous);
// Fully rounded ends.
QPainterPath capsule(const QRectF &rect);
// The outline of `shape` in `rect`, moved inside it by `inset` on every side.
QPainterPath path(const KeyShape &shape, const QRectF &rect, double inset = 0);

} // namespace KeyShapes

} // namespace fingora
