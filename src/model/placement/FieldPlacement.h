#pragma once
// The field tracker as the program's other features reach it: the overlay's set-up has one
// made for each new panel and drops it with the panel; every call goes to the tracker of the
// panel on screen, and does nothing (or answers none) while there is none. Where the desktop
// cannot be read for fields there is never one. Main thread.

#include "model/overlay/OverlayFieldTracker.h"

#include <memory>

namespace fingora {

class OverlayPanel;

class FieldPlacement final : public OverlayFieldTracker {
public:
    // Makes the tracker that places a panel.
    class Factory {
    public:
        virtual ~Factory() = default;
        virtual std::shared_ptr<OverlayFieldTracker> makeTracker(OverlayPanel &panel) = 0;
    };

    // `factory` must outlive this object; none: never a tracker.
    explicit FieldPlacement(Factory *factory);

    // Makes the tracker of a new panel and keeps it (none without a factory).
    const std::shared_ptr<OverlayFieldTracker> &attach(OverlayPanel &panel);
    // The panel goes: its tracker is stopped and dropped.
    void detach();
    const std::shared_ptr<OverlayFieldTracker> &current() const { return m_tracker; }

    void start() override;
    void stop() override;
    void stopForQuit() override;
    void giveBackRoomNow() override;
    void overlayRestorationReadinessChanged() override;
    void cancelPendingRoomRestoration() override;
    void setUserDidManuallyReposition(bool value) override;
    void clearPendingClick() override;
    void restoreAllRoom(bool duringDismissal) override;
    void restoreRoomAfterDismissal() override;
    bool hasShrunkWindows() const override;
    void pauseRoomForClick() override;
    void finishRoomClick(ClickVisibility::Target target, bool insideOverlay, bool hiding) override;
    void applySettingChange() override;
    void reapplyPlacementForFrontApp() override;
    void keyboardShapeChanged() override;
    void updateCaretPosition() override;
    std::optional<PlacementScreen> focusedFieldScreen() const override;

private:
    Factory *m_factory;
    std::shared_ptr<OverlayFieldTracker> m_tracker;
};

} // namespace fingora
