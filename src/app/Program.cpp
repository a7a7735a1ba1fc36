#include "app/Program.h"

#include <QTimer>

#include "app/PlacementBackends.h"
#include "app/TourHost.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/hands/HomeRowCoach.h"
#include "model/hub/PracticeHubWindowController.h"
#include "model/input/KeyRoute.h"
#include "model/input/KeySteps.h"
#include "model/keymodel/KeyboardForm.h"
#include "model/keymodel/PerformanceProfile.h"
#include "model/overlay/OverlayFieldTracker.h"
#include "model/overlay/OverlayPanel.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PanelPosition.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "platform/ports/DesktopSession.h"
#include "platform/ports/FrontApplication.h"
#include "platform/ports/KeyboardLayoutSource.h"
#include "platform/ports/SettingsStore.h"
#include "ui/app/StatusBar.h"
#include "ui/overlay/OverlayWindow.h"
#include "ui/pickers/QuickPickers.h"
#include "ui/primer/PermissionPrimerWindow.h"
#include "ui/settings/SettingsPanelHost.h"
#include "ui/tour/OnboardingView.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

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
    m_delegate = std::make_unique<AppDelegate>(m_backends.delegate);
    AppState &state = m_delegate->appState();

    QuickPickers::setWindowSystem(&m_backends.panelWindows);
    if (FieldTrackerPorts *ports = m_backends.tracker) {
        m_trackers = std::make_unique<ActiveFieldTrackers>(
            *ports, scheduler, m_backends.delegate.appState.defaults, state);
    }
    m_placement = std::make_unique<FieldPlacement>(m_trackers.get());
    m_hub = std::make_unique<PracticeHubHost>(state, scheduler, m_backends.panelWindows);
    // Before the overlay: the toggle chord lights its keys through the router.
    m_router = std::make_unique<KeyRouter>(scheduler, state);
    FieldTrackerPorts *ports = m_backends.tracker;
    m_overlay = std::make_unique<OverlayHost>(
        OverlayHost::Services {state, scheduler, m_backends.panelWindows, m_backends.pointer,
            ports ? &ports->accessibility : nullptr, ports ? ports->ownPid : 0},
        *m_placement, *m_hub, *m_router, *m_router, static_cast<TrayMenu &>(*this));
    m_counter = std::make_unique<CounterHost>(state, scheduler, m_backends.panelWindows,
        m_backends.delegate.notificationCenter, *m_overlay, *m_hub, *m_placement);
    m_shortcuts = std::make_unique<ShortcutsHost>(
        ShortcutsHost::Services {state, scheduler, m_backends.panelWindows,
            m_backends.delegate.appState.layout, m_backends.delegate.notificationCenter,
            m_backends.input.workspace, ports ? &ports->windows : nullptr, m_backends.keyPress},
        *m_overlay);
    m_tour = std::make_unique<TourHost>(TourHost::Services {*m_delegate,
        m_backends.delegate.appState, m_backends.permissionRequests, *m_overlay, m_backends.session,
        QCoreApplication::applicationFilePath()});
    // The tour takes the screen for itself, the speed counter included (it floats over every
    // window, the tour's answers too).
    connect(m_tour.get(), &TourHost::presentingChanged, this, [this] { m_counter->refresh(); });

    m_input = std::make_unique<InputSetup>(scheduler, state, *m_router, *m_overlay,
        static_cast<TrayMenu &>(*this), *m_tour, m_backends.input);
    m_keySteps = std::make_unique<KeySteps>(state, *m_tour, *m_overlay, *m_placement,
        m_coach->keys(), m_hub->engines(), *m_hub, *m_counter);
    KeyRoute {
        .tourActivity = m_keySteps->tourActivity,
        .toolInference = m_keySteps->toolInference,
        .adaptiveFade = m_overlay->adaptiveFade(),
        .keyLight = m_router->lightStep(),
        .keyPaint = m_overlay->keyPaint(),
        .coach = m_keySteps->coach,
        .practice = m_keySteps->practice,
        .meters = m_router->meterStep(),
        .counter = m_keySteps->counter,
        .shiftFlags = m_router->shiftFlagStep(),
        .typingBar = m_keySteps->typingBar,
        .commandKeys = m_keySteps->commandKeys,
        .caret = m_keySteps->caret,
        .autoHide = m_overlay->autoHide(),
    }
        .addTo(*m_router);

    m_delegate->join({static_cast<ProgramSteps &>(*this), *m_overlay, *m_placement, *m_hub,
        *m_counter, *m_tour, m_shortcuts->policy(), *m_coach});
}

Program::~Program()
{
    m_coach->setStage(nullptr);
    QuickPickers::closeAll();
    QuickPickers::setWindowSystem(nullptr);
    // No key is routed from here on.
    m_input.reset();
    m_keySteps.reset();
    m_observers.clear();
    m_primer.reset();
    m_tour.reset();
    m_shortcuts.reset();
    m_hub->release();
    m_settingsPanel.reset();
    m_counter->release();
    if (m_performance)
        PerformanceProfile::install(nullptr);
}

OverlayFieldTracker *Program::tracker() const
{
    return m_placement->current().get();
}

OverlayPanel *Program::panel() const
{
    return m_overlay ? m_overlay->panel() : nullptr;
}

void Program::rebuildStatusMenu()
{
    m_delegate->rebuildStatusMenu();
}

void Program::updateSnoozeMenuState()
{
    if (StatusBar *bar = m_delegate->statusBar())
        bar->updateSnoozeMenuState();
}

// --- The program's own steps, as the delegate calls them ---

// The overlay goes to the place the user left it, and a user who switched it off does not get it
// back at the next launch.
void Program::afterSettingsLoaded()
{
    m_overlay->window().settleOverlaySize();
    if (OverlayPanel *p = panel()) {
        // The place the user left it, where the work area still holds most of the keyboard; one
        // kept from a larger screen is brought inside, and so is one drawn smaller than chosen
        // to fit the work area: as wide or as tall as the work area, it has no place but inside.
        QPointF origin = appState().overlaySettings().overlayPosition;
        const QSizeF size = p->frame().size();
        if (const auto visible = p->visibleFrame()) {
            const QRectF seen = QRectF(origin, size).intersected(*visible);
            const bool fitted
                = appState().shownOverlayScale() < appState().overlaySettings().overlayScale();
            if (fitted || seen.width() * seen.height() < size.width() * size.height() / 2)
                origin = PanelPosition::clamped(origin, size, *visible);
        }
        p->setFrameOrigin(origin);
    }
    m_overlay->window().applySavedOverlayVisibility();
    // The window went to the display before the settings were read: its saved size, place and
    // visibility follow at once, not only when the rest of the launch is done.
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (xcb_connection_t *connection = x11->connection()) // none off screen
            xcb_flush(connection);
    }
}

void Program::setupOverlayObservers()
{
    m_overlay->commands().restoreSnoozes();
    m_counter->restoreSnooze();
}

void Program::stopForQuit()
{
    m_reopenOverlay.cancel();
    m_hub->hide();
    m_input->stopForQuit();
    m_placement->stopForQuit();
}

void Program::quitApplication()
{
    m_backends.session.quitApplication();
}

std::optional<QPointF> Program::mouseLocation() const
{
    return m_backends.session.mouseLocation();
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
            if (p && appState().overlaySettings().overlayVisible()
                && m_overlay->hiding() == OverlayControl::Hiding {})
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
    // The speed counter follows its switch (again for a new window).
    m_counter->followSwitch();
    // A new panel tells the hint when it shows again.
    if (m_shortcutsSetUp)
        m_shortcuts->policy().installPanelHooks();
    if (OverlayPanel *p = panel()) {
        if (!appState().overlaySettings().overlayVisible() || m_overlay->hiding().autoHidden)
            p->orderOut();
    }
    m_overlay->window().hostDisplayModes(appState(), m_backends.delegate.appState.layout);
    // The controls come on the next turn, once the launch order has loaded the settings: the
    // overlay is on screen as early as before.
    QTimer::singleShot(0, m_overlay->overlayWindow(), [this] {
        m_overlay->window().hostChrome(appState(), m_backends.delegate.notificationCenter,
            m_backends.input.workspace, m_backends.appWorkspace, [this] { return holdsKeys(); });
    });
    if (m_settingsPanel)
        m_settingsPanel->setOverlay(m_overlay->overlayWindow());
    // The speed counter stands beside the keyboard, wherever the keyboard goes.
    m_overlayFrameWatch.clear();
    if (OverlayPanel *p = panel()) {
        m_overlayFrameWatch += p->didMove.connect([this] { m_counter->keepClear(); });
        m_overlayFrameWatch += p->didResize.connect([this] { m_counter->keepClear(); });
    }
}

void Program::reloadOverlay()
{
    if (m_settingsPanel)
        m_settingsPanel->setOverlay(nullptr);
    m_overlay->window().closeOverlayWindow();
    m_reopenOverlay.schedule(0.1);
}

void Program::setupSettingsPanel()
{
    if (m_settingsPanel)
        return;
    const AppDelegate::Services &d = m_backends.delegate;
    m_settingsPanel = std::make_unique<SettingsPanelHost>(SettingsPanelHost::Services {appState(),
        d.appState.scheduler, d.notificationCenter, m_backends.panelWindows, &d.updateStatus,
        m_backends.runningApps, m_backends.workspace});
    m_settingsPanel->setOverlay(m_overlay->overlayWindow());
    m_settingsPanel->setup();
}

void Program::setupOverlayPolicies()
{
    m_overlay->policy().setupAutoHide();
    ShortcutOverlayPolicy &shortcuts = m_shortcuts->policy();
    shortcuts.setupAppShortcutProfiles();
    shortcuts.setupShortcutsOnlyMode();
    // In shortcuts-only mode the overlay starts hidden.
    if (appState().shortcutSettings().shortcutsOnlyMode()) {
        if (OverlayPanel *p = panel())
            p->orderOut();
    }
    if (FrontApplication *front = m_backends.input.workspace) {
        m_overlay->policy().setupAppExclusion(*front, m_backends.delegate.notificationCenter);
        m_observers += front->onActivated([this](const std::optional<RunningApplication> &app) {
            m_shortcuts->policy().frontApplicationChanged(app);
        });
    }
    shortcuts.setupModifierHoldPopup();
    shortcuts.setupHiddenShortcutHint();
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
    updateListenerGeometry(appState().keyboardLookSettings().keyboardFormOverride());
    // The value arrives before it is stored.
    m_observers += appState().keyboardLookSettings().keyboardFormOverride.changes().sink(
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
    if (!s.handsAndCoachSettings().homeRowCoachEnabled() || !s.overlaySettings().overlayVisible()
        || m_overlay->hiding().autoHidden || !p || !p->isVisible())
        return false;
    if (s.hubOpen() || s.arcadeActive() || s.shortcutSettings().shortcutsOnlyMode() || s.editMode()
        || s.isSnoozed() || s.onboardingSpotlightFingers() || m_overlay->isPresentingTour())
        return false;
    // An application the user let the overlay back into counts as not excluded.
    return !m_overlay->frontAppExcluded();
}

void Program::setUpHomeRowCoach()
{
    m_coach->setStage(this);
}

QString Program::keyCap(const QString &position) const
{
    const QString label = m_delegate->appState().keyLabels().value(position);
    return label.size() == 1 ? label.toUpper() : QString();
}

// A cue brings a dimmed overlay back to full strength, and the idle dimming starts over once it
// has ended.
void Program::cueStarted()
{
    m_overlay->undim();
}

void Program::cueEnded()
{
    m_overlay->rescheduleFlowDimIfIdle();
}

void Program::appBecameActive()
{
    m_input->appBecameActive();
    KeyboardForms::refreshDetected(m_backends.delegate.appState.layout);
    updateListenerGeometry(appState().keyboardLookSettings().keyboardFormOverride());
}

void Program::keyboardLayoutChanged()
{
    KeyboardForms::refreshDetected(m_backends.delegate.appState.layout);
    updateListenerGeometry(appState().keyboardLookSettings().keyboardFormOverride());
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
    m_placement->giveBackRoomNow();
    m_delegate->saveEverything();
    m_backends.delegate.appState.defaults.flush();
}

void Program::handleActivation(const QStringList &arguments)
{
    m_delegate->handleActivation(arguments);
}

} // namespace fingora
