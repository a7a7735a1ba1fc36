#include "model/renderer/FingerColors.h"
#include "model/renderer/MacKeyView.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

MacKeyView keyView(const QString &name, std::optional<Finger> finger = Finger::leftPinky)
{
    MacKeyView v;
    v.keyDef = KeyDef{name, 1, name, false, std::nullopt, KeyStyle::normal};
    v.finger = finger;
    v.colorMode = KeyboardColorMode::colored;
    v.keyboardLook = KeyboardLook::flat;
    v.keyHighlightMode = KeyHighlightMode::finger;
    v.keyHighlightColor = Color(0, 0.5, 1);
    v.hotkeyHintColor = Color(1, 0.8, 0.2);
    return v;
}

AppKeyboardSkin skin()
{
    return AppKeyboardSkin{"p", Color(), Color(0.2, 0.2, 0.2), Color(1, 0, 0), Color(1, 1, 1),
                           nullptr};
}

} // namespace

TEST(MacKeyView, GeometryFromWidthAndStyle)
{
    MacKeyView v = keyView("A");
    v.scale = 1;
    v.keyUnit = 44;
    v.keyDef.width = 1.5;
    EXPECT_DOUBLE_EQ(v.keyWidth(), 1.5 * 44 + 0.5 * 4);
    v.keyDef.width = 0;
    EXPECT_DOUBLE_EQ(v.keyWidth(), 0);
    v.keyDef.style = KeyStyle::arrow;
    EXPECT_DOUBLE_EQ(v.keyHeight(), 0.48 * 44);
    v.colorMode = KeyboardColorMode::cutePink;
    EXPECT_DOUBLE_EQ(v.cornerRadius(), 11);
}

TEST(MacKeyView, ActiveModifierKeys)
{
    struct Case {
        const char *name;
        ActiveModifiers held;
        bool active;
    };
    const Case cases[] = {
        {"SHIFT_L", {ActiveModifiers::shift}, true},
        {"SHIFT_R", {ActiveModifiers::shift}, true},
        {"CONTROL_R", {ActiveModifiers::shift}, false},
        {"OPTION_L", {ActiveModifiers::option, ActiveModifiers::command}, true},
        {"COMMAND_R", {ActiveModifiers::command}, true},
        {"FN", {ActiveModifiers::fn}, true},
        {"A", {ActiveModifiers::shift}, false},
        {"SHIFT_L", {}, false},
    };
    for (const Case &c : cases) {
        MacKeyView v = keyView(c.name);
        v.activeModifiers = c.held;
        EXPECT_EQ(v.isActiveModifierKey(), c.active) << c.name;
    }
}

TEST(MacKeyView, SpotlightNeedsCommandWithoutControl)
{
    MacKeyView v = keyView("SPACE");
    v.hotkeyLabel = QString("Spotlight");
    v.activeModifiers = {ActiveModifiers::command};
    EXPECT_TRUE(v.isSpotlightShortcut());
    v.activeModifiers = {ActiveModifiers::command, ActiveModifiers::control};
    EXPECT_FALSE(v.isSpotlightShortcut());
    EXPECT_EQ(v.legendKind(), MacKeyView::LegendKind::emoji);
    v.activeModifiers = {ActiveModifiers::command};
    v.hotkeyLabel = QString("Search");
    EXPECT_EQ(v.legendKind(), MacKeyView::LegendKind::shortcut);
}

TEST(MacKeyView, OpacityAndSpotlights)
{
    MacKeyView v = keyView("A");
    v.baseOpacity = 0.3;
    v.highlightStrength = 0.8;
    v.isHighlighted = true;
    EXPECT_DOUBLE_EQ(v.effectiveOpacity(), 0.8);
    v.isHighlighted = false;
    EXPECT_DOUBLE_EQ(v.effectiveOpacity(), 0.3);

    v.homeRowSpotlight = true;
    EXPECT_DOUBLE_EQ(v.effectiveOpacity(), 0.3 * 0.16);
    v.keyDef.isHome = true;
    EXPECT_DOUBLE_EQ(v.effectiveOpacity(), 0.3);
    MacKeyView space = keyView("SPACE", Finger::leftThumb);
    space.keyDef.isHome = true;
    space.homeRowSpotlight = true;
    EXPECT_DOUBLE_EQ(space.effectiveOpacity(), 0.16);

    // A home key still answers to the finger spotlight.
    v.spotlightFingers = QSet<Finger>{Finger::rightIndex};
    EXPECT_DOUBLE_EQ(v.effectiveOpacity(), 0.3 * 0.16);
    MacKeyView fingerless = keyView("FN", std::nullopt);
    fingerless.spotlightFingers = QSet<Finger>{Finger::rightIndex};
    EXPECT_DOUBLE_EQ(fingerless.effectiveOpacity(), 0.16);
    fingerless.isHighlighted = true;
    EXPECT_DOUBLE_EQ(fingerless.effectiveOpacity(), 1);
}

TEST(MacKeyView, HighlightModesDecideFaceAndBloom)
{
    const Color resting = Color(0.9, 0.3, 0.3, 0.5);
    MacKeyView v = keyView("A");
    v.isHighlighted = true;

    v.keyHighlightMode = KeyHighlightMode::glow;
    EXPECT_EQ(v.currentBackgroundColor(), resting);
    EXPECT_EQ(v.highlightBloomColor(), resting);
    EXPECT_DOUBLE_EQ(v.scaleEffect(), 1.08);

    v.keyHighlightMode = KeyHighlightMode::off;
    EXPECT_EQ(v.highlightBloomColor(), std::nullopt);
    EXPECT_DOUBLE_EQ(v.scaleEffect(), 1.08);

    v.keyHighlightMode = KeyHighlightMode::finger;
    v.highlightStrength = 1;
    EXPECT_EQ(v.currentBackgroundColor(), FingerColors::palette()[Finger::leftPinky]);
    EXPECT_EQ(v.textColor(), FingerColors::palette()[Finger::leftPinky].readableText());

    v.keyHighlightMode = KeyHighlightMode::custom;
    v.highlightStrength = 0.5;
    EXPECT_EQ(v.currentBackgroundColor(), resting.blended(Color(0, 0.5, 1), 0.5));

    v.highlightStrength = 0;
    EXPECT_EQ(v.currentBackgroundColor(), resting);
    EXPECT_DOUBLE_EQ(v.highlightBloomOpacity(), 0);
    EXPECT_DOUBLE_EQ(v.scaleEffect(), 1);

    v.highlightStrength = 1;
    v.keyboardLook = KeyboardLook::raised3DTall;
    EXPECT_DOUBLE_EQ(v.pressDepth(), 6);
    EXPECT_DOUBLE_EQ(v.scaleEffect(), 1);
    v.keyboardLook = KeyboardLook::glass;
    EXPECT_DOUBLE_EQ(v.pressDepth(), 0);
    EXPECT_DOUBLE_EQ(v.scaleEffect(), 1);
}

TEST(MacKeyView, ShortcutHintColourAndSkinMarks)
{
    MacKeyView v = keyView("C");
    v.hotkeyLabel = QString("Copy");
    v.hotkeyHintStyle = HotkeyHintStyle::color;
    EXPECT_EQ(v.currentBackgroundColor(), v.hotkeyHintColor);
    EXPECT_EQ(v.textColor(), v.hotkeyHintColor.readableText());
    EXPECT_EQ(v.shortcutBloomColor(), Color(1, 0.8, 0.2, 0.55));
    EXPECT_FALSE(v.showsSkinShortcutMark());

    MacKeyView shift = keyView("SHIFT_L", std::nullopt);
    shift.activeModifiers = {ActiveModifiers::shift};
    shift.hotkeyHintStyle = HotkeyHintStyle::color;
    EXPECT_EQ(shift.currentBackgroundColor(), shift.hotkeyHintColor);

    v.hotkeyHintStyle = HotkeyHintStyle::glow;
    EXPECT_EQ(v.shortcutBloomColor(), Color(1, 1, 1, 0.32));
    v.keyboardTheme = KeyboardTheme::light;
    EXPECT_EQ(v.shortcutBloomColor(), Color(1, 0.8, 0.2, 0.32));

    v.appSkin = skin();
    v.hotkeyHintStyle = HotkeyHintStyle::color;
    EXPECT_EQ(v.currentBackgroundColor(), skin().key);
    EXPECT_EQ(v.shortcutBloomColor(), std::nullopt);
    EXPECT_TRUE(v.showsSkinShortcutMark());
}

TEST(MacKeyView, OverlaysAndHomeBump)
{
    MacKeyView ring = keyView("S", Finger::leftRing);
    ring.colorMode = KeyboardColorMode::monotone;
    EXPECT_TRUE(ring.showsMonotoneRingOutline());
    ring.isHighlighted = true;
    EXPECT_FALSE(ring.showsMonotoneRingOutline());
    ring.isHighlighted = false;
    ring.hotkeyLabel = QString("Save");
    EXPECT_FALSE(ring.showsMonotoneRingOutline());
    EXPECT_EQ(keyView("S").monotoneRingOutlineColor(), Color::gray(1, 0.18));

    MacKeyView custom = keyView("A");
    custom.colorMode = KeyboardColorMode::custom;
    custom.customScheme = CustomColorScheme{};
    custom.customScheme->borderEnabled = true;
    EXPECT_TRUE(custom.showsCustomBorder());
    custom.isHighlighted = true;
    EXPECT_FALSE(custom.showsCustomBorder());

    MacKeyView f = keyView("F", Finger::leftIndex);
    EXPECT_TRUE(f.showsHomeBump());
    f.hotkeyLabel = QString("Find");
    EXPECT_FALSE(f.showsHomeBump());
    EXPECT_FALSE(keyView("D").showsHomeBump());

    MacKeyView space = keyView("SPACE", Finger::leftThumb);
    space.colorMode = KeyboardColorMode::cutePink;
    EXPECT_TRUE(space.showsSpaceHeart());
    space.hotkeyLabel = QString("Spotlight");
    space.activeModifiers = {ActiveModifiers::command};
    EXPECT_FALSE(space.showsSpaceHeart());
}

TEST(MacKeyView, LegendChoiceOrder)
{
    using LK = MacKeyView::LegendKind;
    CustomColorScheme scheme;
    scheme.keyLegends.insert("A", KeyLegend{KeyLegend::Kind::text, "α", 1, std::nullopt});
    struct Case {
        const char *what;
        bool hide;
        bool tool;
        std::optional<QString> hotkey;
        KeyboardColorMode mode;
        bool skinned;
        LK expected;
    };
    const Case cases[] = {
        {"hidden wins", true, true, QString("Copy"), KeyboardColorMode::custom, false, LK::none},
        {"tool over shortcut", false, true, QString("Copy"), KeyboardColorMode::custom, false, LK::tool},
        {"shortcut over custom", false, false, QString("Copy"), KeyboardColorMode::custom, false, LK::shortcut},
        {"custom legend", false, false, std::nullopt, KeyboardColorMode::custom, false, LK::custom},
        {"custom legend only in custom mode", false, false, std::nullopt, KeyboardColorMode::colored, false, LK::standard},
        {"no custom legend under a skin", false, false, std::nullopt, KeyboardColorMode::custom, true, LK::standard},
    };
    for (const Case &c : cases) {
        MacKeyView v = keyView("A");
        v.hideLabels = c.hide;
        if (c.tool)
            v.toolHotkeyHint = ToolFocusHotkey{"B", "Brush", MouseGestureContext::brush, QString("A"), std::nullopt, std::nullopt};
        v.hotkeyLabel = c.hotkey;
        v.colorMode = c.mode;
        v.customScheme = scheme;
        if (c.skinned)
            v.appSkin = skin();
        EXPECT_EQ(v.legendKind(), c.expected) << c.what;
    }
}

TEST(MacKeyView, LegendFonts)
{
    struct Case {
        QString label;
        KeyStyle style;
        bool lit;
        TextStyle expected;
    };
    const Case cases[] = {
        {"a", KeyStyle::normal, false, {17, FontWeight::medium, FontDesign::rounded}},
        {"F1", KeyStyle::normal, true, {13, FontWeight::bold, FontDesign::rounded}},
        {"tab", KeyStyle::normal, false, {11, FontWeight::medium, FontDesign::rounded}},
        {"⌘", KeyStyle::modifier, true, {18, FontWeight::bold, FontDesign::standard}},
        {"▲", KeyStyle::arrow, true, {14, FontWeight::medium, FontDesign::standard}},
    };
    for (const Case &c : cases) {
        MacKeyView v = keyView("X");
        v.keyDef.label = c.label;
        v.keyDef.style = c.style;
        v.isHighlighted = c.lit;
        EXPECT_EQ(v.standardLabelStyle(), c.expected) << c.label.toStdString();
    }
    EXPECT_DOUBLE_EQ(MacKeyView::hotkeyLabelSize(1), 14);
    EXPECT_DOUBLE_EQ(MacKeyView::hotkeyLabelSize(4), 11);
    EXPECT_DOUBLE_EQ(MacKeyView::hotkeyLabelSize(7), 9);
    EXPECT_DOUBLE_EQ(MacKeyView::hotkeyLabelSize(8), 7);
    EXPECT_EQ(MacKeyView::toolSymbolName(ToolFocusHotkey{"", "", MouseGestureContext::brush, {}, {}, {}}),
              "paintbrush.pointed");
    EXPECT_EQ(MacKeyView::toolSymbolName(ToolFocusHotkey{"", "", MouseGestureContext::brush, {}, {}, QString("star")}),
              "star");
}

TEST(MacKeyView, TooltipText)
{
    MacKeyView c = keyView("C");
    c.hotkeyLabel = QString("Copy");
    EXPECT_EQ(c.shortcutHelpText(), std::nullopt);
    c.activeModifiers = {ActiveModifiers::command};
    EXPECT_EQ(c.shortcutHelpText(), QString("⌘ C: Copy"));

    MacKeyView space = keyView("SPACE");
    space.keyDef.label = "";
    space.hotkeyLabel = QString("Spotlight");
    space.activeModifiers = {ActiveModifiers::command};
    EXPECT_EQ(space.shortcutHelpText(), QString("⌘ Space: Åpner Spotlight-søk"));
    space.activeModifiers = {ActiveModifiers::control};
    space.hotkeyLabel = QString("Something");
    EXPECT_EQ(space.shortcutHelpText(), QString("⌃ Space: Something"));
}

TEST(MacKeyView, LabelsOnlySoloAndGlassHalo)
{
    MacKeyView v = keyView("A");
    v.labelsOnly = true;
    v.soloLabelKey = QString("a");
    EXPECT_DOUBLE_EQ(v.labelsOnlyOpacity(), 1);
    v.soloLabelKey = QString("B");
    EXPECT_DOUBLE_EQ(v.labelsOnlyOpacity(), 0);

    v.keyboardLook = KeyboardLook::glass;
    v.glass.labelShadow = 0.2;
    v.glass.labelShadowRadius = 0.2;
    v.scale = 1;
    EXPECT_TRUE(v.hasGlassLabelShadow());
    EXPECT_DOUBLE_EQ(v.glassLabelShadowOpacity(), 0.2);
    EXPECT_DOUBLE_EQ(v.glassLabelShadowRadius(), 0.2);
    EXPECT_DOUBLE_EQ(v.glassLabelShadowOffset(), 0.2);
    v.glass.labelShadow = 0;
    EXPECT_FALSE(v.hasGlassLabelShadow());
}

TEST(MacKeyView, ArrowsLightOnTheirOwnAsRightPinkyKeys)
{
    MacKeyView v = keyView("ARROWS", Finger::leftPinky);
    v.keyDef.width = 3;
    v.keyDef.style = KeyStyle::arrowCluster;
    v.isHighlighted = true; // the slot's own flag changes nothing
    v.highlightedKey = QString("left");
    v.highlightStrength = 0.2;
    EXPECT_TRUE(v.isArrowLit("LEFT"));
    EXPECT_FALSE(v.isArrowLit("RIGHT"));
    const Color pinky = FingerColors::palette()[Finger::rightPinky];
    EXPECT_EQ(v.arrowRestingColor("RIGHT"), Color(pinky.red(), pinky.green(), pinky.blue(), 0.5));
    EXPECT_EQ(v.arrowColor("LEFT"), pinky); // outright, not blended by the strength
    EXPECT_DOUBLE_EQ(v.clusterArrowWidth(), 44);
    EXPECT_DOUBLE_EQ(v.clusterArrowHeight(), 20);
    EXPECT_DOUBLE_EQ(v.clusterArrowScaleEffect(true), 1.02);
    v.keyboardLook = KeyboardLook::glass;
    EXPECT_DOUBLE_EQ(v.clusterArrowScaleEffect(true), 1.02);
    v.keyboardLook = KeyboardLook::raised3DTall;
    EXPECT_DOUBLE_EQ(v.clusterArrowScaleEffect(true), 1);
    EXPECT_DOUBLE_EQ(v.clusterArrowPressDepth(true), 4);
    v.soloLabelKey = QString("up");
    EXPECT_DOUBLE_EQ(v.clusterArrowLabelsOnlyOpacity("UP"), 1);
    EXPECT_DOUBLE_EQ(v.clusterArrowLabelsOnlyOpacity("DOWN"), 0);
    v.colorMode = KeyboardColorMode::cutePink;
    EXPECT_DOUBLE_EQ(v.clusterArrowRadius(), 7);
    EXPECT_DOUBLE_EQ(v.pairArrowRadius(), 8);
}
