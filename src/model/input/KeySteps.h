#pragma once
// The steps of the key route that judge for themselves what a key means to the feature they feed
// (through its interface): the tour's activity clock, tool inference, the home-row coach, the
// running exercise or the all-day statistics, the speed counter's screen, the typing bar, the
// Command-Space, Escape and Return shortcuts, and the caret tracker. The settings come from the
// settings state. Main thread.

#include "model/input/KeyConsumer.h"
#include "runtime/Date.h"

#include <optional>

namespace fingora {

class AppState;
class OverlayFieldTracker;
class OverlayKeys;
class PracticeEngines;
class PracticeHub;
class SpeedCounter;
class Tour;

// The tour counts active use: a single typed character (not a repeat) while the tour is away,
// not yet finished and both permissions are granted.
class TourActivityStep final : public KeyConsumer {
public:
    TourActivityStep(const AppState &state, Tour &tour);
    Next takeKey(const RoutedKey &key) override;

private:
    const AppState &m_state;
    Tour &m_tour;
};

// A key typed without modifiers may name the tool in use in the front application.
class ToolInferenceStep final : public KeyConsumer {
public:
    explicit ToolInferenceStep(AppState &state);
    Next takeKey(const RoutedKey &key) override;

private:
    AppState &m_state;
};

// The coach sees every key while it is on, the hub closed, the arcade not running and the tour
// window away.
class CoachStep final : public KeyConsumer {
public:
    CoachStep(const AppState &state, const Tour &tour, KeyConsumer &coach);
    Next takeKey(const RoutedKey &key) override;

private:
    const AppState &m_state;
    const Tour &m_tour;
    KeyConsumer &m_coach;
};

// A key that is no repeat goes where the practice screen sends it: the running exercise, or
// with no exercise the arcade or the all-day statistics (and the quick test). Escape leaves a
// ladder's skip test for the map, and the map, the drill or the insights for the chooser.
class PracticeStep final : public KeyConsumer {
public:
    PracticeStep(AppState &state, PracticeEngines &engines, PracticeHub &hub);
    Next takeKey(const RoutedKey &key) override;

private:
    AppState &m_state;
    PracticeEngines &m_engines;
    PracticeHub &m_hub;
};

// The speed counter goes to the screen being typed on, checked at most every 3 s while it is on,
// follows the field and the hub is closed.
class CounterFollowStep final : public KeyConsumer {
public:
    static constexpr double checkGap = 3.0;

    CounterFollowStep(const AppState &state, SpeedCounter &counter);
    Next takeKey(const RoutedKey &key) override;

private:
    const AppState &m_state;
    SpeedCounter &m_counter;
    Date m_lastCheck = Date::fromSecondsSince1970(-1e12); // the distant past
};

// The typing bar, while it shows, gets every key whose text may be echoed.
class TypingBarStep final : public KeyConsumer {
public:
    explicit TypingBarStep(AppState &state);
    Next takeKey(const RoutedKey &key) override;

private:
    AppState &m_state;
};

// Command-Space moves the overlay out of the search's way; Escape closes the settings (unless it
// went to a dialog of theirs), ends the dodge or dismisses the overlay; Return ends the dodge and, without Shift, dismisses the
// overlay. Each ends the route (Shift-Return goes on).
class CommandKeysStep final : public KeyConsumer {
public:
    CommandKeysStep(
        AppState &state, OverlayKeys &overlay, OverlayFieldTracker &placement, const Tour &tour);
    Next takeKey(const RoutedKey &key) override;
    // Return's dismissal: where the idle hide is on, or where Return gives back the room taken
    // from a window, a shown overlay goes (the room given back first).
    void handleReturnHide();

private:
    AppState &m_state;
    OverlayKeys &m_overlay;
    OverlayFieldTracker &m_placement;
    const Tour &m_tour;
};

// The caret tracker follows every key while the overlay follows the text field.
class CaretStep final : public KeyConsumer {
public:
    CaretStep(const AppState &state, OverlayFieldTracker &placement);
    Next takeKey(const RoutedKey &key) override;

private:
    const AppState &m_state;
    OverlayFieldTracker &m_placement;
};

// All of them, made over the features they feed.
struct KeySteps {
    KeySteps(AppState &state, Tour &tour, OverlayKeys &overlay, OverlayFieldTracker &placement,
        KeyConsumer &homeRowCoach, PracticeEngines &engines, PracticeHub &hub,
        SpeedCounter &speedCounter);

    TourActivityStep tourActivity;
    ToolInferenceStep toolInference;
    CoachStep coach;
    PracticeStep practice;
    CounterFollowStep counter;
    TypingBarStep typingBar;
    CommandKeysStep commandKeys;
    CaretStep caret;
};

} // namespace fingora
