#pragma once
// How the keys are drawn: flat, raised with a side wall on a metal chassis (two depths), or
// frosted glass on a translucent slab. Persisted as its integer raw value under "keyboardLook".

#include <array>
#include <optional>

namespace fingora {

enum class KeyboardLook : int {
    flat = 0,
    raised3D = 1,
    raised3DTall = 2,
    glass = 3,
};

namespace KeyboardLooks {
inline constexpr std::array<KeyboardLook, 4> allCases
    = {KeyboardLook::flat, KeyboardLook::raised3D, KeyboardLook::raised3DTall, KeyboardLook::glass};
inline constexpr KeyboardLook initial = KeyboardLook::raised3D;

constexpr int rawValue(KeyboardLook l)
{
    return static_cast<int>(l);
}
constexpr std::optional<KeyboardLook> fromRaw(long long raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<KeyboardLook>(raw);
}
constexpr bool isRaised3D(KeyboardLook l)
{
    return l == KeyboardLook::raised3D || l == KeyboardLook::raised3DTall;
}
// A stored value; 4 was a second glass look and reads as glass; anything unknown is flat.
constexpr KeyboardLook restored(long long raw)
{
    if (raw == 4)
        return KeyboardLook::glass;
    return fromRaw(raw).value_or(KeyboardLook::flat);
}
} // namespace KeyboardLooks

} // namespace fingora
