// The counter card painted offscreen: its tabs and header controls, the hide menu's commands,
// the gear's deep link, the two forms, and the quick test from the chooser to the copied
// result in words per minute.

#include "model/app/CommandNotifications.h"
#include "model/app/NotificationCenter.h"
#include "model/counter/CounterSettings.h"
#include "ui/counter/CounterCardView.h"
#include "ui/counter/CounterViews.h"
#include "ui/kit/FrameClock.h"
#include "unit/app/AppStateHarness.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

namespace {

class CounterCard : public ::testing::Test {
protected:
    CounterCard()
        : state(h.launched())
    {
        subscription = center.observe(CommandNotifications::snoozeCounterRequested,
            [this](const Notification &n) {
                posted << n.name + QLatin1Char(' ')
                        + n.userInfo.value(CommandNotifications::minutesKey).toString();
            });
        off = center.observe(CommandNotifications::disableCounterRequested,
            [this](const Notification &n) { posted << n.name; });
        view = std::make_unique<CounterCardView>(*state, center);
    }
    // The card as the state stands now.
    const SceneNode &scene()
    {
        view->refreshNow();
        return *view->scene();
    }
    bool has(const QString &tag) { return Scene::find(scene(), tag) != nullptr; }
    // The words of the node tagged `tag` and of everything in it.
    QStringList textsUnder(const QString &tag)
    {
        QStringList out;
        if (const SceneNode *n = Scene::find(scene(), tag))
            n->visit([&](const SceneNode &c) {
                if (!c.textContent.isEmpty())
                    out << c.textContent;
            });
        return out;
    }
    QString textOf(const QString &tag) { return textsUnder(tag).join(QLatin1Char('|')); }
    bool click(const QString &tag)
    {
        view->refreshNow();
        return view->clickTagged(tag);
    }

    AppStateHarness h;
    std::unique_ptr<AppState> state;
    NotificationCenter center;
    Subscription subscription;
    Subscription off;
    QStringList posted;
    std::unique_ptr<CounterCardView> view;
};

} // namespace

TEST_F(CounterCard, HeaderTabsAndTheHideMenu)
{
    EXPECT_EQ(scene().size().width(), 302) << "290 and a margin of 6 on each side";
    EXPECT_TRUE(has(QStringLiteral("tab0:selected")));
    EXPECT_TRUE(has(QStringLiteral("hideMenu:xmark")));
    EXPECT_TRUE(has(QStringLiteral("collapse:chevron.up")));

    // An edited settings file's tab 5: the speed tab, no tab button selected.
    state->counterSettings().counterTab = 5;
    for (const char *t : {"tab0:selected", "tab1:selected", "tab2:selected"})
        EXPECT_FALSE(has(QString::fromLatin1(t)));
    EXPECT_TRUE(has(QStringLiteral("speed")));

    ASSERT_TRUE(click(QStringLiteral("tab2")));
    EXPECT_EQ(state->counterSettings().counterTab(), 2);
    EXPECT_FALSE(has(QStringLiteral("speed")));

    const double closedHeight = scene().size().height();
    ASSERT_TRUE(click(QStringLiteral("hideMenu:xmark")));
    EXPECT_TRUE(state->counterMenuOpen());
    EXPECT_TRUE(has(QStringLiteral("hideMenu:chevron.up")));
    EXPECT_GT(scene().size().height(), closedHeight + 100) << "the menu grows the card";

    struct Row {
        const char *label;
        const char *posted;
    };
    const Row rows[] = {{"For 1 Minute", "snoozeCounterRequested 1"},
        {"For 1 Hour", "snoozeCounterRequested 60"},
        {"Until Tomorrow", "snoozeCounterRequested -1"},
        {"Turn off the counter", "disableCounterRequested"}};
    for (const Row &r : rows) {
        state->counterMenuOpen = true;
        posted.clear();
        ASSERT_TRUE(click(QString::fromUtf8(r.label))) << r.label;
        EXPECT_FALSE(state->counterMenuOpen()) << r.label;
        EXPECT_EQ(posted, QStringList {QString::fromLatin1(r.posted)});
    }

    // The gear closes the menu and opens the settings at the counter's place.
    state->counterMenuOpen = true;
    ASSERT_TRUE(click(QStringLiteral("settings:gearshape.fill")));
    EXPECT_FALSE(state->counterMenuOpen());
    EXPECT_TRUE(state->showSettingsPanel());
    EXPECT_EQ(state->pendingSettingsScroll(),
        (SettingsDeepLink {QStringLiteral("anchor:teller"), QStringLiteral("speedometer")}));
}

TEST_F(CounterCard, DoubleClicksSwitchTheFormAndCloseTheMenu)
{
    state->counterMenuOpen = true;
    view->resize(view->sizeHint());
    view->refreshNow();
    // Beside the tabs, on the card's own surface.
    const QPointF free(150, 60);
    ASSERT_EQ(Scene::buttonAt(*view->scene(), free), nullptr);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, free, view->mapToGlobal(free), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &dbl);
    EXPECT_TRUE(state->counterSettings().counterCollapsed());
    EXPECT_FALSE(state->counterMenuOpen());
    EXPECT_TRUE(has(QStringLiteral("collapse:chevron.down")));
    EXPECT_LT(scene().size().width(), 200) << "the pill";
    h.clock.advance(0.31);
    EXPECT_EQ(h.store.boolValue(QStringLiteral("counterCollapsed")), true) << "saved 0.3 s later";

    ASSERT_TRUE(click(QStringLiteral("collapse:chevron.down")));
    EXPECT_FALSE(state->counterSettings().counterCollapsed());
}

TEST_F(CounterCard, QuickTestFromChooserToCopiedResultInWordsPerMinute)
{
    state->counterSettings().speedUnit = 1;
    state->counterSettings().counterTab = 1;
    h.store.setInteger(QStringLiteral("testBestCPM_30"), 400);
    EXPECT_EQ(textOf(QStringLiteral("testBest")), QStringLiteral("Best –")) << "nothing for 60 s";
    ASSERT_TRUE(click(QStringLiteral("duration30")));
    EXPECT_EQ(state->typingTest.durationSec(), 30);
    EXPECT_EQ(textOf(QStringLiteral("testBest")), QStringLiteral("Best 80"));
    EXPECT_TRUE(has(QStringLiteral("duration30:selected")));
    EXPECT_EQ(textsUnder(QStringLiteral("duration180")), QStringList {QStringLiteral("3 min")});

    ASSERT_TRUE(click(QStringLiteral("start")));
    EXPECT_EQ(textOf(QStringLiteral("countdown")), QStringLiteral("3"));
    h.clock.advance(3.1);
    // 156 strokes in 30 seconds: 312 per minute, shown as 62; 4 backspaces.
    for (int i = 0; i < 160; ++i) {
        h.clock.advance(0.18);
        state->typingTest.registerStroke(1, i % 40 == 39);
    }
    EXPECT_TRUE(has(QStringLiteral("clock")));
    state->counterSettings().counterCollapsed = true;
    EXPECT_TRUE(has(QStringLiteral("clock"))) << "the pill shows the run's clock";
    state->counterSettings().counterCollapsed = false;
    h.clock.advance(5);
    ASSERT_EQ(state->typingTest.phase().kind, TypingTest::Phase::finished);
    ASSERT_EQ(state->typingTest.resultCPM(), 320);

    EXPECT_EQ(textOf(QStringLiteral("result")), QStringLiteral("64"))
        << "320 characters per minute in words";
    // The rank comes from 320 characters per minute, not from 64.
    EXPECT_TRUE(textsUnder(QStringLiteral("rank")).contains(QStringLiteral("Intermediate")));
    EXPECT_TRUE(has(QStringLiteral("Result"))) << "400 stays the best";
    EXPECT_EQ(textOf(QStringLiteral("details")), QStringLiteral("95% · peak 67 · previous best 80"));

    ASSERT_TRUE(click(QStringLiteral("Copy text")));
    EXPECT_EQ(h.clipboard.contents, QStringLiteral("64 WPM · 95% · 30 s – Fingora"));
    ASSERT_TRUE(click(QStringLiteral("Copy image")));
    EXPECT_FALSE(h.clipboard.image.isNull());
    EXPECT_EQ(h.clipboard.image.width(), 912) << "456 points at two pixels each";

    ASSERT_TRUE(click(QStringLiteral("Again")));
    EXPECT_TRUE(has(QStringLiteral("countdown")));
    state->typingTest.cancel();
    EXPECT_TRUE(has(QStringLiteral("start")));
    EXPECT_EQ(h.store.integerValue(QStringLiteral("testBestCPM_30")), 400) << "cancel stores nothing";
}

TEST_F(CounterCard, TheColourTurnDrawsEachStepOnceAndAHiddenCardNeitherTicksNorRebuilds)
{
    double now = 100;
    FrameClock::shared().setTimeSource([&now] { return now; });
    state->counterSettings().counterThemeMode = 2;
    state->counterSettings().counterTheme = CounterLook::rgb;
    view->refreshNow();
    view->resize(view->sizeHint());
    view->show();
    QApplication::processEvents();
    ASSERT_TRUE(view->isCycling());
    const double step = CounterCardView::rgbCycleSeconds / CounterCardView::rgbCycleSteps;
    view->repaint();
    EXPECT_EQ(view->cachedCyclePictures(), 1);
    EXPECT_EQ(view->hueDegrees(), 0);
    now += step * 1.5;
    view->repaint();
    EXPECT_EQ(view->cachedCyclePictures(), 2);
    EXPECT_EQ(view->hueDegrees(), 6);
    now += CounterCardView::rgbCycleSeconds;
    view->repaint();
    EXPECT_EQ(view->cachedCyclePictures(), 2) << "the next cycle copies the step drawn before";

    // Hidden: no clock runs and changes wait for the next show.
    view->hide();
    EXPECT_FALSE(view->hasRunningClocks());
    EXPECT_EQ(view->cachedCyclePictures(), 0);
    const SceneNode *before = view->scene();
    state->counterSettings().counterTab = 2;
    QApplication::processEvents();
    EXPECT_EQ(view->scene(), before) << "not rebuilt while hidden";
    view->show();
    QApplication::processEvents();
    EXPECT_NE(view->scene(), before);
    EXPECT_TRUE(Scene::find(*view->scene(), QStringLiteral("tab2:selected")));
    EXPECT_TRUE(view->isCycling());
    view->hide();
    FrameClock::shared().setTimeSource(nullptr);
}

TEST(CounterShareCard, TheRecordCardIsGoldAndThePlainOneFaint)
{
    for (bool record : {false, true}) {
        TestShareCard card;
        card.value = 287;
        card.unit = QStringLiteral("CPM");
        card.durationSec = 15;
        card.isNewRecord = record;
        card.rank = TestRank::intermediate;
        SceneRef scene = CounterViews::shareCard(card);
        Scene::layout(*scene);
        EXPECT_EQ(scene->size().width(), 456);
        EXPECT_EQ(Scene::find(*scene, QStringLiteral("★ New record!")) != nullptr, record);
        EXPECT_TRUE(Scene::find(*scene, QStringLiteral("Fingora · Test 15 s")));
        const QImage image = CounterViews::renderShareCard(card);
        // The outline at the middle of the top edge: gold for a record, a faint white otherwise.
        const QColor edge = image.pixelColor(image.width() / 2, int(8.5 * 2));
        EXPECT_EQ(edge.red() > edge.blue() + 40, record) << edge.name().toStdString();
    }
}

TEST(CounterCardPeriods, ALongPeriodLineStaysInsideTheCard)
{
    // Five-figure speeds in every period: more than the line has room for, even shrunk.
    const qint64 now = 1767225600;
    const QVariantMap minutes {{QString::number(now / 60), QVariantList {99999.0, 60.0, 0.0}}};
    const QVariantMap days {{QString::number(now / 86400), QVariantList {99999.0, 60.0, 0.0}}};
    AppStateHarness h({{"minuteBuckets", minutes}, {"dayBuckets", days}});
    auto state = h.launched();
    state->counterSettings().speedUnit = 0;
    state->counterSettings().pinnedShow30d = true;
    state->counterSettings().pinnedShow7d = true;
    state->counterSettings().pinnedShow1h = true;
    state->counterSettings().pinnedShow10m = true;
    state->counterSettings().pinnedShow1m = true;
    NotificationCenter center;
    CounterCardView view(*state, center);
    view.refreshNow();
    const SceneNode *periods = Scene::find(*view.scene(), QStringLiteral("periods"));
    ASSERT_NE(periods, nullptr);
    ASSERT_TRUE(periods->textContent.contains(QStringLiteral("99999")));
    EXPECT_EQ(view.scene()->size().width(), 302) << "the card keeps its width";
    // The card's content ends 14 points inside its 290-point body, which starts 6 in.
    EXPECT_LE(periods->frame().right(), 6 + CounterCardView::cardWidth - 14 + 0.5);
}
