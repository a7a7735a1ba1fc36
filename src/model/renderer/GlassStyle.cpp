#include "model/renderer/GlassStyle.h"

namespace fingora::GlassStyle {

LinearGradient rim(bool dark, bool pressed)
{
    const double top = (dark ? 0.92 : 1.0) * (pressed ? 1.0 : 0.9);
    return {UnitPoint::topTrailing,
            UnitPoint::bottomLeading,
            {{0, Color::gray(1, top)},
             {0.34, Color::gray(1, 0.18)},
             {0.68, Color::gray(1, dark ? 0.04 : 0.1)},
             {1, Color::gray(0, dark ? 0.2 : 0.1)}}};
}

LinearGradient sideWall(const Color &fill, bool dark)
{
    const Color shade = fill.saturationLevel() > 0.15 ? fill.darker(0.3) : fill.blackened(0.3);
    auto withAlpha = [](const Color &c, double a) {
        return Color(c.red(), c.green(), c.blue(), a * c.alpha());
    };
    return LinearGradient::evenly(UnitPoint::topTrailing, UnitPoint::bottomLeading,
                                  {withAlpha(fill, dark ? 0.7 : 0.78),
                                   withAlpha(shade, dark ? 0.92 : 0.85)});
}

} // namespace fingora::GlassStyle
