#include "model/overlay/OverlayContentLayout.h"
#include "runtime/VirtualScheduler.h"
#include "model/overlay/KeycapsPulse.h"
#include "model/overlay/ScreenCoordinates.h"
#include "support/OverlayStateFixture.h"

#include <gtest/gtest.h>

using namespace fingora;
namespace L = OverlayContentLayout;

TEST(OverlayContentLayout, SlotsShowByModeAndShortcutsOnly)
{
    struct Case {
        TypingBarMode bar;
        bool shortcutsOnly;
        bool typingBar;
        bool toolFocus;
    };
    const Case cases[] = {
        {TypingBarMode::aboveKeyboard, false, true, false},
        {TypingBarMode::aboveKeyboard, true, false, true},
        {TypingBarMode::overlayOnKeyboard, false, false, false},
        {TypingBarMode::off, true, false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(L::typingBarVisible(c.bar, c.shortcutsOnly), c.typingBar);
        EXPECT_EQ(L::toolFocusBarVisible(c.shortcutsOnly), c.toolFocus);
    }
}

TEST(OverlayContentLayout, QuickControlsScaleAndPadding)
{
    EXPECT_DOUBLE_EQ(L::quickControlsScale(0.5, 0.7), 0.45);
    EXPECT_DOUBLE_EQ(L::quickControlsScale(1.5, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(L::quickControlsScale(0.85, 0.8), 0.68);

    struct Case {
        DisplayMode mode;
        bool extendBelow;
        double overlay;
        double compact;
        double padding;
    };
    const Case cases[] = {
        {DisplayMode::handsOverlay, true, 1, 1, -26},
        {DisplayMode::handsOverlay, true, 0.5, 0.8, -10.4},
        {DisplayMode::handsOverlay, false, 0.5, 1, 1},
        {DisplayMode::colorsOnly, true, 0.5, 1, 3},
        {DisplayMode::statisticsHeatmap, false, 2, 1, 3},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(
            L::quickControlsTopPadding(c.mode, c.extendBelow, c.overlay, c.compact), c.padding);
}

TEST(OverlayContentLayout, HoverSignalAndQuickControls)
{
    // Hide-on-hover: the panel's tracking decides, whatever the view's own callback says.
    EXPECT_TRUE(L::isHovering(true, true, false));
    EXPECT_FALSE(L::isHovering(true, false, true));
    EXPECT_TRUE(L::isHovering(false, false, true));
    EXPECT_FALSE(L::isHovering(false, true, false));
    EXPECT_FALSE(L::showQuickControls(false, false, false));
    EXPECT_TRUE(L::showQuickControls(false, true, false));
    EXPECT_TRUE(L::showQuickControls(false, false, true));
}

TEST(OverlayContentLayout, UnknownModesShowTheHands)
{
    EXPECT_EQ(L::keyboardView(DisplayMode::fingersOnly), L::KeyboardView::fingersOnly);
    EXPECT_EQ(L::keyboardView(DisplayMode::statisticsHeatmap), L::KeyboardView::statisticsHeatmap);
    EXPECT_EQ(L::keyboardView(DisplayMode::handsOverlay), L::KeyboardView::hands);
    EXPECT_EQ(L::keyboardView(static_cast<DisplayMode>(5)), L::KeyboardView::hands);
}

TEST(OverlayContentLayout, LayoutSignatureJoinsFourteenValues)
{
    OverlayStateFixture state;
    EXPECT_EQ(L::hoverRowLayoutSignature(state.links()),
        "false|false|raised3D|metal|auto|colored|1|dark|finger|true|true|circle|finger|"
        "handsOverlay");
    const QString before = L::hoverRowLayoutSignature(state.links());
    state.keyboardThemeMode = 2;
    state.currentMode = DisplayMode::colorsOnly;
    EXPECT_EQ(L::hoverRowLayoutSignature(state.links()).split('|').value(6), "2");
    EXPECT_NE(L::hoverRowLayoutSignature(state.links()), before);
}

TEST(KeycapsPulse, TwoRequestsLightTheRingOnceForTheFirstsWindow)
{
    VirtualScheduler scheduler;
    KeycapsPulse pulse(scheduler);
    QList<bool> changes;
    auto sub = pulse.sourcePulse.subscribe([&](const bool &lit) { changes << lit; });
    pulse.pulse();
    scheduler.advance(0.2);
    pulse.pulse();
    EXPECT_TRUE(pulse.sourcePulse.get());
    scheduler.advance(0.15);
    EXPECT_FALSE(pulse.sourcePulse.get());
    scheduler.advance(1);
    EXPECT_EQ(changes, (QList<bool> {true, true, false, false}));
}

TEST(ScreenCoordinates, ConvertBetweenTopLeftAndBottomLeft)
{
    using namespace ScreenCoordinates;
    EXPECT_EQ(rectAXToNS(QRectF(10, 20, 100, 50), 800), QRectF(10, 730, 100, 50));
    EXPECT_EQ(rectNSToAX(rectAXToNS(QRectF(-5, 900, 30, 40), 800), 800), QRectF(-5, 900, 30, 40));
    EXPECT_EQ(pointAXToNS(QPointF(3, 0), 800), QPointF(3, 800));
    EXPECT_EQ(pointNSToAX(QPointF(3, 100), 800), QPointF(3, 700));
}
