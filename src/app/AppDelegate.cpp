#include "app/AppDelegate.h"

#include "app/ProgramSteps.h"
#include "model/app/CommandNotifications.h"
#include "model/app/LoginItemSwitch.h"
#include "model/app/SystemVisibility.h"
#include "model/app/UpdateStatus.h"
#include "model/counter/CounterSettings.h"
#include "model/counter/SpeedCounter.h"
#include "model/hands/CoachCommands.h"
#include "model/hub/PracticeHub.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlayControl.h"
#include "model/overlay/OverlayFieldTracker.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/settings/GeneralSettings.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "model/shortcuts/ToolFocus.h"
#include "model/tour/Tour.h"
#include "model/tour/TourSettings.h"
#include "platform/ports/Appearance.h"
#include "platform/ports/DistributedNotifications.h"
#include "platform/ports/SystemPermissions.h"
#include "runtime/Log.h"
#include "runtime/SafeFile.h"
#include "ui/app/FeedUpdater.h"
#include "ui/app/StatusBar.h"
#include "ui/kit/Retranslation.h"

#include <QSystemTrayIcon>

#include <cstdio>

namespace fingora {

namespace {

QString withText(QString format, const QString &argument)
{
    for (const char *placeholder : {"%1$@", "%@"}) {
        const qsizetype at = format.indexOf(QLatin1String(placeholder));
        if (at >= 0)
            return format.replace(at, qsizetype(qstrlen(placeholder)), argument);
    }
    return format;
}

} // namespace

AppDelegate::AppDelegate(const Services &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_appState(std::make_unique<AppState>(services.appState))
{
    m_themeWork = WorkItem(services.appState.scheduler, [this] { m_appState->applyThemeMode(); });
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::join(const Neighbours &neighbours)
{
    Q_ASSERT(!m_neighbours);
    m_neighbours.emplace(neighbours);
}

const AppDelegate::Neighbours &AppDelegate::neighbours() const
{
    Q_ASSERT(m_neighbours);
    return *m_neighbours;
}

void AppDelegate::applicationDidFinishLaunching(const QStringList &arguments)
{
    // 1. There is no Dock here: the policy has nothing to show.
    setupStatusBar(); // 2
    neighbours().program.setupOverlayWindow(); // 3
    neighbours().program.setupKeyboardListener(); // 4
    m_appState->loadSettings(); // 5
    m_settingsLoaded = true;
    neighbours().program.afterSettingsLoaded();
    if (m_services.updater) { // 6
        if (const auto error = m_services.updater->startUpdater())
            consoleLine(QStringLiteral("Sparkle startet ikke: ") + *error);
        else
            m_updaterStarted = true;
    }
    m_appState->hoverTipsArmed = true; // 7
    setupSystemVisibility(); // 8

    // 9. The first language set after launch rebuilds the menu even when it is the same one.
    // Every open window shows the new texts at once.
    Published<AppLanguage> &language = m_appState->generalSettings().appLanguage;
    m_cancellables
        += language.publisher().dropFirst().removeDuplicates().sink([this](const AppLanguage &) {
               m_services.appState.scheduler.post([this] {
                   if (m_statusBar)
                       rebuildStatusMenu();
                   retranslateAllWidgets();
               });
           });

    neighbours().program.setupOverlayPolicies(); // 10-12
    m_appState->refreshPermissions(); // 13
    neighbours().program.setupSystemObservers(); // 14-16
    // 17. A desktop theme switch reaches the keyboard a moment later.
    m_cancellables
        += m_services.appState.appearance.onChange([this] { m_themeWork.schedule(0.1); });
    m_appState->applyThemeMode(); // 18
    m_appState->rebuildHotkeyMapping();
    neighbours().program.setupSettingsPanel(); // 19
    setupLoginItem();
    // 20. A new display mode changes the overlay's size: the tracker places it again.
    Published<DisplayMode> &mode = m_appState->overlaySettings().currentMode;
    m_cancellables
        += mode.publisher().removeDuplicates().dropFirst().sink([this](const DisplayMode &) {
               later(0.35, [this] { neighbours().placement.reapplyPlacementForFrontApp(); });
           });
    registerCommandObservers(); // 21
    neighbours().program.setupOverlayObservers(); // 20, 22
    registerOverlayDragObservers(); // 23
    neighbours().program.setUpHomeRowCoach(); // 24
    setUpCoachPreview();
    if (arguments.contains(QStringLiteral("--onboarding"))) // 25
        neighbours().tour.showOnboarding();
    else
        neighbours().tour.showOnboardingIfNeeded();
    // 26. A user past the tour who still lacks a permission is told how to grant it.
    if (!neighbours().tour.isPresenting() && m_appState->tourSettings().hasCompletedOnboarding())
        later(0.5, [this] { offerPermissionPrimer(); });
}

void AppDelegate::offerPermissionPrimer()
{
    // The desktop's first Accessibility check may still be out: "not granted" then only means
    // "no answer yet", and the primer would hide the keyboard for nothing.
    m_appState->refreshPermissions();
    if (!m_services.appState.permissions.accessibilityAnswered()) {
        later(0.25, [this] { offerPermissionPrimer(); });
        return;
    }
    if (!m_appState->inputMonitoringGranted() || !m_appState->accessibilityGranted())
        neighbours().program.showPermissionPrimer();
}

void AppDelegate::later(double seconds, const std::function<void()> &action)
{
    if (!action)
        return;
    std::weak_ptr<int> alive = m_alive;
    m_services.appState.scheduler.startTimer(seconds, [alive, action] {
        if (alive.lock())
            action();
    });
}

void AppDelegate::applicationDidResignActive()
{
    if (m_appState->hubExercise() != HubExercise::chooser)
        m_appState->hubExercise = HubExercise::chooser;
}

void AppDelegate::applicationWillTerminate()
{
    if (m_isTerminating)
        return;
    m_isTerminating = true;
    neighbours().program.stopForQuit();
    saveEverything();
}

void AppDelegate::saveEverything()
{
    // Until the launch has read the settings the state holds the defaults: writing them would
    // replace the user's file (the display can go away, or a signal come, that early).
    if (!m_settingsLoaded)
        return;
    // A termination signal's time limit lets this finish: what it writes is the user's session.
    const SafeFile::SaveUnderWay saving;
    m_appState->saveSettings();
    // The presses and exercises counted since the records' last periodic saves.
    m_appState->statistics.saveNow();
    if (m_appState->practiceStats) {
        m_appState->practiceStats->save();
        m_appState->practiceStats->drainPersistQueue();
    }
    neighbours().coach.saveNow();
}

void AppDelegate::handleActivation(const QStringList &arguments)
{
    if (arguments.contains(QStringLiteral("--onboarding")))
        showOnboarding();
    else
        neighbours().overlay.summon();
}

// --- Status item and menu ---

void AppDelegate::setupStatusBar()
{
    m_statusBar = std::make_unique<StatusBar>(*this);
    if (!StatusBar::isTrayAvailable()) {
        std::fprintf(stderr,
            "Fingora: no system tray is running, so its tray icon and menu cannot be shown yet.\n"
            "The icon appears once a tray starts; until then, start Fingora again to bring it "
            "forward.\n");
    }
    m_statusBar->setupStatusBar();
}

void AppDelegate::rebuildStatusMenu()
{
    if (m_statusBar)
        m_statusBar->rebuildMenu();
}

void AppDelegate::notifyUser(const QString &text)
{
    if (m_desktopNotices) {
        consoleLine(text);
        std::weak_ptr<int> alive = m_alive;
        m_desktopNotices(text, [this, alive, text] {
            if (alive.lock())
                showInTray(text);
        });
        return;
    }
    if (!showInTray(text))
        consoleLine(text);
}

bool AppDelegate::showInTray(const QString &text)
{
    QSystemTrayIcon *tray = m_statusBar ? m_statusBar->trayIcon() : nullptr;
    if (!tray || !tray->isVisible() || !StatusBar::isTrayAvailable()
        || !QSystemTrayIcon::supportsMessages())
        return false;
    tray->showMessage(QStringLiteral("Fingora"), text);
    return true;
}

void AppDelegate::notifySettingsFileSetAside(const QString &where)
{
    notifyUser(L10n::shared().format(QStringLiteral("settingsFile.setAside"), {where}));
}

void AppDelegate::notifySettingsWriteFailed(const QString &reason)
{
    notifyUser(L10n::shared().format(QStringLiteral("settingsFile.writeFailed"), {reason}));
}

ToggleHotkey AppDelegate::toggleHotkey() const
{
    return m_appState->shortcutSettings().toggleHotkey();
}

bool AppDelegate::counterWindowEnabled() const
{
    return m_appState->counterSettings().counterWindowEnabled();
}

bool AppDelegate::isSnoozed() const
{
    return m_appState->isSnoozed();
}

QString AppDelegate::snoozeRemainingText() const
{
    return m_appState->snoozeRemainingText();
}

bool AppDelegate::hasCompletedOnboarding() const
{
    return m_appState->tourSettings().hasCompletedOnboarding();
}

bool AppDelegate::onboardingOffersResume() const
{
    return m_appState->onboardingJourney.shouldOfferResume();
}

void AppDelegate::toggleOverlay()
{
    neighbours().overlay.toggle(false);
}

void AppDelegate::toggleCounterWindow()
{
    // The counter's hint names this item as the way back from a snooze: it ends the snooze and
    // leaves the counter on.
    if (m_appState->counterSettings().counterSnoozedUntil()) {
        m_appState->counterSettings().counterWindowEnabled = true;
        neighbours().counter.cancelSnooze();
        m_appState->saveSettingsDebounced();
        return;
    }
    m_appState->counterSettings().counterWindowEnabled
        = !m_appState->counterSettings().counterWindowEnabled();
    m_appState->saveSettingsDebounced();
}

void AppDelegate::openPracticeHub()
{
    neighbours().hub.open(HubExercise::chooser);
}

void AppDelegate::openArcade()
{
    neighbours().hub.open(HubExercise::arcade);
}

void AppDelegate::openSushi()
{
    neighbours().hub.open(HubExercise::sushi);
}

void AppDelegate::snoozeOverlay(int minutes)
{
    neighbours().overlay.snooze(minutes);
    if (m_statusBar)
        m_statusBar->updateSnoozeMenuState();
}

void AppDelegate::cancelSnooze()
{
    neighbours().overlay.cancelSnooze();
    if (m_statusBar)
        m_statusBar->updateSnoozeMenuState();
}

void AppDelegate::openSettings()
{
    m_appState->overlaySettings().overlayVisible = true;
    neighbours().overlay.showForSettings();
    m_appState->showSettingsPanel = true;
}

void AppDelegate::showOnboarding()
{
    neighbours().tour.showOnboarding();
}

void AppDelegate::checkForUpdates()
{
    if (m_services.updater) {
        // A failure to start is dropped here; the check below then does nothing.
        if (!m_updaterStarted && !m_services.updater->startUpdater().has_value())
            m_updaterStarted = true;
        m_services.updater->checkForUpdates();
    }
    if (!m_services.updateStatus.isDevBuild())
        m_services.updateStatus.refresh();
}

void AppDelegate::quit()
{
    neighbours().program.quitApplication();
}

// --- Dock, tray and login item ---

void AppDelegate::setupSystemVisibility()
{
    m_systemVisibility = std::make_unique<SystemVisibility>(m_services.appState.scheduler);
    m_systemVisibility->setup(m_appState->generalSettings().showInDock,
        m_appState->generalSettings().showInMenuBar,
        static_cast<SystemVisibility::Effects &>(*this));
}

// No Dock here: its setting is kept and stored only, and the tray stays.
bool AppDelegate::hasDock() const
{
    return false;
}

void AppDelegate::setShowsDockIcon(bool) { }

void AppDelegate::setStatusItemVisible(bool visible)
{
    if (m_statusBar)
        m_statusBar->setVisible(visible);
}

void AppDelegate::saveSettingsDebounced()
{
    m_appState->saveSettingsDebounced();
}

void AppDelegate::setupLoginItem()
{
    m_loginItem
        = std::make_unique<LoginItemSwitch>(m_services.loginItem, m_services.appState.scheduler);
    m_loginFailure = m_loginItem->failed.connect([this](const QString &reason) {
        notifyUser(withText(L10n::shared().string(QStringLiteral("loginItem.failed")), reason));
    });
    m_loginItem->setup(m_appState->generalSettings().launchAtLogin,
        [this] { m_appState->saveSettingsDebounced(); });
}

// --- Command notifications ---

void AppDelegate::registerCommandObservers()
{
    using C = CommandNotifications;
    NotificationCenter &center = m_services.notificationCenter;
    const auto on
        = [this, &center](const QString &name, std::function<void(const Notification &)> fn) {
              m_cancellables += center.observe(name, std::move(fn));
          };
    on(C::reloadOverlay, [this](const Notification &) {
        m_appState->showSettingsPanel = false;
        neighbours().program.reloadOverlay();
    });
    on(C::openSettingsRequested, [this](const Notification &) { openSettings(); });
    on(C::checkForUpdatesRequested, [this](const Notification &) { checkForUpdates(); });
    on(C::replayOnboarding, [this](const Notification &) { showOnboarding(); });
    on(C::permissionPrimerRequested,
        [this](const Notification &) { neighbours().program.showPermissionPrimer(); });
    on(C::hideOverlayRequested,
        [this](const Notification &) { neighbours().overlay.hideFromButton(); });
    on(C::toolFocusRequested,
        [this](const Notification &n) { neighbours().toolFocus.handleToolFocusRequested(n); });
    on(C::snoozeOverlayRequested,
        [this](const Notification &n) { snoozeOverlay(C::snoozeMinutes(n)); });
    on(C::cancelSnoozeRequested, [this](const Notification &) { cancelSnooze(); });
    on(C::practiceHubRequested,
        [this](const Notification &n) { neighbours().hub.open(C::requestedExercise(n)); });
    on(C::snoozeCounterRequested,
        [this](const Notification &n) { neighbours().counter.snooze(C::snoozeMinutes(n)); });
    on(C::cancelCounterSnoozeRequested,
        [this](const Notification &) { neighbours().counter.cancelSnooze(); });
    on(C::disableCounterRequested, [this](const Notification &) {
        m_appState->counterSettings().counterWindowEnabled = false;
        m_appState->saveSettingsDebounced();
        neighbours().counter.showHiddenHint();
    });
}

void AppDelegate::registerOverlayDragObservers()
{
    using C = CommandNotifications;
    NotificationCenter &center = m_services.notificationCenter;
    m_cancellables += center.observe(C::overlayDragBegan, [this](const Notification &) {
        const OverlayPanel *panel = neighbours().overlay.panel();
        m_dragStartOverlayOrigin
            = panel ? std::optional<QPointF>(panel->frame().topLeft()) : std::nullopt;
        m_dragStartMouseLocation = neighbours().program.mouseLocation();
        m_appState->isDraggingOverlay = true;
    });
    m_cancellables += center.observe(C::overlayDragChanged, [this](const Notification &) {
        OverlayPanel *panel = neighbours().overlay.panel();
        const std::optional<QPointF> mouse = neighbours().program.mouseLocation();
        if (!m_dragStartOverlayOrigin || !m_dragStartMouseLocation || !panel || !mouse)
            return;
        // Where the pointer took it, even partly off screen.
        panel->setFrameOrigin(*m_dragStartOverlayOrigin + (*mouse - *m_dragStartMouseLocation));
    });
    m_cancellables += center.observe(C::overlayDragEnded, [this](const Notification &) {
        const bool moved = m_dragStartOverlayOrigin.has_value();
        m_dragStartOverlayOrigin.reset();
        m_dragStartMouseLocation.reset();
        m_appState->isDraggingOverlay = false;
        if (moved) {
            m_appState->saveSettings();
            OverlayFieldTracker &placement = neighbours().placement;
            placement.setUserDidManuallyReposition(true);
            placement.clearPendingClick();
        }
    });
}

void AppDelegate::setUpCoachPreview()
{
    // The coach's own gate is not consulted: a preview always plays.
    m_cancellables += m_services.distributedNotifications.observe(
        CoachPreviewRequest::notificationName, [this](const QVariant &object) {
            neighbours().coach.playPreview(CoachPreviewRequest::fromObject(object));
        });
}

} // namespace fingora
