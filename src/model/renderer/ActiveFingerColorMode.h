#pragma once
// Which colour the active finger of the hand drawings takes: none, the finger's own colour or the
// user's chosen colour. Persisted as its integer raw value.

#include <array>
#include <optional>

namespace fingora {

enum class ActiveFingerColorMode : int {
    off = 0,
    finger = 1,
    custom = 2,
};

namespace ActiveFingerColorModes {
inline constexpr std::array<ActiveFingerColorMode, 3> allCases
    = {ActiveFingerColorMode::off, ActiveFingerColorMode::finger, ActiveFingerColorMode::custom};

constexpr int rawValue(ActiveFingerColorMode m)
{
    return static_cast<int>(m);
}
constexpr std::optional<ActiveFingerColorMode> fromRaw(long long raw)
{
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return static_cast<ActiveFingerColorMode>(raw);
}
} // namespace ActiveFingerColorModes

} // namespace fingora
