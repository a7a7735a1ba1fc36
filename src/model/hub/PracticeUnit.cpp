#include "model/hub/PracticeUnit.h"

#include "model/placement/PanelPosition.h"

#include <algorithm>

namespace fingora::PracticeUnit {

namespace {

// A span of `length` centred on [low, high], kept inside it, the upper bound winning.
double centred(double low, double high, double length)
{
    return std::min(high - length, std::max((low + high) / 2 - length / 2, low));
}

Arrangement above(const QRectF &v, QSizeF keyboard, QSizeF hub, double height, double scale)
{
    const double unit = keyboard.height() + gap + height;
    return {{HubPlace::Side::above, height}, scale,
        QPointF(centred(v.left(), v.right(), keyboard.width()), centred(v.top(), v.bottom(), unit)),
        keyboard.width() <= v.width() && hub.width() <= v.width() && unit <= v.height() + 0.5};
}

Arrangement left(const QRectF &v, QSizeF keyboard, QSizeF hub, double height, double scale)
{
    const double width = hub.width() + gap + keyboard.width();
    const double x = centred(v.left(), v.right(), width);
    // The bottoms line up: the line being typed sits low in the hub, near the keys.
    const double y = centred(v.top(), v.bottom(), std::max(height, keyboard.height()));
    return {{HubPlace::Side::left, height}, scale, QPointF(x + hub.width() + gap, y),
        width <= v.width() && std::max(height, keyboard.height()) <= v.height() + 0.5};
}

} // namespace

Arrangement arrange(const QRectF &visible, QSizeF overlaySize, double scale, QSizeF hubSize,
    double hubNeed, const std::vector<double> &scales)
{
    const double need = std::clamp(hubNeed, 0.0, hubSize.height());
    const auto keyboardAt
        = [&](double s) { return scale > 0 ? overlaySize * (s / scale) : overlaySize; };
    for (const double s : scales) {
        const QSizeF k = keyboardAt(s);
        // Above the keyboard first, with the keys right under the line being typed.
        const double roomAbove = visible.height() - gap - k.height();
        if (roomAbove >= need) {
            const Arrangement a
                = above(visible, k, hubSize, std::min(hubSize.height(), roomAbove), s);
            if (a.fits)
                return a;
        }
        if (visible.height() >= need) {
            const Arrangement a
                = left(visible, k, hubSize, std::min(hubSize.height(), visible.height()), s);
            if (a.fits)
                return a;
        }
    }
    // Nothing fits: the smallest keyboard stays whole at the bottom, the hub takes what is left
    // above it (or beside it, where that leaves it taller).
    const double s = scales.empty() ? scale : scales.back();
    const QSizeF k = keyboardAt(s);
    const double roomAbove = std::max(visible.height() - gap - k.height(), 0.0);
    const Arrangement beside
        = left(visible, k, hubSize, std::min(hubSize.height(), visible.height()), s);
    if (beside.fits && beside.hub.height > roomAbove)
        return {beside.hub, s, beside.overlayOrigin, false};
    Arrangement a = above(visible, k, hubSize, std::min(hubSize.height(), roomAbove), s);
    a.fits = false;
    return a;
}

QRectF hubFrame(const QRectF &overlayFrame, const HubPlace &place, double hubWidth,
    std::optional<QRectF> visible)
{
    const QSizeF size(hubWidth, place.height);
    const QRectF &o = overlayFrame;
    const QPointF aboveIt(o.center().x() - hubWidth / 2, o.bottom() + gap);
    const QPointF leftOfIt(o.left() - gap - hubWidth, o.top());
    const QPointF preferred = place.side == HubPlace::Side::above ? aboveIt : leftOfIt;
    if (!visible)
        return QRectF(preferred, size);
    // Where the keyboard was moved to leaves no room on that side, the hub takes another one
    // that has room rather than cover the keys.
    const QPointF rightOfIt(o.right() + gap, o.top());
    const QPointF belowIt(aboveIt.x(), o.top() - gap - size.height());
    for (const QPointF &at : {preferred, aboveIt, leftOfIt, rightOfIt, belowIt}) {
        const QRectF r(PanelPosition::clamped(at, size, *visible), size);
        if (!r.intersects(o))
            return r;
    }
    return QRectF(PanelPosition::clamped(preferred, size, *visible), size);
}

} // namespace fingora::PracticeUnit
