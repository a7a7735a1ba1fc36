#pragma once
// Opens and closes the settings panel beside the overlay keyboard as `showSettingsPanel` says:
// makes room by moving the overlay when the panel fits on neither side (and moves it back on
// close unless the user moved it meanwhile: about the centre it had, at the size it has then,
// whole in the work area), builds the panel on first use, places it above or below the overlay
// and fades it in, follows every move of the overlay at once and places it fully 0.16 s after
// the last one (cross-fading when it changes sides), and lowers both windows to the floating
// levels while the panel is open. Main thread.

#include "model/settings/SettingsPanelSurface.h"
#include "runtime/Published.h"
#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"

#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>

namespace fingora {

class OverlayPanel;

class SettingsPanelController {
public:
    static constexpr int overlayLevelClosed = 1000;
    static constexpr int panelLevelClosed = 1001;
    static constexpr int overlayLevelOpen = 3;
    static constexpr int panelLevelOpen = 4;
    static constexpr double repositionDelay = 0.16;
    static constexpr double showFade = 0.18;
    static constexpr double sideFadeOut = 0.13;
    static constexpr double sideFadeIn = 0.18;
    static constexpr double frameTolerance = 0.5;
    static constexpr double restoreTolerance = 2;

    // The panel's window, the screens and the overlay window's level, as the settings panel's
    // host gives them.
    class Host {
    public:
        virtual ~Host() = default;
        // Builds the panel window on first use and gives it back afterwards.
        virtual SettingsPanelSurface *ensureWindow() = 0;
        // The visible frame of the screen for a rectangle (NS); none without screens.
        virtual std::optional<QRectF> visibleFrameNear(const QRectF &rect) const = 0;
        // Sets the overlay window's level.
        virtual void setOverlayLevel(int level) = 0;
    };

    // `showSettingsPanel`, `scheduler` and `host` must outlive the controller.
    SettingsPanelController(Published<bool> &showSettingsPanel, Scheduler &scheduler, Host &host);
    ~SettingsPanelController();
    SettingsPanelController(const SettingsPanelController &) = delete;
    SettingsPanelController &operator=(const SettingsPanelController &) = delete;

    // Follows the flag (at once with its current value).
    void setup();
    // The overlay the panel belongs to; none while it is closed for a reload.
    void setOverlay(OverlayPanel *overlay);

    // For inspection.
    SettingsPanelSurface *panel() const { return m_panel; }
    std::optional<bool> isAbove() const { return m_isAbove; }
    std::optional<QPointF> dodgeSavedOrigin() const
    {
        return m_dodgeSaved ? std::optional(m_dodgeSaved->topLeft()) : std::nullopt;
    }

private:
    void flagChanged(bool open);
    void updateWindowLevels(bool open);
    void scheduleReposition();
    void overlayResized();
    void followOrigin();
    void makeRoom();
    void restoreFromDodge();
    void showPanel();
    void reposition(bool assumeShowing);
    void fadeMove(const QRectF &target);

    Published<bool> &m_flag;
    Host &m_host;
    OverlayPanel *m_overlay = nullptr;
    SettingsPanelSurface *m_panel = nullptr;
    std::optional<bool> m_isAbove;
    // The overlay's frame before room was made.
    std::optional<QRectF> m_dodgeSaved;
    std::optional<QPointF> m_dodgeTargetOrigin;
    WorkItem m_pendingReposition;
    Subscription m_flagSubscription;
    SubscriptionBag m_overlayMoves;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
