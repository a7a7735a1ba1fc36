#pragma once
// Runs the Qt event loop of a test for real time: until a condition holds, or for a while (to
// see that nothing more arrives). For integration tests against real servers only; unit tests
// use the virtual clock.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace fingora {

// How long a test waits for a state its desktop is to reach (a window shown, a key arrived, a
// program ready). A passing test waits only until the state holds, so this is generous: on a
// machine busy with other work (parallel tests, builds, another CI run, the sanitizer build's
// slower program) a program took many times its usual start, and a test must not fail for that.
// Checks that nothing happens wait for a fixed while of their own.
constexpr int kStateWaitMs = 60000;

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
