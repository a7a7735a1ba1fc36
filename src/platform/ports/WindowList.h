#pragma once
// The desktop's windows and screens as the window manager keeps them: the application windows
// on screen from front to back with their processes and frames, the active window, the screens
// with the area left free of panels and docks, and the size of another application's window.
// Frames include the window manager's decoration and are in "AX" coordinates (origin at the
// top left of the primary screen, y down) and the toolkit's logical pixels.

#include <QRectF>
#include <QSizeF>

#include <cstdint>
#include <optional>
#include <vector>

namespace fingora {

struct ListedWindow {
    std::uint32_t id = 0; // the window's number, stable while it exists
    std::int32_t pid = 0; // 0 when the window does not say
    QRectF frameAX;
    bool operator==(const ListedWindow &) const = default;
};

struct ScreenInfo {
    QRectF frameAX;
    // The frame less the panels and docks that reserve room along its edges.
    QRectF visibleFrameAX;
    // Frames per second the screen shows at most; 0 when unknown.
    int maximumFramesPerSecond = 0;
    bool operator==(const ScreenInfo &) const = default;
};

class WindowList {
public:
    virtual ~WindowList() = default;

    // The windows that show on screen now (not minimised, not on another desktop, not fully
    // transparent), frontmost first. Any thread.
    virtual std::vector<ListedWindow> visibleWindows() = 0;
    // The window that has the focus; none when no application window has it. Any thread.
    virtual std::optional<std::uint32_t> activeWindow() = 0;
    // One window as it is now, shown or not; none once it is gone. Any thread.
    virtual std::optional<ListedWindow> window(std::uint32_t id) = 0;

    // The screens, the primary one first; empty when none is attached. Main thread.
    virtual std::vector<ScreenInfo> screens() = 0;

    // A number that moves whenever visibleWindows(), activeWindow() or window() may answer
    // otherwise than when it was last taken: equal numbers, equal answers. None when the list
    // cannot tell, so that its users read it again each time. Any thread.
    virtual std::optional<std::uint64_t> changeCount() { return std::nullopt; }

    // Whether the window manager lets the window's size be changed now. Any thread.
    virtual bool isResizable(std::uint32_t id) = 0;
    // Asks for a new frame size keeping the frame's top left corner; true when the request was
    // made (the window manager or the application may still hold the window to another size,
    // which a later read shows). Any thread.
    virtual bool requestFrameSize(std::uint32_t id, QSizeF size) = 0;
};

} // namespace fingora
