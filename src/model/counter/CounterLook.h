#pragma once
// The speed counter's colour look, also lent to the practice screens. Persisted as its integer
// raw value under "counterTheme".

#include <array>
#include <optional>

namespace fingora {

enum class CounterLook : int {
    dark = 0,
    light = 1,
    colored = 2,
    rgb = 3,
    cutePink = 4,
    coloredLight = 5,
};

namespace CounterLooks {
inline constexpr std::array<CounterLook, 6> allCases = {CounterLook::dark, CounterLook::light,
    CounterLook::colored, CounterLook::rgb, CounterLook::cutePink, CounterLook::coloredLight};

constexpr int rawValue(CounterLook l)
{
    return static_cast<int>(l);
}
constexpr std::optional<CounterLook> fromRaw(long long raw)
{
    if (raw < 0 || raw > 5)
        return std::nullopt;
    return static_cast<CounterLook>(raw);
}
} // namespace CounterLooks

} // namespace fingora
