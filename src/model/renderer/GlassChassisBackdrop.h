#pragma once
// The translucent slab drawn behind the keys of the glass look: the rules of its shape and its
// overlays. The painter in the interface draws them.

#include "model/renderer/GlassConfig.h"
#include "model/renderer/ShapeLayer.h"

#include <QList>

namespace fingora {

struct GlassChassisBackdrop {
    // Received but not applied: the slab keeps its own translucency when the keyboard fades.
    double baseOpacity = 1;
    bool labelsOnly = false;
    bool isLight = false;
    double scale = 1;
    // Selects the larger corner radius.
    bool raised = false;
    GlassConfig glass;
    // No frame around the keyboard: the slab is inset.
    bool frameless = false;

    double inset() const { return frameless ? 11 * scale : 0; }
    double cornerRadius() const;

    // What stands behind the overlays.
    enum class Base {
        nothing,
        // A frosted stand-in for the desktop's blur material.
        material,
        // A frosted stand-in for the vibrancy backdrop, tuned per theme.
        vibrancy,
    };
    Base base() const;
    // The frosted colour that stands in for the blur of `base()`.
    Color baseColor() const;

    // The overlays over the slab shape, back to front (tint, top highlight, lower shade, rim).
    QList<ShapeLayer> overlays() const;

    bool operator==(const GlassChassisBackdrop &) const = default;
};

} // namespace fingora
