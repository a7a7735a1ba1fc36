// The two games in the hub: their start cards, a game typed to points, the result card with a
// stored best, and the choices the cards make.

#include "HubFixture.h"

#include "ui/hub/ArcadeView.h"
#include "ui/hub/HubLabel.h"
#include "ui/hub/SushiBeltView.h"
#include "unit/practice/PracticeKeys.h"

using namespace fingora;
using namespace fingora::testing;

namespace {

class GameScreens : public HubFixture {
protected:
    void open(HubExercise e)
    {
        controller->setExercise(e);
        sync();
    }
    QStringList labels(const QString &under) const
    {
        QStringList out;
        if (QWidget *w = find(under)) {
            for (HubLabel *l : w->findChildren<HubLabel *>())
                out << l->text();
        }
        return out;
    }
    template<class Engine> void typeExpected(Engine &e, int keys)
    {
        for (int i = 0; i < keys && e.nextKey(); ++i) {
            harness.clock.advance(0.1);
            e.handle(testkeys::pressFor(*e.nextKey()));
        }
        sync();
    }
    // Time passes; the hub's loop steps the game meanwhile.
    void run(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.05)
            harness.clock.advance(0.05);
        sync();
    }
};

} // namespace

TEST_F(GameScreens, ArcadeStartsFromItsCardScoresAndStoresItsBest)
{
    open(HubExercise::arcade);
    ArcadeEngine &e = state->arcade;
    ASSERT_NE(find<ArcadeView>(QStringLiteral("arcade")), nullptr);
    EXPECT_EQ(e.surfaceSize, QSizeF(544, 504));
    ASSERT_NE(find(QStringLiteral("startCard")), nullptr);
    EXPECT_TRUE(labels(QStringLiteral("startCard")).contains(QStringLiteral("Best 0")));
    EXPECT_TRUE(labels(QStringLiteral("startCard")).contains(QStringLiteral("\u00D71.0")));

    // The card's choices go to the engine, which stores them.
    ASSERT_TRUE(click(QStringLiteral("modeSequential")));
    EXPECT_EQ(e.mode(), ArcadeEngine::Mode::sequential);
    EXPECT_EQ(harness.store.integerValue(QStringLiteral("arcadeMode")), 1);
    ASSERT_TRUE(click(QStringLiteral("endless")));
    EXPECT_TRUE(e.infinite());
    ASSERT_TRUE(click(QStringLiteral("endless")));
    EXPECT_FALSE(e.infinite());

    ASSERT_TRUE(click(QStringLiteral("start")));
    ASSERT_EQ(e.phase(), ArcadeEngine::Phase::playing);
    EXPECT_EQ(find(QStringLiteral("startCard")), nullptr);
    ASSERT_EQ(e.tokens().size(), 1);
    typeExpected(e, int(e.tokens().first().keys.size()));
    EXPECT_GT(e.score(), 0);

    e.handle(testkeys::escape());
    sync();
    ASSERT_NE(find(QStringLiteral("resultCard")), nullptr);
    EXPECT_NE(find(QStringLiteral("newRecord")), nullptr);
    EXPECT_EQ(harness.store.integerValue(e.bestKey()), e.resultScore());

    // Another level on the result card: the numbers stay, the next game plays the new level.
    ASSERT_TRUE(click(QStringLiteral("level2")));
    EXPECT_EQ(state->practiceLevel(), PracticeLevel::advanced);
    EXPECT_EQ(e.practiceLevel, PracticeLevel::advanced);
    EXPECT_NE(find(QStringLiteral("resultCard")), nullptr);
    ASSERT_TRUE(click(QStringLiteral("gameClose")));
    EXPECT_EQ(state->hubExercise(), HubExercise::chooser);
}

TEST_F(GameScreens, SushiStartCardTellsTheLevelsBeltsAndPlateValues)
{
    open(HubExercise::sushi);
    struct Case {
        const char *pill;
        QStringList chips;
    };
    const Case cases[] = {
        {"level0", {"Calm", "60 s", "\u00D71.0"}},
        {"level2", {"Fast", "60 s", "2 belts", "\u00D71.7"}},
        {"level3", {"Relentless", "60 s", "3 belts", "\u00D72.2"}},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(click(QString::fromLatin1(c.pill)));
        EXPECT_EQ(labels(QStringLiteral("statChips")), c.chips) << c.pill;
    }
    const QStringList values = labels(QStringLiteral("plateValues"));
    for (const char *v : {"20", "35", "60", "120", "+4 s"})
        EXPECT_TRUE(values.contains(QString::fromLatin1(v))) << v;
}

TEST_F(GameScreens, ASushiRoundTypedToItsEndShowsTheResult)
{
    open(HubExercise::sushi);
    SushiEngine &e = state->sushi;
    e.random = [] { return 0.5; };
    ASSERT_TRUE(click(QStringLiteral("start")));
    ASSERT_EQ(e.phase(), SushiEngine::Phase::playing);
    run(1.0);
    ASSERT_FALSE(e.plates().isEmpty());
    typeExpected(e, int(e.plates().first().keys.size()));
    EXPECT_EQ(e.platesCleared(), 1);
    EXPECT_GT(e.score(), 0);
    run(61);
    ASSERT_EQ(e.phase(), SushiEngine::Phase::gameOver);
    ASSERT_NE(find(QStringLiteral("resultCard")), nullptr);
    EXPECT_EQ(harness.store.integerValue(QStringLiteral("sushiBest_latin_0")), e.resultScore());
    const QStringList result = labels(QStringLiteral("resultCard"));
    EXPECT_TRUE(std::any_of(result.cbegin(), result.cend(),
        [](const QString &l) { return l.startsWith(QStringLiteral("\U0001F363 Plates 1 \u00B7 Missed")); }))
        << result.join(QLatin1Char('|')).toStdString();
}
