#pragma once
// The four chords the user can pick to show and hide the overlay (stored as 0 to 3). Each
// carries its label, the letter key's name and mac key code, and its modifiers both as a held
// set and as event-flag bits (the form the key listener matches and a menu item shows).

#include "model/keymodel/ActiveModifiers.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace fingora {

enum class ToggleHotkey : int { ctrlOptCmdK = 0, ctrlOptK = 1, ctrlOptCmdO = 2, cmdShiftO = 3 };

namespace ToggleHotkeys {

inline constexpr std::array<ToggleHotkey, 4> allCases = {ToggleHotkey::ctrlOptCmdK,
    ToggleHotkey::ctrlOptK, ToggleHotkey::ctrlOptCmdO, ToggleHotkey::cmdShiftO};

// The event-flag bits the chord match looks at: shift, control, option and command.
inline constexpr std::uint64_t chordFlagMask = 0x1E0000;

constexpr int rawValue(ToggleHotkey hotkey)
{
    return static_cast<int>(hotkey);
}
constexpr std::optional<ToggleHotkey> fromRaw(long long raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<ToggleHotkey>(raw);
}

// As Linux desktops write a chord, modifiers in their usual order and names: "Ctrl+Alt+Super+K",
// "Ctrl+Alt+K", "Ctrl+Alt+Super+O", "Shift+Super+O".
QString label(ToggleHotkey hotkey);
// The label's keys one by one: "Ctrl", "Alt", "Super", "K".
QStringList keycaps(ToggleHotkey hotkey);
// "K" or "O".
QString keyName(ToggleHotkey hotkey);
// The letter's mac key code: 40 for K, 31 for O.
std::uint16_t keyCode(ToggleHotkey hotkey);
ActiveModifiers activeModifiers(ToggleHotkey hotkey);
// shift 0x20000, control 0x40000, option 0x80000, command 0x100000.
std::uint64_t modifierFlags(ToggleHotkey hotkey);

// Whether a key-down is the chord: the same key code and, among shift, control, option and
// command, exactly the chord's modifiers (caps lock, fn and the keypad flag do not matter).
bool matches(ToggleHotkey hotkey, std::uint16_t keyCode, std::uint64_t eventFlags);

} // namespace ToggleHotkeys

} // namespace fingora
