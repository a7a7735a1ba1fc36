#pragma once
// The keyboard's light or dark theme and the colours it supplies. Persisted as its integer raw
// value under "keyboardTheme".

#include "model/renderer/Color.h"

#include <array>
#include <optional>

namespace fingora {

enum class KeyboardTheme : int {
    dark = 0,
    light = 1,
};

namespace KeyboardThemes {
inline constexpr std::array<KeyboardTheme, 2> allCases = {KeyboardTheme::dark,
                                                          KeyboardTheme::light};
inline constexpr KeyboardTheme initial = KeyboardTheme::dark;

constexpr int rawValue(KeyboardTheme t)
{
    return static_cast<int>(t);
}
constexpr std::optional<KeyboardTheme> fromRaw(long long raw)
{
    if (raw < 0 || raw > 1)
        return std::nullopt;
    return static_cast<KeyboardTheme>(raw);
}
// A stored value: 1 is light, anything else dark.
constexpr KeyboardTheme restored(long long raw)
{
    return raw == 1 ? KeyboardTheme::light : KeyboardTheme::dark;
}

// The legend colour.
constexpr Color keyTextColor(KeyboardTheme t)
{
    return t == KeyboardTheme::light ? Color::gray(0.32) : Color::gray(0.85);
}
// A key without a finger colour.
constexpr Color neutralKeyColor(KeyboardTheme t)
{
    return t == KeyboardTheme::light ? Color::gray(0.9) : Color::gray(0.32);
}
// The chassis colour, and the chassis colour of the minimal colour mode.
constexpr Color panelColor(KeyboardTheme t)
{
    return t == KeyboardTheme::light ? Color::gray(1.0) : Color(0.12, 0.12, 0.14);
}
constexpr Color panelColorMinimal(KeyboardTheme t)
{
    return t == KeyboardTheme::light ? Color::gray(1.0) : Color::gray(0.18);
}
// The two tones of the home-row bump, top then bottom.
constexpr std::array<Color, 2> homeKnobColors(KeyboardTheme t)
{
    if (t == KeyboardTheme::light)
        return {Color::gray(0.0, 0.42), Color::gray(0.0, 0.16)};
    return {Color::gray(1.0, 0.85), Color::gray(1.0, 0.35)};
}
} // namespace KeyboardThemes

} // namespace fingora
