#include "model/renderer/MetalStyle.h"

namespace fingora::MetalStyle {

LinearGradient topFace(const Color &c, bool pressed, double gloss)
{
    if (pressed) {
        return LinearGradient::evenly(UnitPoint::topTrailing, UnitPoint::bottomLeading,
                                      {c.lighter(gloss * 0.05), c.dim(0.04), c.dim(0.12)});
    }
    return {UnitPoint::topTrailing,
            UnitPoint::bottomLeading,
            {{0, c.lighter(gloss * 0.24)}, {0.3, c.lighter(gloss * 0.12)}, {0.66, c}, {1, c.dim(0.08)}}};
}

LinearGradient bevel(const Color &c, bool pressed)
{
    return LinearGradient::evenly(UnitPoint::topTrailing, UnitPoint::bottomLeading,
                                  {Color::gray(1, pressed ? 0.16 : 0.62), c.dim(pressed ? 0.2 : 0.18)});
}

} // namespace fingora::MetalStyle
