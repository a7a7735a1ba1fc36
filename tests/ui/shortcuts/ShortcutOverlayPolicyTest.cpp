// Held modifiers driving the overlay, the shortcut pocket, the hidden-shortcut hint, the active
// application profile and tool focus, on the virtual clock with the panel's real fades over an
// in-memory window.

#include "model/shortcuts/ShortcutOverlayPolicy.h"
#include "model/app/CommandNotifications.h"
#include "model/overlay/AppStateOverlayLinks.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/overlay/OverlayVisibility.h"
#include "model/overlay/VisibilityPolicy.h"
#include "model/shortcuts/AppShortcutProfile.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "model/shortcuts/ShortcutWindows.h"
#include "platform/fake/FakePointerMonitor.h"
#include "platform/fake/FakeSecureInputSources.h"
#include "support/FakeOverlayParts.h"
#include "support/FakeOverlaySurface.h"
#include "unit/app/AppStateHarness.h"
#include "unit/overlay/FakeFieldTracker.h"

#include <gtest/gtest.h>

#include <optional>

using namespace fingora;

namespace shortcut_overlay_policy_test {

using M = ActiveModifiers;

namespace {

const RunningApplication kAffinityApp {
    301, QStringLiteral("photo.exe"), QStringLiteral("photo.exe")};
const RunningApplication kNotionApp {302, QStringLiteral("notion-app"), QStringLiteral("Notion")};
const RunningApplication kEditorApp {
    303, QStringLiteral("org.gnome.texteditor"), QStringLiteral("Text Editor")};
const RunningApplication kFilesApp {101, QStringLiteral("org.gnome.nautilus"), QStringLiteral("Files")};
const RunningApplication kOwnApp {4242, QStringLiteral("fingora"), QStringLiteral("Fingora")};

// The overlay's owner, with the state its parts share open to the test (which sets the panel and
// the flags as the overlay's own parts would).
struct OverlayOwner : OverlayVisibility {
    using OverlayVisibility::OverlayVisibility;
    using OverlayVisibility::partsState;
};

// The windows the policy asks for, as plain flags.
class ShortcutPolicy : public ::testing::Test, public ShortcutWindows {
protected:
    bool showPocket() override
    {
        ++pocketShows;
        pocketShown = true;
        return true;
    }
    void hidePocket() override { pocketShown = false; }
    void showHint() override { hintShown = true; }
    void hideHint() override { hintShown = false; }
    QImage iconOf(const RunningApplication &) const override { return {}; }
    void pressToolKey(const RunningApplication &app, const QString &key) override
    {
        pressed << QStringLiteral("%1 %2").arg(app.appId, key);
    }

    ShortcutPolicy()
    {
        h.permissions.inputMonitoring = true;
        h.permissions.accessibility = true;
        state = h.launched();
        state->refreshPermissions();
        state->overlaySettings().excludedApps
            = {ExcludedApp {QStringLiteral("org.gnome.nautilus"), "Files"}};
        links.emplace(overlayStateLinks(*state));
        panel = std::make_unique<OverlayPanel>(surface, *links, h.clock, &pointer);
        panel->makeKeyAndOrderFront();
        front.front = kEditorApp;

        desktop.ownPid = kOwnApp.pid;
        owner = std::make_unique<OverlayOwner>(
            *state, h.clock, tracker, clicks, keyLight, menu, desktop);
        owner->partsState().panel = panel.get();
        visibility = &owner->policy();

        policy = std::make_unique<ShortcutOverlayPolicy>(*state, *owner, h.clock, &front, *this);

        // The launch order of the set-ups.
        visibility->setupAutoHide();
        policy->setupAppShortcutProfiles();
        policy->setupShortcutsOnlyMode();
        visibility->setupAppExclusion(front, center);
        frontSubscription = front.onActivated(
            [this](const std::optional<RunningApplication> &app) {
                policy->frontApplicationChanged(app);
            });
        policy->setupModifierHoldPopup();
        policy->setupHiddenShortcutHint();
        h.clock.advance(1);
    }

    void hold(M modifiers)
    {
        state->live.activeModifiers = modifiers;
        h.clock.runPending();
    }
    // The overlay as the idle hide leaves it.
    void autoHide()
    {
        isAutoHidden() = true;
        panel->fadeOutAndHide(0.7);
        h.clock.advance(1);
    }
    bool shown()
    {
        h.clock.advance(1);
        return surface.isVisible();
    }
    // The overlay's own flags, as its parts write them.
    bool &isAutoHidden() { return owner->partsState().isAutoHidden; }
    bool &dismissed() { return owner->partsState().dismissedByUser; }

    fingora::testing::AppStateHarness h;
    std::unique_ptr<AppState> state;
    // Made once the state is launched.
    std::optional<OverlayStateLinks> links;
    FakeOverlaySurface surface {h.clock};
    FakePointerMonitor pointer;
    std::unique_ptr<OverlayPanel> panel;
    FakeFieldTracker tracker;
    fingora::testing::FakeVisibilityDesktop desktop;
    fingora::testing::FakeClickGeneration clicks;
    fingora::testing::RecordingKeyLight keyLight;
    fingora::testing::RecordingTrayMenu menu;
    std::unique_ptr<OverlayOwner> owner;
    FakeFrontApplication front;
    NotificationCenter center;
    Subscription frontSubscription;
    VisibilityPolicy *visibility = nullptr;
    std::unique_ptr<ShortcutOverlayPolicy> policy;
    int pocketShows = 0;
    bool pocketShown = false;
    bool hintShown = false;
    QStringList pressed;
};

} // namespace

TEST_F(ShortcutPolicy, HoldingAChordPopsTheAutoHiddenOverlayUpUntilEveryModifierIsUp)
{
    state->shortcutSettings().popupOnModifierHold = true;
    h.clock.runPending();
    autoHide();

    hold(M {M::shift});
    EXPECT_FALSE(shown()) << "Shift alone is no shortcut";
    hold(M {M::control});
    EXPECT_TRUE(shown());
    hold(M {M::control, M::shift});
    hold(M {M::shift});
    EXPECT_TRUE(shown()) << "Shift still down keeps it";
    hold(M {});
    EXPECT_FALSE(shown());
    EXPECT_FALSE(policy->modifierPopupActive());

    // A visible overlay is left alone; so is an excluded front application.
    isAutoHidden() = false;
    panel->fadeInAndShow(0.1, false);
    hold(M {M::command});
    hold(M {});
    EXPECT_TRUE(shown());
    front.activate(kFilesApp);
    EXPECT_FALSE(shown());
    hold(M {M::control});
    EXPECT_FALSE(shown()) << "not in an excluded application";
    hold(M {});
}

TEST_F(ShortcutPolicy, TheReleaseEndsThePopupWhateverChangedDuringTheHold)
{
    struct Case {
        const char *what;
        std::function<void(AppState &, Date now)> change;
    };
    const Case cases[] = {
        {"popup switched off",
            [](AppState &s, Date) { s.shortcutSettings().popupOnModifierHold = false; }},
        {"shortcuts-only mode on",
            [](AppState &s, Date) { s.shortcutSettings().shortcutsOnlyMode = true; }},
        {"snoozed", [](AppState &s, Date now) { s.overlaySettings().snoozedUntil = now + 600.0; }},
    };
    for (const Case &c : cases) {
        state->shortcutSettings().popupOnModifierHold = true;
        state->shortcutSettings().shortcutsOnlyMode = false;
        state->overlaySettings().snoozedUntil = std::nullopt;
        h.clock.runPending();
        autoHide();
        hold(M {M::control});
        ASSERT_TRUE(shown()) << c.what;
        c.change(*state, h.clock.now());
        h.clock.runPending();
        hold(M {});
        EXPECT_FALSE(policy->modifierPopupActive()) << c.what;
        EXPECT_FALSE(shown()) << c.what << ": the overlay goes with the chord";
    }
}

TEST_F(ShortcutPolicy, ShortcutsOnlyModeShowsTheOverlayOnlyForChordsOrWhileAdjusting)
{
    state->shortcutSettings().shortcutsOnlyMode = true;
    h.clock.runPending();
    EXPECT_FALSE(shown());
    hold(M {M::shift});
    EXPECT_FALSE(shown());
    hold(M {M::command});
    EXPECT_TRUE(shown());
    hold(M {M::command, M::shift});
    hold(M {M::shift});
    EXPECT_TRUE(shown()) << "Shift alone keeps what the chord started";
    hold(M {});
    EXPECT_FALSE(shown());

    state->showSettingsPanel = true;
    h.clock.runPending();
    EXPECT_TRUE(shown()) << "the settings panel shows it";
    state->showSettingsPanel = false;
    h.clock.runPending();
    EXPECT_FALSE(shown());

    // With the pocket the overlay stays hidden, chord or settings panel.
    state->shortcutSettings().shortcutPocketEnabled = true;
    h.clock.runPending();
    EXPECT_TRUE(pocketShown);
    hold(M {M::command});
    EXPECT_FALSE(shown());
    hold(M {});

    // Leaving the mode brings the overlay back.
    state->shortcutSettings().shortcutPocketEnabled = false;
    isAutoHidden() = true;
    state->shortcutSettings().shortcutsOnlyMode = false;
    h.clock.runPending();
    EXPECT_FALSE(isAutoHidden());
    EXPECT_TRUE(shown());
}

TEST_F(ShortcutPolicy, ThePocketHidesAMomentLaterAndAShowMeanwhileKeepsIt)
{
    state->shortcutSettings().shortcutPocketEnabled = true;
    h.clock.runPending();
    EXPECT_FALSE(pocketShown) << "not outside shortcuts-only mode";
    state->shortcutSettings().shortcutsOnlyMode = true;
    h.clock.runPending();
    h.clock.advance(0.3);
    EXPECT_TRUE(pocketShown);

    state->overlaySettings().overlayVisible = false;
    policy->updateShortcutPocketVisibility();
    h.clock.advance(0.2);
    policy->updateShortcutPocketVisibility(); // does not put the hide off
    h.clock.advance(0.09);
    EXPECT_FALSE(pocketShown) << "hidden 0.28 s after the first call";

    state->overlaySettings().overlayVisible = true;
    policy->updateShortcutPocketVisibility();
    state->pocketPinned = true;
    state->overlaySettings().overlayVisible = false;
    policy->updateShortcutPocketVisibility();
    h.clock.advance(0.1);
    state->overlaySettings().overlayVisible = true;
    policy->updateShortcutPocketVisibility();
    h.clock.advance(0.5);
    EXPECT_TRUE(pocketShown) << "a show within the delay cancels the hide";
    EXPECT_TRUE(state->pocketPinned());

    front.activate(kFilesApp);
    policy->updateShortcutPocketVisibility();
    h.clock.advance(0.3);
    EXPECT_FALSE(pocketShown) << "not in an excluded application";
    EXPECT_FALSE(state->pocketPinned()) << "hiding unpins";
}

TEST_F(ShortcutPolicy, TheHintComesAfterHalfASecondOfAChordWhileTheOverlayIsHidden)
{
    autoHide();
    hold(M {M::command});
    h.clock.advance(0.4);
    hold(M {});
    h.clock.advance(1);
    EXPECT_FALSE(hintShown) << "released after 0.4 s";

    hold(M {M::command});
    h.clock.advance(0.3);
    hold(M {M::command, M::shift}); // another chord starts the wait again
    h.clock.advance(0.3);
    EXPECT_FALSE(hintShown);
    h.clock.advance(0.2);
    EXPECT_TRUE(hintShown);
    panel->fadeInAndShow(0.22, false);
    EXPECT_FALSE(hintShown) << "the overlay fading in hides it";
    panel->fadeOutAndHide(0.1);
    h.clock.advance(1);

    hold(M {M::option});
    h.clock.advance(0.5);
    ASSERT_TRUE(hintShown);
    state->shortcutSettings().showHiddenShortcutHint = false;
    h.clock.runPending();
    EXPECT_FALSE(hintShown);
    hold(M {});
    hold(M {M::option});
    h.clock.advance(0.5);
    EXPECT_FALSE(hintShown) << "switched off";
}

TEST_F(ShortcutPolicy, TheFrontApplicationNamesTheActiveProfileWhileAppShortcutsAreOn)
{
    front.activate(kAffinityApp);
    EXPECT_FALSE(state->activeAppProfile()) << "application shortcuts are off";

    state->shortcutSettings().appShortcutsEnabled = true;
    h.clock.runPending();
    front.activate(kAffinityApp);
    ASSERT_TRUE(state->activeAppProfile());
    EXPECT_EQ(state->activeAppProfile()->id, "affinity");
    state->inferredToolKey = QStringLiteral("move");
    front.activate(kOwnApp);
    EXPECT_EQ(state->activeAppProfile()->id, "affinity") << "our own windows change nothing";
    EXPECT_EQ(state->inferredToolKey(), "move");
    front.activate(kNotionApp);
    EXPECT_EQ(state->activeAppProfile()->id, "notion");
    EXPECT_FALSE(state->inferredToolKey()) << "a tool belongs to its application";
    front.activate(kEditorApp);
    EXPECT_FALSE(state->activeAppProfile());

    front.activate(kNotionApp);
    state->shortcutSettings().appShortcutsEnabled = false;
    h.clock.runPending();
    EXPECT_FALSE(state->activeAppProfile()) << "switching the setting clears the profile";
}

TEST_F(ShortcutPolicy, ToolFocusPressesTheToolKeyInTheProfilesApplication)
{
    state->shortcutSettings().appShortcutsEnabled = true;
    h.clock.runPending();
    front.activate(kAffinityApp);
    const auto request = [this](const QVariant &tool) {
        policy->handleToolFocusRequested(
            Notification {CommandNotifications::toolFocusRequested, {}, {{"tool", tool}}});
    };

    request(QStringLiteral("move"));
    EXPECT_EQ(pressed, (QStringList {"photo.exe V"}));
    EXPECT_EQ(state->selectedToolFocusKey(), "move");
    EXPECT_EQ(state->inferredToolKey(), "move");

    // From our own window (the pocket's bar), the last application in front gets the key.
    front.activate(kOwnApp);
    request(QStringLiteral("brush"));
    EXPECT_EQ(pressed.value(1), "photo.exe B");

    pressed.clear();
    request(QStringLiteral("text")); // a tool without a key of its own
    request(QStringLiteral("smudge"));
    request(3);
    EXPECT_TRUE(pressed.isEmpty());
    EXPECT_EQ(state->selectedToolFocusKey(), "brush");
}

TEST_F(ShortcutPolicy, AProfileChangeShowsTheOverlayOnlyWhenNothingHoldsItBack)
{
    state->shortcutSettings().appShortcutsEnabled = true;
    h.clock.runPending();
    panel->fadeOutAndHide(0.1);
    h.clock.advance(1);
    front.activate(kAffinityApp);
    h.clock.runPending();
    EXPECT_TRUE(shown()) << "switched on, not hidden by any rule";

    panel->fadeOutAndHide(0.1);
    dismissed() = true;
    front.activate(kNotionApp);
    h.clock.runPending();
    EXPECT_FALSE(shown()) << "dismissed by the user";
    dismissed() = false;
    front.activate(kNotionApp); // the same profile again: no change
    h.clock.runPending();
    EXPECT_FALSE(shown());
}

} // namespace shortcut_overlay_policy_test
