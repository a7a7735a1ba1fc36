#pragma once
// The user's direct commands over the overlay: the toggle from the tray menu and from the global
// chord, the dismissal by the hide button and by Escape, the move out of the way of the
// desktop's search (Command-Space), the summons of a second launch and of the settings command,
// and the snooze with its expiry. Part of the overlay: it reads and writes the overlay's state
// and its visibility policy; the key router lights the chord's keys, and the tray menu follows
// the snooze. Main thread.

#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/ToggleHotkey.h"
#include "model/overlay/OverlayDelegateState.h"
#include "runtime/Scheduler.h"

#include <QPointF>
#include <QTimeZone>

#include <memory>
#include <optional>

namespace fingora {

class AppState;
class ClickGeneration;
class KeyLight;
class OverlayPanel;
class TrayMenu;
class VisibilityPolicy;

class OverlayCommands {
public:
    static constexpr double hotkeyHideDelay = 0.45;
    static constexpr double hotkeyFadeOut = 0.3;
    static constexpr double summonFadeIn = VisibilityFades::in;
    static constexpr double dismissFadeOut = VisibilityFades::quickOut;
    static constexpr double escapeFadeOut = VisibilityFades::slowOut;
    static constexpr double returnFadeOut = VisibilityFades::quickOut;

    // Everything passed in must outlive this object; `overlay` is the overlay's own state.
    OverlayCommands(AppState &state, OverlayDelegateState &overlay, Scheduler &scheduler,
        VisibilityPolicy &policy, KeyLight &keyLight, ClickGeneration &clicks, TrayMenu &menu);
    ~OverlayCommands();
    OverlayCommands(const OverlayCommands &) = delete;
    OverlayCommands &operator=(const OverlayCommands &) = delete;

    // Switches the overlay off when it shows, else on. From the chord the chord's keys light
    // (unless secure input holds) and the overlay fades out a moment later; from the menu it goes
    // at once.
    void performToggleOverlay(bool fromHotkey);
    // The hide button: closes the settings, then dismisses without the hint.
    void hideOverlayFromButton();
    // A dismissal for the moment (hide button, Escape); the hint shows with Escape.
    void hideOverlayWithFade(bool showHint);
    // Return's dismissal: hidden as by the idle hide, quickly, the pending idle hide cancelled.
    void hideForReturn();
    // The program was started again: the overlay comes forward as the user's summon.
    void summonOverlay();
    // The settings command: the overlay shows again (its switch turned on by the caller), the
    // dismissal and the idle hide forgotten.
    void showForSettings();

    // Command-Space: the overlay moves to the bottom centre of its screen until the search is
    // over (Return, Escape or a click).
    void handleSpotlightDodge();
    void restoreFromSpotlightDodge();
    bool isDodgingSpotlight() const { return m_isDodgingSpotlight; }

    // Snoozes for `minutes` from now; a negative count until the start of the next local day.
    void snoozeOverlay(int minutes);
    void cancelSnooze();
    // Arms the end of a running snooze.
    void scheduleSnoozeExpiry();
    // At launch: a snooze still running keeps the overlay out until its stored end.
    void restoreSnoozes();

    // When a snooze of `minutes` taken at `now` ends; "until tomorrow" ends at the next local
    // midnight (in `zone`, or the system's), however long the day is.
    static Date snoozeEnd(Date now, int minutes);
    static Date snoozeEnd(Date now, int minutes, const QTimeZone &zone);
    // The key event that lights the chord's keys on the keyboard.
    static KeyEvent hotkeyFeedbackEvent(ToggleHotkey hotkey, Date now);

private:
    OverlayPanel *panel() const { return m_overlay.panel; }
    void showAfterSnooze();
    void lightChord();

    AppState &m_state;
    OverlayDelegateState &m_overlay;
    Scheduler &m_scheduler;
    VisibilityPolicy &m_policy;
    KeyLight &m_keyLight;
    ClickGeneration &m_clicks;
    TrayMenu &m_menu;
    WorkItem m_hotkeyHideWork;
    WorkItem m_snoozeExpiry;
    std::optional<QPointF> m_spotlightDodgeSavedOrigin;
    bool m_isDodgingSpotlight = false;
    // Plain delayed calls check it and do nothing once this object is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
