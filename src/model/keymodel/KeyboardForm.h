#pragma once
// The physical key arrangement the on-screen keyboard copies (stored as 0 to 2). The form is
// detected from the hardware keyboard once, on first use, and again only when asked (the
// program asks when it becomes active and when the input source changes); a form chosen in the
// settings wins over the detected one.

#include <QString>

#include <array>
#include <optional>

namespace fingora {

class KeyboardLayoutSource;

enum class KeyboardForm : int { ansi = 0, iso = 1, jis = 2 };

namespace KeyboardForms {

inline constexpr std::array<KeyboardForm, 3> allCases
    = {KeyboardForm::ansi, KeyboardForm::iso, KeyboardForm::jis};

constexpr int rawValue(KeyboardForm form)
{
    return static_cast<int>(form);
}
constexpr std::optional<KeyboardForm> fromRaw(long long raw)
{
    if (raw < 0 || raw > 2)
        return std::nullopt;
    return static_cast<KeyboardForm>(raw);
}
// The case name: "ansi", "iso", "jis".
QString caseName(KeyboardForm form);

// The form of a hardware layout type: "ANSI" is ansi, "JIS " is jis, every other answer iso.
KeyboardForm fromLayoutType(const QString &layoutType);

// The detected form: the cached one, detected now when nothing is cached yet.
KeyboardForm detected(const KeyboardLayoutSource &source);
// Detects again and caches the result.
KeyboardForm refreshDetected(const KeyboardLayoutSource &source);
// The form a settings override names: 1 ANSI, 2 ISO, 3 JIS; 0 (detect) and any other value none.
constexpr std::optional<KeyboardForm> fromOverride(long long override)
{
    return override >= 1 && override <= 3 ? fromRaw(override - 1) : std::nullopt;
}
// The override when there is one, else the detected form.
KeyboardForm effective(std::optional<KeyboardForm> override, const KeyboardLayoutSource &source);
// Forgets the cached form, so the next read detects again (tests).
void resetDetected();

} // namespace KeyboardForms

} // namespace fingora
