#pragma once
// How per-finger colours are put on the hand drawings; persisted as its integer raw value.

#include <array>
#include <optional>

namespace fingora {

enum class PerFingerStyle : int {
    fill = 0,
    circle = 1,
};

namespace PerFingerStyles {
inline constexpr std::array<PerFingerStyle, 2> allCases
    = {PerFingerStyle::fill, PerFingerStyle::circle};

constexpr int rawValue(PerFingerStyle s)
{
    return static_cast<int>(s);
}
constexpr std::optional<PerFingerStyle> fromRaw(long long raw)
{
    if (raw < 0 || raw > 1)
        return std::nullopt;
    return static_cast<PerFingerStyle>(raw);
}
} // namespace PerFingerStyles

} // namespace fingora
