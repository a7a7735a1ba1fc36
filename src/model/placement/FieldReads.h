#pragma once
// The field tracker's reads of other applications and of the desktop: the focused element, its
// frame, caret and line, the windows of an application, the window list and the screens. They
// keep no state; every message to another application waits at most the messaging timeout.
// Any thread, except clickedWindow() and screens() (main thread).
//
// The tracker's queued work holds these reads rather than the tracker, so that work still
// running on a queue never keeps the tracker alive.

#include "model/placement/ScreenGeometry.h"
#include "platform/ports/AccessibilityElements.h"
#include "platform/ports/WindowList.h"

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <optional>
#include <vector>

namespace fingora {

class FrontApplication;
class WindowList;

// A foreign window under a click: its number, process and frame (AX).
struct ClickedWindow {
    std::uint32_t id = 0;
    std::int32_t pid = 0;
    QRectF frameAX;
    bool operator==(const ClickedWindow &) const = default;
};

class FieldReads {
public:
    static constexpr double messagingTimeout = 0.3;

    // The ports must outlive every copy of these reads.
    FieldReads(AccessibilityElements &accessibility, WindowList &windows,
        FrontApplication &workspace, std::int64_t ownPid);

    std::optional<AccessibilityElement> getFocusedElement(
        std::optional<std::int64_t> appElement) const;
    std::optional<std::uint32_t> focusedWindowElement(std::int64_t pid) const;
    std::optional<std::uint32_t> writingWindowElement(std::int64_t pid) const;
    // The same window with its frame as that search read it: the window list is asked once,
    // where the element and then getWindowRect() of it would ask twice (a round trip to the
    // X server on every key).
    std::optional<ListedWindow> writingWindow(std::int64_t pid) const;
    // The same, with the frame of an element just read: when that element is the focused one,
    // its frame is not asked of the application again.
    std::optional<ListedWindow> writingWindow(std::int64_t pid,
        const std::optional<AccessibilityElement> &element,
        const std::optional<QRectF> &elementFrame) const;
    // A listed window's frame as getWindowRect() gives it, without reading it again.
    static std::optional<QRectF> windowRect(const ListedWindow &window);
    std::optional<QRectF> getFullElementRect(const AccessibilityElement &element) const;
    std::optional<QRectF> getWindowRect(std::uint32_t window) const;
    std::optional<QRectF> getCaretRect(const AccessibilityElement &element) const;
    std::optional<std::int64_t> getInsertionPointLineNumber(
        const AccessibilityElement &element) const;
    std::optional<QRectF> getFocusedWindowRect(std::optional<std::int64_t> appElement) const;
    std::optional<QRectF> frontmostWindowRect() const;
    std::vector<ClickedWindow> visibleForeignWindows() const;
    std::optional<ClickedWindow> clickedWindow(QPointF locationNS, std::uint32_t number) const;
    ScreenGeometry screens() const;

    AccessibilityElements &accessibility() const { return m_accessibility; }
    WindowList &windows() const { return m_windows; }

private:
    std::optional<ListedWindow> focusedWindow(std::int64_t pid) const;

    AccessibilityElements &m_accessibility;
    WindowList &m_windows;
    FrontApplication &m_workspace;
    std::int64_t m_ownPid;
};

} // namespace fingora
