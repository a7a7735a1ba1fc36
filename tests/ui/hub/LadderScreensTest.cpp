// The ladder in the hub: the map's chips and footer, entering and leaving the session, the
// session's banners, stars and the drill block following the engine key by key.

#include "HubFixture.h"

#include "model/counter/CounterSettings.h"
#include "model/hub/LadderMap.h"
#include "model/keymodel/KeyEvent.h"
#include "ui/hub/DrillBlock.h"
#include "ui/hub/HubLabel.h"
#include "ui/hub/LadderRootView.h"
#include "ui/hub/PracticeSessionView.h"

using namespace fingora;
using namespace fingora::testing;

namespace ladder_screens_test {

namespace {

KeyEvent press(const QString &name, Date when)
{
    if (name == QLatin1String("SPACE"))
        return KeyEvent::make(49, QStringLiteral(" "), {}, when);
    for (const auto &[code, position] : KeyEvent::physicalKeysInRowOrder()) {
        if (position == name)
            return KeyEvent::make(code, name.toLower(), {}, when);
    }
    return KeyEvent::make(0xFFFF, name.toLower(), {}, when);
}

class LadderScreens : public HubFixture {
protected:
    LadderScreens()
        : HubFixture({{"practiceStageIndex_latin", 2}, {"practiceMaxStage_latin", 3},
            {"practiceStageStars_latin", QVariantList {5, 0, 2}}})
    { }

    void SetUp() override
    {
        HubFixture::SetUp();
        controller->setExercise(HubExercise::ladder);
        sync();
    }
    void type(const QString &key)
    {
        harness.clock.advance(0.3);
        state->practice->handle(press(key, harness.clock.now()));
        sync();
    }
    QString expected() const
    {
        return state->practice->drill()->keys.value(state->practice->index());
    }
    QStringList labels(QWidget *under) const
    {
        QStringList out;
        for (HubLabel *l : under->findChildren<HubLabel *>())
            if (l->isVisibleTo(under))
                out << l->text();
        return out;
    }
};

} // namespace

TEST_F(LadderScreens, MapChipsShowStateStarsAndLocks)
{
    ASSERT_NE(find(QStringLiteral("ladderMap")), nullptr);
    const PracticeEngine &e = *state->practice;
    const int n = int(e.stages().size());
    ASSERT_GT(n, 4);
    EXPECT_EQ(find<HubLabel>(QStringLiteral("mapPosition"))->text(), QStringLiteral("4/%1").arg(n));
    using C = LadderMap::ChipState;
    // Stage 0 has 5 stars recorded (three shown), stage 1 none, stage 2 is current, stage 3 is
    // reached without stars, stage 4 is locked.
    EXPECT_EQ(LadderMap::stageChip(e, 0).stars, 3);
    EXPECT_EQ(LadderMap::stageChip(e, 1).stars, 0);
    EXPECT_EQ(LadderMap::stageChip(e, 2).state, C::current);
    EXPECT_EQ(LadderMap::stageChip(e, 2).stars, 0) << "the current stage never shows stars";
    EXPECT_EQ(LadderMap::stageChip(e, 3).state, C::reached);
    EXPECT_TRUE(LadderMap::stageChip(e, 4).locked);
    EXPECT_TRUE(LadderMap::stageChip(e, n - 1).last);

    // A locked chip does nothing; a reached one jumps there and enters the session.
    ASSERT_TRUE(click(QStringLiteral("stage4")));
    EXPECT_TRUE(state->ladderOnMap());
    ASSERT_TRUE(click(QStringLiteral("stage1")));
    EXPECT_FALSE(state->ladderOnMap());
    EXPECT_EQ(e.stageIndex(), 1);
    ASSERT_NE(find(QStringLiteral("ladderSession")), nullptr);

    // Back goes to the map, then to the chooser; the ladder opens on its map again.
    ASSERT_TRUE(click(QStringLiteral("back")));
    EXPECT_TRUE(state->ladderOnMap());
    ASSERT_TRUE(click(QStringLiteral("back")));
    EXPECT_EQ(state->hubExercise(), HubExercise::chooser);
    state->ladderOnMap = false;
    controller->setExercise(HubExercise::ladder);
    sync();
    EXPECT_TRUE(state->ladderOnMap());
}

TEST_F(LadderScreens, TheMapsBestIsShownInTheSpeedUnit)
{
    state->defaults().setInteger(QStringLiteral("practiceBestKPM_latin"), 300);
    for (const auto &[unit, text] : {std::pair {0, "Best 300 CPM"}, std::pair {1, "Best 60 WPM"}}) {
        state->counterSettings().speedUnit = unit;
        sync();
        auto *best = find<HubLabel>(QStringLiteral("mapBest"));
        ASSERT_NE(best, nullptr);
        EXPECT_EQ(best->text(), QString::fromLatin1(text));
    }
}

TEST_F(LadderScreens, TheSessionFollowsTheLineKeyByKey)
{
    ASSERT_TRUE(click(QStringLiteral("continue")));
    auto *session = find<PracticeSessionView>(QStringLiteral("ladderSession"));
    ASSERT_NE(session, nullptr);
    DrillBlock *block = session->drillBlock();
    ASSERT_NE(block, nullptr);
    ASSERT_TRUE(state->practice->drill().has_value());
    EXPECT_FALSE(state->practice->engaged());

    type(expected());
    type(expected());
    EXPECT_EQ(state->practice->index(), 2);
    EXPECT_TRUE(state->practice->engaged());

    // A wrong key flashes and shakes the card, which comes back to rest.
    const QString next = expected();
    type(next == QLatin1String("J") ? QStringLiteral("K") : QStringLiteral("J"));
    EXPECT_TRUE(state->practice->missFlash());
    frames(0.04);
    EXPECT_GT(std::abs(block->shakeOffset()), 0.5);
    frames(0.4);
    EXPECT_NEAR(block->shakeOffset(), 0, 1e-6);
}

TEST_F(LadderScreens, BannersStarsAndTheSectionTest)
{
    ASSERT_TRUE(click(QStringLiteral("continue")));
    auto *session = find<PracticeSessionView>(QStringLiteral("ladderSession"));
    ASSERT_NE(session, nullptr);
    PracticeEngine &e = *state->practice;

    e.stageRetry = true;
    sync();
    ASSERT_NE(session->banner(), nullptr);
    EXPECT_TRUE(labels(session->banner()).contains(QStringLiteral("Try the stage again")));
    e.gateMiss = PracticeEngine::GateMiss::missedTempo(120, 150);
    e.stageRetry = true; // the banner is rebuilt with the gate when it comes again
    e.stageRetry = false;
    sync();
    EXPECT_EQ(session->banner(), nullptr);
    e.stageRetry = true;
    sync();
    EXPECT_TRUE(
        labels(session->banner())
            .contains(QStringLiteral("Try the stage again · speed 120 of 150 keys per minute")));

    e.stageJustCompleted = true;
    sync();
    EXPECT_TRUE(labels(session->banner()).contains(QStringLiteral("Stage cleared!")))
        << "a cleared stage outranks a retry";
    e.stageJustCompleted = false;
    e.stageRetry = false;
    sync();
    EXPECT_EQ(session->banner(), nullptr);

    // Line stars only once a line has some; two filled of three.
    EXPECT_EQ(find(QStringLiteral("lineStars")), nullptr);
    e.lastLineStars = 2;
    e.completedCount = e.completedCount() + 1;
    sync();
    EXPECT_NE(find(QStringLiteral("lineStars")), nullptr);
}

} // namespace ladder_screens_test
