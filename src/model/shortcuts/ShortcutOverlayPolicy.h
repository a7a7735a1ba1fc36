#pragma once
// The shortcut overlays: the active application profile (kept current from the front
// application while application shortcuts are on), the shortcut pocket's show and delayed hide,
// tool focus (the tool's key pressed in the profile's application), and the three policies that
// let held modifiers drive the overlay: the modifier-hold popup, shortcuts-only mode and the
// hidden-shortcut hint. The overlay, the front application and the program's windows are given
// to it. Main thread.

#include "model/app/NotificationCenter.h"
#include "model/keymodel/ActiveModifiers.h"
#include "model/shortcuts/ToolFocus.h"
#include "platform/ports/RunningApplication.h"
#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"

#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class AppState;
class FrontApplication;
class OverlayControl;
class ShortcutWindows;
class OverlayPanel;
struct AppShortcutProfile;

class ShortcutOverlayPolicy final : public ToolFocus {
public:
    static constexpr double pocketHideDelay = 0.28;
    static constexpr double hintDelay = 0.5;
    static constexpr double popupFadeIn = 0.12;
    static constexpr double popupFadeOut = 0.3;
    static constexpr double contextFadeIn = 0.22;

    // Everything passed in must outlive the policy; `front` may be none (no front application
    // is known).
    ShortcutOverlayPolicy(AppState &state, OverlayControl &overlay, Scheduler &scheduler,
        const FrontApplication *front, ShortcutWindows &windows);
    ~ShortcutOverlayPolicy() override;
    ShortcutOverlayPolicy(const ShortcutOverlayPolicy &) = delete;
    ShortcutOverlayPolicy &operator=(const ShortcutOverlayPolicy &) = delete;

    // --- Profiles, pocket and tool focus
    void setupAppShortcutProfiles();
    // A new front application: its profile becomes the active one while application shortcuts
    // are on (this program's own windows leave it as it is).
    void frontApplicationChanged(const std::optional<RunningApplication> &app);
    void applyPopupContextChange();
    void updateShortcutPocketVisibility();
    // The running application of the profile: the front one, else the last one in front
    // before this program, when it matches the profile.
    std::optional<RunningApplication> currentProfileApp(const AppShortcutProfile &profile) const;
    void handleToolFocusRequested(const Notification &notification) override;
    // The platform key of a tool key name, as the tool keys are known: "A", "B", "P", "V".
    static std::optional<int> toolKeyCode(const QString &keyName);

    // --- Held modifiers
    void setupShortcutsOnlyMode();
    void setupModifierHoldPopup();
    // Also installs the hint's hide on every fade in of the overlay panel; again for a new panel.
    void setupHiddenShortcutHint();
    void installPanelHooks();
    void applyModifierHoldPopup(bool holding, bool anyModifierDown);
    void applyShortcutsOnlyVisibility();
    void evaluateHiddenShortcutHint();

    // A shortcut chord: control, option, command or fn held (Shift alone is not).
    static bool isShortcutChord(ActiveModifiers modifiers);

    bool modifierPopupActive() const { return m_modifierPopupActive; }
    bool shortcutsPopupHeld() const { return m_shortcutsPopupHeld; }
    bool pocketHidePending() const { return m_pocketHideWork.isPending(); }

private:
    OverlayPanel *panel() const;
    bool frontAppExcluded() const;
    // Runs on the next turn of the main queue, unless the policy is gone by then.
    void later(std::function<void()> action);
    void show(double duration);
    void hide(double duration);

    bool isAutoHidden() const;

    AppState &m_state;
    OverlayControl &m_overlay;
    Scheduler &m_scheduler;
    const FrontApplication *m_front;
    ShortcutWindows &m_windows;
    SubscriptionBag m_cancellables;

    WorkItem m_pocketHideWork;
    WorkItem m_hiddenHintWork;
    bool m_modifierPopupActive = false;
    bool m_shortcutsPopupHeld = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
