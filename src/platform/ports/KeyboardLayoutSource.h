#pragma once
// The current keyboard layout and input source, as the key model asks about them: what each
// physical key (by mac virtual key code) types at four modifier levels, which source is selected
// and which ones the user can switch between, the hardware keyboard's layout type, and a notice
// whenever any of that may have changed. Every answer shrinks (none, empty) when the desktop
// cannot give it; no call reports an error.

#include "runtime/Subscription.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace fingora {

// The modifier level of a translation. Option is the third level (AltGr on PC layouts).
enum class KeyLevel { plain, shift, option, shiftOption };

struct InputSource {
    // Identifies the source; input methods of a known family carry the family's name in it
    // ("korean", "kanatyping", "pinyin", "zhuyin", ...) so the source can be classified.
    QString identifier;
    // The input method's current mode, when it reports one; empty otherwise.
    QString inputModeIdentifier;
    // The name the desktop shows for it.
    QString localizedName;
    // Whether the user can switch to it.
    bool isSelectCapable = true;

    bool operator==(const InputSource &) const = default;
};

class KeyboardLayoutSource {
public:
    virtual ~KeyboardLayoutSource() = default;

    // Whether the current keyboard layout has translation data at all.
    virtual bool hasLayoutData() const = 0;
    // What the key types at the level on the current layout, a dead key as its accent on its
    // own (nothing composed); none when the key types nothing there.
    virtual std::optional<QString> translate(std::uint16_t keyCode, KeyLevel level) const = 0;

    // The keyboard layout whose translations translate() gives.
    virtual std::optional<InputSource> currentKeyboardLayout() const = 0;
    // The selected keyboard input source: the layout, or the input method typing through it.
    virtual std::optional<InputSource> currentInputSource() const = 0;
    // The keyboard input sources the user has enabled.
    virtual std::vector<InputSource> enabledInputSources() const = 0;

    // The hardware keyboard's layout type as a four-character code: "ANSI", "ISO " or "JIS ";
    // anything else when it is not known.
    virtual QString keyboardLayoutType() const = 0;

    // Called on the main thread after the layout, the selected source or the keyboard changed;
    // once per change, however many events the desktop sent for it.
    [[nodiscard]] virtual Subscription onChange(std::function<void()> handler) = 0;
};

} // namespace fingora
