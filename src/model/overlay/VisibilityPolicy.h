#pragma once
// The application delegate's visibility policy for the overlay keyboard: the idle hide and its
// re-show on typing, the adaptive dimming, what a click anywhere on screen does to the overlay
// (with the field-click banner), and the per-application exclusion (with its confirmation and
// banner). Shows, hides and fades go only through the panel's fade operations; the overlay's
// flags (auto-hidden, dismissed by the user, hidden by an excluded application) are read and
// written here and by the user's commands. Main thread; only the click's accessibility hit test
// runs on the click queue.

#include "model/input/MouseClickSnapshot.h"
#include "model/overlay/OverlayDelegateSetup.h"
#include "model/overlay/OverlayDelegateState.h"
#include "model/placement/ClickVisibility.h"
#include "platform/ports/RunningApplication.h"
#include "runtime/Scheduler.h"
#include "runtime/SerialQueue.h"
#include "runtime/Subscription.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class AppState;
class ClickGeneration;
class FrontApplication;
class NotificationCenter;
class OverlayFieldTracker;
class OverlayPanel;
class VisibilityDesktop;
struct ExcludedApp;
struct KeyEvent;

class VisibilityPolicy final : public OverlayDelegateSetup::Visibility {
public:
    static constexpr double autoHideFadeOutDuration = VisibilityFades::slowOut;
    static constexpr double autoHideClickFadeOutDuration = VisibilityFades::quickOut;
    static constexpr double autoHideFadeInDuration = VisibilityFades::in;
    static constexpr double flowMaxGap = 0.6;
    static constexpr double flowHesitation = 0.4;
    static constexpr double minimumFlowDelay = 0.15;
    static constexpr double dimDuration = 0.3;
    static constexpr double undimDuration = 0.12;
    static constexpr double compactPreviewHold = 1.1;
    static constexpr double clickClassificationDelay = 0.12;
    static constexpr double fieldClickBannerWindow = 12.0;
    static constexpr double fieldClickBannerDuration = 7.0;
    static constexpr double excludedBannerDuration = 8.0;
    // This program's own application id.
    static inline const QString ownIdentifier = QStringLiteral("com.fingora.app");

    // Everything passed in must outlive the policy; `overlay` is the overlay's own state,
    // `placement` the field tracker (which gives the room it took back around clicks), `clicks`
    // the key router's click generation.
    VisibilityPolicy(AppState &state, OverlayDelegateState &overlay, Scheduler &scheduler,
        OverlayFieldTracker &placement, ClickGeneration &clicks, VisibilityDesktop &desktop);
    ~VisibilityPolicy() override;
    VisibilityPolicy(const VisibilityPolicy &) = delete;
    VisibilityPolicy &operator=(const VisibilityPolicy &) = delete;

    // --- Idle hide
    // Once at launch, after the overlay exists: the six subscriptions of the idle hide.
    void setupAutoHide();
    // Re-arms the idle hide, unless the tour, the hub, shortcuts-only mode, a snooze or a
    // missing permission stands in the way.
    void scheduleAutoHide() override;
    // Re-arms only when nothing holds the overlay up.
    void rescheduleAutoHideIfIdle();
    // The key router's last step for every key.
    void noteTypingActivityForAutoHide(const KeyEvent &event);

    // --- Adaptive fade
    void noteFlowForAdaptiveVisibility(const KeyEvent &event);
    void scheduleFlowDim(double delay);
    void rescheduleFlowDimIfIdle();
    void dimOverlay();
    // Cancels the pending dim and brings the overlay back to full alpha when dimmed.
    void undim();
    // Shows the keyboard at a compact scale for a moment, then returns to the scale before.
    void previewCompactScale(double scale) override;

    // --- Clicks
    bool canHandleClickVisibility() const;
    // Every left or right mouse press anywhere, from the key listener.
    void handleClickForAutoHide(const MouseClickSnapshot &click);
    void showFieldClickBannerIfDeserved();
    void clearFieldClickBanner();
    // Waits until every click classification handed to the click queue has run (tests).
    void flushClickQueue();

    // --- Per-application exclusion
    // Once at launch, after setupAutoHide(): follows the front application, the list and the
    // exclusion command.
    void setupAppExclusion(FrontApplication &front, NotificationCenter &center);
    void handleFrontAppChanged(const std::optional<RunningApplication> &app);
    // After a show the user asked for: inside an excluded application the overlay stays for as
    // long as that application is in front.
    void applyManualSummonOverrideIfNeeded();
    // Asks, and on confirmation adds the application to the list.
    void confirmAppExclusion(const RunningApplication &app);
    void showExcludedAppBanner(const ExcludedApp &app);
    void clearExcludedAppBanner();
    // The front application is excluded and the user did not summon the overlay in it.
    bool frontAppExcludedWithoutOverride() const;
    // Whether the application is this program itself.
    bool isOwnApplication(const RunningApplication &app) const;

    const std::optional<QString> &lastNonOwnFrontAppId() const { return m_lastNonOwnFrontAppId; }
    const std::optional<RunningApplication> &lastNonOwnFrontApp() const
    {
        return m_lastNonOwnFrontApp;
    }
    bool isConfirmingAppExclusion() const { return m_isConfirmingAppExclusion; }

private:
    struct Lifetime {
        VisibilityPolicy *policy;
    };
    OverlayPanel *panel() const { return m_overlay.panel; }
    // Runs `action` on the next turn of the main queue, unless the policy is gone by then.
    void onMain(std::function<void()> action);
    bool modifierHeld() const;
    void fadeIn();
    void fadeOut(double duration);
    // A policy hide: the idle hide cancelled, the overlay marked auto-hidden and faded out.
    void hide(double duration);
    void idleHideFired();
    void decideClick(ClickVisibility::Target target, std::uint64_t generation, bool insideOverlay);
    bool trackerRestoresRoomOnClick() const;
    std::optional<RunningApplication> frontmost() const;
    std::optional<QString> idOf(const RunningApplication &app) const;

    AppState &m_state;
    OverlayDelegateState &m_overlay;
    Scheduler &m_scheduler;
    OverlayFieldTracker &m_placement;
    ClickGeneration &m_clicks;
    VisibilityDesktop &m_desktop;
    SubscriptionBag m_cancellables;

    // Adaptive fade.
    std::optional<double> m_flowPrevKeyTime;
    std::optional<double> m_flowStartTime;
    WorkItem m_compactPreviewWork;
    double m_compactPreviewRestore = 1.0;

    // Clicks.
    std::unique_ptr<SerialQueue> m_clickVisibilityQueue;
    double m_fieldClickSummonAt = -1e18; // the distant past, on the uptime clock
    WorkItem m_fieldClickBannerWork;

    // Exclusion.
    FrontApplication *m_front = nullptr;
    std::optional<QString> m_lastNonOwnFrontAppId;
    std::optional<RunningApplication> m_lastNonOwnFrontApp;
    WorkItem m_excludedBannerWork;
    bool m_isConfirmingAppExclusion = false;

    std::shared_ptr<Lifetime> m_lifetime;
};

} // namespace fingora
