#pragma once
// The window that shows the overlay panel, as the panel's behaviour drives it. Frames are in NS
// coordinates (origin bottom left of the primary screen, y up). Animations use the ease-out
// curve; starting an animation of the same property replaces a running one, whose completion
// then runs at once (the panel's generation tokens make such late completions harmless).

#include <QRectF>
#include <QRegion>

#include <functional>
#include <optional>

namespace fingora {

class OverlayPanelSurface {
public:
    virtual ~OverlayPanelSurface() = default;

    virtual QRectF frame() const = 0;
    // Sets the frame at once and redraws.
    virtual void setFrame(const QRectF &frame) = 0;
    virtual void animateFrame(const QRectF &frame, double duration, std::function<void()> done) = 0;

    // Whether the window is ordered in (shown), whatever its alpha.
    virtual bool isVisible() const = 0;
    virtual double alpha() const = 0;
    virtual void setAlpha(double alpha) = 0;
    virtual void animateAlpha(double alpha, double duration, std::function<void()> done) = 0;

    // The window system's own ordering in and out, without the panel's additions.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;

    // The visible frame (the screen less panels and docks) of the window's screen, else of the
    // main screen; none without any screen.
    virtual std::optional<QRectF> visibleFrame() const = 0;
    // The height of the primary screen, about which the AX and NS spaces turn.
    virtual double primaryScreenHeight() const = 0;

    // The background while the overlay is edited: a faint accent tint instead of clear.
    virtual void setEditingBackground(bool editing) = 0;
    // Where the window takes pointer input, in its own top-left coordinates; none: everywhere
    // in its frame. Elsewhere clicks reach the windows below.
    virtual void setInputRegion(const std::optional<QRegion> &region) = 0;
};

} // namespace fingora
