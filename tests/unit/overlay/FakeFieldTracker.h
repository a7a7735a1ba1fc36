#pragma once
// A field tracker that records the overlay's calls in order.

#include "model/overlay/OverlayFieldTracker.h"

#include <QString>
#include <QStringList>

namespace fingora {

class FakeFieldTracker final : public OverlayFieldTracker {
public:
    void start() override { calls << QStringLiteral("start"); }
    void stop() override { calls << QStringLiteral("stop"); }
    void stopForQuit() override { calls << QStringLiteral("stopForQuit"); }
    void giveBackRoomNow() override { calls << QStringLiteral("giveBackRoomNow"); }
    void overlayRestorationReadinessChanged() override { calls << QStringLiteral("readiness"); }
    void cancelPendingRoomRestoration() override { calls << QStringLiteral("cancelRestoration"); }
    void setUserDidManuallyReposition(bool value) override
    {
        calls << QStringLiteral("manual:%1").arg(value);
    }
    void clearPendingClick() override { calls << QStringLiteral("clearPendingClick"); }
    void restoreAllRoom(bool duringDismissal) override
    {
        calls << QStringLiteral("restoreAllRoom:%1").arg(duringDismissal);
    }
    void restoreRoomAfterDismissal() override { calls << QStringLiteral("restoreAfterDismissal"); }
    bool hasShrunkWindows() const override { return shrunk; }
    void pauseRoomForClick() override { calls << QStringLiteral("pauseRoom"); }
    void finishRoomClick(ClickVisibility::Target target, bool insideOverlay, bool hiding) override
    {
        calls << QStringLiteral("finishRoom:%1:%2:%3")
                     .arg(int(target))
                     .arg(insideOverlay)
                     .arg(hiding);
    }
    void applySettingChange() override { calls << QStringLiteral("applySettingChange"); }
    void reapplyPlacementForFrontApp() override { calls << QStringLiteral("reapplyPlacement"); }
    void keyboardShapeChanged() override { calls << QStringLiteral("keyboardShapeChanged"); }
    void updateCaretPosition() override { calls << QStringLiteral("updateCaretPosition"); }
    std::optional<PlacementScreen> focusedFieldScreen() const override { return screen; }

    int count(const QString &call) const { return int(calls.count(call)); }

    QStringList calls;
    bool shrunk = false;
    std::optional<PlacementScreen> screen;
};

} // namespace fingora
