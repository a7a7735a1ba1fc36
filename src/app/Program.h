#pragma once
// The running program put together on the backends it is given (the X11 ones in the program,
// fakes in tests). It makes each feature's owner in the order they need one another: the home-row
// coach, the application delegate with the settings state, the field tracker's placement, the
// practice hub, the key router, the overlay, the speed counter, the shortcut overlays, the tour,
// the key input and the judging steps of the key route. Each owner is handed, when it is made,
// typed references to the interfaces of the others it reaches, and the delegate joins them all
// right after they exist, so a connection left out does not compile. The key route is added to the
// router once, in its fixed order (KeyRoute). The delegate runs the launch and quit order, with the
// program's own steps (ProgramSteps) at their places: the overlay's window, the key listener, the
// overlay's policies, the settings panel, the system observers and the coach's cues. Main thread.

#include "app/AppDelegate.h"
#include "app/CounterHost.h"
#include "app/InputSetup.h"
#include "app/OverlayHost.h"
#include "app/PracticeHubHost.h"
#include "app/ProgramSteps.h"
#include "app/ShortcutsHost.h"
#include "model/app/TrayMenu.h"
#include "model/hands/CoachStage.h"
#include "model/placement/FieldPlacement.h"
#include "runtime/Subscription.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace fingora {

class ActiveFieldTrackers;
class CounterHintController;
class CounterWindowController;
class ApplicationKeyPress;
class DesktopSession;
class DimmerWindowController;
struct FieldTrackerPorts;
class HintWindowController;
struct KeySteps;
class ShortcutPocketController;
class FrontApplication;
class HomeRowCoach;
class MotionPreference;
class PracticeHubWindowController;
class PanelWindowSystem;
class PermissionPrimerWindowController;
class PermissionRequests;
class PerformanceProfile;
class PointerMonitor;
class PowerState;
class RunningApplicationList;
class SettingsPanelHost;
class Workspace;
class TourHost;

class Program : public QObject, private TrayMenu, private ProgramSteps, private CoachStage {
public:
    struct Backends {
        AppDelegate::Services delegate;
        PanelWindowSystem &panelWindows;
        // Where the pointer is, the quit and the program shown in the file manager.
        DesktopSession &session;
        InputSetup::Backends input;
        // Where the performance profile reads power saving and the wish for less motion;
        // either missing: the profile stays the quiet default.
        PowerState *power = nullptr;
        MotionPreference *motion = nullptr;
        // The pointer as the overlay follows it; none: the overlay never knows where it is.
        PointerMonitor *pointer = nullptr;
        // What the field tracker reaches of the desktop; none: no field tracker.
        FieldTrackerPorts *tracker = nullptr;
        // Presses a tool's key in another application; none: tool focus only picks the tool.
        ApplicationKeyPress *keyPress = nullptr;
        // The running and the installed applications, for the settings' add menus; none: the
        // menus offer nothing.
        RunningApplicationList *runningApps = nullptr;
        const Workspace *workspace = nullptr;
        // Names installed applications (the overlay's excluded-app banner); none: the names
        // stored with the exclusions.
        const Workspace *appWorkspace = nullptr;
        // Asks the desktop for a permission and opens its settings; none: the tour and the
        // primer explain but cannot ask.
        PermissionRequests *permissionRequests = nullptr;
    };

    explicit Program(Backends backends, QObject *parent = nullptr);
    ~Program() override;

    // The launch order; `arguments` are the launch arguments without the program's name.
    void launch(const QStringList &arguments);
    // The quit order, once however often it is asked for (quit, signals, logout).
    void terminate();
    // The session is ending: everything is written now, in case the program is not asked to
    // quit before it is stopped.
    void saveForSessionEnd();
    // A later launch of the program asked this one to come forward.
    void handleActivation(const QStringList &arguments);

    // The application became active: permissions read again, the keyboard form detected again.
    void appBecameActive();
    // The layout port reported a new layout or input source.
    void keyboardLayoutChanged();

    AppDelegate &delegate() { return *m_delegate; }
    AppState &appState() { return m_delegate->appState(); }
    OverlayHost &overlay() { return *m_overlay; }
    InputSetup &input() { return *m_input; }
    KeyRouter &router() { return *m_router; }
    OverlayCommands &commands() { return m_overlay->commands(); }
    // The practice hub's controller, made on the first request to open the hub.
    PracticeHubWindowController *practiceHub() const { return m_hub->controller(); }
    void openPracticeHub(HubExercise exercise) { m_hub->open(exercise); }
    // The speed counter's controller, made the first time the counter is to show.
    CounterHost &counterHost() { return *m_counter; }
    CounterWindowController *counter() const { return m_counter->controller(); }
    CounterHintController *counterHint() const { return m_counter->hint(); }
    VisibilityPolicy &visibility() { return m_overlay->policy(); }
    ShortcutOverlayPolicy &shortcuts() { return m_shortcuts->policy(); }
    // The hidden-shortcut hint, made on its first show.
    HintWindowController *hintWindow() const { return m_shortcuts->hint(); }
    // The shortcut pocket, made on its first show.
    ShortcutPocketController *pocket() const { return m_shortcuts->pocket(); }
    DimmerWindowController &dimmer() { return m_overlay->dimmer(); }
    // The front application as the program follows it; none without one.
    FrontApplication *frontApplication() const { return m_backends.input.workspace; }
    HomeRowCoach &coach() { return *m_coach; }
    // The settings panel, once the launch set it up.
    SettingsPanelHost *settingsPanel() const { return m_settingsPanel.get(); }
    // Whether typed keys are held back now (a lock, or the focused field not yet checked).
    bool holdsKeys() const;
    TourHost &tour() { return *m_tour; }
    // The permission primer, made on its first show.
    PermissionPrimerWindowController *permissionPrimer() const { return m_primer.get(); }
    void showPermissionPrimer() override;

private:
    // TrayMenu: the delegate's tray.
    void rebuildStatusMenu() override;
    void updateSnoozeMenuState() override;
    OverlayFieldTracker *tracker() const;
    OverlayPanel *panel() const;

    // ProgramSteps: the delegate's launch and quit order.
    // Creates the panel (again after a reload) in the visibility the policy left: a snoozed,
    // switched-off, auto-hidden or excluded overlay stays hidden.
    void setupOverlayWindow() override;
    void setupKeyboardListener() override;
    void afterSettingsLoaded() override;
    void setupOverlayPolicies() override;
    void setupSystemObservers() override;
    void setupSettingsPanel() override;
    void setupOverlayObservers() override;
    // The coach's cues drawn on the overlay from launch step 24 on.
    void setUpHomeRowCoach() override;
    void stopForQuit() override;
    void quitApplication() override;
    // The settings panel's reload: a fresh overlay a moment after the old one closed.
    void reloadOverlay() override;
    std::optional<QPointF> mouseLocation() const override;

    // Tells the key listener the keyboard form (the override, else the detected form) and the
    // screen's device pixels per point.
    void updateListenerGeometry(qint64 formOverride);

    // CoachStage: the coach's cues on the overlay.
    bool coachCanShow() const override;
    QString keyCap(const QString &position) const override;
    void cueStarted() override;
    void cueEnded() override;

    Backends m_backends;
    std::shared_ptr<PerformanceProfile> m_performance;
    // Declared before the windows that draw its cues, so it outlives them.
    std::unique_ptr<HomeRowCoach> m_coach;
    std::unique_ptr<AppDelegate> m_delegate;
    // Makes the field tracker of each overlay panel; none without the desktop's ports.
    std::unique_ptr<ActiveFieldTrackers> m_trackers;
    std::unique_ptr<FieldPlacement> m_placement;
    std::unique_ptr<PracticeHubHost> m_hub;
    std::unique_ptr<KeyRouter> m_router;
    std::unique_ptr<OverlayHost> m_overlay;
    SubscriptionBag m_overlayFrameWatch;
    std::unique_ptr<CounterHost> m_counter;
    // Goes first: its subscriptions and delayed steps reach everything above.
    std::unique_ptr<ShortcutsHost> m_shortcuts;
    std::unique_ptr<SettingsPanelHost> m_settingsPanel;
    std::unique_ptr<TourHost> m_tour;
    // The route's own steps; the listener that feeds the route goes first.
    std::unique_ptr<KeySteps> m_keySteps;
    std::unique_ptr<InputSetup> m_input;
    std::unique_ptr<PermissionPrimerWindowController> m_primer;
    // The overlay was on screen and went away because the primer opened.
    bool m_primerHidOverlay = false;
    SubscriptionBag m_observers;
    WorkItem m_reopenOverlay;
    bool m_terminated = false;
    bool m_shortcutsSetUp = false;
};

} // namespace fingora
