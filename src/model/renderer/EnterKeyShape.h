#pragma once
// The outline of the L-shaped ISO Enter key: a full-width upper part and, on the right, a
// narrower bar down to the bottom edge, all six corners rounded alike (the inner one too).

#include <QPainterPath>
#include <QRectF>

namespace fingora {

struct EnterKeyShape {
    // Width of the bar that hangs from the right end of the upper part.
    double barW = 0;
    // Height of the full-width upper part.
    double topH = 0;
    double corner = 0;
    // How far the outline lies inside the frame.
    double inset = 0;

    // A copy whose outline lies `amount` further inside (the field holds the total).
    EnterKeyShape insetBy(double amount) const
    {
        EnterKeyShape s = *this;
        s.inset += amount;
        return s;
    }
    QPainterPath path(const QRectF &rect) const;

    bool operator==(const EnterKeyShape &) const = default;
};

} // namespace fingora
