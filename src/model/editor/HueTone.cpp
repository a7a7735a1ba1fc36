#include "model/editor/HueTone.h"

#include <algorithm>
#include <cmath>

namespace fingora::HueTone {

namespace {

constexpr double kThumb = 16;
// Below this a colour counts as gray on the tone bar.
constexpr double kGraySaturation = 0.05;
// Below this the hue bar lifts a colour to a clear one.
constexpr double kDullSaturation = 0.15;

} // namespace

double clampedPosition(double position)
{
    if (std::isnan(position) || position < 0)
        return 0;
    return std::min(position, 1.0);
}

double trackFraction(double x, double width)
{
    return clampedPosition((x - kThumb / 2) / std::max(width - kThumb, 1.0));
}

double huePosition(const Color::Hsb &hsb)
{
    return hsb.hue;
}

Color hueChange(const Color::Hsb &hsb, double t)
{
    const bool dull = hsb.saturation < kDullSaturation;
    const double saturation = dull ? 0.75 : hsb.saturation;
    const double brightness = dull && hsb.brightness <= 0.75 ? 0.75 : hsb.brightness;
    return Color::fromHSB(t, saturation, brightness, 1.0);
}

double tonePosition(const Color::Hsb &hsb)
{
    if (hsb.brightness < 0.999)
        return hsb.brightness / 2;
    return 0.5 + (1 - hsb.saturation) / 2;
}

Color toneChange(const Color::Hsb &hsb, double t)
{
    const bool gray = hsb.saturation < kGraySaturation;
    if (t < 0.5)
        return Color::fromHSB(hsb.hue, gray ? 0 : 1, 2 * t, 1.0);
    return Color::fromHSB(hsb.hue, gray ? 0 : 1 - 2 * (t - 0.5), 1, 1.0);
}

ToneDrag::ToneDrag(const Color &start)
    : m_start(start.hsb())
{
}

Color ToneDrag::change(double t) const
{
    return toneChange(m_start, t);
}

} // namespace fingora::HueTone
