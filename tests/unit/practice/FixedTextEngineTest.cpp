#include "CorpusFixture.h"
#include "PracticeKeys.h"

#include "model/practice/FixedTextEngine.h"
#include "model/practice/PracticeContent.h"
#include "model/practice/PracticeStats.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"

using namespace fingora;
using namespace fingora::testkeys;

namespace fixed_text_engine_test {

namespace {

using Phase = FixedTextEngine::Phase;
using Mode = FixedTextEngine::Mode;

class FixedText : public CorpusFixture {
protected:
    void SetUp() override
    {
        CorpusFixture::SetUp();
        engine.stats = stats;
        engine.reload(std::nullopt, std::nullopt);
    }

    // Replaces the passage with the user's own text.
    void useText(const QString &text)
    {
        engine.customText = text;
        engine.mode = Mode::custom;
        engine.rebuildPassage();
        engine.reset();
    }
    QString expected() const { return engine.drill()->keys[engine.index()]; }
    void press(const KeyEvent &event, double gap = 0.25)
    {
        clock.advance(gap);
        engine.handle(event);
    }
    void pressExpected(double gap = 0.25) { press(pressFor(expected()), gap); }
    void typeRest(double gap = 0.25)
    {
        while (engine.phase() == Phase::running)
            pressExpected(gap);
    }

    VirtualScheduler clock;
    MemorySettingsStore store;
    std::shared_ptr<PracticeStats> stats = std::make_shared<PracticeStats>(store, clock);
    FixedTextEngine engine {store, clock};
};

} // namespace

TEST_F(FixedText, StandardPassageIsFourBuiltInLinesWithoutWordLists)
{
    ASSERT_TRUE(engine.drill().has_value());
    EXPECT_EQ(engine.phase(), Phase::ready);
    const auto seed = static_cast<std::int64_t>(clock.now().secondsSince1970);
    EXPECT_EQ(engine.drill(),
        PracticeContent::joinDrills(
            PracticeContent::fallbackCycle(std::nullopt, std::nullopt, 4, seed)));
}

TEST_F(FixedText, StandardPassageDrawsFromTheLevelsWordBand)
{
    writeList(QStringLiteral("en"), indexedWords(200));
    engine.level = PracticeLevel::advanced;
    engine.rebuildPassage();
    const auto seed = static_cast<std::int64_t>(clock.now().secondsSince1970);
    const auto route = PracticeContent::corpusRoute(std::nullopt, std::nullopt);
    ASSERT_TRUE(route.has_value());
    EXPECT_EQ(engine.drill(),
        PracticeContent::joinDrills(
            PracticeContent::generatedWords(*route, PracticeLevel::advanced, 4, seed)));
}

TEST_F(FixedText, FirstKeyStartsTheRunAndCounts)
{
    useText(QStringLiteral("as df"));
    press(ch('x'));
    EXPECT_EQ(engine.phase(), Phase::ready);
    press(ch('a', {KeyModifiers::command}));
    EXPECT_EQ(engine.phase(), Phase::ready);
    press(ch('a'));
    EXPECT_EQ(engine.phase(), Phase::running);
    EXPECT_EQ(engine.index(), 1);
    EXPECT_EQ(stats->keyHits().value(QStringLiteral("A")), 1);
    press(ch('s', {KeyModifiers::command}));
    EXPECT_EQ(engine.index(), 1);

    engine.reset();
    press(space());
    EXPECT_EQ(engine.phase(), Phase::running);
    EXPECT_EQ(engine.index(), 0); // Space starts without counting
}

TEST_F(FixedText, EscapeClosesOutsideARunAndFinishesARun)
{
    useText(QStringLiteral("abcdefghijklmnop"));
    press(escape());
    EXPECT_TRUE(engine.wantsClose());
    EXPECT_EQ(engine.phase(), Phase::ready);

    press(ch('a'));
    EXPECT_FALSE(engine.wantsClose());
    for (int i = 1; i < 10; ++i)
        pressExpected(0.5);
    press(escape(), 0.5);
    EXPECT_EQ(engine.phase(), Phase::finished);
    EXPECT_EQ(engine.resultKPM(), 10 * 60 / 5); // ten keys over five seconds
    EXPECT_EQ(engine.resultSeconds(), 5);
    // A passage left at its tenth key is no record and no session, however fast it began.
    EXPECT_FALSE(engine.isNewRecord());
    EXPECT_FALSE(store.exists(FixedTextEngine::bestKPMPrefix + engine.scriptKey()));
    EXPECT_TRUE(stats->sessions().empty());
    EXPECT_TRUE(stats->dayBestKPM().isEmpty());

    // The whole passage typed is both.
    press(space(), 2.5);
    typeRest(0.5);
    EXPECT_TRUE(engine.isNewRecord());
    EXPECT_EQ(store.integerValue(FixedTextEngine::bestKPMPrefix + engine.scriptKey()), 120);
    ASSERT_EQ(stats->sessions().size(), 1u);
    EXPECT_EQ(stats->sessions()[0].mode, QStringLiteral("fixed"));
}

TEST_F(FixedText, RestartLockAfterAFinishedRun)
{
    useText(QStringLiteral("ab"));
    press(ch('a'));
    pressExpected();
    ASSERT_EQ(engine.phase(), Phase::finished);
    press(ch('a'), 1.5);
    EXPECT_EQ(engine.phase(), Phase::finished);
    press(escape(), 0.1);
    EXPECT_TRUE(engine.wantsClose());
    press(space(), 0.9); // 2.5 s after finishing
    EXPECT_EQ(engine.phase(), Phase::running);
    EXPECT_EQ(engine.drill()->keys, (QStringList {"A", "B"})); // the same passage
}

TEST_F(FixedText, BackspaceStepsBackAndTheKeyCountsAgain)
{
    useText(QStringLiteral("abc"));
    press(space());
    press(backspace());
    EXPECT_EQ(engine.index(), 0);
    pressExpected();
    pressExpected();
    press(backspace());
    EXPECT_EQ(engine.index(), 1);
    pressExpected();
    EXPECT_EQ(stats->keyHits().value(QStringLiteral("B")), 2);
    engine.hardMode = true;
    press(backspace());
    EXPECT_EQ(engine.index(), 2);
}

TEST_F(FixedText, ReturnTabAndNavigationKeysAreNotMisses)
{
    useText(QStringLiteral("a b"));
    press(space());
    std::vector<KeyEvent> ignored = navigationKeys();
    ignored.push_back(returnKey());
    ignored.push_back(named(kTab, QStringLiteral("\t")));
    ignored.push_back(named(kLeft));
    ignored.push_back(named(kShiftL));
    for (const auto &key : ignored)
        press(key);
    EXPECT_EQ(engine.missTick(), 0);
    EXPECT_EQ(engine.accuracy(), 100);
    pressExpected();
    press(ch('z')); // a space is due
    EXPECT_EQ(engine.missTick(), 1);
    EXPECT_TRUE(engine.missFlash());
    clock.advance(FixedTextEngine::missFlashSeconds);
    EXPECT_FALSE(engine.missFlash());
    EXPECT_EQ(stats->keyMisses().value(QStringLiteral("SPACE")), 0); // a gap is not ranked
}

TEST_F(FixedText, AccuracyAndAShortRunMeasuredAsOneSecond)
{
    useText(QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(engine.accuracy(), 100);
    press(ch('a'), 0.01);
    pressExpected(0.01);
    pressExpected(0.01);
    press(ch('z'), 0.01);
    EXPECT_EQ(engine.accuracy(), 75);
    typeRest(0.01);
    EXPECT_EQ(engine.phase(), Phase::finished);
    EXPECT_EQ(engine.resultKPM(), 1200); // 20 strokes within half a second count as one second
    EXPECT_EQ(engine.resultSeconds(), 1);
    EXPECT_EQ(engine.resultAccuracy(), 95);
}

TEST_F(FixedText, RecordsAgainstTheBestOfTheScript)
{
    useText(QStringLiteral("abcd"));
    press(ch('a'));
    typeRest(0.5); // 4 keys over 1.5 s: 160
    EXPECT_TRUE(engine.isNewRecord());
    EXPECT_EQ(store.integerValue(QStringLiteral("fixedTextBestKPM_latin")), 160);

    press(space(), 2.0);
    typeRest(0.5);
    EXPECT_EQ(engine.resultKPM(), 120); // 4 keys over 2 s
    EXPECT_FALSE(engine.isNewRecord());

    store.setInteger(QStringLiteral("fixedTextBestKPM_latin"), 120);
    press(space(), 2.0);
    typeRest(0.5);
    EXPECT_FALSE(engine.isNewRecord()); // equal is no record
    EXPECT_EQ(store.integerValue(QStringLiteral("fixedTextBestKPM_latin")), 120);
}

TEST_F(FixedText, ShiftedKoreanKeyCountsTwoStrokesOneHit)
{
    engine.reload(InputScript::hangul, std::nullopt);
    engine.hangulActive = true;
    ASSERT_TRUE(engine.drill().has_value());
    press(space());
    for (int i = 0; i < 2; ++i) {
        KeyEvent e = pressFor(expected(), QStringLiteral("x")); // position, not character
        if (expected() != QLatin1String("SPACE"))
            e.modifiers = KeyModifiers {KeyModifiers::shift};
        press(e, 0.5);
    }
    EXPECT_EQ(engine.index(), 2);
    press(escape(), 0);
    EXPECT_EQ(engine.resultKPM(), 240); // 4 strokes in one second
    EXPECT_EQ(engine.scriptKey(), QStringLiteral("hangul"));
}

TEST_F(FixedText, NoPassageNoRun)
{
    useText(QStringLiteral(" \n\t "));
    EXPECT_FALSE(engine.drill().has_value());
    engine.start();
    press(space());
    press(returnKey());
    EXPECT_EQ(engine.phase(), Phase::ready);
}

TEST_F(FixedText, ReloadDuringARunDropsItWithoutResult)
{
    useText(QStringLiteral("abcd"));
    press(ch('a'));
    pressExpected();
    engine.mode = Mode::endurance;
    engine.reload(std::nullopt, std::nullopt);
    EXPECT_EQ(engine.phase(), Phase::ready);
    EXPECT_EQ(engine.index(), 0);
    EXPECT_TRUE(stats->sessions().empty());
    EXPECT_FALSE(store.exists(QStringLiteral("fixedTextBestKPM_latin")));
    EXPECT_EQ(engine.drill(),
        PracticeContent::enduranceDrill(PracticeLevel::beginner, std::nullopt, std::nullopt));
}

TEST_F(FixedText, RunEndedWithNothingTypedIsNoSession)
{
    int events = 0;
    stats->onMajorEvent = [&] { ++events; };
    useText(QStringLiteral("abcd"));
    press(space());
    press(ch('z')); // a miss, no correct key
    press(escape());
    EXPECT_EQ(engine.phase(), Phase::finished);
    EXPECT_TRUE(stats->sessions().empty());
    EXPECT_EQ(stats->xp(), 0);
    EXPECT_EQ(events, 1); // only the day's first activity, from the miss
    EXPECT_FALSE(store.exists(QStringLiteral("fixedTextBestKPM_latin")));
}

TEST_F(FixedText, AReloadFromTheRecordsCallbackEndsThePress)
{
    useText(QStringLiteral("abcd"));
    stats->onMajorEvent = [&] { engine.reload(std::nullopt, std::nullopt); };
    press(ch('a')); // the day's first activity reloads the engine under the press
    EXPECT_EQ(engine.phase(), Phase::ready);
    EXPECT_EQ(engine.index(), 0);
    EXPECT_EQ(engine.accuracy(), 100);
    EXPECT_TRUE(stats->sessions().empty());
}

} // namespace fixed_text_engine_test
