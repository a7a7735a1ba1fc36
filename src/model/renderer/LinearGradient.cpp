#include "model/renderer/LinearGradient.h"

namespace fingora {

LinearGradient LinearGradient::evenly(QPointF start, QPointF end, const QList<Color> &colors)
{
    LinearGradient g{start, end, {}};
    const qsizetype n = colors.size();
    for (qsizetype i = 0; i < n; ++i)
        g.stops.append({n > 1 ? double(i) / double(n - 1) : 0.0, colors[i]});
    return g;
}

QLinearGradient LinearGradient::toQGradient(const QRectF &rect) const
{
    auto at = [&](QPointF u) {
        return QPointF(rect.left() + u.x() * rect.width(), rect.top() + u.y() * rect.height());
    };
    QLinearGradient q(at(start), at(end));
    for (const GradientStop &s : stops)
        q.setColorAt(qBound(0.0, s.location, 1.0), s.color.toQColor());
    return q;
}

LinearGradient LinearGradient::withOpacity(double opacity) const
{
    LinearGradient g = *this;
    for (GradientStop &s : g.stops)
        s.color = Color(s.color.red(), s.color.green(), s.color.blue(), s.color.alpha() * opacity);
    return g;
}

} // namespace fingora
