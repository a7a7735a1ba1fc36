// The hands display mode's layers and what each of its keyboards is given.

#include "model/hands/HandsOverlayView.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fingora;

namespace {

HandsOverlayView mode()
{
    HandsOverlayView v;
    v.scale = 1;
    v.input.settings.keyboardFormOverride = 2;
    return v;
}

} // namespace

TEST(HandsOverlayView, LayersFollowTheHandAndLetterSettings)
{
    struct Case {
        const char *name;
        std::function<void(HandsOverlayView &)> setUp;
        bool hands;
        bool seeThrough;
        bool pressedKey;
        bool baseHidesLabels;
    };
    const Case cases[] = {
        {"defaults: hands and the pressed key's legend above them", [](HandsOverlayView &) {}, true,
            false, true, false},
        {"hands off: the keyboard alone",
            [](HandsOverlayView &v) { v.input.settings.hands.showHandsOverlay = false; }, false,
            false, false, false},
        {"hands off but forced",
            [](HandsOverlayView &v) {
                v.input.settings.hands.showHandsOverlay = false;
                v.forceHands = true;
            },
            true, false, true, false},
        {"shortcuts-only mode wins over forcing",
            [](HandsOverlayView &v) {
                v.input.settings.hands.shortcutsOnlyMode = true;
                v.forceHands = true;
            },
            false, false, false, false},
        {"see-through letters win over the pressed key's legend",
            [](HandsOverlayView &v) {
                v.input.settings.hands.handSeeThroughLetters = true;
                v.input.settings.hands.showPressedKeyOnTop = true;
            },
            true, true, false, true},
        {"neither letter layer",
            [](HandsOverlayView &v) { v.input.settings.hands.showPressedKeyOnTop = false; }, true,
            false, false, false},
    };
    for (const Case &c : cases) {
        HandsOverlayView v = mode();
        c.setUp(v);
        EXPECT_EQ(v.showsHands(), c.hands) << c.name;
        EXPECT_EQ(v.showsSeeThroughLetters(), c.seeThrough) << c.name;
        EXPECT_EQ(v.showsPressedKeyLayer(), c.pressedKey) << c.name;
        EXPECT_EQ(v.baseKeyboard().hideLabels, c.baseHidesLabels) << c.name;
    }
}

TEST(HandsOverlayView, KeyboardsOfTheMode)
{
    HandsOverlayView v = mode();
    v.input.settings.overlayOpacity = 0.6;
    v.input.settings.typingBarMode = TypingBarMode::overlayOnKeyboard;
    v.input.live.typedText = QStringLiteral("hei");
    v.coach = CoachCueValues {true, true, 0.25};

    const MacKeyboardView base = v.baseKeyboard();
    EXPECT_EQ(base.highlightedKey, std::nullopt);
    EXPECT_EQ(base.baseOpacity, 0.6);
    EXPECT_TRUE(base.homeRowSpotlight) << "while the coach breathes";
    EXPECT_EQ(base.typingBarFade, 0.75) << "the typed text gives way to the coach's help";
    EXPECT_EQ(base.typedText, QStringLiteral("hei"));
    EXPECT_TRUE(v.showsCoachLayer());

    // No key yet: the pressed-key layer shows no legend.
    EXPECT_EQ(v.pressedKeyKeyboard().soloLabelKey, QString());
    v.input.live.showFeedback = true;
    v.input.live.lastKeyEvent = KeyEvent::make(0, QStringLiteral("a"), {}, Date());
    const MacKeyboardView letters = v.pressedKeyKeyboard();
    EXPECT_EQ(letters.soloLabelKey, QStringLiteral("A"));
    EXPECT_TRUE(letters.labelsOnly);
    EXPECT_EQ(letters.typingBarMode, TypingBarMode::off);
    EXPECT_EQ(letters.frameStyle, KeyboardFrameStyle::metal);
    EXPECT_FALSE(letters.customScheme);
    EXPECT_EQ(v.baseKeyboard().highlightedKey, QStringLiteral("A"));

    v.input.settings.hubOpen = true;
    EXPECT_EQ(v.layerOpacity(), 1.0) << "full strength while the practice hub is open";
    v.input.settings.hands.shortcutsOnlyMode = true;
    EXPECT_EQ(v.baseKeyboard().typingBarMode, TypingBarMode::off);

    // The hands reach 34 points below the keyboard when extended, 6 when not.
    v.scale = 0.5;
    EXPECT_EQ(v.bottomInset(), 17);
    v.input.settings.hands.handExtendBelow = false;
    EXPECT_EQ(v.bottomInset(), 3);

    // Out-of-range form overrides use the detected form.
    for (int override : {4, -1}) {
        v.input.settings.keyboardFormOverride = override;
        v.input.settings.detectedForm = KeyboardForm::jis;
        EXPECT_EQ(v.baseKeyboard().form, KeyboardForm::jis) << override;
    }
}
