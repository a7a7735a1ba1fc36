#pragma once
// The aluminium case behind the keys of the raised looks: a brushed or matte frame with a lower
// lip and a bevelled edge, a recessed plate under the keys, and one soft drop shadow. This value
// holds the rules; the painter in the interface draws them.

#include "model/renderer/BackPanelStyle.h"
#include "model/renderer/Color.h"
#include "model/renderer/KeyboardFrameStyle.h"
#include "model/renderer/LinearGradient.h"
#include "model/renderer/ShapeLayer.h"

#include <QList>

#include <optional>

namespace fingora {

struct MetalChassisBackdrop {
    double baseOpacity = 1;
    bool labelsOnly = false;
    bool isLight = false;
    double scale = 1;
    std::optional<Color> metalTint;
    std::optional<Color> plateTint;
    KeyboardFrameStyle frameStyle = KeyboardFrameStyle::metal;
    BackPanelStyle backPanel = BackPanelStyle::automatic;
    bool plateTintExact = false;

    // The frame face fill: brushed when `metal`, matte otherwise.
    static LinearGradient bezelGradient(bool isLight, bool metal);
    // The frame's edge stroke.
    static LinearGradient chamferGradient(bool metal);
    static LinearGradient brushedGradient(bool isLight);
    static LinearGradient lipGradient(bool isLight, bool metal);

    double frameRadius() const { return 21 * scale; }
    double plateRadius() const;
    // How far the plate sits inside the chassis on every side.
    double plateInset() const { return 11 * scale; }
    double lipOffset() const { return 5 * scale; }
    bool hasFrame() const { return frameStyle != KeyboardFrameStyle::none; }

    LinearGradient plateGradient() const;
    // Opacity of the black line along the inside of the plate.
    double plateEdgeShade() const;

    // Layers over the frame shape (face, tint, chamfer), back to front; empty without a frame.
    QList<ShapeLayer> frameLayers() const;
    QList<ShapeLayer> lipLayers() const;
    // Layers over the plate shape (fill, tint, edge), back to front.
    QList<ShapeLayer> plateLayers() const;

    struct Shadow {
        Color color;
        double radius = 0;
        double dx = 0;
        double dy = 0;
    };
    // Cast by the whole stack, composited as one.
    Shadow shadow() const;

    bool operator==(const MetalChassisBackdrop &) const = default;
};

} // namespace fingora
