#include "model/renderer/BuyKeyPalette.h"

#include <algorithm>
#include <cmath>

namespace fingora::BuyKeyPalette {

LinearGradient face(bool isHovered, bool isPressed)
{
    const std::array<Color, 3> &c = isPressed ? pressed : (isHovered ? hover : rest);
    return {UnitPoint::topTrailing, UnitPoint::bottomLeading, {{0, c[0]}, {0.55, c[1]}, {1, c[2]}}};
}

LinearGradient rim(bool isHovered, bool isPressed)
{
    const double top = isPressed ? 0.25 : (isHovered ? 0.65 : 0.45);
    return LinearGradient::evenly(UnitPoint::topTrailing, UnitPoint::center,
                                  {Color::gray(1, top), Color::gray(1, 0)});
}

Geometry geometry(const BuyKeyInteraction &i, double s)
{
    const bool lift = i.hovered && !i.pressed;
    Geometry g;
    g.faceDy = i.pressed ? 3 * s : (lift ? -2 * s : 0);
    g.wallOffset = QPointF(i.pressed ? 0 : -s, 3 * s);
    g.shadowColor = Color::gray(0, i.pressed ? 0.35 : 0.45);
    if (i.pressed) {
        g.shadowRadius = s;
        g.shadowOffset = QPointF(0, s);
    } else if (lift) {
        g.shadowRadius = 6 * s;
        g.shadowOffset = QPointF(-2 * s, 8 * s);
    } else {
        g.shadowRadius = 4 * s;
        g.shadowOffset = QPointF(-2 * s, 5 * s);
    }
    g.innerShadowColor = Color(0.31, 0.07, 0.02, i.pressed ? 0.5 : 0);
    g.innerShadowRadius = 2.5 * s;
    g.innerShadowDy = 2 * s;
    g.rimWidth = s;
    g.spacing = 7 * s;
    return g;
}

Look look(const BuyKeyInteraction &i, double s)
{
    const bool lift = i.hovered && !i.pressed;
    return {geometry(i, s), face(lift, i.pressed), rim(lift, i.pressed)};
}

namespace {

double lerp(double a, double b, double t)
{
    return std::lerp(a, b, t);
}

QPointF lerp(QPointF a, QPointF b, double t)
{
    return {std::lerp(a.x(), b.x(), t), std::lerp(a.y(), b.y(), t)};
}

// The keycap's gradients share their stop count from state to state; stops are paired in order.
LinearGradient lerp(const LinearGradient &a, const LinearGradient &b, double t)
{
    if (a.stops.size() != b.stops.size())
        return t < 0.5 ? a : b;
    LinearGradient g {lerp(a.start, b.start, t), lerp(a.end, b.end, t), {}};
    for (qsizetype k = 0; k < a.stops.size(); ++k) {
        g.stops.append({lerp(a.stops[k].location, b.stops[k].location, t),
            a.stops[k].color.blended(b.stops[k].color, t)});
    }
    return g;
}

} // namespace

Look mix(const Look &from, const Look &to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    if (t <= 0)
        return from;
    if (t >= 1)
        return to;
    const Geometry &a = from.geometry;
    const Geometry &b = to.geometry;
    Geometry g;
    g.faceDy = lerp(a.faceDy, b.faceDy, t);
    g.wallOffset = lerp(a.wallOffset, b.wallOffset, t);
    g.shadowColor = a.shadowColor.blended(b.shadowColor, t);
    g.shadowRadius = lerp(a.shadowRadius, b.shadowRadius, t);
    g.shadowOffset = lerp(a.shadowOffset, b.shadowOffset, t);
    g.innerShadowColor = a.innerShadowColor.blended(b.innerShadowColor, t);
    g.innerShadowRadius = lerp(a.innerShadowRadius, b.innerShadowRadius, t);
    g.innerShadowDy = lerp(a.innerShadowDy, b.innerShadowDy, t);
    g.rimWidth = lerp(a.rimWidth, b.rimWidth, t);
    g.spacing = lerp(a.spacing, b.spacing, t);
    return {g, lerp(from.face, to.face, t), lerp(from.rim, to.rim, t)};
}

} // namespace fingora::BuyKeyPalette
