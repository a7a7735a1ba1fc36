#pragma once
// The plate under the keys of the metal chassis. Persisted as its integer raw value under
// "keyboardBackPanel".

#include <array>
#include <optional>

namespace fingora {

enum class BackPanelStyle : int {
    // Chosen from the frame and theme. (The word "auto" is reserved in C++.)
    automatic = 0,
    light = 1,
    dark = 2,
    metal = 3,
};

namespace BackPanelStyles {
inline constexpr std::array<BackPanelStyle, 4> allCases
    = {BackPanelStyle::automatic, BackPanelStyle::light, BackPanelStyle::dark,
       BackPanelStyle::metal};
inline constexpr BackPanelStyle initial = BackPanelStyle::automatic;

constexpr int rawValue(BackPanelStyle s)
{
    return static_cast<int>(s);
}
constexpr std::optional<BackPanelStyle> fromRaw(long long raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<BackPanelStyle>(raw);
}
// A stored value: the case with that raw value, else automatic.
constexpr BackPanelStyle restored(long long raw)
{
    return fromRaw(raw).value_or(BackPanelStyle::automatic);
}
} // namespace BackPanelStyles

} // namespace fingora
