#include "model/practice/PracticeLevel.h"
#include "model/practice/PracticeDrill.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(PracticeLevel, RawValuesAndOrder)
{
    const struct {
        long long raw;
        std::optional<PracticeLevel> level;
    } cases[] = {
        {-1, std::nullopt},
        {0, PracticeLevel::beginner},
        {1, PracticeLevel::intermediate},
        {2, PracticeLevel::advanced},
        {3, PracticeLevel::master},
        {4, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PracticeLevels::fromRaw(c.raw), c.level) << c.raw;

    const std::array<PracticeLevel, 4> expected = {PracticeLevel::beginner,
        PracticeLevel::intermediate, PracticeLevel::advanced, PracticeLevel::master};
    EXPECT_EQ(PracticeLevels::allCases, expected);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(PracticeLevels::rawValue(expected[i]), static_cast<int>(i));
}

TEST(PracticeLevel, TextKeys)
{
    const struct {
        PracticeLevel level;
        const char *name, *desc, *speed;
    } cases[] = {
        {PracticeLevel::beginner, "level.beginner", "level.beginner.desc", "level.speed.calm"},
        {PracticeLevel::intermediate, "level.intermediate", "level.intermediate.desc",
            "level.speed.brisk"},
        {PracticeLevel::advanced, "level.advanced", "level.advanced.desc", "level.speed.fast"},
        {PracticeLevel::master, "level.master", "level.master.desc", "level.speed.relentless"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PracticeLevels::nameKey(c.level), QString::fromUtf8(c.name));
        EXPECT_EQ(PracticeLevels::descKey(c.level), QString::fromUtf8(c.desc));
        EXPECT_EQ(PracticeLevels::speedLabelKey(c.level), QString::fromUtf8(c.speed));
        const LevelSpec s = PracticeLevels::tuning(c.level);
        EXPECT_EQ(s.descKey, QString::fromUtf8(c.desc));
        EXPECT_EQ(s.speedLabelKey, QString::fromUtf8(c.speed));
    }
}

// The whole tuning table, row by row, as the games, the word bands and the ladder read it.
TEST(PracticeLevel, TuningTable)
{
    struct Row {
        double bandLo, bandHi;
        int maxWordLen;
        bool longBias;
        double base, ceiling, spawnStart, spawnFloor;
        int lanes, lives;
        double score;
        int tempoGate;
        bool assists;
    };
    const Row rows[] = {
        {0.0, 0.18, 5, false, 48.0, 66.0, 2.3, 1.8, 4, 5, 1.0, 0, true},
        {0.0, 0.5, 0, false, 66.0, 92.0, 2.0, 1.4, 5, 4, 1.3, 0, true},
        {0.12, 0.85, 0, true, 88.0, 120.0, 1.7, 1.1, 6, 3, 1.7, 150, false},
        {0.3, 1.0, 0, true, 116.0, 154.0, 1.4, 0.85, 7, 3, 2.2, 260, false},
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const LevelSpec s = PracticeLevels::tuning(PracticeLevels::allCases[i]);
        const Row &r = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.bandLo, r.bandLo);
        EXPECT_EQ(s.bandHi, r.bandHi);
        EXPECT_EQ(s.maxWordLen, r.maxWordLen);
        EXPECT_EQ(s.longBias, r.longBias);
        EXPECT_EQ(s.arcadeBase, r.base);
        EXPECT_EQ(s.arcadeCeiling, r.ceiling);
        EXPECT_EQ(s.arcadeSpawnStart, r.spawnStart);
        EXPECT_EQ(s.arcadeSpawnFloor, r.spawnFloor);
        EXPECT_EQ(s.arcadeLanesCap, r.lanes);
        EXPECT_EQ(s.arcadeLives, r.lives);
        EXPECT_EQ(s.scoreMultiplier, r.score);
        EXPECT_EQ(s.tempoGate, r.tempoGate);
        EXPECT_EQ(s.assistsOn, r.assists);
    }
}

TEST(PracticeDrill, CompositionFieldsDefaultToAbsent)
{
    const PracticeDrill d {{"t", "o"}, {"T", "O"}};
    EXPECT_FALSE(d.segments);
    EXPECT_FALSE(d.segmentOfKey);
    EXPECT_FALSE(d.partialAt);
    EXPECT_FALSE(d.isEmpty());
    EXPECT_TRUE(PracticeDrill {}.isEmpty());
}
