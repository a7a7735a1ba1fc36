#include "app/Program.h"

#include "model/hub/PracticeHubWindowController.h"
#include "model/keymodel/KeyboardForm.h"
#include "model/keymodel/PerformanceProfile.h"
#include "model/overlay/AppStateOverlayLinks.h"
#include "model/overlay/OverlayFieldTracker.h"
#include "model/overlay/OverlayPanel.h"
#include "platform/ports/KeyboardLayoutSource.h"
#include "platform/ports/SettingsStore.h"
#include "ui/app/StatusBar.h"
#include "ui/hub/HubWindow.h"
#include "ui/overlay/OverlayWindow.h"

#include <QGuiApplication>
#include <QScreen>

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

    m_reopenOverlay = WorkItem(scheduler, [this] { setupOverlayWindow(); });
    m_delegate = std::make_unique<AppDelegate>(m_backends.delegate, neighbours());
    AppDelegate &d = *m_delegate;

    OverlayDelegateHooks overlayHooks;
    overlayHooks.isAutoHidden = &d.isAutoHidden;
    overlayHooks.hubDock = [this](const QRectF &overlayFrame, std::optional<QRectF> visible) {
        if (m_hub)
            m_hub->dock(overlayFrame, visible);
    };
    overlayHooks.hubHide = [this] {
        if (m_hub)
            m_hub->hide();
    };
    m_overlay = std::make_unique<OverlaySetup>(overlayStateLinks(d.appState()), d.overlayState,
        std::move(overlayHooks), scheduler, m_backends.panelWindows);

    m_input = std::make_unique<InputSetup>(scheduler, d.appState(), d.overlayState, d.isAutoHidden,
        m_backends.input, inputHooks());
    m_commands = std::make_unique<OverlayCommands>(
        d.appState(), d.overlayState, d.isAutoHidden, d.dismissedByUser, scheduler, commandHooks());
}

Program::~Program()
{
    m_observers.clear();
    m_hub.reset();
    if (m_performance)
        PerformanceProfile::install(nullptr);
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
    // A user who switched the overlay off does not get it back at the next launch.
    n.afterSettingsLoaded = [this] { m_overlay->applySavedOverlayVisibility(); };
    n.setupOverlayPolicies = [this] { setupOverlayPolicies(); };
    n.setupSystemObservers = [this] { setupSystemObservers(); };
    n.reopen = [this] { m_commands->summonOverlay(); };
    n.performToggleOverlay = [this] { m_commands->performToggleOverlay(false); };
    n.summonOverlayForSettings = [this] {
        if (OverlayPanel *p = panel())
            p->fadeInAndShow(OverlayCommands::summonFadeIn, false);
    };
    n.hideOverlayFromButton = [this] { m_commands->hideOverlayFromButton(); };
    n.snoozeOverlay = [this](int minutes) { m_commands->snoozeOverlay(minutes); };
    n.cancelSnooze = [this] { m_commands->cancelSnooze(); };
    n.snoozeCounter = [this](int minutes) { m_commands->snoozeCounter(minutes); };
    n.cancelCounterSnooze = [this] { m_commands->cancelCounterSnooze(); };
    n.setupOverlayObservers = [this] { m_commands->restoreSnoozes(); };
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
    n.stopForQuit = [this] {
        m_reopenOverlay.cancel();
        if (m_hub)
            m_hub->hide();
        m_input->stopForQuit();
        if (const auto &tracker = m_overlay->delegateSetup().activeFieldTracker())
            tracker->stop();
    };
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
    h.fadeOutAndHide = [this](double duration) {
        if (OverlayPanel *p = panel())
            p->fadeOutAndHide(duration);
    };
    h.rebuildStatusMenu = [this] { m_delegate->rebuildStatusMenu(); };
    h.showExerciseChooser = [this] {
        if (m_hub)
            m_hub->setExercise(HubExercise::chooser);
    };
    h.arcadeHandle = [this](const KeyEvent &event) { appState().arcade.handle(event); };
    h.sushiHandle = [this](const KeyEvent &event) { appState().sushi.handle(event); };
    h.updateSnoozeMenuState = [this] {
        if (StatusBar *bar = m_delegate->statusBar())
            bar->updateSnoozeMenuState();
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
    return h;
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
    }
    m_hub->show(exercise);
}

void Program::setupOverlayWindow()
{
    m_overlay->setupOverlayWindow();
    m_overlay->hostDisplayModes(appState(), m_backends.delegate.appState.layout);
}

void Program::reloadOverlay()
{
    m_overlay->closeOverlayWindow();
    m_reopenOverlay.schedule(0.1);
}

void Program::setupOverlayPolicies()
{
    // In shortcuts-only mode the overlay starts hidden.
    if (appState().shortcutsOnlyMode()) {
        if (OverlayPanel *p = panel())
            p->orderOut();
    }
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
    m_delegate->saveEverything();
    m_backends.delegate.appState.defaults.flush();
}

void Program::handleActivation(const QStringList &arguments)
{
    m_delegate->handleActivation(arguments);
}

} // namespace fingora
