// The hotkey-mapping rebuild from the current layout and input source, the unit label, and the
// practice setters that carry a choice into the engines and the store.

#include "AppStateHarness.h"

#include "model/counter/CounterSettings.h"
#include "model/keymodel/NativeKeyLabels.h"
#include "model/placement/PlacementSettings.h"
#include "model/practice/PracticeContent.h"
#include "model/practice/PracticeSettings.h"
#include "model/settings/GeneralSettings.h"
#include "model/shortcuts/ShortcutSettings.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

namespace {

class AppStateLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A Latin layout that types lower-case letters on a few keys.
        h.layout.setInputSource(QStringLiteral("xkb:us::eng"));
        h.layout.setOutputs(0, {"a", "A", "", ""});
        h.layout.setOutputs(38, {"j", "J", "", ""});
        state = h.launched();
        state->rebuildHotkeyMapping();
    }
    void useKorean() { h.layout.setInputSource(QStringLiteral("ibus:hangul:korean")); }

    std::optional<QString> label(const QString &key, ActiveModifiers mods) const
    {
        const auto *labels = state->hotkeyMapping().labels(mods);
        if (!labels || !labels->contains(key))
            return std::nullopt;
        return labels->value(key);
    }

    AppStateHarness h;
    std::unique_ptr<AppState> state;
};

const ActiveModifiers ctrlOptCmd {
    ActiveModifiers::control, ActiveModifiers::option, ActiveModifiers::command};
const ActiveModifiers shiftCmd {ActiveModifiers::shift, ActiveModifiers::command};

} // namespace

TEST_F(AppStateLayout, ToggleChordLabelFollowsTheChosenChord)
{
    const QString hide = L10n::shared().string("hotkey.hideKeyboard");
    EXPECT_EQ(label("K", ctrlOptCmd), hide);
    state->shortcutSettings().toggleHotkey = ToggleHotkey::cmdShiftO;
    state->rebuildHotkeyMapping();
    EXPECT_EQ(label("O", shiftCmd), hide);
    EXPECT_NE(label("K", ctrlOptCmd), hide);
}

TEST_F(AppStateLayout, KoreanSourceMergesHangulLegendsAndSwitchesTheScript)
{
    EXPECT_EQ(state->keyLabels().value("A"), "A");
    EXPECT_FALSE(state->cjkInputActive());
    EXPECT_EQ(state->practiceStats->currentScriptKey, "latin");
    const qint64 pulses = state->keycapsPulseToken();

    useKorean();
    state->rebuildHotkeyMapping();
    EXPECT_TRUE(state->cjkInputActive());
    EXPECT_TRUE(state->statistics.hangulActive);
    EXPECT_TRUE(state->practice->hangulActive);
    EXPECT_TRUE(state->adaptive.hangulActive);
    EXPECT_TRUE(state->fixedText.hangulActive);
    EXPECT_TRUE(state->typingTest.hangulActive);
    EXPECT_EQ(state->keyLabels().value("A"), NativeKeyLabels::hangul2Set().value("A"));
    EXPECT_EQ(state->keycapsPulseToken(), pulses + 1);
    EXPECT_EQ(state->practiceStats->currentScriptKey, "hangul");
    EXPECT_EQ(state->skillGrade.scriptKey(), "hangul");
    EXPECT_EQ(state->arcade.script(), InputScript::hangul);
    EXPECT_DOUBLE_EQ(
        state->effectiveFieldFollowGap(), state->placementSettings().fieldFollowGap() + 60);

    state->rebuildHotkeyMapping();
    EXPECT_EQ(state->keycapsPulseToken(), pulses + 1);
}

TEST_F(AppStateLayout, ScriptKeyFromTheLatinFlavour)
{
    h.layout.setInputSource(QStringLiteral("ibus:libpinyin"));
    state->rebuildHotkeyMapping();
    EXPECT_EQ(state->practiceStats->currentScriptKey, "pinyin");
    h.layout.setInputSource(QStringLiteral("xkb:de::ger"));
    state->rebuildHotkeyMapping();
    EXPECT_EQ(state->practiceStats->currentScriptKey, "latin");
}

TEST_F(AppStateLayout, LanguageChangeRelabelsTheChordButNotTheKeys)
{
    const qint64 pulses = state->keycapsPulseToken();
    const auto legends = state->keyLabels();
    state->generalSettings().appLanguage = AppLanguage::nb;
    EXPECT_EQ(label("K", ctrlOptCmd), L10n::shared().string("hotkey.hideKeyboard"));
    EXPECT_EQ(label("K", ctrlOptCmd), "Skjul tastatur");
    EXPECT_EQ(state->keyLabels(), legends);
    EXPECT_EQ(state->keycapsPulseToken(), pulses);
}

TEST_F(AppStateLayout, SpeedUnitLabelByUnitAndScript)
{
    state->counterSettings().speedUnit = 1;
    EXPECT_EQ(state->speedUnitLabel(), L10n::shared().string("wpm.unitShort"));
    state->counterSettings().speedUnit = 0;
    EXPECT_EQ(state->speedUnitLabel(), L10n::shared().string("cpm.unitShort"));
    useKorean();
    EXPECT_EQ(state->speedUnitLabel(), "타수");
    h.layout.setInputSource(QStringLiteral("ibus:anthy:kanatyping"));
    EXPECT_EQ(state->speedUnitLabel(), "打/分");
    h.layout.setInputSource(QStringLiteral("ibus:libpinyin"));
    EXPECT_EQ(state->speedUnitLabel(), "击/分");
    state->counterSettings().speedUnit = 1;
    EXPECT_EQ(state->speedUnitLabel(), L10n::shared().string("wpm.unitShort"));
}

TEST_F(AppStateLayout, LevelChangeSparesARunningGameAndTheLadder)
{
    state->arcade.phase = ArcadeEngine::Phase::playing;
    const int arcadePool = state->arcade.poolRevision();
    const int sushiPool = state->sushi.poolRevision();
    h.store.clearLog();

    state->setPracticeLevel(PracticeLevel::master);
    EXPECT_EQ(state->practiceSettings().practiceLevel(), PracticeLevel::master);
    EXPECT_EQ(h.store.integerValue("practiceLevel"), 3);
    EXPECT_EQ(state->practice->tempoGate, 260);
    EXPECT_EQ(state->adaptive.level, PracticeLevel::master);
    EXPECT_EQ(state->fixedText.level, PracticeLevel::master);
    EXPECT_EQ(state->arcade.practiceLevel, PracticeLevel::master);
    EXPECT_EQ(state->arcade.poolRevision(), arcadePool); // playing: untouched
    EXPECT_EQ(state->sushi.poolRevision(), sushiPool + 1); // ready: rebuilt

    // A content-language change reloads every engine, a running game included.
    state->setContentLanguage(QStringLiteral("nb"));
    EXPECT_EQ(state->arcade.poolRevision(), arcadePool + 1);
    EXPECT_EQ(PracticeContent::latinContentLanguage(), "nb");
    EXPECT_EQ(h.store.stringValue("contentLanguage"), "nb");
    state->setContentLanguage(QStringLiteral("en"));
}

TEST_F(AppStateLayout, HardModeIsStoredAtOnceAndReachesTheEngines)
{
    h.store.clearLog();
    state->setHardMode(true);
    EXPECT_EQ(h.store.writtenKeys(), QStringList {"practiceHardMode"});
    EXPECT_TRUE(state->practice->hardMode);
    EXPECT_TRUE(state->adaptive.hardMode);
    EXPECT_TRUE(state->fixedText.hardMode);
}

TEST_F(AppStateLayout, ResetClearsLadderAndGradeButKeepsTheAllDayStatistics)
{
    for (const QString &script : {QStringLiteral("latin"), QStringLiteral("hangul")}) {
        h.store.setInteger(PracticeEngine::stageIndexPrefix + script, 4);
        h.store.setInteger(SkillGrade::gradePrefix + script, 2);
    }
    state->statistics.recordKeyPress(KeyEvent::make(0, "a", {}, h.clock.now()), h.clock.now());
    const qint64 presses = state->statistics.totalKeyPresses();
    ASSERT_GT(presses, 0);

    state->resetAllSettings();
    for (const QString &script : {QStringLiteral("latin"), QStringLiteral("hangul")}) {
        EXPECT_FALSE(h.store.exists(PracticeEngine::stageIndexPrefix + script));
        EXPECT_FALSE(h.store.exists(SkillGrade::gradePrefix + script));
    }
    EXPECT_EQ(state->practice->stageIndex(), 0);
    EXPECT_EQ(state->skillGrade.grade(), PracticeLevel::beginner);
    EXPECT_EQ(state->statistics.totalKeyPresses(), presses);
}
