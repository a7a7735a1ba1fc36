// The ladder map's sections and chips from the engine, and the flow layout its chips wrap in.

#include "model/hub/LadderMap.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

PracticeStage stage(StageCategory c)
{
    PracticeStage s;
    s.category = c;
    s.titleKey = QStringLiteral("t");
    return s;
}

} // namespace

TEST(LadderMapSections, CutWhereTheCategoryChangesWithContentAsOneGroup)
{
    using C = StageCategory;
    using S = LadderMap::Section;
    struct Case {
        QList<C> categories;
        QList<S> expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{C::home, C::home, C::reach, C::reach, C::reach, C::bottom, C::words, C::sentences,
             C::speed},
            {{0, "practice.stage.home", 0, 1}, {1, "practice.stage.reaches", 2, 4},
                {2, "practice.section.bottom", 5, 5}, {3, "practice.section.content", 6, 8}}},
        // A category coming back after another is a section of its own, with the same title.
        {{C::home, C::reach, C::home},
            {{0, "practice.stage.home", 0, 0}, {1, "practice.stage.reaches", 1, 1},
                {2, "practice.stage.home", 2, 2}}},
        {{C::speed, C::words}, {{0, "practice.section.content", 0, 1}}},
    };
    for (const Case &c : cases) {
        QList<PracticeStage> stages;
        for (C cat : c.categories)
            stages.append(stage(cat));
        EXPECT_EQ(LadderMap::sections(stages), c.expected) << c.categories.size() << " stages";
    }
}

TEST(WrapLayoutFlow, WrapsBeforeAnItemThatWouldPassTheEdge)
{
    struct Case {
        QList<double> widths;
        double limit;
        int rows;
    };
    const Case cases[] = {
        {{40, 40, 40}, 100, 2}, // 40 + 6 + 40 = 86; + 6 + 40 = 132 > 100
        {{47, 47}, 100, 1}, // ends exactly at the edge
        {{48, 47}, 100, 2},
        {{130}, 100, 1}, // wider than the limit: a row of its own, overhanging
        {{130, 10}, 100, 2},
        {{}, 100, 0},
    };
    for (const Case &c : cases) {
        QList<QSizeF> items;
        for (double w : c.widths)
            items.append(QSizeF(w, 20));
        const QSizeF size = WrapLayout::size(items, c.limit, 6);
        EXPECT_EQ(size.width(), c.limit);
        const double expectedHeight = c.rows == 0 ? 0 : c.rows * 20 + (c.rows - 1) * 6;
        EXPECT_EQ(size.height(), expectedHeight) << c.widths.size() << " items in " << c.limit;
        // Placing agrees with measuring: the last item sits on the last row.
        const QList<QRectF> frames = WrapLayout::frames(items, QRectF(10, 5, c.limit, 999), 6);
        if (!frames.isEmpty()) {
            EXPECT_EQ(frames.last().top(), 5 + (c.rows - 1) * 26);
        }
    }
    // Rows are left- and top-aligned, a row as high as its tallest item.
    const QList<QRectF> frames = WrapLayout::frames(
        {QSizeF(40, 10), QSizeF(40, 30), QSizeF(40, 10)}, QRectF(0, 0, 100, 100), 6);
    EXPECT_EQ(frames[1], QRectF(46, 0, 40, 30));
    EXPECT_EQ(frames[2], QRectF(0, 36, 40, 10));
    EXPECT_EQ(WrapLayout::size({QSizeF(40, 10)}, std::nullopt, 6).width(), 520);
}
