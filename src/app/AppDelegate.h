#pragma once
// The application delegate: owns the settings state, the tray icon and menu, the update
// checks, the login item and the command observers, and runs the launch and quit order. The
// program's own steps, the overlay, the field tracker, the practice hub, the speed counter, the
// tour, tool focus and the coach join through `Neighbours`, each by its typed interface, right
// after the delegate (and its settings state) is made; each is called at its place in the order
// or by the command that belongs to it.

#include "model/app/AppState.h"
#include "model/app/CoachPreviewRequest.h"
#include "model/app/NotificationCenter.h"
#include "model/app/SystemVisibility.h"
#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"
#include "ui/app/StatusMenuHost.h"

#include <QObject>
#include <QPointF>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class CoachCommands;
class DistributedNotifications;
class FeedUpdater;
class LoginItemService;
class LoginItemSwitch;
class OverlayControl;
class OverlayFieldTracker;
class PracticeHub;
class ProgramSteps;
class SpeedCounter;
class StatusBar;
class ToolFocus;
class Tour;
class UpdateStatus;

class AppDelegate : public QObject, public StatusMenuHost, private SystemVisibility::Effects {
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

    // The features the launch and quit order and the commands reach, each through its own
    // interface; every one is needed, so one left out does not compile.
    struct Neighbours {
        ProgramSteps &program;
        OverlayControl &overlay;
        // The field tracker: told of a manual move, and placing the overlay anew.
        OverlayFieldTracker &placement;
        PracticeHub &hub;
        SpeedCounter &counter;
        Tour &tour;
        ToolFocus &toolFocus;
        CoachCommands &coach;
    };

    // The settings state is made here; the features made over it join next.
    explicit AppDelegate(const Services &services, QObject *parent = nullptr);
    ~AppDelegate() override;

    // Once, before the launch and before any command: the neighbours must outlive the delegate
    // (or leave before it with the program that owns both).
    void join(const Neighbours &neighbours);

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
    const Neighbours &neighbours() const;

    // SystemVisibility::Effects: the tray's status item.
    bool hasDock() const override;
    void setShowsDockIcon(bool shown) override;
    void setStatusItemVisible(bool visible) override;
    void saveSettingsDebounced() override;

    // Shows `text` in the tray's balloon; false when no tray shows balloons.
    bool showInTray(const QString &text);
    // Runs `action` (if any) `seconds` later on the main queue, unless the delegate is gone.
    void later(double seconds, const std::function<void()> &action);
    // Shows the permission primer when a permission is missing, once the Accessibility check
    // has answered; asks again a moment later until it has.
    void offerPermissionPrimer();

    Services m_services;
    std::optional<Neighbours> m_neighbours;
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
