#include "model/renderer/BackPanelStyle.h"
#include "model/renderer/GlassEngine.h"
#include "model/renderer/HotkeyHintStyle.h"
#include "model/renderer/KeyDef.h"
#include "model/renderer/KeyHighlightMode.h"
#include "model/renderer/KeyLabelColorMode.h"
#include "model/renderer/KeyboardColorMode.h"
#include "model/renderer/KeyboardFrameStyle.h"
#include "model/renderer/KeyboardLook.h"
#include "model/renderer/KeyboardTheme.h"

#include <gtest/gtest.h>

using namespace fingora;

// Every case reads back from its own raw value, and allCases keeps the chooser order.
TEST(AppearanceVocabulary, RawValuesRoundTripInDeclarationOrder)
{
    const int colorRaw[] = {0, 1, 2, 3, 4, 5};
    for (std::size_t i = 0; i < KeyboardColorModes::allCases.size(); ++i) {
        EXPECT_EQ(KeyboardColorModes::rawValue(KeyboardColorModes::allCases[i]), colorRaw[i]);
        EXPECT_EQ(KeyboardColorModes::fromRaw(colorRaw[i]), KeyboardColorModes::allCases[i]);
    }
    const int highlightRaw[] = {3, 0, 1, 2};
    ASSERT_EQ(KeyHighlightModes::allCases.front(), KeyHighlightMode::off);
    for (std::size_t i = 0; i < KeyHighlightModes::allCases.size(); ++i) {
        EXPECT_EQ(KeyHighlightModes::rawValue(KeyHighlightModes::allCases[i]), highlightRaw[i]);
        EXPECT_EQ(KeyHighlightModes::fromRaw(highlightRaw[i]), KeyHighlightModes::allCases[i]);
    }
    const int engineRaw[] = {0, 5, 4};
    for (std::size_t i = 0; i < GlassEngines::allCases.size(); ++i) {
        EXPECT_EQ(GlassEngines::rawValue(GlassEngines::allCases[i]), engineRaw[i]);
        EXPECT_EQ(GlassEngines::fromRaw(engineRaw[i]), GlassEngines::allCases[i]);
    }
    for (KeyboardFrameStyle s : KeyboardFrameStyles::allCases)
        EXPECT_EQ(KeyboardFrameStyles::fromRaw(KeyboardFrameStyles::rawValue(s)), s);
    EXPECT_EQ(KeyboardFrameStyles::rawValue(KeyboardFrameStyle::none), "none");
    for (KeyboardLook l : KeyboardLooks::allCases)
        EXPECT_EQ(KeyboardLooks::fromRaw(KeyboardLooks::rawValue(l)), l);
    for (BackPanelStyle s : BackPanelStyles::allCases)
        EXPECT_EQ(BackPanelStyles::fromRaw(BackPanelStyles::rawValue(s)), s);
}

TEST(AppearanceVocabulary, RawValuesThatNameNoCaseGiveNone)
{
    EXPECT_FALSE(KeyboardColorModes::fromRaw(6));
    EXPECT_FALSE(KeyboardColorModes::fromRaw(-1));
    EXPECT_FALSE(KeyboardThemes::fromRaw(2));
    EXPECT_FALSE(KeyboardLooks::fromRaw(4));
    EXPECT_FALSE(BackPanelStyles::fromRaw(4));
    EXPECT_FALSE(KeyLabelColorModes::fromRaw(3));
    EXPECT_FALSE(KeyHighlightModes::fromRaw(4));
    EXPECT_FALSE(HotkeyHintStyles::fromRaw(3));
    for (int raw : {1, 2, 3, 6, -1})
        EXPECT_FALSE(GlassEngines::fromRaw(raw)) << raw;
    EXPECT_FALSE(KeyboardFrameStyles::fromRaw("Metal"));
    EXPECT_FALSE(KeyboardFrameStyles::fromRaw(""));
}

struct IntRestoreCase {
    const char *setting;
    long long stored;
    int expectedRaw;
};

TEST(AppearanceVocabulary, StoredIntegersRestoreToACase)
{
    const IntRestoreCase cases[] = {
        {"colorMode", 5, 5},
        {"colorMode", 9, 0},
        {"theme", 1, 1},
        {"theme", 0, 0},
        {"theme", 7, 0},
        {"labelColor", 1, 1},
        {"labelColor", 2, 2},
        {"labelColor", 7, 0}, // followTheme, although the initial value is matchKey
        {"look", 3, 3},
        {"look", 4, 3},
        {"look", 5, 0},
        {"look", -1, 0},
        {"backPanel", 3, 3},
        {"backPanel", 4, 0},
        {"highlight", 0, 0},
        {"highlight", 3, 3},
        {"highlight", 9, 1},
        {"hint", 0, 0},
        {"hint", 2, 2},
        {"hint", 5, 1},
        {"engine", 0, 0},
        {"engine", 4, 4},
        {"engine", 1, 5},
        {"engine", 99, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.setting) + " " + std::to_string(c.stored));
        const std::string s = c.setting;
        int got = -100;
        if (s == "colorMode")
            got = KeyboardColorModes::rawValue(KeyboardColorModes::restored(c.stored));
        else if (s == "theme")
            got = KeyboardThemes::rawValue(KeyboardThemes::restored(c.stored));
        else if (s == "labelColor")
            got = KeyLabelColorModes::rawValue(KeyLabelColorModes::restored(c.stored));
        else if (s == "look")
            got = KeyboardLooks::rawValue(KeyboardLooks::restored(c.stored));
        else if (s == "backPanel")
            got = BackPanelStyles::rawValue(BackPanelStyles::restored(c.stored));
        else if (s == "highlight")
            got = KeyHighlightModes::rawValue(KeyHighlightModes::restored(c.stored));
        else if (s == "hint")
            got = HotkeyHintStyles::rawValue(HotkeyHintStyles::restored(c.stored));
        else if (s == "engine")
            got = GlassEngines::rawValue(GlassEngines::restored(c.stored));
        EXPECT_EQ(got, c.expectedRaw);
    }
}

TEST(AppearanceVocabulary, ColorModeFallsBackToTheOlderColouredFlag)
{
    using KCM = KeyboardColorMode;
    EXPECT_EQ(KeyboardColorModes::restored(std::nullopt, false), KCM::minimal);
    EXPECT_EQ(KeyboardColorModes::restored(std::nullopt, true), KCM::colored);
    EXPECT_EQ(KeyboardColorModes::restored(std::nullopt, std::nullopt), std::nullopt);
    // The newer key wins over the flag.
    EXPECT_EQ(KeyboardColorModes::restored(2LL, false), KCM::monotone);
}

TEST(AppearanceVocabulary, FrameStyleRestoresFromTextThenTheOlderMetalFlag)
{
    using KFS = KeyboardFrameStyle;
    EXPECT_EQ(KeyboardFrameStyles::restored(QString("none"), false), KFS::none);
    EXPECT_EQ(KeyboardFrameStyles::restored(QString("matte"), true), KFS::matte);
    EXPECT_EQ(KeyboardFrameStyles::restored(QString("chrome"), false), KFS::matte);
    EXPECT_EQ(KeyboardFrameStyles::restored(QString("chrome"), std::nullopt), KFS::metal);
    EXPECT_EQ(KeyboardFrameStyles::restored(std::nullopt, true), KFS::metal);
    EXPECT_EQ(KeyboardFrameStyles::restored(std::nullopt, false), KFS::matte);

    EXPECT_EQ(KeyboardFrameStyles::restoredLastFramed(QString("matte")), KFS::matte);
    EXPECT_EQ(KeyboardFrameStyles::restoredLastFramed(QString("none")), std::nullopt);
    EXPECT_EQ(KeyboardFrameStyles::restoredLastFramed(std::nullopt), std::nullopt);
}

TEST(AppearanceVocabulary, InitialValues)
{
    EXPECT_EQ(KeyboardColorModes::initial, KeyboardColorMode::colored);
    EXPECT_EQ(KeyboardThemes::initial, KeyboardTheme::dark);
    EXPECT_EQ(KeyLabelColorModes::initial, KeyLabelColorMode::matchKey);
    EXPECT_EQ(KeyboardLooks::initial, KeyboardLook::raised3D);
    EXPECT_EQ(KeyboardFrameStyles::initial, KeyboardFrameStyle::metal);
    EXPECT_EQ(BackPanelStyles::initial, BackPanelStyle::automatic);
    EXPECT_EQ(KeyHighlightModes::initial, KeyHighlightMode::finger);
    EXPECT_EQ(HotkeyHintStyles::initial, HotkeyHintStyle::glow);
}

TEST(AppearanceVocabulary, ThemeColours)
{
    using KT = KeyboardTheme;
    EXPECT_EQ(KeyboardThemes::keyTextColor(KT::dark), Color::gray(0.85));
    EXPECT_EQ(KeyboardThemes::keyTextColor(KT::light), Color::gray(0.32));
    EXPECT_EQ(KeyboardThemes::neutralKeyColor(KT::dark), Color::gray(0.32));
    EXPECT_EQ(KeyboardThemes::neutralKeyColor(KT::light), Color::gray(0.9));
    EXPECT_EQ(KeyboardThemes::panelColor(KT::dark), Color(0.12, 0.12, 0.14));
    EXPECT_EQ(KeyboardThemes::panelColorMinimal(KT::dark), Color::gray(0.18));
    EXPECT_EQ(KeyboardThemes::panelColor(KT::light), Color::gray(1));
    EXPECT_EQ(KeyboardThemes::homeKnobColors(KT::dark)[0], Color(1, 1, 1, 0.85));
    EXPECT_EQ(KeyboardThemes::homeKnobColors(KT::light)[1], Color(0, 0, 0, 0.16));
}

TEST(AppearanceVocabulary, LookHelpersAndTextKeys)
{
    EXPECT_TRUE(KeyboardLooks::isRaised3D(KeyboardLook::raised3DTall));
    EXPECT_FALSE(KeyboardLooks::isRaised3D(KeyboardLook::glass));
    EXPECT_EQ(KeyboardColorModes::displayNameKey(KeyboardColorMode::minimal), "common.off");
    EXPECT_EQ(KeyboardColorModes::displayNameKey(KeyboardColorMode::custom), "common.custom");
    EXPECT_EQ(KeyboardColorModes::tipKey(KeyboardColorMode::cutePink), "kbcolor.tip.cutePink");
    EXPECT_EQ(KeyHighlightModes::tipKey(KeyHighlightMode::off), "highlight.tip.off");
}

TEST(AppearanceVocabulary, KeyDefLookupNamePrefersTheCanonicalName)
{
    KeyDef a{"a", 1, QString("A"), true, std::nullopt, KeyStyle::normal};
    KeyDef arrows{"arrows", 3, std::nullopt, false, std::nullopt, KeyStyle::arrowCluster};
    EXPECT_EQ(a.lookupName(), "A");
    EXPECT_EQ(arrows.lookupName(), "arrows");
    KeyDef b = a;
    b.isHome = false;
    EXPECT_NE(a, b);
}
