#include "PracticeKeys.h"

#include "model/app/StoredCount.h"
#include "model/practice/PracticeStats.h"
#include "model/practice/TypingTest.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testkeys;

namespace typing_test_test {

namespace {

using Phase = TypingTest::Phase;

struct TypingTestFixture : ::testing::Test {
    VirtualScheduler clock;
    MemorySettingsStore store;
    std::shared_ptr<PracticeStats> stats = std::make_shared<PracticeStats>(store, clock);
    TypingTest test {store, clock};

    TypingTestFixture() { test.stats = stats; }

    // Starts a test and lets the countdown run out; the run begins at the returned moment.
    Date startRunning(int seconds = 60)
    {
        test.durationSec = seconds;
        test.start();
        clock.advance(3.0);
        EXPECT_EQ(test.phase().kind, Phase::running);
        return clock.now();
    }
    // Types `count` letters, one every `gap` seconds, the first at once.
    void typeLetters(int count, double gap)
    {
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                clock.advance(gap);
            test.handle(ch('a'));
        }
    }
};

} // namespace

TEST_F(TypingTestFixture, CountdownShowsThreeTwoOneThenRunsForTheLength)
{
    test.start();
    EXPECT_EQ(test.phase(), Phase::countingDown(3));
    test.handle(ch('a')); // ignored during the countdown
    clock.advance(0.75);
    EXPECT_EQ(test.phase(), Phase::countingDown(3));
    clock.advance(0.25);
    EXPECT_EQ(test.phase(), Phase::countingDown(2));
    clock.advance(1.0);
    EXPECT_EQ(test.phase(), Phase::countingDown(1));
    clock.advance(0.75);
    EXPECT_EQ(test.phase(), Phase::countingDown(1));
    clock.advance(0.25);
    EXPECT_EQ(test.phase().kind, Phase::running);
    EXPECT_EQ(test.remaining(), 60);
    EXPECT_EQ(test.typed(), QString());
    clock.advance(0.25);
    EXPECT_EQ(test.remaining(), 60);
    clock.advance(0.75);
    EXPECT_EQ(test.remaining(), 59);
    clock.advance(59.0);
    EXPECT_EQ(test.remaining(), 0);
    EXPECT_EQ(test.phase().kind, Phase::finished);
}

TEST_F(TypingTestFixture, SpeedIsUnitsOverTheWholeLength)
{
    const struct {
        int seconds;
        int units;
        int cpm;
    } cases[] = {{60, 300, 300}, {30, 150, 300}, {15, 20, 80}};
    for (const auto &c : cases) {
        startRunning(c.seconds);
        typeLetters(c.units, (c.seconds - 1.0) / c.units);
        clock.advance(c.seconds);
        EXPECT_EQ(test.phase().kind, Phase::finished) << c.seconds;
        EXPECT_EQ(test.resultCPM(), c.cpm) << c.seconds;
        EXPECT_EQ(stats->sessions().back().kpm, c.cpm) << c.seconds;
        EXPECT_EQ(stats->sessions().back().seconds, c.seconds) << c.seconds;
        EXPECT_EQ(stats->sessions().back().mode, QStringLiteral("timed"));
        clock.advance(TypingTest::restartLockSeconds);
    }
}

TEST_F(TypingTestFixture, EachBackspaceTakesTwoPressesOffTheAccuracy)
{
    const struct {
        int presses;
        int backspaces;
        int accuracy;
    } cases[] = {{300, 50, 67}, {0, 0, 100}, {10, 5, 0}, {10, 8, 0}, {4, 0, 100}};
    for (const auto &c : cases) {
        startRunning();
        for (int i = 0; i < c.presses; ++i)
            test.handle(i < c.backspaces ? backspace() : ch('a'));
        clock.advance(60.0);
        EXPECT_EQ(test.resultAccuracy(), c.accuracy) << c.presses << "/" << c.backspaces;
        clock.advance(TypingTest::restartLockSeconds);
    }
}

TEST_F(TypingTestFixture, PeakIsTheBestTenSecondWindowNeverBelowTheResult)
{
    startRunning();
    typeLetters(21, 0.5); // one stroke every 0.5 s for 10 s
    clock.advance(60.0);
    EXPECT_EQ(test.resultCPM(), 21);
    EXPECT_EQ(test.resultPeakCPM(), 120);

    clock.advance(TypingTest::restartLockSeconds);
    startRunning();
    typeLetters(5, 0.05); // a burst within 0.2 s: 4 intervals over the 1-second floor
    clock.advance(60.0);
    EXPECT_EQ(test.resultPeakCPM(), 240);

    clock.advance(TypingTest::restartLockSeconds);
    startRunning(15);
    test.handle(ch('a')); // a single stroke: the peak is the result
    clock.advance(15.0);
    EXPECT_EQ(test.resultCPM(), 4);
    EXPECT_EQ(test.resultPeakCPM(), 4);
}

TEST_F(TypingTestFixture, LiveSpeedStartsAfterTheFirstSecond)
{
    startRunning();
    typeLetters(4, 0.25);
    EXPECT_EQ(test.liveCPM(), 0);
    clock.advance(0.25); // 1.0 s after the run began
    test.handle(ch('a'));
    EXPECT_EQ(test.liveCPM(), 300);
    clock.advance(1.0);
    EXPECT_EQ(test.liveCPM(), 150); // the tick recomputes over the elapsed time
}

TEST_F(TypingTestFixture, EscapeCancelsARunAndOtherwiseAsksToClose)
{
    test.handle(escape());
    EXPECT_TRUE(test.wantsClose());
    EXPECT_EQ(test.phase().kind, Phase::idle);

    test.start();
    EXPECT_FALSE(test.wantsClose());
    test.handle(escape()); // during the countdown
    EXPECT_EQ(test.phase().kind, Phase::idle);
    EXPECT_FALSE(test.wantsClose());

    startRunning();
    typeLetters(10, 0.1);
    test.handle(escape());
    EXPECT_EQ(test.phase().kind, Phase::idle);
    clock.advance(120.0);
    EXPECT_TRUE(stats->sessions().empty());
    EXPECT_FALSE(store.exists(TypingTest::bestKey(60)));
}

TEST_F(TypingTestFixture, RestartLockAfterAFinishedTest)
{
    startRunning(15);
    typeLetters(3, 1.0);
    clock.advance(13.0); // the end of the run
    ASSERT_EQ(test.phase().kind, Phase::finished);
    test.handle(space());
    EXPECT_EQ(test.phase().kind, Phase::finished); // within 2 s
    test.handle(escape());
    EXPECT_TRUE(test.wantsClose()); // Escape still asks to close
    clock.advance(1.5);
    test.handle(space());
    EXPECT_EQ(test.phase().kind, Phase::finished); // 1.5 s after the end
    clock.advance(1.0);
    test.handle(ch('a'));
    EXPECT_EQ(test.phase().kind, Phase::finished); // letters never restart
    test.handle(returnKey());
    EXPECT_EQ(test.phase(), Phase::countingDown(3));
}

TEST_F(TypingTestFixture, KeysThatTypeNoTextNeitherCountNorShow)
{
    startRunning(15);
    std::vector<KeyEvent> ignored = navigationKeys();
    ignored.push_back(ch('a', {KeyModifiers::command}));
    ignored.push_back(ch('a', {KeyModifiers::control}));
    ignored.push_back(named(kLeft));
    ignored.push_back(named(kShiftL));
    ignored.push_back(named(kF5, QString(QChar(0xF708))));
    for (const auto &key : ignored)
        test.handle(key);
    test.handle(ch('f'));
    test.handle(space());
    test.handle(named(kTab, QStringLiteral("\t")));
    test.handle(returnKey());
    test.handle(at(QStringLiteral("Ø")));
    EXPECT_EQ(test.typed(), QStringLiteral("f \t\nø"));
    clock.advance(15.0);
    EXPECT_EQ(test.resultCPM(), 20); // five counted units in 15 s
}

TEST_F(TypingTestFixture, BackspaceOnEmptyTextStillCounts)
{
    startRunning(15);
    test.handle(backspace());
    EXPECT_EQ(test.typed(), QString());
    test.handle(ch('a'));
    test.handle(ch('b'));
    test.handle(backspace());
    EXPECT_EQ(test.typed(), QStringLiteral("a"));
    clock.advance(15.0);
    EXPECT_EQ(test.resultCPM(), 16); // 4 units
    EXPECT_EQ(test.resultAccuracy(), 0); // 2 backspaces of 4 presses
}

TEST_F(TypingTestFixture, ShiftedKoreanKeyCountsTwoUnitsButOnePress)
{
    test.hangulActive = true;
    startRunning(15);
    test.handle(at(QStringLiteral("Q"), {KeyModifiers::shift}, QStringLiteral("ㅃ")));
    test.handle(backspace());
    clock.advance(15.0);
    EXPECT_EQ(test.resultCPM(), 12); // 3 units
    EXPECT_EQ(test.resultAccuracy(), 0); // 1 backspace of 2 presses
    EXPECT_EQ(test.resultPeakCPM(), 120); // two stroke times at one moment, over the 1 s floor
}

TEST_F(TypingTestFixture, BestPerLengthAndFirstRecord)
{
    startRunning(30);
    typeLetters(50, 0.5);
    clock.advance(30.0);
    EXPECT_TRUE(test.isNewRecord());
    EXPECT_EQ(test.previousBestCPM(), 0);
    EXPECT_EQ(store.integerValue(TypingTest::bestKey(30)), 100);

    clock.advance(TypingTest::restartLockSeconds);
    startRunning(30);
    typeLetters(50, 0.5); // equal: no record
    clock.advance(30.0);
    EXPECT_FALSE(test.isNewRecord());
    EXPECT_EQ(test.previousBestCPM(), 100);
    EXPECT_FALSE(store.exists(TypingTest::bestKey(60)));
}

// A best edited below zero is no best yet; one beyond an int is not read as a small one that
// any test beats (and overwrites).
TEST_F(TypingTestFixture, AStoredBestIsReadWithinWhatABestCanBe)
{
    const struct {
        qint64 stored;
        int previous;
        bool record;
    } cases[] = {{-50, 0, true}, {(qint64(1) << 32) + 5, int(StoredCount::most), false}};
    for (const auto &c : cases) {
        store.setInteger(TypingTest::bestKey(30), c.stored);
        clock.advance(TypingTest::restartLockSeconds);
        startRunning(30);
        typeLetters(50, 0.5);
        clock.advance(30.0);
        EXPECT_EQ(test.previousBestCPM(), c.previous) << c.stored;
        EXPECT_EQ(test.isNewRecord(), c.record) << c.stored;
        EXPECT_EQ(store.integerValue(TypingTest::bestKey(30)), c.record ? 100 : c.stored)
            << c.stored;
    }
}

TEST_F(TypingTestFixture, ATestWithNothingTypedRecordsNoSession)
{
    int events = 0;
    stats->onMajorEvent = [&] { ++events; };
    startRunning(15);
    clock.advance(15.0);
    ASSERT_EQ(test.phase().kind, Phase::finished);
    EXPECT_EQ(test.resultCPM(), 0);
    EXPECT_FALSE(test.isNewRecord());
    EXPECT_TRUE(stats->sessions().empty());
    EXPECT_EQ(stats->xp(), 0);
    EXPECT_TRUE(stats->activeDays().isEmpty());
    EXPECT_EQ(events, 0);
}

TEST_F(TypingTestFixture, StartDuringARunDropsIt)
{
    startRunning(15);
    typeLetters(10, 0.1);
    test.start();
    EXPECT_EQ(test.phase(), Phase::countingDown(3));
    EXPECT_EQ(test.typed(), QString());
    clock.advance(3.0 + 15.0);
    EXPECT_EQ(test.resultCPM(), 0);
    EXPECT_TRUE(stats->sessions().empty());
}

TEST_F(TypingTestFixture, QuickTestCountsStrokesWithoutText)
{
    startRunning(15);
    test.registerStroke(3, false);
    test.registerStroke(1, true);
    EXPECT_EQ(test.typed(), QString());
    test.cancel();
    test.registerStroke(5, false); // outside a run: nothing
    startRunning(15);
    test.registerStroke(2, false);
    clock.advance(15.0);
    EXPECT_EQ(test.resultCPM(), 8);
}

TEST_F(TypingTestFixture, DamagedLengthRunsAsOneMinute)
{
    startRunning(0);
    EXPECT_EQ(test.remaining(), 60);
    clock.advance(30.0);
    EXPECT_EQ(test.phase().kind, Phase::running);
    clock.advance(30.0);
    EXPECT_EQ(test.phase().kind, Phase::finished);
}

TEST_F(TypingTestFixture, ShareTextNamesSpeedAccuracyAndLength)
{
    const struct {
        int seconds;
        const char *length;
    } cases[] = {{30, "30 s"}, {60, "1 min"}, {90, "1 min"}, {180, "3 min"}, {15, "15 s"}};
    for (const auto &c : cases) {
        test.durationSec = c.seconds;
        test.resultCPM = 312;
        test.resultAccuracy = 97;
        EXPECT_EQ(test.shareText(QStringLiteral("CPM"), [](int v) { return v; }),
            QStringLiteral("312 CPM · 97% · ") + QString::fromUtf8(c.length)
                + QStringLiteral(" – Fingora"));
    }
    EXPECT_EQ(test.shareText(QStringLiteral("WPM"), [](int v) { return (v + 2) / 5; }),
        QStringLiteral("62 WPM · 97% · 15 s – Fingora"));
}

} // namespace typing_test_test
