#pragma once
// The colours-only display mode: the keyboard alone, coloured by the appearance settings,
// lighting the physical key just pressed, the Shift key to use with it, the held modifiers and
// the front application's tool shortcuts. It turns the settings and the live keys into one
// keyboard value.

#include "model/renderer/DisplayModeInput.h"
#include "model/renderer/MacKeyboardView.h"

namespace fingora {

struct ColorsOnlyView {
    DisplayModeInput input;
    // Whether this keyboard carries the typed-text bar.
    bool showsTypingBar = true;

    static constexpr double spacing = 8;

    MacKeyboardView keyboard() const;

    // The physical key of the last press while its feedback shows, named as the row tables
    // name it whatever the input source types there.
    static std::optional<QString> highlightedKey(const LiveKeyValues &live);
    // The form chosen in the settings, else the detected one.
    static KeyboardForm form(const DisplaySettings &settings);
    static bool hasTouchID(const DisplaySettings &settings);
    // The current tool's shortcuts that need exactly the held modifiers, each marked with the
    // tool's symbol, by key name.
    static QHash<QString, ToolFocusHotkey> toolHotkeyHints(
        const DisplaySettings &settings, ActiveModifiers held);
    // The keyboard every keyboard-showing mode draws; tool hints are the caller's choice.
    static MacKeyboardView keyboard(const DisplayModeInput &input, bool showsTypingBar,
        QHash<QString, ToolFocusHotkey> toolHints);
};

} // namespace fingora
