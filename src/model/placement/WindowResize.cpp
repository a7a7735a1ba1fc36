#include "model/placement/WindowResize.h"

#include "model/placement/PlacementLog.h"
#include "platform/ports/WindowList.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace fingora {

namespace {

class SystemResizeClock final : public ResizeClock {
public:
    double uptime() override
    {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    void sleepUntil(double when) override
    {
        const double wait = when - uptime();
        if (wait > 0)
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
};

} // namespace

ResizeClock &ResizeClock::system()
{
    static SystemResizeClock clock;
    return clock;
}

namespace WindowResize {

int effectiveFrameRate(int framesPerSecond)
{
    if (framesPerSecond <= 0)
        return 60;
    return std::min(framesPerSecond, 120);
}

void animateWindowHeight(WindowList &windows, std::uint32_t window, double width, double from,
    double to, int framesPerSecond, const std::function<bool()> &shouldContinue, ResizeClock &clock,
    const PlacementLog &log)
{
    if (std::abs(to - from) <= 2)
        return;
    const double interval = 1.0 / effectiveFrameRate(framesPerSecond);
    const double start = clock.uptime();
    long updates = 0;
    double slowest = 0;
    double due = std::min(interval, animationTime);
    for (;;) {
        clock.sleepUntil(start + due);
        if (!shouldContinue())
            break;
        const double elapsed = clock.uptime() - start;
        // The frame due at the end is the last, written at its full height, however the sums
        // of the clock round.
        const bool last = elapsed >= animationTime || due >= animationTime;
        const double t = last ? 1.0 : std::clamp(elapsed / animationTime, 0.0, 1.0);
        const double h = from + (to - from) * t * t * t * (t * (6 * t - 15) + 10);
        const double before = clock.uptime();
        const bool written = windows.requestFrameSize(window, QSizeF(width, h));
        slowest = std::max(slowest, clock.uptime() - before);
        ++updates;
        if (!written || last)
            break;
        // The next whole multiple of the interval after the time spent (a slow write skips
        // frames); never the moment just written again.
        const double spent = std::max(clock.uptime() - start, 0.0);
        double next = interval * (std::floor(spent / interval) + 1);
        while (start + next <= clock.uptime())
            next += interval;
        due = std::min(next, animationTime);
    }
    log.resize(updates, (clock.uptime() - start) * 1000, slowest * 1000);
}

} // namespace WindowResize

} // namespace fingora
