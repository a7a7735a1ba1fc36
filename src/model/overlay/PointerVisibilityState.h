#pragma once
// The panel's pointer results that its root view draws from: the aperture, whether the pointer
// is over the panel (followed only in hide-on-hover mode), and whether the quick-controls row
// sits too low to reach or the panel is lifted to show it. Owned by the panel.

#include "model/overlay/PointerApertureState.h"
#include "runtime/Published.h"

namespace fingora {

class PointerVisibilityState {
public:
    // Fires before any published field below changes.
    Signal<> objectWillChange;

    PointerApertureState aperture;
    Published<bool> hovering {false, &objectWillChange};
    Published<bool> controlsNeedReveal {false, &objectWillChange};
    Published<bool> controlsRevealed {false, &objectWillChange};
};

} // namespace fingora
