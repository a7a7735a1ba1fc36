#pragma once
// How a lit key is highlighted. Persisted as its integer raw value under "keyHighlightMode";
// `off` came last and is stored as 3 although choosers list it first.

#include <QString>

#include <array>
#include <optional>

namespace fingora {

enum class KeyHighlightMode : int {
    off = 3,
    glow = 0,
    finger = 1,
    custom = 2,
};

namespace KeyHighlightModes {
inline constexpr std::array<KeyHighlightMode, 4> allCases
    = {KeyHighlightMode::off, KeyHighlightMode::glow, KeyHighlightMode::finger,
       KeyHighlightMode::custom};
inline constexpr KeyHighlightMode initial = KeyHighlightMode::finger;

constexpr int rawValue(KeyHighlightMode m)
{
    return static_cast<int>(m);
}
constexpr std::optional<KeyHighlightMode> fromRaw(long long raw)
{
    if (raw < 0 || raw > 3)
        return std::nullopt;
    return static_cast<KeyHighlightMode>(raw);
}
// A stored value: the case with that raw value, else finger.
constexpr KeyHighlightMode restored(long long raw)
{
    return fromRaw(raw).value_or(KeyHighlightMode::finger);
}

// Localised one-line explanation ("highlight.tip.<case>") and its text key.
QString tip(KeyHighlightMode m);
QString tipKey(KeyHighlightMode m);
} // namespace KeyHighlightModes

} // namespace fingora
