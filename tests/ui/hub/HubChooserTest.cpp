// The hub's chooser: each row's best result, the pills, the buttons and the rows' actions, the
// grade panel's requirement figures, and the promotion overlay over every screen.

#include "HubFixture.h"

#include "model/counter/CounterSettings.h"
#include "model/keymodel/L10n.h"
#include "model/practice/PracticeSettings.h"
#include "model/practice/PracticeStats.h"
#include "model/practice/SkillGrade.h"
#include "ui/hub/ConfettiBurst.h"
#include "ui/hub/CountUpNumber.h"
#include "ui/hub/GradePromotionOverlay.h"
#include "ui/hub/HubChooserView.h"
#include "ui/hub/HubExerciseRow.h"
#include "ui/hub/HubLabel.h"

#include <QEnterEvent>

using namespace fingora;
using namespace fingora::testing;

namespace {

class HubChooser : public HubFixture {
protected:
    QStringList labelsUnder(const QString &name) const
    {
        QStringList out;
        if (QWidget *w = find(name)) {
            for (HubLabel *l : w->findChildren<HubLabel *>())
                if (l->isVisibleTo(w))
                    out << l->text();
        }
        return out;
    }
};

} // namespace

TEST_F(HubChooser, RowsShowEachSpeedBestInTheSpeedUnitAndScoresAsStored)
{
    struct Case {
        qint64 speedUnit;
        QStringList bests;
    };
    SettingsStore &store = state->defaults();
    // Nothing stored yet: every best reads 0.
    state->counterSettings().speedUnit = 0;
    EXPECT_EQ(HubChooserView::bestText(*state, 0), QStringLiteral("Best 0 CPM"));
    EXPECT_EQ(HubChooserView::bestText(*state, 1), QString());
    EXPECT_EQ(HubChooserView::bestText(*state, 4), QStringLiteral("Best 0 CPM"));
    store.setInteger(QStringLiteral("practiceBestKPM_latin"), 300);
    store.setInteger(QStringLiteral("fixedTextBestKPM_latin"), 300);
    store.setInteger(QStringLiteral("testBestCPM_60"), 252);
    store.setInteger(QStringLiteral("testBestCPM_15"), 999);
    store.setInteger(QStringLiteral("arcadeBest_latin_0"), 1234);
    store.setInteger(QStringLiteral("sushiBest_latin_0"), 77);
    const Case cases[] = {
        {0, {"Best 300 CPM", "", "Best 1234", "Best 77", "Best 300 CPM", "Best 252 CPM"}},
        // Words per minute: every speed is converted, the ladder's too; game scores are not.
        {1, {"Best 60 WPM", "", "Best 1234", "Best 77", "Best 60 WPM", "Best 50 WPM"}},
    };
    for (const Case &c : cases) {
        state->counterSettings().speedUnit = c.speedUnit;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(HubChooserView::bestText(*state, i), c.bests[i]) << i;
    }
    // The rows read the store anew whenever the chooser is built.
    controller->setExercise(HubExercise::insights);
    sync();
    controller->setExercise(HubExercise::chooser);
    sync();
    EXPECT_TRUE(labelsUnder(QStringLiteral("row4")).contains(QStringLiteral("Best 60 WPM")));
    EXPECT_FALSE(labelsUnder(QStringLiteral("row1"))
                     .join(QLatin1Char(' '))
                     .contains(QStringLiteral("Best")));
}

TEST_F(HubChooser, PillsAndButtonsActThroughTheStateAndTheController)
{
    state->setContentLanguage(QStringLiteral("nb"));
    sync();
    EXPECT_TRUE(labelsUnder(QStringLiteral("languagePill")).contains(QStringLiteral("NO")));
    ASSERT_TRUE(click(QStringLiteral("languagePill")));
    EXPECT_EQ(state->practiceSettings().contentLanguage(), QStringLiteral("en"));
    EXPECT_TRUE(labelsUnder(QStringLiteral("languagePill")).contains(QStringLiteral("EN")));
    ASSERT_TRUE(click(QStringLiteral("languagePill")));
    EXPECT_EQ(state->practiceSettings().contentLanguage(), QStringLiteral("nb"));

    ASSERT_TRUE(click(QStringLiteral("hardPill")));
    EXPECT_TRUE(state->practiceSettings().hardMode());
    ASSERT_TRUE(click(QStringLiteral("hardPill")));
    EXPECT_FALSE(state->practiceSettings().hardMode());

    // The insights button leaves the engines alone; a row prepares its engine.
    ASSERT_TRUE(click(QStringLiteral("insightsButton")));
    EXPECT_EQ(state->hubExercise(), HubExercise::insights);
    controller->setExercise(HubExercise::chooser);
    sync();
    ASSERT_TRUE(click(QStringLiteral("row0")));
    EXPECT_EQ(state->hubExercise(), HubExercise::ladder);
    ASSERT_NE(find(QStringLiteral("ladderMap")), nullptr) << "the ladder opens on its map";
    controller->setExercise(HubExercise::chooser);
    sync();

    state->hubOpen = true;
    ASSERT_TRUE(click(QStringLiteral("closeButton")));
    EXPECT_FALSE(state->hubOpen());
    EXPECT_EQ(state->hubExercise(), HubExercise::chooser);
}

TEST_F(HubChooser, RowsRiseInOneAfterAnotherAndLiftUnderThePointer)
{
    auto *last = find<HubExerciseRow>(QStringLiteral("row5"));
    ASSERT_NE(last, nullptr);
    EXPECT_DOUBLE_EQ(HubExerciseRow::entranceDelay(5), 0.325);
    frames(2);
    auto *fifth = find<HubExerciseRow>(QStringLiteral("row4"));
    ASSERT_NE(fifth, nullptr);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(fifth, &enter);
    frames(0.3);
    EXPECT_NEAR(fifth->hoverAmount(), 1.0, 1e-3);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(fifth, &leave);
    frames(0.3);
    EXPECT_NEAR(fifth->hoverAmount(), 0.0, 1e-3);
}

namespace {
class HubChooserAtIntermediate : public HubChooser {
protected:
    HubChooserAtIntermediate() { harness.store.setInteger(QStringLiteral("skillGrade_latin"), 1); }
};
} // namespace

TEST_F(HubChooserAtIntermediate, GradePanelShowsTheNextGradesNeedsInTheSpeedUnit)
{
    state->practiceStats->recordSession(QStringLiteral("timed"), 212, 96, 60);
    sync();
    ASSERT_EQ(state->skillGrade.grade(), PracticeLevel::intermediate);
    state->counterSettings().speedUnit = 1;
    sync();
    EXPECT_TRUE(labelsUnder(QStringLiteral("gradePanel")).contains(QStringLiteral("42/50")));
    state->counterSettings().speedUnit = 0;
    sync();
    EXPECT_TRUE(labelsUnder(QStringLiteral("gradePanel")).contains(QStringLiteral("212/250")));
    EXPECT_TRUE(labelsUnder(QStringLiteral("gradePanel"))
                    .contains(QStringLiteral("Next: Advanced · both needed")));

    // The selector replaces the requirements and sets the practice level, not the grade.
    ASSERT_TRUE(click(QStringLiteral("gradeOverrideButton")));
    ASSERT_NE(find(QStringLiteral("levelSelector")), nullptr);
    state->setPracticeLevel(PracticeLevel::master);
    sync();
    EXPECT_TRUE(labelsUnder(QStringLiteral("gradePanel"))
                    .contains(L10n::shared().string(QStringLiteral("level.master.desc"))));
    EXPECT_EQ(state->skillGrade.grade(), PracticeLevel::intermediate);
    ASSERT_TRUE(click(QStringLiteral("gradeOverrideButton")));
    EXPECT_EQ(find(QStringLiteral("levelSelector")), nullptr);
}

TEST_F(HubChooser, PromotionVeilCoversEveryScreenWhileTheGradeHoldsIt)
{
    GradePromotionOverlay *overlay = view->promotionOverlay();
    EXPECT_FALSE(overlay->isVisible());
    state->skillGrade.justPromoted = PracticeLevel::advanced;
    sync();
    frames(1);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_NEAR(overlay->visibility(), 1.0, 1e-3);
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    QStringList texts;
    for (HubLabel *l : overlay->findChildren<HubLabel *>())
        texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("You are now Advanced!")));

    // A click on a row beneath still opens its exercise; the veil stays over the new screen.
    ASSERT_TRUE(click(QStringLiteral("row0")));
    EXPECT_EQ(state->hubExercise(), HubExercise::ladder);
    EXPECT_TRUE(overlay->isVisible());

    state->skillGrade.justPromoted = std::nullopt;
    sync();
    frames(0.4);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(HubChooser, ReopenedHubShowsTheLatestBestsAndCelebratesAHeldPromotion)
{
    state->counterSettings().speedUnit = 0;
    state->hubOpen = true;
    controller->setExercise(HubExercise::chooser);
    sync();
    controller->hide();
    sync();

    // While the hub is closed a timed test sets a best and earns a grade.
    state->defaults().setInteger(QStringLiteral("testBestCPM_60"), 252);
    state->practiceStats->recordSession(QStringLiteral("timed"), 260, 95, 60);
    state->skillGrade.reevaluate(true);
    ASSERT_TRUE(state->skillGrade.pendingCelebration().has_value());

    state->hubOpen = true;
    controller->setExercise(HubExercise::chooser);
    sync();
    EXPECT_TRUE(labelsUnder(QStringLiteral("row5")).contains(QStringLiteral("Best 252 CPM")));
    EXPECT_FALSE(state->skillGrade.pendingCelebration().has_value()) << "handed to the veil";
    harness.clock.advance(SkillGrade::pendingCelebrationDelay);
    sync();
    frames(1);
    EXPECT_TRUE(view->promotionOverlay()->isVisible());
}

TEST_F(HubChooser, SpentConfettiLeavesNothingBehind)
{
    QWidget *layer = view.get();
    const auto bursts = [layer] { return layer->findChildren<ConfettiBurst *>().size(); };
    const qsizetype before = bursts();
    for (int count : {24, 0}) {
        new ConfettiBurst(view->screen(), layer, QPointF(), {}, count);
        EXPECT_EQ(bursts(), before + 1);
        frames(2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(bursts(), before) << count << " pieces";
    }
}

TEST(CountUp, EaseOutCubicEndingExactlyOnTheValue)
{
    struct Case {
        qint64 target;
        double t;
        qint64 shown;
    };
    const Case cases[] = {
        {100, 0, 0},
        {100, 0.425, 88},
        {100, 0.85, 100},
        {100, 5, 100},
        {1000000, 0.85, 1000000},
        {0, 0.5, 0},
        {-5, 0.5, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CountUpNumber::valueAt(c.target, c.t, 0.85), c.shown)
            << c.target << " at " << c.t;

    VirtualScheduler clock;
    QWidget host;
    auto *figure = new CountUpNumber(clock, 0.85, QFont(), &host);
    figure->setTarget(0);
    host.show();
    EXPECT_FALSE(figure->isCounting()) << "nothing to count";
    figure->setTarget(-5);
    clock.advance(1);
    EXPECT_FALSE(figure->isCounting());
    EXPECT_EQ(figure->text(), QStringLiteral("0")) << "a negative value shows 0";
    figure->setTarget(1000000);
    EXPECT_TRUE(figure->isCounting());
    clock.advance(0.4);
    figure->setTarget(50); // a new value counts again from 0, with one timer
    EXPECT_EQ(figure->shown(), 0);
    clock.advance(1);
    EXPECT_EQ(figure->shown(), 50);
    EXPECT_EQ(figure->text(), QStringLiteral("50"));
    EXPECT_FALSE(figure->isCounting());
    // Leaving the screen mid-count stops where it is.
    figure->setTarget(900);
    clock.advance(0.1);
    host.hide();
    const qint64 stopped = figure->shown();
    clock.advance(1);
    EXPECT_EQ(figure->shown(), stopped);
}
