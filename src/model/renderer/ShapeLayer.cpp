#include "model/renderer/ShapeLayer.h"

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

// The colour a list of stops gives at `location`, as a gradient spreads it: the nearest stop's
// beyond the ends, mixed between the two stops around it elsewhere.
Color colorAt(const QList<GradientStop> &stops, double location)
{
    if (location <= stops.first().location)
        return stops.first().color;
    for (qsizetype i = 1; i < stops.size(); ++i) {
        const GradientStop &a = stops[i - 1];
        const GradientStop &b = stops[i];
        if (location <= b.location) {
            const double span = b.location - a.location;
            return span > 0 ? a.color.blended(b.color, (location - a.location) / span) : b.color;
        }
    }
    return stops.last().color;
}

// Stops between two lists: alike lists mix stop by stop; lists that differ in their number or
// places of stops are both read at every place either has a stop, and those colours mixed.
std::optional<QList<GradientStop>> mixStops(
    const QList<GradientStop> &a, const QList<GradientStop> &b, double t)
{
    if (a.isEmpty() || b.isEmpty())
        return a.size() == b.size() ? std::optional(QList<GradientStop>()) : std::nullopt;
    QList<GradientStop> out;
    if (a.size() == b.size()) {
        out.reserve(a.size());
        for (qsizetype i = 0; i < a.size(); ++i)
            out.append({std::lerp(a[i].location, b[i].location, t), a[i].color.blended(b[i].color, t)});
        return out;
    }
    QList<double> places;
    for (const auto *list : {&a, &b}) {
        for (const GradientStop &stop : *list)
            places.append(stop.location);
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    for (const double at : places)
        out.append({at, colorAt(a, at).blended(colorAt(b, at), t)});
    return out;
}

QPointF mixPoint(QPointF a, QPointF b, double t)
{
    return {std::lerp(a.x(), b.x(), t), std::lerp(a.y(), b.y(), t)};
}

std::optional<ShapePaint> mixPaint(const ShapePaint &a, const ShapePaint &b, double t)
{
    if (a.index() != b.index())
        return std::nullopt;
    if (const auto *ca = std::get_if<Color>(&a))
        return ShapePaint(ca->blended(std::get<Color>(b), t));
    if (const auto *la = std::get_if<LinearGradient>(&a)) {
        const auto &lb = std::get<LinearGradient>(b);
        const auto stops = mixStops(la->stops, lb.stops, t);
        if (!stops)
            return std::nullopt;
        return ShapePaint(LinearGradient {
            mixPoint(la->start, lb.start, t), mixPoint(la->end, lb.end, t), *stops});
    }
    const auto &ra = std::get<RadialGradient>(a);
    const auto &rb = std::get<RadialGradient>(b);
    const auto stops = mixStops(ra.stops, rb.stops, t);
    if (!stops)
        return std::nullopt;
    return ShapePaint(RadialGradient {mixPoint(ra.center, rb.center, t),
        std::lerp(ra.startRadius, rb.startRadius, t), std::lerp(ra.endRadius, rb.endRadius, t),
        *stops});
}

} // namespace

std::optional<QList<ShapeLayer>> ShapeLayer::interpolated(
    const QList<ShapeLayer> &from, const QList<ShapeLayer> &to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    if (from.size() != to.size())
        return std::nullopt;
    QList<ShapeLayer> out;
    out.reserve(to.size());
    for (qsizetype i = 0; i < to.size(); ++i) {
        const ShapeLayer &a = from[i];
        const ShapeLayer &b = to[i];
        if (a.kind != b.kind || a.blend != b.blend)
            return std::nullopt;
        auto paint = mixPaint(a.paint, b.paint, t);
        if (!paint)
            return std::nullopt;
        out.append({b.kind, std::move(*paint), std::lerp(a.lineWidth, b.lineWidth, t), b.blend,
            std::lerp(a.opacity, b.opacity, t)});
    }
    return out;
}

} // namespace fingora
