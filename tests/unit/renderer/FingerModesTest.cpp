#include "model/renderer/FingerColors.h"
#include "model/renderer/FingersAndColorsView.h"
#include "model/renderer/FingersOnlyView.h"
#include "model/renderer/SystemColors.h"
#include "support/renderer/RendererFixtures.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace finger_modes_test {

using fingora::test::inputAfter;
using fingora::test::press;

namespace {

DisplaySettings faded()
{
    DisplaySettings s;
    s.overlayOpacity = 0.3;
    s.highlightStrength = 0.8;
    return s;
}

} // namespace

TEST(FingersOnlyView, LightsTheMappedFingerOnItsOwnHand)
{
    // "J" is the right index finger's home key.
    const FingersOnlyView v
        = FingersOnlyView::make(inputAfter(press(38, QStringLiteral("j")), faded()));
    EXPECT_EQ(v.highlightedFinger(Hand::right), Finger::rightIndex);
    EXPECT_FALSE(v.highlightedFinger(Hand::left));
    EXPECT_DOUBLE_EQ(v.handOpacity(Hand::right), 0.8);
    EXPECT_DOUBLE_EQ(v.handOpacity(Hand::left), 0.3);
    EXPECT_DOUBLE_EQ(v.badgeOpacity(), 0.8);

    const HandView right = v.handView(Hand::right);
    EXPECT_EQ(right.label(), QStringLiteral("Høyre"));
    const auto circles = right.fingerCircles();
    EXPECT_EQ(circles[0].finger, Finger::rightIndex);
    EXPECT_TRUE(circles[0].isHighlighted);
    EXPECT_DOUBLE_EQ(circles[0].scaleEffect(), 1.3);
    EXPECT_EQ(
        circles[0].fillColor(), withOpacity(FingerColors::palette()[Finger::rightIndex], 0.8));
    EXPECT_FALSE(circles[1].isHighlighted);
    EXPECT_EQ(circles[1].fillColor(), withOpacity(SystemColors::gray, 0.3));
    EXPECT_EQ(v.handView(Hand::left).fingerCircles()[0].finger, Finger::leftPinky);

    const KeyFeedbackBadge badge = v.badge();
    EXPECT_EQ(badge.tileText(), QStringLiteral("J"));
    EXPECT_EQ(badge.fingerTextColor(), FingerColors::palette()[Finger::rightIndex]);
}

TEST(FingersOnlyView, BeforeAnyPressAndAfterTheFeedback)
{
    DisplayModeInput input {faded(), {}};
    FingersOnlyView v = FingersOnlyView::make(input);
    EXPECT_FALSE(v.highlightedFinger(Hand::left));
    EXPECT_DOUBLE_EQ(v.badgeOpacity(), 0.3);
    EXPECT_EQ(v.badge().tileText(), QStringLiteral("?"));
    EXPECT_EQ(v.badge().tileTextColor(), Color::gray(1.0, 0.3));
    EXPECT_EQ(v.badge().fingerName(), QStringLiteral("—"));

    input = inputAfter(press(38, QStringLiteral("j")), faded());
    input.live.showFeedback = false;
    v = FingersOnlyView::make(input);
    EXPECT_FALSE(v.highlightedFinger(Hand::right));
    // The badge still receives the finger but shows nothing of it.
    EXPECT_EQ(v.badge().finger, Finger::rightIndex);
    EXPECT_EQ(v.badge().fingerName(), QStringLiteral("—"));
    EXPECT_EQ(v.badge().tileFill(), Color::gray(1.0, 0.1));
}

TEST(FingersOnlyView, UnmappedKeyLightsNoFingerButTheBadge)
{
    // Option-E types "€", a name the built-in mapping has no finger for.
    const FingersOnlyView v
        = FingersOnlyView::make(inputAfter(press(14, QStringLiteral("€")), faded()));
    EXPECT_FALSE(v.highlightedFinger(Hand::left));
    EXPECT_FALSE(v.highlightedFinger(Hand::right));
    EXPECT_DOUBLE_EQ(v.handOpacity(Hand::left), 0.3);
    EXPECT_DOUBLE_EQ(v.badgeOpacity(), 0.8);
    EXPECT_EQ(v.badge().tileText(), QStringLiteral("€"));
    EXPECT_EQ(v.badge().fingerTextColor(), Color::gray(1.0, 0.4));
}

TEST(FingersOnlyView, OpacityRules)
{
    DisplaySettings s = faded();
    s.highlightStrength = 0.1;
    FingersOnlyView v = FingersOnlyView::make(inputAfter(press(38, QStringLiteral("j")), s));
    EXPECT_DOUBLE_EQ(v.handOpacity(Hand::right), 0.3) << "a weak highlight never fades the hand";
    s.hubOpen = true;
    v = FingersOnlyView::make(inputAfter(press(38, QStringLiteral("j")), s));
    EXPECT_DOUBLE_EQ(v.handOpacity(Hand::left), 1.0);
    EXPECT_DOUBLE_EQ(v.badgeOpacity(), 1.0);
    s.keyFeedbackMode = KeyFeedbackMode::off;
    v = FingersOnlyView::make(inputAfter(press(38, QStringLiteral("j")), s));
    EXPECT_DOUBLE_EQ(v.badgeOpacity(), 0.0);
    EXPECT_TRUE(v.badgeCollapsed());
}

TEST(FingersOnlyView, WithoutFingerColoursEverythingLitIsWhite)
{
    DisplaySettings s = faded();
    s.useColoredKeyboard = false;
    const FingersOnlyView v = FingersOnlyView::make(inputAfter(press(38, QStringLiteral("j")), s));
    const FingerCircle lit = v.handView(Hand::right).fingerCircles()[0];
    EXPECT_NEAR(lit.fillColor().alpha(), 0.64, 1e-12);
    EXPECT_EQ(lit.strokeColor(), Color::gray(1.0, 0.8));
    EXPECT_NEAR(v.badge().tileFill().alpha(), 0.14, 1e-12);
    EXPECT_EQ(v.badge().fingerTextColor(), Color::gray(1.0));
}

TEST(FingersAndColorsView, CompactHandsAndTheirOpacity)
{
    DisplaySettings s = faded();
    s.effectiveHighlightStrength = 0.24;
    s.useColoredKeyboard = false;
    // The space bar is typed with a thumb.
    const FingersAndColorsView v {inputAfter(press(49, QStringLiteral(" ")), s)};
    const auto thumbHand = Fingers::hand(*s.fingerMapping.finger(QStringLiteral("SPACE")));
    const Hand other = thumbHand == Hand::left ? Hand::right : Hand::left;
    const CompactHandView hand = v.handView(thumbHand);
    EXPECT_TRUE(hand.thumbDot().lit);
    EXPECT_DOUBLE_EQ(hand.thumbDot().scaleEffect, 1.3);
    EXPECT_FALSE(hand.thumbDot().outline) << "the thumb dot has no outline";
    EXPECT_EQ(hand.thumbDot().fill, Color::gray(1.0, 0.8));
    for (const auto &dot : hand.fingerDots())
        EXPECT_EQ(dot.outline, Color()) << "unlit dots have a transparent outline";
    // The hands use the stored strength, the keyboard the effective one.
    EXPECT_DOUBLE_EQ(v.handOpacity(thumbHand), 0.8);
    EXPECT_DOUBLE_EQ(v.handOpacity(other), 0.3);
    EXPECT_DOUBLE_EQ(v.keyboard().highlightStrength, 0.24);
    EXPECT_EQ(v.keyboard().highlightedKey, QStringLiteral("SPACE"));
    EXPECT_EQ(CompactHandView::diameter(Finger::leftMiddle), 26);
}

TEST(FingersAndColorsView, UnmappedKeyLightsTheKeyboardOnly)
{
    const FingersAndColorsView v {inputAfter(press(14, QStringLiteral("€")), faded())};
    EXPECT_FALSE(v.highlightedFinger(Hand::left));
    EXPECT_FALSE(v.highlightedFinger(Hand::right));
    EXPECT_DOUBLE_EQ(v.handOpacity(Hand::left), 0.3);
    EXPECT_EQ(v.keyboard().highlightedKey, QStringLiteral("E")) << "the physical key";
}

} // namespace finger_modes_test
