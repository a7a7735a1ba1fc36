#pragma once
// The application delegate: owns the settings state, the tray icon and menu, the update
// checks, the login item and the command observers, and runs the launch and quit order. The
// overlay, the key listener, the practice hub, the tour and the other windows join through
// `Neighbours`: each is called at its place in the order, and a command whose neighbour is not
// there yet does nothing.

#include "model/app/AppState.h"
#include "model/app/CoachPreviewRequest.h"
#include "model/app/NotificationCenter.h"
#include "model/core/Scheduler.h"
#include "model/core/Subscription.h"
#include "model/overlay/OverlayDelegateState.h"
#include "ui/app/StatusMenuHost.h"

#include <QObject>
#include <QPointF>
#include <QStringList>

#include <functional>
#include <memory>

namespace fingora {

class DistributedNotifications;
class FeedUpdater;
class LoginItemService;
class LoginItemSwitch;
class StatusBar;
class SystemVisibility;
class UpdateStatus;

class AppDelegate : public QObject, public StatusMenuHost {
public:
    struct Services {
        AppState::Services appState;
        LoginItemService &loginItem;
        DistributedNotifications &distributedNotifications;
        NotificationCenter &notificationCenter;
        // The status the version views and the update command share.
        UpdateStatus &updateStatus;
        // The updater the update command asks first; none: the command only refreshes the
        // shared status.
        FeedUpdater *updater = nullptr;
    };

    // The other subsystems' operations, each called at its place in the launch order or by
    // the command that belongs to it.
    struct Neighbours {
        std::function<void()> setupOverlayWindow;
        std::function<void()> setupKeyboardListener;
        // Right after the saved settings are loaded (a switched-off overlay stays hidden).
        std::function<void()> afterSettingsLoaded;
        // Auto-hide, shortcut profiles, shortcuts-only mode, exclusion and hints (steps 10-12).
        std::function<void()> setupOverlayPolicies;
        // Activation, permission polling and input-source observers (steps 14-16).
        std::function<void()> setupSystemObservers;
        std::function<void()> setupSettingsPanel;
        // Snooze restore, overlay drag and placement observers (steps 20, 22, 23).
        std::function<void()> setupOverlayObservers;
        std::function<void()> showOnboarding;
        std::function<void()> showOnboardingIfNeeded;
        // The program was started again while running.
        std::function<void()> reopen;
        std::function<void()> performToggleOverlay;
        // A negative count snoozes until the start of the next day.
        std::function<void(int minutes)> snoozeOverlay;
        std::function<void()> cancelSnooze;
        // Shows the overlay for the settings (manual summon override, fade in).
        std::function<void()> summonOverlayForSettings;
        std::function<void(HubExercise)> openPracticeHub;
        std::function<void()> reloadOverlay;
        std::function<void()> showPermissionPrimer;
        std::function<void()> hideOverlayFromButton;
        std::function<void(const Notification &)> handleToolFocusRequested;
        std::function<void(int minutes)> snoozeCounter;
        std::function<void()> cancelCounterSnooze;
        std::function<void()> showCounterHiddenHint;
        std::function<void(const CoachPreviewRequest &)> playCoachPreview;
        // The home-row coach's hooks into the overlay (launch step 24), and its records written
        // with everything else at quit.
        std::function<void()> setUpHomeRowCoach;
        std::function<void()> saveHomeRowCoach;
        // The overlay's frame origin (none without an overlay) and the pointer, both in screen
        // coordinates with y upwards; an origin set here is remembered as the user's.
        std::function<std::optional<QPointF>()> overlayOrigin;
        std::function<void(QPointF)> setOverlayOrigin;
        std::function<QPointF()> mouseLocation;
        // The field tracker learns that the user placed the overlay by hand.
        std::function<void()> noteManualReposition;
        // The field tracker places the overlay for the front application again.
        std::function<void()> reapplyPlacementForFrontApp;
        // The quit order's stops: practice hub, key listener and field tracker.
        std::function<void()> stopForQuit;
        std::function<void()> quitApplication;
    };

    AppDelegate(const Services &services, Neighbours neighbours, QObject *parent = nullptr);
    ~AppDelegate() override;

    // The launch order; `arguments` are the launch arguments without the program's name.
    void applicationDidFinishLaunching(const QStringList &arguments);
    // The quit order, once: the listener stopped, then everything saved.
    void applicationWillTerminate();
    // Settings, all-day statistics and practice record written now and waited for.
    void saveEverything();
    // A later launch asked this one to come forward.
    void handleActivation(const QStringList &arguments);
    // Another application took the focus: an exercise under way returns to the chooser.
    void applicationDidResignActive();

    AppState &appState() { return *m_appState; }
    StatusBar *statusBar() const { return m_statusBar.get(); }
    bool updaterStarted() const { return m_updaterStarted; }
    bool isTerminating() const { return m_isTerminating; }
    // Hidden by a policy; hidden by the user. Every show or hide decision reads and writes them.
    bool isAutoHidden = false;
    bool dismissedByUser = false;
    // The overlay members its set-up and visibility policy share.
    OverlayDelegateState overlayState;

    // The tray icon with its menu (launch step 2).
    void setupStatusBar();
    // A new menu for the current language and chord, then the cancel-snooze entry.
    void rebuildStatusMenu();
    void setupSystemVisibility();
    void setupLoginItem();
    void registerCommandObservers();
    // The settings panel's header moves the overlay (launch step 23).
    void registerOverlayDragObservers();
    void setUpCoachPreview();
    void checkForUpdates() override;
    void openSettings() override;

    // StatusMenuHost.
    ToggleHotkey toggleHotkey() const override;
    bool counterWindowEnabled() const override;
    bool isSnoozed() const override;
    QString snoozeRemainingText() const override;
    bool hasCompletedOnboarding() const override;
    bool onboardingOffersResume() const override;
    void toggleOverlay() override;
    void toggleCounterWindow() override;
    void openPracticeHub() override;
    void openArcade() override;
    void openSushi() override;
    void snoozeOverlay(int minutes) override;
    void cancelSnooze() override;
    void showOnboarding() override;
    void quit() override;

    // Tells the user something: on the console, and through the desktop's notices once they
    // are set; through the tray's balloon when no notice service takes it, or when none is set.
    void notifyUser(const QString &text);
    // `show` shows a notice, and runs `unshown` when no service took it.
    using DesktopNotices = std::function<void(const QString &text, std::function<void()> unshown)>;
    void setDesktopNotices(DesktopNotices show) { m_desktopNotices = std::move(show); }
    // The settings file could not be read; it was kept at `where` and the settings start
    // from their defaults.
    void notifySettingsFileSetAside(const QString &where);
    // The settings file cannot be written, for `reason`.
    void notifySettingsWriteFailed(const QString &reason);

private:
    template<class... Args, class F> static void call(const F &hook, Args &&...args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
    }

    // Shows `text` in the tray's balloon; false when no tray shows balloons.
    bool showInTray(const QString &text);
    // Runs `action` (if any) `seconds` later on the main queue, unless the delegate is gone.
    void later(double seconds, const std::function<void()> &action);
    // Shows the permission primer when a permission is missing, once the Accessibility check
    // has answered; asks again a moment later until it has.
    void offerPermissionPrimer();

    Services m_services;
    Neighbours m_neighbours;
    std::unique_ptr<AppState> m_appState;
    std::unique_ptr<StatusBar> m_statusBar;
    DesktopNotices m_desktopNotices;
    std::unique_ptr<SystemVisibility> m_systemVisibility;
    std::unique_ptr<LoginItemSwitch> m_loginItem;
    bool m_updaterStarted = false;
    bool m_isTerminating = false;
    bool m_settingsLoaded = false;
    WorkItem m_themeWork;
    // Where the overlay and the pointer were when the settings panel's drag began.
    std::optional<QPointF> m_dragStartOverlayOrigin;
    std::optional<QPointF> m_dragStartMouseLocation;
    SubscriptionBag m_cancellables;
    Subscription m_loginFailure;
    // Delayed actions check it and do nothing once the delegate is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
