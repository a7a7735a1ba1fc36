#include "model/renderer/StatisticsHeatmapView.h"
#include "model/core/VirtualScheduler.h"
#include "model/keymodel/KeyStatistics.h"
#include "platform/ports/MemorySettingsStore.h"
#include "support/renderer/RendererFixtures.h"

#include <gtest/gtest.h>

using namespace fingora;
using fingora::test::inputAfter;
using fingora::test::press;

namespace {

class StatisticsHeatmapViewTest : public ::testing::Test {
protected:
    MemorySettingsStore store;
    VirtualScheduler scheduler;
    KeyStatistics statistics {store, scheduler};

    void count(const char *key, qint64 n)
    {
        auto counts = statistics.keyPressCount();
        counts.insert(QString::fromUtf8(key), n);
        statistics.keyPressCount = counts;
    }

    StatisticsHeatmapView view(const DisplayModeInput &input)
    {
        DisplayModeInput in = input;
        in.settings.statistics = &statistics;
        return StatisticsHeatmapView::make(in);
    }

    const HeatmapKeyCell &cell(
        const QList<QList<HeatmapKeyCell>> &cells, const char *label, int occurrence = 0)
    {
        for (const auto &row : cells)
            for (const auto &c : row)
                if (c.key == QString::fromUtf8(label) && occurrence-- == 0)
                    return c;
        ADD_FAILURE() << label;
        return cells.first().first();
    }
};

} // namespace

TEST_F(StatisticsHeatmapViewTest, HeatColourBands)
{
    struct Case {
        double h;
        Color expected;
    };
    const Case cases[] = {
        {0.0, Color(142.0 / 255, 142.0 / 255, 147.0 / 255, 0.2)},
        {0.1, Color(0.2, 0.4, 0.8, 0.6)},
        {0.25, Color(0.2, 0.7, 0.3, 0.75)},
        {0.5, Color(0.9, 0.8, 0.2, 0.8)},
        {0.75, Color(0.9, 0.2, 0.2, 0.925)},
        {1.0, Color(0.9, 0.2, 0.2, 1.0)},
    };
    for (const Case &c : cases) {
        const Color got = HeatmapKeyCell {QStringLiteral("A"), c.h}.heatColor();
        EXPECT_NEAR(got.red(), c.expected.red(), 1e-9) << c.h;
        EXPECT_NEAR(got.alpha(), c.expected.alpha(), 1e-9) << c.h;
    }
}

TEST_F(StatisticsHeatmapViewTest, CellsReadTheRecordByCanonicalNames)
{
    count("SHIFT_L", 40);
    count("SPACE", 20);
    count("A", 10);
    const auto cells = view(inputAfter(press(0, QStringLiteral("a")))).keyboard().cells();
    ASSERT_EQ(cells.size(), 5);
    EXPECT_EQ(cells[0].size(), 14);
    EXPECT_EQ(cells[4].size(), 11);
    // Both Shift cells show the left Shift.
    EXPECT_EQ(cell(cells, "⇧", 0).count, 40);
    EXPECT_EQ(cell(cells, "⇧", 1).count, 40);
    EXPECT_DOUBLE_EQ(cell(cells, "⇧", 1).heatValue, 1.0);
    EXPECT_DOUBLE_EQ(cell(cells, "⇧", 1).width, 35);
    EXPECT_EQ(cell(cells, "␣").count, 20);
    EXPECT_DOUBLE_EQ(cell(cells, "␣").width, 180);
    EXPECT_DOUBLE_EQ(cell(cells, "A").heatValue, 0.25);
    EXPECT_TRUE(cell(cells, "A").isHighlighted);
    EXPECT_FALSE(cell(cells, "S").isHighlighted);
    EXPECT_FALSE(cell(cells, "S").showsCount());
    EXPECT_TRUE(cells[4][0].isGap());
    EXPECT_DOUBLE_EQ(cells[4][0].width, 30);
    EXPECT_EQ(HeatmapKeyboardView::normalizeKey(QStringLiteral("↵")), QStringLiteral("RETURN"));
    EXPECT_EQ(HeatmapKeyboardView::normalizeKey(QStringLiteral("ø")), QStringLiteral("Ø"));
    EXPECT_DOUBLE_EQ(HeatmapKeyboardView::keyWidth(QStringLiteral("⇧"), 0), 65);
}

TEST_F(StatisticsHeatmapViewTest, HeaderAndLists)
{
    DisplayModeInput input;
    StatisticsHeatmapView v = view(input);
    auto badges = v.header().badges();
    ASSERT_EQ(badges.size(), 4);
    EXPECT_EQ(badges[0].value, QStringLiteral("0"));
    EXPECT_EQ(badges[1].value, QStringLiteral("0"));
    EXPECT_EQ(badges[2].value, QStringLiteral("0"));
    EXPECT_EQ(badges[3].value, QStringLiteral("100%"));
    EXPECT_TRUE(v.mostUsed().entries().empty());
    EXPECT_FALSE(v.currentKey());

    count("CONTROL_L", 1);
    count("A", 3);
    count("B", 2);
    v = view(input);
    EXPECT_EQ(v.header().badges()[1].value, QStringLiteral("3"));
    EXPECT_EQ(v.mostUsed().entries().front().first, QStringLiteral("A"));
    EXPECT_EQ(v.leastUsed().entries().front().first, QStringLiteral("B"));
    v.reset();
    EXPECT_TRUE(statistics.keyPressCount().isEmpty());
}

TEST_F(StatisticsHeatmapViewTest, CurrentKeyPanelOnlyWhileTheFeedbackShows)
{
    DisplayModeInput input = inputAfter(press(38, QStringLiteral("j")));
    StatisticsHeatmapView v = view(input);
    ASSERT_TRUE(v.currentKey());
    EXPECT_EQ(v.currentKey()->count(), 1) << "a key not counted yet shows 1";
    EXPECT_TRUE(v.currentKey()->fingerText());
    EXPECT_EQ(v.highlightedKey(), QStringLiteral("J"));

    input.live.lastKeyEvent = press(14, QStringLiteral("€"));
    EXPECT_FALSE(view(input).currentKey()->fingerText()) << "no finger types \"€\"";
    input.live.showFeedback = false;
    EXPECT_FALSE(view(input).currentKey());
    EXPECT_FALSE(view(input).highlightedKey());
}
