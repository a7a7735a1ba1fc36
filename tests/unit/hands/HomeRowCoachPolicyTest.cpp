// The coach's daily limits, its choice of cue and text, and its saved form.

#include "model/hands/HomeRowCoachPolicy.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace fingora;

namespace {

using V = HomeRowCoachVariant;
using Help = HomeRowCoachHelp;

HomeRowCoachPolicy policy(const char *day, int shown, double lastShown)
{
    HomeRowCoachPolicy p;
    p.day = QString::fromLatin1(day);
    p.shownToday = shown;
    p.lastShown = lastShown;
    return p;
}

} // namespace

TEST(HomeRowCoachPolicy, AtMostThreeCuesADayWithGrowingGaps)
{
    const double now = 1'000'000;
    const QString today = QStringLiteral("2026-1-1");
    struct Case {
        const char *name;
        HomeRowCoachPolicy policy;
        bool allowed;
    };
    const Case cases[] = {
        {"a fresh policy allows the first cue at once", HomeRowCoachPolicy {}, true},
        {"second cue after 1300 s", policy("2026-1-1", 1, now - 1300), true},
        {"second cue after 1100 s", policy("2026-1-1", 1, now - 1100), false},
        {"third cue after 2000 s", policy("2026-1-1", 2, now - 2000), false},
        {"third cue after 2700 s", policy("2026-1-1", 2, now - 2700), true},
        {"never a fourth", policy("2026-1-1", 3, now - 100000), false},
        {"a new day, the last cue ten minutes ago", policy("2025-12-31", 3, now - 600), false},
        {"a new day, the last cue 20 minutes ago", policy("2025-12-31", 3, now - 1200), true},
        // The clock was set back: the last cue lies "in the future" and counts as long ago.
        {"a last cue in the future, same day", policy("2026-1-1", 1, now + 5000), true},
        {"a last cue in the future, new day", policy("2025-12-31", 0, now + 5000), true},
        {"a last cue in the future does not lift the daily limit",
            policy("2026-1-1", 3, now + 5000), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.policy.allows(now, today), c.allowed) << c.name;
}

TEST(HomeRowCoachPolicy, PicksByWeightNeverTheLastCue)
{
    const auto drift = HomeRowCoachSignal::drift(1);
    const auto stress = HomeRowCoachSignal::stress();
    struct Case {
        HomeRowCoachSignal signal;
        std::optional<V> last;
        double roll;
        V picked;
    };
    const Case cases[] = {
        {drift, std::nullopt, 0, V::knobs},
        {drift, std::nullopt, -3, V::knobs},
        {drift, std::nullopt, std::nan(""), V::knobs},
        {drift, std::nullopt, 0.25, V::fingerColors}, // 2.25 of 9
        {drift, V::knobs, 0.5, V::knobLift}, // 3.5 of 7
        {drift, V::knobs, 1, V::heartbeat},
        {drift, V::heartbeat, 1, V::breathe},
        {stress, std::nullopt, 0.5, V::wave}, // 5 of 10
        {stress, V::knobs, 0, V::breathe},
        {stress, std::nullopt, 0.95, V::knobLift},
    };
    for (const Case &c : cases) {
        HomeRowCoachPolicy p;
        p.lastVariant = c.last;
        EXPECT_EQ(p.pick(c.signal, c.roll), c.picked) << c.roll;
    }
    for (V last : HomeRowCoachVariants::allCases) {
        HomeRowCoachPolicy p;
        p.lastVariant = last;
        for (double roll = 0; roll <= 1; roll += 0.01) {
            EXPECT_NE(p.pick(drift, roll), last);
            EXPECT_NE(p.pick(stress, roll), V::praise);
        }
    }
}

TEST(HomeRowCoachPolicy, IntroductionThenTwoExplanationsThenAnOccasionalTip)
{
    HomeRowCoachPolicy p;
    EXPECT_EQ(p.help(V::wave, 0.9, 0), Help::introduction());
    EXPECT_EQ(p.help(V::praise, 0.9, 0), Help::explain(V::praise)) << "praise before the intro";
    p.noteHelp(p.help(V::wave, 0.9, 0), V::wave);
    EXPECT_TRUE(p.introduced);
    for (int i = 0; i < 2; ++i) {
        const auto help = p.help(V::wave, 0.9, 0);
        EXPECT_EQ(help, Help::explain(V::wave));
        p.noteHelp(help, V::wave);
    }
    EXPECT_EQ(p.taught.value(QStringLiteral("wave")), 2);
    EXPECT_EQ(p.help(V::wave, 0.3, 0.5), std::nullopt) << "three times in four no text";
    EXPECT_EQ(p.help(V::wave, 0.1, 0.99), Help::tipNumber(5));
    p.noteHelp(Help::tipNumber(5), V::wave);
    EXPECT_EQ(p.help(V::wave, 0.1, 0.99), Help::tipNumber(0)) << "never the same tip twice";
    EXPECT_EQ(p.help(V::knobs, 0.9, 0), Help::explain(V::knobs)) << "each cue explained twice";
    p.noteHelp(std::nullopt, V::wave);
    EXPECT_EQ(p.lastTip, 5);

    EXPECT_EQ(Help::introduction().titleKey(), QStringLiteral("coach.intro"));
    EXPECT_EQ(Help::introduction().detailKey(), QStringLiteral("coach.intro.why"));
    EXPECT_EQ(Help::tipNumber(2).titleKey(), QStringLiteral("coach.tip.3"));
    EXPECT_EQ(Help::tipNumber(2).detailKey(), std::nullopt);
    EXPECT_EQ(
        Help::explain(V::fingerColors).detailKey(), QStringLiteral("coach.help.fingerColors.why"));
    EXPECT_EQ(Help::explain(V::praise).titleKey(), QStringLiteral("coach.help.praise"));
    EXPECT_EQ(Help::explain(V::praise).detailKey(), std::nullopt);
}

TEST(HomeRowCoachPolicy, SavedFormIsReadLeniently)
{
    struct Case {
        const char *name;
        const char *json;
        std::optional<HomeRowCoachPolicy> policy;
    };
    HomeRowCoachPolicy full;
    full.day = QStringLiteral("2025-3-7");
    full.shownToday = 2;
    full.praisedToday = 1;
    full.lastShown = 1741356000.5;
    full.lastVariant = V::knobLift;
    full.taught = {{QStringLiteral("wave"), 2}, {QStringLiteral("praise"), 1}};
    full.lastTip = 4;
    full.introduced = true;
    HomeRowCoachPolicy shownTwice;
    shownTwice.shownToday = 2;
    HomeRowCoachPolicy praiseTaught;
    praiseTaught.taught = {{QStringLiteral("praise"), 1}};
    HomeRowCoachPolicy noneYet;
    noneYet.taught = {{QStringLiteral("wave"), 0}};
    const Case cases[] = {
        {"empty object: defaults", "{}", HomeRowCoachPolicy {}},
        {"everything", R"({"day":"2025-3-7","shownToday":2,"praisedToday":1,
            "lastShown":1741356000.5,"lastVariant":"knobLift","taught":{"wave":2,"praise":1},
            "lastTip":4,"introduced":true})",
            full},
        {"an unknown variant reads as none", R"({"shownToday":2,"lastVariant":"sparkle"})",
            shownTwice},
        {"a variant of the wrong type reads as none", R"({"shownToday":2,"lastVariant":7})",
            shownTwice},
        {"a text count refuses the document", R"({"shownToday":"2"})", std::nullopt},
        {"a fractional count refuses the document", R"({"shownToday":2.5})", std::nullopt},
        {"a taught count that is text costs only itself",
            R"({"taught":{"wave":"2","praise":1,"knob":1.5}})", praiseTaught},
        {"taught that is no object refuses the document", R"({"taught":[1]})", std::nullopt},
        {"counts below zero read as none yet",
            R"({"shownToday":-1000,"praisedToday":-2,"taught":{"wave":-3}})", noneYet},
        {"not JSON", "{", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HomeRowCoachPolicy::decode(c.json), c.policy) << c.name;

    EXPECT_EQ(HomeRowCoachPolicy::decode(full.encode()), full);
    const QJsonObject fresh = QJsonDocument::fromJson(HomeRowCoachPolicy {}.encode()).object();
    EXPECT_FALSE(fresh.contains(QStringLiteral("lastVariant")));
    EXPECT_FALSE(fresh.contains(QStringLiteral("lastTip")));
    EXPECT_EQ(fresh.keys(),
        (QStringList {QStringLiteral("day"), QStringLiteral("introduced"),
            QStringLiteral("lastShown"), QStringLiteral("praisedToday"),
            QStringLiteral("shownToday"), QStringLiteral("taught")}));
}
