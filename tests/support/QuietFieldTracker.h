#pragma once
// A field tracker that does nothing and answers no and none, for the fakes that watch a few of
// its calls: they override just those.

#include "model/overlay/OverlayFieldTracker.h"

namespace fingora::testing {

class QuietFieldTracker : public OverlayFieldTracker {
public:
    void start() override { }
    void stop() override { }
    void stopForQuit() override { }
    void giveBackRoomNow() override { }
    void overlayRestorationReadinessChanged() override { }
    void cancelPendingRoomRestoration() override { }
    void setUserDidManuallyReposition(bool) override { }
    void clearPendingClick() override { }
    void restoreAllRoom(bool) override { }
    void restoreRoomAfterDismissal() override { }
    bool hasShrunkWindows() const override { return false; }
    void pauseRoomForClick() override { }
    void finishRoomClick(ClickVisibility::Target, bool, bool) override { }
    void applySettingChange() override { }
    void reapplyPlacementForFrontApp() override { }
    void keyboardShapeChanged() override { }
    void updateCaretPosition() override { }
    std::optional<PlacementScreen> focusedFieldScreen() const override { return std::nullopt; }
};

} // namespace fingora::testing
