#pragma once
// The outlines of one hand built from its joints: the palm (a path round the finger roots and
// under the wrist disc) and, per finger, one disc per joint and one quadrilateral per bone. A
// hand is drawn as the union of these shapes. Also the box round several hands in art units.

#include "model/hands/HandPose.h"
#include "model/hands/HandTransform.h"
#include "model/keymodel/Finger.h"

#include <QList>
#include <QPainterPath>
#include <QString>

#include <array>
#include <list>
#include <utility>

namespace fingora {

namespace HandGeometry {

QPainterPath palmPath(const FingerMap &f, const HandTransform &tf);
// Discs in joint order, then quadrilaterals in bone order; nothing for no joints.
QList<QPainterPath> capsuleShapes(const HandJoints &joints, const HandTransform &tf);
// In art units; the zero rectangle when no joint spans any width.
QRectF boundingBox(const QList<FingerMap> &hands);
// The touch points of the outer tangent of two circles on the side s (+1 or -1).
std::pair<QPointF, QPointF> tangentPts(const HandJoint &a, const HandJoint &b, double s);
// The two points of circle c that tangents from p touch; the centre twice when p is inside.
std::array<QPointF, 2> tangentFromPoint(QPointF p, const HandJoint &c);
// The first point when it lies strictly nearer to `target` than the second, else the second.
QPointF nearTo(const std::array<QPointF, 2> &points, QPointF target);

// The drawing order of the fingers: the thumb first, so the others lie over it.
const QStringList &zOrder();

} // namespace HandGeometry

// One hand's shapes, fingers in the drawing order.
struct HandShapes {
    QPainterPath palm;
    QList<std::pair<QString, QList<QPainterPath>>> fingers;

    const QList<QPainterPath> *finger(const QString &name) const;
};

HandShapes computeHandShapes(const FingerMap &f, const HandTransform &tf);

// The shapes of resting hands, which are drawn over and over unchanged. Keyed by side, the
// keyboard rows shown, the scale and the anchor; only the few most recent keys are kept, so
// resizing the keyboard step by step does not grow it without end.
class RestGeometryCache {
public:
    static constexpr std::size_t capacity = 8;

    static RestGeometryCache &shared();

    const HandShapes &shapes(const FingerMap &f, Hand side, bool showFunctionRow,
        bool showNumberRow, const RigTransform &tf);
    std::size_t size() const { return m_entries.size(); }
    void clear() { m_entries.clear(); }

private:
    // Most recent first.
    std::list<std::pair<QString, HandShapes>> m_entries;
};

} // namespace fingora
