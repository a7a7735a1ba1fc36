#include "model/settings/RectCornerShape.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(RectCornerShape, RoundsOnlyTheChosenCorners)
{
    const QRectF r(0, 0, 100, 40);
    const QPointF nearTopLeft(0.5, 0.5);
    const QPointF nearBottomRight(99.5, 39.5);
    const RectCornerShape plain {8, 0};
    EXPECT_EQ(plain.path(r).boundingRect(), r);
    EXPECT_TRUE(plain.path(r).contains(nearTopLeft));

    const RectCornerShape top {8, int(RectCorner::topLeft) | int(RectCorner::topRight)};
    EXPECT_FALSE(top.path(r).contains(nearTopLeft));
    EXPECT_TRUE(top.path(r).contains(nearBottomRight));

    const RectCornerShape all {8, RectCornerShape::allCorners};
    EXPECT_FALSE(all.path(r).contains(nearBottomRight));
    EXPECT_TRUE(all.path(r).contains(QPointF(50, 20)));
    EXPECT_TRUE(all.path(r).contains(QPointF(8, 1))) << "the arc meets the edge";
}
