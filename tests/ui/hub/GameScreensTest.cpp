// The two games in the hub: their start cards, a game typed to points, the result card with a
// stored best, and the choices the cards make.

#include "HubFixture.h"

#include "model/practice/PracticeSettings.h"
#include "model/settings/GeneralSettings.h"
#include "ui/hub/ArcadeView.h"
#include "ui/hub/GamePaint.h"
#include "ui/hub/GameScreen.h"
#include "ui/hub/HubLabel.h"
#include "ui/hub/SushiBeltView.h"
#include "unit/practice/PracticeKeys.h"

#include <QPaintEvent>
#include <QPainter>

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
    EXPECT_EQ(state->practiceSettings().practiceLevel(), PracticeLevel::advanced);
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

namespace {

// What the hub repaints: the union of the paint regions each widget under it is handed, in the
// hub's coordinates.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *root)
        : m_root(root)
    {
        watch(root);
    }
    void watch(QWidget *w)
    {
        w->installEventFilter(this);
        for (QWidget *child : w->findChildren<QWidget *>())
            child->installEventFilter(this);
    }
    QRegion painted;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            auto *w = static_cast<QWidget *>(o);
            painted += static_cast<QPaintEvent *>(e)->region().translated(w->mapTo(m_root, QPoint()));
        }
        return false;
    }

private:
    QWidget *m_root;
};

QRect around(QPointF centre, QSizeF size, QPoint origin)
{
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(),
        size.height()).translated(origin).toAlignedRect();
}

qint64 area(const QRegion &r)
{
    qint64 a = 0;
    for (const QRect &rect : r)
        a += qint64(rect.width()) * rect.height();
    return a;
}

} // namespace

// One frame of play repaints the places of what moved (the falling word or the plates with the
// belts under them) and leaves the rest of the field, the score among it, alone.
TEST_F(GameScreens, AFrameOfPlayRepaintsOnlyWhatMoved)
{
    for (const HubExercise exercise : {HubExercise::arcade, HubExercise::sushi}) {
        SCOPED_TRACE(int(exercise));
        open(exercise);
        const bool arcade = exercise == HubExercise::arcade;
        ASSERT_TRUE(click(QStringLiteral("start")));
        run(arcade ? 1.2 : 1.6); // a word has come in, or a plate onto the belt
        frames(1); // and the effects of the start have played out
        auto *screen = find<GameScreen>(arcade ? QStringLiteral("arcade") : QStringLiteral("sushi"));
        ASSERT_NE(screen, nullptr);
        const QPoint origin = screen->fieldRect().topLeft().toPoint();
        // Where the words or plates are, in field points.
        const auto places = [&] {
            QList<QPointF> at;
            if (arcade) {
                for (const FallingToken &t : state->arcade.tokens())
                    at << QPointF(t.x, t.y);
            } else {
                for (const SushiPlate &p : state->sushi.plates())
                    at << QPointF(p.x,
                        SushiBeltView::laneCentres(state->practiceSettings().practiceLevel())
                            .first());
            }
            return at;
        };
        const QList<QPointF> before = places();
        ASSERT_FALSE(before.isEmpty());

        PaintWatch watch(view.get());
        harness.clock.advance(PracticeHubWindowController::loopInterval);
        sync();

        const QList<QPointF> after = places();
        ASSERT_EQ(after.size(), before.size());
        ASSERT_NE(after, before) << "the frame moved something";
        for (const QPointF &at : after)
            EXPECT_TRUE(watch.painted.contains(around(at, QSizeF(8, 8), origin)))
                << "the new place of what moved is repainted";
        const QRect score = QRectF(16, 12, 20, 8).translated(origin).toAlignedRect();
        EXPECT_FALSE(watch.painted.intersects(score)) << "the score did not change";
        const qint64 field = qint64(GameScreen::fieldW * GameScreen::fieldH);
        EXPECT_LT(area(watch.painted), field / 2) << "not the whole field";
    }
}

// The screen tells the hub's loop when it hides: a game in a hidden hub stands still.
TEST_F(GameScreens, AHiddenGameStopsItsLoop)
{
    for (const HubExercise exercise : {HubExercise::arcade, HubExercise::sushi}) {
        SCOPED_TRACE(int(exercise));
        open(exercise);
        ASSERT_TRUE(click(QStringLiteral("start")));
        harness.clock.runPending();
        ASSERT_TRUE(controller->isLoopRunning());
        view->hide();
        EXPECT_FALSE(controller->isLoopRunning());
        view->show();
        sync();
        EXPECT_TRUE(controller->isLoopRunning());
    }
}

// Pictures land on whole pixels, so a frame in which nothing moved by a pixel paints nothing;
// once the belts have moved, they repaint their treads, not the whole band.
TEST_F(GameScreens, WhatMovedLessThanAPixelIsNotRepaintedAndABeltRepaintsItsTreads)
{
    for (const HubExercise exercise : {HubExercise::arcade, HubExercise::sushi}) {
        SCOPED_TRACE(int(exercise));
        open(exercise);
        const bool arcade = exercise == HubExercise::arcade;
        state->sushi.random = [] { return 0.5; };
        ASSERT_TRUE(click(QStringLiteral("start")));
        run(arcade ? 1.6 : 2.4); // words or plates are in, at full size
        frames(1);
        const auto tick = [&](double dt) {
            if (arcade)
                state->arcade.tick(dt);
            else
                state->sushi.tick(dt);
        };
        const auto moving = [&] {
            return arcade ? !state->arcade.tokens().isEmpty() : !state->sushi.plates().isEmpty();
        };
        ASSERT_TRUE(moving());

        for (int again = 0; again < 3; ++again) {
            PaintWatch watch(view.get());
            tick(0.0004); // a few hundredths of a pixel
            sync();
            EXPECT_TRUE(watch.painted.isEmpty()) << area(watch.painted) << " pixels repainted";
        }

        PaintWatch watch(view.get());
        tick(0.05); // a few pixels
        sync();
        EXPECT_FALSE(watch.painted.isEmpty());
        if (!arcade) {
            auto *screen = find<GameScreen>(QStringLiteral("sushi"));
            ASSERT_NE(screen, nullptr);
            const double y
                = SushiBeltView::laneCentres(state->practiceSettings().practiceLevel()).first();
            const QRect band = QRectF(0, y - SushiBeltView::beltH / 2, GameScreen::fieldW,
                SushiBeltView::beltH).translated(screen->fieldRect().topLeft()).toAlignedRect();
            EXPECT_LT(area(watch.painted & band), area(band) / 2) << "the treads, not the band";
        }
    }
}

// The close button is not refreshed on every frame of play, but a new language relabels it.
TEST_F(GameScreens, ANewLanguageRepaintsTheCloseButtonInPlay)
{
    open(HubExercise::arcade);
    ASSERT_TRUE(click(QStringLiteral("start")));
    run(0.5);
    QWidget *close = find(QStringLiteral("gameClose"));
    ASSERT_NE(close, nullptr);
    const QRect button(close->mapTo(view.get(), QPoint()), close->size());
    {
        PaintWatch watch(view.get());
        run(0.2);
        EXPECT_FALSE(watch.painted.intersects(button)) << "a frame of play leaves it alone";
    }
    PaintWatch watch(view.get());
    state->generalSettings().appLanguage = AppLanguage::de;
    sync();
    EXPECT_TRUE(watch.painted.contains(button));
}

// Words and plates bring new pictures all the time; past the cache's bound the pictures used
// longest ago go, and those in use on every frame (a lantern, the treads) stay drawn.
TEST(GamePictures, APictureInUseStaysWhileOthersComeAndGo)
{
    GamePaint::PictureCache cache;
    QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&canvas);
    const auto dot = [](QPainter &q) { q.fillRect(QRectF(-2, -2, 4, 4), Qt::red); };
    for (size_t look = 1; look <= 1000; ++look) {
        cache.draw(p, 0, QSizeF(4, 4), QPointF(8, 8), 1, 1, dot); // on every frame
        cache.draw(p, look, QSizeF(4, 4), QPointF(8, 8), 1, 1, dot); // each once
    }
    EXPECT_EQ(cache.made(), 1001) << "the picture in use was made once";
}
