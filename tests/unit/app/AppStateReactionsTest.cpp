// The settings' reactions on a virtual clock: the debounced save, hover tips, the demonstration
// ripple, exclusive hand options, theme, frame memory, placement mode and the interface language.

#include "AppStateHarness.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/GeneralSettings.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

namespace app_state_reactions_test {

namespace {

using Tip = AppState::HoverTipKind;

// Saves are counted by their first key.
int saves(const RecordingSettingsStore &store)
{
    return static_cast<int>(store.writtenKeys().count(QStringLiteral("appLanguage")));
}

class AppStateReactions : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = h.launched();
        h.clock.advance(5); // let anything the load started run out
        h.store.clearLog();
    }
    AppStateHarness h;
    std::unique_ptr<AppState> state;
};

} // namespace

TEST_F(AppStateReactions, ChangesCloseTogetherGiveOneSaveAfterTheLast)
{
    state->overlaySettings().pointerHoleDiameter = 100;
    h.clock.advance(0.2);
    state->overlaySettings().pointerHoleDiameter = 110;
    h.clock.advance(0.28);
    EXPECT_EQ(saves(h.store), 0);
    h.clock.advance(0.04);
    EXPECT_EQ(saves(h.store), 1);
    EXPECT_EQ(h.store.doubleValue("pointerHoleDiameter"), 110);
    h.clock.advance(5);
    EXPECT_EQ(saves(h.store), 1);

    // Requests made directly behave the same way.
    state->saveSettingsDebounced();
    h.clock.advance(0.2);
    state->saveSettingsDebounced();
    h.clock.advance(0.28);
    EXPECT_EQ(saves(h.store), 1);
    h.clock.advance(0.04);
    EXPECT_EQ(saves(h.store), 2);
}

TEST_F(AppStateReactions, AnEqualAssignmentSignalsButShowsNoTipAndSavesNothing)
{
    int willChange = 0;
    int published = 0;
    auto a = state->objectWillChange.connect([&] { ++willChange; });
    auto b = state->keyboardLookSettings().keyboardColorMode.subscribe(
        [&](const KeyboardColorMode &) { ++published; });
    state->keyboardLookSettings().keyboardColorMode
        = state->keyboardLookSettings().keyboardColorMode();
    state->keyboardLookSettings().glassEngine = state->keyboardLookSettings().glassEngine();
    state->overlaySettings().pointerHoleFeather = state->overlaySettings().pointerHoleFeather();
    EXPECT_EQ(published, 1);
    EXPECT_EQ(willChange, 3);
    h.clock.advance(1);
    EXPECT_FALSE(state->hoverTipKind());
    EXPECT_EQ(saves(h.store), 0);

    state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::rgb;
    EXPECT_EQ(state->hoverTipKind(), Tip::colorMode);
}

TEST_F(AppStateReactions, TipsReplaceEachOtherAndHideFourSecondsAfterTheLast)
{
    state->inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    h.clock.advance(1);
    state->overlaySettings().autoHideWhenIdle = true;
    EXPECT_EQ(state->hoverTipKind(), Tip::autoHide);
    h.clock.advance(3.95);
    EXPECT_EQ(state->hoverTipKind(), Tip::autoHide);
    h.clock.advance(0.1);
    EXPECT_FALSE(state->hoverTipKind());
    EXPECT_FALSE(state->hoverTipContent());

    // The same kind twice, 3 s apart: 7 s in all.
    state->handsAndCoachSettings().showHandsOverlay = false;
    h.clock.advance(3);
    state->handsAndCoachSettings().showHandsOverlay = true;
    h.clock.advance(3.95);
    EXPECT_EQ(state->hoverTipKind(), Tip::hands);
    h.clock.advance(0.1);
    EXPECT_FALSE(state->hoverTipKind());
}

TEST_F(AppStateReactions, NothingShowsBeforeTheTipsAreArmed)
{
    AppStateHarness fresh;
    auto quiet = fresh.make();
    quiet->loadSettings();
    int feedbackWrites = 0;
    auto sub = quiet->live.showFeedback.subscribe([&](const bool &) { ++feedbackWrites; });
    quiet->keyboardLookSettings().keyHighlightMode = KeyHighlightMode::glow;
    quiet->showHoverTip(Tip::look);
    quiet->demoPressRipple();
    fresh.clock.advance(2);
    EXPECT_FALSE(quiet->hoverTipKind());
    EXPECT_EQ(feedbackWrites, 0);
    EXPECT_FALSE(quiet->live.lastKeyEvent());
}

TEST_F(AppStateReactions, HighlightChangePlaysTheRippleOnTheRightHomeRow)
{
    state->keyboardLookSettings().keyHighlightMode = KeyHighlightMode::glow;
    EXPECT_EQ(state->hoverTipKind(), Tip::highlight);
    EXPECT_TRUE(state->live.showFeedback());
    EXPECT_FALSE(state->live.lastKeyEvent());
    const auto keyAt = [&](double t) {
        h.clock.advance(t);
        return state->live.lastKeyEvent() ? state->live.lastKeyEvent()->characters : QString();
    };
    EXPECT_EQ(keyAt(0), "j"); // in the next turn of the main queue
    EXPECT_EQ(keyAt(0.18), "k"); // 0.12 s steps
    EXPECT_EQ(keyAt(0.12), "l");
    EXPECT_EQ(keyAt(0.12), "ø");
    EXPECT_EQ(state->live.lastKeyEvent()->keyCode, 41);
    h.clock.advance(0.6); // 1.02 s
    EXPECT_TRUE(state->live.showFeedback());
    h.clock.advance(0.1); // 1.12 s
    EXPECT_FALSE(state->live.showFeedback());
    EXPECT_EQ(state->live.lastKeyEvent()->characters, "ø");
}

TEST_F(AppStateReactions, HandLetterOptionsExcludeEachOther)
{
    ASSERT_TRUE(state->handsAndCoachSettings().showPressedKeyOnTop());
    state->handsAndCoachSettings().handSeeThroughLetters = true;
    EXPECT_FALSE(state->handsAndCoachSettings().showPressedKeyOnTop());
    EXPECT_FALSE(state->handsAndCoachSettings().showLetterOnFingertip());
    state->handsAndCoachSettings().handSeeThroughLetters = true;
    EXPECT_TRUE(state->handsAndCoachSettings().handSeeThroughLetters());

    state->handsAndCoachSettings().showLetterOnFingertip = true;
    EXPECT_FALSE(state->handsAndCoachSettings().handSeeThroughLetters());
    state->handsAndCoachSettings().showLetterOnFingertip = false;
    EXPECT_FALSE(state->handsAndCoachSettings().handSeeThroughLetters());
    EXPECT_FALSE(state->handsAndCoachSettings().showPressedKeyOnTop());
}

TEST_F(AppStateReactions, ThemeModeIsReappliedOnEveryAssignment)
{
    h.appearance.dark = false;
    state->keyboardLookSettings().keyboardThemeMode = 0;
    EXPECT_EQ(state->keyboardLookSettings().keyboardTheme(), KeyboardTheme::light);
    EXPECT_EQ(state->hoverTipKind(), Tip::theme);
    EXPECT_EQ(state->hoverTipContent()->title, L10n::shared().string("common.auto"));
    h.clock.advance(5);

    // Same value: the theme follows the system again, no tip.
    h.appearance.dark = true;
    int themeWrites = 0;
    auto sub = state->keyboardLookSettings().keyboardTheme.subscribe(
        [&](const KeyboardTheme &) { ++themeWrites; });
    state->keyboardLookSettings().keyboardThemeMode = 0;
    EXPECT_EQ(state->keyboardLookSettings().keyboardTheme(), KeyboardTheme::dark);
    EXPECT_FALSE(state->hoverTipKind());
    state->keyboardLookSettings().keyboardThemeMode = 0;
    EXPECT_EQ(themeWrites, 1); // an unchanged theme is not assigned

    state->keyboardLookSettings().keyboardThemeMode = 2;
    EXPECT_EQ(state->keyboardLookSettings().keyboardTheme(), KeyboardTheme::light);
    state->keyboardLookSettings().keyboardThemeMode = 7; // anything else acts as dark
    EXPECT_EQ(state->keyboardLookSettings().keyboardTheme(), KeyboardTheme::dark);
}

TEST_F(AppStateReactions, FrameSwitchRestoresTheLastFramedStyle)
{
    state->keyboardLookSettings().keyboardFrameStyle = KeyboardFrameStyle::none;
    EXPECT_EQ(state->keyboardLookSettings().lastFramedStyle, KeyboardFrameStyle::metal);
    h.clock.advance(5);
    h.store.clearLog();
    state->setKeyboardHasFrame(true);
    EXPECT_EQ(state->keyboardLookSettings().keyboardFrameStyle(), KeyboardFrameStyle::metal);
    EXPECT_EQ(state->hoverTipKind(), Tip::look);
    h.clock.advance(0.32);
    EXPECT_EQ(saves(h.store), 1);

    state->keyboardLookSettings().keyboardFrameStyle = KeyboardFrameStyle::matte;
    state->setKeyboardHasFrame(false);
    h.clock.advance(5);
    h.store.clearLog();
    state->setKeyboardHasFrame(false); // already none
    h.clock.advance(1);
    EXPECT_FALSE(state->hoverTipKind());
    EXPECT_EQ(saves(h.store), 0);
    state->setKeyboardHasFrame(true);
    EXPECT_EQ(state->keyboardLookSettings().keyboardFrameStyle(), KeyboardFrameStyle::matte);
}

TEST_F(AppStateReactions, GlassEngineSavesBeforeItsTipFrameStyleAfter)
{
    // Observed through the main queue: when the tip appears, is the save already pending?
    std::vector<std::size_t> pendingAtTip;
    auto sub = state->hoverTipKind.subscribe(
        [&](const std::optional<Tip> &) { pendingAtTip.push_back(h.clock.pendingCount()); });
    state->keyboardLookSettings().glassEngine = GlassEngine::native;
    h.clock.advance(5);
    state->keyboardLookSettings().keyboardFrameStyle = KeyboardFrameStyle::matte;
    ASSERT_GE(pendingAtTip.size(), 3u);
    EXPECT_EQ(pendingAtTip[0], 1u); // the save, already requested
    EXPECT_EQ(pendingAtTip[2], 0u); // the tip comes first
}

TEST_F(AppStateReactions, PlacementModeWritesItsTwoSwitches)
{
    ASSERT_EQ(state->placementMode(), PlacementMode::followClick);
    state->setPlacementMode(PlacementMode::fixed);
    EXPECT_FALSE(state->placementSettings().followActiveTextField());
    EXPECT_TRUE(state->placementSettings().followClickFallback());
    EXPECT_EQ(state->placementMode(), PlacementMode::fixed);
    EXPECT_EQ(state->hoverTipKind(), Tip::placement);
    state->setPlacementMode(PlacementMode::follow);
    EXPECT_FALSE(state->placementSettings().followClickFallback());
    h.clock.advance(5);
    state->setPlacementMode(PlacementMode::follow);
    EXPECT_FALSE(state->hoverTipKind());
    state->setPlacementMode(PlacementMode::followClick);
    EXPECT_EQ(state->hoverTipKind(), Tip::placement);
    EXPECT_EQ(state->hoverTipContent()->title, L10n::shared().string("placement.followClick"));
}

TEST_F(AppStateReactions, InterfaceLanguageChangeIsAppliedAtOnce)
{
    state->generalSettings().appLanguage = AppLanguage::nb;
    EXPECT_EQ(L10n::shared().effectiveCode(), "nb");
    state->generalSettings().appLanguage = AppLanguage::system;
    EXPECT_EQ(L10n::shared().effectiveCode(), "en");
}

} // namespace app_state_reactions_test
