#pragma once
// Runs the Qt event loop of a test for real time: until a condition holds, or for a while (to
// see that nothing more arrives). For integration tests against real servers only; unit tests
// use the virtual clock.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace fingora {

// Serves events for about `milliseconds`, sleeping while none come.
inline void serveEvents(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// True as soon as the condition holds; false when it still does not after timeoutMs.
inline bool spinUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() >= timeoutMs)
            return false;
        serveEvents(10);
    }
    return true;
}

} // namespace fingora
