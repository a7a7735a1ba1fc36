#pragma once
// The one frame clock every animation runs on. It ticks about 60 times a second only while some
// animation is in flight and stops as soon as the last one settles, so an idle keyboard costs no
// CPU. Time comes from a monotonic clock, or from the test's own source.

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace fingora {

class FrameClock : public QObject {
    Q_OBJECT
public:
    // The shared clock of the interface (main thread).
    static FrameClock &shared();
    explicit FrameClock(QObject *parent = nullptr);

    // Seconds on the clock's time line.
    double now() const;
    // Replaces the time source (tests); null restores the monotonic clock.
    void setTimeSource(std::function<double()> source);

    // Calls `tick(now)` on every frame until it returns false (settled). Returns a handle for
    // `cancel`.
    int add(std::function<bool(double)> tick);
    void cancel(int handle);
    // A tick that knows nothing of its changes before `time` sits out the frames until then;
    // while every tick does, the clock sleeps until the first of them is due. A time already
    // come calls it on the next frame again.
    void deferUntil(int handle, double time);
    // Seconds between frames.
    static constexpr double frameSeconds = 0.016;
    bool isRunning() const { return m_timer.isActive(); }
    int activeCount() const { return int(m_ticks.size()); }
    // Runs one frame now (the timer calls this; tests may too).
    void advanceFrame();
    // While frames run, runs the next one at once and counts the following ones from it, so a
    // change that must show at once lands in a frame rather than in a paint of its own beside
    // them. Returns false, doing nothing, while no frame is due (the clock stopped or every tick
    // sitting out).
    bool runFrameNow();
    // Whether frames are under way: the clock runs and some tick is not sitting out.
    bool isFrameDue() const;
    // Asks for `region` of `widget` to be painted. During a frame each window is repainted once,
    // with all its ticks asked for, when the frame's ticks are done: its update request is
    // delivered there and then, without a turn of the event loop in between. Outside a frame it
    // is a plain update().
    void repaint(QWidget *widget, const QRegion &region);
    // The time of the frame run last.
    double lastFrameTime() const { return m_lastFrame; }
    // When the clock next runs a tick: a frame from now, or, while every tick sits out, when
    // the first is due.
    double nextFrameTime() const;

private:
    // Runs the timer at the frame rate, or, while every tick sits out, until the first is due.
    void pace(double now);

    QTimer m_timer;
    std::map<int, double> m_deferred;
    double m_lastFrame = -1;
    std::function<double()> m_source;
    std::map<int, std::function<bool(double)>> m_ticks;
    int m_next = 1;
    bool m_inFrame = false;
    // The windows the running frame repaints.
    std::vector<QPointer<QWidget>> m_repaints;
};

} // namespace fingora
