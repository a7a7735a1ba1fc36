#pragma once
// The frame around the metal chassis; `none` also makes the glass and plain chassis frameless.
// Persisted as its text raw value under "keyboardFrameStyle".

#include <QString>

#include <array>
#include <optional>

namespace fingora {

enum class KeyboardFrameStyle {
    matte,
    metal,
    none,
};

namespace KeyboardFrameStyles {
inline constexpr std::array<KeyboardFrameStyle, 3> allCases
    = {KeyboardFrameStyle::matte, KeyboardFrameStyle::metal, KeyboardFrameStyle::none};
inline constexpr KeyboardFrameStyle initial = KeyboardFrameStyle::metal;

// "matte", "metal", "none".
QString rawValue(KeyboardFrameStyle s);
// Exact, case-sensitive match; anything else is none.
std::optional<KeyboardFrameStyle> fromRaw(const QString &raw);
// Never none: a stored text naming a case gives it; otherwise the older "keyboardMetalFrame"
// flag decides, metal when it is true or absent, matte when it is false.
KeyboardFrameStyle restored(const std::optional<QString> &value, std::optional<bool> legacyMetal);
// The last framed style, read only when the restored frame style is none: "matte" or "metal",
// anything else none (the initial value stays).
std::optional<KeyboardFrameStyle> restoredLastFramed(const std::optional<QString> &value);
} // namespace KeyboardFrameStyles

} // namespace fingora
