// The counter's texts and ranks: the period line and its order, typing times, test lengths,
// the speed figure's dash, the rank thresholds per script, the rank a finished test keeps, and
// the palette of every look.

#include "model/counter/CounterFigures.h"
#include "model/counter/CounterPalette.h"
#include "model/counter/TestRank.h"
#include "model/keymodel/KeyStatistics.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

namespace {

KeyEvent letter(Date when)
{
    return KeyEvent::make(0, QStringLiteral("a"), {}, when);
}

// `count` letters `gap` seconds apart, each counted.
void type(KeyStatistics &stats, VirtualScheduler &clock, int count, double gap)
{
    for (int i = 0; i < count; ++i) {
        clock.advance(gap);
        stats.recordKeyPress(letter(clock.now()), clock.now());
    }
}

} // namespace

TEST(CounterFigures, PeriodLineKeepsItsOrderAndDashesThinData)
{
    AppStateHarness h;
    KeyStatistics stats(h.store, h.clock);
    const auto cpm = [](qint64 v) { return v; };

    EXPECT_FALSE(CounterFigures::periodsLine(stats, {}, cpm)) << "no period chosen: no line";
    CounterFigures::Periods all {true, true, true, true, true};
    EXPECT_EQ(*CounterFigures::periodsLine(stats, all, cpm),
        QStringLiteral("30 d – · 7 d – · 1 h – · 10 m – · 1 m –"));

    // About 4 active seconds within the last minute: too little, a dash.
    type(stats, h.clock, 17, 0.25);
    CounterFigures::Periods minute;
    minute.minute1 = true;
    EXPECT_EQ(*CounterFigures::periodsLine(stats, minute, cpm), QStringLiteral("1 m –"));

    // More typing: a speed in the chosen unit, the hour before the minute.
    type(stats, h.clock, 20, 0.2);
    CounterFigures::Periods two;
    two.hour1 = true;
    two.minute1 = true;
    const QString line = *CounterFigures::periodsLine(stats, two, [](qint64 v) { return v / 5; });
    const qint64 rate = stats.periodCPMLastSeconds(60);
    ASSERT_GT(rate, 0);
    EXPECT_EQ(line,
        QStringLiteral("1 h %1 · 1 m %1").arg(stats.periodCPMLastSeconds(3600) / 5).arg(rate / 5));
}

TEST(CounterFigures, TimesLengthsAndTheSpeedDash)
{
    const std::pair<double, const char *> times[] = {{0, "0s"}, {42.9, "42s"}, {59, "59s"},
        {60, "1m"}, {3599, "59m"}, {3600, "1h 0m"}, {7260, "2h 1m"}, {90000, "25h 0m"}};
    for (const auto &[seconds, text] : times)
        EXPECT_EQ(CounterFigures::timeString(seconds), QLatin1String(text)) << seconds;

    const std::tuple<int, const char *, const char *> lengths[] = {{15, "15s", "15 s"},
        {59, "59s", "59 s"}, {60, "1 min", "1 min"}, {180, "3 min", "3 min"}};
    for (const auto &[seconds, chip, card] : lengths) {
        EXPECT_EQ(CounterFigures::chipDuration(seconds), QLatin1String(chip));
        EXPECT_EQ(TypingTest::durationLabel(seconds), QString::fromUtf8(card));
    }
    EXPECT_EQ(CounterFigures::clockText(45), QStringLiteral("0:45"));
    EXPECT_EQ(CounterFigures::clockText(180), QStringLiteral("3:00"));

    EXPECT_EQ(CounterFigures::speedText(0, false), QStringLiteral("–"));
    EXPECT_EQ(CounterFigures::speedText(0, true), QStringLiteral("0")) << "a burst just begun";
    EXPECT_EQ(CounterFigures::speedText(62, false), QStringLiteral("62"));
}

TEST(TestRanks, ThresholdsPerScriptWithEqualityMovingUp)
{
    struct Case {
        std::optional<InputScript> script;
        int cpm;
        TestRank rank;
    };
    const auto none = std::optional<InputScript>();
    const Case cases[] = {
        {none, -5, TestRank::beginner}, {none, 0, TestRank::beginner},
        {none, 149, TestRank::beginner}, {none, 150, TestRank::novice},
        {none, 249, TestRank::novice}, {none, 250, TestRank::intermediate},
        {none, 375, TestRank::advanced}, {none, 549, TestRank::advanced},
        {none, 550, TestRank::master},
        {InputScript::kana, 150, TestRank::novice}, {InputScript::kana, 550, TestRank::master},
        {InputScript::zhuyin, 374, TestRank::intermediate},
        {InputScript::hangul, 199, TestRank::beginner}, {InputScript::hangul, 200, TestRank::novice},
        {InputScript::hangul, 379, TestRank::novice},
        {InputScript::hangul, 380, TestRank::intermediate},
        {InputScript::hangul, 600, TestRank::advanced}, {InputScript::hangul, 879, TestRank::advanced},
        {InputScript::hangul, 880, TestRank::master},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TestRanks::forCPM(c.cpm, c.script), c.rank) << c.cpm;
}

TEST(TestRanks, AFinishedTestKeepsTheRankOfTheScriptItWasTypedIn)
{
    AppStateHarness h;
    h.layout.setInputSource(QStringLiteral("ibus.inputmethod.korean.hangul"));
    auto state = h.launched();
    state->rebuildHotkeyMapping();
    TypingTest &test = state->typingTest;
    test.durationSec = 15;
    test.start();
    h.clock.advance(3.1);
    // 60 strokes in 15 seconds: 240 per minute, a novice in Korean, intermediate in Latin.
    for (int i = 0; i < 60; ++i) {
        h.clock.advance(0.2);
        test.registerStroke(1, false);
    }
    h.clock.advance(5);
    ASSERT_EQ(test.phase().kind, TypingTest::Phase::finished);
    ASSERT_EQ(test.resultCPM(), 240);
    EXPECT_EQ(TestRanks::forCPM(test.resultCPM(), test.resultScript()), TestRank::novice);

    h.layout.setInputSource(QStringLiteral("xkb:us::eng"));
    state->rebuildHotkeyMapping();
    EXPECT_EQ(TestRanks::forCPM(test.resultCPM(), test.resultScript()), TestRank::novice)
        << "switching the input source afterwards changes nothing";
}

TEST(CounterPaletteLooks, EveryLookHasItsOwnColours)
{
    struct Case {
        CounterLook look;
        Color surface;
        Color textPrimary;
        Color live;
        Color record;
        Color accent;
        Color tabActiveSurface;
        int gradientStops;
    };
    const Color plum(0.55, 0.15, 0.35);
    const Case cases[] = {
        {CounterLook::dark, Color(0, 0, 0, 0.82), Color::gray(0.96), Color(0.32, 0.85, 0.54),
            Color(0.91, 0.72, 0.29), Color(0.2, 0.55, 0.95), Color::gray(0.85), 0},
        {CounterLook::light, Color::gray(0.98), Color::gray(0.13), Color(0.16, 0.62, 0.36),
            Color(0.76, 0.56, 0.08), Color(0.13, 0.46, 0.92), Color::gray(0.18), 0},
        {CounterLook::colored, Color(0.1, 0.11, 0.14, 0.92), Color::gray(0.97),
            Color(0.32, 0.85, 0.54), Color(0.95, 0.74, 0.3), Color(0.36, 0.66, 1.0),
            Color::gray(0.9), 3},
        {CounterLook::rgb, Color(0.1, 0.11, 0.14, 0.92), Color::gray(0.97),
            Color::fromHSB(0.33, 0.85, 0.95), Color::fromHSB(0.08, 0.9, 1),
            Color::fromHSB(0.6, 0.85, 1), Color::gray(0.9), 4},
        {CounterLook::cutePink, Color(1.0, 0.69, 0.85), plum, Color(0.62, 0.1, 0.34),
            Color(0.8, 0.45, 0.05), Color(1.0, 0.25, 0.61), plum, 0},
        {CounterLook::coloredLight, Color::gray(0.98), Color::gray(0.13), Color(0.16, 0.62, 0.36),
            Color(0.76, 0.56, 0.08), Color(0.13, 0.46, 0.92), Color::gray(0.18), 3},
    };
    for (const Case &c : cases) {
        const CounterPalette p = CounterPalette::make(c.look);
        SCOPED_TRACE(CounterLooks::rawValue(c.look));
        EXPECT_EQ(p.surface, c.surface);
        EXPECT_EQ(p.textPrimary, c.textPrimary);
        EXPECT_EQ(p.live, c.live);
        EXPECT_EQ(p.record, c.record);
        EXPECT_EQ(p.accent, c.accent);
        EXPECT_EQ(p.tabActiveSurface, c.tabActiveSurface);
        EXPECT_EQ(p.primaryGradient ? int(p.primaryGradient->size()) : 0, c.gradientStops);
        EXPECT_EQ(p.accentText, Color(1, 1, 1));
        EXPECT_EQ(p.animatesRGB, c.look == CounterLook::rgb);
    }
    EXPECT_FALSE(CounterLooks::fromRaw(6));
    EXPECT_FALSE(CounterLooks::fromRaw(-1));
}
