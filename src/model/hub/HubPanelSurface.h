#pragma once
// The window that shows the practice hub, as its controller drives it. Frames are in NS
// coordinates (origin bottom left of the primary screen, y up). The window reports every move
// the window system tells it of through `didMove`, including late reports of its own moves.

#include <QPointF>
#include <QRectF>

#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace fingora {

// One screen: its whole frame and the part of it not taken by panels and docks.
struct HubScreen {
    QRectF frame;
    QRectF visibleFrame;
    bool operator==(const HubScreen &) const = default;
};

// The first screen, in the system's order, whose frame holds `point`.
inline std::optional<HubScreen> firstScreenHolding(
    const std::vector<HubScreen> &screens, QPointF point)
{
    for (const HubScreen &s : screens) {
        if (s.frame.contains(point))
            return s;
    }
    return std::nullopt;
}

class HubPanelSurface {
public:
    virtual ~HubPanelSurface() = default;

    virtual QRectF frame() const = 0;
    // Sets the frame and redraws.
    virtual void setFrame(const QRectF &frame) = 0;
    // Shows the window in front of every other, ours included, without taking the focus.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    virtual bool isVisible() const = 0;

    // The screens in the system's order, the main one, the one the window is on, and the pointer.
    virtual std::vector<HubScreen> screens() const = 0;
    virtual std::optional<HubScreen> mainScreen() const = 0;
    virtual std::optional<HubScreen> windowScreen() const = 0;
    virtual QPointF mouseLocation() const = 0;

    // The height the shown content needs: on a short screen the panel may be given no more
    // than that. Unless a window says otherwise, all of its height.
    virtual double neededHeight() const { return std::numeric_limits<double>::infinity(); }

    // Set by the controller; the window calls it on every move report.
    std::function<void()> didMove;
    // Set by the controller; the window calls it when another screen shows or the shown one
    // needs more height than the panel has.
    std::function<void()> needChanged;

    // The first screen whose frame holds the window's centre, else the window's own screen.
    std::optional<HubScreen> screenHoldingCentre() const
    {
        if (auto s = firstScreenHolding(screens(), frame().center()))
            return s;
        return windowScreen();
    }
};

} // namespace fingora
