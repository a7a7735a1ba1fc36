#include "model/renderer/RGBBackdrop.h"

#include <algorithm>
#include <cmath>

namespace fingora {

QList<QPair<double, Color>> RGBWave::stops() const
{
    QList<QPair<double, Color>> out;
    for (int i = 0; i <= 24; ++i) {
        const double hue = std::fmod(2.0 * i / 24.0, 1.0);
        out.append({i / 24.0, Color::fromHSB(hue, saturation(), brightness(), 1.0)});
    }
    return out;
}

double RGBWave::offset(double elapsed) const
{
    if (cycle <= 0 || elapsed <= 0)
        return -width;
    const double phase = std::fmod(elapsed, cycle) / cycle;
    return -width + phase * width;
}

double RGBBackdrop::cycle() const
{
    return 8.0 / std::max(speed, 0.1);
}

QString RGBBackdrop::identity(double width) const
{
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("rgbwave-%1-%2-%3-%4-%5")
        .arg(static_cast<long long>(width))
        .arg(speed)
        .arg(flag(isLight), flag(reduceMotion), flag(overlayOccluded));
}

} // namespace fingora
