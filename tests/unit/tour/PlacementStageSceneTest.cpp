// The placement stage's scene from the example's clock, the user's own typing and the live
// settings.

#include "model/tour/PlacementStageScene.h"

#include <gtest/gtest.h>

using namespace fingora;
using Page = OnboardingJourney::Page;

namespace {

PlacementStageInput example(Page page, qint64 ms)
{
    PlacementStageInput in;
    in.page = page;
    in.elapsedMs = ms;
    return in;
}

PlacementStageInput tryIt(Page page, qint64 sinceTypedMs)
{
    PlacementStageInput in;
    in.page = page;
    in.autoDemo = false;
    in.writing = true;
    in.sinceTypedMs = sinceTypedMs;
    in.textEmpty = false;
    return in;
}

TEST(PlacementStage, RoomLabelsFollowTheRoomSetting)
{
    PlacementStageInput over = example(Page::room, 2000);
    over.makeRoomInApp = false;
    const auto a = PlacementStageScene::make(over);
    EXPECT_TRUE(a.showing);
    EXPECT_FALSE(a.roomMade);
    EXPECT_EQ(a.label, QStringLiteral("Tastaturet ligger over vinduet."));

    const auto b = PlacementStageScene::make(example(Page::room, 2000));
    EXPECT_TRUE(b.roomMade);
    EXPECT_EQ(b.label, QStringLiteral("Teksten over. Tastaturet under."));

    EXPECT_EQ(PlacementStageScene::make(example(Page::room, 6000)).label,
        QStringLiteral("Ferdig å skrive. Vinduet får full høyde igjen."));
    EXPECT_EQ(PlacementStageScene::make(example(Page::room, 500)).label,
        QStringLiteral("Før du skriver: vinduet har full høyde."));
}

TEST(PlacementStage, RoomTryItWithEmptyFieldKeepsTheStoppedFrame)
{
    PlacementStageInput in = tryIt(Page::room, 0);
    in.writing = false;
    in.textEmpty = true;
    in.elapsedMs = 500; // stopped before the window was ever restored
    EXPECT_EQ(PlacementStageScene::make(in).label,
        QStringLiteral("Før du skriver: vinduet har full høyde."));
    in.elapsedMs = 6000; // stopped while restored
    EXPECT_EQ(PlacementStageScene::make(in).label,
        QStringLiteral("Ferdig å skrive. Vinduet får full høyde igjen."));
}

TEST(PlacementStage, PauseTryItCountsDownFromTheLastKeystroke)
{
    struct Case {
        qint64 sinceMs;
        int left;
    };
    const Case cases[] = {{0, 4}, {999, 4}, {1000, 3}, {2500, 2}, {3999, 1}, {4000, 0}, {9000, 0}};
    for (const Case &c : cases) {
        PlacementStageInput in = tryIt(Page::pause, c.sinceMs);
        in.autoHideWhenIdle = true;
        const auto s = PlacementStageScene::make(in);
        EXPECT_EQ(s.secondsLeft, c.left) << c.sinceMs;
        EXPECT_EQ(s.hidden, c.left == 0) << c.sinceMs;
    }
    PlacementStageInput hidden = tryIt(Page::pause, 5000);
    hidden.autoHideWhenIdle = true;
    EXPECT_EQ(PlacementStageScene::make(hidden).label,
        QStringLiteral("0 sekunder. Skjult til du skriver igjen."));
    hidden.autoHideWhenIdle = false;
    const auto off = PlacementStageScene::make(hidden);
    EXPECT_FALSE(off.hidden);
    EXPECT_EQ(off.label, QStringLiteral("Skjuling er av. Tastaturet blir stående."));
}

TEST(PlacementStage, FollowKeyboardFieldByClickSetting)
{
    struct Case {
        bool follow;
        bool clicks;
        qint64 ms;
        int field;
    };
    const Case cases[] = {
        {true, true, 2900, 0},
        {true, true, 3000, 1},
        {true, false, 3000, 0},
        {true, false, 3500, 0},
        {true, false, 3600, 1},
        {true, true, 6500, 0},
        // Kept in place: the keyboard stays where the card left it.
        {false, true, 4000, 1},
        {false, true, 1000, 1},
    };
    for (const Case &c : cases) {
        PlacementStageInput in = example(Page::follow, c.ms);
        in.followActiveTextField = c.follow;
        in.followClickFallback = c.clicks;
        in.boardField = 1;
        EXPECT_EQ(PlacementStageScene::followKeyboardField(in), c.field) << c.ms;
    }
    PlacementStageInput kept = example(Page::follow, 4000);
    kept.followActiveTextField = false;
    EXPECT_EQ(PlacementStageScene::make(kept).label,
        QStringLiteral("Tastaturet blir stående, selv når du bytter felt."));
    EXPECT_EQ(PlacementStageScene::make(example(Page::follow, 4000)).label,
        QStringLiteral("Tastaturet er ved felt B."));
}

} // namespace
