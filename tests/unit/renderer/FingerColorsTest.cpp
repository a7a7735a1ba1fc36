#include "model/renderer/FingerColors.h"
#include "model/renderer/ActiveFingerColorMode.h"
#include "model/renderer/PerFingerStyle.h"

#include <gtest/gtest.h>

#include <utility>

using namespace fingora;

namespace {

struct NamedPalette {
    const char *name;
    const FingerColors::Palette &palette;
};

std::vector<NamedPalette> allPalettes()
{
    return {{"palette", FingerColors::palette()}, {"cutePink", FingerColors::cutePinkPalette()},
        {"cutePinkActive", FingerColors::cutePinkActivePalette()},
        {"cutePinkDark", FingerColors::cutePinkDarkPalette()}};
}

const std::pair<Finger, Finger> mirroredPairs[] = {
    {Finger::leftPinky, Finger::rightPinky},
    {Finger::leftRing, Finger::rightRing},
    {Finger::leftMiddle, Finger::rightMiddle},
    {Finger::leftThumb, Finger::rightThumb},
};

} // namespace

TEST(FingerColors, IndexFingersDifferAndTheOthersMirror)
{
    for (const NamedPalette &p : allPalettes()) {
        SCOPED_TRACE(p.name);
        EXPECT_NE(p.palette[Finger::leftIndex], p.palette[Finger::rightIndex]);
        for (const auto &[left, right] : mirroredPairs)
            EXPECT_EQ(p.palette[left], p.palette[right]) << Fingers::rawValue(left);
        for (Finger f : Fingers::allCases)
            EXPECT_EQ(p.palette[f].alpha(), 1.0);
    }
}

TEST(FingerColors, SpotValuesAndSharedInstances)
{
    struct Case {
        const char *name;
        Color actual;
        Color expected;
    };
    const Case cases[] = {
        {"palette leftPinky", FingerColors::palette()[Finger::leftPinky], Color(0.9, 0.3, 0.3)},
        {"palette leftIndex", FingerColors::palette()[Finger::leftIndex], Color(0.4, 0.8, 0.4)},
        {"palette rightIndex", FingerColors::palette()[Finger::rightIndex], Color(0.3, 0.7, 0.9)},
        {"palette rightThumb", FingerColors::palette()[Finger::rightThumb], Color::gray(0.5)},
        {"cutePink rightMiddle", FingerColors::cutePinkPalette()[Finger::rightMiddle],
            Color(1.0, 0.85, 0.9)},
        {"cutePinkActive leftIndex", FingerColors::cutePinkActivePalette()[Finger::leftIndex],
            Color(0.78, 0.27, 0.92)},
        {"cutePinkDark rightIndex", FingerColors::cutePinkDarkPalette()[Finger::rightIndex],
            Color(0.56, 0.15, 0.42)},
        {"rgbFlash", FingerColors::rgbFlash(), Color(1, 1, 1)},
        {"cutePinkPanel", FingerColors::cutePinkPanel(), Color(1.0, 0.69, 0.85)},
        {"cutePinkDarkPanelBottom", FingerColors::cutePinkDarkPanelBottom(),
            Color(0.16, 0.06, 0.11)},
        {"cutePinkHandStroke", FingerColors::cutePinkHandStroke(), Color(0.8, 0.24, 0.52)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
    EXPECT_EQ(&FingerColors::palette(), &FingerColors::palette());
    EXPECT_EQ(&FingerColors::cutePinkText(), &FingerColors::cutePinkText());
}

TEST(FingerColors, CutePinkByThemeWithNeutralKeyForNoFinger)
{
    for (Finger f : Fingers::allCases) {
        EXPECT_EQ(FingerColors::cutePink(f, true), FingerColors::cutePinkDarkPalette()[f]);
        EXPECT_EQ(FingerColors::cutePink(f, false), FingerColors::cutePinkPalette()[f]);
    }
    EXPECT_EQ(FingerColors::cutePink(std::nullopt, true), Color(0.27, 0.15, 0.21));
    EXPECT_EQ(FingerColors::cutePink(std::nullopt, false), Color(1.0, 0.91, 0.96));
}

TEST(FingerColors, MonotoneGraysAlternateAndSeparateTheIndexFingers)
{
    struct Case {
        Finger finger;
        double light;
        double dark;
    };
    const Case cases[] = {
        {Finger::leftPinky, 0.88, 0.52},
        {Finger::leftRing, 0.64, 0.34},
        {Finger::leftMiddle, 0.88, 0.52},
        {Finger::leftIndex, 0.4, 0.13},
        {Finger::leftThumb, 0.78, 0.42},
        {Finger::rightThumb, 0.78, 0.42},
        {Finger::rightIndex, 0.56, 0.24},
        {Finger::rightMiddle, 0.88, 0.52},
        {Finger::rightRing, 0.64, 0.34},
        {Finger::rightPinky, 0.88, 0.52},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FingerColors::monotoneGray(c.finger, true), Color::gray(c.light))
            << Fingers::rawValue(c.finger);
        EXPECT_EQ(FingerColors::monotoneGray(c.finger, false), Color::gray(c.dark))
            << Fingers::rawValue(c.finger);
    }
    // From pinky to index the gray goes darker, lighter, darker on each hand.
    const Finger hands[2][4]
        = {{Finger::leftPinky, Finger::leftRing, Finger::leftMiddle, Finger::leftIndex},
            {Finger::rightPinky, Finger::rightRing, Finger::rightMiddle, Finger::rightIndex}};
    for (bool light : {true, false}) {
        for (const auto &hand : hands) {
            auto level = [&](int i) { return FingerColors::monotoneGray(hand[i], light).red(); };
            EXPECT_LT(level(1), level(0));
            EXPECT_GT(level(2), level(1));
            EXPECT_LT(level(3), level(2));
        }
    }
}

TEST(HandColorEnumerations, RawValuesAndCases)
{
    EXPECT_EQ(
        PerFingerStyles::allCases, (std::array {PerFingerStyle::fill, PerFingerStyle::circle}));
    EXPECT_EQ(ActiveFingerColorModes::allCases,
        (std::array {ActiveFingerColorMode::off, ActiveFingerColorMode::finger,
            ActiveFingerColorMode::custom}));
    for (PerFingerStyle s : PerFingerStyles::allCases)
        EXPECT_EQ(PerFingerStyles::fromRaw(PerFingerStyles::rawValue(s)), s);
    for (ActiveFingerColorMode m : ActiveFingerColorModes::allCases)
        EXPECT_EQ(ActiveFingerColorModes::fromRaw(ActiveFingerColorModes::rawValue(m)), m);

    EXPECT_EQ(PerFingerStyles::rawValue(PerFingerStyle::circle), 1);
    EXPECT_EQ(ActiveFingerColorModes::rawValue(ActiveFingerColorMode::custom), 2);
    for (long long raw : {-1LL, 2LL, 99LL})
        EXPECT_EQ(PerFingerStyles::fromRaw(raw), std::nullopt) << raw;
    for (long long raw : {-1LL, 3LL, 99LL})
        EXPECT_EQ(ActiveFingerColorModes::fromRaw(raw), std::nullopt) << raw;
}
