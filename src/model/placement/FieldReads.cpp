#include "model/placement/FieldReads.h"

#include "platform/ports/FrontApplication.h"
#include "platform/ports/WindowList.h"

namespace fingora {

FieldReads::FieldReads(AccessibilityElements &accessibility, WindowList &windows,
    FrontApplication &workspace, std::int64_t ownPid)
    : m_accessibility(accessibility)
    , m_windows(windows)
    , m_workspace(workspace)
    , m_ownPid(ownPid)
{ }

namespace {

bool withinFieldBounds(const QRectF &r)
{
    return r.width() > 0 && r.width() < 5000 && r.height() > 0 && r.height() < 5000;
}

} // namespace

std::optional<AccessibilityElement> FieldReads::getFocusedElement(
    std::optional<std::int64_t> appElement) const
{
    AccessibilityElements &ax = m_accessibility;
    if (appElement) {
        if (auto element = ax.focusedElement(*appElement, messagingTimeout))
            return element;
    }
    return ax.focusedElement(std::nullopt, messagingTimeout);
}

std::optional<ListedWindow> FieldReads::focusedWindow(std::int64_t pid) const
{
    if (pid < 1)
        return std::nullopt;
    WindowList &windows = m_windows;
    if (const auto active = windows.activeWindow()) {
        if (auto w = windows.window(*active); w && w->pid == pid)
            return w;
    }
    // The application's frontmost window stands in when another application holds the focus.
    for (const ListedWindow &w : windows.visibleWindows()) {
        if (w.pid == pid)
            return w;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> FieldReads::focusedWindowElement(std::int64_t pid) const
{
    const auto w = focusedWindow(pid);
    return w ? std::optional<std::uint32_t>(w->id) : std::nullopt;
}

std::optional<ListedWindow> FieldReads::writingWindow(std::int64_t pid) const
{
    return writingWindow(pid, std::nullopt, std::nullopt);
}

std::optional<ListedWindow> FieldReads::writingWindow(std::int64_t pid,
    const std::optional<AccessibilityElement> &read, const std::optional<QRectF> &readFrame) const
{
    if (pid < 1)
        return std::nullopt;
    // The window that holds the focused element: the application's frontmost window whose
    // frame holds the element's centre.
    if (const auto element = m_accessibility.focusedElement(pid, messagingTimeout)) {
        const auto frame = read == element && readFrame
            ? readFrame
            : m_accessibility.frame(*element, messagingTimeout);
        if (frame) {
            for (const ListedWindow &w : m_windows.visibleWindows()) {
                if (w.pid == pid && Rects::containsPoint(w.frameAX, frame->center()))
                    return w;
            }
        }
    }
    return focusedWindow(pid);
}

std::optional<std::uint32_t> FieldReads::writingWindowElement(std::int64_t pid) const
{
    const auto w = writingWindow(pid);
    return w ? std::optional<std::uint32_t>(w->id) : std::nullopt;
}

std::optional<QRectF> FieldReads::windowRect(const ListedWindow &window)
{
    if (!withinFieldBounds(window.frameAX))
        return std::nullopt;
    return window.frameAX;
}

std::optional<QRectF> FieldReads::getFullElementRect(
    const AccessibilityElement &element) const
{
    const auto frame = m_accessibility.frame(element, messagingTimeout);
    if (!frame || !withinFieldBounds(*frame))
        return std::nullopt;
    return frame;
}

std::optional<QRectF> FieldReads::getWindowRect(std::uint32_t window) const
{
    const auto w = m_windows.window(window);
    return w ? windowRect(*w) : std::nullopt;
}

std::optional<QRectF> FieldReads::getCaretRect(const AccessibilityElement &element) const
{
    AccessibilityElements &ax = m_accessibility;
    const auto range = ax.selectedTextRange(element, messagingTimeout);
    if (!range)
        return std::nullopt;
    auto bounds = ax.boundsForRange(element, {range->location, 1}, messagingTimeout);
    if (!bounds)
        bounds = ax.boundsForRange(element, {range->location, 0}, messagingTimeout);
    if (!bounds)
        return std::nullopt;
    QRectF r = *bounds;
    if (!(r.width() >= 0 && r.width() < 2000 && r.height() > 0 && r.height() < 200))
        return std::nullopt;
    if (r.width() == 0)
        r.setWidth(1);
    return r;
}

std::optional<std::int64_t> FieldReads::getInsertionPointLineNumber(
    const AccessibilityElement &element) const
{
    return m_accessibility.insertionPointLineNumber(element, messagingTimeout);
}

std::optional<QRectF> FieldReads::getFocusedWindowRect(
    std::optional<std::int64_t> appElement) const
{
    if (!appElement)
        return std::nullopt;
    const auto window = focusedWindow(*appElement);
    return window ? std::optional<QRectF>(window->frameAX) : std::nullopt;
}

std::optional<QRectF> FieldReads::frontmostWindowRect() const
{
    const auto front = m_workspace.frontmostApplication();
    if (!front || front->pid < 1)
        return std::nullopt;
    const auto window = writingWindow(front->pid);
    return window ? windowRect(*window) : std::nullopt;
}

std::vector<ClickedWindow> FieldReads::visibleForeignWindows() const
{
    std::vector<ClickedWindow> out;
    for (const ListedWindow &w : m_windows.visibleWindows()) {
        if (w.pid == m_ownPid)
            continue;
        if (!(w.frameAX.width() > 1 && w.frameAX.height() > 1))
            continue;
        out.push_back({w.id, w.pid, w.frameAX});
    }
    return out;
}

std::optional<ClickedWindow> FieldReads::clickedWindow(
    QPointF locationNS, std::uint32_t number) const
{
    const ScreenGeometry geometry = screens();
    std::vector<ClickedWindow> candidates;
    for (const ClickedWindow &w : visibleForeignWindows()) {
        if (Rects::containsPoint(geometry.nsFromAX(w.frameAX), locationNS))
            candidates.push_back(w);
    }
    if (candidates.empty())
        return std::nullopt;
    for (const ClickedWindow &w : candidates) {
        if (w.id == number)
            return w;
    }
    return candidates.front();
}

ScreenGeometry FieldReads::screens() const
{
    return ScreenGeometry::fromWindowList(m_windows.screens());
}

} // namespace fingora
