#pragma once
// Which colour the key legends take: the theme's, the user's chosen one, or a tint matching the
// key. Persisted as its integer raw value under "keyLabelColorMode".

#include <array>
#include <optional>

namespace fingora {

enum class KeyLabelColorMode : int {
    followTheme = 0,
    custom = 1,
    matchKey = 2,
};

namespace KeyLabelColorModes {
inline constexpr std::array<KeyLabelColorMode, 3> allCases
    = {KeyLabelColorMode::followTheme, KeyLabelColorMode::custom, KeyLabelColorMode::matchKey};
inline constexpr KeyLabelColorMode initial = KeyLabelColorMode::matchKey;

constexpr int rawValue(KeyLabelColorMode m)
{
    return static_cast<int>(m);
}
constexpr std::optional<KeyLabelColorMode> fromRaw(long long raw)
{
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return static_cast<KeyLabelColorMode>(raw);
}
// A stored value: 1 custom, 2 matchKey, anything else followTheme (not the initial matchKey).
constexpr KeyLabelColorMode restored(long long raw)
{
    if (raw == 1)
        return KeyLabelColorMode::custom;
    if (raw == 2)
        return KeyLabelColorMode::matchKey;
    return KeyLabelColorMode::followTheme;
}
} // namespace KeyLabelColorModes

} // namespace fingora
