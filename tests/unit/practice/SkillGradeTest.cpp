#include "CorpusFixture.h"

#include "model/practice/PracticeEngine.h"
#include "model/practice/PracticeStats.h"
#include "model/practice/ScriptKey.h"
#include "model/practice/SkillGrade.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"

using namespace fingora;

namespace {

using Level = PracticeLevel;

// The Latin ladder without word lists has 12 stages: 11 steps, so 40 % of the ladder is stage 5,
// 70 % stage 8 and all of it stage 11.
class Grade : public CorpusFixture, public SkillGrade::Owner {
protected:
    void SetUp() override
    {
        CorpusFixture::SetUp();
        ladder->stats = stats;
        ladder->reload(std::nullopt, std::nullopt);
        ASSERT_EQ(ladder->stages().size(), 12);
        grade.stats = stats;
        grade.practice = ladder;
    }

    void session(const char *mode, int kpm, int accuracy, int seconds, const char *script = "latin")
    {
        stats->currentScriptKey = QString::fromUtf8(script);
        stats->recordSession(QString::fromUtf8(mode), kpm, accuracy, seconds);
    }

    // SkillGrade::Owner.
    void gradePromoted(Level l) override { promoted << l; }
    bool isHubVisible() const override { return hubVisible; }

    VirtualScheduler clock;
    MemorySettingsStore store;
    std::shared_ptr<PracticeStats> stats = std::make_shared<PracticeStats>(store, clock);
    std::shared_ptr<PracticeEngine> ladder = std::make_shared<PracticeEngine>(store, clock);
    SkillGrade grade {store, clock, *this};
    QList<Level> promoted;
    bool hubVisible = true;
};

} // namespace

TEST_F(Grade, FortyPercentOfTheLadderMakesIntermediate)
{
    ladder->maxStageReached = 4; // 4 / 11 is under 40 %
    grade.reevaluate(false);
    EXPECT_EQ(grade.grade(), Level::beginner);
    ladder->maxStageReached = 5;
    grade.reevaluate(false);
    EXPECT_EQ(grade.grade(), Level::intermediate);
    EXPECT_EQ(store.integerValue(QStringLiteral("skillGrade_latin")), 1);
    EXPECT_EQ(promoted, QList<Level> {Level::intermediate});
    EXPECT_FALSE(grade.justPromoted().has_value()); // no celebration asked for
    EXPECT_FALSE(grade.pendingCelebration().has_value());
}

TEST_F(Grade, ProvenSpeedAloneMakesIntermediateByScript)
{
    const struct {
        const char *scriptKey;
        int kpm;
        Level expected;
    } cases[] = {
        {"latin", 150, Level::intermediate},
        {"hangul", 150, Level::beginner},
        {"hangul", 200, Level::intermediate},
        {"kana", 149, Level::beginner},
    };
    for (const auto &c : cases) {
        stats->reset();
        grade.resetAll();
        grade.reload(QString::fromUtf8(c.scriptKey));
        session("timed", c.kpm, 90, 60, c.scriptKey);
        grade.reevaluate(false);
        EXPECT_EQ(grade.grade(), c.expected) << c.scriptKey << " " << c.kpm;
    }
}

TEST_F(Grade, OnlyLongTimedAndFixedRunsOfTheScriptProveSpeed)
{
    const struct {
        const char *mode;
        int seconds;
        int accuracy;
        const char *script;
        int proven;
    } cases[] = {
        {"fixed", 29, 95, "latin", 0},
        {"fixed", 30, 95, "latin", 300},
        {"timed", 15, 95, "latin", 0},
        {"arcade", 60, 95, "latin", 0},
        {"sushi", 60, 95, "latin", 0},
        {"timed", 60, 89, "latin", 0},
        {"timed", 60, 95, "kana", 0},
        {"timed", 60, 90, "latin", 300},
    };
    for (const auto &c : cases) {
        stats->reset();
        session(c.mode, 300, c.accuracy, c.seconds, c.script);
        EXPECT_EQ(grade.bestProvenCPM(90), c.proven) << c.mode << c.seconds << c.script;
    }
    // A record without a script counts on every script.
    stats->drainPersistQueue();
    store.setData(PracticeStats::storeKey,
        R"({"keyHits":{},"keyMisses":{},"keyTimeMs":{},"bigramMisses":{},)"
        R"("dayBestKPM":{},"lineCountByDay":{},"activeDays":[],)"
        R"("sessions":[{"ts":1,"mode":"timed","kpm":222,"accuracy":99,"seconds":60}],)"
        R"("dailyGoalLines":20})");
    auto old = std::make_shared<PracticeStats>(store, clock);
    grade.stats = old;
    grade.reload(QStringLiteral("zhuyin"));
    EXPECT_EQ(grade.bestProvenCPM(94), 222);
}

TEST_F(Grade, AdvancedNeedsLadderAndSpeed)
{
    store.setInteger(QStringLiteral("skillGrade_latin"), 1);
    grade.reload(QStringLiteral("latin"));
    ASSERT_EQ(grade.grade(), Level::intermediate);
    ladder->maxStageReached = 8;
    session("timed", 260, 91, 60); // accuracy under 92: no proof
    EXPECT_EQ(grade.grade(), Level::intermediate);
    grade.reevaluate(false);
    EXPECT_EQ(grade.grade(), Level::intermediate);
    ladder->maxStageReached = 7;
    session("timed", 260, 92, 60);
    grade.reevaluate(false);
    EXPECT_EQ(grade.grade(), Level::intermediate); // speed without the ladder
    ladder->maxStageReached = 8;
    grade.reevaluate(false);
    EXPECT_EQ(grade.grade(), Level::advanced);
}

TEST_F(Grade, OneEvaluationCanClimbEveryGrade)
{
    ladder->maxStageReached = 11;
    session("timed", 400, 95, 60);
    grade.reevaluate(true);
    EXPECT_EQ(grade.grade(), Level::master);
    EXPECT_EQ(store.integerValue(QStringLiteral("skillGrade_latin")), 3);
    EXPECT_EQ(promoted, QList<Level> {Level::master});
    EXPECT_EQ(grade.justPromoted(), Level::master);
    EXPECT_FALSE(grade.nextProgress().has_value());
    EXPECT_EQ(grade.pips(), 3);
    clock.advance(SkillGrade::celebrationSeconds);
    EXPECT_FALSE(grade.justPromoted().has_value());
}

// Wired as the application does: every major event of the practice record re-evaluates the
// grade with a celebration, so practising promotes step by step.
TEST_F(Grade, PractisingPromotesAcrossSeveralSteps)
{
    stats->onMajorEvent = [this] { grade.reevaluate(true); };
    hubVisible = false;
    session("timed", 160, 91, 60);
    EXPECT_EQ(grade.grade(), Level::intermediate);
    EXPECT_EQ(grade.pendingCelebration(), Level::intermediate);

    ladder->maxStageReached = 8;
    session("fixed", 260, 93, 45);
    EXPECT_EQ(grade.grade(), Level::advanced);
    EXPECT_EQ(grade.pendingCelebration(), Level::advanced); // the later one replaces it

    ladder->maxStageReached = 11;
    session("timed", 380, 94, 30);
    EXPECT_EQ(grade.grade(), Level::master);
    EXPECT_EQ(promoted, (QList<Level> {Level::intermediate, Level::advanced, Level::master}));
    EXPECT_EQ(store.integerValue(QStringLiteral("skillGrade_latin")), 3);

    grade.consumePendingCelebration();
    EXPECT_FALSE(grade.pendingCelebration().has_value());
    EXPECT_FALSE(grade.justPromoted().has_value());
    clock.advance(SkillGrade::pendingCelebrationDelay);
    EXPECT_EQ(grade.justPromoted(), Level::master);
    clock.advance(SkillGrade::celebrationSeconds);
    EXPECT_FALSE(grade.justPromoted().has_value());
}

TEST_F(Grade, ReloadReadsTheScriptsGradeClampedAndReevaluatesQuietly)
{
    const struct {
        qint64 saved;
        Level expected;
    } cases[] = {{7, Level::master}, {-2, Level::beginner}, {2, Level::advanced}};
    for (const auto &c : cases) {
        store.setInteger(QStringLiteral("skillGrade_kana"), c.saved);
        grade.reload(QStringLiteral("kana"));
        EXPECT_EQ(grade.grade(), c.expected) << c.saved;
    }
    ladder->maxStageReached = 5;
    grade.reload(QStringLiteral("romaji")); // nothing saved: beginner, then promoted at once
    EXPECT_EQ(grade.grade(), Level::intermediate);
    EXPECT_EQ(store.integerValue(QStringLiteral("skillGrade_romaji")), 1);
    EXPECT_FALSE(grade.justPromoted().has_value());
    EXPECT_FALSE(grade.pendingCelebration().has_value());
}

TEST_F(Grade, NextProgressAndPips)
{
    ladder->maxStageReached = 2;
    session("timed", 75, 95, 60);
    auto p = grade.nextProgress();
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->level, Level::intermediate);
    EXPECT_EQ(p->stagesNeeded, 5);
    EXPECT_EQ(p->stagesDone, 2);
    EXPECT_EQ(p->cpmNeed, 150);
    EXPECT_EQ(p->cpmDone, 75);
    EXPECT_DOUBLE_EQ(p->speedProgress, 0.5);
    EXPECT_FALSE(p->needsBoth);
    EXPECT_EQ(grade.pips(), 1); // the larger: 0.5 × 3

    store.setInteger(QStringLiteral("skillGrade_latin"), 1);
    grade.reload(QStringLiteral("latin"));
    ladder->maxStageReached = 4;
    p = grade.nextProgress();
    EXPECT_EQ(p->level, Level::advanced);
    EXPECT_EQ(p->stagesNeeded, 8);
    EXPECT_DOUBLE_EQ(p->ladderProgress, 0.5);
    EXPECT_DOUBLE_EQ(p->speedProgress, 0.3);
    EXPECT_EQ(p->minAccuracy, 92);
    EXPECT_EQ(grade.pips(), 0); // the smaller: 0.3 × 3

    store.setInteger(QStringLiteral("skillGrade_hangul"), 2);
    grade.reload(QStringLiteral("hangul"));
    p = grade.nextProgress();
    EXPECT_EQ(p->stagesNeeded, 11);
    EXPECT_EQ(p->cpmNeed, 600);
    EXPECT_DOUBLE_EQ(grade.ladderFraction(), 4.0 / 11.0);
}

TEST_F(Grade, ResetForgetsEveryScriptsGradeAndAnyWaitingCelebration)
{
    for (const QString &key : ScriptKey::all())
        store.setInteger(QStringLiteral("skillGrade_") + key, 2);
    hubVisible = false;
    grade.reload(QStringLiteral("latin"));
    ladder->maxStageReached = 11;
    session("timed", 400, 99, 60);
    grade.reevaluate(true);
    ASSERT_EQ(grade.pendingCelebration(), Level::master);

    grade.resetAll();
    EXPECT_EQ(grade.grade(), Level::beginner);
    for (const QString &key : ScriptKey::all())
        EXPECT_FALSE(store.exists(QStringLiteral("skillGrade_") + key)) << key.toStdString();
    EXPECT_FALSE(grade.pendingCelebration().has_value());
    grade.consumePendingCelebration();
    clock.advance(1.0);
    EXPECT_FALSE(grade.justPromoted().has_value());
}

TEST_F(Grade, ACelebrationDoesNotFollowTheUserToAnotherScript)
{
    hubVisible = false;
    ladder->maxStageReached = 5;
    grade.reevaluate(true);
    ASSERT_EQ(grade.pendingCelebration(), Level::intermediate);
    grade.reload(QStringLiteral("latin")); // the same script again: still waiting
    EXPECT_EQ(grade.pendingCelebration(), Level::intermediate);

    grade.consumePendingCelebration(); // the chooser shows, then the source changes at once
    grade.reload(QStringLiteral("kana"));
    clock.advance(1.0);
    EXPECT_FALSE(grade.justPromoted().has_value());
}

TEST_F(Grade, ChangingScriptDropsAWaitingCelebration)
{
    hubVisible = false;
    ladder->maxStageReached = 5;
    grade.reevaluate(true);
    ASSERT_EQ(grade.pendingCelebration(), Level::intermediate);
    grade.reload(QStringLiteral("hangul"));
    EXPECT_FALSE(grade.pendingCelebration().has_value());
    grade.consumePendingCelebration();
    clock.advance(1.0);
    EXPECT_FALSE(grade.justPromoted().has_value());
}

TEST_F(Grade, WithoutRecordOrLadderOnlyTheOtherRequirementCounts)
{
    hubVisible = false;
    SkillGrade alone(store, clock, *this);
    EXPECT_EQ(alone.bestProvenCPM(90), 0);
    EXPECT_EQ(alone.ladderFraction(), 0.0);
    alone.reevaluate(true); // nothing to promote
    EXPECT_EQ(alone.grade(), Level::beginner);
    EXPECT_TRUE(promoted.isEmpty());
    alone.stats = stats;
    session("timed", 150, 90, 60);
    alone.reevaluate(true);
    EXPECT_EQ(alone.grade(), Level::intermediate);
    EXPECT_EQ(promoted, QList<Level> {Level::intermediate});
    EXPECT_EQ(alone.pendingCelebration(), Level::intermediate); // the hub is closed: deferred
}
