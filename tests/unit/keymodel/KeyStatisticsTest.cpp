#include "model/keymodel/KeyStatistics.h"
#include "runtime/VirtualScheduler.h"
#include "platform/ports/MemorySettingsStore.h"
#include "platform/linux/xdg/JsonFileSettingsStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

using namespace fingora;

namespace {

// 2026-01-01T00:00:00Z, the virtual clock's start: a whole UTC day and a whole minute.
constexpr double kStart = 1767225600.0;
const qint64 kStartMinute = static_cast<qint64>(kStart / 60);
const qint64 kStartDay = static_cast<qint64>(kStart / 86400);

// A key as the listener reports it: "A", "SPACE", "BACKSPACE", "shift+A", "cmd+C", "F5", ...
KeyEvent keyEvent(QString chord, Date when)
{
    KeyModifiers mods;
    if (chord.startsWith(QLatin1String("shift+"))) {
        mods.insert(KeyModifiers::shift);
        chord.remove(0, 6);
    } else if (chord.startsWith(QLatin1String("cmd+"))) {
        mods.insert(KeyModifiers::command);
        chord.remove(0, 4);
    } else if (chord.startsWith(QLatin1String("opt+"))) {
        mods.insert(KeyModifiers::option);
        chord.remove(0, 4);
    } else if (chord.startsWith(QLatin1String("ctrl+"))) {
        mods.insert(KeyModifiers::control);
        chord.remove(0, 5);
    }
    struct Named {
        const char *name;
        std::uint16_t code;
        const char *chars;
    };
    static const Named named[] = {
        {"SPACE", 49, " "},
        {"RETURN", 36, "\r"},
        {"TAB", 48, "\t"},
        {"BACKSPACE", 51, "\x7f"},
        {"ESCAPE", 53, "\x1b"},
        {"SHIFT_L", 56, ""},
        {"CONTROL_L", 59, ""},
        {"COMMAND_L", 55, ""},
        {"CAPSLOCK", 57, ""},
        {"F5", 96, ""},
        {"LEFT", 123, ""},
    };
    for (const auto &n : named) {
        if (chord == QLatin1String(n.name))
            return KeyEvent::make(n.code, QString::fromLatin1(n.chars), mods, when);
    }
    const QString chars = mods.contains(KeyModifiers::shift) ? chord : chord.toLower();
    return KeyEvent::make(0, chars, mods, when);
}

// One recorded step: a key pressed `at` seconds after the start, or "<dictation>".
struct Step {
    double at;
    const char *key;
};

struct Harness {
    explicit Harness(double start = kStart)
        : clock(Date::fromSecondsSince1970(start))
    { }
    VirtualScheduler clock;
    MemorySettingsStore store;
    KeyStatistics stats {store, clock};

    std::vector<int> play(const std::vector<Step> &steps, double base = kStart)
    {
        std::vector<int> units;
        for (const Step &s : steps) {
            clock.advanceTo(Date::fromSecondsSince1970(base + s.at));
            if (QLatin1String(s.key) == QLatin1String("<dictation>")) {
                stats.interruptTypingForDictation();
                continue;
            }
            units.push_back(stats.recordKeyPress(
                keyEvent(QString::fromLatin1(s.key), clock.now()), clock.now()));
        }
        return units;
    }
};

// Presses `count` letters `spacing` seconds apart from `from`.
std::vector<Step> evenly(int count, double from, double spacing)
{
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i)
        steps.push_back({from + i * spacing, "A"});
    return steps;
}

QVariantList bucketValue(double strokes, double time, double words)
{
    return QVariantList {strokes, time, words};
}

} // namespace

TEST(KeyStatistics, BurstsSittingsAndWordsFollowTheRecordedPresses)
{
    struct Case {
        const char *name;
        std::vector<Step> steps;
        bool hangul;
        std::vector<int> units;
        qint64 sittingStrokes;
        double sittingSeconds;
        qint64 todayStrokes;
        qint64 todayWords;
        double todaySeconds;
    };
    const Case cases[] = {
        {"first press starts a burst and files nothing", {{0, "A"}}, false, {1}, 0, 0, 0, 0, 0},
        {"2.5 s apart is one burst", {{0, "A"}, {2.5, "B"}}, false, {1, 1}, 1, 2.5, 1, 0, 2.5},
        {"2.6 s apart is two bursts", {{0, "A"}, {2.6, "B"}}, false, {1, 1}, 0, 0, 0, 0, 0},
        {"A B SPACE inside a burst file 3 strokes and a word",
            {{0, "X"}, {1, "A"}, {2, "B"}, {3, "SPACE"}}, false, {1, 1, 1, 1}, 3, 3, 3, 1, 3},
        {"SPACE after a pause completes the word but files nothing",
            {{0, "A"}, {1, "B"}, {4, "SPACE"}}, false, {1, 1, 1}, 1, 1, 1, 0, 1},
        {"backspace neither completes nor starts a word",
            {{0, "A"}, {1, "BACKSPACE"}, {2, "SPACE"}, {3, "BACKSPACE"}, {4, "RETURN"}}, false,
            {1, 1, 1, 1, 1}, 4, 4, 4, 1, 4},
        {"a command chord counts but is no text entry", {{0, "A"}, {1, "cmd+C"}, {2, "B"}}, false,
            {1, 0, 1}, 1, 2, 1, 0, 2},
        {"modifier, arrow, escape and function keys are no text entry",
            {{0, "SHIFT_L"}, {0.5, "LEFT"}, {1, "ESCAPE"}, {1.5, "F5"}, {2, "CAPSLOCK"},
                {2.5, "ctrl+A"}},
            false, {0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0},
        {"option and shift chords are text entry", {{0, "shift+A"}, {1, "opt+B"}}, false, {1, 1}, 1,
            1, 1, 0, 1},
        {"Hangul: a shifted letter weighs two, a shifted space one",
            {{0, "A"}, {1, "shift+A"}, {2, "shift+SPACE"}}, true, {1, 2, 1}, 3, 2, 3, 1, 2},
        {"dictation ends the burst", {{0, "A"}, {1, "B"}, {1.5, "<dictation>"}, {2, "C"}}, false,
            {1, 1, 1}, 1, 1, 1, 0, 1},
        {"a pause of 300 s keeps the sitting", {{0, "A"}, {1, "B"}, {301, "C"}, {302, "D"}}, false,
            {1, 1, 1, 1}, 2, 2, 2, 0, 2},
        {"a pause over 300 s starts a new sitting",
            {{0, "A"}, {1, "B"}, {301.5, "C"}, {302.5, "D"}}, false, {1, 1, 1, 1}, 1, 1, 2, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.stats.hangulActive = c.hangul;
        EXPECT_EQ(h.play(c.steps), c.units);
        EXPECT_EQ(h.stats.sittingStrokes().get(), c.sittingStrokes);
        EXPECT_DOUBLE_EQ(h.stats.sittingActiveSeconds(), c.sittingSeconds);
        EXPECT_EQ(h.stats.todayStrokes(), c.todayStrokes);
        EXPECT_EQ(h.stats.todayWords(), c.todayWords);
        EXPECT_DOUBLE_EQ(h.stats.todayActiveSeconds(), c.todaySeconds);
        EXPECT_EQ(h.stats.totalKeyPresses.get(), static_cast<qint64>(c.units.size()));
    }
}

TEST(KeyStatistics, ChordsCountPerKeyAndRecentKeysKeepTheLastTen)
{
    Harness h;
    std::vector<Step> steps = {{0, "cmd+C"}, {0.1, "BACKSPACE"}};
    const char *letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    for (int i = 0; i < 9; ++i)
        steps.push_back({0.2 + i * 0.1, letters[i]});
    h.play(steps);
    EXPECT_EQ(h.stats.keyPressCount.get().value(QStringLiteral("C")), 2);
    EXPECT_EQ(h.stats.backspaceCount.get(), 1);
    ASSERT_EQ(h.stats.recentKeys.get().size(), 10u) << "the 11th press removes the oldest";
    EXPECT_EQ(h.stats.recentKeys.get().front().normalizedKey(), QStringLiteral("BACKSPACE"));
    EXPECT_EQ(h.stats.recentKeys.get().back().normalizedKey(), QStringLiteral("I"));
}

TEST(KeyStatistics, BestLiveAndSittingSpeeds)
{
    struct Case {
        const char *name;
        std::vector<Step> steps;
        double checkAfter; // seconds after the last press
        qint64 best;
        qint64 sitting;
        qint64 current;
        bool typing;
    };
    // 1 s apart for 10 s, then 4 presses a second for 10 s more.
    std::vector<Step> speedUp = evenly(11, 0, 1.0);
    for (const Step &s : evenly(40, 10.25, 0.25))
        speedUp.push_back(s);
    // Bursts of 5 presses 0.5 s apart (2 s each) with 3 s pauses: 4 strokes per 2 active s.
    const auto shortBursts = [](int bursts) {
        std::vector<Step> steps;
        for (int b = 0; b < bursts; ++b) {
            for (const Step &s : evenly(5, b * 5.0, 0.5))
                steps.push_back(s);
        }
        return steps;
    };
    const Case cases[] = {
        {"9 presses over 8.0 s give a best of 60", evenly(9, 0, 1.0), 0, 60, 60, 60, true},
        {"9 presses over 7.9 s give no best", evenly(9, 0, 7.9 / 8), 0, 0, 61, 61, true},
        // live speed: the last 10 s of the burst (40 strokes in 10 s); sitting: 50 strokes in
        // 20 s. The live window spans 10 s, so it is the best.
        {"the live speed follows the last 10 s", speedUp, 0, 240, 150, 240, true},
        {"a pause falls back to the sitting speed", speedUp, 2.6, 240, 150, 150, false},
        {"within 2.5 s of the last press it is still typing", speedUp, 2.5, 240, 150, 240, true},
        // No burst lasts 8 s, but the sitting's average is measured over 8 active seconds.
        {"short bursts over 8 s of sitting give the sitting's average as best", shortBursts(4), 0,
            120, 120, 120, true},
        {"under 8 s of sitting the average is no best", shortBursts(3), 0, 0, 120, 120, true},
        // sitting: 3 strokes in 2.5 s; the running burst is 0.5 s old.
        {"under 2 s of burst the live speed is the sitting speed",
            {{0, "A"}, {1, "B"}, {2, "C"}, {10, "D"}, {10.5, "E"}}, 0, 0, 72, 72, true},
        {"under 2 s of sitting time there is no sitting speed", evenly(3, 0, 0.9), 0, 0, 0, 0,
            true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.play(c.steps);
        h.clock.advance(c.checkAfter);
        EXPECT_EQ(h.stats.bestCPM().get(), c.best);
        EXPECT_EQ(h.stats.lastMeasuredCPM().get(), c.sitting);
        EXPECT_EQ(h.stats.currentCPM(), c.current);
        EXPECT_EQ(h.stats.isTypingNow(), c.typing);
    }
}

TEST(KeyStatistics, SpeedsRoundHalfAwayFromZero)
{
    Harness h;
    // 5 strokes in 8 s: 37.5 CPM for the sitting, the live window and the best burst.
    h.play({{0, "A"}, {2, "B"}, {4, "C"}, {6, "D"}, {7.5, "E"}, {8, "F"}});
    EXPECT_EQ(h.stats.lastMeasuredCPM().get(), 38);
    EXPECT_EQ(h.stats.currentCPM(), 38);
    EXPECT_EQ(h.stats.bestCPM().get(), 38);
    EXPECT_EQ(h.stats.currentWPM(), 8); // 7.6
    EXPECT_EQ(h.stats.bestWPM(), 8);
}

TEST(KeyStatistics, AccuracyChargesTwoPressesPerBackspace)
{
    struct Case {
        int presses;
        int backspaces;
        qint64 expected;
    };
    const Case cases[]
        = {{0, 0, 100}, {10, 3, 40}, {10, 6, 0}, {3, 1, 33}, {16, 1, 88}, {5, 0, 100}};
    for (const Case &c : cases) {
        SCOPED_TRACE(
            ::testing::Message() << c.presses << " presses, " << c.backspaces << " backspaces");
        Harness h;
        std::vector<Step> steps;
        for (int i = 0; i < c.presses; ++i)
            steps.push_back({i * 1.0, i < c.backspaces ? "BACKSPACE" : "A"});
        h.play(steps);
        EXPECT_EQ(h.stats.accuracyPercent(), c.expected);
    }
    // A new sitting starts the count again.
    Harness h;
    h.play({{0, "BACKSPACE"}, {1, "BACKSPACE"}, {400, "A"}});
    EXPECT_EQ(h.stats.accuracyPercent(), 100);
}

TEST(KeyStatistics, PeriodSpeedsAndActiveTimeComeFromTheBuckets)
{
    VirtualScheduler clock(Date::fromSecondsSince1970(kStart + 30)); // 30 s into a minute
    const qint64 m = kStartMinute;
    const qint64 d = kStartDay;
    MemorySettingsStore store;
    store.setDictionary(QStringLiteral("minuteBuckets"),
        {{QString::number(m), bucketValue(30, 10, 5)},
            {QString::number(m - 5), bucketValue(90, 20, 10)},
            {QString::number(m - 30), bucketValue(100, 50, 0)},
            {QString::number(m - 100), bucketValue(1000, 1, 0)}});
    store.setDictionary(QStringLiteral("dayBuckets"),
        {{QString::number(d), bucketValue(100, 60, 20)},
            {QString::number(d - 3), bucketValue(200, 100, 0)},
            {QString::number(d - 20), bucketValue(300, 200, 0)},
            {QString::number(d - 40), bucketValue(1, 1000, 0)}});
    KeyStatistics stats(store, clock);

    EXPECT_EQ(stats.periodCPMLastSeconds(60), 180); // minute m only: 30 / 10 s
    EXPECT_EQ(stats.periodCPMLastSeconds(600), 240); // m and m-5: 120 / 30 s
    EXPECT_EQ(stats.periodCPMLastSeconds(3600), 165); // m, m-5, m-30: 220 / 80 s
    EXPECT_EQ(stats.periodCPMLastDays(7), 113); // 300 / 160 s = 112.5, half away from zero
    EXPECT_EQ(stats.periodCPMLastDays(30), 100); // 600 / 360 s
    EXPECT_EQ(stats.todayStrokes(), 100);
    EXPECT_EQ(stats.todayWords(), 20);
    EXPECT_DOUBLE_EQ(stats.todayActiveSeconds(), 60);
    EXPECT_DOUBLE_EQ(stats.activeSeconds(0), 60);
    EXPECT_DOUBLE_EQ(stats.activeSeconds(3), 160);
    EXPECT_DOUBLE_EQ(stats.activeSeconds(30), 360);

    // Under 5 s of active time there is no period speed.
    for (const auto &[second, expected] :
        {std::pair {2.5, qint64 {0}}, std::pair {2.6, qint64 {240}}}) {
        MemorySettingsStore thin;
        thin.setDictionary(QStringLiteral("minuteBuckets"),
            {{QString::number(m), bucketValue(10, 2.4, 0)},
                {QString::number(m - 1), bucketValue(10, second, 0)}});
        KeyStatistics thinStats(thin, clock);
        EXPECT_EQ(thinStats.periodCPMLastSeconds(600), expected) << second;
    }
}

TEST(KeyStatistics, DaysChangeAtUtcMidnight)
{
    Harness h(kStart - 1.5);
    h.play({{0, "A"}, {1, "B"}, {2, "C"}}, kStart - 1.5); // B at 23:59:59.5, C at 00:00:00.5
    EXPECT_EQ(h.stats.todayStrokes(), 1);
    h.stats.saveNow();
    const QVariantMap days
        = h.store.dictionaryValue(QStringLiteral("dayBuckets")).value_or(QVariantMap {});
    EXPECT_EQ(days.value(QString::number(kStartDay - 1)), bucketValue(1, 1, 0));
    EXPECT_EQ(days.value(QString::number(kStartDay)), bucketValue(1, 1, 0));
}

TEST(KeyStatistics, BucketTablesArePrunedOnlyPastTheirLimits)
{
    struct Case {
        const char *name;
        bool minutes;
        int preloaded; // buckets just before the kept window, oldest first
        int expectedCount;
        qint64 oldestKeptOffset;
    };
    // The press pair files into the current minute and day (offset 0).
    const Case cases[] = {
        {"75 minute buckets with the new one: none pruned", true, 74, 75, -100},
        {"76 minute buckets: only the last 70 minutes stay", true, 75, 46, -70},
        {"32 day buckets with the new one: none pruned", false, 31, 32, -60},
        {"33 day buckets: only the last 31 days stay", false, 32, 4, -31},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 now = c.minutes ? kStartMinute : kStartDay;
        const qint64 first = c.minutes ? -100 : -60;
        QVariantMap preload;
        for (int i = 0; i < c.preloaded; ++i)
            preload.insert(QString::number(now + first + i), bucketValue(1, 1, 0));
        const QString key
            = c.minutes ? QStringLiteral("minuteBuckets") : QStringLiteral("dayBuckets");
        VirtualScheduler clock(Date::fromSecondsSince1970(kStart + 10));
        MemorySettingsStore store;
        store.setDictionary(key, preload);
        KeyStatistics stats(store, clock);
        stats.recordKeyPress(keyEvent(QStringLiteral("A"), clock.now()), clock.now());
        clock.advance(1);
        stats.recordKeyPress(keyEvent(QStringLiteral("B"), clock.now()), clock.now());
        stats.saveNow();

        const QVariantMap saved = store.dictionaryValue(key).value_or(QVariantMap {});
        EXPECT_EQ(saved.size(), c.expectedCount);
        qint64 oldest = std::numeric_limits<qint64>::max();
        for (const QString &k : saved.keys())
            oldest = std::min(oldest, k.toLongLong());
        EXPECT_EQ(oldest - now, c.oldestKeptOffset);
        EXPECT_TRUE(saved.contains(QString::number(now)));
    }
}

TEST(KeyStatistics, TopBottomAndHeat)
{
    Harness h;
    EXPECT_TRUE(h.stats.topKeys(5).empty());
    EXPECT_TRUE(h.stats.bottomKeys(5).empty());
    EXPECT_EQ(h.stats.heatValue(QStringLiteral("a")), 0);

    std::vector<Step> steps;
    double t = 0;
    auto add = [&](const char *key, int times) {
        for (int i = 0; i < times; ++i)
            steps.push_back({t += 0.1, key});
    };
    add("A", 8);
    add("B", 4);
    add("SHIFT_L", 1);
    add("CONTROL_L", 2);
    add("COMMAND_L", 3);
    add("SPACE", 6);
    h.play(steps);

    using KC = KeyStatistics::KeyCount;
    EXPECT_EQ(h.stats.topKeys(3), (std::vector<KC> {{"A", 8}, {"SPACE", 6}, {"B", 4}}));
    EXPECT_EQ(h.stats.topKeys(100).size(), 6u);
    EXPECT_TRUE(h.stats.topKeys(0).empty());
    EXPECT_EQ(h.stats.bottomKeys(2), (std::vector<KC> {{"COMMAND_L", 3}, {"B", 4}}));
    EXPECT_EQ(h.stats.bottomKeys(100).size(), 4u) << "Shift and Control are left out";
    EXPECT_DOUBLE_EQ(h.stats.heatValue(QStringLiteral("b")), 0.5);
    EXPECT_DOUBLE_EQ(h.stats.heatValue(QStringLiteral("A")), 1.0);
    EXPECT_EQ(h.stats.heatValue(QStringLiteral("Z")), 0);
}

TEST(KeyStatistics, StoredBucketsDecodeEntryByEntry)
{
    const QString today = QString::number(kStartDay);
    struct Case {
        const char *name;
        QString key;
        QVariant value;
        qint64 strokes;
        double time;
        qint64 words;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"three numbers", today, bucketValue(12, 9.5, 2), 12, 9.5, 2},
        {"two numbers give no words", today, QVariantList {12, 9.5}, 12, 9.5, 0},
        {"counts truncate toward zero", today, bucketValue(12.9, 9.5, 2.7), 12, 9.5, 2},
        {"integers are numbers", today, QVariantList {12LL, 9LL, 2LL}, 12, 9, 2},
        {"further numbers are ignored", today, QVariantList {12, 9.5, 2, 99}, 12, 9.5, 2},
        {"a plus sign is read", QStringLiteral("+") + today, bucketValue(12, 9.5, 2), 12, 9.5, 2},
        {"one number is skipped", today, QVariantList {12}, 0, 0, 0},
        {"a key of letters is skipped", QStringLiteral("today"), bucketValue(12, 9.5, 2), 0, 0, 0},
        {"an empty key is skipped", QString(), bucketValue(12, 9.5, 2), 0, 0, 0},
        {"a space in the key is skipped", QStringLiteral(" ") + today, bucketValue(12, 9.5, 2), 0,
            0, 0},
        {"a text element is skipped", today, QVariantList {12, QStringLiteral("9"), 2}, 0, 0, 0},
        {"a value that is no array is skipped", today, QVariant(12), 0, 0, 0},
        {"a count beyond 64 bits is skipped", today, bucketValue(1e300, 9.5, 2), 0, 0, 0},
        {"a time that is not a number is skipped", today, bucketValue(12, nan, 2), 0, 0, 0},
        {"numbers below zero read as zero", today, bucketValue(-12, -9.5, -2), 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        VirtualScheduler clock;
        MemorySettingsStore store;
        store.setDictionary(QStringLiteral("dayBuckets"), {{c.key, c.value}});
        KeyStatistics stats(store, clock);
        EXPECT_EQ(stats.todayStrokes(), c.strokes);
        EXPECT_DOUBLE_EQ(stats.todayActiveSeconds(), c.time);
        EXPECT_EQ(stats.todayWords(), c.words);
    }
}

TEST(KeyStatistics, MalformedEntriesAreSkippedAndUnreadableValuesNeverOverwrittenWithEmpty)
{
    VirtualScheduler clock;
    MemorySettingsStore store;
    store.setDictionary(QStringLiteral("keyStatistics"),
        {{QStringLiteral("A"), 3LL}, {QStringLiteral("B"), 1.5}, {QStringLiteral("C"), 2LL}});
    store.setInteger(QStringLiteral("totalKeyPresses"), 42);
    store.setString(QStringLiteral("backspaceCount"), QStringLiteral("7"));
    store.setInteger(QStringLiteral("bestCPM"), 310);
    store.setString(QStringLiteral("minuteBuckets"), QStringLiteral("not a dictionary"));
    {
        KeyStatistics stats(store, clock);
        EXPECT_EQ(stats.keyPressCount.get(),
            (QHash<QString, qint64> {{QStringLiteral("A"), 3}, {QStringLiteral("C"), 2}}));
        EXPECT_EQ(stats.totalKeyPresses.get(), 42);
        EXPECT_EQ(stats.backspaceCount.get(), 0);
        EXPECT_EQ(stats.bestCPM().get(), 310);
        EXPECT_EQ(stats.bestWPM(), 62);
        stats.saveNow();
    }
    // Nothing took the place of the two unreadable values: they are left as they were.
    EXPECT_EQ(store.stringValue(QStringLiteral("backspaceCount")), QStringLiteral("7"));
    EXPECT_EQ(store.stringValue(QStringLiteral("minuteBuckets")), QStringLiteral("not a dictionary"));
    EXPECT_FALSE(store.exists(QStringLiteral("minuteBuckets.unreadable")));

    // A backspace counted: the new count replaces the old value, which is kept beside it.
    KeyStatistics stats(store, clock);
    stats.recordKeyPress(keyEvent(QStringLiteral("BACKSPACE"), clock.now()), clock.now());
    stats.saveNow();
    EXPECT_EQ(store.integerValue(QStringLiteral("backspaceCount")), 1);
    EXPECT_EQ(store.stringValue(QStringLiteral("backspaceCount.unreadable")), QStringLiteral("7"));
}

// The program never writes a count below zero; one edited in reads as none yet, so the next
// press makes it 1. A count beyond any lifetime's typing reads as one that can still count on.
TEST(KeyStatistics, StoredCountsBelowZeroReadAsZeroAndHugeOnesCountOn)
{
    const qint64 huge = std::numeric_limits<qint64>::max();
    VirtualScheduler clock;
    MemorySettingsStore store;
    store.setDictionary(QStringLiteral("keyStatistics"),
        {{QStringLiteral("A"), -5LL}, {QStringLiteral("B"), huge}, {QStringLiteral("C"), 4LL}});
    store.setInteger(QStringLiteral("totalKeyPresses"), -40);
    store.setInteger(QStringLiteral("backspaceCount"), huge);
    store.setInteger(QStringLiteral("bestCPM"), -310);

    KeyStatistics stats(store, clock);
    EXPECT_EQ(stats.keyPressCount.get().value(QStringLiteral("A")), 0);
    EXPECT_EQ(stats.keyPressCount.get().value(QStringLiteral("C")), 4);
    EXPECT_EQ(stats.totalKeyPresses.get(), 0);
    EXPECT_EQ(stats.bestCPM().get(), 0);
    EXPECT_EQ(stats.bestWPM(), 0);
    const qint64 bHeld = stats.keyPressCount.get().value(QStringLiteral("B"));
    const qint64 backspacesHeld = stats.backspaceCount.get();
    EXPECT_GT(bHeld, qint64(1) << 40);
    EXPECT_LT(bHeld, huge);
    EXPECT_EQ(backspacesHeld, bHeld);

    for (const char *key : {"A", "B", "BACKSPACE"})
        stats.recordKeyPress(keyEvent(QString::fromLatin1(key), clock.now()), clock.now());
    EXPECT_EQ(stats.keyPressCount.get().value(QStringLiteral("A")), 1);
    EXPECT_EQ(stats.keyPressCount.get().value(QStringLiteral("B")), bHeld + 1);
    EXPECT_EQ(stats.totalKeyPresses.get(), 3);
    EXPECT_EQ(stats.backspaceCount.get(), backspacesHeld + 1);

    // The counts saved are the ones counted on.
    stats.saveNow();
    const auto saved = store.dictionaryValue(QStringLiteral("keyStatistics"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->value(QStringLiteral("A")).toLongLong(), 1);
    EXPECT_EQ(store.integerValue(QStringLiteral("totalKeyPresses")), 3);
}

TEST(KeyStatistics, ATableWithBadEntriesIsKeptBesideTheFirstTableSavedInItsPlace)
{
    // A count or bucket of the wrong type is skipped when read; the table as stored is kept
    // under ".unreadable" once new counts replace it, as a value of the wrong type is.
    const QString minute = QString::number(kStartMinute - 5);
    const QString day = QString::number(kStartDay - 1);
    struct Case {
        QString key;
        QVariantMap stored;
    };
    const Case cases[] = {
        {QStringLiteral("keyStatistics"),
            {{QStringLiteral("A"), 3LL}, {QStringLiteral("B"), QStringLiteral("12")}}},
        {QStringLiteral("minuteBuckets"),
            {{minute, bucketValue(30, 12.5, 4)}, {QStringLiteral("soon"), bucketValue(1, 1, 0)}}},
        {QStringLiteral("dayBuckets"), {{day, bucketValue(30, 12.5, 4)}, {day + "0", 12LL}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        VirtualScheduler clock;
        MemorySettingsStore store;
        store.setDictionary(c.key, c.stored);
        {
            KeyStatistics stats(store, clock);
            for (int i = 0; i < 3; ++i) {
                stats.recordKeyPress(keyEvent(QStringLiteral("A"), clock.now()), clock.now());
                clock.advance(0.2);
            }
            stats.saveNow();
        }
        EXPECT_EQ(store.dictionaryValue(c.key + ".unreadable"), c.stored);
        const std::optional<QVariantMap> saved = store.dictionaryValue(c.key);
        ASSERT_TRUE(saved);
        EXPECT_TRUE(saved->contains(c.stored.firstKey())) << "the good entry";
        EXPECT_FALSE(saved->contains(c.stored.lastKey())) << "the bad one";

        // The copy is made once: the next start reads a sound table.
        store.remove(c.key + ".unreadable");
        KeyStatistics again(store, clock);
        again.recordKeyPress(keyEvent(QStringLiteral("A"), clock.now()), clock.now());
        again.saveNow();
        EXPECT_FALSE(store.exists(c.key + ".unreadable"));
    }
}

TEST(KeyStatistics, SavedTablesReadBackUnchanged)
{
    VirtualScheduler clock;
    MemorySettingsStore store;
    const QVariantMap minutes = {{QString::number(kStartMinute), bucketValue(30, 12.25, 4)},
        {QStringLiteral("-3"), bucketValue(1, 0.5, 0)},
        {QStringLiteral("0"), bucketValue(2, 3, 1)}};
    store.setDictionary(QStringLiteral("minuteBuckets"), minutes);
    store.setDictionary(QStringLiteral("dayBuckets"), {});
    store.setDictionary(QStringLiteral("keyStatistics"), {{QStringLiteral("Ø"), 5LL}});
    {
        KeyStatistics stats(store, clock);
        stats.saveNow();
    }
    EXPECT_EQ(store.dictionaryValue(QStringLiteral("minuteBuckets")), minutes);
    EXPECT_EQ(store.dictionaryValue(QStringLiteral("dayBuckets")), QVariantMap {});
    EXPECT_EQ(store.dictionaryValue(QStringLiteral("keyStatistics")),
        (QVariantMap {{QStringLiteral("Ø"), 5LL}}));
    for (const char *key : {"totalKeyPresses", "backspaceCount", "bestCPM"})
        EXPECT_EQ(store.integerValue(QString::fromLatin1(key)), 0) << key;
}

namespace {

// Notes which threads write, to show the statistics are written off the caller's thread.
class ThreadNotingStore : public MemorySettingsStore {
public:
    void setObject(const QString &key, const QVariant &value) override
    {
        {
            std::lock_guard lock(mutex);
            writers.push_back(std::this_thread::get_id());
        }
        MemorySettingsStore::setObject(key, value);
    }
    std::mutex mutex;
    std::vector<std::thread::id> writers;
};

} // namespace

TEST(KeyStatistics, SavesAtSittingStartsAndEveryHundredthPress)
{
    struct Case {
        int presses;
        int longPauseBefore; // index of the press after a pause of more than 300 s, or -1
        qint64 storedTotal;
    };
    const Case cases[] = {{1, -1, 1}, {99, -1, 1}, {100, -1, 100}, {150, -1, 100}, {60, 49, 50}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.presses << " presses");
        VirtualScheduler clock;
        MemorySettingsStore store;
        {
            KeyStatistics stats(store, clock);
            for (int i = 0; i < c.presses; ++i) {
                clock.advance(i == c.longPauseBefore ? 301 : 3); // separate bursts: no best
                stats.recordKeyPress(keyEvent(QStringLiteral("A"), clock.now()), clock.now());
            }
        } // ending the instance lets the queued saves finish
        EXPECT_EQ(store.integerValue(QStringLiteral("totalKeyPresses")), c.storedTotal);
    }
}

TEST(KeyStatistics, SavesRunOnTheirOwnQueue)
{
    VirtualScheduler clock;
    ThreadNotingStore store;
    KeyStatistics stats(store, clock);
    stats.recordKeyPress(keyEvent(QStringLiteral("A"), clock.now()), clock.now()); // sitting start
    stats.saveNow();
    {
        std::lock_guard lock(store.mutex);
        ASSERT_EQ(store.writers.size(), 12u) << "six keys, twice";
        for (const auto &id : store.writers)
            EXPECT_NE(id, std::this_thread::get_id());
    }
    EXPECT_EQ(store.integerValue(QStringLiteral("totalKeyPresses")), 1);
}

TEST(KeyStatistics, ResetClearsAndSavesButKeepsTheInputSourceFlag)
{
    Harness h;
    h.stats.hangulActive = true;
    h.play(evenly(20, 0, 0.5));
    ASSERT_GT(h.stats.bestCPM().get(), 0);
    h.stats.reset();
    h.stats.saveNow();
    EXPECT_TRUE(h.stats.hangulActive);
    EXPECT_EQ(h.stats.totalKeyPresses.get(), 0);
    EXPECT_EQ(h.stats.bestCPM().get(), 0);
    EXPECT_EQ(h.stats.lastMeasuredCPM().get(), 0);
    EXPECT_EQ(h.stats.todayStrokes(), 0);
    EXPECT_FALSE(h.stats.isTypingNow());
    EXPECT_TRUE(h.stats.recentKeys.get().empty());
    EXPECT_EQ(h.store.integerValue(QStringLiteral("totalKeyPresses")), 0);
    EXPECT_EQ(h.store.integerValue(QStringLiteral("bestCPM")), 0);
    EXPECT_EQ(h.store.dictionaryValue(QStringLiteral("keyStatistics")), QVariantMap {});
    EXPECT_EQ(h.store.dictionaryValue(QStringLiteral("minuteBuckets")), QVariantMap {});
    // The next press begins a new sitting and burst.
    h.play({{11, "A"}});
    EXPECT_EQ(h.stats.sittingStrokes().get(), 0);
    EXPECT_EQ(h.stats.accuracyPercent(), 100);
}

TEST(KeyStatistics, ObservedFieldsSignalBeforeTheyChange)
{
    Harness h;
    qint64 seenTotalInside = -1;
    qint64 announced = -1;
    auto sub = h.stats.totalKeyPresses.subscribe([&](const qint64 &next) {
        announced = next;
        seenTotalInside = h.stats.totalKeyPresses.get();
    });
    int bestSignals = 0;
    auto bestSub = h.stats.bestCPM().subscribe([&](const qint64 &) { ++bestSignals; });
    int willChange = 0;
    auto all = h.stats.objectWillChange.connect([&] { ++willChange; });
    h.play({{0, "A"}});
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(seenTotalInside, 0);
    EXPECT_GT(willChange, 0);
    h.stats.resetBest();
    EXPECT_EQ(bestSignals, 1);
}

TEST(KeyStatistics, StatisticsSurviveRestartsWhenSavedAtQuit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fingora/settings.json"));
    VirtualScheduler clock;
    // Three runs of the program; each quits right after its 99th press, between two periodic
    // saves, so only the save at quit keeps the last presses.
    qint64 expectedTotal = 0;
    QHash<QString, qint64> counts;
    qint64 best = 0, backspaces = 0, strokes = 0, words = 0;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(::testing::Message() << "run " << run);
        JsonFileSettingsStore store(path);
        KeyStatistics stats(store, clock);
        EXPECT_EQ(stats.totalKeyPresses.get(), expectedTotal);
        EXPECT_EQ(stats.keyPressCount.get(), counts);
        EXPECT_EQ(stats.backspaceCount.get(), backspaces);
        EXPECT_EQ(stats.bestCPM().get(), best);
        EXPECT_EQ(stats.todayStrokes(), strokes);
        EXPECT_EQ(stats.todayWords(), words);
        EXPECT_EQ(stats.sittingStrokes().get(), 0) << "sittings live in memory only";
        EXPECT_TRUE(stats.recentKeys.get().empty());

        const double base = kStart + 1000.0 * run;
        for (int i = 0; i < 99; ++i) {
            clock.advanceTo(Date::fromSecondsSince1970(base + i * 0.2));
            const char *key = i % 10 == 9 ? "BACKSPACE" : (i % 5 == 4 ? "SPACE" : "A");
            stats.recordKeyPress(keyEvent(QString::fromLatin1(key), clock.now()), clock.now());
        }
        expectedTotal += 99;
        counts = stats.keyPressCount.get();
        best = stats.bestCPM().get();
        backspaces = stats.backspaceCount.get();
        strokes = stats.todayStrokes();
        words = stats.todayWords();
        ASSERT_GT(best, 0);
        ASSERT_EQ(stats.totalKeyPresses.get(), expectedTotal);

        stats.saveNow();
        // The values are on disk now, before either object is torn down: a fresh start reads
        // them while this run's store still stands.
        JsonFileSettingsStore fresh(path);
        EXPECT_EQ(fresh.integerValue(QStringLiteral("totalKeyPresses")), expectedTotal);
    }
}

TEST(KeyStatistics, TheSaveAtQuitOfALargeCountTableWritesOnlyTheKeysCountedSince)
{
    // Counts of many keys (made up: a real keyboard has about a hundred) and a session typed
    // over them: the saves write what the session counted beside the settings file, not the
    // table again, and the next start reads the table with the session's counts.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fingora/settings.json"));
    const auto bytesOf = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QVariantMap stored {{QStringLiteral("A"), 10LL}};
    for (int i = 0; stored.size() * 24 < JsonFileSettingsStore::changesFromBytes; ++i)
        stored.insert(QStringLiteral("MADEUP%1").arg(i), QVariant(qlonglong(1000 + i % 977)));
    {
        JsonFileSettingsStore store(path);
        store.setDictionary(QStringLiteral("keyStatistics"), stored);
        store.setInteger(QStringLiteral("totalKeyPresses"), 5000);
    }
    const QByteArray file = bytesOf(path);
    VirtualScheduler clock(Date::fromSecondsSince1970(kStart));
    QHash<QString, qint64> expected;
    {
        JsonFileSettingsStore store(path);
        KeyStatistics stats(store, clock);
        expected = stats.keyPressCount.get();
        ASSERT_EQ(expected.size(), stored.size());
        // Past the periodic save of the 100th press, then quit.
        for (int i = 0; i < 150; ++i) {
            clock.advance(0.2);
            const QString key(QChar(u'A' + i % 5));
            stats.recordKeyPress(keyEvent(key, clock.now()), clock.now());
            expected[key] += 1;
        }
        stats.saveNow();
        EXPECT_EQ(bytesOf(path), file) << "the table was written again";
        EXPECT_LT(QFileInfo(path + QStringLiteral(".changes")).size(), 4096);
    }
    JsonFileSettingsStore store(path);
    KeyStatistics again(store, clock);
    EXPECT_EQ(again.keyPressCount.get(), expected);
    EXPECT_EQ(again.totalKeyPresses.get(), 5150);
}
