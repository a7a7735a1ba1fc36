#pragma once
// An overlay window for the panel's tests: frames and alpha in memory, animations that land on
// their target when the scheduler reaches their end (a replaced one completes at once), and a
// record of what the panel asked for.

#include "model/overlay/OverlayPanelSurface.h"
#include "runtime/Scheduler.h"

#include <vector>

namespace fingora {

class FakeOverlaySurface final : public OverlayPanelSurface {
public:
    explicit FakeOverlaySurface(Scheduler &scheduler)
        : m_scheduler(scheduler)
    { }

    QRectF frame() const override { return m_frame; }
    void setFrame(const QRectF &frame) override
    {
        finish(m_frameAnimation);
        m_frame = frame;
        ++frameSets;
    }
    void animateFrame(const QRectF &frame, double duration, std::function<void()> done) override
    {
        ++frameAnimations;
        start(
            m_frameAnimation, duration, [this, frame] { m_frame = frame; }, std::move(done));
    }

    bool isVisible() const override { return m_visible; }
    double alpha() const override { return m_alpha; }
    void setAlpha(double alpha) override
    {
        finish(m_alphaAnimation);
        m_alpha = alpha;
    }
    void animateAlpha(double alpha, double duration, std::function<void()> done) override
    {
        alphaTargets.push_back(alpha);
        start(
            m_alphaAnimation, duration, [this, alpha] { m_alpha = alpha; }, std::move(done));
    }
    bool alphaAnimating() const { return m_alphaAnimation.timer != 0; }
    bool frameAnimating() const { return m_frameAnimation.timer != 0; }

    void orderFront() override
    {
        m_visible = true;
        ++orderFronts;
    }
    void orderOut() override
    {
        m_visible = false;
        ++orderOuts;
    }

    std::optional<QRectF> visibleFrame() const override { return screenVisibleFrame; }
    double primaryScreenHeight() const override { return screenHeight; }
    void setEditingBackground(bool editing) override { editingBackground = editing; }
    void setInputRegion(const std::optional<QRegion> &region) override
    {
        inputRegion = region;
        ++inputRegionSets;
    }

    // Test settings and records.
    std::optional<QRectF> screenVisibleFrame = QRectF(0, 0, 1440, 875);
    double screenHeight = 900;
    bool editingBackground = false;
    std::optional<QRegion> inputRegion;
    int inputRegionSets = 0;
    int frameSets = 0;
    int frameAnimations = 0;
    int orderFronts = 0;
    int orderOuts = 0;
    std::vector<double> alphaTargets;

private:
    struct Animation {
        Scheduler::TimerId timer = 0;
        std::function<void()> land;
        std::function<void()> done;
    };

    void start(
        Animation &a, double duration, std::function<void()> land, std::function<void()> done)
    {
        finish(a);
        a.land = std::move(land);
        a.done = std::move(done);
        Animation *slot = &a;
        a.timer = m_scheduler.startTimer(duration, [this, slot] {
            slot->timer = 0;
            complete(*slot);
        });
    }
    // Ends a running animation where it is now, running its completion.
    void finish(Animation &a)
    {
        if (a.timer == 0)
            return;
        m_scheduler.stopTimer(a.timer);
        a.timer = 0;
        a.land = nullptr;
        if (auto done = std::exchange(a.done, nullptr))
            done();
    }
    void complete(Animation &a)
    {
        if (auto land = std::exchange(a.land, nullptr))
            land();
        if (auto done = std::exchange(a.done, nullptr))
            done();
    }

    Scheduler &m_scheduler;
    QRectF m_frame {100, 100, 700, 400};
    bool m_visible = false;
    double m_alpha = 1.0;
    Animation m_frameAnimation;
    Animation m_alphaAnimation;
};

} // namespace fingora
