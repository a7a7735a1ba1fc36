// The home-row coach on a virtual clock: when a cue plays, how each cue's script runs to its
// end, early dismissal, praise, the previews and what the coach keeps in the store.

#include "model/hands/HomeRowCoach.h"
#include "runtime/VirtualScheduler.h"
#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/L10n.h"
#include "model/keymodel/PerformanceProfile.h"
#include "platform/fake/FakeMotionPreference.h"
#include "platform/fake/FakePowerState.h"
#include "platform/ports/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace fingora;

namespace home_row_coach_test {

namespace {

using V = HomeRowCoachVariant;
using Tint = HomeRowCoach::CoachTint;

constexpr std::uint16_t kK = 40;
constexpr std::uint16_t kJ = 38;
constexpr std::uint16_t kD = 2;
constexpr std::uint16_t kBackspace = 51;
constexpr std::uint16_t kShift = 56;
constexpr std::uint16_t kF5 = 96;
constexpr std::uint16_t kLeft = 123;

class CoachTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        coach = std::make_unique<HomeRowCoach>(store, clock);
        coach->setStage(&stage);
        coach->random = [] { return 0.0; };
    }
    void TearDown() override { PerformanceProfile::install(nullptr); }

    void key(std::uint16_t code, const char *chars = "", KeyModifiers modifiers = {})
    {
        coach->handle(KeyEvent::make(code, QString::fromUtf8(chars), modifiers, clock.now()));
    }
    // K typed, taken back and J typed: one right-hand slip to the right.
    void slip()
    {
        key(kK, "k");
        clock.advance(0.2);
        key(kBackspace);
        clock.advance(0.2);
        key(kJ, "j");
        clock.advance(0.2);
    }
    // Three slips: a drift signal waits for the pause.
    void drift()
    {
        for (int i = 0; i < 3; ++i)
            slip();
    }
    bool atRest() const
    {
        const HomeRowCoach &c = *coach;
        return !c.breathing() && c.keyGlow().isEmpty() && c.keyTint().isEmpty()
            && c.knobScale() == 1 && c.knobLift() == 0 && !c.helpText() && !c.helpDetail()
            && c.helpOpacity() == 0 && c.ringScale() == 1 && c.ringOpacity() == 0;
    }

    MemorySettingsStore store;
    VirtualScheduler clock;
    int starts = 0;
    int ends = 0;
    // Counts the cues' starts and ends; allows no signal or praise cue until a test says so.
    struct Stage : CoachStage {
        CoachTest &test;
        bool allows = false;
        std::function<QString(const QString &)> cap;
        explicit Stage(CoachTest &t)
            : test(t)
        { }
        bool coachCanShow() const override { return allows; }
        QString keyCap(const QString &position) const override
        {
            return cap ? cap(position) : QString();
        }
        void cueStarted() override { ++test.starts; }
        void cueEnded() override { ++test.ends; }
    } stage {*this};
    std::unique_ptr<HomeRowCoach> coach;
};

} // namespace

TEST_F(CoachTest, EveryCueRunsItsScriptToItsEnd)
{
    struct Case {
        V variant;
        std::optional<HomeRowCoachHelp> help;
        double end;
    };
    const Case cases[] = {
        {V::knobs, std::nullopt, 3.0},
        {V::knobs, HomeRowCoachHelp::tipNumber(0), 4.3},
        {V::knobs, HomeRowCoachHelp::introduction(), 5.6},
        {V::breathe, std::nullopt, 3.3},
        {V::wave, HomeRowCoachHelp::explain(V::wave), 5.6},
        {V::fingerColors, std::nullopt, 2.8},
        {V::heartbeat, HomeRowCoachHelp::tipNumber(3), 4.2},
        {V::knobLift, HomeRowCoachHelp::explain(V::knobLift), 5.4},
        {V::praise, HomeRowCoachHelp::explain(V::praise), 3.5},
    };
    for (const Case &c : cases) {
        const QString name = HomeRowCoachVariants::rawValue(c.variant);
        starts = ends = 0;
        coach->play(c.variant, c.help);
        EXPECT_TRUE(coach->isPlaying()) << name.toStdString();
        EXPECT_EQ(starts, 1);
        clock.advance(c.end - 0.01);
        EXPECT_TRUE(coach->isPlaying()) << name.toStdString();
        // The keys are dark again before the end; with help the text alone stays.
        for (double glow : coach->keyGlow())
            EXPECT_EQ(glow, 0) << name.toStdString();
        EXPECT_EQ(coach->helpText().has_value(), c.help.has_value());
        clock.advance(0.02);
        EXPECT_FALSE(coach->isPlaying()) << name.toStdString();
        EXPECT_TRUE(atRest()) << name.toStdString();
        EXPECT_EQ(ends, 1) << name.toStdString();
        clock.advance(5);
        EXPECT_EQ(ends, 1) << name.toStdString();
    }
}

TEST_F(CoachTest, TheHelpNamesTheHomeKeysAsTheLayoutLabelsThem)
{
    // A US keyboard: the key right of L shows ";".
    const auto us = [](const QString &position) {
        return position == QStringLiteral("Ø") ? QStringLiteral(";") : position;
    };
    struct Case {
        const char *text;
        const char *named;
    };
    const Case cases[] = {
        {"Little fingers on A and Ø, index fingers on F and J.",
            "Little fingers on A and ;, index fingers on F and J."},
        {"J K L Ø for the right.", "J K L ; for the right."},
        {"Pikkusormet A:lla ja Ø:llä", "Pikkusormet A:lla ja ;:llä"},
        {"Auriculaires, Ødegaard, LØ", "Auriculaires, Ødegaard, LØ"}, // inside words: kept
    };
    for (const Case &c : cases)
        EXPECT_EQ(HomeRowCoach::namingKeys(QString::fromUtf8(c.text), us), QString::fromUtf8(c.named));

    stage.cap = us;
    for (V v : {V::wave, V::fingerColors}) {
        coach->play(v, HomeRowCoachHelp::explain(v));
        const QString key = QStringLiteral("coach.help.") + HomeRowCoachVariants::rawValue(v)
            + QStringLiteral(".why");
        EXPECT_EQ(coach->helpDetail(), HomeRowCoach::namingKeys(L10n::shared().string(key), us))
            << int(v);
        clock.advance(20);
    }
    // A layout that labels the key Ø keeps the name.
    stage.cap = [](const QString &) { return QString(); };
    coach->play(V::wave, HomeRowCoachHelp::explain(V::wave));
    EXPECT_EQ(coach->helpDetail(), L10n::shared().string(QStringLiteral("coach.help.wave.why")));
}

TEST_F(CoachTest, ScriptsLightTheirKeysAndTheHelpFadesInAndOut)
{
    coach->play(V::wave, HomeRowCoachHelp::introduction());
    EXPECT_EQ(coach->helpText(), L10n::shared().string(QStringLiteral("coach.intro")));
    EXPECT_EQ(coach->helpDetail(), L10n::shared().string(QStringLiteral("coach.intro.why")));
    EXPECT_EQ(coach->helpOpacity(), 0);
    for (const QString &k : HomeRowCoach::homeKeys())
        EXPECT_EQ(coach->keyTint().value(k), Tint::wave);
    clock.advance(0.16);
    EXPECT_EQ(coach->helpOpacity(), 1);
    EXPECT_EQ(coach->keyGlow().value(QStringLiteral("A")), 1) << "the outer pair lit first";
    EXPECT_EQ(coach->keyGlow().value(QStringLiteral("F")), 0);
    clock.advance(0.81 - 0.16);
    EXPECT_EQ(coach->keyTint().value(QStringLiteral("F")), Tint::finger);
    EXPECT_EQ(coach->keyTint().value(QStringLiteral("A")), Tint::wave);
    EXPECT_EQ(coach->animation(), CoachAnimation::none()) << "outside a change";
    clock.advance(5.12 - 0.81);
    EXPECT_EQ(coach->helpOpacity(), 0);
    EXPECT_TRUE(coach->isPlaying());
    clock.advance(0.5);
    EXPECT_FALSE(coach->isPlaying());

    // Praise tints all eight home keys; the other cues only F and J.
    coach->play(V::praise, std::nullopt);
    EXPECT_EQ(coach->keyTint().size(), 8);
    EXPECT_EQ(coach->keyTint().value(QStringLiteral("Ø")), Tint::praise);
    coach->play(V::knobLift, std::nullopt);
    EXPECT_EQ(coach->keyTint().keys(), (QStringList {QStringLiteral("F"), QStringLiteral("J")}));
    clock.advance(0.11);
    EXPECT_EQ(coach->knobLift(), 1);

    // The animations the views follow.
    QList<CoachAnimation> seen;
    const Subscription watch
        = coach->knobScale.subscribe([&](const double &) { seen << coach->animation(); });
    coach->play(V::heartbeat, std::nullopt);
    clock.advance(0.2);
    EXPECT_EQ(seen,
        (QList<CoachAnimation> {
            CoachAnimation::none(), CoachAnimation::easeOut(0.12), CoachAnimation::easeIn(0.18)}));
}

TEST_F(CoachTest, TypingDuringACueFadesItOutAtOnce)
{
    stage.allows = true;
    coach->play(V::heartbeat, std::nullopt);
    clock.advance(1.0);
    key(kD, "d");
    EXPECT_EQ(coach->knobScale(), 1);
    for (double glow : coach->keyGlow())
        EXPECT_EQ(glow, 0);
    EXPECT_EQ(coach->animation(), CoachAnimation::none());
    EXPECT_TRUE(coach->isPlaying());
    clock.advance(0.2);
    EXPECT_EQ(coach->knobScale(), 1) << "no beat after the dismissal";
    clock.advance(0.11);
    EXPECT_FALSE(coach->isPlaying());
    EXPECT_TRUE(atRest());
    EXPECT_EQ(ends, 1);

    // Arrow keys leave a cue playing; a second dismissal within 0.3 s ends it once.
    coach->play(V::knobs, std::nullopt);
    key(kLeft);
    EXPECT_EQ(coach->keyTint().size(), 2);
    clock.advance(0.5);
    EXPECT_EQ(coach->keyGlow().value(QStringLiteral("F")), 1);
    ends = 0;
    coach->dismissEarly();
    clock.advance(0.2);
    coach->dismissEarly();
    clock.advance(1);
    EXPECT_EQ(ends, 1);

    // A new cue during another replaces it: the first one's end never runs.
    ends = 0;
    coach->play(V::knobs, std::nullopt);
    clock.advance(2.5);
    coach->play(V::breathe, std::nullopt);
    clock.advance(1);
    EXPECT_TRUE(coach->isPlaying());
    EXPECT_EQ(ends, 0);
    clock.advance(2.4);
    EXPECT_EQ(ends, 1);
}

TEST_F(CoachTest, ASignalPlaysAtTheFirstPauseWhenTheCoachMayShow)
{
    // Left at its default the gate says no: nothing plays, though previews do.
    drift();
    clock.advance(1);
    EXPECT_FALSE(coach->isPlaying());
    coach->playPreview(CoachPreviewRequest::fromObject(QStringLiteral("tip3")));
    EXPECT_TRUE(coach->isPlaying());
    EXPECT_EQ(coach->helpText(), L10n::shared().string(QStringLiteral("coach.tip.3")));
    EXPECT_EQ(coach->policy(), HomeRowCoachPolicy {}) << "previews leave the policy alone";
    clock.advance(10);

    stage.allows = true;
    drift();
    // Shift and function keys do not hold the cue back.
    clock.advance(0.3);
    key(kShift);
    key(kF5);
    clock.advance(0.19);
    EXPECT_FALSE(coach->isPlaying());
    clock.advance(0.02);
    ASSERT_TRUE(coach->isPlaying());
    const HomeRowCoachPolicy &p = coach->policy();
    EXPECT_EQ(p.shownToday, 1);
    EXPECT_EQ(p.lastVariant, V::knobs) << "roll 0 picks the first row";
    EXPECT_TRUE(p.introduced) << "the first cue ever introduces the coach";
    EXPECT_EQ(p.day, HomeRowCoach::dayString(clock.now()));
    EXPECT_EQ(HomeRowCoachPolicy::decode(*store.dataValue(HomeRowCoach::policyKey)), p);
    EXPECT_TRUE(coach->watchingForPraise());
}

TEST_F(CoachTest, ArrowKeysHoldTheCueBackAndEndlessTypingLetsTheSignalExpire)
{
    stage.allows = true;
    drift();
    clock.advance(0.4);
    key(kLeft);
    clock.advance(0.6);
    EXPECT_FALSE(coach->isPlaying()) << "an arrow key restarts the wait";
    clock.advance(0.12);
    EXPECT_TRUE(coach->isPlaying());
    clock.advance(10);

    // Twenty seconds of typing without a pause: the signal is gone when the pause comes.
    clock.advance(2000);
    drift();
    for (int i = 0; i < 50; ++i) {
        key(kD, "d");
        clock.advance(0.4);
    }
    clock.advance(1);
    EXPECT_FALSE(coach->isPlaying());
    EXPECT_EQ(coach->policy().shownToday, 1);
    EXPECT_FALSE(coach->hasPendingSignal());
}

TEST_F(CoachTest, ThreeSignalCuesADayAndReducedMotionPlaysKnobs)
{
    FakePowerState power;
    FakeMotionPreference motion;
    motion.reduce = true;
    PerformanceProfile::install(std::make_shared<PerformanceProfile>(power, motion, clock));
    stage.allows = true;
    coach->random = [] { return 0.99; };
    for (int cue = 0; cue < 4; ++cue) {
        drift();
        clock.advance(1);
        EXPECT_EQ(coach->isPlaying(), cue < 3) << cue;
        EXPECT_EQ(coach->policy().lastVariant, V::knobs);
        clock.advance(3000);
    }
    EXPECT_EQ(coach->policy().shownToday, 3);
}

TEST_F(CoachTest, CalmTypingAfterACueEarnsOnePraiseADay)
{
    stage.allows = true;
    drift();
    clock.advance(1);
    ASSERT_TRUE(coach->isPlaying());
    clock.advance(6);
    // 60 letters with two corrections within three minutes.
    for (int i = 0; i < 60; ++i) {
        if (i == 10 || i == 30)
            key(kBackspace);
        key(kD, "d");
        clock.advance(0.25);
    }
    EXPECT_TRUE(coach->praiseReady());
    clock.advance(0.7);
    ASSERT_TRUE(coach->isPlaying());
    EXPECT_EQ(coach->keyTint().value(QStringLiteral("A")), Tint::praise);
    EXPECT_EQ(coach->helpText(), L10n::shared().string(QStringLiteral("coach.help.praise")));
    EXPECT_EQ(coach->helpDetail(), std::nullopt);
    EXPECT_EQ(coach->policy().praisedToday, 1);
    EXPECT_EQ(coach->policy().shownToday, 1) << "praise is not a signal cue";
    EXPECT_FALSE(coach->watchingForPraise()) << "praise starts no new watch";

    // A third correction spoils the chance.
    clock.advance(3000);
    drift();
    clock.advance(1);
    ASSERT_TRUE(coach->watchingForPraise());
    clock.advance(6);
    for (int i = 0; i < 3; ++i)
        key(kBackspace);
    EXPECT_FALSE(coach->watchingForPraise());
}

TEST_F(CoachTest, KeepsItsRhythmAndPolicyInTheStore)
{
    // The rhythm is first written once 100 intervals have been learned.
    for (int i = 0; i < 100; ++i) {
        key(kD, "d");
        clock.advance(0.2);
    }
    EXPECT_FALSE(store.exists(HomeRowCoach::baselineKey));
    key(kD, "d");
    clock.advance(0.2);
    ASSERT_TRUE(store.exists(HomeRowCoach::baselineKey));
    EXPECT_NEAR(*store.doubleValue(HomeRowCoach::baselineKey), 0.2, 1e-6);
    EXPECT_EQ(store.integerValue(HomeRowCoach::samplesKey), 100);

    // The quit order writes what changed since.
    for (int i = 0; i < 5; ++i) {
        key(kD, "d");
        clock.advance(0.2);
    }
    coach->saveNow();
    EXPECT_EQ(store.integerValue(HomeRowCoach::samplesKey), 105);
    ASSERT_TRUE(store.dataValue(HomeRowCoach::policyKey));

    // A new coach starts from what was saved; unreadable policy data gives a fresh policy.
    HomeRowCoachPolicy saved;
    saved.shownToday = 2;
    saved.day = QStringLiteral("2026-1-1");
    store.setData(HomeRowCoach::policyKey, saved.encode());
    const HomeRowCoach again(store, clock);
    EXPECT_EQ(again.detector().baselineSamples, 105);
    EXPECT_EQ(again.policy(), saved);
    store.setData(HomeRowCoach::policyKey, "{\"shownToday\":\"x\"}");
    EXPECT_EQ(HomeRowCoach(store, clock).policy(), HomeRowCoachPolicy {});
}

// The rhythm is a typical gap between keys; one the detector could not have measured would keep
// the rushing cue off for good (or on), so it is learned again.
TEST_F(CoachTest, AStoredRhythmTheDetectorCouldNotHaveMeasuredIsLearnedAgain)
{
    const struct {
        double baseline;
        bool kept;
    } cases[] = {{0.3, true}, {std::nan(""), false}, {-0.2, false}, {0.0, false}, {60.0, false},
        {std::numeric_limits<double>::infinity(), false}};
    for (const auto &c : cases) {
        store.setDouble(HomeRowCoach::baselineKey, c.baseline);
        store.setInteger(HomeRowCoach::samplesKey, -7);
        const HomeRowCoach again(store, clock);
        EXPECT_EQ(again.detector().baseline.has_value(), c.kept) << c.baseline;
        EXPECT_EQ(again.detector().baselineSamples, 0) << c.baseline;
    }
}

TEST_F(CoachTest, KeysAreClassifiedByNameAndModifiers)
{
    using S = HomeRowCoachStroke;
    struct Case {
        std::uint16_t code;
        KeyModifiers modifiers;
        S::Kind kind;
    };
    const Case cases[] = {
        {kBackspace, {}, S::Correction {1}},
        // Ctrl+Backspace deletes a word; Alt and Super delete no more than the key.
        {kBackspace, {KeyModifiers::control}, S::Correction {3}},
        {kBackspace, {KeyModifiers::control, KeyModifiers::shift}, S::Correction {3}},
        {kBackspace, {KeyModifiers::option}, S::Correction {1}},
        {kBackspace, {KeyModifiers::command, KeyModifiers::option}, S::Correction {1}},
        {kShift, {}, S::Ignore {}}, {57, {}, S::Ignore {}}, // Caps Lock
        {kF5, {}, S::Ignore {}}, {kLeft, {}, S::Navigation {}},
        {53, {}, S::Navigation {}}, // Escape
        {kD, {KeyModifiers::control}, S::Navigation {}}, {kD, {KeyModifiers::shift}, S::Text {}},
        {49, {}, S::Text {}}, // Space
        {36, {}, S::Text {}}, // Return
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            HomeRowCoach::kind(KeyEvent::make(c.code, QStringLiteral("d"), c.modifiers, Date())),
            c.kind)
            << c.code;
    EXPECT_EQ(HomeRowCoach::stroke(KeyEvent::make(41, QStringLiteral("ö"), {}, Date())).key,
        QStringLiteral("Ø"))
        << "the physical key, whatever the layout types";
}

} // namespace home_row_coach_test
