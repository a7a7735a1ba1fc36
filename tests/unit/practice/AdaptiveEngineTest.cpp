#include "CorpusFixture.h"
#include "PracticeKeys.h"

#include "model/practice/AdaptiveEngine.h"
#include "model/practice/PracticeContent.h"
#include "model/practice/PracticeStats.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"

#include <cmath>

using namespace fingora;
using namespace fingora::testkeys;

namespace {

using Focus = AdaptiveEngine::Focus;

// Latin content without word lists: the pool comes from the ladder's built-in lines.
class Adaptive : public CorpusFixture {
protected:
    void SetUp() override
    {
        CorpusFixture::SetUp();
        engine.stats = stats;
    }

    const QStringList &keys() const { return engine.drill()->keys; }
    QString expected() const { return keys()[engine.index()]; }
    void press(const KeyEvent &event, double gap = 0.25)
    {
        clock.advance(gap);
        engine.handle(event);
    }
    void pressExpected(double gap = 0.25) { press(pressFor(expected()), gap); }
    void pressWrong(double gap = 0.25) { press(wrongFor(expected()), gap); }
    // Types the current line with one wrong key before each key number in `missBefore`, then
    // waits out the pause.
    void typeLine(const QSet<int> &missBefore = {}, double gap = 0.25)
    {
        const int n = static_cast<int>(keys().size());
        for (int i = 0; i < n; ++i) {
            if (missBefore.contains(i))
                pressWrong(gap);
            pressExpected(gap);
        }
        clock.advance(AdaptiveEngine::nextLineDelay);
    }
    static QString chunkKeys(const QString &a, const QString &b) { return a + b + a + b; }
    static QString lineKeys(const PracticeDrill &d)
    {
        return d.keys.join(QString()).replace(QStringLiteral("SPACE"), QStringLiteral(" "));
    }

    VirtualScheduler clock;
    MemorySettingsStore store;
    std::shared_ptr<PracticeStats> stats = std::make_shared<PracticeStats>(store, clock);
    AdaptiveEngine engine {clock};
};

} // namespace

TEST_F(Adaptive, NewUserGetsThePoolFiveWordsAtATime)
{
    engine.reload(std::nullopt, std::nullopt);
    EXPECT_TRUE(engine.usingFallback());
    EXPECT_TRUE(engine.focusLabels().isEmpty());
    EXPECT_EQ(engine.seedCounter(), 1);
    const auto &pool = engine.pool();
    ASSERT_FALSE(pool.isEmpty());
    ASSERT_EQ(engine.queue().size(), AdaptiveEngine::linesPerQueue);
    for (int l = 0; l < AdaptiveEngine::linesPerQueue; ++l) {
        QList<PracticeDrill> words;
        for (int w = 0; w < 5; ++w)
            words << pool[(l * 5 + w) % pool.size()];
        EXPECT_EQ(engine.queue()[l], *PracticeContent::joinDrills(words)) << l;
    }
    EXPECT_EQ(engine.drill(), engine.queue().first());
    // Each pool word is one word of the built-in lines, none twice.
    QSet<QString> seen;
    for (const auto &word : pool) {
        EXPECT_FALSE(word.keys.contains(QStringLiteral("SPACE")));
        EXPECT_FALSE(seen.contains(word.keys.join(QLatin1Char('.'))));
        seen.insert(word.keys.join(QLatin1Char('.')));
    }
}

TEST_F(Adaptive, PairFocusWithoutMissesUsesTheBuiltInPairs)
{
    engine.reload(std::nullopt, std::nullopt);
    engine.setFocus(Focus::bigrams);
    EXPECT_TRUE(engine.usingFallback());
    EXPECT_EQ(engine.focusLabels(), (QStringList {"er", "en", "de", "an", "re", "on"}));
    ASSERT_EQ(engine.queue().size(), 8);
    const QString er = chunkKeys("E", "R"), en = chunkKeys("E", "N"), de = chunkKeys("D", "E"),
                  an = chunkKeys("A", "N"), re = chunkKeys("R", "E"), on = chunkKeys("O", "N");
    EXPECT_EQ(lineKeys(engine.queue()[0]), QStringList({er, en, de, an}).join(' '));
    EXPECT_EQ(lineKeys(engine.queue()[1]), QStringList({re, on, er, en}).join(' '));
    EXPECT_EQ(lineKeys(engine.queue()[2]), QStringList({de, an, re, on}).join(' '));
    EXPECT_EQ(engine.queue()[0].display.mid(0, 5), (QStringList {"e", "r", "e", "r", " "}));
    EXPECT_FALSE(engine.queue()[0].segments.has_value());
    EXPECT_EQ(engine.drill(), engine.queue()[0]);
}

TEST_F(Adaptive, MissedPairsComeFirstThenBuiltInPairs)
{
    stats->recordMiss(QStringLiteral("H"), QStringLiteral("T"));
    stats->recordMiss(QStringLiteral("H"), QStringLiteral("T"));
    stats->recordMiss(QStringLiteral("K"), QStringLiteral("J"));
    engine.reload(std::nullopt, std::nullopt);
    engine.setFocus(Focus::bigrams);
    EXPECT_FALSE(engine.usingFallback());
    EXPECT_EQ(engine.focusLabels(), (QStringList {"th", "jk", "er", "en", "de", "an"}));
    EXPECT_TRUE(lineKeys(engine.queue()[0]).startsWith(chunkKeys("T", "H") + ' '));
}

TEST_F(Adaptive, PairFocusWithoutPairsOnKoreanTurnsToKeys)
{
    engine.reload(InputScript::hangul, std::nullopt);
    engine.setFocus(Focus::bigrams);
    EXPECT_EQ(engine.focus(), Focus::keys);
    EXPECT_FALSE(engine.queue().isEmpty());
    EXPECT_EQ(engine.drill(), engine.queue().first());
}

TEST_F(Adaptive, WeakKeysPullTheWordsThatHoldThemMost)
{
    stats->recordHit(QStringLiteral("K"), std::nullopt);
    for (int i = 0; i < 3; ++i)
        stats->recordMiss(QStringLiteral("K"), std::nullopt);
    stats->recordHit(QStringLiteral("Ω"), std::nullopt); // outside the script's keys
    for (int i = 0; i < 3; ++i)
        stats->recordMiss(QStringLiteral("Ω"), std::nullopt);
    engine.reload(std::nullopt, std::nullopt);
    EXPECT_FALSE(engine.usingFallback());
    EXPECT_EQ(engine.focusLabels(), QStringList {"k"});
    QList<int> counts;
    for (const auto &line : engine.queue()) {
        for (const auto &word : PracticeContent::splitIntoWords(line))
            counts << static_cast<int>(word.keys.count(QStringLiteral("K")));
    }
    ASSERT_FALSE(counts.isEmpty());
    EXPECT_GT(counts.first(), 0);
    // Candidates, most K first; the queue wraps around them when they run out.
    const int candidates
        = static_cast<int>(std::count_if(engine.pool().cbegin(), engine.pool().cend(),
            [](const PracticeDrill &w) { return w.keys.contains(QStringLiteral("K")); }));
    for (int i = 1; i < std::min<int>(candidates, counts.size()); ++i)
        EXPECT_LE(counts[i], counts[i - 1]) << i;
    for (int c : counts)
        EXPECT_GT(c, 0);
}

TEST_F(Adaptive, MissesCountOnlyWhenEngagedAndTheThirdDisengages)
{
    engine.reload(std::nullopt, std::nullopt);
    pressWrong();
    EXPECT_FALSE(engine.engaged());
    EXPECT_TRUE(stats->keyMisses().isEmpty());
    pressExpected();
    pressWrong();
    pressWrong();
    EXPECT_EQ(engine.missTick(), 2);
    EXPECT_TRUE(engine.missFlash());
    pressWrong();
    EXPECT_EQ(engine.missTick(), 2); // the disengaging miss does not flash
    EXPECT_FALSE(engine.engaged());
    EXPECT_EQ(engine.index(), 0);
    EXPECT_FALSE(engine.missFlash());
    pressWrong(); // ignored again
    EXPECT_EQ(engine.missTick(), 2);
    pressExpected();
    EXPECT_TRUE(engine.engaged());
    EXPECT_EQ(engine.index(), 1);
}

TEST_F(Adaptive, LongSilenceDropsTheKeyAndWaits)
{
    engine.reload(std::nullopt, std::nullopt);
    pressExpected();
    pressExpected(20.0);
    EXPECT_FALSE(engine.engaged());
    EXPECT_EQ(engine.index(), 0);
    pressExpected();
    EXPECT_TRUE(engine.engaged());
}

TEST_F(Adaptive, BackspaceAndKeysThatNeverCount)
{
    engine.reload(std::nullopt, std::nullopt);
    press(backspace());
    EXPECT_EQ(engine.index(), 0);
    pressExpected();
    pressExpected();
    pressWrong();
    press(backspace());
    EXPECT_EQ(engine.index(), 1);
    EXPECT_EQ(engine.runAccuracy(), 67); // Backspace takes nothing back
    engine.hardMode = true;
    press(backspace());
    EXPECT_EQ(engine.index(), 1);

    std::vector<KeyEvent> ignored = navigationKeys();
    ignored.push_back(pressFor(expected()));
    ignored.back().modifiers = KeyModifiers {KeyModifiers::command};
    ignored.push_back(named(kLeft));
    ignored.push_back(returnKey());
    for (const auto &key : ignored)
        press(key);
    EXPECT_EQ(engine.index(), 1);
    EXPECT_EQ(engine.missTick(), 1);
}

TEST_F(Adaptive, StarsAndSpeedOfALine)
{
    engine.reload(std::nullopt, std::nullopt);
    engine.setFocus(Focus::bigrams); // lines of 19 keys
    ASSERT_EQ(keys().size(), 19);
    const struct {
        QSet<int> misses;
        int accuracy;
        int stars;
    } cases[] = {{{}, 100, 3}, {{5}, 95, 2}, {{3, 9, 15}, 86, 1}};
    for (const auto &c : cases) {
        const int completed = engine.completedCount();
        const int n = static_cast<int>(keys().size());
        for (int i = 0; i < n; ++i) {
            if (c.misses.contains(i))
                pressWrong(0.5);
            pressExpected(0.5);
        }
        EXPECT_EQ(engine.runAccuracy(), c.accuracy);
        EXPECT_EQ(engine.lastLineStars(), c.stars);
        EXPECT_EQ(engine.completedCount(), completed + 1);
        press(pressFor(keys().first()), 0.1); // waiting for the next line: ignored
        EXPECT_EQ(engine.index(), n);
        clock.advance(AdaptiveEngine::nextLineDelay);
        EXPECT_EQ(engine.index(), 0);
        EXPECT_TRUE(engine.engaged()); // the next line counts from its first key
    }
    EXPECT_EQ(stats->linesToday(), 3);
}

TEST_F(Adaptive, SpeedStartsAfterOneSecond)
{
    engine.reload(std::nullopt, std::nullopt);
    engine.setFocus(Focus::bigrams);
    for (int i = 0; i < 19; ++i)
        pressExpected(0.05);
    EXPECT_EQ(engine.liveKPM(), 0);
    EXPECT_TRUE(stats->dayBestKPM().isEmpty()); // recorded at 0
    EXPECT_EQ(stats->linesToday(), 1);
}

TEST_F(Adaptive, ShiftedKoreanKeyCountsTwoStrokesOneHit)
{
    engine.reload(InputScript::hangul, std::nullopt);
    engine.hangulActive = true;
    KeyEvent first = pressFor(expected(), QStringLiteral("x"));
    first.modifiers = KeyModifiers {KeyModifiers::shift};
    press(first);
    KeyEvent second = pressFor(expected(), QStringLiteral("y"));
    second.modifiers = KeyModifiers {KeyModifiers::shift};
    press(second, 1.0);
    EXPECT_EQ(engine.index(), 2);
    EXPECT_EQ(engine.liveKPM(), 240); // 4 strokes over one second
}

TEST_F(Adaptive, QueueIsRankedAgainAfterEightLines)
{
    engine.reload(std::nullopt, std::nullopt);
    const auto first = engine.queue();
    for (int l = 0; l < 7; ++l) {
        EXPECT_EQ(engine.drill(), first[l]);
        typeLine({}, 0.1);
    }
    EXPECT_EQ(engine.seedCounter(), 1);
    typeLine({}, 0.1);
    EXPECT_EQ(engine.seedCounter(), 2);
    EXPECT_EQ(engine.completedCount(), 8);
    EXPECT_EQ(engine.drill(), engine.queue().first());
}

// The hub opens the drill with disengage, rebuild and the first line: a step to the next line
// still pending from the last line typed must not drop that first line.
TEST_F(Adaptive, OpeningTheDrillRightAfterALineKeepsItsFirstLine)
{
    engine.reload(std::nullopt, std::nullopt);
    const int n = static_cast<int>(keys().size());
    for (int i = 0; i < n; ++i)
        pressExpected(0.1);
    engine.disengage();
    engine.rebuildQueue();
    engine.drill = engine.queue().first();
    const auto opened = engine.queue();
    clock.advance(AdaptiveEngine::nextLineDelay);
    EXPECT_EQ(engine.queue(), opened);
    EXPECT_EQ(engine.drill(), opened.first());

    // The same for a reload and a change of focus.
    for (int i = 0; i < n; ++i)
        pressExpected(0.1);
    engine.setFocus(Focus::bigrams);
    const auto pairs = engine.queue();
    clock.advance(AdaptiveEngine::nextLineDelay);
    EXPECT_EQ(engine.queue(), pairs);
}

TEST_F(Adaptive, WithoutARecordNothingIsRecordedOrRanked)
{
    AdaptiveEngine alone(clock);
    alone.reload(std::nullopt, std::nullopt);
    EXPECT_TRUE(alone.usingFallback());
    alone.setFocus(Focus::bigrams);
    EXPECT_EQ(alone.focusLabels().size(), 6);
    EXPECT_EQ(alone.progress(), 0.0);
}

// The record's callbacks run inside a key press; the application reloads the drill from them
// when a promotion changes the practice level. The press must stop there, and the step to the
// next line of the old queue must not drop the first line of the new one.
TEST_F(Adaptive, AReloadFromTheRecordsCallbackInsideAKeyPress)
{
    engine.reload(std::nullopt, std::nullopt);
    int reloads = 0;
    stats->onMajorEvent = [&] {
        ++reloads;
        engine.reload(std::nullopt, std::nullopt);
    };
    pressExpected(); // the day's first activity: reloaded under the press
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(engine.engaged());
    EXPECT_EQ(engine.index(), 0);
    EXPECT_EQ(engine.liveKPM(), 0);

    const int n = static_cast<int>(keys().size());
    for (int i = 0; i < n; ++i)
        pressExpected(0.1); // the finished line reloads the queue
    EXPECT_EQ(reloads, 2);
    const auto fresh = engine.queue();
    EXPECT_EQ(engine.drill(), fresh.first());
    clock.advance(AdaptiveEngine::nextLineDelay);
    EXPECT_EQ(engine.queue(), fresh);
    EXPECT_EQ(engine.drill(), fresh.first());
}
