#pragma once
// Tool focus's key press: the application's front-most window is asked forward, and the key is
// pressed once the active window belongs to the application. When that does not happen within
// the timeout nothing is sent, so the key never lands in whatever window has the focus instead.
// Each request waits on its own; requests are neither queued nor merged. Main thread.

#include "runtime/Scheduler.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>

namespace fingora {

class ApplicationKeyPress;
class WindowList;

class ToolKeyPress {
public:
    static constexpr double activationTimeout = 0.5;
    static constexpr double pollInterval = 0.025;

    // Everything passed in must outlive this object.
    ToolKeyPress(WindowList &windows, ApplicationKeyPress &keys, Scheduler &scheduler);
    ~ToolKeyPress();
    ToolKeyPress(const ToolKeyPress &) = delete;
    ToolKeyPress &operator=(const ToolKeyPress &) = delete;

    // `done` learns whether the key was sent; it runs at once when process `pid` shows no window.
    void activateAndPress(
        std::int64_t pid, const QString &keyName, std::function<void(bool sent)> done = {});
    // Requests still waiting for their application to come forward.
    int waiting() const { return int(m_waiting.size()); }

private:
    struct Request;
    bool isActive(std::int64_t pid);
    void finish(std::list<std::unique_ptr<Request>>::iterator it, bool sent);

    WindowList &m_windows;
    ApplicationKeyPress &m_keys;
    Scheduler &m_scheduler;
    std::list<std::unique_ptr<Request>> m_waiting;
};

} // namespace fingora
