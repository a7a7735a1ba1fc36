#pragma once
// Key presses and display-mode inputs for the renderer's tests.

#include "model/keymodel/KeyEvent.h"
#include "model/renderer/DisplayModeInput.h"

#include <cstdint>

namespace fingora::test {

// A press of the key with this mac key code typing `characters` at the virtual clock's start.
KeyEvent press(std::uint16_t keyCode, const QString &characters = {}, KeyModifiers modifiers = {});

// The input of a display mode right after that press, while its feedback shows.
DisplayModeInput inputAfter(const KeyEvent &event, DisplaySettings settings = {});

} // namespace fingora::test
