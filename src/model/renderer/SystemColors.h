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
// The other named colours as the dark appearance shows them (the settings window is dark).
inline constexpr Color green {0.19, 0.82, 0.35};
inline constexpr Color orange {1.0, 0.62, 0.04};
inline constexpr Color yellow {1.0, 0.84, 0.04};
inline constexpr Color cyan {0.39, 0.82, 1.0};
inline constexpr Color pink {1.0, 0.22, 0.37};
inline constexpr Color purple {0.75, 0.35, 0.95};
inline constexpr Color mint {0.39, 0.9, 0.89};
inline constexpr Color teal {0.25, 0.78, 0.88};
inline constexpr Color indigo {0.37, 0.36, 0.9};
inline constexpr Color brown {0.67, 0.56, 0.41};
} // namespace SystemColors

// The colour with its opacity multiplied by `opacity`.
constexpr Color withOpacity(const Color &c, double opacity)
{
    return Color(c.red(), c.green(), c.blue(), c.alpha() * opacity);
}

} // namespace fingora
