// The coach's detector: drift from repeated one-key repairs, stress from rushed correction runs,
// and the learned rhythm.

#include "model/hands/HomeRowCoachDetector.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

using Stroke = HomeRowCoachStroke;

Stroke text(const char *key, double t, bool repeat = false)
{
    return Stroke {QString::fromUtf8(key), Stroke::Text {}, t, repeat};
}

Stroke backspace(double t, int weight = 1)
{
    return Stroke {QStringLiteral("BACKSPACE"), Stroke::Correction {weight}, t, false};
}

// Feeds the strokes; the signals that came out, in order.
QList<HomeRowCoachSignal> feed(HomeRowCoachDetector &d, const QList<Stroke> &strokes)
{
    QList<HomeRowCoachSignal> out;
    for (const Stroke &s : strokes) {
        if (const auto signal = d.feed(s))
            out << *signal;
    }
    return out;
}

// "wrong", Backspace, "right": one repair starting at t.
QList<Stroke> repair(const char *wrong, const char *right, double t, double retype = 0.5)
{
    return {text(wrong, t), backspace(t + 0.3), text(right, t + 0.3 + retype)};
}

// A detector that has learned a rhythm of 0.2 s and is typing at 0.1 s now.
HomeRowCoachDetector rushing()
{
    HomeRowCoachDetector d;
    d.baseline = 0.2;
    d.baselineSamples = 200;
    d.recentIntervals = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
    return d;
}

} // namespace

TEST(HomeRowCoachDetector, DriftNeedsThreeAlikeRepairsOfOneHandWithinTwoMinutes)
{
    using Signal = HomeRowCoachSignal;
    struct Case {
        const char *name;
        QList<QList<Stroke>> repairs;
        QList<Signal> expected;
    };
    const Case cases[] = {
        {"three right-hand repairs to the right",
            {repair("K", "J", 0), repair("K", "J", 10), repair("K", "J", 20)}, {Signal::drift(1)}},
        {"a fourth right after starts afresh",
            {repair("K", "J", 0), repair("K", "J", 10), repair("K", "J", 20), repair("K", "J", 30)},
            {Signal::drift(1)}},
        {"left to right slips of the left hand",
            {repair("S", "D", 0), repair("W", "E", 5), repair("X", "C", 9)}, {Signal::drift(-1)}},
        {"hands do not add up", {repair("K", "J", 0), repair("S", "A", 5), repair("K", "J", 9)},
            {}},
        {"directions do not add up",
            {repair("K", "J", 0), repair("J", "K", 5), repair("K", "J", 9)}, {}},
        {"the first repair fell out of the window",
            {repair("K", "J", 0), repair("K", "J", 100), repair("K", "J", 121)}, {}},
        {"retyped too late after the Backspace",
            {repair("K", "J", 0), repair("K", "J", 10), repair("K", "J", 20, 2.5)}, {}},
        {"two keys apart", {repair("K", "H", 0), repair("K", "H", 10), repair("K", "H", 20)}, {}},
        {"another row", {repair("K", "M", 0), repair("K", "M", 10), repair("K", "M", 20)}, {}},
        {"outside the letter rows",
            {repair("1", "2", 0), repair("1", "2", 10), repair("1", "2", 20)}, {}},
    };
    for (const Case &c : cases) {
        HomeRowCoachDetector d;
        QList<Stroke> strokes;
        for (const auto &r : c.repairs)
            strokes << r;
        EXPECT_EQ(feed(d, strokes), c.expected) << c.name;
    }

    // The 2.5 s count from the Backspace, not from the mistyped key.
    HomeRowCoachDetector d;
    QList<Stroke> late;
    for (double t : {0.0, 10.0, 20.0})
        late << text("K", t) << backspace(t + 2) << text("J", t + 4.4);
    EXPECT_EQ(feed(d, late), QList<HomeRowCoachSignal> {HomeRowCoachSignal::drift(1)});

    // Two Backspaces, or one Option-Backspace, make no repair; the run ends at the retype.
    HomeRowCoachDetector twice;
    QList<Stroke> doubled;
    for (double t : {0.0, 10.0, 20.0})
        doubled << text("K", t) << backspace(t + 0.2) << backspace(t + 0.3) << text("J", t + 0.6);
    EXPECT_TRUE(feed(twice, doubled).isEmpty());
    EXPECT_EQ(twice.correctionRun, 0);
    HomeRowCoachDetector word;
    QList<Stroke> wordDeletes;
    for (double t : {0.0, 10.0, 20.0})
        wordDeletes << text("K", t) << backspace(t + 0.2, 3) << text("J", t + 0.6);
    EXPECT_TRUE(feed(word, wordDeletes).isEmpty());
}

TEST(HomeRowCoachDetector, StressNeedsTwoRushedRunsWithinAMinute)
{
    using Signal = HomeRowCoachSignal;
    // A run of weight three: three Backspaces, or one Ctrl+Backspace (a word).
    const auto run = [](double t) {
        return QList<Stroke> {backspace(t), backspace(t + 0.1), backspace(t + 0.2)};
    };
    {
        HomeRowCoachDetector d = rushing();
        ASSERT_TRUE(d.isRushing());
        EXPECT_TRUE(feed(d, run(0)).isEmpty()) << "the first counted run only records its time";
        EXPECT_EQ(d.storms.size(), 1);
        // Typing between runs would teach new intervals; a navigation key ends the run instead.
        d.feed(Stroke {QStringLiteral("LEFT"), Stroke::Navigation {}, 10, false});
        EXPECT_EQ(feed(d, run(30)), QList<Signal> {Signal::stress()});
        EXPECT_TRUE(d.storms.isEmpty());
        d.feed(Stroke {QStringLiteral("LEFT"), Stroke::Navigation {}, 40, false});
        EXPECT_TRUE(feed(d, run(50)).isEmpty()) << "a third run needs a partner of its own";
    }
    {
        HomeRowCoachDetector d = rushing();
        feed(d, run(0));
        d.feed(Stroke {QStringLiteral("LEFT"), Stroke::Navigation {}, 10, false});
        EXPECT_TRUE(feed(d, run(61)).isEmpty()) << "more than 60 s apart";
    }
    {
        HomeRowCoachDetector d = rushing();
        EXPECT_TRUE(feed(d,
            {backspace(0), backspace(0.1), backspace(0.2), backspace(0.3), backspace(0.4),
                backspace(0.5)})
                        .isEmpty());
        EXPECT_EQ(d.storms.size(), 1) << "one long run counts once";
    }
    {
        // A run that began calm never counts, however long it grows.
        HomeRowCoachDetector d = rushing();
        d.recentIntervals = {0.2, 0.2, 0.2, 0.2, 0.2, 0.2};
        feed(d, {backspace(0), backspace(0.1)});
        d.recentIntervals = {0.1, 0.1, 0.1, 0.1, 0.1, 0.1};
        feed(d, {backspace(0.2), backspace(0.3), backspace(0.4)});
        EXPECT_TRUE(d.storms.isEmpty());
    }
    {
        HomeRowCoachDetector d = rushing();
        d.baselineSamples = 149;
        EXPECT_FALSE(d.isRushing()) << "until 150 intervals are learned";
    }
}

TEST(HomeRowCoachDetector, RhythmLearnsFromPlainTypingOnly)
{
    HomeRowCoachDetector d;
    feed(d, {text("A", 10), text("S", 10.4)});
    ASSERT_TRUE(d.baseline);
    EXPECT_NEAR(*d.baseline, 0.4, 1e-12) << "the first interval as it is";
    EXPECT_EQ(d.baselineSamples, 1);

    feed(d, {text("D", 10.6)});
    EXPECT_NEAR(*d.baseline, 0.4 * 0.97 + 0.2 * 0.03, 1e-12);

    // Not learned: a long pause, a repeat, the first key after a correction or a navigation
    // key; each still moves the last text time.
    feed(d, {text("F", 12.5), text("F", 12.6, true), backspace(12.7), text("G", 12.9)});
    d.feed(Stroke {QStringLiteral("UP"), Stroke::Navigation {}, 13, false});
    feed(d, {text("H", 13.1)});
    EXPECT_EQ(d.baselineSamples, 2);
    EXPECT_EQ(d.lastTextTime, 13.1);

    // Modifiers and function keys change nothing.
    const auto before = d.recentIntervals;
    d.feed(Stroke {QStringLiteral("SHIFT_L"), Stroke::Ignore {}, 13.2, false});
    feed(d, {text("J", 13.3)});
    EXPECT_EQ(d.recentIntervals.size(), before.size() + 1);
    EXPECT_NEAR(d.recentIntervals.last(), 0.2, 1e-9) << "measured from H, not from Shift";

    // At most eight recent intervals, oldest dropped.
    for (int i = 1; i <= 12; ++i)
        d.feed(text("K", 13.3 + i * 0.1));
    EXPECT_EQ(d.recentIntervals.size(), 8);
}
