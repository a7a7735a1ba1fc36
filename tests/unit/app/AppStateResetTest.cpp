// The reset of all settings: its steps, the reactions they raise, what it leaves alone, and the
// immediate save.

#include "AppStateHarness.h"

#include "model/app/DesktopApplicationIds.h"
#include "model/counter/CounterSettings.h"
#include "model/input/InputSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/practice/PracticeSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/GeneralSettings.h"
#include "model/tour/TourSettings.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

namespace {

using Tip = AppState::HoverTipKind;

class AppStateReset : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = h.launched();
        h.clock.advance(5);
    }
    AppStateHarness h;
    std::unique_ptr<AppState> state;
};

} // namespace

TEST_F(AppStateReset, RestoresTheSettingsAndSavesAtOnce)
{
    AppState &s = *state;
    s.generalSettings().appLanguage = AppLanguage::nb;
    s.overlaySettings().overlayScale = 1.3;
    s.overlaySettings().overlayPosition = QPointF(5, 6);
    s.overlaySettings().targetOpacity = 0.4;
    s.keyboardLookSettings().keyboardColorMode = KeyboardColorMode::cutePink;
    s.keyboardLookSettings().customKeyColors = QMap<QString, QString> {{"A", "#000000"}};
    s.typingTest.durationSec = 15;
    s.overlaySettings().excludedApps = QList<ExcludedApp> {{"org.kde.dolphin", "Dolphin"}};
    s.placementSettings().appPlacements
        = QList<AppPlacementConfig> {{"org.kde.kate", "Kate", PlacementAnchor::center, 0, 0}};
    s.overlaySettings().snoozedUntil = h.clock.now() + 600;
    s.counterSettings().counterSnoozedUntil = h.clock.now() + 600;
    s.generalSettings().showInDock = false;
    s.compactLevel = 2;
    // Outside the reset.
    s.counterSettings().speedUnit = 0;
    s.keyboardLookSettings().keyboardFrameStyle = KeyboardFrameStyle::none;
    s.keyboardLookSettings().keyboardBackPanel = BackPanelStyle::dark;
    s.keyboardLookSettings().rgbSpeed = 3;
    s.overlaySettings().overlayVisible = false;
    s.tourSettings().hasCompletedOnboarding = true;
    s.tourSettings().onboardingStep = 4;
    s.hubExercise = HubExercise::timed;
    s.setHardMode(true);
    s.setPracticeLevel(PracticeLevel::advanced);
    h.clock.advance(5);
    h.store.clearLog();

    s.resetAllSettings();

    // Everything was written before any time passed.
    EXPECT_EQ(h.store.writtenKeysAmong(kSaveOrder), withoutSnoozes(kSaveOrder));
    for (const QString &k : kSnoozeKeys)
        EXPECT_TRUE(h.store.removedKeys().contains(k)) << k.toStdString();
    EXPECT_EQ(h.store.stringValue("appLanguage"), "system");
    EXPECT_EQ(L10n::shared().effectiveCode(), "en");
    EXPECT_DOUBLE_EQ(s.overlaySettings().overlayScale(), 0.85);
    EXPECT_EQ(s.overlaySettings().overlayPosition, QPointF(100, 100));
    EXPECT_DOUBLE_EQ(s.overlaySettings().targetOpacity, 0.85);
    EXPECT_EQ(s.keyboardLookSettings().keyboardColorMode(), KeyboardColorMode::colored);
    EXPECT_TRUE(s.keyboardLookSettings().customKeyColors().isEmpty());
    EXPECT_TRUE(s.keyboardLookSettings().customKeyLegends().isEmpty());
    EXPECT_EQ(s.typingTest.durationSec(), 60);
    EXPECT_EQ(s.overlaySettings().excludedApps(), DesktopApplicationIds::fileManagersAndViewers());
    EXPECT_TRUE(s.placementSettings().appPlacements().isEmpty());
    EXPECT_FALSE(s.overlaySettings().snoozedUntil());
    EXPECT_FALSE(s.counterSettings().counterSnoozedUntil());
    EXPECT_TRUE(s.generalSettings().showInDock());
    EXPECT_EQ(s.compactLevel(), 0);
    EXPECT_EQ(s.placementMode(), PlacementMode::followClick);

    EXPECT_EQ(s.counterSettings().speedUnit(), 0);
    EXPECT_EQ(s.keyboardLookSettings().keyboardFrameStyle(), KeyboardFrameStyle::none);
    EXPECT_EQ(s.keyboardLookSettings().keyboardBackPanel(), BackPanelStyle::dark);
    EXPECT_DOUBLE_EQ(s.keyboardLookSettings().rgbSpeed(), 3);
    EXPECT_FALSE(s.overlaySettings().overlayVisible());
    EXPECT_TRUE(s.tourSettings().hasCompletedOnboarding());
    EXPECT_EQ(s.tourSettings().onboardingStep(), 4);
    EXPECT_EQ(s.hubExercise(), HubExercise::timed);
    EXPECT_TRUE(s.practiceSettings().hardMode());
    EXPECT_EQ(s.practiceSettings().practiceLevel(), PracticeLevel::advanced);
    EXPECT_EQ(h.store.boolValue("practiceHardMode"), true);

    // An empty design is seeded from the first template on the next launch, not before.
    AppStateHarness next(h.store.snapshot());
    auto relaunched = next.launched();
    EXPECT_EQ(relaunched->keyboardLookSettings().customKeyColors().value("RETURN"), "#EE6A35");
    EXPECT_TRUE(relaunched->placementSettings().appPlacements().isEmpty());
}

TEST_F(AppStateReset, TipsOfTheChangedSettingsEndWithTheLastAndTheRipplePlays)
{
    state->keyboardLookSettings().keyHighlightMode = KeyHighlightMode::glow;
    state->inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    h.clock.advance(5);
    ASSERT_FALSE(state->live.showFeedback());
    std::vector<Tip> shown;
    auto sub = state->hoverTipKind.subscribe([&](const std::optional<Tip> &t) {
        if (t)
            shown.push_back(*t);
    });

    state->resetAllSettings();
    EXPECT_EQ(shown, (std::vector<Tip> {Tip::highlight, Tip::typingBar}));
    EXPECT_EQ(state->hoverTipKind(), Tip::typingBar);
    EXPECT_TRUE(state->live.showFeedback());
    h.clock.advance(3.95);
    EXPECT_EQ(state->hoverTipKind(), Tip::typingBar);
    h.clock.advance(0.1);
    EXPECT_FALSE(state->hoverTipKind());
    EXPECT_FALSE(state->live.showFeedback());
}

TEST_F(AppStateReset, AtTheResetValuesItStillPublishesAndWritesEverything)
{
    state->resetAllSettings();
    h.clock.advance(5);
    h.store.clearLog();
    int changes = 0;
    auto sub = state->objectWillChange.connect([&] { ++changes; });
    int rippleWrites = 0;
    auto ripple = state->live.showFeedback.subscribe([&](const bool &) { ++rippleWrites; });

    state->resetAllSettings();
    EXPECT_GT(changes, 100);
    EXPECT_FALSE(state->hoverTipKind());
    EXPECT_EQ(rippleWrites, 0);
    EXPECT_EQ(h.store.writtenKeysAmong(kSaveOrder), withoutSnoozes(kSaveOrder));
}

TEST_F(AppStateReset, FollowingTheSystemAppearanceEndsDark)
{
    h.appearance.dark = false;
    state->keyboardLookSettings().keyboardThemeMode = 0;
    ASSERT_EQ(state->keyboardLookSettings().keyboardTheme(), KeyboardTheme::light);
    state->resetAllSettings();
    EXPECT_EQ(state->keyboardLookSettings().keyboardThemeMode(), 1);
    EXPECT_EQ(state->keyboardLookSettings().keyboardTheme(), KeyboardTheme::dark);
}
