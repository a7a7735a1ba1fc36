// The tour's sandbox: keys lit and released the way the key router does it, the user's look
// copied in, and nothing of it ever reaching the user's store.

#include "model/tour/OnboardingPreview.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "unit/app/AppStateHarness.h"

#include <gtest/gtest.h>

using namespace fingora;
using namespace fingora::testing;

TEST(OnboardingPreview, LightsTheDemoKeysByTheirLabels)
{
    AppStateHarness h;
    OnboardingPreview preview(h.services());
    const LiveKeyState &live = preview.state().live;

    struct Case {
        QString key;
        std::uint16_t code;
        QString characters;
    };
    for (const Case &c : {Case {"ø", 41, "ø"}, Case {"A", 0, "a"}, Case {" ", 49, " "}}) {
        preview.press(c.key, std::nullopt);
        ASSERT_TRUE(live.lastKeyEvent()) << c.key.toStdString();
        EXPECT_TRUE(live.showFeedback());
        EXPECT_EQ(live.lastKeyEvent()->keyCode, c.code) << c.key.toStdString();
        EXPECT_EQ(live.lastKeyEvent()->characters, c.characters);
        EXPECT_FALSE(live.lastKeyEvent()->isAutorepeat);
    }

    // A label outside the table turns the light off and keeps the last event.
    const QUuid last = live.lastKeyEvent()->id;
    preview.press(QStringLiteral("?"), QStringLiteral("J"));
    EXPECT_FALSE(live.showFeedback());
    EXPECT_EQ(live.lastKeyEvent()->id, last);
    EXPECT_EQ(preview.state().onboardingSecondaryKey(), "J");
    preview.press(std::nullopt, std::nullopt);
    EXPECT_FALSE(preview.state().onboardingSecondaryKey());
}

TEST(OnboardingPreview, AnEqualSecondKeyIsNotWrittenAgain)
{
    AppStateHarness h;
    OnboardingPreview preview(h.services());
    int writes = 0;
    const Subscription watch
        = preview.state().onboardingSecondaryKey.subscribe([&](const auto &) { ++writes; });
    preview.press(QStringLiteral("A"), QStringLiteral("Ø"));
    preview.press(QStringLiteral("A"), QStringLiteral("Ø"));
    EXPECT_EQ(writes, 1);
}

TEST(OnboardingPreview, ATypedKeyGoesOutOnceOneFeedbackTimeAfterTheLastStroke)
{
    AppStateHarness h;
    OnboardingPreview preview(h.services());
    AppState &s = preview.state();
    const double feedback = s.effectiveFeedbackDuration();
    ASSERT_GT(feedback, 0.2);
    int releases = 0;
    const Subscription watch = s.live.showFeedback.subscribe([&](bool on) { releases += !on; });

    preview.type(QStringLiteral("a"));
    h.clock.advance(0.1);
    preview.type(QStringLiteral("s"));
    h.clock.advance(feedback - 0.05);
    EXPECT_TRUE(s.live.showFeedback()); // the release of "a" was cancelled
    EXPECT_EQ(releases, 0);
    h.clock.advance(0.1);
    EXPECT_FALSE(s.live.showFeedback());
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(s.live.lastKeyEvent()->characters, "s");
    h.clock.advance(5);
    EXPECT_EQ(releases, 1);
}

TEST(OnboardingPreview, CopiesTheUsersLookAndClearsTheSpotlights)
{
    AppStateHarness h;
    auto user = h.launched();
    user->keyboardLookSettings().keyboardLook = KeyboardLook::glass;
    user->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::cutePink;
    user->handsAndCoachSettings().showHandsOverlay = false;
    user->overlaySettings().showNumberRow = true;
    OnboardingPreview preview(h.services());
    AppState &s = preview.state();
    s.onboardingSpotlightFingers = std::set<Finger> {Finger::leftIndex};
    s.onboardingHomeRowSpotlight = true;

    preview.copyAppearance(*user, std::nullopt);
    EXPECT_EQ(s.keyboardLookSettings().keyboardLook(), KeyboardLook::glass);
    EXPECT_EQ(s.keyboardLookSettings().keyboardColorMode(), KeyboardColorMode::cutePink);
    EXPECT_TRUE(s.overlaySettings().showNumberRow());
    EXPECT_FALSE(s.handsAndCoachSettings().showHandsOverlay());
    EXPECT_FALSE(s.onboardingSpotlightFingers());
    EXPECT_FALSE(s.onboardingHomeRowSpotlight());
    // The sandbox's own start values that the copy does not name stay.
    EXPECT_TRUE(s.onboardingKeepsHomeFingers());
    EXPECT_EQ(s.inputSettings().typingBarMode(), TypingBarMode::off);

    preview.copyAppearance(*user, true);
    EXPECT_TRUE(s.handsAndCoachSettings().showHandsOverlay());
    EXPECT_FALSE(user->handsAndCoachSettings().showHandsOverlay());
}

TEST(OnboardingPreview, NothingTheSandboxDoesReachesTheUsersStore)
{
    AppStateHarness h;
    auto user = h.launched();
    user->saveSettings();
    h.clock.advance(5);
    const auto before = h.store.snapshot();
    h.store.clearLog();

    {
        OnboardingPreview preview(h.services());
        AppState &s = preview.state();
        s.keyboardLookSettings().keyboardColorMode = KeyboardColorMode::monotone;
        s.handsAndCoachSettings().showHandsOverlay = false;
        s.overlaySettings().overlayScale = 1.3;
        preview.type(QStringLiteral("f"));
        s.onboardingJourney.go(OnboardingJourney::Page::done);
        s.saveSettings();
        h.clock.advance(10);
    }
    h.clock.advance(10);
    EXPECT_TRUE(h.store.log.empty());
    EXPECT_EQ(h.store.snapshot(), before);
}
