// A new settings state: its initial values, what it reads while it is made, and the private
// second state that must never write the user's store.

#include "AppStateHarness.h"
#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/practice/PracticeSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/GeneralSettings.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

TEST(AppStateConstruction, StartsFromTheInitialValuesAndWritesNothing)
{
    AppStateHarness h;
    auto state = h.make();
    const AppState &s = *state;

    EXPECT_EQ(s.overlaySettings().currentMode(), DisplayMode::handsOverlay);
    EXPECT_DOUBLE_EQ(s.overlaySettings().overlayScale(), 0.85);
    EXPECT_DOUBLE_EQ(s.overlaySettings().overlayOpacity(), 0.85);
    EXPECT_DOUBLE_EQ(s.overlaySettings().feedbackDuration(), 1.2);
    EXPECT_EQ(s.keyboardLookSettings().keyboardLook(), KeyboardLook::raised3D);
    EXPECT_EQ(s.keyboardLookSettings().keyboardFrameStyle(), KeyboardFrameStyle::metal);
    EXPECT_EQ(s.keyboardLookSettings().keyboardTheme(), KeyboardTheme::dark);
    EXPECT_EQ(s.keyboardLookSettings().keyHighlightMode(), KeyHighlightMode::finger);
    EXPECT_TRUE(s.handsAndCoachSettings().showHandsOverlay());
    EXPECT_TRUE(s.handsAndCoachSettings().homeRowCoachEnabled());
    EXPECT_TRUE(s.placementSettings().followActiveTextField());
    EXPECT_DOUBLE_EQ(s.placementSettings().fieldFollowGap(), 55.0);
    EXPECT_TRUE(s.generalSettings().showInDock());
    EXPECT_TRUE(s.generalSettings().showInMenuBar());
    EXPECT_TRUE(s.generalSettings().launchAtLogin());
    EXPECT_EQ(s.counterSettings().speedUnit(), 1);
    EXPECT_EQ(s.onboardingKeyboardSlot(), -1);
    EXPECT_TRUE(s.metersTicking());
    EXPECT_EQ(s.keyboardLookSettings().keyboardThemeMode(), 1);
    EXPECT_EQ(s.keyboardLookSettings().customBorderColor(), Color(1, 1, 1, 0.25));
    EXPECT_EQ(s.overlaySettings().overlayPosition, QPointF(100, 100));
    EXPECT_EQ(s.hubExercise(), HubExercise::chooser);
    EXPECT_TRUE(s.overlaySettings().excludedApps().isEmpty());
    EXPECT_FALSE(s.hoverTipKind());
    EXPECT_EQ(s.typingTest.durationSec(), 60);
    EXPECT_FALSE(s.arcadeActive());

    EXPECT_TRUE(h.store.log.empty());
    EXPECT_EQ(h.clock.pendingCount(), 0u);
}

TEST(AppStateConstruction, ReadsTheSavedLanguageAndThePermissionsWithoutAsking)
{
    struct Case {
        std::optional<QString> stored;
        AppLanguage expected;
    };
    for (const Case &c :
        {Case {std::nullopt, AppLanguage::system}, Case {QStringLiteral("xx"), AppLanguage::system},
            Case {QStringLiteral("de"), AppLanguage::de},
            Case {QStringLiteral("pt-BR"), AppLanguage::ptBR}}) {
        QMap<QString, QVariant> values;
        if (c.stored)
            values.insert(QStringLiteral("appLanguage"), *c.stored);
        AppStateHarness h(values);
        h.permissions.inputMonitoring = true;
        h.permissions.accessibility = false;
        auto state = h.make();
        EXPECT_EQ(state->generalSettings().appLanguage(), c.expected)
            << c.stored.value_or("(none)").toStdString();
        EXPECT_TRUE(state->inputMonitoringGranted());
        EXPECT_FALSE(state->accessibilityGranted());
    }
}

TEST(AppStateConstruction, PrivateStateReadsTheUserStoreButNeverWritesIt)
{
    AppStateHarness h;
    h.store.setString(QStringLiteral("appLanguage"), QStringLiteral("nb"));
    h.store.setDouble(QStringLiteral("overlayScale"), 1.2);
    h.store.setBool(QStringLiteral("adaptiveFadeModeV2"), true);
    h.store.setInteger(QStringLiteral("adaptiveFadeMode"), 1);
    h.store.clearLog();

    auto tourState = AppState::makePrivate(h.services());
    EXPECT_EQ(tourState->generalSettings().appLanguage(), AppLanguage::nb);
    tourState->loadSettings();
    EXPECT_DOUBLE_EQ(tourState->overlaySettings().overlayScale(), 1.2);
    // The tour's demonstrations change settings, save, set practice choices and reset.
    tourState->hoverTipsArmed = true;
    tourState->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::rgb;
    tourState->overlaySettings().pointerHoleDiameter = 200;
    tourState->setHardMode(true);
    tourState->setContentLanguage(QStringLiteral("nb"));
    tourState->saveSettings();
    tourState->resetAllSettings();
    h.clock.advance(5);
    EXPECT_TRUE(h.store.log.empty());
    EXPECT_EQ(tourState->defaults().integerValue("keyboardColorMode"), 0);
    EXPECT_NE(&tourState->defaults(), static_cast<SettingsStore *>(&h.store));

    // The application's own state is untouched by the private one.
    auto appState = h.make();
    appState->loadSettings();
    EXPECT_DOUBLE_EQ(appState->overlaySettings().overlayScale(), 1.2);
    EXPECT_FALSE(appState->practiceSettings().hardMode());
}

TEST(AppStateConstruction, PrivateStateNeverChangesTheInterfaceLanguage)
{
    AppStateHarness h;
    auto appState = h.launched();
    ASSERT_EQ(L10n::shared().effectiveCode(), QStringLiteral("en"));
    const QString text = L10n::shared().string(QStringLiteral("common.off"));

    auto tourState = AppState::makePrivate(h.services());
    tourState->loadSettings();
    tourState->generalSettings().appLanguage
        = AppLanguage::nb; // a demonstration switches its own language
    EXPECT_EQ(L10n::shared().effectiveCode(), QStringLiteral("en"));
    tourState->resetAllSettings();
    tourState->generalSettings().appLanguage = AppLanguage::nb;
    tourState.reset();
    EXPECT_EQ(L10n::shared().effectiveCode(), QStringLiteral("en"));
    EXPECT_EQ(L10n::shared().string(QStringLiteral("common.off")), text);

    appState->generalSettings().appLanguage
        = AppLanguage::nb; // the program's own state does switch it
    EXPECT_EQ(L10n::shared().effectiveCode(), QStringLiteral("nb"));
}

TEST(AppStateConstruction, PermissionRefreshPublishesOnlyChanges)
{
    AppStateHarness h;
    auto state = h.make();
    int published = 0;
    auto a = state->inputMonitoringGranted.subscribe([&](const bool &) { ++published; });
    auto b = state->accessibilityGranted.subscribe([&](const bool &) { ++published; });
    state->refreshPermissions();
    EXPECT_EQ(published, 0);
    h.permissions.accessibility = true;
    state->refreshPermissions();
    state->refreshPermissions();
    EXPECT_EQ(published, 1);
    EXPECT_TRUE(state->accessibilityGranted());
}
