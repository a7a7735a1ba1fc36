// The sushi-belt game: plate draws, belts, tea time, combo scoring and the end of a round.

#include "GameFixture.h"

#include "model/games/SushiEngine.h"

using namespace fingora;

namespace sushi_engine_test {

// Inside the file's own namespace, so that the key names reach no other file of its batch.
using namespace fingora::testkeys;

namespace {

using Phase = SushiEngine::Phase;

class Sushi : public GameFixture<SushiEngine> {
protected:
    void start()
    {
        engine.startGame();
        ASSERT_EQ(engine.phase(), Phase::playing);
    }
    void tickUntilPlates(int n) { tickUntil([&] { return engine.plates().size() >= n; }); }
};

QString emoji(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

TEST_F(Sushi, EachPlateDrawsTeaThenTier)
{
    struct Case {
        double r1;
        double r2;
        bool tea;
        int tier;
    };
    const Case cases[] = {
        {0.5, 0.0, false, 0},
        {0.5, 0.4399, false, 0},
        {0.5, 0.44, false, 1},
        {0.5, 0.74, false, 2},
        {0.5, 0.92, false, 3},
        {0.0699, 0.95, true, 3},
        {0.07, 0.1, false, 0},
    };
    useWords(wordsOfLength(5));
    for (const Case &c : cases) {
        engine.reset();
        draws = {c.r1, c.r2};
        start();
        tickUntilPlates(1);
        ASSERT_EQ(engine.plates().size(), 1);
        const SushiPlate &p = engine.plates().first();
        EXPECT_EQ(p.isTea, c.tea) << c.r1 << " " << c.r2;
        EXPECT_EQ(p.tier, c.tier) << c.r1 << " " << c.r2;
        // Beginner, before any clear, five keys: 0.8 x 48 x 1.3, a quarter faster for tea.
        EXPECT_NEAR(p.speed, c.tea ? 62.4 : 49.92, 1e-9);
        EXPECT_EQ(p.emoji, c.tea ? emoji(0x1F375) : SushiEngine::dish(c.tier, 0, false));
    }
}

TEST_F(Sushi, DishesFollowTheSpawnCountAndSpeedsTheLevel)
{
    EXPECT_EQ(SushiEngine::dish(3, 4, false), emoji(0x1F99E));
    EXPECT_EQ(SushiEngine::dish(3, 5, false), emoji(0x1F980));
    EXPECT_EQ(SushiEngine::dish(0, 2, false), emoji(0x1F952));
    struct Case {
        PracticeLevel level;
        int keys;
        double speed;
        double interval;
    };
    const Case cases[] = {
        {PracticeLevel::beginner, 5, 49.92, 2.3},
        {PracticeLevel::intermediate, 1, 0.96 * 66 * 1.3, 2.0},
        {PracticeLevel::master, 3, 0.88 * 116 * 1.3, 1.4 * 0.6},
        {PracticeLevel::master, 9, 0.78 * 116 * 1.3, 1.4 * 0.6},
    };
    for (const Case &c : cases) {
        engine.practiceLevel = c.level;
        EXPECT_NEAR(engine.beltSpeed(c.keys), c.speed, 1e-9) << int(c.level);
        EXPECT_NEAR(engine.spawnInterval(), c.interval, 1e-9) << int(c.level);
    }
}

TEST_F(Sushi, PointsDoubleFromComboEight)
{
    struct Case {
        int tier;
        bool tea;
        int keys;
        int combo;
        double multiplier;
        int points;
    };
    const Case cases[] = {
        {0, false, 4, 0, 1.0, 40},
        {0, false, 4, 7, 1.0, 320},
        {0, false, 4, 8, 1.0, 720},
        {0, false, 4, 9, 1.0, 800},
        {0, false, 4, 15, 1.0, 800},
        {3, false, 6, 9, 2.2, 6600},
        {2, true, 6, 0, 1.3, 33}, // 25 x 1.3 = 32.5, half away from zero
    };
    for (const Case &c : cases)
        EXPECT_EQ(SushiEngine::points(c.tier, c.tea, c.keys, c.combo, c.multiplier), c.points)
            << c.tier << " " << c.combo;
}

TEST_F(Sushi, ATeaPlateAddsFourSecondsButNeverPastNinetyNine)
{
    useWords(wordsOfLength(4), PracticeLevel::intermediate);
    draws = {0.0, 0.5, 0.0, 0.5};
    start();
    tickUntilPlates(1);
    ASSERT_TRUE(engine.plates().first().isTea);
    engine.timeLeft = 97;
    type(engine.plates().first().keys);
    EXPECT_DOUBLE_EQ(engine.timeLeft(), 99);
    EXPECT_EQ(engine.score(), 33);
    ASSERT_TRUE(engine.clearBurst().has_value());
    EXPECT_EQ(engine.clearBurst()->bonusSeconds, 4);

    tickUntilPlates(1);
    engine.timeLeft = 50;
    type(engine.plates().first().keys);
    EXPECT_DOUBLE_EQ(engine.timeLeft(), 54);
}

TEST_F(Sushi, AKeyAdvancesThePlateNearestTheExit)
{
    QStringList words;
    for (const QString &w : wordsOfLength(4))
        words.append(QLatin1Char('a') + w);
    useWords(words, PracticeLevel::master);
    start();
    tickUntilPlates(2);
    ASSERT_EQ(engine.plates().size(), 2);
    EXPECT_NE(engine.plates()[0].lane, engine.plates()[1].lane); // the emptier belt
    ASSERT_LT(engine.plates()[0].x, engine.plates()[1].x);
    press(ch('a'));
    EXPECT_EQ(engine.plates()[0].typed, 1);
    EXPECT_EQ(engine.plates()[1].typed, 0);
    press(ch('a'));
    EXPECT_EQ(engine.plates()[1].typed, 1);
}

TEST_F(Sushi, OneBeltWaitsUntilTheLastPlateIsClearOfTheEdge)
{
    useWords(wordsOfLength(8), PracticeLevel::intermediate);
    start();
    tickUntilPlates(1);
    const double w = engine.plates().first().halfExtent();
    EXPECT_DOUBLE_EQ(w, 74);
    EXPECT_DOUBLE_EQ(engine.plates().first().x, 544 + w);
    // The spawn interval (2 s) passes long before the plate's right edge is 30 points in.
    double edgeBefore = 0;
    double waited = 0;
    tickUntil([&] {
        if (engine.plates().size() == 2)
            return true;
        edgeBefore = engine.plates().first().x + w;
        waited += 0.05;
        return false;
    });
    ASSERT_EQ(engine.plates().size(), 2);
    EXPECT_GT(waited, 2.5);
    EXPECT_GE(edgeBefore, 514);
    EXPECT_LT(engine.plates().first().x + w, 514);
}

TEST_F(Sushi, PlatesLeavingTogetherCostTheComboOnceAndPuffOnTheLaterOnesBelt)
{
    useWords(wordsOfLength(4), PracticeLevel::master);
    start();
    tickUntilPlates(1);
    type(engine.plates().first().keys);
    ASSERT_EQ(engine.combo(), 1);
    tickUntilPlates(2);
    ASSERT_EQ(engine.plates().size(), 2);
    const int laterLane = engine.plates()[1].lane;
    engine.tick(30);
    EXPECT_EQ(engine.combo(), 0);
    EXPECT_EQ(engine.platesMissed(), 2);
    ASSERT_TRUE(engine.missPuff().has_value());
    EXPECT_EQ(engine.missPuff()->lane, laterLane);
    EXPECT_TRUE(engine.missFlash());
}

TEST_F(Sushi, TheRoundEndsWhenTheClockRunsOutAndStoresANewBest)
{
    useWords(wordsOfLength(4));
    draws = {0.5, 0.0};
    start();
    tickUntilPlates(1);
    type(engine.plates().first().keys);
    press(ch('a')); // no word has an A
    clock.stepWallClock(-3600);
    tickUntil([&] { return engine.phase() != Phase::playing; }, 0.05, 2000);
    EXPECT_EQ(engine.phase(), Phase::gameOver);
    EXPECT_TRUE(engine.plates().isEmpty());
    EXPECT_EQ(engine.resultPlates(), 1);
    EXPECT_EQ(engine.resultScore(), 40);
    EXPECT_EQ(engine.resultAccuracy(), 80);
    EXPECT_TRUE(engine.isNewRecord());
    EXPECT_EQ(store.integerValue(QStringLiteral("sushiBest_latin_0")), 40);
    // A 60-second round measured on the steady clock, whatever the wall clock did.
    EXPECT_EQ(stats->sessions().back().mode, QStringLiteral("sushi"));
    EXPECT_EQ(stats->sessions().back().seconds, 60);
    EXPECT_EQ(engine.resultCPM(), 4);
}

} // namespace sushi_engine_test
