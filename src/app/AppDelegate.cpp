#include "app/AppDelegate.h"

#include "model/app/CommandNotifications.h"
#include "model/app/LoginItemSwitch.h"
#include "model/app/SystemVisibility.h"
#include "model/app/UpdateStatus.h"
#include "model/core/Log.h"
#include "model/core/SafeFile.h"
#include "model/keymodel/L10n.h"
#include "platform/ports/Appearance.h"
#include "platform/ports/DistributedNotifications.h"
#include "platform/ports/SystemPermissions.h"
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

AppDelegate::AppDelegate(const Services &services, Neighbours neighbours, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_neighbours(std::move(neighbours))
    , m_appState(std::make_unique<AppState>(services.appState))
{
    m_themeWork = WorkItem(services.appState.scheduler, [this] { m_appState->applyThemeMode(); });
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching(const QStringList &arguments)
{
    // 1. There is no Dock here: the policy has nothing to show.
    setupStatusBar(); // 2
    call(m_neighbours.setupOverlayWindow); // 3
    call(m_neighbours.setupKeyboardListener); // 4
    m_appState->loadSettings(); // 5
    m_settingsLoaded = true;
    call(m_neighbours.afterSettingsLoaded);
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
    m_cancellables += m_appState->appLanguage.publisher().dropFirst().removeDuplicates().sink(
        [this](const AppLanguage &) {
            m_services.appState.scheduler.post([this] {
                if (m_statusBar)
                    rebuildStatusMenu();
                retranslateAllWidgets();
            });
        });

    call(m_neighbours.setupOverlayPolicies); // 10-12
    m_appState->refreshPermissions(); // 13
    call(m_neighbours.setupSystemObservers); // 14-16
    // 17. A desktop theme switch reaches the keyboard a moment later.
    m_cancellables
        += m_services.appState.appearance.onChange([this] { m_themeWork.schedule(0.1); });
    m_appState->applyThemeMode(); // 18
    m_appState->rebuildHotkeyMapping();
    call(m_neighbours.setupSettingsPanel); // 19
    setupLoginItem();
    // 20. A new display mode changes the overlay's size: the tracker places it again.
    m_cancellables += m_appState->currentMode.publisher().removeDuplicates().dropFirst().sink(
        [this](const DisplayMode &) { later(0.35, m_neighbours.reapplyPlacementForFrontApp); });
    registerCommandObservers(); // 21
    call(m_neighbours.setupOverlayObservers); // 20, 22
    registerOverlayDragObservers(); // 23
    call(m_neighbours.setUpHomeRowCoach); // 24
    setUpCoachPreview();
    if (arguments.contains(QStringLiteral("--onboarding"))) // 25
        call(m_neighbours.showOnboarding);
    else
        call(m_neighbours.showOnboardingIfNeeded);
    // 26. A user past the tour who still lacks a permission is told how to grant it.
    if (!overlayState.isPresentingOnboarding && m_appState->hasCompletedOnboarding())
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
        call(m_neighbours.showPermissionPrimer);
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
    call(m_neighbours.stopForQuit);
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
    call(m_neighbours.saveHomeRowCoach);
}

void AppDelegate::handleActivation(const QStringList &arguments)
{
    if (arguments.contains(QStringLiteral("--onboarding")))
        showOnboarding();
    else
        call(m_neighbours.reopen);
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
    return m_appState->toggleHotkey();
}

bool AppDelegate::counterWindowEnabled() const
{
    return m_appState->counterWindowEnabled();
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
    return m_appState->hasCompletedOnboarding();
}

bool AppDelegate::onboardingOffersResume() const
{
    return m_appState->onboardingJourney.shouldOfferResume();
}

void AppDelegate::toggleOverlay()
{
    call(m_neighbours.performToggleOverlay);
}

void AppDelegate::toggleCounterWindow()
{
    // The counter's hint names this item as the way back from a snooze: it ends the snooze and
    // leaves the counter on.
    if (m_appState->counterSnoozedUntil()) {
        m_appState->counterWindowEnabled = true;
        call(m_neighbours.cancelCounterSnooze);
        m_appState->saveSettingsDebounced();
        return;
    }
    m_appState->counterWindowEnabled = !m_appState->counterWindowEnabled();
    m_appState->saveSettingsDebounced();
}

void AppDelegate::openPracticeHub()
{
    call(m_neighbours.openPracticeHub, HubExercise::chooser);
}

void AppDelegate::openArcade()
{
    call(m_neighbours.openPracticeHub, HubExercise::arcade);
}

void AppDelegate::openSushi()
{
    call(m_neighbours.openPracticeHub, HubExercise::sushi);
}

void AppDelegate::snoozeOverlay(int minutes)
{
    call(m_neighbours.snoozeOverlay, minutes);
    if (m_statusBar)
        m_statusBar->updateSnoozeMenuState();
}

void AppDelegate::cancelSnooze()
{
    call(m_neighbours.cancelSnooze);
    if (m_statusBar)
        m_statusBar->updateSnoozeMenuState();
}

void AppDelegate::openSettings()
{
    m_appState->overlayVisible = true;
    isAutoHidden = false;
    dismissedByUser = false;
    overlayState.autoHideWorkItem.cancel();
    call(m_neighbours.summonOverlayForSettings);
    m_appState->showSettingsPanel = true;
}

void AppDelegate::showOnboarding()
{
    call(m_neighbours.showOnboarding);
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
    call(m_neighbours.quitApplication);
}

// --- Dock, tray and login item ---

void AppDelegate::setupSystemVisibility()
{
    m_systemVisibility = std::make_unique<SystemVisibility>(m_services.appState.scheduler);
    m_systemVisibility->setup(m_appState->showInDock, m_appState->showInMenuBar,
        {
            // No Dock here: the setting is kept and stored only, and the tray stays.
            {},
            [this](bool visible) {
                if (m_statusBar)
                    m_statusBar->setVisible(visible);
            },
            [this] { m_appState->saveSettingsDebounced(); },
        });
}

void AppDelegate::setupLoginItem()
{
    m_loginItem
        = std::make_unique<LoginItemSwitch>(m_services.loginItem, m_services.appState.scheduler);
    m_loginFailure = m_loginItem->failed.connect([this](const QString &reason) {
        notifyUser(withText(L10n::shared().string(QStringLiteral("loginItem.failed")), reason));
    });
    m_loginItem->setup(m_appState->launchAtLogin, [this] { m_appState->saveSettingsDebounced(); });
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
        call(m_neighbours.reloadOverlay);
    });
    on(C::openSettingsRequested, [this](const Notification &) { openSettings(); });
    on(C::checkForUpdatesRequested, [this](const Notification &) { checkForUpdates(); });
    on(C::replayOnboarding, [this](const Notification &) { showOnboarding(); });
    on(C::permissionPrimerRequested,
        [this](const Notification &) { call(m_neighbours.showPermissionPrimer); });
    on(C::hideOverlayRequested,
        [this](const Notification &) { call(m_neighbours.hideOverlayFromButton); });
    on(C::toolFocusRequested,
        [this](const Notification &n) { call(m_neighbours.handleToolFocusRequested, n); });
    on(C::snoozeOverlayRequested,
        [this](const Notification &n) { snoozeOverlay(C::snoozeMinutes(n)); });
    on(C::cancelSnoozeRequested, [this](const Notification &) { cancelSnooze(); });
    on(C::practiceHubRequested, [this](const Notification &n) {
        call(m_neighbours.openPracticeHub, C::requestedExercise(n));
    });
    on(C::snoozeCounterRequested,
        [this](const Notification &n) { call(m_neighbours.snoozeCounter, C::snoozeMinutes(n)); });
    on(C::cancelCounterSnoozeRequested,
        [this](const Notification &) { call(m_neighbours.cancelCounterSnooze); });
    on(C::disableCounterRequested, [this](const Notification &) {
        m_appState->counterWindowEnabled = false;
        m_appState->saveSettingsDebounced();
        call(m_neighbours.showCounterHiddenHint);
    });
}

void AppDelegate::registerOverlayDragObservers()
{
    using C = CommandNotifications;
    NotificationCenter &center = m_services.notificationCenter;
    m_cancellables += center.observe(C::overlayDragBegan, [this](const Notification &) {
        m_dragStartOverlayOrigin
            = m_neighbours.overlayOrigin ? m_neighbours.overlayOrigin() : std::nullopt;
        m_dragStartMouseLocation = m_neighbours.mouseLocation
            ? std::optional<QPointF>(m_neighbours.mouseLocation())
            : std::nullopt;
        m_appState->isDraggingOverlay = true;
    });
    m_cancellables += center.observe(C::overlayDragChanged, [this](const Notification &) {
        if (!m_dragStartOverlayOrigin || !m_dragStartMouseLocation || !m_neighbours.mouseLocation
            || !m_neighbours.overlayOrigin || !m_neighbours.overlayOrigin())
            return;
        // Where the pointer took it, even partly off screen.
        call(m_neighbours.setOverlayOrigin,
            *m_dragStartOverlayOrigin + (m_neighbours.mouseLocation() - *m_dragStartMouseLocation));
    });
    m_cancellables += center.observe(C::overlayDragEnded, [this](const Notification &) {
        const bool moved = m_dragStartOverlayOrigin.has_value();
        m_dragStartOverlayOrigin.reset();
        m_dragStartMouseLocation.reset();
        m_appState->isDraggingOverlay = false;
        if (moved) {
            m_appState->saveSettings();
            call(m_neighbours.noteManualReposition);
        }
    });
}

void AppDelegate::setUpCoachPreview()
{
    // The coach's own gate is not consulted: a preview always plays.
    m_cancellables += m_services.distributedNotifications.observe(
        CoachPreviewRequest::notificationName, [this](const QVariant &object) {
            call(m_neighbours.playCoachPreview, CoachPreviewRequest::fromObject(object));
        });
}

} // namespace fingora
