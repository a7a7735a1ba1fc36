#pragma once
// The overlay's links into the settings state. The settings state keeps no "compactAggressive"
// setting, so that link stays empty (a setting that never changes).

#include "model/overlay/OverlayStateLinks.h"

namespace fingora {

class AppState;

// Every member points into `state`, which must outlive the overlay.
OverlayStateLinks overlayStateLinks(AppState &state);

} // namespace fingora
