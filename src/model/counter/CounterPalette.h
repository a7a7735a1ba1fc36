#pragma once
// The colours of one counter look: the speed counter draws with them and the practice screens
// and games take their themed colours from the same set. A palette is a plain value made afresh
// wherever a colour is needed, so a change of look shows on the next redraw everywhere.

#include "model/counter/CounterLook.h"
#include "model/renderer/Color.h"

#include <QList>

#include <optional>

namespace fingora {

struct CounterPalette {
    Color surface;
    std::optional<Color> surfaceGradientBottom;
    Color stroke;
    Color textPrimary;
    std::optional<QList<Color>> primaryGradient;
    Color textSecondary;
    Color textTertiary;
    Color divider;
    Color live;
    Color idleDot;
    Color record;
    Color accent;
    Color accentText;
    Color tabActiveSurface;
    Color tabActiveText;
    Color tabInactiveSurface;
    Color tabInactiveText;
    bool animatesRGB = false;

    // The surface as a fill: top and bottom colours of a vertical gradient, equal when the look
    // has a flat surface.
    struct SurfaceStyle {
        Color top;
        Color bottom;
        bool isGradient() const { return !(top == bottom); }
        bool operator==(const SurfaceStyle &) const = default;
    };

    static CounterPalette make(CounterLook look);
    SurfaceStyle surfaceStyle() const;
    // The colours big numbers are filled with, leading to trailing: the primary gradient, or
    // textPrimary alone.
    QList<Color> primaryStyle() const;
    // The fixed brand colour of the practice screens' titles.
    static const Color &brand();

    bool operator==(const CounterPalette &) const = default;
};

} // namespace fingora
