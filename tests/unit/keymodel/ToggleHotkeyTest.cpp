#include "model/keymodel/ToggleHotkey.h"
#include "platform/ports/RawInputEvent.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

TEST(ToggleHotkey, Chords)
{
    using M = ActiveModifiers;
    const struct {
        ToggleHotkey hotkey;
        int raw;
        const char *label;
        QStringList keycaps;
        const char *keyName;
        std::uint16_t keyCode;
        M modifiers;
        std::uint64_t flags;
    } cases[] = {
        {ToggleHotkey::ctrlOptCmdK, 0, "Ctrl+Alt+Super+K", {"Ctrl", "Alt", "Super", "K"}, "K", 40,
            M {M::control, M::option, M::command}, 0x1C0000},
        {ToggleHotkey::ctrlOptK, 1, "Ctrl+Alt+K", {"Ctrl", "Alt", "K"}, "K", 40,
            M {M::control, M::option}, 0xC0000},
        {ToggleHotkey::ctrlOptCmdO, 2, "Ctrl+Alt+Super+O", {"Ctrl", "Alt", "Super", "O"}, "O", 31,
            M {M::control, M::option, M::command}, 0x1C0000},
        {ToggleHotkey::cmdShiftO, 3, "Shift+Super+O", {"Shift", "Super", "O"}, "O", 31,
            M {M::command, M::shift}, 0x120000},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ToggleHotkeys::rawValue(c.hotkey), c.raw);
        EXPECT_EQ(ToggleHotkeys::fromRaw(c.raw), c.hotkey);
        EXPECT_EQ(ToggleHotkeys::label(c.hotkey), QString::fromUtf8(c.label));
        EXPECT_EQ(ToggleHotkeys::keycaps(c.hotkey), c.keycaps) << c.label;
        EXPECT_EQ(ToggleHotkeys::keyName(c.hotkey), QString::fromUtf8(c.keyName));
        EXPECT_EQ(ToggleHotkeys::keyCode(c.hotkey), c.keyCode);
        EXPECT_EQ(ToggleHotkeys::activeModifiers(c.hotkey), c.modifiers) << c.label;
        EXPECT_EQ(ToggleHotkeys::modifierFlags(c.hotkey), c.flags) << c.label;
        // Both forms of the modifiers name the same set.
        EXPECT_EQ(ActiveModifiers::fromEventFlags(c.flags), c.modifiers) << c.label;
    }
    EXPECT_EQ(ToggleHotkeys::fromRaw(4), std::nullopt);
    EXPECT_EQ(ToggleHotkeys::fromRaw(-1), std::nullopt);
}

TEST(ToggleHotkey, MatchingLooksAtKeyAndTheFourModifiersOnly)
{
    using namespace EventFlags;
    const struct {
        ToggleHotkey hotkey;
        std::uint16_t keyCode;
        std::uint64_t flags;
        bool matches;
    } cases[] = {
        {ToggleHotkey::ctrlOptK, 40, control | alternate, true},
        {ToggleHotkey::ctrlOptK, 40, control | alternate | command, false},
        {ToggleHotkey::ctrlOptK, 40, control, false},
        {ToggleHotkey::ctrlOptK, 31, control | alternate, false},
        {ToggleHotkey::ctrlOptCmdK, 40, control | alternate | command, true},
        {ToggleHotkey::ctrlOptCmdK, 40, control | alternate | command | shift, false},
        {ToggleHotkey::cmdShiftO, 31, command | shift | alphaShift, true},
        {ToggleHotkey::cmdShiftO, 31, command | shift | secondaryFn | numericPad, true},
        {ToggleHotkey::cmdShiftO, 31, command | shift | deviceLeftCommand | deviceRightShift, true},
        {ToggleHotkey::cmdShiftO, 31, command, false},
        {ToggleHotkey::ctrlOptCmdO, 31, control | alternate | command, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ToggleHotkeys::matches(c.hotkey, c.keyCode, c.flags), c.matches)
            << ToggleHotkeys::label(c.hotkey).toStdString() << " " << c.keyCode << " 0x" << std::hex
            << c.flags;
}

} // namespace
