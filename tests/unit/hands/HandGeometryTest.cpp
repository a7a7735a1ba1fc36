// The outlines built from a hand's joints and the box that fits hands into a view.

#include "model/hands/HandGeometry.h"
#include "model/hands/HandRig.h"

#include <gtest/gtest.h>

#include <QLineF>

#include <cmath>

using namespace fingora;

namespace {

const FitHandTransform identity(1, QPointF(0, 0));

FingerMap handWithRoots(const QList<HandJoint> &roots, HandJoint wrist = {500, 900, 100})
{
    static const QStringList names = HandRig::fingerOrder();
    FingerMap f {{QStringLiteral("wrist"), {wrist}}};
    for (qsizetype i = 0; i < roots.size(); ++i)
        f.insert(names[i], {roots[i], {roots[i].x, roots[i].y - 200, 20}});
    return f;
}

bool finite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// Distinct points the palm outline passes through before its closing arc (the arc begins a
// hair from the wrist's tangent point).
int outlinePoints(const QPainterPath &path)
{
    int n = 0;
    QPointF last(-1e9, -1e9);
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        if (e.type == QPainterPath::CurveToElement)
            break;
        const QPointF p(e.x, e.y);
        if (QLineF(p, last).length() > 0.1)
            ++n;
        last = p;
    }
    return n;
}

} // namespace

TEST(HandGeometry, PalmNeedsAWristAndTwoFingerRoots)
{
    EXPECT_TRUE(HandGeometry::palmPath({}, identity).isEmpty());
    FingerMap noWrist = handWithRoots({{400, 600, 30}, {500, 600, 30}});
    noWrist.remove(QStringLiteral("wrist"));
    EXPECT_TRUE(HandGeometry::palmPath(noWrist, identity).isEmpty());
    FingerMap emptyWrist = handWithRoots({{400, 600, 30}, {500, 600, 30}});
    emptyWrist[QStringLiteral("wrist")] = {};
    EXPECT_TRUE(HandGeometry::palmPath(emptyWrist, identity).isEmpty());
    EXPECT_TRUE(HandGeometry::palmPath(handWithRoots({{400, 600, 30}}), identity).isEmpty());

    // Two roots: first tangent point, one web (three points), last tangent point, the wrist's
    // tangent point; five roots: four webs.
    EXPECT_EQ(outlinePoints(HandGeometry::palmPath(
                  handWithRoots({{400, 600, 30}, {500, 600, 30}}), identity)),
        1 + 3 + 1 + 1);
    const FingerMap five = handWithRoots(
        {{300, 600, 30}, {400, 590, 30}, {500, 585, 30}, {600, 590, 30}, {700, 700, 35}});
    const QPainterPath palm = HandGeometry::palmPath(five, identity);
    EXPECT_EQ(outlinePoints(palm), 1 + 4 * 3 + 1 + 1);
    // The closing arc runs under the wrist disc.
    EXPECT_NEAR(palm.boundingRect().bottom(), 1000, 1);
}

TEST(HandGeometry, TangentsSurviveDegenerateCircles)
{
    // Coincident centres, and a radius difference larger than the distance (|k| > 1).
    const auto [a, b] = HandGeometry::tangentPts({10, 10, 5}, {10, 10, 5}, 1);
    EXPECT_TRUE(finite(a) && finite(b));
    const auto [c, d] = HandGeometry::tangentPts({0, 0, 50}, {10, 0, 5}, -1);
    EXPECT_TRUE(finite(c) && finite(d));
    // Equal radii: the touch points lie one radius off the line of centres.
    const auto [e, f] = HandGeometry::tangentPts({0, 0, 10}, {100, 0, 10}, 1);
    EXPECT_NEAR(std::abs(e.y()), 10, 1e-9);
    EXPECT_NEAR(std::abs(f.y()), 10, 1e-9);

    // From inside a disc both tangent points are its centre.
    const auto inside = HandGeometry::tangentFromPoint(QPointF(1, 1), {0, 0, 10});
    EXPECT_EQ(inside[0], QPointF(0, 0));
    EXPECT_EQ(inside[1], QPointF(0, 0));
    const auto outside = HandGeometry::tangentFromPoint(QPointF(20, 0), {0, 0, 10});
    EXPECT_NEAR(std::hypot(outside[0].x(), outside[0].y()), 10, 1e-9);

    EXPECT_EQ(HandGeometry::nearTo({QPointF(0, 0), QPointF(10, 0)}, QPointF(1, 0)), QPointF(0, 0));
    EXPECT_EQ(HandGeometry::nearTo({QPointF(0, 0), QPointF(10, 0)}, QPointF(5, 0)), QPointF(10, 0))
        << "a tie gives the second";
}

TEST(HandGeometry, CapsulesHaveADiscPerJointAndAQuadPerBone)
{
    EXPECT_EQ(HandGeometry::capsuleShapes({{0, 0, 5}}, identity).size(), 1);
    const auto three = HandGeometry::capsuleShapes({{0, 0, 5}, {0, 50, 5}, {0, 90, 4}}, identity);
    EXPECT_EQ(three.size(), 5);
    const auto same = HandGeometry::capsuleShapes({{3, 3, 5}, {3, 3, 5}}, identity);
    ASSERT_EQ(same.size(), 3);
    const QRectF quad = same.last().boundingRect();
    EXPECT_TRUE(std::isfinite(quad.width()) && std::isfinite(quad.height()));
}

TEST(HandGeometry, BoxAndFit)
{
    EXPECT_EQ(HandGeometry::boundingBox({}), QRectF());
    EXPECT_EQ(
        HandGeometry::boundingBox({FingerMap {{QStringLiteral("index"), {{5, 5, 0}}}}}), QRectF())
        << "no width";
    const QRectF box = HandGeometry::boundingBox({FingerMap {
        {QStringLiteral("index"), {{100, 100, 10}}}, {QStringLiteral("wrist"), {{300, 400, 50}}}}});
    EXPECT_EQ(box, QRectF(90, 90, 260, 360));

    const FitHandTransform fit = FitHandTransform::fit(QRectF(0, 0, 100, 50), QSizeF(220, 220), 10);
    EXPECT_DOUBLE_EQ(fit.scale, 2);
    EXPECT_EQ(fit.point(0, 0), QPointF(10, 60)) << "centred vertically";
    // A box narrower than one unit counts as one; a view smaller than its padding uses one unit.
    EXPECT_DOUBLE_EQ(FitHandTransform::fit(QRectF(0, 0, 0.2, 0.5), QSizeF(50, 50), 5).scale, 40);
    EXPECT_DOUBLE_EQ(FitHandTransform::fit(QRectF(0, 0, 10, 10), QSizeF(4, 4), 5).scale, 0.1);
}

TEST(HandGeometry, RestOutlinesAreCachedPerSideRowsScaleAndAnchorAndTheCacheStaysSmall)
{
    RestGeometryCache cache;
    const FingerMap hand = handWithRoots({{400, 600, 30}, {500, 600, 30}});
    const RigTransform tf(QPointF(132, 170), 1);
    const HandShapes *first = &cache.shapes(hand, Hand::left, true, true, tf);
    EXPECT_EQ(&cache.shapes(hand, Hand::left, true, true, tf), first);
    EXPECT_EQ(cache.size(), 1u);
    cache.shapes(hand, Hand::left, false, true, tf);
    cache.shapes(hand, Hand::left, true, true, RigTransform(QPointF(132, 170), 0.9));
    EXPECT_EQ(cache.size(), 3u);

    // Resizing the keyboard step by step keeps only the latest few outlines.
    for (int step = 0; step < 40; ++step)
        cache.shapes(hand, Hand::right, true, true, RigTransform(QPointF(1, 1), 0.5 + step * 0.01));
    EXPECT_EQ(cache.size(), RestGeometryCache::capacity);
    // Used again, an outline is kept over older ones.
    const RigTransform recent(QPointF(1, 1), 0.5 + 39 * 0.01);
    const HandShapes *kept = &cache.shapes(hand, Hand::right, true, true, recent);
    cache.shapes(hand, Hand::left, true, true, tf);
    EXPECT_EQ(&cache.shapes(hand, Hand::right, true, true, recent), kept);
}
