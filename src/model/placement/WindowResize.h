#pragma once
// Changing another application's window height in a short eased animation, frame by frame from
// the tracker's resize queue: the animation itself, the token that lets the main thread stop it
// between two frames, and the count of resizes in flight.

#include <QSizeF>

#include <cstdint>
#include <functional>
#include <mutex>

namespace fingora {

class PlacementLog;
class WindowList;

// Shared by the main thread (which cancels) and the resize queue (which asks); one-way.
class WindowResizeCancellation {
public:
    void cancel()
    {
        std::lock_guard lock(m_lock);
        m_cancelled = true;
    }
    bool isCancelled() const
    {
        std::lock_guard lock(m_lock);
        return m_cancelled;
    }

private:
    mutable std::mutex m_lock;
    bool m_cancelled = false;
};

// Main thread only.
struct WindowResizeCoordination {
    int activeCount = 0;
    int generation = 0;
    void begin()
    {
        ++activeCount;
        ++generation;
    }
    void finish()
    {
        if (activeCount > 0)
            --activeCount;
        ++generation;
    }
};

// The clock the animation runs on: a steady clock in seconds and a sleep of the calling thread.
class ResizeClock {
public:
    virtual ~ResizeClock() = default;
    virtual double uptime() = 0;
    virtual void sleepUntil(double uptime) = 0;
    // The steady clock of the system, shared.
    static ResizeClock &system();
};

namespace WindowResize {

inline constexpr double animationTime = 0.22;

// Frames per second the animation runs at: 60 for none, at most 120.
int effectiveFrameRate(int framesPerSecond);

// Animates the window's height from `from` to `to` at `width` with the smootherstep curve over
// 0.22 s, writing one size per frame while `shouldContinue` holds; a failed write ends it, a
// slow one skips frames. Nothing is written for a change of 2 pt or less; otherwise one
// statistics line is logged however it ends. Blocks its queue for the animation's length.
void animateWindowHeight(WindowList &windows, std::uint32_t window, double width, double from,
    double to, int framesPerSecond, const std::function<bool()> &shouldContinue, ResizeClock &clock,
    const PlacementLog &log);

} // namespace WindowResize

} // namespace fingora
