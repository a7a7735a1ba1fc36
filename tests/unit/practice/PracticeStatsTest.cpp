#include "model/practice/PracticeStats.h"
#include "runtime/VirtualScheduler.h"
#include "platform/ports/MemorySettingsStore.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace fingora;

namespace {

constexpr double day = 86400.0;

struct StatsFixture : ::testing::Test {
    VirtualScheduler clock; // 2026-01-01 00:00 UTC
    MemorySettingsStore store;
    PracticeStats stats {store, clock};

    qint64 today() const { return PracticeStats::dayNumber(clock.now()); }
    QJsonObject saved()
    {
        stats.drainPersistQueue();
        const auto bytes = store.dataValue(PracticeStats::storeKey);
        return bytes ? QJsonDocument::fromJson(*bytes).object() : QJsonObject {};
    }
    void hits(const QString &key, int n, std::optional<double> interval = std::nullopt)
    {
        for (int i = 0; i < n; ++i)
            stats.recordHit(key, interval);
    }
    void misses(const QString &key, int n)
    {
        for (int i = 0; i < n; ++i)
            stats.recordMiss(key, std::nullopt);
    }
};

} // namespace

TEST(PracticeStatsKeys, OnlyPractisedKeysAreCountable)
{
    const struct {
        const char *key;
        bool countable;
    } cases[] = {
        {"SPACE", false},
        {"F5", false},
        {"F12", false},
        {"SHIFT_L", false},
        {"RETURN", false},
        {"COMMAND_R", false},
        {"CONTROL_L", false},
        {"OPTION_R", false},
        {"BACKSPACE", false},
        {"CAPSLOCK", false},
        {"KANA", false},
        {"F", true},
        {"FX", true},
        {"A", true},
        {"Ø", true},
        {",", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PracticeStats::isCountable(QString::fromUtf8(c.key)), c.countable) << c.key;
}

TEST_F(StatsFixture, UncountableHitsChangeNothingNotEvenTheSaveCount)
{
    stats.recordHit(QStringLiteral("SPACE"), 120.0);
    stats.recordHit(QStringLiteral("F5"), std::nullopt);
    stats.recordMiss(QStringLiteral("RETURN"), QStringLiteral("A"));
    EXPECT_TRUE(stats.keyHits().isEmpty());
    EXPECT_TRUE(stats.keyMisses().isEmpty());
    EXPECT_TRUE(stats.activeDays().isEmpty());
    EXPECT_EQ(stats.revision(), 0);
    hits(QStringLiteral("A"), 24); // had the uncountable ones counted, this would save
    stats.drainPersistQueue();
    EXPECT_FALSE(store.exists(PracticeStats::storeKey));
}

TEST_F(StatsFixture, IntervalsOutsideTheCapAreDroppedButTheHitCounts)
{
    stats.recordHit(QStringLiteral("A"), 2500.0);
    stats.recordHit(QStringLiteral("A"), 2500.5);
    stats.recordHit(QStringLiteral("A"), 0.0);
    stats.recordHit(QStringLiteral("A"), -3.0);
    stats.recordHit(QStringLiteral("A"), std::nullopt);
    EXPECT_EQ(stats.keyHits().value(QStringLiteral("A")), 5);
    EXPECT_DOUBLE_EQ(stats.keyTimeMs().value(QStringLiteral("A")), 2500.0);
    EXPECT_DOUBLE_EQ(*stats.avgMs(QStringLiteral("A")), 500.0);
}

TEST_F(StatsFixture, MissesCountKeyPairsOnlyAfterACountableKey)
{
    stats.recordMiss(QStringLiteral("H"), QStringLiteral("T"));
    stats.recordMiss(QStringLiteral("H"), QStringLiteral("SPACE"));
    stats.recordMiss(QStringLiteral("H"), std::nullopt);
    EXPECT_EQ(stats.keyMisses().value(QStringLiteral("H")), 3);
    EXPECT_EQ(stats.bigramMisses().size(), 1);
    EXPECT_EQ(stats.bigramMisses().value(QStringLiteral("T>H")), 1);
}

TEST_F(StatsFixture, EveryTwentyFifthRecordSavesAndAFinishedLineRestartsTheCount)
{
    hits(QStringLiteral("A"), 20);
    stats.recordLineComplete(100); // saves and resets the count
    EXPECT_EQ(saved().value(QStringLiteral("keyHits")).toObject().value(QStringLiteral("A")), 20);
    hits(QStringLiteral("A"), 24);
    EXPECT_EQ(saved().value(QStringLiteral("keyHits")).toObject().value(QStringLiteral("A")), 20);
    misses(QStringLiteral("A"), 1); // the 25th record since the line
    EXPECT_EQ(saved().value(QStringLiteral("keyMisses")).toObject().value(QStringLiteral("A")), 1);
}

TEST_F(StatsFixture, SessionListKeepsTheNewestTwoHundred)
{
    for (int i = 0; i < 201; ++i)
        stats.recordSession(QStringLiteral("timed"), i, 95, 60);
    ASSERT_EQ(stats.sessions().size(), 200u);
    EXPECT_EQ(stats.sessions().front().kpm, 1);
    EXPECT_EQ(stats.sessions().back().kpm, 200);
    EXPECT_EQ(stats.xp(), 2010);
}

TEST_F(StatsFixture, SessionRecordCarriesTimeAndScript)
{
    clock.advance(12.5);
    stats.currentScriptKey = QStringLiteral("kana");
    stats.recordSession(QStringLiteral("fixed"), 180, 97, 42);
    const SessionRecord &r = stats.sessions().back();
    EXPECT_DOUBLE_EQ(r.ts, clock.now().secondsSince1970);
    EXPECT_EQ(r.script, QStringLiteral("kana"));
    EXPECT_EQ(stats.dayBestKPM().value(today()), 180);
}

TEST_F(StatsFixture, WeakestKeysNeedFourAttemptsAndAScoreAboveTheFloor)
{
    hits(QStringLiteral("A"), 3); // three attempts: never ranked
    misses(QStringLiteral("A"), 0);
    hits(QStringLiteral("S"), 4, 150.0); // fast and accurate: score 0
    hits(QStringLiteral("D"), 4, 500.0); // slow: score 0.5
    hits(QStringLiteral("F"), 2);
    misses(QStringLiteral("F"), 2); // half wrong: score 0.5 (no time)
    hits(QStringLiteral("J"), 3);
    misses(QStringLiteral("J"), 1); // 0.25
    misses(QStringLiteral("K"), 6); // never typed right: not a candidate
    EXPECT_EQ(stats.weakestKeys(10), (QStringList {"D", "F", "J"}));
    EXPECT_EQ(stats.weakestKeys(1), (QStringList {"D"}));
    EXPECT_EQ(stats.weakestKeys(0), QStringList {});
    EXPECT_EQ(stats.weakestKeys(10, QSet<QString> {"J", "S"}), (QStringList {"J"}));
    EXPECT_EQ(stats.weakestKeys(10, QSet<QString> {}), QStringList {});
}

TEST_F(StatsFixture, RunWeakKeysRankMissRateFromTheLastBeginning)
{
    misses(QStringLiteral("K"), 2); // misses only: ranked here once it has two attempts
    hits(QStringLiteral("A"), 3);
    misses(QStringLiteral("A"), 1);
    misses(QStringLiteral("Q"), 1); // one attempt: too few
    EXPECT_EQ(stats.sessionWeakKeys(5), (QStringList {"K", "A"}));
    stats.beginSession();
    EXPECT_EQ(stats.sessionWeakKeys(5), QStringList {});
    EXPECT_EQ(stats.keyMisses().value(QStringLiteral("K")), 2); // the all-time record stays
}

TEST_F(StatsFixture, StreakCountsBackFromTodayOrYesterday)
{
    hits(QStringLiteral("A"), 1);
    clock.advance(2 * day);
    EXPECT_EQ(stats.currentStreak(), 0); // only two days ago
    hits(QStringLiteral("A"), 1);
    clock.advance(day);
    hits(QStringLiteral("A"), 1);
    clock.advance(day);
    EXPECT_EQ(stats.currentStreak(), 2); // yesterday and the day before; today not yet over
    hits(QStringLiteral("A"), 1);
    EXPECT_EQ(stats.currentStreak(), 3);
}

TEST_F(StatsFixture, DaysTurnOverAtMidnightUtc)
{
    clock.advance(day - 60); // 23:59 UTC
    stats.recordLineComplete(100);
    clock.advance(120); // 00:01 UTC
    stats.recordLineComplete(90);
    EXPECT_EQ(stats.lineCountByDay().size(), 2);
    EXPECT_EQ(stats.linesToday(), 1);
    EXPECT_EQ(stats.bestKPMByDay(2), (QList<int> {100, 90}));
}

TEST_F(StatsFixture, DayBestsOfTheLastDays)
{
    stats.recordLineComplete(0); // below 1: no day best
    EXPECT_EQ(stats.bestKPMByDay(7), (QList<int> {0, 0, 0, 0, 0, 0, 0}));
    stats.recordLineComplete(210);
    stats.recordLineComplete(150);
    EXPECT_EQ(stats.bestKPMByDay(7), (QList<int> {0, 0, 0, 0, 0, 0, 210}));
    EXPECT_EQ(stats.bestKPMByDay(0), QList<int> {});
    EXPECT_EQ(stats.linesToday(), 3);
    EXPECT_EQ(stats.xp(), 6);
}

TEST_F(StatsFixture, FirstActivityOfADayRunsTheMajorEventTwiceForALine)
{
    int events = 0;
    stats.onMajorEvent = [&] { ++events; };
    stats.recordLineComplete(100);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(stats.revision(), 2);
    stats.recordHit(QStringLiteral("A"), std::nullopt); // same day: no event
    EXPECT_EQ(events, 2);
    stats.setTargetWPM(3);
    EXPECT_EQ(stats.targetWPM(), 10);
    EXPECT_EQ(events, 3);
}

TEST_F(StatsFixture, EtaFollowsTheTrendOfTheLastThreeWeeks)
{
    EXPECT_EQ(stats.etaDaysToTarget(), std::nullopt); // no bests
    stats.recordLineComplete(200);
    EXPECT_EQ(stats.etaDaysToTarget(), std::nullopt); // one day only
    clock.advance(10 * day);
    stats.recordLineComplete(250);
    EXPECT_EQ(stats.etaDaysToTarget(), 10); // 50 keys per minute to go at 5 a day
    stats.setTargetWPM(50);
    EXPECT_EQ(stats.etaDaysToTarget(), std::nullopt); // reached
}

TEST_F(StatsFixture, EtaIsNoneForAFallingOrFlatTrend)
{
    stats.recordLineComplete(250);
    clock.advance(5 * day);
    stats.recordLineComplete(200);
    EXPECT_EQ(stats.etaDaysToTarget(), std::nullopt);
}

TEST_F(StatsFixture, BadgesFromStreakGoalSessionsHitsAndSpeed)
{
    for (int i = 0; i < 10; ++i)
        stats.recordSession(QStringLiteral("timed"), 353, 95, 60); // 70.6 WPM rounds to 71
    const auto badges = stats.badges();
    ASSERT_EQ(badges.size(), 8u);
    QStringList earned;
    for (const auto &b : badges) {
        if (b.earned)
            earned << b.id;
    }
    EXPECT_EQ(earned, (QStringList {"sessions10", "wpm40", "wpm70"}));
    EXPECT_EQ(badges[0].titleKey, QStringLiteral("badge.streak3"));
    EXPECT_EQ(badges[7].icon, QStringLiteral("crown"));
}

TEST_F(StatsFixture, RecordRoundTripsThroughTheStore)
{
    stats.recordHit(QStringLiteral("A"), 300.0);
    stats.recordMiss(QStringLiteral("H"), QStringLiteral("T"));
    stats.recordLineComplete(120);
    clock.advance(day);
    stats.currentScriptKey = QStringLiteral("hangul");
    stats.recordSession(QStringLiteral("timed"), 240, 93, 60);
    stats.setTargetWPM(75);
    stats.drainPersistQueue();

    PracticeStats reopened(store, clock);
    EXPECT_EQ(reopened.keyHits(), stats.keyHits());
    EXPECT_EQ(reopened.keyMisses(), stats.keyMisses());
    EXPECT_EQ(reopened.keyTimeMs(), stats.keyTimeMs());
    EXPECT_EQ(reopened.bigramMisses(), stats.bigramMisses());
    EXPECT_EQ(reopened.dayBestKPM(), stats.dayBestKPM());
    EXPECT_EQ(reopened.lineCountByDay(), stats.lineCountByDay());
    EXPECT_EQ(reopened.activeDays(), stats.activeDays());
    EXPECT_EQ(reopened.sessions(), stats.sessions());
    EXPECT_EQ(reopened.xp(), stats.xp());
    EXPECT_EQ(reopened.targetWPM(), 75);
    EXPECT_EQ(reopened.currentStreak(), 2);
    EXPECT_EQ(reopened.revision(), 0); // loading is no change
}

TEST_F(StatsFixture, SavedFormIsCompactJsonDataWithDayNumbersAsStrings)
{
    stats.recordLineComplete(120);
    const auto bytes = (stats.drainPersistQueue(), store.dataValue(PracticeStats::storeKey));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_FALSE(bytes->contains('\n'));
    const QJsonObject o = QJsonDocument::fromJson(*bytes).object();
    EXPECT_EQ(
        o.value(QStringLiteral("dayBestKPM")).toObject().value(QString::number(today())), 120);
    EXPECT_EQ(o.value(QStringLiteral("dailyGoalLines")), 20);
    EXPECT_EQ(o.value(QStringLiteral("targetWPM")), 60);
    EXPECT_TRUE(o.value(QStringLiteral("activeDays")).isArray());
}

TEST(PracticeStatsLoad, OneBadMemberOrEntryIsSkippedAndEverythingElseKept)
{
    const QByteArray base
        = R"({"keyHits":{"A":4,"B":"4","C":1.5},"keyMisses":{},"keyTimeMs":{"A":"x"},)"
          R"("bigramMisses":[],"dayBestKPM":{"+20000":90,"x":5},"lineCountByDay":{},)"
          R"("activeDays":[20000,"20001",1.5],)"
          R"("sessions":[{"ts":1.5,"mode":"timed","kpm":200,"accuracy":95,"seconds":60},)"
          R"({"ts":2.5,"mode":"timed","kpm":210,"seconds":60}],)";
    const struct {
        const char *name;
        QByteArray tail;
        bool loads;
        int goal;
        int xp;
    } cases[] = {
        {"no xp or target", R"("dailyGoalLines":20})", true, 20, 0},
        {"goal of 0 reads 1", R"("dailyGoalLines":0,"xp":7,"targetWPM":80})", true, 1, 7},
        {"no daily goal", R"("xp":7})", true, 20, 7},
        {"goal of the wrong type", R"("dailyGoalLines":"20","xp":7})", true, 20, 7},
        {"fractional goal", R"("dailyGoalLines":2.5,"xp":true})", true, 20, 0},
        {"truncated", R"("dailyGoalLines":)", false, 20, 0},
    };
    for (const auto &c : cases) {
        VirtualScheduler clock;
        MemorySettingsStore store;
        store.setData(PracticeStats::storeKey, base + c.tail);
        PracticeStats stats(store, clock);
        EXPECT_EQ(stats.dailyGoalLines(), c.goal) << c.name;
        EXPECT_EQ(stats.xp(), c.xp) << c.name;
        if (!c.loads) {
            EXPECT_TRUE(stats.keyHits().isEmpty()) << c.name;
            continue;
        }
        EXPECT_EQ(stats.keyHits(), (QMap<QString, int> {{QStringLiteral("A"), 4}})) << c.name;
        EXPECT_TRUE(stats.keyTimeMs().isEmpty()) << c.name;
        EXPECT_EQ(stats.dayBestKPM(), (QMap<qint64, int> {{20000, 90}})) << c.name;
        EXPECT_EQ(stats.activeDays(), (QSet<qint64> {20000})) << c.name;
        ASSERT_EQ(stats.sessions().size(), 1u) << c.name << ": the session without accuracy goes";
        EXPECT_EQ(stats.sessions().front().kpm, 200) << c.name;
        EXPECT_EQ(stats.sessions().front().script, std::nullopt) << c.name;
    }
}

// The record only ever counts up from 0; numbers edited or damaged below zero read as 0 (a
// target speed as the stepper's 10), and numbers beyond an int read as ones that still count
// on.
TEST(PracticeStatsLoad, NumbersTheRecordCouldNotHoldAreReadWithinItsLimits)
{
    VirtualScheduler clock;
    MemorySettingsStore store;
    store.setData(PracticeStats::storeKey,
        R"({"keyHits":{"A":-4,"B":2147483647},"keyMisses":{"A":-2},"keyTimeMs":{"A":-100},)"
        R"("bigramMisses":{"A>B":-1},"dayBestKPM":{"20000":-90},"lineCountByDay":{"20000":-3},)"
        R"("activeDays":[],"sessions":[{"ts":1.5,"mode":"timed","kpm":-200,"accuracy":150,)"
        R"("seconds":-60}],"dailyGoalLines":-5,"xp":-70,"targetWPM":-10})");
    PracticeStats stats(store, clock);
    EXPECT_EQ(stats.keyHits().value(QStringLiteral("A")), 0);
    EXPECT_EQ(stats.keyMisses().value(QStringLiteral("A")), 0);
    EXPECT_EQ(stats.keyTimeMs().value(QStringLiteral("A")), 0.0);
    EXPECT_EQ(stats.bigramMisses().value(QStringLiteral("A>B")), 0);
    EXPECT_EQ(stats.dayBestKPM().value(20000), 0);
    ASSERT_EQ(stats.sessions().size(), 1u);
    EXPECT_EQ(stats.sessions().front().kpm, 0);
    EXPECT_EQ(stats.sessions().front().accuracy, 100);
    EXPECT_EQ(stats.sessions().front().seconds, 0);
    EXPECT_EQ(stats.dailyGoalLines(), 1);
    EXPECT_EQ(stats.xp(), 0);
    EXPECT_EQ(stats.targetWPM(), 10);

    // Counting on from the largest count stays in range.
    const int held = stats.keyHits().value(QStringLiteral("B"));
    EXPECT_LT(held, std::numeric_limits<int>::max());
    stats.recordHit(QStringLiteral("B"), std::nullopt);
    EXPECT_EQ(stats.keyHits().value(QStringLiteral("B")), held + 1);
    EXPECT_EQ(stats.attempts(QStringLiteral("B")), held + 1);
}

TEST(PracticeStatsLoad, AnUnreadableRecordIsNeverReplacedByAnEmptyOne)
{
    VirtualScheduler clock;
    MemorySettingsStore store;
    const QByteArray damaged = R"({"keyHits":{"A":4},"dailyGoa)";
    store.setData(PracticeStats::storeKey, damaged);
    {
        PracticeStats stats(store, clock);
        EXPECT_TRUE(stats.keyHits().isEmpty());
        stats.save(); // as at quit, with nothing recorded
        stats.drainPersistQueue();
        EXPECT_EQ(store.dataValue(PracticeStats::storeKey), damaged);
    }
    PracticeStats stats(store, clock);
    stats.recordHit(QStringLiteral("F"), 200.0);
    stats.save();
    stats.drainPersistQueue();
    EXPECT_EQ(store.dataValue(PracticeStats::unreadableKey), damaged) << "kept beside the new one";
    PracticeStats reopened(store, clock);
    EXPECT_EQ(reopened.keyHits().value(QStringLiteral("F")), 1);
}

TEST_F(StatsFixture, ResetForgetsEverythingButTheScriptKey)
{
    stats.currentScriptKey = QStringLiteral("kana");
    stats.recordSession(QStringLiteral("fixed"), 200, 90, 40);
    stats.setTargetWPM(90);
    int events = 0;
    stats.onMajorEvent = [&] { ++events; };
    stats.reset();
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(stats.sessions().empty());
    EXPECT_TRUE(stats.activeDays().isEmpty());
    EXPECT_EQ(stats.targetWPM(), 60);
    EXPECT_EQ(stats.xp(), 0);
    EXPECT_EQ(stats.currentScriptKey, QStringLiteral("kana"));
    EXPECT_TRUE(saved().value(QStringLiteral("sessions")).toArray().isEmpty());
}

// At quit the program saves and drains the queue: the few records since the last periodic save
// and a session finished just before quitting are on disk before the process goes away.
TEST(PracticeStatsQuit, RecordIsOnDiskRightAfterSaveAndDrain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.json"));
    VirtualScheduler clock;
    JsonFileSettingsStore file(path);
    PracticeStats stats(file, clock);
    stats.recordSession(QStringLiteral("fixed"), 222, 96, 45);
    stats.recordHit(QStringLiteral("A"), 200.0); // after the session's save
    stats.recordHit(QStringLiteral("B"), 200.0);
    stats.save();
    stats.drainPersistQueue();

    // Read the file as the next launch would, while this process is still alive.
    JsonFileSettingsStore nextLaunch(path);
    PracticeStats restored(nextLaunch, clock);
    ASSERT_EQ(restored.sessions().size(), 1u);
    EXPECT_EQ(restored.sessions().front().kpm, 222);
    EXPECT_EQ(restored.keyHits().value(QStringLiteral("B")), 1);
}

TEST(PracticeStatsKeys, LabelsForResultScreens)
{
    const struct {
        const char *key;
        std::optional<InputScript> script;
        const char *label;
    } cases[] = {
        {"A", std::nullopt, "a"},
        {"BACKSPACE", std::nullopt, "BACKSPACE"},
        {"SPACE", InputScript::kana, "␣"},
        {"SPACE", std::nullopt, "␣"},
        {"T", InputScript::kana, "か"},
        {"G", InputScript::hangul, "ㅎ"},
        {",", InputScript::zhuyin, "ㄝ"},
        {"Q", InputScript::zhuyin, "ㄆ"},
        {"§", InputScript::hangul, "§"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(keyLabel(QString::fromUtf8(c.key), c.script), QString::fromUtf8(c.label))
            << c.key;
}
