#pragma once
// The few platform colours the display modes name: the system gray and the secondary label
// colour of the dark overlay, plus a helper that fades a colour.

#include "model/renderer/Color.h"

namespace fingora {

namespace SystemColors {
// The platform's neutral gray.
inline constexpr Color gray {142.0 / 255.0, 142.0 / 255.0, 147.0 / 255.0};
// Secondary text on the dark overlay surfaces.
inline constexpr Color secondaryLabel {1.0, 1.0, 1.0, 0.55};
// The accent colour of symbols and controls.
inline constexpr Color accent {0.04, 0.52, 1.0};
// A red for destructive actions.
inline constexpr Color red {1.0, 0.27, 0.23};
} // namespace SystemColors

// The colour with its opacity multiplied by `opacity`.
constexpr Color withOpacity(const Color &c, double opacity)
{
    return Color(c.red(), c.green(), c.blue(), c.alpha() * opacity);
}

} // namespace fingora
