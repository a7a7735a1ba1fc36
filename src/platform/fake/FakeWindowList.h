#pragma once
// A desktop of windows and screens as a test sets it up. Windows are listed front to back and
// take size requests the way the test says each one does: obeys, refuses (the request goes
// through but the size stays), holds a minimum or a maximum height (obeys partly), or fails the
// request.
// Every request is recorded. Reads and requests may come from any thread. Its change count is
// unknown unless a test asks it to count; it then moves with every change of its windows (not
// of its screens, which the X11 list does not count either).

#include "platform/ports/WindowList.h"

#include <algorithm>
#include <mutex>

namespace fingora {

class FakeWindowList : public WindowList {
public:
    enum class Resize { obeys, refuses, fails };
    struct Window {
        ListedWindow listed;
        bool visible = true;
        bool resizable = true;
        Resize resize = Resize::obeys;
        // The smallest and the largest height it takes; a request beyond ends there.
        double minimumHeight = 0;
        double maximumHeight = 1e9;
    };
    struct Request {
        std::uint32_t id;
        QSizeF size;
    };

    // Adds a window in front of the others.
    void addFront(const Window &w)
    {
        std::lock_guard lock(m_mutex);
        ++m_changes;
        m_windows.insert(m_windows.begin(), w);
    }
    void remove(std::uint32_t id)
    {
        std::lock_guard lock(m_mutex);
        ++m_changes;
        std::erase_if(m_windows, [id](const Window &w) { return w.listed.id == id; });
    }
    void change(std::uint32_t id, const std::function<void(Window &)> &f)
    {
        std::lock_guard lock(m_mutex);
        ++m_changes;
        for (Window &w : m_windows) {
            if (w.listed.id == id)
                f(w);
        }
    }
    void setActive(std::optional<std::uint32_t> id)
    {
        std::lock_guard lock(m_mutex);
        ++m_changes;
        m_active = id;
    }
    void setScreens(std::vector<ScreenInfo> screens)
    {
        std::lock_guard lock(m_mutex);
        m_screens = std::move(screens);
    }
    std::optional<QRectF> frameOf(std::uint32_t id) const
    {
        std::lock_guard lock(m_mutex);
        for (const Window &w : m_windows) {
            if (w.listed.id == id)
                return w.listed.frameAX;
        }
        return std::nullopt;
    }
    std::vector<Request> requests() const
    {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    void clearRequests()
    {
        std::lock_guard lock(m_mutex);
        m_requests.clear();
    }
    // How often frames were read (visibleWindows() and window()): each is a round trip to the
    // X server in the real list.
    int frameReads() const
    {
        std::lock_guard lock(m_mutex);
        return m_frameReads;
    }
    void countChanges()
    {
        std::lock_guard lock(m_mutex);
        m_counting = true;
    }
    void clearFrameReads()
    {
        std::lock_guard lock(m_mutex);
        m_frameReads = 0;
    }

    // --- WindowList ---
    std::vector<ListedWindow> visibleWindows() override
    {
        std::lock_guard lock(m_mutex);
        ++m_frameReads;
        std::vector<ListedWindow> out;
        for (const Window &w : m_windows) {
            if (w.visible)
                out.push_back(w.listed);
        }
        return out;
    }
    std::optional<std::uint32_t> activeWindow() override
    {
        std::lock_guard lock(m_mutex);
        return m_active;
    }
    std::optional<ListedWindow> window(std::uint32_t id) override
    {
        std::lock_guard lock(m_mutex);
        ++m_frameReads;
        for (const Window &w : m_windows) {
            if (w.listed.id == id)
                return w.listed;
        }
        return std::nullopt;
    }
    std::optional<std::uint64_t> changeCount() override
    {
        std::lock_guard lock(m_mutex);
        return m_counting ? std::optional(m_changes) : std::nullopt;
    }
    std::vector<ScreenInfo> screens() override
    {
        std::lock_guard lock(m_mutex);
        return m_screens;
    }
    bool isResizable(std::uint32_t id) override
    {
        std::lock_guard lock(m_mutex);
        for (const Window &w : m_windows) {
            if (w.listed.id == id)
                return w.resizable;
        }
        return false;
    }
    bool requestFrameSize(std::uint32_t id, QSizeF size) override
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back({id, size});
        for (Window &w : m_windows) {
            if (w.listed.id != id)
                continue;
            switch (w.resize) {
            case Resize::fails:
                return false;
            case Resize::refuses:
                return true;
            case Resize::obeys:
                ++m_changes;
                w.listed.frameAX.setSize(QSizeF(size.width(),
                    std::clamp(size.height(), w.minimumHeight, w.maximumHeight)));
                return true;
            }
        }
        return false;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Window> m_windows;
    std::optional<std::uint32_t> m_active;
    std::vector<Request> m_requests;
    int m_frameReads = 0;
    bool m_counting = false;
    std::uint64_t m_changes = 0;
    std::vector<ScreenInfo> m_screens {
        ScreenInfo {QRectF(0, 0, 1440, 900), QRectF(0, 25, 1440, 875), 60}};
};

} // namespace fingora
