#include "model/settings/SettingsScrollTracking.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

// Sections stacked from 18 pt down, 20 pt apart.
QHash<QString, QRectF> column(const QList<std::pair<QString, double>> &heights)
{
    QHash<QString, QRectF> frames;
    double y = 18;
    for (const auto &[id, h] : heights) {
        frames.insert(id, QRectF(18, y, 600, h));
        y += h + 20;
    }
    return frames;
}

} // namespace

TEST(SettingsScrollTracking, PreviewsRunWithinTheBandAroundTheVisiblePart)
{
    SettingsScrollTracking t;
    t.viewportHeight = 500;
    t.contentOrigin = -1000; // scrolled 1000 pt: visible 1000...1500
    t.frames = {
        {"far above", QRectF(0, 100, 10, 779)}, // bottom 879: below the band
        {"band top", QRectF(0, 100, 10, 780)}, // bottom exactly 880
        {"inside", QRectF(0, 1100, 10, 100)},
        {"band bottom", QRectF(0, 1620, 10, 100)}, // top exactly 1620
        {"far below", QRectF(0, 1621, 10, 100)},
    };
    t.refresh();
    EXPECT_FALSE(t.activity("far above").isVisible());
    EXPECT_TRUE(t.activity("band top").isVisible());
    EXPECT_TRUE(t.activity("inside").isVisible());
    EXPECT_TRUE(t.activity("band bottom").isVisible());
    EXPECT_FALSE(t.activity("far below").isVisible());
}

TEST(SettingsScrollTracking, ActiveSectionIsTheLastWhoseTopReachedTheTopLine)
{
    SettingsScrollTracking t;
    QStringList told;
    t.onActiveSectionChange = [&](const QString &id) { told << id; };
    t.refresh();
    EXPECT_TRUE(told.isEmpty()) << "no frames, no decision";

    t.frames = column({{"permissions", 200}, {"startup", 300}, {"language", 100}});
    // Before the viewport is measured nothing animates, but a section is still decided.
    t.refresh();
    EXPECT_EQ(told, QStringList {"permissions"});
    EXPECT_FALSE(t.activity("permissions").isVisible());

    struct Case {
        double origin;
        const char *active;
    };
    // startup's top is at 238, language's at 558.
    const Case cases[] = {{0, "permissions"}, {-213, "permissions"}, {-214, "startup"},
        {-533, "startup"}, {-534, "language"}, {-5000, "language"}};
    // A view short enough that the column really scrolls that far.
    t.viewportHeight = 100;
    for (const Case &c : cases) {
        t.contentOrigin = c.origin;
        EXPECT_EQ(t.decideActive(), c.active) << c.origin;
    }

    t.frames = column({{"permissions", 200}});
    t.frames["permissions"].moveTop(60); // every top lies further down than the line
    t.contentOrigin = 0;
    EXPECT_EQ(t.decideActive(), "permissions");
}

// The last sections are too short to reach the top line: scrolled to the end, the lowest one
// in view is active.
TEST(SettingsScrollTracking, AtTheEndTheLowestSectionInViewIsActive)
{
    SettingsScrollTracking t;
    // a 18...418, statistics 438...1038, speedometer 1058...1208; the column ends 18 pt lower.
    t.frames = column({{"a", 400}, {"statistics", 600}, {"speedometer", 150}});
    struct Case {
        double origin;
        double viewport;
        const char *active;
    };
    const Case cases[] = {
        {-826, 400, "speedometer"}, // the end: 826...1226
        {-808, 400, "speedometer"}, // the last section's bottom just in view
        {-800, 400, "statistics"}, // its bottom still hidden
        {-420, 400, "statistics"},
        {0, 2000, "a"}, // a column shorter than the view is never scrolled
    };
    for (const Case &c : cases) {
        t.contentOrigin = c.origin;
        t.viewportHeight = c.viewport;
        EXPECT_EQ(t.decideActive(), c.active) << c.origin;
    }
}

TEST(SettingsScrollTracking, ReadersRefreshOnlyOnRealChanges)
{
    SettingsScrollTracking t;
    int refreshes = 0;
    t.onActiveSectionChange = [&](const QString &) { ++refreshes; };
    const auto frames = column({{"a", 100}});
    t.setFrames(frames);
    t.setFrames(frames);
    t.setViewportHeight(300);
    t.setViewportHeight(300);
    t.setContentOrigin(-5);
    t.setContentOrigin(-5);
    EXPECT_EQ(refreshes, 3);
    EXPECT_TRUE(t.activity("a").isVisible());
}
