#include "model/renderer/BuyKeyPalette.h"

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

} // namespace fingora::BuyKeyPalette
