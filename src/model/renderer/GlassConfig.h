#pragma once
// The glass settings every glass-drawing view receives; built by the settings state from its
// glass settings, with both label-shadow values fixed at 0.2.

#include "model/renderer/GlassEngine.h"

namespace fingora {

struct GlassConfig {
    GlassEngine engine = GlassEngine::clearPane;
    // Opacity of the white (light theme) or black (dark theme) tint over the blur.
    double slabTint = 0;
    // Frost of the glass key faces.
    double keyFrost = 0;
    // Strength of the rim light: chassis highlight, lower shade and rim width.
    double rim = 0;
    // Strength of the dark veil and of the paler legends on glass keys.
    double legibility = 0;
    // Opacity and radius factor of the legend shadows on glass keys.
    double labelShadow = 0;
    double labelShadowRadius = 0;
    // Opacity of the key colour tint on glass keys.
    double colorTint = 0;

    bool operator==(const GlassConfig &) const = default;
};

} // namespace fingora
