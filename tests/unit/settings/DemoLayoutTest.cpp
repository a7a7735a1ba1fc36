#include "model/settings/DemoLayout.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(DemoLayout, KeyboardRowsOfNineAndALastRowOfThree)
{
    for (int rows : {0, 1}) {
        const QList<QRectF> keys = DemoLayout::keyboardKeys(rows, 58);
        ASSERT_EQ(keys.size(), 3) << rows;
        EXPECT_GT(keys[1].width(), 5) << "the space bar takes the rest of its row";
        EXPECT_DOUBLE_EQ(keys[2].right(), 58 - 3);
        EXPECT_EQ(DemoLayout::keyboardSize(rows, 58), QSizeF(58, 10));
    }
    const QList<QRectF> four = DemoLayout::keyboardKeys(4, 58);
    ASSERT_EQ(four.size(), 3 * 9 + 3);
    EXPECT_DOUBLE_EQ(four[0].width(), (52 - 8 * 1.5) / 9) << "nine keys share a narrow row";
    EXPECT_DOUBLE_EQ(DemoLayout::keyboardKeys(4, 74)[0].width(), 5) << "never wider than 5";
    EXPECT_DOUBLE_EQ(four[27].top(), 3 + 3 * 5.5);
    EXPECT_EQ(DemoLayout::keyboardSize(4, 58), QSizeF(58, 4 * 4 + 3 * 1.5 + 6));
}

TEST(DemoLayout, WindowLinesCycleTheirWidthsAndScaledTilesKeepTheStageShape)
{
    const QList<QRectF> lines = DemoLayout::windowLines(QRectF(0, 0, 108, 66), 7);
    QList<double> widths;
    for (const QRectF &l : lines)
        widths << l.width();
    EXPECT_EQ(widths, (QList<double> {34, 26, 40, 30, 22, 34, 26}));
    EXPECT_TRUE(DemoLayout::windowLines(QRectF(0, 0, 108, 66), 0).isEmpty());
    EXPECT_DOUBLE_EQ(DemoLayout::scaledHeight(0.5), 37);
}

TEST(DemoLayout, TimelineDimsOnlyWhenItFadesFirst)
{
    const auto dim = DemoLayout::timelinePhase(1, true, 0.3);
    EXPECT_DOUBLE_EQ(dim.opacity, 0.3);
    EXPECT_EQ(dim.captionKey, "demo.dimmed");
    const auto pause = DemoLayout::timelinePhase(1, false, 0.3);
    EXPECT_DOUBLE_EQ(pause.opacity, 1);
    EXPECT_EQ(pause.captionKey, "demo.paused");
    double cycle = 0;
    for (int phase = 0; phase < 3; ++phase)
        cycle += DemoLayout::timelinePhase(phase, false, 0).hold;
    EXPECT_DOUBLE_EQ(cycle, 3.1);
    EXPECT_EQ(DemoLayout::timelinePhase(2, true, 0.3).opacity, 0);
}
