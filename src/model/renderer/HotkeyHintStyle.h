#pragma once
// How keys that carry a shortcut are marked. Persisted as its integer raw value under
// "hotkeyHintStyle".

#include <array>
#include <optional>

namespace fingora {

enum class HotkeyHintStyle : int {
    normal = 0,
    glow = 1,
    color = 2,
};

namespace HotkeyHintStyles {
inline constexpr std::array<HotkeyHintStyle, 3> allCases
    = {HotkeyHintStyle::normal, HotkeyHintStyle::glow, HotkeyHintStyle::color};
inline constexpr HotkeyHintStyle initial = HotkeyHintStyle::glow;

constexpr int rawValue(HotkeyHintStyle s)
{
    return static_cast<int>(s);
}
constexpr std::optional<HotkeyHintStyle> fromRaw(long long raw)
{
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return static_cast<HotkeyHintStyle>(raw);
}
// A stored value: 0 normal, 2 color, anything else glow.
constexpr HotkeyHintStyle restored(long long raw)
{
    if (raw == 0)
        return HotkeyHintStyle::normal;
    if (raw == 2)
        return HotkeyHintStyle::color;
    return HotkeyHintStyle::glow;
}
} // namespace HotkeyHintStyles

} // namespace fingora
