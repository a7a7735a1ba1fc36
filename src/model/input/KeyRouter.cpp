#include "model/input/KeyRouter.h"

#include "model/app/AppState.h"
#include "model/app/LiveKeyWrites.h"
#include "model/input/KeyRoute.h"
#include "model/input/KeyboardListener.h"
#include "model/input/SecureInputMonitor.h"

#include <QSet>

namespace fingora {

namespace {

constexpr double slowRepeatGap = 0.13; // a press later than this after the previous is slow
constexpr double relightDelay = 0.11; // the dark moment between two slow presses of a key
constexpr double meterIdleDelay = 10.0; // the meters stop this long after the last key

} // namespace

KeyRouter::KeyRouter(Scheduler &mainQueue, AppState &state)
    : m_main(mainQueue)
    , m_state(state)
    , m_lifetime(std::make_shared<Lifetime>(Lifetime {this}))
    , m_meterIdleWork(mainQueue, [this] {
        const auto kind = m_state.typingTest.phase().kind;
        if (kind == TypingTest::Phase::countdown || kind == TypingTest::Phase::running)
            noteMeterActivity(); // another 10 s while the timed test counts down or runs
        else
            m_state.metersTicking = false;
    })
{
    // The meters start live; with no key at all they go still like 10 s after the last one.
    if (m_state.metersTicking())
        m_meterIdleWork.schedule(meterIdleDelay);
}

KeyRouter::~KeyRouter()
{
    m_lifetime.reset(); // a relight still pending finds the router gone
}

void KeyRoute::addTo(KeyRouter &router) const
{
    for (KeyConsumer *step : {&tourActivity, &toolInference, &adaptiveFade, &keyLight, &keyPaint,
             &coach, &practice, &meters, &counter, &shiftFlags, &typingBar, &commandKeys, &caret,
             &autoHide})
        router.add(*step);
}

void KeyRouter::add(KeyConsumer &step)
{
    m_steps.push_back(&step);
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
    if (!m_monitor || m_state.secureInputLock().has_value() || !m_monitor->mayHoldKeys()) {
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
    ++m_clickVisibilityGeneration;
    // Echoed as text only where a password field would have been seen.
    const RoutedKey key {event, m_main.now(), !m_monitor || m_monitor->mayEchoKeys()};
    for (KeyConsumer *step : m_steps) {
        if (step->takeKey(key) == KeyConsumer::Next::stop)
            return;
    }
}

void KeyRouter::light(const KeyEvent &event)
{
    m_feedbackTimer.cancel();
    const bool longGap
        = !m_lastEventTime || event.timestamp.timeIntervalSince(*m_lastEventTime) > slowRepeatGap;
    m_lastEventTime = event.timestamp;
    const auto &lit = m_state.live.lastKeyEvent();
    // A held key's first repeat comes the repeat delay after its press, as late as a slow second
    // press: only a new press blinks, and a held key stays lit through its repeats.
    if (m_state.live.showFeedback() && lit && lit->physicalKey() == event.physicalKey() && longGap
        && !event.isAutorepeat) {
        m_state.live.showFeedback = false;
        std::weak_ptr<Lifetime> weak = m_lifetime;
        m_main.startTimer(relightDelay, [weak, event] {
            auto alive = weak.lock();
            if (!alive)
                return;
            KeyRouter &router = *alive->router;
            if (router.keysHeldBack())
                return; // a lock that began in the dark moment keeps the key dark
            const auto &last = router.m_state.live.lastKeyEvent();
            if (last && last->id != event.id && router.m_state.live.showFeedback())
                return; // a newer key is lit by now
            router.startFeedback(event);
        });
    } else {
        startFeedback(event);
    }
}

void KeyRouter::meter(const KeyEvent &)
{
    noteMeterActivity();
}

void KeyRouter::copyShiftFlags(const KeyEvent &)
{
    if (!m_listener)
        return;
    const bool left = m_listener->leftShiftHeld();
    if (m_state.leftShiftHeld() != left)
        m_state.leftShiftHeld = left;
    const bool right = m_listener->rightShiftHeld();
    if (m_state.rightShiftHeld() != right)
        m_state.rightShiftHeld = right;
}

bool KeyRouter::keysHeldBack() const
{
    return m_state.secureInputLock().has_value() || (m_monitor && m_monitor->holdsKeys());
}

void KeyRouter::startFeedback(const KeyEvent &event)
{
    fingora::startFeedback(
        m_state.live, m_feedbackTimer, m_main, event, m_state.effectiveFeedbackDuration());
}

void KeyRouter::noteMeterActivity()
{
    if (!m_state.metersTicking())
        m_state.metersTicking = true;
    m_meterIdleWork.schedule(meterIdleDelay);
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
