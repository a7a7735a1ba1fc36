#pragma once
// The overlay set-up's neighbours for a test or a driver that does not watch them: no visibility
// policy, no hub window, no dimmer window; and a field tracker maker that hands out the tracker
// it was given (none: no tracker).

#include "model/hub/PracticeHub.h"
#include "model/hub/PracticeHubWindowController.h"
#include "model/overlay/OverlayDelegateSetup.h"
#include "model/placement/FieldPlacement.h"

#include <memory>

namespace fingora::testing {

struct QuietSetupNeighbours : OverlayDelegateSetup::Visibility,
                              PracticeHub,
                              OverlayDelegateSetup::Dimmer {
    void scheduleAutoHide() override { }
    void previewCompactScale(double) override { }
    void open(HubExercise) override { }
    void showChooser() override { }
    void hide() override { }
    void dock(const QRectF &, std::optional<QRectF>, const PracticeUnit::HubPlace &) override { }
    double neededHeight() const override { return PracticeHubWindowController::panelHeight; }
    std::optional<QRectF> panelFrame() const override { return std::nullopt; }
    void show(std::function<void()>) override { }
    void update() override { }
    bool isMade() const override { return false; }
};

class GivenTracker : public FieldPlacement::Factory {
public:
    explicit GivenTracker(std::shared_ptr<OverlayFieldTracker> tracker = nullptr)
        : m_tracker(std::move(tracker))
    { }
    std::shared_ptr<OverlayFieldTracker> makeTracker(OverlayPanel &) override { return m_tracker; }

private:
    std::shared_ptr<OverlayFieldTracker> m_tracker;
};

} // namespace fingora::testing
