#include "model/renderer/ColorsOnlyView.h"
#include "model/renderer/FingersAndColorsView.h"
#include "support/renderer/RendererFixtures.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace colors_only_view_test {

using fingora::test::inputAfter;
using fingora::test::press;

TEST(ColorsOnlyView, LightsThePhysicalKeyWhileTheFeedbackShows)
{
    // Key code 10 is the key left of "1"; a US layout types "`" there.
    DisplayModeInput input = inputAfter(press(10, QStringLiteral("`")));
    EXPECT_EQ(ColorsOnlyView {input}.keyboard().highlightedKey, QStringLiteral("§"));
    // A key without a position name falls back to its canonical name.
    input.live.lastKeyEvent = press(49, QStringLiteral(" "));
    EXPECT_EQ(ColorsOnlyView {input}.keyboard().highlightedKey, QStringLiteral("SPACE"));
    // The last event stays after the feedback ends, but nothing is lit; held modifiers still are.
    input.live.showFeedback = false;
    input.live.heldModifierKeys = {QStringLiteral("COMMAND_L")};
    const MacKeyboardView k = ColorsOnlyView {input}.keyboard();
    EXPECT_FALSE(k.highlightedKey);
    EXPECT_TRUE(k.isKeyHighlighted(KeyboardRowTables::isoSpaceRow().at(3)));
}

TEST(ColorsOnlyView, FormAndTouchIDOverrides)
{
    struct Case {
        int override;
        KeyboardForm detected;
        KeyboardForm expected;
    };
    const Case cases[] = {
        {0, KeyboardForm::jis, KeyboardForm::jis},
        {4, KeyboardForm::ansi, KeyboardForm::ansi},
        {-1, KeyboardForm::iso, KeyboardForm::iso},
        {1, KeyboardForm::jis, KeyboardForm::ansi},
        {2, KeyboardForm::ansi, KeyboardForm::iso},
        {3, KeyboardForm::iso, KeyboardForm::jis},
    };
    for (const Case &c : cases) {
        DisplaySettings s;
        s.keyboardFormOverride = c.override;
        s.detectedForm = c.detected;
        EXPECT_EQ(ColorsOnlyView::form(s), c.expected) << c.override;
    }
    DisplaySettings s;
    s.touchIDPresent = true;
    EXPECT_TRUE(ColorsOnlyView::hasTouchID(s));
    s.touchIDOverride = 2;
    EXPECT_FALSE(ColorsOnlyView::hasTouchID(s));
    s.touchIDPresent = false;
    s.touchIDOverride = 1;
    EXPECT_TRUE(ColorsOnlyView::hasTouchID(s));
    s.touchIDOverride = 7;
    EXPECT_FALSE(ColorsOnlyView::hasTouchID(s));
}

TEST(ColorsOnlyView, SettingsReachTheKeyboard)
{
    DisplaySettings s;
    s.overlayOpacity = 0.4;
    s.highlightStrength = 0.9;
    s.effectiveHighlightStrength = 0.27;
    s.typingBarMode = TypingBarMode::overlayOnKeyboard;
    s.correctShiftHighlight = QStringLiteral("SHIFT_R");
    s.keyboardColorMode = KeyboardColorMode::monotone;
    DisplayModeInput input = inputAfter(press(0, QStringLiteral("a")), s);
    input.live.typedText = QStringLiteral("hei");
    input.live.activeModifiers = ActiveModifiers {ActiveModifiers::shift};

    MacKeyboardView k = ColorsOnlyView {input, true}.keyboard();
    EXPECT_DOUBLE_EQ(k.baseOpacity, 0.4);
    EXPECT_DOUBLE_EQ(k.highlightStrength, 0.27);
    EXPECT_DOUBLE_EQ(k.scale, 1.0);
    EXPECT_EQ(k.secondaryHighlightedKey, QStringLiteral("SHIFT_R"));
    EXPECT_EQ(k.colorMode, KeyboardColorMode::monotone);
    EXPECT_EQ(k.typingBarMode, TypingBarMode::overlayOnKeyboard);
    EXPECT_EQ(k.typedText, QStringLiteral("hei"));
    EXPECT_EQ(k.activeModifiers, ActiveModifiers {ActiveModifiers::shift});
    EXPECT_EQ(k.customScheme, s.customScheme) << "always given, whatever the colour mode";
    EXPECT_FALSE(k.appSkin);

    // Without the typing bar the keyboard never shows one.
    k = ColorsOnlyView {input, false}.keyboard();
    EXPECT_EQ(k.typingBarMode, TypingBarMode::off);
    EXPECT_FALSE(k.typedText);

    // With the practice hub open the keyboard is opaque.
    input.settings.hubOpen = true;
    EXPECT_DOUBLE_EQ(ColorsOnlyView {input}.keyboard().baseOpacity, 1.0);
}

TEST(ColorsOnlyView, ToolHintsNeedExactlyTheHeldModifiers)
{
    const auto hotkey
        = [](const char *key, std::optional<ActiveModifiers> mods, const char *label) {
              ToolFocusHotkey h;
              h.label = QString::fromUtf8(label);
              if (key)
                  h.normalizedKey = QString::fromUtf8(key);
              h.modifiers = mods;
              h.symbolName = QStringLiteral("own.symbol");
              return h;
          };
    const ActiveModifiers cmd {ActiveModifiers::command};
    DisplaySettings::ToolFocus mode;
    mode.symbolName = QStringLiteral("paintbrush");
    mode.hotkeys = {hotkey("B", std::nullopt, "Brush"), hotkey("E", ActiveModifiers {}, "Eraser"),
        hotkey("S", cmd, "Save"), hotkey(nullptr, std::nullopt, "Nowhere"),
        hotkey("B", ActiveModifiers {}, "Big brush")};
    DisplaySettings s;
    EXPECT_TRUE(ColorsOnlyView::toolHotkeyHints(s, {}).isEmpty()) << "no profile or tool";
    s.toolFocus = mode;

    const auto plain = ColorsOnlyView::toolHotkeyHints(s, {});
    EXPECT_EQ(plain.size(), 2);
    EXPECT_EQ(plain.value(QStringLiteral("B")).label, QStringLiteral("Big brush"));
    EXPECT_EQ(plain.value(QStringLiteral("E")).symbolName, QStringLiteral("paintbrush"));
    const auto withCommand = ColorsOnlyView::toolHotkeyHints(s, cmd);
    EXPECT_EQ(withCommand.keys(), QList<QString> {QStringLiteral("S")});

    // The fingers-and-colours mode draws the same keyboard without tool hints.
    DisplayModeInput input = inputAfter(press(0, QStringLiteral("a")), s);
    EXPECT_EQ(ColorsOnlyView {input}.keyboard().toolHotkeyHints.size(), 2);
    EXPECT_TRUE(FingersAndColorsView {input}.keyboard().toolHotkeyHints.isEmpty());
}

} // namespace colors_only_view_test
