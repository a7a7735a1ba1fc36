#include "model/shortcuts/ToolKeyPress.h"

#include "platform/ports/ApplicationKeyPress.h"
#include "platform/ports/WindowList.h"

namespace fingora {

struct ToolKeyPress::Request {
    std::int64_t pid = 0;
    QString keyName;
    double deadline = 0;
    std::function<void(bool)> done;
    RepeatingTimer poll;
};

ToolKeyPress::ToolKeyPress(WindowList &windows, ApplicationKeyPress &keys, Scheduler &scheduler)
    : m_windows(windows)
    , m_keys(keys)
    , m_scheduler(scheduler)
{ }

ToolKeyPress::~ToolKeyPress() = default;

bool ToolKeyPress::isActive(std::int64_t pid)
{
    const auto active = m_windows.activeWindow();
    if (!active)
        return false;
    const auto window = m_windows.window(*active);
    return window && window->pid == pid;
}

void ToolKeyPress::finish(std::list<std::unique_ptr<Request>>::iterator it, bool sent)
{
    const std::unique_ptr<Request> request = std::move(*it);
    m_waiting.erase(it);
    request->poll.stop();
    if (sent)
        sent = m_keys.press(request->keyName);
    if (request->done)
        request->done(sent);
}

void ToolKeyPress::activateAndPress(
    std::int64_t pid, const QString &keyName, std::function<void(bool)> done)
{
    std::optional<std::uint32_t> target;
    if (pid > 0) {
        for (const ListedWindow &w : m_windows.visibleWindows()) {
            if (w.pid == pid) {
                target = w.id;
                break;
            }
        }
    }
    if (!target) {
        if (done)
            done(false);
        return;
    }
    auto request = std::make_unique<Request>();
    request->pid = pid;
    request->keyName = keyName;
    request->deadline = m_scheduler.uptime() + activationTimeout;
    request->done = std::move(done);
    request->poll = RepeatingTimer(m_scheduler);
    Request *raw = request.get();
    m_waiting.push_back(std::move(request));
    if (!isActive(pid))
        m_keys.activate(*target);
    // The window manager answers asynchronously; the key waits until the focus has moved.
    raw->poll.start(pollInterval, [this, raw] {
        auto it = m_waiting.begin();
        while (it != m_waiting.end() && it->get() != raw)
            ++it;
        if (it == m_waiting.end())
            return;
        if (isActive(raw->pid)) {
            // Earlier requests for the same application go first, so the last tool chosen is
            // the one the application ends on.
            for (auto earlier = m_waiting.begin(); earlier != it;) {
                auto next = std::next(earlier);
                if ((*earlier)->pid == raw->pid)
                    finish(earlier, true);
                earlier = next;
            }
            finish(it, true);
        } else if (m_scheduler.uptime() >= raw->deadline - 1e-9)
            finish(it, false);
    });
}

} // namespace fingora
