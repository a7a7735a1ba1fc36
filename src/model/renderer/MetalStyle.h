#pragma once
// The gradients of a metal key: its top face and its bevel.

#include "model/renderer/LinearGradient.h"

namespace fingora::MetalStyle {

// Lit from the top-right by `gloss`; a pressed key keeps only a faint gloss.
LinearGradient topFace(const Color &c, bool pressed, double gloss);
LinearGradient bevel(const Color &c, bool pressed);

} // namespace fingora::MetalStyle
