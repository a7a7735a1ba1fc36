// The falling-words game: speeds, scoring, lives, targeting and the keys that do not count.

#include "GameFixture.h"

#include "model/games/ArcadeEngine.h"

using namespace fingora;

namespace arcade_engine_test {

// Inside the file's own namespace, so that the key names reach no other file of its batch.
using namespace fingora::testkeys;

namespace {

using Phase = ArcadeEngine::Phase;
using Mode = ArcadeEngine::Mode;

class Arcade : public GameFixture<ArcadeEngine> {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        engine.surfaceSize = QSizeF(544, 504);
    }
    void startSequential()
    {
        engine.mode = Mode::sequential;
        engine.startGame();
        ASSERT_EQ(engine.phase(), Phase::playing);
    }
    // Types the one word of a sequential game.
    void typeWord()
    {
        ASSERT_EQ(engine.tokens().size(), 1);
        type(engine.tokens().first().keys);
    }
};

} // namespace

TEST_F(Arcade, WordsFallFasterAsTheyAreClearedAndTheFirstFallsFastest)
{
    useWords(wordsOfLength(5));
    engine.startGame();
    ASSERT_TRUE(engine.pendingSpawnX().has_value());
    EXPECT_DOUBLE_EQ(*engine.pendingSpawnX(), engine.columnX(0));
    tickUntil([&] { return !engine.tokens().isEmpty(); });
    ASSERT_EQ(engine.tokens().size(), 1);
    EXPECT_NEAR(engine.tokens()[0].speed, 57.6, 1e-9); // 0.8 x 48 x 1.5
    EXPECT_DOUBLE_EQ(engine.tokens()[0].y, ArcadeEngine::topPad);
    tickUntil([&] { return engine.tokens().size() == 2; });
    ASSERT_EQ(engine.tokens().size(), 2);
    EXPECT_NEAR(engine.tokens()[1].speed, 38.4, 1e-9);
    EXPECT_DOUBLE_EQ(engine.tokens()[1].x, engine.columnX(1));

    // After 16 cleared words the ramps are at their ends.
    engine.reset();
    startSequential();
    for (int i = 0; i < 16; ++i)
        typeWord();
    EXPECT_NEAR(engine.fallSpeed(5), 52.8, 1e-9);
    EXPECT_NEAR(engine.spawnInterval(), 1.8, 1e-9);
}

TEST_F(Arcade, SpeedsAndIntervalsPerLevel)
{
    struct Case {
        PracticeLevel level;
        int cleared;
        int keys;
        double speed;
        double interval;
    };
    const Case cases[] = {
        {PracticeLevel::master, 0, 1, 111.36, 1.4},
        {PracticeLevel::master, 0, 9, 90.48, 1.4},
        {PracticeLevel::intermediate, 0, 4, 0.84 * 66, 2.0},
        {PracticeLevel::intermediate, 8, 4, 0.84 * 79, 1.7},
        {PracticeLevel::intermediate, 20, 4, 0.84 * 92, 1.4},
    };
    for (const Case &c : cases) {
        useWords(wordsOfLength(3), c.level);
        engine.reset();
        startSequential();
        for (int i = 0; i < c.cleared; ++i)
            typeWord();
        EXPECT_NEAR(engine.fallSpeed(c.keys), c.speed, 1e-9) << int(c.level) << " " << c.cleared;
        EXPECT_NEAR(engine.spawnInterval(), c.interval, 1e-9) << int(c.level) << " " << c.cleared;
    }
}

TEST_F(Arcade, AWordScoresWithTheComboFromBeforeIt)
{
    struct Case {
        PracticeLevel level;
        QList<int> gains;
    };
    const Case cases[] = {
        {PracticeLevel::beginner, {40, 80, 120, 160}},
        {PracticeLevel::master, {88, 176, 264, 352, 440, 528, 616, 704, 792, 880, 880, 880}},
    };
    for (const Case &c : cases) {
        useWords(wordsOfLength(4), c.level);
        engine.reset();
        startSequential();
        QList<int> gains;
        for (int i = 0; i < c.gains.size(); ++i) {
            const int before = engine.score();
            typeWord();
            gains.append(engine.score() - before);
            EXPECT_EQ(engine.combo(), i + 1);
        }
        EXPECT_EQ(gains, c.gains) << int(c.level);
        ASSERT_TRUE(engine.clearBurst().has_value());
        EXPECT_EQ(engine.clearBurst()->points, c.gains.last());
    }
}

TEST_F(Arcade, TwoWordsLandingInOneStepEndTheGameWithTwoLivesLeft)
{
    useWords(wordsOfLength(5), PracticeLevel::master);
    engine.reset();
    engine.startGame();
    tickUntil([&] { return engine.tokens().size() == 1; });
    engine.tick(60); // the word reaches the floor
    EXPECT_EQ(engine.lives(), 2);
    EXPECT_EQ(engine.phase(), Phase::playing);
    EXPECT_TRUE(engine.missFlash());
    tickUntil([&] { return engine.tokens().size() == 2; });
    ASSERT_EQ(engine.tokens().size(), 2);
    engine.tick(60);
    EXPECT_EQ(engine.lives(), 0);
    EXPECT_EQ(engine.phase(), Phase::gameOver);
    EXPECT_TRUE(engine.tokens().isEmpty());
    EXPECT_EQ(stats->sessions().back().mode, QStringLiteral("arcade"));
}

TEST_F(Arcade, EndlessPlayLosesNoLife)
{
    useWords(wordsOfLength(5));
    engine.infinite = true;
    engine.startGame();
    tickUntil([&] { return engine.tokens().size() == 1; });
    engine.tick(60);
    EXPECT_EQ(engine.lives(), 5);
    EXPECT_EQ(engine.phase(), Phase::playing);
    EXPECT_EQ(store.boolValue(QStringLiteral("arcadeInfinite")), true);
}

TEST_F(Arcade, AKeyAdvancesTheLowestWordThatExpectsIt)
{
    // Every word starts with the same key.
    QStringList words;
    for (const QString &w : wordsOfLength(4))
        words.append(QLatin1Char('a') + w);
    useWords(words);
    engine.startGame();
    tickUntil([&] { return engine.tokens().size() == 2; });
    ASSERT_EQ(engine.tokens().size(), 2);
    ASSERT_GT(engine.tokens()[0].y, engine.tokens()[1].y);
    EXPECT_EQ(engine.nextKey(), QStringLiteral("A"));
    press(ch('a'));
    EXPECT_EQ(engine.tokens()[0].typed, 1);
    EXPECT_EQ(engine.tokens()[1].typed, 0);
    EXPECT_EQ(engine.nextKey(), engine.tokens()[0].keys[1]);
    // The lower word no longer wants "A": the same key now picks the upper one.
    press(ch('a'));
    EXPECT_EQ(engine.tokens()[0].typed, 1);
    EXPECT_EQ(engine.tokens()[1].typed, 1);
}

TEST_F(Arcade, IgnoredKeysChangeNothingAndAWrongKeyBreaksTheCombo)
{
    useWords(wordsOfLength(4));
    startSequential();
    typeWord();
    ASSERT_EQ(engine.combo(), 1);
    const QList<FallingToken> before = engine.tokens();
    const std::vector<KeyEvent> ignored = {backspace(), named(kTab, QStringLiteral("\t")),
        returnKey(), named(kLeft), named(kShiftL), named(kF5, QString(QChar(0xF708))),
        ch('q', {KeyModifiers::command}), navigationKeys().front()};
    for (const KeyEvent &e : ignored)
        press(e);
    EXPECT_EQ(engine.tokens(), before);
    EXPECT_EQ(engine.combo(), 1);
    EXPECT_FALSE(engine.missFlash());

    const QString expected = *engine.nextKey();
    press(wrongFor(expected));
    EXPECT_EQ(engine.combo(), 0);
    EXPECT_TRUE(engine.wrongKey().has_value());
    EXPECT_EQ(engine.lives(), 5);
    EXPECT_EQ(stats->sessionMiss().value(expected), 1);
    clock.advance(0.46);
    EXPECT_FALSE(engine.wrongKey().has_value());

    press(escape());
    EXPECT_EQ(engine.phase(), Phase::gameOver);
    // Five counted presses (four hits and the miss); the ignored ones are not among them.
    EXPECT_EQ(engine.resultAccuracy(), 80);
}

TEST_F(Arcade, ANewBestIsStoredOnlyWhenBeatenAndEscapeLeavesOutsidePlay)
{
    useWords(wordsOfLength(4));
    store.setInteger(engine.bestKey(), 40);
    startSequential();
    typeWord(); // 40 points: equal, no record
    press(escape());
    EXPECT_FALSE(engine.isNewRecord());
    EXPECT_EQ(engine.storedBest(), 40);
    EXPECT_FALSE(engine.wantsClose());

    press(space());
    ASSERT_EQ(engine.phase(), Phase::playing);
    typeWord();
    typeWord(); // 40 + 80
    press(escape());
    EXPECT_TRUE(engine.isNewRecord());
    EXPECT_EQ(engine.resultScore(), 120);
    EXPECT_EQ(store.integerValue(QStringLiteral("arcadeBest_latin_0")), 120);

    press(escape());
    EXPECT_TRUE(engine.wantsClose());
}

} // namespace arcade_engine_test
