#pragma once
// How the keys and the chassis of the on-screen keyboard are coloured. Persisted as its integer
// raw value under "keyboardColorMode".

#include <QString>

#include <array>
#include <optional>

namespace fingora {

enum class KeyboardColorMode : int {
    // Keys take the colour of the finger that types them.
    colored = 0,
    // No finger colours: neutral keys on the theme's plain panel.
    minimal = 1,
    // A gray level per finger.
    monotone = 2,
    // The user's own design.
    custom = 3,
    // An animated rainbow chassis with a white key flash.
    rgb = 4,
    // The pink palettes and pink chassis.
    cutePink = 5,
};

namespace KeyboardColorModes {
inline constexpr std::array<KeyboardColorMode, 6> allCases
    = {KeyboardColorMode::colored, KeyboardColorMode::minimal, KeyboardColorMode::monotone,
       KeyboardColorMode::custom, KeyboardColorMode::rgb, KeyboardColorMode::cutePink};
inline constexpr KeyboardColorMode initial = KeyboardColorMode::colored;

constexpr int rawValue(KeyboardColorMode m)
{
    return static_cast<int>(m);
}
constexpr std::optional<KeyboardColorMode> fromRaw(long long raw)
{
    if (raw < 0 || raw > 5)
        return std::nullopt;
    return static_cast<KeyboardColorMode>(raw);
}
// A stored value: the case with that raw value, else `colored`.
constexpr KeyboardColorMode restored(long long raw)
{
    return fromRaw(raw).value_or(KeyboardColorMode::colored);
}
// At load: the stored raw value wins; without one, the older "useColoredKeyboard" flag gives
// `colored` (true) or `minimal` (false); with neither, none (the initial value stays).
constexpr std::optional<KeyboardColorMode> restored(std::optional<long long> stored,
                                                    std::optional<bool> legacyUseColored)
{
    if (stored)
        return restored(*stored);
    if (legacyUseColored)
        return *legacyUseColored ? KeyboardColorMode::colored : KeyboardColorMode::minimal;
    return std::nullopt;
}

// Localised name and one-line explanation for the choosers.
QString displayName(KeyboardColorMode m);
QString tip(KeyboardColorMode m);
// The text keys behind them.
QString displayNameKey(KeyboardColorMode m);
QString tipKey(KeyboardColorMode m);
} // namespace KeyboardColorModes

} // namespace fingora
