#include "ui/kit/Motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fingora {

namespace {

// A cubic Bézier timing curve through (0, 0), (x1, y1), (x2, y2), (1, 1), solved for x = t.
double bezier(double x1, double y1, double x2, double y2, double t)
{
    auto coord = [](double a, double b, double s) {
        return 3 * a * s * (1 - s) * (1 - s) + 3 * b * s * s * (1 - s) + s * s * s;
    };
    double lo = 0, hi = 1, s = t;
    for (int i = 0; i < 40; ++i) {
        s = (lo + hi) / 2;
        if (coord(x1, x2, s) < t)
            lo = s;
        else
            hi = s;
    }
    return coord(y1, y2, s);
}

// Displacement from rest of a unit spring released at distance 1 with no speed.
double springOffset(double response, double zeta, double t)
{
    const double w0 = 2 * std::numbers::pi / std::max(response, 1e-3);
    if (zeta < 1) {
        const double wd = w0 * std::sqrt(1 - zeta * zeta);
        return std::exp(-zeta * w0 * t) * (std::cos(wd * t) + zeta * w0 / wd * std::sin(wd * t));
    }
    return std::exp(-w0 * t) * (1 + w0 * t);
}

// The largest swing of that spring from `t` on: its decaying envelope.
double springReach(double response, double zeta, double t)
{
    const double w0 = 2 * std::numbers::pi / std::max(response, 1e-3);
    if (zeta < 1)
        return std::exp(-zeta * w0 * t) / std::sqrt(1 - zeta * zeta);
    return std::exp(-w0 * t) * (1 + w0 * t);
}

} // namespace

double Motion::progress(double t) const
{
    if (t <= 0)
        return 0;
    if (kind == Kind::spring)
        return 1 - springOffset(duration, dampingFraction, t);
    if (duration <= 0 || t >= duration)
        return 1;
    const double x = t / duration;
    switch (kind) {
    case Kind::easeIn:
        return bezier(0.42, 0, 1, 1, x);
    case Kind::easeOut:
        return bezier(0, 0, 0.58, 1, x);
    case Kind::easeInOut:
        return bezier(0.42, 0, 0.58, 1, x);
    default:
        return x;
    }
}

bool Motion::isSettled(double t) const
{
    if (kind != Kind::spring)
        return t >= duration;
    const double dt = 1.0 / 120;
    return std::abs(1 - progress(t)) < 1e-3 && std::abs(progress(t + dt) - progress(t)) < 1e-4;
}

bool Motion::isSettled(double t, double tolerance) const
{
    if (kind != Kind::spring)
        return t >= duration;
    return t > 0 && springReach(duration, dampingFraction, t) < tolerance;
}

} // namespace fingora
