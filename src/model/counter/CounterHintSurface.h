#pragma once
// The little window that tells, for a few seconds, how to get the speed counter back: what its
// controller asks of it. Frames in NS coordinates.

#include "model/hub/HubPanelSurface.h"

#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace fingora {

class CounterHintSurface {
public:
    virtual ~CounterHintSurface() = default;

    // Shows `message` and returns the size the hint needs for it.
    virtual QSizeF setMessage(const QString &message) = 0;
    virtual void setFrame(const QRectF &frame) = 0;
    virtual bool isVisible() const = 0;
    // In front of every window, without taking the focus or the clicks.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    virtual double alpha() const = 0;
    virtual void setAlpha(double alpha) = 0;
    // Eases the opacity out to `target` over `duration` seconds; `done` runs when it gets there
    // (a later fade replaces this one, and its `done` never runs).
    virtual void animateAlpha(double target, double duration, std::function<void()> done) = 0;

    virtual std::vector<HubScreen> screens() const = 0;
    virtual std::optional<HubScreen> mainScreen() const = 0;
    virtual QPointF mouseLocation() const = 0;
};

} // namespace fingora
