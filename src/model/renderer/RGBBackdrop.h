#pragma once
// The rainbow chassis of the rgb colour mode: a dark slab with a colour wave sliding across it.
// The wave starts anew whenever its identity changes (a resize by a whole point, a speed or theme
// change, reduce motion or occlusion switching) and stands still while motion is reduced or the
// overlay is hidden, so an invisible or throttled overlay spends nothing on it.

#include "model/renderer/Color.h"

#include <QList>
#include <QPair>
#include <QString>

namespace fingora {

struct RGBWave {
    double width = 0;
    // Seconds for the wave to move by one width.
    double cycle = 8;
    bool isLight = false;

    double saturation() const { return isLight ? 0.38 : 0.85; }
    double brightness() const { return isLight ? 1.0 : 0.95; }
    // 25 stops over twice the width; the hue runs the colour circle twice.
    QList<QPair<double, Color>> stops() const;
    // Horizontal offset of the double-width gradient `elapsed` seconds after the wave started
    // sliding: from −width towards 0, then round again.
    double offset(double elapsed) const;
};

struct RGBBackdrop {
    double baseOpacity = 1;
    bool labelsOnly = false;
    double speed = 1;
    bool isLight = false;
    // The performance profile's flags.
    bool reduceMotion = false;
    bool overlayOccluded = false;

    static constexpr double cornerRadius = 18;
    static Color baseColor() { return Color(0.1, 0.1, 0.12); }

    double cycle() const;
    RGBWave wave(double width) const { return RGBWave {width, cycle(), isLight}; }
    bool slides() const { return !reduceMotion && !overlayOccluded; }
    // Changes exactly when the wave must start over.
    QString identity(double width) const;

    bool operator==(const RGBBackdrop &) const = default;
};

} // namespace fingora
