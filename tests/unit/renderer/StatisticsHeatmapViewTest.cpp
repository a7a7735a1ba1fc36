#include "model/renderer/StatisticsHeatmapView.h"
#include "runtime/VirtualScheduler.h"
#include "model/keymodel/KeyStatistics.h"
#include "model/keymodel/L10n.h"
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
    // Both Shift cells show the left Shift; widths follow the keys' units.
    EXPECT_EQ(cell(cells, "⇧", 0).count, 40);
    EXPECT_EQ(cell(cells, "⇧", 1).count, 40);
    EXPECT_DOUBLE_EQ(cell(cells, "⇧", 1).heatValue, 1.0);
    EXPECT_DOUBLE_EQ(cell(cells, "⇧", 0).width, HeatmapKeyboardView::keyWidth(1.25));
    EXPECT_DOUBLE_EQ(cell(cells, "⇧", 1).width, HeatmapKeyboardView::keyWidth(2.25));
    EXPECT_EQ(cell(cells, "␣").count, 20);
    EXPECT_DOUBLE_EQ(cell(cells, "␣").width, HeatmapKeyboardView::keyWidth(6));
    EXPECT_DOUBLE_EQ(cell(cells, "A").heatValue, 0.25);
    EXPECT_TRUE(cell(cells, "A").isHighlighted);
    EXPECT_FALSE(cell(cells, "S").isHighlighted);
    EXPECT_FALSE(cell(cells, "S").showsCount());
    EXPECT_TRUE(cells[4][0].isGap());
    EXPECT_DOUBLE_EQ(cells[4][0].width, HeatmapKeyboardView::unitWidth);
    EXPECT_EQ(HeatmapKeyboardView::normalizeKey(QStringLiteral("↵")), QStringLiteral("RETURN"));
    EXPECT_EQ(HeatmapKeyboardView::normalizeKey(QStringLiteral("ø")), QStringLiteral("Ø"));
    EXPECT_DOUBLE_EQ(HeatmapKeyboardView::keyWidth(1), HeatmapKeyboardView::unitWidth);
}

// The keyboard is the one the overlay draws: its form's rows with the input source's legends,
// each counted under the character its key types. On a US keyboard: no Å, Ø or Æ.
TEST_F(StatisticsHeatmapViewTest, CellsFollowTheOverlaysFormAndLegends)
{
    count("[", 5);
    count(";", 3);
    DisplayModeInput input = inputAfter(press(33, QStringLiteral("[")));
    input.settings.keyboardFormOverride = 1; // ANSI
    input.settings.keyLabels = {{"Å", "["}, {"¨", "]"}, {"Ø", ";"}, {"Æ", "'"}, {"´", "="},
        {"+", "-"}, {"§", "`"}, {"'", "\\"}};
    const auto cells = view(input).keyboard().cells();
    QStringList legends;
    for (const auto &row : cells)
        for (const auto &c : row)
            legends << c.key;
    for (const char *norwegian : {"Å", "Ø", "Æ", "¨"})
        EXPECT_FALSE(legends.contains(QString::fromUtf8(norwegian))) << norwegian;
    EXPECT_EQ(cell(cells, "[").count, 5);
    EXPECT_TRUE(cell(cells, "[").isHighlighted);
    EXPECT_EQ(cell(cells, ";").count, 3);
    EXPECT_EQ(legends.count(QStringLiteral("↵")), 1);
    // The ANSI form: no key left of Z, and a wide left Shift.
    EXPECT_EQ(cells[3].size(), 12);
    EXPECT_EQ(cells[3][1].key, QStringLiteral("Z"));
    EXPECT_DOUBLE_EQ(cell(cells, "⇧", 0).width, HeatmapKeyboardView::keyWidth(2.25));
}

// The lists and the key panel speak the user's language: legends instead of the record's names,
// and "1 time" instead of "1 times".
TEST_F(StatisticsHeatmapViewTest, KeysShowTheirLegendsAndCountsTheirPluralForms)
{
    const std::pair<const char *, const char *> legends[]
        = {{"ESCAPE", "esc"}, {"SPACE", "␣"}, {"RETURN", "↵"}, {"BACKSPACE", "⌫"}, {"TAB", "⇥"},
            {"SHIFT_R", "⇧"}, {"LEFT", "←"}, {"F5", "F5"}, {"A", "A"}, {"Ø", "Ø"}};
    for (const auto &[name, legend] : legends)
        EXPECT_EQ(TopKeysView::keyLegend(QString::fromUtf8(name)), QString::fromUtf8(legend))
            << name;

    L10nEnvironment env;
    env.preferredLanguages = [] { return QStringList {QStringLiteral("en")}; };
    std::unique_ptr<L10n> previous = L10n::installShared(L10n::create(env));
    L10n::shared().apply(AppLanguage::en);
    DisplayModeInput input = inputAfter(press(38, QStringLiteral("j")));
    const std::pair<qint64, const char *> counts[]
        = {{1, "Pressed 1 time"}, {2, "Pressed 2 times"}, {21, "Pressed 21 times"}};
    for (const auto &[n, text] : counts) {
        count("J", n);
        EXPECT_EQ(view(input).currentKey()->pressedText(), QString::fromUtf8(text)) << n;
    }
    L10n::installShared(std::move(previous));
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
