#pragma once
// Linux evdev key codes and the macOS virtual key codes the key model speaks, matched by the
// key's position on the keyboard (KEY_A is code 0 wherever the layout puts "A").
//
// One key moves with the keyboard form: on ISO and JIS keyboards the key left of "1"
// (KEY_GRAVE) is code 10 and the extra key left of "Z" (KEY_102ND) is code 50; an ANSI keyboard
// has no extra key and reports its key left of "1" as code 50.

#include <cstdint>
#include <optional>

namespace fingora::EvdevKeyCodes {

// The mac virtual key code at the position of an evdev key; none for keys without one.
std::optional<std::uint16_t> macKeyCode(int evdevCode, bool ansiForm = false);

// The evdev key at the position of a mac virtual key code; none for codes without one.
std::optional<int> evdevCode(std::uint16_t macKeyCode, bool ansiForm = false);

// X11 keycodes are evdev codes offset by 8.
inline constexpr int x11KeycodeOffset = 8;

} // namespace fingora::EvdevKeyCodes
