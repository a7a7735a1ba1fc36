#pragma once
// The rim light and side wall gradients shared by the glass chassis and the glass key faces.

#include "model/renderer/LinearGradient.h"

namespace fingora::GlassStyle {

// Bright at the top-right corner fading to a faint shade at the bottom-left.
LinearGradient rim(bool dark, bool pressed);
// The key colour over a darker shade of it; grays go toward black rather than shift hue.
LinearGradient sideWall(const Color &fill, bool dark);

} // namespace fingora::GlassStyle
