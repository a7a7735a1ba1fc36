#pragma once
// The interface's animations on a time line of the test's own: each frame run moves it one frame
// on, so what a frame shows follows from the frames run, never from how fast a busy machine (or a
// sanitizer build) runs them.
//
//     FrameTime time; // before the widgets, whose motions start on it
//     ...
//     time.run(200);  // the frames of 200 ms
//     EXPECT_LT(widget.fade(), 1);

#include "ui/kit/FrameClock.h"

#include <QApplication>

namespace fingora::testing {

class FrameTime {
public:
    FrameTime()
    {
        FrameClock::shared().setTimeSource([this] { return m_now; });
    }
    ~FrameTime() { FrameClock::shared().setTimeSource(nullptr); }
    FrameTime(const FrameTime &) = delete;
    FrameTime &operator=(const FrameTime &) = delete;

    // Runs the frames of `ms` milliseconds, each after the events that came before it (layouts,
    // shows), and the events the last one left.
    void run(int ms)
    {
        events();
        const double end = m_now + ms / 1000.0;
        while (m_now < end) {
            m_now += FrameClock::frameSeconds;
            FrameClock::shared().advanceFrame();
            events();
        }
    }

private:
    static void events()
    {
        QApplication::processEvents();
        // Widgets a frame let go of (deleteLater) outside any event loop.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    double m_now = 1000;
};

} // namespace fingora::testing
