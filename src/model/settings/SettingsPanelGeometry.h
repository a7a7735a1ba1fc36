#pragma once
// Where the settings panel goes beside the overlay keyboard, all in NS coordinates (y up): its
// size on a screen, its full placement above or below the overlay (centred on a screen the
// overlay nearly fills), the origin that follows a moving overlay, and how far the overlay must
// move when the panel fits on neither side.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace fingora::SettingsPanelGeometry {

inline constexpr double gap = 10;
inline constexpr double margin = 8;
inline constexpr double maxWidth = 900;
inline constexpr double maxHeight = 580;
inline constexpr double minWidth = 560;
inline constexpr double minHeight = 320;
inline constexpr double minHeightBeside = 260;
// Where a keyboard drawn as large as a small screen allows leaves less than `minHeightBeside`
// beside it, the panel takes the room there is, down to this.
inline constexpr double smallestHeightBeside = 180;
inline constexpr double centringShare = 0.9;
inline constexpr double dodgeSlack = 24;

// W = min(max(V.width − 40, 560), 900), H = min(max(V.height − 60, 320), 580).
QSizeF panelSize(const QRectF &visible);

struct Placement {
    QRectF frame;
    bool above = false;
};
// The full placement for the overlay frame `overlay` on the visible frame `visible`; it never
// reaches past the visible frame's top, and its least height is the room the screen has beside
// the overlay, held to `smallestHeightBeside` to `minHeightBeside`.
Placement place(const QRectF &overlay, const QRectF &visible);

// The panel's origin beside a moved overlay, keeping its size and side (none: below), inside
// the visible frame's margins.
QPointF followOrigin(
    const QRectF &overlay, const QRectF &visible, QSizeF panel, std::optional<bool> above);

// The origin y the overlay moves to so the panel fits beside it; none when it fits already or
// moving would not help enough.
std::optional<double> dodgeOriginY(const QRectF &overlay, const QRectF &visible);

} // namespace fingora::SettingsPanelGeometry
