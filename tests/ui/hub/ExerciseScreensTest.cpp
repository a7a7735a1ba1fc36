// The hub's exercise screens beyond the ladder: the adaptive drill's focus and strip, the fixed
// text's paste and result, the timed test's lengths, copy and result, and the insights screen.

#include "HubFixture.h"

#include "model/hub/InsightsFigures.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "ui/hub/AdaptiveDrillView.h"
#include "ui/hub/FixedTextView.h"
#include "ui/hub/HubBox.h"
#include "ui/hub/HubLabel.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/InsightsView.h"
#include "ui/hub/TimedTestView.h"

#include <QScrollArea>
#include <QScrollBar>

using namespace fingora;
using namespace fingora::testing;

namespace {

class ExerciseScreens : public HubFixture {
protected:
    QStringList labels(const QString &under) const
    {
        QStringList out;
        if (QWidget *w = under.isEmpty() ? view.get() : find(under)) {
            for (HubLabel *l : w->findChildren<HubLabel *>())
                if (l->isVisibleTo(view.get()))
                    out << l->text();
        }
        return out;
    }
    int count(const QString &name) const
    {
        int n = 0;
        for (QWidget *w : view->findChildren<QWidget *>(name))
            n += w->isVisibleTo(view.get());
        return n;
    }
    void open(HubExercise e)
    {
        controller->setExercise(e);
        sync();
    }
};

} // namespace

TEST_F(ExerciseScreens, AdaptiveFocusFollowsTheEngineAndTheStripShowsWhatIsTrained)
{
    open(HubExercise::adaptive);
    AdaptiveEngine &e = state->adaptive;
    ASSERT_NE(find(QStringLiteral("adaptive")), nullptr);
    // A new user warms up.
    EXPECT_TRUE(e.usingFallback());
    EXPECT_NE(find(QStringLiteral("warmup")), nullptr);

    e.usingFallback = false;
    e.focusLabels = QStringList {QStringLiteral("a"), QStringLiteral(" ")};
    sync();
    EXPECT_EQ(find(QStringLiteral("warmup")), nullptr);
    const QStringList strip = labels(QStringLiteral("focusStrip"));
    EXPECT_TRUE(strip.contains(QStringLiteral("a")));
    EXPECT_TRUE(strip.contains(QStringLiteral("␣"))) << "a space shows as ␣";

    // The bigram button asks the engine; the selection follows the engine's answer.
    ASSERT_TRUE(click(QStringLiteral("focusBigrams")));
    // With no pairs on record the Latin drill trains common pairs.
    EXPECT_EQ(e.focus(), AdaptiveEngine::Focus::bigrams);
    EXPECT_FALSE(e.focusLabels().isEmpty());
    ASSERT_TRUE(click(QStringLiteral("focusKeys")));
    EXPECT_EQ(e.focus(), AdaptiveEngine::Focus::keys);
}

TEST_F(ExerciseScreens, PastedTextBecomesThePassageAndALongOneIsCut)
{
    open(HubExercise::fixedText);
    auto *screen = find<FixedTextView>(QStringLiteral("fixedText"));
    ASSERT_NE(screen, nullptr);
    FixedTextEngine &e = state->fixedText;

    // Nothing on the clipboard: nothing changes, not even the mode.
    harness.clipboard.contents.reset();
    screen->pasteFromClipboard();
    sync();
    EXPECT_EQ(e.mode(), FixedTextEngine::Mode::standard);

    // Only blanks: custom mode without a passage, the hint and no start button.
    harness.clipboard.contents = QStringLiteral("  \n\t ");
    screen->pasteFromClipboard();
    sync();
    EXPECT_EQ(e.mode(), FixedTextEngine::Mode::custom);
    EXPECT_FALSE(e.drill().has_value());
    EXPECT_TRUE(labels(QString()).contains(
        L10n::shared().string(QStringLiteral("text.paste.hint"))));
    EXPECT_EQ(count(QStringLiteral("start")), 0);

    // A long text is cut at the limit, and the screen says so.
    harness.clipboard.contents = QString(QStringLiteral("abc ")).repeated(2000);
    screen->pasteFromClipboard();
    sync();
    ASSERT_TRUE(e.drill().has_value());
    EXPECT_EQ(e.drill()->keys.size(), FixedTextEngine::customLimit - 1) << "no gap at the end";
    EXPECT_TRUE(e.customTextCut());
    EXPECT_EQ(count(QStringLiteral("pasteCut")), 1);
    EXPECT_EQ(count(QStringLiteral("start")), 1);

    // A short one is taken whole.
    harness.clipboard.contents = QStringLiteral("hei du");
    screen->pasteFromClipboard();
    sync();
    EXPECT_EQ(e.drill()->keys.size(), 6);
    EXPECT_FALSE(e.customTextCut());
    EXPECT_EQ(count(QStringLiteral("pasteCut")), 0);
}

TEST_F(ExerciseScreens, FixedTextResultShowsRankPipsWeakKeysAndRecord)
{
    open(HubExercise::fixedText);
    FixedTextEngine &e = state->fixedText;
    PracticeStats &stats = *state->practiceStats;
    stats.beginSession();
    // Seven keys missed in this session, each tried more than once.
    for (const char *k : {"A", "S", "D", "F", "G", "H", "J"}) {
        stats.recordHit(QString::fromLatin1(k), 200);
        stats.recordMiss(QString::fromLatin1(k), std::nullopt);
    }
    struct Case {
        int cpm;
        int lit;
    };
    const Case cases[] = {{0, 1}, {149, 1}, {150, 2}, {300, 3}, {375, 4}, {550, 5}};
    for (const Case &c : cases) {
        e.resultKPM = c.cpm;
        e.isNewRecord = c.cpm == 550;
        e.phase = FixedTextEngine::Phase::ready;
        sync();
        e.phase = FixedTextEngine::Phase::finished;
        sync();
        EXPECT_EQ(count(QStringLiteral("pipLit")), c.lit) << c.cpm;
        EXPECT_EQ(count(QStringLiteral("pip")), 5 - c.lit) << c.cpm;
        EXPECT_EQ(count(QStringLiteral("newRecord")), c.cpm == 550 ? 1 : 0);
    }
    // At most five weak keys, each a chip.
    ASSERT_NE(find(QStringLiteral("weakKeys")), nullptr);
    EXPECT_EQ(labels(QStringLiteral("weakKeys")).size(), 1 + 5);
}

TEST_F(ExerciseScreens, TheTwoTestsHaveTitlesOfTheirOwn)
{
    const QString fixedTitle = L10n::shared().string(QStringLiteral("tab.test"));
    const QString timedTitle = L10n::shared().string(QStringLiteral("hub.exercise.timed"));
    ASSERT_NE(fixedTitle, timedTitle);
    open(HubExercise::fixedText);
    EXPECT_TRUE(labels(QStringLiteral("fixedText")).contains(fixedTitle));
    open(HubExercise::timed);
    const QStringList timed = labels(QStringLiteral("timed"));
    EXPECT_TRUE(timed.contains(timedTitle));
    EXPECT_FALSE(timed.contains(fixedTitle));
}

TEST_F(ExerciseScreens, TimedTestLengthsCopyAndResult)
{
    open(HubExercise::timed);
    TypingTest &test = state->typingTest;
    for (int length : TimedTestView::lengths) {
        ASSERT_TRUE(click(QStringLiteral("length%1").arg(length)));
        EXPECT_EQ(test.durationSec(), length);
    }
    EXPECT_EQ(TimedTestView::durationLabel(15), QStringLiteral("15s"));
    EXPECT_EQ(TimedTestView::durationLabel(60), QStringLiteral("1m"));
    EXPECT_EQ(TimedTestView::durationLabel(180), QStringLiteral("3m"));

    // Nothing typed: no copy button.
    test.phase = TypingTest::Phase {TypingTest::Phase::finished, 0};
    sync();
    EXPECT_EQ(count(QStringLiteral("copy")), 0);
    EXPECT_EQ(count(QStringLiteral("again")), 1);

    test.phase = TypingTest::Phase {};
    sync();
    test.typed = QStringLiteral("first line\nsecond");
    test.phase = TypingTest::Phase {TypingTest::Phase::finished, 0};
    sync();
    auto *screen = find<TimedTestView>(QStringLiteral("timed"));
    ASSERT_TRUE(click(QStringLiteral("copy")));
    EXPECT_EQ(harness.clipboard.contents, QStringLiteral("first line\nsecond"));
    EXPECT_TRUE(screen->copied());
    harness.clock.advance(1.0);
    ASSERT_TRUE(click(QStringLiteral("copy"))); // a second use schedules its own reset
    harness.clock.advance(0.5);
    EXPECT_FALSE(screen->copied()) << "the first use's reset ends the check mark";
}

TEST_F(ExerciseScreens, InsightsStepperAndRecentSessions)
{
    PracticeStats &stats = *state->practiceStats;
    open(HubExercise::insights);
    auto *screen = find<InsightsView>(QStringLiteral("insights"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(find(QStringLiteral("recent")), nullptr) << "no sessions, no list";
    EXPECT_TRUE(labels(QStringLiteral("weakest"))
                    .contains(L10n::shared().string(QStringLiteral("insights.nodata"))));

    stats.setTargetWPM(10);
    sync();
    ASSERT_TRUE(click(QStringLiteral("targetMinus")));
    EXPECT_EQ(stats.targetWPM(), 10);
    ASSERT_TRUE(click(QStringLiteral("targetPlus")));
    EXPECT_EQ(stats.targetWPM(), 15);
    EXPECT_EQ(find<HubLabel>(QStringLiteral("targetLine"))->text(), QStringLiteral("Target: 15 WPM"));

    for (int i = 0; i < 8; ++i) {
        harness.clock.advance(60);
        stats.recordSession(i % 2 ? QStringLiteral("timed") : QStringLiteral("fixed"), 200 + i, 95, 60);
    }
    sync();
    ASSERT_NE(find(QStringLiteral("recent")), nullptr);
    const QStringList recent = labels(QStringLiteral("recent"));
    EXPECT_TRUE(recent.contains(QStringLiteral("1 min. ago")));
    EXPECT_EQ(recent.count(QStringLiteral("95%")), 6) << "the six newest";
    EXPECT_EQ(find<HubLabel>(QStringLiteral("xpCount"))->text(), QStringLiteral("80/120 XP"));
    // The weakness keyboard shows one cap per key of the form's rows.
    int caps = 0;
    for (QWidget *w : view->findChildren<QWidget *>())
        caps += w->objectName().startsWith(QLatin1String("cap-"));
    EXPECT_GE(caps, 46);
}

TEST_F(ExerciseScreens, InsightsListTheWeakestKeysInTheColoursOfTheMap)
{
    PracticeStats &stats = *state->practiceStats;
    struct Case {
        const char *key;
        int hits;
        int misses;
        double intervalMs;
    };
    const Case cases[] = {
        {"D", 9, 1, 200}, // weakness 0.17: so-so
        {"F", 4, 0, 160}, // 0.014: good, though still listed
        {"K", 2, 2, 400}, // 0.86: weak
    };
    for (const Case &c : cases) {
        for (int i = 0; i < c.hits; ++i)
            stats.recordHit(QString::fromLatin1(c.key), c.intervalMs);
        for (int i = 0; i < c.misses; ++i)
            stats.recordMiss(QString::fromLatin1(c.key), std::nullopt);
    }
    open(HubExercise::insights);
    QSet<QRgb> shades;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        auto *chip = find<HubBox>(QStringLiteral("weak-") + QString::fromLatin1(c.key));
        auto *cap = find<HubBox>(QStringLiteral("cap-") + QString::fromLatin1(c.key));
        ASSERT_NE(chip, nullptr);
        ASSERT_NE(cap, nullptr);
        EXPECT_EQ(chip->fillColor().toQColor().rgba(), cap->fillColor().toQColor().rgba());
        shades.insert(chip->fillColor().toQColor().rgba());
    }
    EXPECT_EQ(shades.size(), 3) << "so-so, good and weak keys differ in the list as on the map";
}

TEST_F(ExerciseScreens, FixedTextBoxKeepsTheCurrentLetterInSight)
{
    open(HubExercise::fixedText);
    auto *screen = find<FixedTextView>(QStringLiteral("fixedText"));
    ASSERT_NE(screen, nullptr);
    FixedTextEngine &e = state->fixedText;
    harness.clipboard.contents = QString(QStringLiteral("word ")).repeated(220);
    screen->pasteFromClipboard();
    sync();
    e.phase = FixedTextEngine::Phase::running;
    sync();
    auto *box = find<QScrollArea>(QStringLiteral("passageBox"));
    ASSERT_NE(box, nullptr);
    QScrollBar *bar = box->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the passage is longer than its box";
    EXPECT_EQ(bar->value(), 0);

    // Far down the passage the box has followed; back at the start it shows the top again.
    e.index = 650;
    sync();
    const int followed = bar->value();
    EXPECT_GT(followed, 0);
    e.index = 651;
    sync();
    EXPECT_EQ(bar->value(), followed) << "a letter on the same line moves nothing";
    e.index = 0;
    sync();
    EXPECT_LT(bar->value(), 20) << "back at the top line";
}

TEST_F(ExerciseScreens, TimedPanelGoesToTheEndOnlyForNewText)
{
    open(HubExercise::timed);
    TypingTest &test = state->typingTest;
    test.typed = QString(QStringLiteral("some typed words\n")).repeated(40);
    test.phase = TypingTest::Phase {TypingTest::Phase::running, 0};
    sync();
    auto *panel = find<QScrollArea>(QStringLiteral("typedPanel"));
    ASSERT_NE(panel, nullptr);
    QScrollBar *bar = panel->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    // The user scrolls back; the refreshes of the clock leave the panel where the user put it.
    bar->setValue(0);
    for (int left : {59, 58, 57}) {
        test.remaining = left;
        sync();
    }
    EXPECT_EQ(bar->value(), 0);
    test.typed = test.typed() + QStringLiteral("more");
    sync();
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(ExerciseScreens, InsightsLegendsStandOutFromTheirCapsInBothThemes)
{
    // The card takes the look's surface: dark for the plain and colour-cycling looks, pale for
    // the light ones and pink whatever the theme.
    struct Case {
        KeyboardTheme theme;
        KeyboardColorMode mode;
    };
    const Case cases[] = {
        {KeyboardTheme::dark, KeyboardColorMode::colored},
        {KeyboardTheme::light, KeyboardColorMode::colored},
        {KeyboardTheme::light, KeyboardColorMode::rgb},
        {KeyboardTheme::light, KeyboardColorMode::cutePink},
        {KeyboardTheme::dark, KeyboardColorMode::cutePink},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.theme) << " " << int(c.mode));
        state->keyboardLookSettings().keyboardTheme = c.theme;
        state->keyboardLookSettings().keyboardColorMode = c.mode;
        open(HubExercise::insights);
        QWidget *cap = find(QStringLiteral("cap-A"));
        ASSERT_NE(cap, nullptr);
        auto *legend = cap->findChild<HubLabel *>();
        ASSERT_NE(legend, nullptr);
        ASSERT_FALSE(legend->colors().isEmpty());
        // A cap without data is a faint grey over the card, so the legend must stand apart from
        // the card itself: white on a pale card is unreadable.
        const double text = legend->colors().first().perceivedLuminance();
        const double card = HubStyle::palette(*state).surface.perceivedLuminance();
        EXPECT_GT(std::abs(text - card), 0.5) << "legend " << text << " on card " << card;
        open(HubExercise::chooser);
    }
}
