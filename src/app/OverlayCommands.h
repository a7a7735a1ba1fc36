#pragma once
// The user's direct commands over the overlay, as the application delegate carries them out:
// the toggle from the tray menu and from the global chord, the dismissal by the hide button and
// by Escape, the move out of the way of the desktop's search (Command-Space), the summons of a
// second launch and of the settings command, and the snoozes of the overlay and of the speed
// counter with their expiries. The visibility policy (idle hide, per-application exclusion) is
// reached through hooks; an unset hook does nothing. Main thread.

#include "model/core/Scheduler.h"
#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/ToggleHotkey.h"
#include "model/overlay/OverlayDelegateState.h"

#include <QPointF>
#include <QTimeZone>

#include <functional>
#include <memory>
#include <optional>

namespace fingora {

class AppState;
class OverlayPanel;

class OverlayCommands {
public:
    static constexpr double hotkeyHideDelay = 0.45;
    static constexpr double hotkeyFadeOut = 0.3;
    static constexpr double summonFadeIn = VisibilityFades::in;
    static constexpr double dismissFadeOut = VisibilityFades::quickOut;
    static constexpr double escapeFadeOut = VisibilityFades::slowOut;

    struct Hooks {
        // The panel, once it exists.
        std::function<OverlayPanel *()> panel;
        // Lights a key event's keys for the feedback duration (the key router's feedback).
        std::function<void(const KeyEvent &)> startFeedback;
        // Voids every click decision still being made.
        std::function<void()> bumpClickVisibilityGeneration;
        std::function<void()> scheduleAutoHide;
        std::function<void()> applyManualSummonOverrideIfNeeded;
        // Forgets that the per-application exclusion hid the overlay, and its banner.
        std::function<void()> clearExcludedAppHiding;
        // Whether the frontmost application is one the user excluded.
        std::function<bool()> frontAppExcluded;
        // The tray menu's cancel-snooze entry follows the snooze.
        std::function<void()> updateSnoozeMenuState;
        // The speed counter's window follows its settings and snooze.
        std::function<void()> refreshCounterWindow;
        std::function<void()> showCounterHiddenHint;
    };

    // Everything passed in must outlive this object; `isAutoHidden` and `dismissedByUser` are
    // the delegate's own flags.
    OverlayCommands(AppState &state, OverlayDelegateState &overlay, bool &isAutoHidden,
        bool &dismissedByUser, Scheduler &scheduler, Hooks hooks);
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
    // The program was started again: the overlay comes forward as the user's summon.
    void summonOverlay();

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
    void snoozeCounter(int minutes);
    void cancelCounterSnooze();
    void scheduleCounterSnoozeExpiry();

    // When a snooze of `minutes` taken at `now` ends; "until tomorrow" ends at the next local
    // midnight (in `zone`, or the system's), however long the day is.
    static Date snoozeEnd(Date now, int minutes);
    static Date snoozeEnd(Date now, int minutes, const QTimeZone &zone);
    // The key event that lights the chord's keys on the keyboard.
    static KeyEvent hotkeyFeedbackEvent(ToggleHotkey hotkey, Date now);

private:
    template<class F, class... Args> static void call(const F &hook, Args &&...args)
    {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
    OverlayPanel *panel() const;
    void showAfterSnooze();
    void lightChord();

    AppState &m_state;
    OverlayDelegateState &m_overlay;
    bool &m_isAutoHidden;
    bool &m_dismissedByUser;
    Scheduler &m_scheduler;
    Hooks m_hooks;
    WorkItem m_hotkeyHideWork;
    WorkItem m_snoozeExpiry;
    WorkItem m_counterSnoozeExpiry;
    std::optional<QPointF> m_spotlightDodgeSavedOrigin;
    bool m_isDodgingSpotlight = false;
    // Plain delayed calls check it and do nothing once this object is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
