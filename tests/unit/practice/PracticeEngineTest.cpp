#include "CorpusFixture.h"
#include "PracticeKeys.h"

#include "model/keymodel/L10n.h"
#include "model/practice/PracticeEngine.h"
#include "model/practice/PracticeStats.h"
#include "model/practice/ScriptKey.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"

#include <cmath>

using namespace fingora;
using namespace fingora::testkeys;

namespace {

// The Latin ladder without word lists: 12 key stages (home 0-2, reaches 3-7, bottom 8-11).
class Ladder : public CorpusFixture {
protected:
    void SetUp() override
    {
        CorpusFixture::SetUp();
        ladder = makeLadder();
        ladder->reload(std::nullopt, std::nullopt);
        ASSERT_EQ(ladder->stages().size(), 12);
    }

    std::shared_ptr<PracticeEngine> makeLadder()
    {
        auto engine = std::make_shared<PracticeEngine>(store, clock);
        engine->stats = stats;
        return engine;
    }

    const QStringList &keys() const { return ladder->drill()->keys; }
    QString expected() const { return keys()[ladder->index()]; }

    void press(const KeyEvent &event, double gap = 0.25)
    {
        clock.advance(gap);
        ladder->handle(event);
    }
    void pressExpected(double gap = 0.25) { press(pressFor(expected()), gap); }
    void pressWrong(double gap = 0.25) { press(wrongFor(expected()), gap); }

    // Types the current line; before the key numbers in `missBefore` one wrong key. Waits out
    // the pause after the line.
    void typeLine(double gap = 0.25, const QSet<int> &missBefore = {})
    {
        const int n = static_cast<int>(keys().size());
        for (int i = 0; i < n; ++i) {
            if (missBefore.contains(i))
                pressWrong(gap);
            pressExpected(gap);
        }
        clock.advance(PracticeEngine::nextLineDelay);
    }
    // Types every remaining line of the current stage attempt.
    void typeStage(double gap = 0.25)
    {
        const int stage = ladder->stageIndex();
        const int lines = static_cast<int>(ladder->stageLines().size());
        for (int l = ladder->lineIndex(); l < lines; ++l) {
            ASSERT_EQ(ladder->stageIndex(), stage);
            typeLine(gap);
        }
    }
    // One attempt at the current stage with exactly `hits` correct keys and `misses` wrong ones,
    // lasting `seconds` from its first correct key to the end of the attempt. Keys beyond the
    // stage's own are the first key typed again after a Backspace; each wrong key comes before
    // a correct one, never at the start of a line.
    void attemptStage(int hits, int misses, double seconds)
    {
        const int lines = static_cast<int>(ladder->stageLines().size());
        const int n = stageKeyCount();
        ASSERT_GE(hits, n);
        ASSERT_LE(misses, n - lines);
        int extra = hits - n;
        int missesLeft = misses;
        const int presses = hits - 1 + extra + misses;
        const double gap = (seconds - PracticeEngine::nextLineDelay * lines) / presses;
        ASSERT_GT(gap, 0.0);
        ASSERT_LT(gap, PracticeEngine::engagementTimeout);
        bool first = true;
        for (int l = 0; l < lines; ++l) {
            const int k = static_cast<int>(keys().size());
            for (int i = 0; i < k; ++i) {
                if (i >= 1 && missesLeft > 0) {
                    pressWrong(gap);
                    --missesLeft;
                }
                pressExpected(first ? 0.0 : gap);
                first = false;
                for (; i == 0 && extra > 0; --extra) {
                    press(backspace(), gap);
                    pressExpected(gap);
                }
            }
            clock.advance(PracticeEngine::nextLineDelay);
        }
    }
    int stageKeyCount() const
    {
        int n = 0;
        for (const auto &line : ladder->stageLines())
            n += static_cast<int>(line.keys.size());
        return n;
    }

    VirtualScheduler clock;
    MemorySettingsStore store;
    std::shared_ptr<PracticeStats> stats = std::make_shared<PracticeStats>(store, clock);
    std::shared_ptr<PracticeEngine> ladder;
};

} // namespace

TEST_F(Ladder, ServesTheFirstLineOfTheSavedPosition)
{
    EXPECT_EQ(ladder->stageIndex(), 0);
    EXPECT_EQ(ladder->lineIndex(), 0);
    EXPECT_EQ(ladder->drill(), ladder->stages()[0].lines[0]); // variant 0, no weak keys
    EXPECT_EQ(ladder->stageStars(), QList<int>(12, 0));
    EXPECT_EQ(ladder->scriptKey(), QStringLiteral("latin"));
    EXPECT_EQ(ladder->progress(), 0.0);
}

TEST_F(Ladder, WrongKeysBeforeTheFirstCorrectKeyAreIgnored)
{
    pressWrong();
    EXPECT_FALSE(ladder->engaged());
    EXPECT_EQ(ladder->missTick(), 0);
    EXPECT_FALSE(ladder->missFlash());
    EXPECT_TRUE(stats->keyMisses().isEmpty());
}

TEST_F(Ladder, TwoMissesFlashAndTheThirdInARowRestartsTheLine)
{
    pressExpected();
    pressExpected();
    pressWrong();
    EXPECT_TRUE(ladder->missFlash());
    pressWrong();
    pressExpected();
    EXPECT_EQ(ladder->missTick(), 2);
    EXPECT_EQ(ladder->index(), 3);
    EXPECT_EQ(ladder->runAccuracy(), 60);
    clock.advance(PracticeEngine::missFlashSeconds);
    EXPECT_FALSE(ladder->missFlash());

    pressWrong();
    pressWrong();
    pressWrong(); // third in a row
    EXPECT_EQ(ladder->missTick(), 5);
    EXPECT_FALSE(ladder->engaged());
    EXPECT_EQ(ladder->index(), 0);
    EXPECT_FALSE(ladder->missFlash());
    EXPECT_EQ(ladder->runAccuracy(), 100);
    pressWrong(); // waiting again: ignored
    EXPECT_EQ(ladder->missTick(), 5);
    EXPECT_EQ(stats->keyMisses().value(QStringLiteral("F")), 2); // the others were due on a gap

    // The stage attempt keeps all five misses: typed on with a wrong key before every other
    // key, it fails its gate with exactly the accuracy of all its hits and misses.
    int misses = 5;
    const int n = stageKeyCount() + 3; // three hits before the restart
    const int lines = static_cast<int>(ladder->stageLines().size());
    for (int l = 0; l < lines; ++l) {
        QSet<int> before;
        for (int i = 1; i < keys().size(); i += 2)
            before.insert(i);
        misses += static_cast<int>(before.size());
        typeLine(0.25, before);
    }
    const int accuracy = static_cast<int>(std::lround(100.0 * n / (n + misses)));
    ASSERT_LT(accuracy, 90);
    EXPECT_EQ(ladder->stageIndex(), 0);
    ASSERT_TRUE(ladder->gateMiss().has_value());
    EXPECT_EQ(ladder->gateMiss()->kind, PracticeEngine::GateMiss::accuracy);
    EXPECT_EQ(ladder->gateMiss()->got, accuracy);
}

TEST_F(Ladder, BackspaceStepsBackOnlyWhenAllowed)
{
    press(backspace());
    EXPECT_EQ(ladder->index(), 0);
    pressExpected();
    pressExpected();
    pressExpected();
    press(backspace());
    EXPECT_EQ(ladder->index(), 2);
    EXPECT_EQ(ladder->runAccuracy(), 100);
    ladder->hardMode = true;
    press(backspace());
    EXPECT_EQ(ladder->index(), 2);
}

TEST_F(Ladder, KeysThatTypeNoTextAreNeverMisses)
{
    pressExpected();
    std::vector<KeyEvent> ignored = navigationKeys();
    ignored.push_back(wrongFor(expected()));
    ignored.back().modifiers = KeyModifiers {KeyModifiers::command};
    ignored.push_back(named(kShiftL));
    ignored.push_back(returnKey());
    ignored.push_back(named(kLeft));
    ignored.push_back(named(kTab, QStringLiteral("\t")));
    ignored.push_back(named(kF5, QString(QChar(0xF708))));
    for (const auto &key : ignored)
        press(key);
    EXPECT_EQ(ladder->missTick(), 0);
    EXPECT_EQ(ladder->index(), 1);
    EXPECT_TRUE(ladder->engaged());
    EXPECT_TRUE(stats->keyMisses().isEmpty());
}

TEST_F(Ladder, LongPauseRestartsTheLineOnlyWhenOverFifteenSeconds)
{
    pressExpected();
    pressExpected(15.0);
    EXPECT_EQ(ladder->index(), 2);
    pressExpected(15.5);
    EXPECT_EQ(ladder->index(), 0);
    EXPECT_FALSE(ladder->engaged());
}

TEST_F(Ladder, LineSpeedStarsAndBest)
{
    typeLine(0.05); // 15 keys within one second
    EXPECT_EQ(ladder->liveKPM(), 0);
    EXPECT_EQ(ladder->lastLineStars(), 3);
    EXPECT_FALSE(store.exists(QStringLiteral("practiceBestKPM_latin")));
    EXPECT_EQ(ladder->lineIndex(), 1);
    EXPECT_EQ(stats->linesToday(), 1);

    // One key every half second: n keys over (n - 1) / 2 seconds.
    const int n = static_cast<int>(keys().size());
    const QString lastKey = keys().last();
    for (int i = 0; i < n; ++i)
        pressExpected(0.5);
    const int kpm = static_cast<int>(std::lround(n / ((n - 1) * 0.5) * 60.0));
    EXPECT_EQ(ladder->liveKPM(), kpm);
    EXPECT_EQ(ladder->progress(), 1.0);
    const int hitsBefore = stats->keyHits().value(lastKey);
    press(pressFor(lastKey), 0.1); // within the pause: ignored
    EXPECT_EQ(stats->keyHits().value(lastKey), hitsBefore);
    EXPECT_EQ(ladder->index(), n);
    clock.advance(PracticeEngine::nextLineDelay);
    EXPECT_EQ(store.integerValue(QStringLiteral("practiceBestKPM_latin")), kpm);
    EXPECT_EQ(ladder->lineIndex(), 2);
    EXPECT_EQ(store.integerValue(QStringLiteral("practiceRunsInStage_latin")), 2);
}

TEST_F(Ladder, StageStarsFollowTheStageAccuracy)
{
    // Misses inserted into the first line (never before its first key): 0, 1 and the most that
    // still reach 90 %.
    const int n = stageKeyCount();
    int oneStarMisses = 1;
    while (std::lround(100.0 * n / (n + oneStarMisses)) >= 95)
        ++oneStarMisses;
    ASSERT_GE(std::lround(100.0 * n / (n + oneStarMisses)), 90);
    const struct {
        int misses;
        int stars;
    } cases[] = {{oneStarMisses, 1}, {1, 2}, {0, 3}, {1, 3}};
    for (const auto &c : cases) {
        QSet<int> missBefore;
        for (int i = 1; i <= c.misses; ++i)
            missBefore.insert(i);
        typeLine(0.1, missBefore);
        typeStage(0.1);
        EXPECT_EQ(ladder->stageIndex(), 1) << c.misses;
        EXPECT_TRUE(ladder->stageJustCompleted());
        EXPECT_EQ(ladder->stageStars()[0], c.stars) << c.misses; // stars never fall
        ladder->jump(0);
    }
    EXPECT_EQ(ladder->maxStageReached(), 1);
    EXPECT_EQ(store.integerValue(QStringLiteral("practiceMaxStage_latin")), 1);
    EXPECT_EQ(ladder->totalStars(), 3);
    clock.advance(PracticeEngine::stageCompletedSeconds);
    EXPECT_FALSE(ladder->stageJustCompleted());
}

TEST_F(Ladder, OnlyARiseRewritesTheSavedStars)
{
    typeStage(0.1);
    ASSERT_EQ(ladder->stageStars()[0], 3);
    store.remove(QStringLiteral("practiceStageStars_latin"));
    ladder->jump(0);
    typeLine(0.1, {1});
    typeStage(0.1);
    EXPECT_EQ(ladder->stageIndex(), 1);
    EXPECT_FALSE(store.exists(QStringLiteral("practiceStageStars_latin")));
}

TEST_F(Ladder, InaccurateStageIsRetriedWithFreshLines)
{
    const int variant = ladder->variant();
    QSet<int> everyKey;
    for (int i = 1; i < keys().size(); ++i)
        everyKey.insert(i);
    typeLine(0.1, everyKey);
    typeStage(0.1);
    EXPECT_EQ(ladder->stageIndex(), 0);
    EXPECT_EQ(ladder->lineIndex(), 0);
    EXPECT_TRUE(ladder->stageRetry());
    ASSERT_TRUE(ladder->gateMiss().has_value());
    EXPECT_EQ(ladder->gateMiss()->kind, PracticeEngine::GateMiss::accuracy);
    EXPECT_EQ(ladder->gateMiss()->need, 90);
    EXPECT_LT(ladder->gateMiss()->got, 90);
    EXPECT_EQ(ladder->variant(), variant + 1);
    EXPECT_EQ(store.integerValue(QStringLiteral("practiceVariant_latin")), variant + 1);
    EXPECT_EQ(ladder->drill(), ladder->stageLines()[0]);
    EXPECT_EQ(ladder->stageStars()[0], 0);
    clock.advance(PracticeEngine::stageRetrySeconds);
    EXPECT_FALSE(ladder->stageRetry());
    EXPECT_FALSE(ladder->gateMiss().has_value());
}

TEST_F(Ladder, TempoGateNeedsTheSpeedOverTheWholeAttempt)
{
    ladder->tempoGate = 150;
    // One key per second with the pauses between lines: under 60 keys per minute.
    const Date start = clock.now() + 1.0;
    const int n = stageKeyCount();
    typeStage(1.0);
    const double seconds = clock.now() - start;
    EXPECT_EQ(ladder->stageIndex(), 0);
    ASSERT_TRUE(ladder->gateMiss().has_value());
    EXPECT_EQ(*ladder->gateMiss(),
        PracticeEngine::GateMiss::missedTempo(static_cast<int>(n / seconds * 60.0), 150));

    typeStage(0.1); // fast enough
    EXPECT_EQ(ladder->stageIndex(), 1);
}

// The gates right at their edges: accuracy is rounded half away from zero before it meets the
// 90 % gate, the speed is cut to whole keys per minute before it meets the tempo gate, and a
// stage short of both is told about its accuracy.
TEST_F(Ladder, GatesDecideExactlyAtTheirEdges)
{
    using Miss = PracticeEngine::GateMiss;
    struct Case {
        const char *name;
        int tempoGate;
        int hits;
        int misses;
        double seconds;
        std::optional<Miss> miss; // none: passed
    };
    // 180 keys in 72 s are 150 keys per minute.
    const Case cases[] = {
        {"89.5 % rounds up to the gate", 0, 179, 21, 60, std::nullopt},
        {"89.4 % stays below it", 0, 178, 21, 60, Miss::missedAccuracy(89, 90)},
        {"exactly 90 %", 0, 180, 20, 60, std::nullopt},
        {"88 % whatever the speed", 150, 176, 24, 20, Miss::missedAccuracy(88, 90)},
        {"90 % at 150.4 keys per minute", 150, 180, 20, 71.8, std::nullopt},
        {"90 % at 149.6 keys per minute", 150, 180, 20, 72.2, Miss::missedTempo(149, 150)},
        {"too slow and inaccurate: the accuracy is named", 150, 176, 24, 600.0 / 4,
            Miss::missedAccuracy(88, 90)},
        {"no tempo gate: any speed passes", 0, 180, 20, 200, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ladder->resetProgress();
        ladder->tempoGate = c.tempoGate;
        attemptStage(c.hits, c.misses, c.seconds);
        EXPECT_EQ(ladder->gateMiss(), c.miss);
        EXPECT_EQ(ladder->stageIndex(), c.miss ? 0 : 1);
        EXPECT_EQ(ladder->stageRetry(), c.miss.has_value());
        clock.advance(PracticeEngine::stageRetrySeconds);
    }
}

TEST_F(Ladder, LastStagePassedIsServedAgain)
{
    ladder->maxStageReached = 11;
    ladder->jump(11);
    ASSERT_EQ(ladder->stageIndex(), 11);
    const int variant = ladder->variant();
    typeStage(0.1);
    EXPECT_EQ(ladder->stageIndex(), 11);
    EXPECT_TRUE(ladder->stageJustCompleted());
    EXPECT_EQ(ladder->variant(), variant + 1);
    EXPECT_EQ(ladder->lineIndex(), 0);
}

TEST_F(Ladder, JumpOpensOnlyUnlockedStages)
{
    ladder->jump(3);
    EXPECT_EQ(ladder->stageIndex(), 0);
    ladder->jump(-1);
    ladder->jump(12);
    EXPECT_EQ(ladder->stageIndex(), 0);
    const int variant = ladder->variant();
    pressExpected();
    ladder->jump(0); // the current stage restarts with a new variant
    EXPECT_EQ(ladder->variant(), variant + 1);
    EXPECT_EQ(ladder->index(), 0);
    EXPECT_FALSE(ladder->engaged());
}

// A line finished just before a jump, a reload or a reset must not step the new position on:
// the pending next-line step belongs to the abandoned line.
TEST_F(Ladder, StepsPendingAfterALineAreVoidedByAJumpReloadOrReset)
{
    const struct {
        const char *name;
        std::function<void(PracticeEngine &)> interrupt;
    } cases[] = {
        {"jump", [](PracticeEngine &l) { l.jump(0); }},
        {"reload", [](PracticeEngine &l) { l.reload(std::nullopt, std::nullopt); }},
        {"reset", [](PracticeEngine &l) { l.resetProgress(); }},
    };
    for (const auto &c : cases) {
        ladder->resetProgress();
        const int n = static_cast<int>(keys().size());
        for (int i = 0; i < n; ++i)
            pressExpected(0.1);
        c.interrupt(*ladder);
        const auto shown = ladder->drill();
        clock.advance(PracticeEngine::nextLineDelay);
        EXPECT_EQ(ladder->lineIndex(), 0) << c.name;
        EXPECT_EQ(ladder->drill(), shown) << c.name;
    }
}

TEST_F(Ladder, AStageAttemptCutShortByAReloadIsNotJudged)
{
    typeLine(0.1);
    typeLine(0.1);
    QSet<int> everyKey;
    for (int i = 1; i < keys().size(); ++i)
        everyKey.insert(i);
    const int n = static_cast<int>(keys().size());
    for (int i = 0; i < n; ++i) { // the last line, badly
        if (everyKey.contains(i))
            pressWrong(0.1);
        pressExpected(0.1);
    }
    ladder->reload(std::nullopt, std::nullopt); // the input source changed meanwhile
    clock.advance(PracticeEngine::nextLineDelay);
    EXPECT_EQ(ladder->stageIndex(), 0);
    EXPECT_EQ(ladder->maxStageReached(), 0);
    EXPECT_FALSE(ladder->stageJustCompleted());
}

TEST_F(Ladder, SkipOfferCoversTheSectionOfTheHighestStage)
{
    ladder->maxStageReached = 1;
    auto offer = ladder->skipOffer();
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->sectionTitleKey, QStringLiteral("practice.stage.home"));
    EXPECT_EQ(offer->sectionKeys, (QStringList {"F", "J", "D", "K", "S", "L", "A", "G"}));
    EXPECT_EQ(offer->learned, ladder->stages()[2].learned);
    EXPECT_EQ(offer->lastStage, 2);
    EXPECT_EQ(offer->targetStage, 3);

    ladder->maxStageReached = 3;
    EXPECT_EQ(ladder->skipOffer()->sectionTitleKey, QStringLiteral("practice.stage.reaches"));
    EXPECT_EQ(ladder->skipOffer()->targetStage, 8);
    ladder->maxStageReached = 9; // the bottom section ends this ladder
    EXPECT_FALSE(ladder->skipOffer().has_value());
}

TEST_F(Ladder, PassedSkipTestOpensTheNextSection)
{
    ladder->tempoGate = 150;
    const int variant = ladder->variant();
    ladder->startSkipTest();
    ASSERT_TRUE(ladder->skipTestActive());
    EXPECT_EQ(ladder->variant(), variant + 1);
    EXPECT_EQ(ladder->skipTestTarget(), 3);
    EXPECT_EQ(ladder->stageTitle(),
        L10n::shared().string(QStringLiteral("practice.map.skiptest")) + QStringLiteral(" · ")
            + L10n::shared().string(QStringLiteral("practice.stage.home")));
    EXPECT_EQ(ladder->lineIndex(), 0);
    typeLine(0.1);
    EXPECT_FALSE(ladder->skipTestActive());
    EXPECT_TRUE(ladder->skipTestPassed());
    EXPECT_EQ(ladder->stageIndex(), 3);
    EXPECT_EQ(ladder->maxStageReached(), 3);
    EXPECT_EQ(store.integerValue(QStringLiteral("practiceMaxStage_latin")), 3);
    EXPECT_EQ(ladder->drill(), ladder->stageLines()[0]);
    EXPECT_EQ(ladder->stageStars()[1], 0); // skipped stages keep their stars
    EXPECT_EQ(ladder->completedCount(), 1);
    clock.advance(PracticeEngine::skipPassedSeconds);
    EXPECT_FALSE(ladder->skipTestPassed());
}

TEST_F(Ladder, FailedSkipTestRestartsTheCurrentStage)
{
    typeLine(0.1); // into the stage's second line
    ladder->startSkipTest();
    QSet<int> everyKey;
    for (int i = 1; i < keys().size(); ++i)
        everyKey.insert(i);
    typeLine(0.1, everyKey);
    EXPECT_FALSE(ladder->skipTestActive());
    EXPECT_TRUE(ladder->skipTestFailed());
    EXPECT_EQ(ladder->stageIndex(), 0);
    EXPECT_EQ(ladder->lineIndex(), 0);
    EXPECT_EQ(ladder->maxStageReached(), 0);
    clock.advance(PracticeEngine::skipFailedSeconds);
    EXPECT_FALSE(ladder->skipTestFailed());
}

TEST_F(Ladder, CancelledSkipTestReturnsToTheLineLeftAndIsNeverJudged)
{
    typeLine(0.1);
    const auto left = ladder->drill();
    ladder->startSkipTest();
    const int n = static_cast<int>(keys().size());
    for (int i = 0; i < n; ++i)
        pressExpected(0.1);
    ladder->cancelSkipTest(); // Escape right after the last key
    EXPECT_EQ(ladder->drill(), left);
    clock.advance(PracticeEngine::nextLineDelay);
    EXPECT_EQ(ladder->stageIndex(), 0);
    EXPECT_EQ(ladder->maxStageReached(), 0);
    EXPECT_FALSE(ladder->skipTestPassed());
    EXPECT_EQ(ladder->drill(), left);
}

TEST_F(Ladder, ProgressSurvivesARelaunchAndResetClearsEveryScript)
{
    typeStage(0.1);
    typeLine(0.1);
    ASSERT_EQ(ladder->stageIndex(), 1);
    ASSERT_EQ(ladder->lineIndex(), 1);
    const auto lines = ladder->stageLines();
    store.setInteger(QStringLiteral("practiceStageIndex_kana"), 4);
    store.setInteger(QStringLiteral("practiceBestKPM_zhuyin"), 300);

    auto relaunched = makeLadder();
    relaunched->reload(std::nullopt, std::nullopt);
    EXPECT_EQ(relaunched->stageIndex(), 1);
    EXPECT_EQ(relaunched->lineIndex(), 1);
    EXPECT_EQ(relaunched->maxStageReached(), 1);
    EXPECT_EQ(relaunched->stageStars(), ladder->stageStars());
    EXPECT_EQ(relaunched->variant(), ladder->variant());
    EXPECT_EQ(relaunched->stageLines(), lines);
    EXPECT_EQ(relaunched->drill(), lines[1]);

    relaunched->resetProgress();
    for (const QString &script : ScriptKey::all()) {
        for (const char *prefix :
            {"practiceStageIndex_", "practiceRunsInStage_", "practiceBestKPM_", "practiceMaxStage_",
                "practiceStageStars_", "practiceVariant_"})
            EXPECT_FALSE(store.exists(QString::fromUtf8(prefix) + script)) << prefix;
    }
    EXPECT_EQ(relaunched->stageIndex(), 0);
    EXPECT_EQ(relaunched->stageStars(), QList<int>(12, 0));
    EXPECT_EQ(relaunched->drill(), relaunched->stages()[0].lines[0]);
}

TEST_F(Ladder, DamagedSavedProgressIsClamped)
{
    store.setInteger(QStringLiteral("practiceStageIndex_latin"), 40);
    store.setInteger(QStringLiteral("practiceRunsInStage_latin"), -3);
    store.setInteger(QStringLiteral("practiceMaxStage_latin"), 2);
    store.setObject(QStringLiteral("practiceStageStars_latin"),
        QVariantList {QVariant(qlonglong(7)), QVariant(qlonglong(-1))});
    ladder->reload(std::nullopt, std::nullopt);
    EXPECT_EQ(ladder->stageIndex(), 11);
    EXPECT_EQ(ladder->lineIndex(), 0);
    EXPECT_EQ(ladder->maxStageReached(), 11);
    QList<int> stars(12, 0);
    stars[0] = 3;
    EXPECT_EQ(ladder->stageStars(), stars);

    store.setObject(QStringLiteral("practiceStageStars_latin"),
        QVariantList {QVariant(qlonglong(2)), QVariant(QStringLiteral("x"))});
    ladder->reload(std::nullopt, std::nullopt);
    EXPECT_EQ(ladder->stageStars(), QList<int>(12, 0));
}

// Native-script lines name keys by their position on the built-in layout; the typed character
// depends on the active layout and must not decide. Latin lines still compare the character.
TEST_F(Ladder, NativeScriptsCompareKeyPositionsLatinComparesCharacters)
{
    ladder->reload(InputScript::hangul, std::nullopt);
    ASSERT_EQ(ladder->scriptKey(), QStringLiteral("hangul"));
    const QStringList hangulKeys = keys();
    for (const QString &key : hangulKeys) // the positions, typing something else entirely
        press(pressFor(key, QStringLiteral("x")), 0.1);
    EXPECT_EQ(ladder->completedCount(), 1);
    EXPECT_EQ(stats->keyHits().value(QStringLiteral("F")), 3);

    ladder->reload(std::nullopt, std::nullopt);
    // On a layout that types "f" at the built-in "J" position, the Latin line takes the "f".
    pressExpected();
    press(at(QStringLiteral("J"), {}, QStringLiteral("f")), 0.1);
    EXPECT_EQ(ladder->index(), 2);
    EXPECT_EQ(ladder->missTick(), 0);
}

TEST_F(Ladder, ShiftedKoreanKeyCountsTwoStrokes)
{
    ladder->reload(InputScript::hangul, std::nullopt);
    ladder->hangulActive = true;
    const int n = static_cast<int>(keys().size());
    for (int i = 0; i < n; ++i) {
        KeyEvent e = pressFor(expected(), QStringLiteral("x"));
        if (expected() != QLatin1String("SPACE"))
            e.modifiers = KeyModifiers {KeyModifiers::shift};
        press(e, 0.5);
    }
    int strokes = 0;
    for (const QString &k : ladder->drill()->keys)
        strokes += k == QLatin1String("SPACE") ? 1 : 2;
    EXPECT_EQ(ladder->liveKPM(), std::lround(strokes / ((n - 1) * 0.5) * 60.0));
}

TEST_F(Ladder, WithoutARecordTheLadderStillRuns)
{
    auto alone = std::make_shared<PracticeEngine>(store, clock);
    alone->reload(std::nullopt, std::nullopt);
    const QStringList line = alone->drill()->keys;
    for (const QString &k : line) {
        clock.advance(0.1);
        alone->handle(pressFor(k));
    }
    clock.advance(PracticeEngine::nextLineDelay);
    EXPECT_EQ(alone->lineIndex(), 1);
}

TEST_F(Ladder, StageTitleShowsTheSubtitle)
{
    EXPECT_TRUE(ladder->stageTitle().endsWith(QStringLiteral(" · f j d k")))
        << ladder->stageTitle().toStdString();
}

TEST_F(Ladder, AReloadFromTheRecordsCallbackSkipsNoLine)
{
    stats->recordHit(QStringLiteral("Q"), std::nullopt); // today is already active
    stats->onMajorEvent = [this] { ladder->reload(std::nullopt, std::nullopt); };
    const int n = static_cast<int>(keys().size());
    for (int i = 0; i < n; ++i)
        pressExpected(0.1); // the finished line reloads the ladder
    EXPECT_EQ(ladder->lineIndex(), 0);
    const auto shown = ladder->drill();
    clock.advance(PracticeEngine::nextLineDelay);
    EXPECT_EQ(ladder->lineIndex(), 0);
    EXPECT_EQ(ladder->drill(), shown);
}
