#pragma once
// How the practice hub and the overlay keyboard share a screen while the hub is open, so that
// neither covers the other and both stay inside the visible frame (the screen less its panels):
// the hub above the keyboard, or beside it when the screen is wider than it is tall; the hub
// only as tall as its screen needs once the full height does not fit; and the keyboard at the
// largest of the permitted compact scales with which one of the two fits. All frames in NS
// coordinates (y up: a QRectF's top() is its lower edge).

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

namespace fingora::PracticeUnit {

// Between the hub and the keyboard.
constexpr double gap = 6;

// Where the hub stands against the keyboard, and how tall it is.
struct HubPlace {
    enum class Side { above, left };
    Side side = Side::above;
    double height = 0;
    bool operator==(const HubPlace &) const = default;
};

struct Arrangement {
    HubPlace hub;
    // The keyboard's compact scale.
    double scale = 1;
    QPointF overlayOrigin;
    // Whether the two fit without covering each other; when not, the keyboard is still whole
    // on the screen and the hub gets the rest.
    bool fits = false;
};

// The arrangement on `visible` for a keyboard whose frame is `overlaySize` at compact scale
// `scale` (its size taken as proportional to the scale), a hub of `hubSize` (its full size)
// whose content needs `hubNeed` points of height, and the permitted scales (largest first).
Arrangement arrange(const QRectF &visible, QSizeF overlaySize, double scale, QSizeF hubSize,
    double hubNeed, const std::vector<double> &scales);

// The hub's frame at `place` against the keyboard's frame, kept inside `visible` when given
// (the lower and left bounds first, so a hub larger than the frame lines up with its top and
// right edges). Where that side has no room (a keyboard moved near an edge) the first other
// side that has (above, left, right, below) is taken; where none has, the asked-for side.
QRectF hubFrame(const QRectF &overlayFrame, const HubPlace &place, double hubWidth,
    std::optional<QRectF> visible);

} // namespace fingora::PracticeUnit
