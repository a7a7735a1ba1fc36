#pragma once
// What the key router lends the overlay's commands and its visibility policy: a key lit as a
// typed one is (the toggle chord shows on the keyboard), and the click generation every routed
// key raises (a click decision made under an older one is dropped). The key router implements
// both. Main thread.

#include "model/keymodel/KeyEvent.h"

#include <cstdint>

namespace fingora {

class KeyLight {
public:
    virtual ~KeyLight() = default;
    // Lights the event's keys for the feedback duration.
    virtual void startFeedback(const KeyEvent &event) = 0;
};

class ClickGeneration {
public:
    virtual ~ClickGeneration() = default;
    virtual std::uint64_t clickVisibilityGeneration() const = 0;
    // Raises it by one, voiding every click decision still being made; gives the new value.
    virtual std::uint64_t bumpClickVisibilityGeneration() = 0;
};

} // namespace fingora
