#include "model/input/KeyRouter.h"

#include "model/app/LiveKeyWrites.h"
#include "model/input/KeyboardListener.h"
#include "model/input/SecureInputMonitor.h"

#include <QSet>
#include <QTextBoundaryFinder>

namespace fingora {

namespace {

constexpr double slowRepeatGap = 0.13; // a press later than this after the previous is slow
constexpr double relightDelay = 0.11; // the dark moment between two slow presses of a key
constexpr double meterIdleDelay = 10.0; // the meters stop this long after the last key
constexpr double counterCheckGap = 3.0; // at most one counter screen check per this

bool isOneCharacter(const QString &text)
{
    if (text.isEmpty())
        return false;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    return graphemes.toNextBoundary() == text.size();
}

} // namespace

KeyRouter::KeyRouter(Scheduler &mainQueue, LiveKeyState &live, KeyRoutingContext &context)
    : m_main(mainQueue)
    , m_live(live)
    , m_context(context)
    , m_lifetime(std::make_shared<Lifetime>(Lifetime {this}))
    , m_meterIdleWork(mainQueue, [this] {
        if (m_context.typingTestInProgress())
            noteMeterActivity(); // another 10 s while the timed test counts down or runs
        else
            m_context.setMetersTicking(false);
    })
{
    // The meters start live; with no key at all they go still like 10 s after the last one.
    if (m_context.metersTicking())
        m_meterIdleWork.schedule(meterIdleDelay);
}

KeyRouter::~KeyRouter()
{
    m_lifetime.reset(); // a relight still pending finds the router gone
}

void KeyRouter::handleKeyEvent(const KeyEvent &event)
{
    const bool movesFocus = m_monitor && SecureInputMonitor::movesFocus(event.keyCode);
    if (m_monitor)
        m_monitor->keyArriving();
    // A key typed under secure input, or before a lock can be ruled out, leaves no trace, unless
    // the check under way lets it through.
    if (keysHeldBack())
        holdBack(event);
    else
        route(event);
    // Told after the key itself is judged: it went to the element focused before it.
    if (movesFocus)
        m_monitor->focusMayMove();
}

void KeyRouter::holdBack(const KeyEvent &event)
{
    if (!m_monitor || m_context.secureInputLocked() || !m_monitor->mayHoldKeys()) {
        m_waiting.clear();
        return;
    }
    if (m_waitingEpoch != m_monitor->heldKeysEpoch()) {
        m_waiting.clear();
        m_waitingEpoch = m_monitor->heldKeysEpoch();
    }
    if (m_waiting.size() < maxWaitingKeys)
        m_waiting.push_back(event);
}

void KeyRouter::releaseHeldKeys()
{
    std::vector<KeyEvent> waiting;
    waiting.swap(m_waiting);
    if (!m_monitor || m_waitingEpoch != m_monitor->heldKeysEpoch() || keysHeldBack())
        return;
    for (const KeyEvent &event : waiting) {
        if (keysHeldBack())
            return; // a routed key began a new wait: the rest were typed before it
        route(event);
    }
}

void KeyRouter::route(const KeyEvent &event)
{
    const Date now = m_main.now();
    if (!m_context.isPresentingOnboarding() && m_context.inputMonitoringGranted()
        && m_context.accessibilityGranted() && !m_context.hasCompletedOnboarding()
        && isOneCharacter(event.characters) && !event.isAutorepeat)
        m_context.noteOnboardingActiveUse(now);

    ++m_clickVisibilityGeneration;
    const QString name = event.normalizedKey();
    m_context.noteKeyForToolInference(name, m_live.activeModifiers());
    m_context.noteFlowForAdaptiveVisibility(event);

    // Key feedback: a slow second press of the key still lit goes dark for a moment first.
    m_feedbackTimer.cancel();
    const bool longGap
        = !m_lastEventTime || event.timestamp.timeIntervalSince(*m_lastEventTime) > slowRepeatGap;
    m_lastEventTime = event.timestamp;
    const auto &lit = m_live.lastKeyEvent();
    if (m_live.showFeedback() && lit && lit->physicalKey() == event.physicalKey() && longGap) {
        m_live.showFeedback = false;
        std::weak_ptr<Lifetime> weak = m_lifetime;
        m_main.startTimer(relightDelay, [weak, event] {
            auto alive = weak.lock();
            if (!alive)
                return;
            KeyRouter &router = *alive->router;
            if (router.keysHeldBack())
                return; // a lock that began in the dark moment keeps the key dark
            const auto &last = router.m_live.lastKeyEvent();
            if (last && last->id != event.id && router.m_live.showFeedback())
                return; // a newer key is lit by now
            router.startFeedback(event);
        });
    } else {
        startFeedback(event);
    }
    // The user waits for this frame alone: coach, statistics, meters and the typing bar follow.
    m_context.showKeyFeedbackNow();

    if (m_context.homeRowCoachEnabled() && !m_context.hubOpen() && !m_context.arcadeActive()
        && !m_context.onboardingWindowVisible())
        m_context.homeRowCoachHandle(event);

    if (!event.isAutorepeat)
        routeToPractice(event);

    noteMeterActivity();

    if (m_context.counterWindowEnabled() && m_context.counterFollowField() && !m_context.hubOpen()
        && now.timeIntervalSince(m_lastCounterFollowCheck) > counterCheckGap) {
        m_lastCounterFollowCheck = now;
        m_context.moveCounterToFocusedFieldScreen();
    }

    if (m_listener) {
        const bool left = m_listener->leftShiftHeld();
        if (m_context.leftShiftHeld() != left)
            m_context.setLeftShiftHeld(left);
        const bool right = m_listener->rightShiftHeld();
        if (m_context.rightShiftHeld() != right)
            m_context.setRightShiftHeld(right);
    }

    // Echoed as text only where a password field would have been seen.
    if (m_context.typingBarMode() != TypingBarMode::off && (!m_monitor || m_monitor->mayEchoKeys()))
        m_context.appendToTypingBar(event);

    if (name == QLatin1String("SPACE") && event.modifiers.contains(KeyModifiers::command)) {
        m_context.handleSpotlightDodge();
        return;
    }
    if (name == QLatin1String("ESCAPE")) {
        // A dialog of the panel closes on its own Escape and leaves the panel open.
        if (m_context.showSettingsPanel()) {
            if (!m_context.keyWentToSettingsDialog(event))
                m_context.setShowSettingsPanel(false);
        } else if (m_context.isDodgingSpotlight())
            m_context.restoreFromSpotlightDodge();
        else
            m_context.hideOverlayWithFade(true);
        return;
    }
    if (name == QLatin1String("RETURN")) {
        m_context.restoreFromSpotlightDodge();
        if (!event.modifiers.contains(KeyModifiers::shift)) {
            handleReturnHide();
            return;
        }
    }

    if (m_context.followActiveTextField())
        m_context.updateCaretPosition();
    m_context.noteTypingActivityForAutoHide(event);
}

bool KeyRouter::keysHeldBack() const
{
    return m_context.secureInputLocked() || (m_monitor && m_monitor->holdsKeys());
}

void KeyRouter::routeToPractice(const KeyEvent &event)
{
    const bool escape = event.normalizedKey() == QLatin1String("ESCAPE");
    switch (m_context.hubExercise()) {
    case HubExercise::chooser:
        if (m_context.arcadeActive()) {
            m_context.arcadeHandle(event);
        } else {
            const int units = m_context.recordKeyPress(event, m_main.now());
            if (units >= 1)
                m_context.registerStroke(
                    units, event.normalizedKey() == QLatin1String("BACKSPACE"));
        }
        break;
    case HubExercise::ladder:
        if (escape) {
            if (!m_context.ladderOnMap()) {
                m_context.practiceCancelSkipTest();
                m_context.setLadderOnMap(true);
            } else {
                backToChooser();
            }
        } else if (!m_context.ladderOnMap()) {
            m_context.practiceHandle(event);
        }
        break;
    case HubExercise::adaptive:
        if (escape)
            backToChooser();
        else
            m_context.adaptiveHandle(event);
        break;
    case HubExercise::arcade:
        m_context.arcadeHandle(event);
        break;
    case HubExercise::sushi:
        m_context.sushiHandle(event);
        break;
    case HubExercise::fixedText:
        m_context.fixedTextHandle(event);
        break;
    case HubExercise::timed:
        m_context.typingTestHandle(event);
        break;
    case HubExercise::insights:
        if (escape)
            backToChooser();
        break;
    }
}

void KeyRouter::backToChooser()
{
    m_context.showExerciseChooser();
}

void KeyRouter::startFeedback(const KeyEvent &event)
{
    fingora::startFeedback(
        m_live, m_feedbackTimer, m_main, event, m_context.effectiveFeedbackDuration());
}

void KeyRouter::noteMeterActivity()
{
    if (!m_context.metersTicking())
        m_context.setMetersTicking(true);
    m_meterIdleWork.schedule(meterIdleDelay);
}

void KeyRouter::handleReturnHide()
{
    if (m_context.isPresentingOnboarding())
        return;
    if (!m_context.autoHideWhenIdle()
        && !(m_context.hasFieldTracker() && m_context.trackerRestoresRoomOnEnter()
            && m_context.trackerHasShrunkWindows()))
        return;
    if (!m_context.overlayVisible() || m_context.editMode() || m_context.showSettingsPanel())
        return;
    if (m_context.hasFieldTracker() && m_context.trackerRestoresRoomOnEnter())
        m_context.restoreRoomAfterDismissal();
    if (m_context.isAutoHidden())
        return;
    m_context.cancelAutoHide();
    m_context.setAutoHidden(true);
    m_context.fadeOutAndHide(0.26);
}

bool KeyRouter::isTextProducingKey(const KeyEvent &event)
{
    if (event.modifiers.contains(KeyModifiers::command))
        return false;
    static const QSet<QString> notText {
        QStringLiteral("RETURN"),
        QStringLiteral("TAB"),
        QStringLiteral("ESCAPE"),
        QStringLiteral("BACKSPACE"),
        QStringLiteral("SPACE"),
        QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),
        QStringLiteral("UP"),
        QStringLiteral("DOWN"),
        QStringLiteral("SHIFT_L"),
        QStringLiteral("SHIFT_R"),
        QStringLiteral("CONTROL_L"),
        QStringLiteral("CONTROL_R"),
        QStringLiteral("OPTION_L"),
        QStringLiteral("OPTION_R"),
        QStringLiteral("COMMAND_L"),
        QStringLiteral("COMMAND_R"),
        QStringLiteral("FN"),
        QStringLiteral("CAPSLOCK"),
        QStringLiteral("F1"),
        QStringLiteral("F2"),
        QStringLiteral("F3"),
        QStringLiteral("F4"),
        QStringLiteral("F5"),
        QStringLiteral("F6"),
        QStringLiteral("F7"),
        QStringLiteral("F8"),
        QStringLiteral("F9"),
        QStringLiteral("F10"),
        QStringLiteral("F11"),
        QStringLiteral("F12"),
    };
    return !notText.contains(event.normalizedKey());
}

std::optional<std::uint16_t> KeyRouter::toolKeyCode(const QString &name)
{
    if (name == QLatin1String("A"))
        return 0;
    if (name == QLatin1String("B"))
        return 11;
    if (name == QLatin1String("P"))
        return 35;
    if (name == QLatin1String("V"))
        return 9;
    return std::nullopt;
}

} // namespace fingora
