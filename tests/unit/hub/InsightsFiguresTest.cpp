// The insights screen's figures: the experience level, the target card's status line, the
// recent sessions and the exercise names of the session modes.

#include "model/hub/InsightsFigures.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::InsightsFigures;

TEST(InsightsXp, LevelsOfOneHundredTwentyPoints)
{
    struct Case {
        int xp;
        int level;
        double share;
    };
    const Case cases[] = {{0, 1, 0}, {119, 1, 119.0 / 120}, {120, 2, 0}, {250, 3, 10.0 / 120}};
    for (const Case &c : cases) {
        EXPECT_EQ(xpLevel(c.xp, 120), c.level) << c.xp;
        EXPECT_DOUBLE_EQ(xpShare(c.xp, 120), c.share) << c.xp;
    }
}

TEST(InsightsTarget, EstimateElseNoneElseReached)
{
    using K = TargetStatus::Kind;
    struct Case {
        std::optional<int> eta;
        QList<int> bests;
        int target;
        TargetStatus expected;
    };
    const Case cases[] = {
        {12, {100}, 60, {K::eta, 12}},
        {std::nullopt, {}, 10, {K::noEstimate, 0}}, // no day best counts as 0
        {std::nullopt, {248}, 50, {K::reached, 0}}, // 248 / 5 = 49.6 rounds to 50
        {std::nullopt, {247}, 50, {K::noEstimate, 0}},
        {3, {248}, 50, {K::eta, 3}}, // an estimate wins: it compares in characters
    };
    for (const Case &c : cases)
        EXPECT_EQ(targetStatus(c.eta, c.bests, c.target), c.expected) << c.target;
}

TEST(InsightsRecent, TheSixNewestNewestFirst)
{
    std::vector<SessionRecord> sessions;
    for (int i = 0; i < 8; ++i)
        sessions.push_back({double(i), QStringLiteral("timed"), i, 90, 60, std::nullopt});
    const auto recent = recentSessions(sessions);
    ASSERT_EQ(recent.size(), 6u);
    EXPECT_EQ(recent.front().ts, 7);
    EXPECT_EQ(recent.back().ts, 2);
    EXPECT_TRUE(recentSessions({}).empty());

    EXPECT_EQ(modeIcon(QStringLiteral("fixed")), QStringLiteral("text.cursor"));
    EXPECT_EQ(modeNameKey(QStringLiteral("fixed")), QStringLiteral("tab.test"));
    EXPECT_EQ(modeNameKey(QStringLiteral("unknown")), QStringLiteral("tab.test"));
    EXPECT_EQ(modeIcon(QStringLiteral("sushi")), QStringLiteral("fish.fill"));
    EXPECT_EQ(modeNameKey(QStringLiteral("arcade")), QStringLiteral("arcade.title"));
}
