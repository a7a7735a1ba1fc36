#include "app/Program.h"

#include <QTimer>

#include "app/PlacementBackends.h"
#include "app/TourHost.h"
#include "model/core/PanelPosition.h"
#include "model/counter/CounterHintController.h"
#include "model/counter/CounterWindowController.h"
#include "model/hands/HomeRowCoach.h"
#include "model/hub/PracticeHubWindowController.h"
#include "model/keymodel/KeyboardForm.h"
#include "model/keymodel/L10n.h"
#include "model/keymodel/PerformanceProfile.h"
#include "model/overlay/AppStateOverlayLinks.h"
#include "model/overlay/OverlayFieldTracker.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/ScreenCoordinates.h"
#include "model/placement/ActiveFieldTracker.h"
#include "model/placement/ClickVisibility.h"
#include "model/settings/SettingsPanelController.h"
#include "model/shortcuts/ToolKeyPress.h"
#include "platform/ports/ApplicationKeyPress.h"
#include "platform/ports/FrontApplication.h"
#include "platform/ports/KeyboardLayoutSource.h"
#include "platform/ports/SettingsStore.h"
#include "platform/ports/WindowList.h"
#include "ui/app/StatusBar.h"
#include "ui/counter/CounterHintWindow.h"
#include "ui/counter/CounterWindow.h"
#include "ui/hub/HubWindow.h"
#include "ui/overlay/AppExclusionConfirmation.h"
#include "ui/overlay/DimmerWindow.h"
#include "ui/overlay/OverlayWindow.h"
#include "ui/pickers/QuickPickers.h"
#include "ui/primer/PermissionPrimerWindow.h"
#include "ui/settings/SettingsPanelHost.h"
#include "ui/shortcuts/HintWindow.h"
#include "ui/shortcuts/ShortcutPocketWindow.h"
#include "ui/tour/OnboardingView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <chrono>

namespace fingora {

Program::Program(Backends backends, QObject *parent)
    : QObject(parent)
    , m_backends(std::move(backends))
{
    Scheduler &scheduler = m_backends.delegate.appState.scheduler;
    if (m_backends.power && m_backends.motion) {
        m_performance = std::make_shared<PerformanceProfile>(
            *m_backends.power, *m_backends.motion, scheduler);
        PerformanceProfile::install(m_performance);
    }

    // Before the overlay: its hands mode draws the coach's cues.
    m_coach = std::make_unique<HomeRowCoach>(m_backends.delegate.appState.defaults, scheduler);
    HomeRowCoach::install(m_coach.get());

    m_reopenOverlay = WorkItem(scheduler, [this] { setupOverlayWindow(); });
    m_delegate = std::make_unique<AppDelegate>(m_backends.delegate, neighbours());
    AppDelegate &d = *m_delegate;

    OverlayDelegateHooks overlayHooks;
    overlayHooks.isAutoHidden = &d.isAutoHidden;
    overlayHooks.scheduleAutoHide = [this] { m_policy->scheduleAutoHide(); };
    overlayHooks.previewCompactScale = [this](double scale) { m_policy->previewCompactScale(scale); };
    m_dimmer = std::make_unique<DimmerWindowController>(m_backends.panelWindows);
    QuickPickers::setWindowSystem(&m_backends.panelWindows);
    overlayHooks.setDimmerOnClose = [this](std::function<void()> close) {
        m_dimmer->onClose = std::move(close);
    };
    overlayHooks.dimmerShowOnScreenOfOverlay
        = [this] { m_dimmer->show(m_overlay->overlayWindow()); };
    overlayHooks.dimmerUpdateOnScreenOfOverlay
        = [this] { m_dimmer->update(m_overlay->overlayWindow()); };
    overlayHooks.dimmerHasWindow = [this] { return m_dimmer->window() != nullptr; };
    overlayHooks.dimmerHide = [this] { m_dimmer->hide(); };
    overlayHooks.refreshCounterWindow = [this] { refreshCounterWindow(); };
    overlayHooks.hubDock = [this](const QRectF &overlayFrame, std::optional<QRectF> visible,
                               const PracticeUnit::HubPlace &place) {
        if (m_hub)
            m_hub->dock(overlayFrame, visible, place);
    };
    overlayHooks.hubNeededHeight = [this] {
        return m_hub ? m_hub->neededHeight() : PracticeHubWindowController::panelHeight;
    };
    overlayHooks.positionOnboardingWindow = [this] { m_tour->positionOnboardingWindow(); };
    overlayHooks.hubHide = [this] {
        if (m_hub)
            m_hub->hide();
    };
    if (FieldTrackerPorts *ports = m_backends.tracker) {
        overlayHooks.makeActiveFieldTracker
            = [this, ports](OverlayPanel &panel) -> std::shared_ptr<OverlayFieldTracker> {
            FieldTrackerServices services {m_backends.delegate.appState.scheduler,
                ports->accessibility, ports->windows, ports->workspace, ports->mouse,
                m_backends.delegate.appState.defaults, ports->ownPid};
            return std::make_shared<ActiveFieldTracker>(services, &panel, &appState());
        };
    }
    m_overlay = std::make_unique<OverlaySetup>(overlayStateLinks(d.appState()), d.overlayState,
        std::move(overlayHooks), scheduler, m_backends.panelWindows, m_backends.pointer);

    m_input = std::make_unique<InputSetup>(scheduler, d.appState(), d.overlayState, d.isAutoHidden,
        m_backends.input, inputHooks());
    m_commands = std::make_unique<OverlayCommands>(
        d.appState(), d.overlayState, d.isAutoHidden, d.dismissedByUser, scheduler, commandHooks());
    m_policy = std::make_unique<VisibilityPolicy>(
        d.appState(), d.overlayState, d.isAutoHidden, d.dismissedByUser, scheduler, policyHooks());
    m_shortcuts = std::make_unique<ShortcutOverlayPolicy>(d.appState(), d.overlayState,
        d.isAutoHidden, d.dismissedByUser, scheduler, shortcutHooks());
    m_tour = std::make_unique<TourHost>(TourHost::Services {d, m_backends.delegate.appState,
        m_backends.permissionRequests, [this] { return panel(); },
        [this] { m_policy->scheduleAutoHide(); }, m_backends.revealApplication,
        QCoreApplication::applicationFilePath()});
    // The tour takes the screen for itself, the speed counter included (it floats over every
    // window, the tour's answers too).
    connect(m_tour.get(), &TourHost::presentingChanged, this, [this] { refreshCounterWindow(); });
}

Program::~Program()
{
    QuickPickers::closeAll();
    QuickPickers::setWindowSystem(nullptr);
    m_observers.clear();
    m_primer.reset();
    m_tour.reset();
    m_shortcuts.reset();
    m_pocket.reset();
    m_hub.reset();
    m_settingsPanel.reset();
    m_counter.reset();
    m_counterHint.reset();
    if (m_performance)
        PerformanceProfile::install(nullptr);
}

OverlayFieldTracker *Program::tracker() const
{
    return m_overlay ? m_overlay->delegateSetup().activeFieldTracker().get() : nullptr;
}

OverlayPanel *Program::panel() const
{
    OverlayWindow *window = m_overlay ? m_overlay->overlayWindow() : nullptr;
    return window ? &window->panel() : nullptr;
}

AppDelegate::Neighbours Program::neighbours()
{
    AppDelegate::Neighbours n;
    n.setupOverlayWindow = [this] { setupOverlayWindow(); };
    n.setupKeyboardListener = [this] { setupKeyboardListener(); };
    // The overlay goes to the place the user left it, and a user who switched it off does not
    // get it back at the next launch.
    n.afterSettingsLoaded = [this] {
        m_overlay->settleOverlaySize();
        if (OverlayPanel *p = panel()) {
            // The place the user left it, where the work area still holds most of the keyboard;
            // one kept from a larger screen is brought inside.
            QPointF origin = appState().overlayPosition;
            const QSizeF size = p->frame().size();
            if (const auto visible = p->visibleFrame()) {
                const QRectF seen = QRectF(origin, size).intersected(*visible);
                if (seen.width() * seen.height() < size.width() * size.height() / 2)
                    origin = PanelPosition::clamped(origin, size, *visible);
            }
            p->setFrameOrigin(origin);
        }
        m_overlay->applySavedOverlayVisibility();
        // The window went to the display before the settings were read: its saved size, place
        // and visibility follow at once, not only when the rest of the launch is done.
        if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            if (xcb_connection_t *connection = x11->connection()) // none off screen
                xcb_flush(connection);
        }
    };
    n.setupOverlayPolicies = [this] { setupOverlayPolicies(); };
    n.setupSystemObservers = [this] { setupSystemObservers(); };
    n.reopen = [this] { m_commands->summonOverlay(); };
    n.performToggleOverlay = [this] { m_commands->performToggleOverlay(false); };
    n.summonOverlayForSettings = [this] {
        m_policy->applyManualSummonOverrideIfNeeded();
        if (OverlayPanel *p = panel())
            p->fadeInAndShow(OverlayCommands::summonFadeIn, false);
    };
    n.hideOverlayFromButton = [this] { m_commands->hideOverlayFromButton(); };
    n.snoozeOverlay = [this](int minutes) { m_commands->snoozeOverlay(minutes); };
    n.cancelSnooze = [this] { m_commands->cancelSnooze(); };
    n.snoozeCounter = [this](int minutes) { m_commands->snoozeCounter(minutes); };
    n.cancelCounterSnooze = [this] { m_commands->cancelCounterSnooze(); };
    n.showCounterHiddenHint = [this] { showCounterHiddenHint(); };
    n.setupOverlayObservers = [this] { m_commands->restoreSnoozes(); };
    n.setupSettingsPanel = [this] { setupSettingsPanel(); };
    n.reloadOverlay = [this] { reloadOverlay(); };
    n.overlayOrigin = [this]() -> std::optional<QPointF> {
        if (OverlayPanel *p = panel())
            return p->frame().topLeft();
        return std::nullopt;
    };
    n.setOverlayOrigin = [this](QPointF origin) {
        if (OverlayPanel *p = panel())
            p->setFrameOrigin(origin);
    };
    n.mouseLocation = m_backends.mouseLocation;
    n.noteManualReposition = [this] {
        if (const auto &tracker = m_overlay->delegateSetup().activeFieldTracker()) {
            tracker->setUserDidManuallyReposition(true);
            tracker->clearPendingClick();
        }
    };
    n.reapplyPlacementForFrontApp = [this] {
        if (const auto &tracker = m_overlay->delegateSetup().activeFieldTracker())
            tracker->reapplyPlacementForFrontApp();
    };
    n.openPracticeHub = [this](HubExercise exercise) { openPracticeHub(exercise); };
    n.handleToolFocusRequested
        = [this](const Notification &note) { m_shortcuts->handleToolFocusRequested(note); };
    n.stopForQuit = [this] {
        m_reopenOverlay.cancel();
        if (m_hub)
            m_hub->hide();
        m_input->stopForQuit();
        if (OverlayFieldTracker *t = tracker())
            t->stopForQuit();
    };
    n.setUpHomeRowCoach = [this] { setUpHomeRowCoach(); };
    n.saveHomeRowCoach = [this] { m_coach->saveNow(); };
    n.showOnboarding = [this] { m_tour->showOnboarding(); };
    n.showOnboardingIfNeeded = [this] { m_tour->showOnboardingIfNeeded(); };
    n.showPermissionPrimer = [this] { showPermissionPrimer(); };
    n.playCoachPreview
        = [this](const CoachPreviewRequest &request) { m_coach->playPreview(request); };
    n.quitApplication = [this] {
        if (m_backends.quitApplication)
            m_backends.quitApplication();
    };
    return n;
}

InputSetup::Hooks Program::inputHooks()
{
    InputSetup::Hooks h;
    h.performToggleOverlay = [this](bool fromHotkey) {
        m_commands->performToggleOverlay(fromHotkey);
    };
    h.hideOverlayWithFade = [this](bool showHint) { m_commands->hideOverlayWithFade(showHint); };
    h.showKeyFeedbackNow = [this] { m_overlay->showKeyFeedbackNow(); };
    h.noteFlowForAdaptiveVisibility
        = [this](const KeyEvent &event) { m_policy->noteFlowForAdaptiveVisibility(event); };
    h.noteTypingActivityForAutoHide
        = [this](const KeyEvent &event) { m_policy->noteTypingActivityForAutoHide(event); };
    h.handleClickForAutoHide
        = [this](const MouseClickSnapshot &click) { m_policy->handleClickForAutoHide(click); };
    h.isDodgingSpotlight = [this] { return m_commands->isDodgingSpotlight(); };
    h.handleSpotlightDodge = [this] { m_commands->handleSpotlightDodge(); };
    h.restoreFromSpotlightDodge = [this] { m_commands->restoreFromSpotlightDodge(); };
    h.endSpotlightDodgeForClick = [this] { m_commands->restoreFromSpotlightDodge(); };
    h.fadeOutAndHide = [this](double duration) {
        if (OverlayPanel *p = panel())
            p->fadeOutAndHide(duration);
    };
    h.rebuildStatusMenu = [this] { m_delegate->rebuildStatusMenu(); };
    h.isPresentingOnboarding = [this] { return m_tour->isPresenting(); };
    h.onboardingWindowVisible = [this] {
        const OnboardingView *view = m_tour->view();
        return view && view->isVisible();
    };
    h.noteOnboardingActiveUse = [this](Date now) { appState().onboardingJourney.noteActiveUse(now); };
    h.handleOnboardingSlotChanged = [this](qint64 slot) { m_tour->handleOnboardingSlotChanged(slot); };
    h.showExerciseChooser = [this] {
        if (m_hub)
            m_hub->setExercise(HubExercise::chooser);
    };
    h.arcadeHandle = [this](const KeyEvent &event) { appState().arcade.handle(event); };
    h.sushiHandle = [this](const KeyEvent &event) { appState().sushi.handle(event); };
    h.homeRowCoachHandle = [this](const KeyEvent &event) { m_coach->handle(event); };
    h.updateSnoozeMenuState = [this] {
        if (StatusBar *bar = m_delegate->statusBar())
            bar->updateSnoozeMenuState();
    };
    h.hasFieldTracker = [this] { return tracker() != nullptr; };
    h.trackerRestoresRoomOnEnter = [this] { return appState().makeRoomRestoreOnEnter(); };
    h.trackerHasShrunkWindows = [this] {
        OverlayFieldTracker *t = tracker();
        return t && t->hasShrunkWindows();
    };
    h.restoreRoomAfterDismissal = [this] {
        if (OverlayFieldTracker *t = tracker())
            t->restoreRoomAfterDismissal();
    };
    h.updateCaretPosition = [this] {
        if (OverlayFieldTracker *t = tracker())
            t->updateCaretPosition();
    };
    // The speed counter goes to the display of the field being typed in.
    h.moveCounterToFocusedFieldScreen = [this] {
        const OverlayFieldTracker *t = tracker();
        if (!t || !m_counter)
            return;
        if (const auto screen = t->focusedFieldScreen())
            m_counter->ensureOn(HubScreen {screen->frame, screen->visibleFrame});
    };
    return h;
}

OverlayCommands::Hooks Program::commandHooks()
{
    OverlayCommands::Hooks h;
    h.panel = [this] { return panel(); };
    h.startFeedback = [this](const KeyEvent &event) { m_input->router().startFeedback(event); };
    h.bumpClickVisibilityGeneration = [this] { m_input->router().bumpClickVisibilityGeneration(); };
    h.updateSnoozeMenuState = [this] {
        if (StatusBar *bar = m_delegate->statusBar())
            bar->updateSnoozeMenuState();
    };
    h.scheduleAutoHide = [this] { m_policy->scheduleAutoHide(); };
    h.applyManualSummonOverrideIfNeeded = [this] { m_policy->applyManualSummonOverrideIfNeeded(); };
    h.clearExcludedAppHiding = [this] { m_policy->clearExcludedAppBanner(); };
    h.frontAppExcluded = [this] { return m_policy->frontAppExcludedWithoutOverride(); };
    h.refreshCounterWindow = [this] { refreshCounterWindow(); };
    h.showCounterHiddenHint = [this] { showCounterHiddenHint(); };
    return h;
}

VisibilityPolicy::Hooks Program::policyHooks()
{
    VisibilityPolicy::Hooks h;
    h.panel = [this] { return panel(); };
    h.tracker = [this] { return tracker(); };
    h.programIsActive
        = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
    h.ownWindowContains = [](QPointF pointNS) {
        const QPoint at = ScreenCoordinates::pointNSToAX(pointNS, OverlayWindow::primaryScreenHeight())
                              .toPoint();
        for (const QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->frameGeometry().contains(at))
                return true;
        }
        return false;
    };
    h.primaryScreenHeight = [] { return OverlayWindow::primaryScreenHeight(); };
    h.ownProcessId = [] { return std::int64_t(QCoreApplication::applicationPid()); };
    h.clickVisibilityGeneration
        = [this] { return m_input->router().clickVisibilityGeneration(); };
    h.bumpClickVisibilityGeneration = [this] {
        m_input->router().bumpClickVisibilityGeneration();
        return m_input->router().clickVisibilityGeneration();
    };
    if (FieldTrackerPorts *ports = m_backends.tracker) {
        AccessibilityElements *accessibility = &ports->accessibility;
        const std::int64_t ownPid = ports->ownPid;
        h.classifyClick = [accessibility, ownPid](const MouseClickSnapshot &click) {
            return ClickVisibility::target(click, *accessibility, ownPid, [] {
                using namespace std::chrono;
                return duration<double>(steady_clock::now().time_since_epoch()).count();
            });
        };
    }
    h.confirmExclusion = [this](const QString &name, const RunningApplication &app) {
        std::optional<QRect> overlayFrame;
        if (const OverlayWindow *window = m_overlay->overlayWindow(); window && window->isVisible())
            overlayFrame = window->frameGeometry();
        return AppExclusionConfirmation::confirm(name, QIcon::fromTheme(app.appId), overlayFrame);
    };
    return h;
}

ShortcutOverlayPolicy::Hooks Program::shortcutHooks()
{
    ShortcutOverlayPolicy::Hooks h;
    h.panel = [this] { return panel(); };
    h.frontAppExcluded = [this] { return m_policy->frontAppExcludedWithoutOverride(); };
    h.frontmost = [this]() -> std::optional<RunningApplication> {
        if (const FrontApplication *front = m_backends.input.workspace)
            return front->frontmostApplication();
        return std::nullopt;
    };
    h.lastNonOwnFrontApp = [this] { return m_policy->lastNonOwnFrontApp(); };
    h.isOwnApplication
        = [this](const RunningApplication &app) { return m_policy->isOwnApplication(app); };
    h.iconOf = [](const RunningApplication &app) {
        const QIcon icon = QIcon::fromTheme(app.appId);
        return icon.isNull() ? QImage() : icon.pixmap(64, 64).toImage();
    };
    h.showHint = [this] {
        if (!m_hint)
            m_hint = std::make_unique<HintWindowController>(appState(), m_backends.panelWindows);
        m_hint->show();
    };
    h.hideHint = [this] {
        if (m_hint)
            m_hint->hide();
    };
    h.showPocket = [this] {
        if (!m_pocket) {
            m_pocket = std::make_unique<ShortcutPocketController>(
                ShortcutPocketController::Services {appState(), m_backends.panelWindows,
                    m_backends.delegate.appState.scheduler, m_backends.delegate.appState.layout,
                    m_backends.delegate.notificationCenter, [this] { return frontWindowFrame(); },
                    m_backends.input.workspace});
        }
        if (!m_pocket->panel() && !m_pocket->buildPanel())
            return false;
        m_pocket->positionAtAnchor();
        m_pocket->orderFront();
        m_pocket->startFollow();
        return true;
    };
    h.hidePocket = [this] {
        if (!m_pocket)
            return;
        m_pocket->stopFollow();
        appState().pocketExpanded = false;
        m_pocket->orderOut();
    };
    h.pressToolKey = [this](const RunningApplication &app, const QString &keyName) {
        if (!m_toolKeys && m_backends.keyPress && m_backends.tracker) {
            m_toolKeys = std::make_unique<ToolKeyPress>(m_backends.tracker->windows,
                *m_backends.keyPress, m_backends.delegate.appState.scheduler);
        }
        if (m_toolKeys)
            m_toolKeys->activateAndPress(app.pid, keyName);
    };
    return h;
}

std::optional<QRect> Program::frontWindowFrame() const
{
    const FrontApplication *front = m_backends.input.workspace;
    auto app = front ? front->frontmostApplication() : std::nullopt;
    // A click on one of our own windows (the pocket itself) brings this program to the front on
    // X11; the pocket stays with the application the user works in and never rides on our own
    // windows, which it would follow round the screen.
    const std::int64_t own = QCoreApplication::applicationPid();
    if (app && (app->pid == own || (m_policy && m_policy->isOwnApplication(*app))))
        app = m_policy ? m_policy->lastNonOwnFrontApp() : std::nullopt;
    if (!app || !m_backends.tracker || app->pid <= 0 || app->pid == own)
        return std::nullopt;
    QList<QRect> frames;
    for (const ListedWindow &w : m_backends.tracker->windows.visibleWindows()) {
        if (w.pid == app->pid)
            frames << w.frameAX.toRect();
    }
    return ShortcutPocketController::largestWindow(frames);
}

void Program::openPracticeHub(HubExercise exercise)
{
    if (!m_hub) {
        AppState &state = appState();
        Scheduler &scheduler = m_backends.delegate.appState.scheduler;
        PanelWindowSystem &windows = m_backends.panelWindows;
        m_hub = std::make_unique<PracticeHubWindowController>(state, scheduler,
            [this, &state, &scheduler, &windows]() -> std::unique_ptr<HubPanelSurface> {
                return std::make_unique<HubWindow>(state, *m_hub, scheduler, windows);
            });
        // The hub's screen needs another height: the hub and the keyboard share the screen anew.
        m_hubNeeds = m_hub->neededHeightChanged.connect(
            [this] { m_overlay->delegateSetup().layoutPracticeUnit(); });
    }
    m_hub->show(exercise);
}

void Program::refreshCounterWindow()
{
    AppState &state = appState();
    if (state.counterWindowEnabled() && !state.counterIsSnoozed()
        && !m_delegate->overlayState.isPresentingOnboarding) {
        if (!m_counter) {
            Scheduler &scheduler = m_backends.delegate.appState.scheduler;
            PanelWindowSystem &windows = m_backends.panelWindows;
            NotificationCenter &center = m_backends.delegate.notificationCenter;
            m_counter = std::make_unique<CounterWindowController>(state, scheduler,
                [&state, &center, &windows]() -> std::unique_ptr<CounterPanelSurface> {
                    return std::make_unique<CounterWindow>(state, center, windows);
                });
            m_observers += state.overlayVisible.changes().sink([this](const bool &) {
                QTimer::singleShot(0, this, [this] { keepCounterClear(); });
            });
            m_observers += state.hubOpen.changes().sink([this](const bool &) {
                QTimer::singleShot(0, this, [this] { keepCounterClear(); });
            });
            m_observers += state.showSettingsPanel.changes().sink([this](const bool &) {
                QTimer::singleShot(0, this, [this] { keepCounterClear(); });
            });
        }
        keepCounterClear();
        m_counter->show();
    } else if (m_counter) {
        m_counter->hide();
    }
}

void Program::showCounterHiddenHint()
{
    if (!m_counterHint) {
        PanelWindowSystem &windows = m_backends.panelWindows;
        m_counterHint = std::make_unique<CounterHintController>(
            m_backends.delegate.appState.scheduler,
            [&windows]() -> std::unique_ptr<CounterHintSurface> {
                return std::make_unique<CounterHintWindow>(windows);
            });
    }
    m_counterHint->show(L10n::shared().string(QStringLiteral("counter.hiddenHint")), 5.0);
}

QStringList Program::emptyHooks()
{
    QStringList empty;
    const auto check = [&empty](const char *group, const char *name, bool set) {
        if (!set)
            empty << QLatin1String(group) + QLatin1Char('.') + QLatin1String(name);
    };
    // The launch order and the command notifications.
    const AppDelegate::Neighbours n = neighbours();
    check("launch", "setupOverlayWindow", bool(n.setupOverlayWindow));
    check("launch", "setupKeyboardListener", bool(n.setupKeyboardListener));
    check("launch", "afterSettingsLoaded", bool(n.afterSettingsLoaded));
    check("launch", "setupOverlayPolicies", bool(n.setupOverlayPolicies));
    check("launch", "setupSystemObservers", bool(n.setupSystemObservers));
    check("launch", "setupSettingsPanel", bool(n.setupSettingsPanel));
    check("launch", "setupOverlayObservers", bool(n.setupOverlayObservers));
    check("launch", "showOnboarding", bool(n.showOnboarding));
    check("launch", "showOnboardingIfNeeded", bool(n.showOnboardingIfNeeded));
    check("launch", "reopen", bool(n.reopen));
    check("launch", "performToggleOverlay", bool(n.performToggleOverlay));
    check("launch", "snoozeOverlay", bool(n.snoozeOverlay));
    check("launch", "cancelSnooze", bool(n.cancelSnooze));
    check("launch", "summonOverlayForSettings", bool(n.summonOverlayForSettings));
    check("launch", "openPracticeHub", bool(n.openPracticeHub));
    check("launch", "reloadOverlay", bool(n.reloadOverlay));
    check("launch", "showPermissionPrimer", bool(n.showPermissionPrimer));
    check("launch", "hideOverlayFromButton", bool(n.hideOverlayFromButton));
    check("launch", "handleToolFocusRequested", bool(n.handleToolFocusRequested));
    check("launch", "snoozeCounter", bool(n.snoozeCounter));
    check("launch", "cancelCounterSnooze", bool(n.cancelCounterSnooze));
    check("launch", "showCounterHiddenHint", bool(n.showCounterHiddenHint));
    check("launch", "playCoachPreview", bool(n.playCoachPreview));
    check("launch", "setUpHomeRowCoach", bool(n.setUpHomeRowCoach));
    check("launch", "saveHomeRowCoach", bool(n.saveHomeRowCoach));
    check("launch", "overlayOrigin", bool(n.overlayOrigin));
    check("launch", "setOverlayOrigin", bool(n.setOverlayOrigin));
    check("launch", "mouseLocation", bool(n.mouseLocation));
    check("launch", "noteManualReposition", bool(n.noteManualReposition));
    check("launch", "reapplyPlacementForFrontApp", bool(n.reapplyPlacementForFrontApp));
    check("launch", "stopForQuit", bool(n.stopForQuit));
    check("launch", "quitApplication", bool(n.quitApplication));
    // The key router.
    const InputSetup::Hooks input = inputHooks();
    check("keys", "isPresentingOnboarding", bool(input.isPresentingOnboarding));
    check("keys", "onboardingWindowVisible", bool(input.onboardingWindowVisible));
    check("keys", "noteOnboardingActiveUse", bool(input.noteOnboardingActiveUse));
    check("keys", "handleOnboardingSlotChanged", bool(input.handleOnboardingSlotChanged));
    check("keys", "noteFlowForAdaptiveVisibility", bool(input.noteFlowForAdaptiveVisibility));
    check("keys", "noteTypingActivityForAutoHide", bool(input.noteTypingActivityForAutoHide));
    check("keys", "isDodgingSpotlight", bool(input.isDodgingSpotlight));
    check("keys", "handleSpotlightDodge", bool(input.handleSpotlightDodge));
    check("keys", "restoreFromSpotlightDodge", bool(input.restoreFromSpotlightDodge));
    check("keys", "endSpotlightDodgeForClick", bool(input.endSpotlightDodgeForClick));
    check("keys", "hideOverlayWithFade", bool(input.hideOverlayWithFade));
    check("keys", "fadeOutAndHide", bool(input.fadeOutAndHide));
    check("keys", "handleClickForAutoHide", bool(input.handleClickForAutoHide));
    check("keys", "performToggleOverlay", bool(input.performToggleOverlay));
    check("keys", "showKeyFeedbackNow", bool(input.showKeyFeedbackNow));
    check("keys", "hasFieldTracker", bool(input.hasFieldTracker));
    check("keys", "trackerRestoresRoomOnEnter", bool(input.trackerRestoresRoomOnEnter));
    check("keys", "trackerHasShrunkWindows", bool(input.trackerHasShrunkWindows));
    check("keys", "restoreRoomAfterDismissal", bool(input.restoreRoomAfterDismissal));
    check("keys", "updateCaretPosition", bool(input.updateCaretPosition));
    check("keys", "homeRowCoachHandle", bool(input.homeRowCoachHandle));
    check("keys", "arcadeHandle", bool(input.arcadeHandle));
    check("keys", "sushiHandle", bool(input.sushiHandle));
    check("keys", "showExerciseChooser", bool(input.showExerciseChooser));
    check("keys", "moveCounterToFocusedFieldScreen", bool(input.moveCounterToFocusedFieldScreen));
    check("keys", "rebuildStatusMenu", bool(input.rebuildStatusMenu));
    check("keys", "updateSnoozeMenuState", bool(input.updateSnoozeMenuState));
    const OverlayCommands::Hooks commands = commandHooks();
    check("commands", "panel", bool(commands.panel));
    check("commands", "startFeedback", bool(commands.startFeedback));
    check("commands", "bumpClickVisibilityGeneration", bool(commands.bumpClickVisibilityGeneration));
    check("commands", "scheduleAutoHide", bool(commands.scheduleAutoHide));
    check("commands", "applyManualSummonOverrideIfNeeded", bool(commands.applyManualSummonOverrideIfNeeded));
    check("commands", "clearExcludedAppHiding", bool(commands.clearExcludedAppHiding));
    check("commands", "frontAppExcluded", bool(commands.frontAppExcluded));
    check("commands", "updateSnoozeMenuState", bool(commands.updateSnoozeMenuState));
    check("commands", "refreshCounterWindow", bool(commands.refreshCounterWindow));
    check("commands", "showCounterHiddenHint", bool(commands.showCounterHiddenHint));
    // The click path; clicks are classified only where a field tracker reads the desktop.
    const VisibilityPolicy::Hooks policy = policyHooks();
    check("clicks", "panel", bool(policy.panel));
    check("clicks", "tracker", bool(policy.tracker));
    check("clicks", "programIsActive", bool(policy.programIsActive));
    check("clicks", "ownWindowContains", bool(policy.ownWindowContains));
    check("clicks", "primaryScreenHeight", bool(policy.primaryScreenHeight));
    check("clicks", "ownProcessId", bool(policy.ownProcessId));
    check("clicks", "clickVisibilityGeneration", bool(policy.clickVisibilityGeneration));
    check("clicks", "bumpClickVisibilityGeneration", bool(policy.bumpClickVisibilityGeneration));
    check("clicks", "confirmExclusion", bool(policy.confirmExclusion));
    if (m_backends.tracker)
        check("clicks", "classifyClick", bool(policy.classifyClick));
    return empty;
}

void Program::showPermissionPrimer()
{
    AppState &state = appState();
    if (!m_primer) {
        m_primer = std::make_unique<PermissionPrimerWindowController>(PermissionPrimerView::Services {
            state, m_backends.permissionRequests, m_backends.delegate.appState.scheduler, {}});
        m_primer->onClose = [this] {
            if (!m_primerHidOverlay)
                return;
            m_primerHidOverlay = false;
            OverlayPanel *p = panel();
            if (p && appState().overlayVisible() && !m_delegate->isAutoHidden
                && !m_delegate->dismissedByUser)
                p->fadeInAndShow(VisibilityFades::in, false);
        };
    }
    state.showSettingsPanel = false;
    // A second show while open must not forget that the overlay was there.
    if (!m_primerHidOverlay) {
        OverlayPanel *p = panel();
        m_primerHidOverlay = p && p->isVisible();
        if (m_primerHidOverlay)
            p->orderOut();
    }
    m_primer->show();
}

bool Program::holdsKeys() const
{
    const SecureInputMonitor *monitor = m_input ? m_input->secureInputMonitor() : nullptr;
    return !monitor || monitor->holdsKeys();
}

void Program::setupOverlayWindow()
{
    m_overlay->setupOverlayWindow();
    OverlayDelegateState &overlay = m_delegate->overlayState;
    // A fresh panel starts at full alpha.
    overlay.flowDimmed = false;
    // A new panel tells the hint when it shows again.
    if (m_shortcutsSetUp)
        m_shortcuts->installPanelHooks();
    if (OverlayPanel *p = panel()) {
        if (!appState().overlayVisible() || m_delegate->isAutoHidden)
            p->orderOut();
    }
    m_overlay->hostDisplayModes(appState(), m_backends.delegate.appState.layout);
    // The controls come on the next turn, once the launch order has loaded the settings: the
    // overlay is on screen as early as before.
    QTimer::singleShot(0, m_overlay->overlayWindow(), [this] {
        m_overlay->hostChrome(appState(), m_backends.delegate.notificationCenter,
            m_backends.input.workspace, m_backends.appWorkspace, [this] { return holdsKeys(); });
    });
    if (m_settingsPanel)
        m_settingsPanel->setOverlay(m_overlay->overlayWindow());
    // The speed counter stands beside the keyboard, wherever the keyboard goes.
    m_overlayFrameWatch.clear();
    if (OverlayPanel *p = panel()) {
        m_overlayFrameWatch += p->didMove.connect([this] { keepCounterClear(); });
        m_overlayFrameWatch += p->didResize.connect([this] { keepCounterClear(); });
    }
}

void Program::keepCounterClear()
{
    if (!m_counter)
        return;
    const AppState &s = appState();
    // The keyboard first: where nothing else fits, the counter still leaves it whole. The hub
    // stands above the counter, so its controls stay in reach either way.
    std::vector<QRectF> areas;
    if (OverlayPanel *p = panel(); p && s.overlayVisible())
        areas.push_back(p->frame());
    if (m_hub && m_hub->panel() && s.hubOpen())
        areas.push_back(m_hub->panel()->frame());
    m_counter->keepClearOf(std::move(areas));
    // The settings window stands over the counter while it is open, as the hub does: where the
    // screen has no room for all three, the counter gives way to the window being worked in.
    if (CounterPanelSurface *counter = m_counter->panel())
        counter->setStackingLevel(s.showSettingsPanel() ? SettingsPanelController::overlayLevelOpen
                                                        : CounterWindow::stackingLevel);
}

void Program::reloadOverlay()
{
    if (m_settingsPanel)
        m_settingsPanel->setOverlay(nullptr);
    m_overlay->closeOverlayWindow();
    m_reopenOverlay.schedule(0.1);
}

void Program::setupSettingsPanel()
{
    if (m_settingsPanel)
        return;
    const AppDelegate::Services &d = m_backends.delegate;
    m_settingsPanel = std::make_unique<SettingsPanelHost>(SettingsPanelHost::Services {appState(),
        d.appState.scheduler, d.notificationCenter, m_backends.panelWindows, &d.updateStatus,
        m_backends.visibleFrameNear, m_backends.runningApps, m_backends.workspace});
    m_settingsPanel->setOverlay(m_overlay->overlayWindow());
    m_settingsPanel->setup();
}

void Program::setupOverlayPolicies()
{
    m_policy->setupAutoHide();
    m_shortcuts->setupAppShortcutProfiles();
    m_shortcuts->setupShortcutsOnlyMode();
    // In shortcuts-only mode the overlay starts hidden.
    if (appState().shortcutsOnlyMode()) {
        if (OverlayPanel *p = panel())
            p->orderOut();
    }
    if (FrontApplication *front = m_backends.input.workspace) {
        m_policy->setupAppExclusion(*front, m_backends.delegate.notificationCenter);
        m_observers += front->onActivated([this](const std::optional<RunningApplication> &app) {
            m_shortcuts->frontApplicationChanged(app);
        });
    }
    m_shortcuts->setupModifierHoldPopup();
    m_shortcuts->setupHiddenShortcutHint();
    m_shortcutsSetUp = true;
}

void Program::setupSystemObservers()
{
    m_input->setupPermissionPolling();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                appBecameActive();
            else
                m_delegate->applicationDidResignActive();
        });
    m_observers += m_backends.delegate.appState.layout.onChange([this] { keyboardLayoutChanged(); });
}

void Program::setupKeyboardListener()
{
    m_input->setupKeyboardListener();
    updateListenerGeometry(appState().keyboardFormOverride());
    // The value arrives before it is stored.
    m_observers += appState().keyboardFormOverride.changes().sink(
        [this](const qint64 &formOverride) { updateListenerGeometry(formOverride); });
}

void Program::updateListenerGeometry(qint64 formOverride)
{
    KeyboardListener *listener = m_input->keyboardListener();
    if (!listener)
        return;
    const KeyboardForm form = KeyboardForms::effective(
        KeyboardForms::fromOverride(formOverride), m_backends.delegate.appState.layout);
    listener->setAnsiForm(form == KeyboardForm::ansi);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        listener->setPointScale(screen->devicePixelRatio());
}

bool Program::coachCanShow() const
{
    const AppState &s = m_delegate->appState();
    OverlayPanel *p = panel();
    if (!s.homeRowCoachEnabled() || !s.overlayVisible() || m_delegate->isAutoHidden || !p
        || !p->isVisible())
        return false;
    if (s.hubOpen() || s.arcadeActive() || s.shortcutsOnlyMode() || s.editMode() || s.isSnoozed()
        || s.onboardingSpotlightFingers() || m_delegate->overlayState.isPresentingOnboarding)
        return false;
    // An application the user let the overlay back into counts as not excluded.
    return !m_policy->frontAppExcludedWithoutOverride();
}

void Program::setUpHomeRowCoach()
{
    m_coach->canShow = [this] { return coachCanShow(); };
    m_coach->keyCap = [this](const QString &position) {
        const QString label = appState().keyLabels().value(position);
        return label.size() == 1 ? label.toUpper() : QString();
    };
    // A cue brings a dimmed overlay back to full strength, and the idle dimming starts over
    // once it has ended.
    m_coach->onCueStart = [this] { m_policy->undim(); };
    m_coach->onCueEnd = [this] { m_policy->rescheduleFlowDimIfIdle(); };
}

void Program::appBecameActive()
{
    m_input->appBecameActive();
    KeyboardForms::refreshDetected(m_backends.delegate.appState.layout);
    updateListenerGeometry(appState().keyboardFormOverride());
}

void Program::keyboardLayoutChanged()
{
    KeyboardForms::refreshDetected(m_backends.delegate.appState.layout);
    updateListenerGeometry(appState().keyboardFormOverride());
    appState().rebuildHotkeyMapping();
}

void Program::launch(const QStringList &arguments)
{
    m_delegate->applicationDidFinishLaunching(arguments);
}

void Program::terminate()
{
    if (m_terminated)
        return;
    m_terminated = true;
    m_delegate->applicationWillTerminate();
    m_backends.delegate.appState.defaults.flush();
}

void Program::saveForSessionEnd()
{
    if (OverlayFieldTracker *t = tracker())
        t->giveBackRoomNow();
    m_delegate->saveEverything();
    m_backends.delegate.appState.defaults.flush();
}

void Program::handleActivation(const QStringList &arguments)
{
    m_delegate->handleActivation(arguments);
}

} // namespace fingora
