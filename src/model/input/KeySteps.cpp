#include "model/input/KeySteps.h"

#include "model/app/AppState.h"
#include "model/counter/CounterSettings.h"
#include "model/counter/SpeedCounter.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/hub/PracticeHub.h"
#include "model/input/InputSettings.h"
#include "model/overlay/OverlayFieldTracker.h"
#include "model/overlay/OverlayKeys.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/practice/PracticeEngines.h"
#include "model/tour/Tour.h"
#include "model/tour/TourSettings.h"

#include <QTextBoundaryFinder>

namespace fingora {

namespace {

bool isOneCharacter(const QString &text)
{
    if (text.isEmpty())
        return false;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    return graphemes.toNextBoundary() == text.size();
}

} // namespace

TourActivityStep::TourActivityStep(const AppState &state, Tour &tour)
    : m_state(state)
    , m_tour(tour)
{ }

KeyConsumer::Next TourActivityStep::takeKey(const RoutedKey &key)
{
    if (!m_tour.isPresenting() && m_state.inputMonitoringGranted() && m_state.accessibilityGranted()
        && !m_state.tourSettings().hasCompletedOnboarding() && isOneCharacter(key.event.characters)
        && !key.event.isAutorepeat)
        m_tour.noteActiveUse(key.now);
    return Next::goOn;
}

ToolInferenceStep::ToolInferenceStep(AppState &state)
    : m_state(state)
{ }

KeyConsumer::Next ToolInferenceStep::takeKey(const RoutedKey &key)
{
    m_state.noteKeyForToolInference(key.event.normalizedKey(), m_state.live.activeModifiers());
    return Next::goOn;
}

CoachStep::CoachStep(const AppState &state, const Tour &tour, KeyConsumer &coach)
    : m_state(state)
    , m_tour(tour)
    , m_coach(coach)
{ }

KeyConsumer::Next CoachStep::takeKey(const RoutedKey &key)
{
    if (m_state.handsAndCoachSettings().homeRowCoachEnabled() && !m_state.hubOpen()
        && !m_state.arcadeActive() && !m_tour.isWindowVisible())
        m_coach.takeKey(key);
    return Next::goOn;
}

PracticeStep::PracticeStep(AppState &state, PracticeEngines &engines, PracticeHub &hub)
    : m_state(state)
    , m_engines(engines)
    , m_hub(hub)
{ }

KeyConsumer::Next PracticeStep::takeKey(const RoutedKey &key)
{
    const KeyEvent &event = key.event;
    if (event.isAutorepeat)
        return Next::goOn;
    const bool escape = event.normalizedKey() == QLatin1String("ESCAPE");
    switch (m_state.hubExercise()) {
    case HubExercise::chooser:
        if (m_state.arcadeActive()) {
            m_engines.arcadeHandle(event);
        } else {
            const int units = m_engines.recordKeyPress(event, key.now);
            if (units >= 1)
                m_engines.registerStroke(
                    units, event.normalizedKey() == QLatin1String("BACKSPACE"));
        }
        break;
    case HubExercise::ladder:
        if (escape) {
            if (!m_state.ladderOnMap()) {
                m_engines.practiceCancelSkipTest();
                m_state.ladderOnMap = true;
            } else {
                m_hub.showChooser();
            }
        } else if (!m_state.ladderOnMap()) {
            m_engines.practiceHandle(event);
        }
        break;
    case HubExercise::adaptive:
        if (escape)
            m_hub.showChooser();
        else
            m_engines.adaptiveHandle(event);
        break;
    case HubExercise::arcade:
        m_engines.arcadeHandle(event);
        break;
    case HubExercise::sushi:
        m_engines.sushiHandle(event);
        break;
    case HubExercise::fixedText:
        m_engines.fixedTextHandle(event);
        break;
    case HubExercise::timed:
        m_engines.typingTestHandle(event);
        break;
    case HubExercise::insights:
        if (escape)
            m_hub.showChooser();
        break;
    }
    return Next::goOn;
}

CounterFollowStep::CounterFollowStep(const AppState &state, SpeedCounter &counter)
    : m_state(state)
    , m_counter(counter)
{ }

KeyConsumer::Next CounterFollowStep::takeKey(const RoutedKey &key)
{
    if (m_state.counterSettings().counterWindowEnabled()
        && m_state.counterSettings().counterFollowField() && !m_state.hubOpen()
        && key.now.timeIntervalSince(m_lastCheck) > checkGap) {
        m_lastCheck = key.now;
        m_counter.moveToFocusedFieldScreen();
    }
    return Next::goOn;
}

TypingBarStep::TypingBarStep(AppState &state)
    : m_state(state)
{ }

KeyConsumer::Next TypingBarStep::takeKey(const RoutedKey &key)
{
    if (m_state.inputSettings().typingBarMode() != TypingBarMode::off && key.mayEcho)
        m_state.appendToTypingBar(key.event);
    return Next::goOn;
}

CommandKeysStep::CommandKeysStep(
    AppState &state, OverlayKeys &overlay, OverlayFieldTracker &placement, const Tour &tour)
    : m_state(state)
    , m_overlay(overlay)
    , m_placement(placement)
    , m_tour(tour)
{ }

KeyConsumer::Next CommandKeysStep::takeKey(const RoutedKey &key)
{
    const KeyEvent &event = key.event;
    const QString name = event.normalizedKey();
    if (name == QLatin1String("SPACE") && event.modifiers.contains(KeyModifiers::command)) {
        m_overlay.handleSpotlightDodge();
        return Next::stop;
    }
    if (name == QLatin1String("ESCAPE")) {
        // A dialog of the panel closes on its own Escape and leaves the panel open.
        if (m_state.showSettingsPanel()) {
            if (!m_state.settingsDialogKeys.tookKey(event.timestamp))
                m_state.showSettingsPanel = false;
        } else if (m_overlay.isDodgingSpotlight())
            m_overlay.restoreFromSpotlightDodge();
        else
            m_overlay.hideOverlayWithFade(true);
        return Next::stop;
    }
    if (name == QLatin1String("RETURN")) {
        m_overlay.restoreFromSpotlightDodge();
        if (!event.modifiers.contains(KeyModifiers::shift)) {
            handleReturnHide();
            return Next::stop;
        }
    }
    return Next::goOn;
}

void CommandKeysStep::handleReturnHide()
{
    if (m_tour.isPresenting())
        return;
    // Without a field tracker it has no shrunk window and gives back no room.
    const bool restoresRoom = m_state.placementSettings().makeRoomRestoreOnEnter();
    if (!m_state.overlaySettings().autoHideWhenIdle()
        && !(restoresRoom && m_placement.hasShrunkWindows()))
        return;
    if (!m_state.overlaySettings().overlayVisible() || m_state.editMode()
        || m_state.showSettingsPanel())
        return;
    if (restoresRoom)
        m_placement.restoreRoomAfterDismissal();
    if (m_overlay.isAutoHidden())
        return;
    m_overlay.hideForReturn();
}

CaretStep::CaretStep(const AppState &state, OverlayFieldTracker &placement)
    : m_state(state)
    , m_placement(placement)
{ }

KeyConsumer::Next CaretStep::takeKey(const RoutedKey &)
{
    if (m_state.placementSettings().followActiveTextField())
        m_placement.updateCaretPosition();
    return Next::goOn;
}

KeySteps::KeySteps(AppState &state, Tour &tour, OverlayKeys &overlay,
    OverlayFieldTracker &placement, KeyConsumer &homeRowCoach, PracticeEngines &engines,
    PracticeHub &hub, SpeedCounter &speedCounter)
    : tourActivity(state, tour)
    , toolInference(state)
    , coach(state, tour, homeRowCoach)
    , practice(state, engines, hub)
    , counter(state, speedCounter)
    , typingBar(state)
    , commandKeys(state, overlay, placement, tour)
    , caret(state, placement)
{ }

} // namespace fingora
