#include "model/placement/PanelPosition.h"

#include "platform/ports/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

// Own frames older than this many requests are no longer awaited.
constexpr std::size_t kOwnFramesKept = 8;

bool sameFrame(const QRectF &a, const QRectF &b)
{
    // The window system rounds to whole device pixels.
    return std::abs(a.x() - b.x()) < 1 && std::abs(a.y() - b.y()) < 1
        && std::abs(a.width() - b.width()) < 1 && std::abs(a.height() - b.height()) < 1;
}

} // namespace

namespace PanelPosition {

std::optional<QPointF> saved(const SettingsStore &store, const QString &key)
{
    const auto array = store.arrayValue(key);
    if (!array || array->size() != 2)
        return std::nullopt;
    double v[2];
    for (int i = 0; i < 2; ++i) {
        const auto kind = storeKindOf(array->at(i));
        if (kind != StoreKind::Integer && kind != StoreKind::Double)
            return std::nullopt;
        v[i] = array->at(i).toDouble();
        if (!std::isfinite(v[i]))
            return std::nullopt;
    }
    return QPointF(v[0], v[1]);
}

std::optional<QPointF> originAt(QPointF f, QSizeF size, const QRectF &visible)
{
    if (!(size.width() < visible.width() && size.height() < visible.height()))
        return std::nullopt;
    // In NS a QRectF's top() is the bottom edge.
    return QPointF(visible.left() + f.x() * (visible.width() - size.width()),
        visible.top() + f.y() * (visible.height() - size.height()));
}

QPointF clamped(QPointF o, QSizeF size, const QRectF &visible)
{
    double x = std::max(o.x(), visible.left());
    x = std::min(x, visible.right() - size.width());
    double y = std::max(o.y(), visible.top());
    y = std::min(y, visible.bottom() - size.height());
    return {x, y};
}

QPointF clearOf(QPointF origin, QSizeF size, const QRectF &visible,
    const std::vector<QRectF> &areas, double gap)
{
    // Clear of every window where there is room; else of as many of the first ones as there is
    // room for.
    for (std::size_t kept = areas.size(); kept > 0; --kept) {
        const std::vector<QRectF> avoided(areas.cbegin(), areas.cbegin() + std::ptrdiff_t(kept));
        const auto free = [&](QPointF o) {
            const QRectF r(o, size);
            return std::none_of(avoided.cbegin(), avoided.cend(),
                [&r](const QRectF &a) { return r.intersects(a); });
        };
        if (free(origin))
            return origin;
        // Each edge of each window is a line to stand against; the panel tries every crossing
        // of them (so it may stand above one window and left of another) and takes the nearest
        // free one.
        std::vector<double> xs {origin.x()};
        std::vector<double> ys {origin.y()};
        for (const QRectF &a : avoided) {
            xs.push_back(a.left() - gap - size.width());
            xs.push_back(a.right() + gap);
            // In NS a QRectF's bottom() is its upper edge.
            ys.push_back(a.bottom() + gap);
            ys.push_back(a.top() - gap - size.height());
        }
        std::optional<QPointF> best;
        double bestDistance = 0;
        for (const double x : xs) {
            for (const double y : ys) {
                const QPointF o = clamped(QPointF(x, y), size, visible);
                const double distance = (o - origin).manhattanLength();
                if ((!best || distance < bestDistance) && free(o)) {
                    best = o;
                    bestDistance = distance;
                }
            }
        }
        if (best)
            return *best;
    }
    return origin;
}

std::optional<QPointF> fractions(const QRectF &f, const QRectF &v)
{
    if (!(f.width() < v.width() && f.height() < v.height()))
        return std::nullopt;
    return QPointF(std::clamp((f.left() - v.left()) / (v.width() - f.width()), 0.0, 1.0),
        std::clamp((f.top() - v.top()) / (v.height() - f.height()), 0.0, 1.0));
}

} // namespace PanelPosition

void OwnPanelMoves::note(const QRectF &frame)
{
    m_frames.push_back(frame);
    if (m_frames.size() > kOwnFramesKept)
        m_frames.erase(m_frames.begin());
}

bool OwnPanelMoves::consume(const QRectF &current)
{
    for (auto it = m_frames.begin(); it != m_frames.end(); ++it) {
        if (sameFrame(*it, current)) {
            m_frames.erase(m_frames.begin(), it + 1);
            return true;
        }
    }
    return false;
}

} // namespace fingora
