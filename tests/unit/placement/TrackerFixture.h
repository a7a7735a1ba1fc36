#pragma once
// A field tracker on fakes: a 1440 × 900 screen with a 25 pt bar at its top, an overlay panel
// whose visible keyboard is 700 × 300, the real settings state on the virtual clock, and an
// editor (process 200) whose window and text field the tests place. Queries run on the
// tracker's queues for real; settle() lets them answer and serves the main queue.

#include "model/app/AppState.h"
#include "model/overlay/AppStateOverlayLinks.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/ActiveFieldTracker.h"
#include "platform/fake/FakeAccessibilityElements.h"
#include "platform/fake/FakeGlobalMouseMonitor.h"
#include "platform/fake/FakeSecureInputSources.h"
#include "platform/fake/FakeWindowList.h"
#include "support/FakeOverlaySurface.h"
#include "unit/app/AppStateHarness.h"

#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

namespace fingora::testing {

// The clock window resizes run on, in virtual time: a sleep moves the time on at once, so an
// animation runs through without waiting. hold() makes the next sleeps wait until release().
class VirtualResizeClock final : public ResizeClock {
public:
    double uptime() override
    {
        std::lock_guard lock(m_mutex);
        return m_now;
    }
    void sleepUntil(double when) override
    {
        std::unique_lock lock(m_mutex);
        ++m_sleeps;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_held; });
        m_now = std::max(m_now, when);
    }
    void hold()
    {
        std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_held = false;
        m_changed.notify_all();
    }
    int sleeps()
    {
        std::lock_guard lock(m_mutex);
        return m_sleeps;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    double m_now = 1000;
    bool m_held = false;
    int m_sleeps = 0;
};

class TrackerFixture {
public:
    static constexpr std::int64_t ownPid = 99;
    static constexpr std::int32_t editorPid = 200;
    static constexpr std::uint32_t editorWindow = 1;

    TrackerFixture()
    {
        state = harness.launched();
        state->overlaySettings().overlayScale = 1.0;
        state->compactScale = 1.0;
        // The keyboard body fills the 724 × 324 panel; inset by 12 pt it shows 700 × 300.
        state->keyboardBodyRect = QRectF(0, 0, 724, 324);
        links.emplace(overlayStateLinks(*state));
        surface.setFrame(QRectF(358, 40, 724, 324));
        state->overlaySettings().overlayPosition = QPointF(358, 40);
        panel = std::make_unique<OverlayPanel>(surface, *links, harness.clock);
        panel->orderFront();
        harness.store.setBool("logPlacement", true);
        makeTracker();
    }
    ~TrackerFixture()
    {
        resizeClock.release();
        tracker.reset();
        panel.reset();
    }

    void makeTracker()
    {
        tracker = std::make_shared<ActiveFieldTracker>(
            FieldTrackerServices {
                harness.clock, ax, windows, front, mouse, harness.store, ownPid, &resizeClock},
            panel.get(), state.get());
        tracker->log().setSink([this](const QString &line) {
            std::lock_guard lock(logMutex);
            logLines << line;
        });
        panel->setActiveFieldTracker(tracker);
    }

    // The editor's window (AX frame) in front, and its text field with a caret.
    void showEditor(const QRectF &windowAX = QRectF(200, 100, 1000, 700))
    {
        windows.addFront({ListedWindow {editorWindow, editorPid, windowAX}});
        windows.setActive(editorWindow);
    }
    AccessibilityElement addField(const QRectF &frameAX, std::int32_t pid = editorPid)
    {
        FakeAccessibilityElements::Node n;
        n.pid = pid;
        n.role = QStringLiteral("AXTextField");
        n.frame = frameAX;
        n.selection = AccessibilityTextRange {0, 0};
        n.characterBounds = QRectF(frameAX.x() + 10, frameAX.y() + 3, 8, 18);
        return ax.add(n);
    }
    void focus(const AccessibilityElement &field, std::int32_t pid = editorPid)
    {
        ax.setFocused(pid, field);
    }
    void activateEditor()
    {
        front.activate(RunningApplication {
            editorPid, QStringLiteral("org.example.editor"), QStringLiteral("Editor")});
    }

    // Lets the queries answer and the main queue serve them, a few rounds over.
    void settle(double seconds = 0)
    {
        for (int i = 0; i < 4; ++i) {
            tracker->flushQueues();
            harness.clock.runPending();
        }
        if (seconds > 0)
            harness.clock.advance(seconds);
        for (int i = 0; i < 4; ++i) {
            tracker->flushQueues();
            harness.clock.runPending();
        }
    }
    // Where the keyboard shows (NS), once moves have landed.
    QRectF visible()
    {
        harness.clock.advance(1);
        return surface.frame().adjusted(12, 12, -12, -12);
    }
    QStringList log()
    {
        std::lock_guard lock(logMutex);
        return logLines;
    }
    void clearLog()
    {
        std::lock_guard lock(logMutex);
        logLines.clear();
    }

    AppStateHarness harness;
    std::unique_ptr<AppState> state;
    std::optional<OverlayStateLinks> links;
    FakeOverlaySurface surface {harness.clock};
    std::unique_ptr<OverlayPanel> panel;
    FakeAccessibilityElements ax;
    FakeWindowList windows;
    FakeFrontApplication front;
    FakeGlobalMouseMonitor mouse;
    VirtualResizeClock resizeClock;
    std::shared_ptr<ActiveFieldTracker> tracker;
    std::mutex logMutex;
    QStringList logLines;
};

// The same rectangle flipped between the test screen's "AX" and "NS" (its height is 900).
inline QRectF flip(const QRectF &r)
{
    return QRectF(r.x(), 900 - r.y() - r.height(), r.width(), r.height());
}

} // namespace fingora::testing
