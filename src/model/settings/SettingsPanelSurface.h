#pragma once
// The settings panel's window as its placement code drives it: frames in NS coordinates, an
// alpha that fades with an easing, ordering in and out without taking the keyboard focus, and
// a window level among the program's own windows.

#include <QPointF>
#include <QRectF>

#include <functional>

namespace fingora {

class SettingsPanelSurface {
public:
    enum class Ease { in, out };

    virtual ~SettingsPanelSurface() = default;

    virtual QRectF frame() const = 0;
    // Sets the frame and redraws.
    virtual void setFrame(const QRectF &frame) = 0;
    virtual void setFrameOrigin(QPointF origin) = 0;
    virtual bool isVisible() const = 0;
    virtual void setAlpha(double alpha) = 0;
    // A newer fade replaces a running one; `done` runs when the fade reaches its end.
    virtual void animateAlpha(double alpha, double duration, Ease ease, std::function<void()> done)
        = 0;
    // Ordered in front without becoming the focused window.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    virtual void setLevel(int level) = 0;
};

} // namespace fingora
