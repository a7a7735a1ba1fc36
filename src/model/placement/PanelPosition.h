#pragma once
// Where a floating panel the user may drag is remembered: two fractions of the free part of a
// screen's visible frame (0 against the left or bottom edge, 1 against the right or top edge),
// so the panel keeps its corner on screens of other sizes. And the frames a panel controller
// asked for itself, whose move reports the window system delivers after the call returned:
// those are no user's move. All frames in NS coordinates (y up).

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace fingora {

class SettingsStore;

namespace PanelPosition {

// The saved fractions under `key`, when they are exactly two finite numbers.
std::optional<QPointF> saved(const SettingsStore &store, const QString &key);
// The origin at the fractions; none when the panel does not fit inside `visible`.
std::optional<QPointF> originAt(QPointF fractions, QSizeF size, const QRectF &visible);
// Kept inside `visible`: left and bottom edges first, then the right and top ones.
QPointF clamped(QPointF origin, QSizeF size, const QRectF &visible);
// The origin nearest `origin` at which a panel of `size` covers none of `areas` (other windows'
// frames, the one that matters most first), `gap` away from their edges and kept inside
// `visible`. Where no place is clear of all of them, the nearest clear of as many of the first
// ones as can be; `origin` itself when it covers none, or when nothing is free.
QPointF clearOf(QPointF origin, QSizeF size, const QRectF &visible,
    const std::vector<QRectF> &areas, double gap);
// The fractions of `frame` on `visible`, each clamped to 0...1; none when the panel is as wide
// or as tall as the visible frame.
std::optional<QPointF> fractions(const QRectF &frame, const QRectF &visible);

} // namespace PanelPosition

// The frames a controller set on its panel and whose move reports may still arrive.
class OwnPanelMoves {
public:
    void note(const QRectF &frame);
    // True, and forgets it and the ones before it, when `current` is one of them.
    bool consume(const QRectF &current);

private:
    std::vector<QRectF> m_frames;
};

} // namespace fingora
