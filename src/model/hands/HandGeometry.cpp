#include "model/hands/HandGeometry.h"

#include "model/hands/HandRig.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace fingora {

namespace HandGeometry {

namespace {

QPointF centre(const HandJoint &j)
{
    return {j.x, j.y};
}

double length(QPointF p)
{
    return std::hypot(p.x(), p.y());
}

} // namespace

std::pair<QPointF, QPointF> tangentPts(const HandJoint &a, const HandJoint &b, double s)
{
    const QPointF d(b.x - a.x, b.y - a.y);
    double l = length(d);
    if (l <= 0.000001)
        l = 0.000001;
    const QPointF u = d / l;
    const double k = (b.r - a.r) / l;
    const double h = s * std::sqrt(std::max(1 - k * k, 0.0));
    const QPointF n(k * u.x() - u.y() * h, k * u.y() + u.x() * h);
    return {centre(a) + a.r * n, centre(b) + b.r * n};
}

std::array<QPointF, 2> tangentFromPoint(QPointF p, const HandJoint &c)
{
    const QPointF delta(p.x() - c.x, p.y() - c.y);
    double d = length(delta);
    if (d <= 0.000001)
        d = 0.000001;
    if (d > c.r) {
        const double theta = std::atan2(delta.y(), delta.x());
        const double alpha = std::acos(std::clamp(c.r / d, -1.0, 1.0));
        return {QPointF(c.x + c.r * std::cos(theta + alpha), c.y + c.r * std::sin(theta + alpha)),
            QPointF(c.x + c.r * std::cos(theta - alpha), c.y + c.r * std::sin(theta - alpha))};
    }
    return {centre(c), centre(c)};
}

QPointF nearTo(const std::array<QPointF, 2> &points, QPointF target)
{
    return length(points[0] - target) < length(points[1] - target) ? points[0] : points[1];
}

QPainterPath palmPath(const FingerMap &f, const HandTransform &tf)
{
    const auto wrist = f.constFind(QStringLiteral("wrist"));
    if (wrist == f.cend() || wrist->isEmpty())
        return {};
    const HandJoint w = wrist->first();

    QList<HandJoint> roots;
    for (const QString &name : HandRig::fingerOrder()) {
        const auto it = f.constFind(name);
        if (it != f.cend() && !it->isEmpty())
            roots.append(it->first());
    }
    std::stable_sort(roots.begin(), roots.end(),
        [](const HandJoint &a, const HandJoint &b) { return a.x < b.x; });
    if (roots.size() < 2)
        return {};

    const auto [l0, l1] = tangentPts(roots.first(), w, +1);
    const auto [r0, r1] = tangentPts(roots.last(), w, -1);
    QList<QPointF> outline {l0};
    for (qsizetype i = 0; i + 1 < roots.size(); ++i) {
        const HandJoint &a = roots[i];
        const HandJoint &b = roots[i + 1];
        const QPointF ab(b.x - a.x, b.y - a.y);
        const QPointF u = ab / std::max(length(ab), 0.000001);
        // The web between two fingers: the middle of the gap between their discs, moved
        // toward the wrist.
        const QPointF m((a.x + u.x() * a.r + b.x - u.x() * b.r) / 2,
            (a.y + u.y() * a.r + b.y - u.y() * b.r) / 2 + 20);
        outline.append(nearTo(tangentFromPoint(m, a), centre(b)));
        outline.append(m);
        outline.append(nearTo(tangentFromPoint(m, b), centre(a)));
    }
    outline.append(r0);

    QPainterPath path;
    path.moveTo(tf.point(outline.first().x(), outline.first().y()));
    for (qsizetype i = 1; i < outline.size(); ++i)
        path.lineTo(tf.point(outline[i].x(), outline[i].y()));
    const QPointF r1v = tf.point(r1.x(), r1.y());
    const QPointF l1v = tf.point(l1.x(), l1.y());
    path.lineTo(r1v);
    const QPointF c = tf.point(w.x, w.y);
    const double radius = tf.radius(w.r);
    const double start = std::atan2(r1v.y() - c.y(), r1v.x() - c.x());
    const double end = std::atan2(l1v.y() - c.y(), l1v.x() - c.x());
    double sweep = end - start;
    // Toward increasing angles in the y-down view, clockwise on screen.
    while (sweep < 0)
        sweep += 2 * std::numbers::pi;
    const double toDegrees = 180 / std::numbers::pi;
    // Qt counts angles the other way round and draws negative sweeps clockwise.
    path.arcTo(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), -start * toDegrees,
        -sweep * toDegrees);
    path.closeSubpath();
    return path;
}

QList<QPainterPath> capsuleShapes(const HandJoints &joints, const HandTransform &tf)
{
    QList<QPainterPath> out;
    QList<std::pair<QPointF, double>> circles;
    circles.reserve(joints.size());
    for (const HandJoint &j : joints) {
        const QPointF c = tf.point(j.x, j.y);
        const double r = tf.radius(j.r);
        circles.append({c, r});
        QPainterPath disc;
        disc.addEllipse(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
        out.append(disc);
    }
    for (qsizetype i = 0; i + 1 < circles.size(); ++i) {
        const auto [c0, r0] = circles[i];
        const auto [c1, r1] = circles[i + 1];
        const QPointF d = c1 - c0;
        double l = length(d);
        if (l <= 0.001)
            l = 0.001;
        const QPointF n = QPointF(-d.y(), d.x()) / l;
        QPainterPath quad;
        quad.addPolygon(QPolygonF {c0 + r0 * n, c1 + r1 * n, c1 - r1 * n, c0 - r0 * n});
        quad.closeSubpath();
        out.append(quad);
    }
    return out;
}

QRectF boundingBox(const QList<FingerMap> &hands)
{
    const double big = std::numeric_limits<double>::max();
    double minX = big;
    double minY = big;
    double maxX = -big;
    double maxY = -big;
    for (const FingerMap &f : hands) {
        for (const HandJoints &joints : f) {
            for (const HandJoint &j : joints) {
                minX = std::min(minX, j.x - j.r);
                maxX = std::max(maxX, j.x + j.r);
                minY = std::min(minY, j.y - j.r);
                maxY = std::max(maxY, j.y + j.r);
            }
        }
    }
    if (minX < maxX)
        return QRectF(minX, minY, maxX - minX, maxY - minY);
    return {};
}

const QStringList &zOrder()
{
    static const QStringList order = {QStringLiteral("thumb"), QStringLiteral("pinky"),
        QStringLiteral("ring"), QStringLiteral("middle"), QStringLiteral("index")};
    return order;
}

} // namespace HandGeometry

const QList<QPainterPath> *HandShapes::finger(const QString &name) const
{
    for (const auto &[n, shapes] : fingers) {
        if (n == name)
            return &shapes;
    }
    return nullptr;
}

HandShapes computeHandShapes(const FingerMap &f, const HandTransform &tf)
{
    HandShapes out;
    out.palm = HandGeometry::palmPath(f, tf);
    for (const QString &name : HandGeometry::zOrder()) {
        const auto it = f.constFind(name);
        if (it != f.cend())
            out.fingers.append({name, HandGeometry::capsuleShapes(*it, tf)});
    }
    return out;
}

RestGeometryCache &RestGeometryCache::shared()
{
    static RestGeometryCache cache;
    return cache;
}

const HandShapes &RestGeometryCache::shapes(
    const FingerMap &f, Hand side, bool showFunctionRow, bool showNumberRow, const RigTransform &tf)
{
    const auto text = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    const QString key = Hands::rawValue(side) + QLatin1Char('|') + text(showFunctionRow)
        + QLatin1Char('|') + text(showNumberRow) + QLatin1Char('|')
        + QString::number(tf.kbScale, 'g', 17) + QLatin1Char('|')
        + QString::number(tf.appA.x(), 'g', 17) + QLatin1Char(',')
        + QString::number(tf.appA.y(), 'g', 17) + QLatin1Char('|')
        + QString::number(HandRig::libraryGeneration());
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->first == key) {
            m_entries.splice(m_entries.begin(), m_entries, it);
            return m_entries.front().second;
        }
    }
    m_entries.emplace_front(key, computeHandShapes(f, tf));
    if (m_entries.size() > capacity)
        m_entries.pop_back();
    return m_entries.front().second;
}

} // namespace fingora
