#include "model/input/KeyboardListener.h"

#include "model/input/AppPermission.h"
#include "model/keymodel/KeyModifiers.h"
#include "runtime/Log.h"

#include <algorithm>
#include <utility>

namespace fingora {

namespace {

using namespace EventFlags;

constexpr std::uint64_t commandDeviceBits = deviceLeftCommand | deviceRightCommand;

std::optional<KeyChord> chordOf(std::optional<ToggleHotkey> hotkey)
{
    if (!hotkey)
        return std::nullopt;
    return KeyChord {ToggleHotkeys::keyCode(*hotkey), ToggleHotkeys::modifierFlags(*hotkey)};
}

// One side of a modifier: its flag, its two device bits and the key code of its right key.
void addSide(QSet<QString> &names, std::uint64_t flags, std::uint64_t flag, std::uint64_t leftBit,
    std::uint64_t rightBit, std::uint16_t rightKeyCode, std::uint16_t keyCode, const QString &left,
    const QString &right)
{
    if (!(flags & flag))
        return;
    if (flags & leftBit)
        names.insert(left);
    if (flags & rightBit)
        names.insert(right);
    if (!(flags & (leftBit | rightBit)))
        names.insert(keyCode == rightKeyCode ? right : left);
}

} // namespace

KeyboardListener::KeyboardListener(
    Scheduler &mainQueue, SourceFactory makeSource, Receiver &receiver)
    : m_main(mainQueue)
    , m_makeSource(std::move(makeSource))
    , m_receiver(receiver)
    , m_lifetime(std::make_shared<Lifetime>(Lifetime {this}))
    , m_retryTimer(mainQueue)
    , m_dropLine(mainQueue, [this] { sayDropped(); })
{ }

KeyboardListener::~KeyboardListener()
{
    // The receiver may be gone already: what is still queued is dropped, not handed on.
    m_retryTimer.stop();
    if (m_isRunning) {
        removeEventTap();
        sayStopped();
    }
    m_lifetime.reset(); // turns still queued find the listener gone
}

// MARK: shared state

bool KeyboardListener::captureMode() const
{
    std::lock_guard lock(m_stateLock);
    return m_captureMode;
}

void KeyboardListener::setCaptureMode(bool on)
{
    {
        std::lock_guard lock(m_stateLock);
        m_captureMode = on;
    }
    if (m_source)
        m_source->setKeyboardCaptured(on);
}

void KeyboardListener::setAnsiForm(bool ansi)
{
    m_ansiForm = ansi;
    if (m_source)
        m_source->setAnsiForm(ansi);
}

void KeyboardListener::setPointScale(double scale)
{
    m_pointScale = scale;
    if (m_source)
        m_source->setPointScale(scale);
}

std::optional<ToggleHotkey> KeyboardListener::toggleHotkey() const
{
    std::lock_guard lock(m_stateLock);
    return m_toggleHotkey;
}

void KeyboardListener::setToggleHotkey(std::optional<ToggleHotkey> hotkey)
{
    {
        std::lock_guard lock(m_stateLock);
        m_toggleHotkey = hotkey;
    }
    if (m_source)
        m_source->setSwallowedChord(chordOf(hotkey));
}

bool KeyboardListener::reserveRightCommandForDictation() const
{
    std::lock_guard lock(m_stateLock);
    return m_reserveRightCommandForDictation;
}

void KeyboardListener::setReserveRightCommandForDictation(bool on)
{
    std::lock_guard lock(m_stateLock);
    m_reserveRightCommandForDictation = on;
}

bool KeyboardListener::leftShiftHeld() const
{
    std::lock_guard lock(m_stateLock);
    return m_leftShiftHeld;
}

void KeyboardListener::setLeftShiftHeld(bool held)
{
    std::lock_guard lock(m_stateLock);
    m_leftShiftHeld = held;
}

bool KeyboardListener::rightShiftHeld() const
{
    std::lock_guard lock(m_stateLock);
    return m_rightShiftHeld;
}

void KeyboardListener::setRightShiftHeld(bool held)
{
    std::lock_guard lock(m_stateLock);
    m_rightShiftHeld = held;
}

void KeyboardListener::refreshDictationSources()
{
    std::lock_guard listing(m_listingLock);
    listDictationSources();
}

void KeyboardListener::listDictationSources()
{
    QSet<std::int64_t> pids;
    bool awro = false;
    if (m_processes) {
        const auto &ids = DictationInputPolicy::dictationBundleIDs();
        for (const RunningApplication &p : m_processes->runningApplications()) {
            if (ids.contains(p.appId))
                pids.insert(p.pid);
            if (p.appId == DictationInputPolicy::transcriptionAppID)
                awro = true;
        }
    }
    m_dictationListedAt = m_main.uptime();
    std::lock_guard lock(m_stateLock); // both fields in one step
    m_dictationPIDs = std::move(pids);
    m_awroRunning = awro;
}

void KeyboardListener::freshenDictationSources()
{
    std::lock_guard listing(m_listingLock);
    if (!m_dictationListedAt || m_main.uptime() - *m_dictationListedAt >= watchdogInterval)
        listDictationSources();
}

void KeyboardListener::noteOwnSynthesizedKeys(const std::vector<std::uint16_t> &keyCodes)
{
    if (m_source)
        m_source->expectOwnKeys(keyCodes);
}

bool KeyboardListener::checkAccessibilityPermissions() const
{
    return !m_keyInput || m_keyInput->keyInputGap() == KeyInputGap::none;
}

// MARK: flag conversions

ActiveModifiers KeyboardListener::convertToActiveModifiers(std::uint64_t flags)
{
    return ActiveModifiers::fromEventFlags(flags);
}

QSet<QString> KeyboardListener::heldModifierKeys(
    std::uint64_t flags, std::uint64_t displayFlags, std::uint16_t keyCode)
{
    QSet<QString> names;
    addSide(names, flags, shift, deviceLeftShift, deviceRightShift, 60, keyCode,
        QStringLiteral("SHIFT_L"), QStringLiteral("SHIFT_R"));
    addSide(names, flags, control, deviceLeftControl, deviceRightControl, 62, keyCode,
        QStringLiteral("CONTROL_L"), QStringLiteral("CONTROL_R"));
    addSide(names, flags, alternate, deviceLeftAlternate, deviceRightAlternate, 61, keyCode,
        QStringLiteral("OPTION_L"), QStringLiteral("OPTION_R"));
    addSide(names, flags, command, deviceLeftCommand, deviceRightCommand, 54, keyCode,
        QStringLiteral("COMMAND_L"), QStringLiteral("COMMAND_R"));
    if (flags & secondaryFn)
        names.insert(QStringLiteral("FN"));
    if (!(displayFlags & command)) {
        names.remove(QStringLiteral("COMMAND_L"));
        names.remove(QStringLiteral("COMMAND_R"));
    }
    return names;
}

bool KeyboardListener::isModifierKeyDown(
    std::uint16_t keyCode, std::uint64_t currentFlags, std::uint64_t previousFlags)
{
    std::uint64_t flag = 0;
    switch (keyCode) {
    case 54:
    case 55:
        flag = command;
        break;
    case 56:
    case 60:
        flag = shift;
        break;
    case 57:
        flag = alphaShift;
        break;
    case 58:
    case 61:
        flag = alternate;
        break;
    case 59:
    case 62:
        flag = control;
        break;
    case 63:
        flag = secondaryFn;
        break;
    default:
        return false;
    }
    return (currentFlags & flag) && !(previousFlags & flag);
}

QString KeyboardListener::clippedCharacters(const QString &text, int maxUnits)
{
    if (text.size() <= maxUnits)
        return text;
    int units = maxUnits;
    // Cutting between the two halves of a surrogate pair would leave half a character.
    if (units > 0 && text.at(units - 1).isHighSurrogate())
        --units;
    return text.left(units);
}

// MARK: source thread

template<class Fn> void KeyboardListener::post(Fn fn)
{
    ++m_pendingHandOffs;
    {
        std::lock_guard lock(m_queueLock);
        m_queue.emplace_back(std::move(fn));
    }
    // One turn per hand-off; a turn that finds the queue taken already (by stop()) does nothing.
    m_main.post([weak = std::weak_ptr<Lifetime>(m_lifetime)] {
        if (auto alive = weak.lock())
            alive->listener->takeHandOff();
    });
}

bool KeyboardListener::takeHandOff()
{
    std::function<void(KeyboardListener &)> fn;
    {
        std::lock_guard lock(m_queueLock);
        if (m_queue.empty())
            return false;
        fn = std::move(m_queue.front());
        m_queue.pop_front();
    }
    const bool last = --m_pendingHandOffs == 0;
    fn(*this);
    if (last)
        catchUp();
    return true;
}

template<class Fn> void KeyboardListener::handOff(Fn fn)
{
    if (m_pendingHandOffs >= maxPendingHandOffs) {
        ++m_droppedTotal;
        std::lock_guard lock(m_stateLock);
        if (!m_dropped)
            m_dropped.emplace(Dropped {});
        ++m_dropped->count;
        m_dropped->modifiers = m_lastModifiers;
        m_dropped->held = m_lastHeldModifierKeys;
        m_dropped->dragging = m_isDraggingNow;
        return;
    }
    std::optional<Dropped> missed;
    {
        std::lock_guard lock(m_stateLock);
        missed = std::exchange(m_dropped, std::nullopt);
    }
    // What the main thread missed comes first, in the order it happened.
    if (missed) {
        post([missed = std::move(*missed)](KeyboardListener &l) { l.tellMissed(missed); });
    }
    post(std::move(fn));
}

void KeyboardListener::catchUp()
{
    std::optional<Dropped> missed;
    {
        std::lock_guard lock(m_stateLock);
        missed = std::exchange(m_dropped, std::nullopt);
    }
    if (missed)
        tellMissed(*missed);
}

void KeyboardListener::tellMissed(const Dropped &missed)
{
    // A flood comes back here at every catch-up, many times a second: it is said once.
    const double now = m_main.uptime();
    if (m_unsaidDrops == 0)
        m_floodBegan = now;
    m_unsaidDrops += missed.count;
    const double floodSaid = std::min(now + floodQuietSeconds, m_floodBegan + dropLineInterval);
    const double due
        = std::max(floodSaid, m_droppedSaidAt.value_or(-dropLineInterval) + dropLineInterval);
    m_dropLine.schedule(std::max(0.0, due - now));
    m_receiver.activeModifiers(missed.modifiers);
    m_receiver.heldKeys(missed.held);
    m_receiver.dragState(missed.dragging);
}

void KeyboardListener::sayDropped()
{
    if (m_unsaidDrops == 0)
        return;
    qCWarning(lcApp) << m_unsaidDrops
                     << "input events dropped: they came faster than the main thread took them";
    m_unsaidDrops = 0;
    m_droppedSaidAt = m_main.uptime();
}

bool KeyboardListener::handleEvent(InputEventSource &source, const RawInputEvent &event)
{
    switch (event.type) {
    case RawEventType::SourceLost:
        consoleLine(QStringLiteral("⚠️ Event tap deaktivert, reaktiverer..."));
        // Only the source that reported the loss is touched, from its own thread; the main
        // thread's handle is never read here.
        if (source.reenable()) {
            consoleLine(QStringLiteral("✅ Event tap reaktivert"));
            handOff([](KeyboardListener &l) { l.m_receiver.sourceRestarted(); });
        } else {
            // The source is going down: the watchdog replaces it. Never dropped, however full
            // the queue: nothing else would start the watchdog again.
            post([](KeyboardListener &l) {
                if (l.m_isRunning && !l.m_retryTimer.isActive())
                    l.startWatchdog();
            });
        }
        return true;
    case RawEventType::MouseDown:
        if (event.button == MouseButton::Left || event.button == MouseButton::Right) {
            const MouseClickSnapshot click {event.location,
                event.targetPid >= 1 ? std::optional<std::int32_t>(event.targetPid) : std::nullopt};
            handOff([click](KeyboardListener &l) { l.m_receiver.mouseClick(click); });
            if (event.button == MouseButton::Left)
                setDragging(false);
        }
        return true;
    case RawEventType::MouseUp:
        if (event.button == MouseButton::Left)
            setDragging(false);
        return true;
    case RawEventType::MouseDragged:
        setDragging(true);
        return true;
    case RawEventType::KeyUp:
        return true;
    case RawEventType::KeyDown:
    case RawEventType::FlagsChanged:
        break;
    }

    if (event.ownSynthetic) {
        // Keys this program typed itself are no typing of the user's.
        if (event.type == RawEventType::FlagsChanged)
            m_previousModifierFlags = event.flags;
        return true;
    }

    bool dictationRunning = false;
    if (event.synthetic) {
        freshenDictationSources();
        std::lock_guard lock(m_stateLock);
        dictationRunning = !m_dictationPIDs.isEmpty();
    }
    if (dictationRunning) {
        if (!m_ignoringDictationRun) {
            m_ignoringDictationRun = true;
            handOff([](KeyboardListener &l) { l.m_receiver.dictationActivity(); });
        }
        return true;
    }
    m_ignoringDictationRun = false;

    if (event.type == RawEventType::FlagsChanged) {
        handleFlagsChangedEvent(event);
        return true;
    }
    return handleKeyDown(event);
}

bool KeyboardListener::handleKeyDown(const RawInputEvent &event)
{
    if (event.keyCode < 0 || event.keyCode >= noKeyCode)
        return true; // names no key
    const auto keyCode = static_cast<std::uint16_t>(event.keyCode);

    const std::uint64_t shown = presentationFlags(event, true);
    const ActiveModifiers modifiers = convertToActiveModifiers(shown);
    m_lastModifiers = modifiers;
    handOff([modifiers](KeyboardListener &l) { l.m_receiver.activeModifiers(modifiers); });

    if (const auto hotkey = toggleHotkey();
        hotkey && ToggleHotkeys::matches(*hotkey, keyCode, event.flags)) {
        handOff([](KeyboardListener &l) { l.m_receiver.toggleHotkeyPressed(); });
        return false;
    }

    // The raw flags: Command stays in the event even while right Command is reserved.
    const KeyEvent key = makeKeyEvent(
        keyCode, clippedCharacters(event.characters), event.flags, event.isAutorepeat);
    handOff([key](KeyboardListener &l) { l.m_receiver.keyEvent(key); });

    if (!captureMode())
        return true;
    return keyCode == escapeKeyCode || (event.flags & command);
}

void KeyboardListener::handleFlagsChangedEvent(const RawInputEvent &event)
{
    const auto keyCode = event.keyCode >= 0 && event.keyCode < noKeyCode
        ? static_cast<std::uint16_t>(event.keyCode)
        : noKeyCode;
    const std::uint64_t flags = event.flags;
    const std::uint64_t shown = presentationFlags(event, false);

    const ActiveModifiers modifiers = convertToActiveModifiers(shown);
    m_lastModifiers = modifiers;
    handOff([modifiers](KeyboardListener &l) { l.m_receiver.activeModifiers(modifiers); });

    QSet<QString> held = heldModifierKeys(flags, shown, keyCode);
    if (held != m_lastHeldModifierKeys) {
        m_lastHeldModifierKeys = held;
        handOff([held = std::move(held)](KeyboardListener &l) { l.m_receiver.heldKeys(held); });
    }

    if (keyCode == 60)
        setRightShiftHeld(flags & shift);
    else if (keyCode == 56)
        setLeftShiftHeld(flags & shift);

    if (isModifierKeyDown(keyCode, flags, m_previousModifierFlags)) {
        const bool reservedRightCommand = keyCode == 54 && !(shown & command);
        if (!reservedRightCommand) {
            const KeyEvent key = makeKeyEvent(keyCode, QString(), flags, false);
            handOff([key](KeyboardListener &l) { l.m_receiver.keyEvent(key); });
        }
    }
    m_previousModifierFlags = flags;
}

std::uint64_t KeyboardListener::presentationFlags(const RawInputEvent &event, bool isKeyDown)
{
    bool reserved = false;
    {
        std::lock_guard lock(m_stateLock);
        reserved = m_reserveRightCommandForDictation;
    }
    const std::uint64_t flags = event.flags;
    bool awro = false;
    if (reserved && (flags & command)) {
        freshenDictationSources();
        std::lock_guard lock(m_stateLock);
        awro = m_awroRunning;
    }
    if (reserved && awro && (flags & command)) {
        if (!isKeyDown && event.keyCode == 54) {
            m_dictationPolicy.reservedHold = (flags & commandDeviceBits) != deviceLeftCommand;
            m_dictationPolicy.usedAsShortcut = false;
        } else if (isKeyDown) {
            m_dictationPolicy.usedAsShortcut = true;
        }
        if (m_dictationPolicy.reservedHold && !m_dictationPolicy.usedAsShortcut
            && !(flags & deviceLeftCommand))
            return flags & ~(command | deviceLeftCommand);
    } else {
        m_dictationPolicy = DictationInputPolicy {};
    }
    return flags;
}

void KeyboardListener::setDragging(bool dragging)
{
    if (dragging == m_isDraggingNow)
        return;
    m_isDraggingNow = dragging;
    handOff([dragging](KeyboardListener &l) { l.m_receiver.dragState(dragging); });
}

KeyEvent KeyboardListener::makeKeyEvent(
    std::uint16_t keyCode, const QString &characters, std::uint64_t flags, bool isAutorepeat) const
{
    return KeyEvent::make(
        keyCode, characters, KeyModifiers::fromEventFlags(flags), m_main.now(), isAutorepeat);
}

// MARK: main thread

void KeyboardListener::start()
{
    if (m_isRunning)
        return;
    m_isRunning = true;
    refreshDictationSources();
    startWatchdog();
    // Named as it is: reading keys here needs no Accessibility permission.
    const KeyInputGap gap = m_keyInput ? m_keyInput->keyInputGap() : KeyInputGap::none;
    m_saidGap = gap;
    if (gap == KeyInputGap::none)
        createEventTap();
    else
        consoleLine(QStringLiteral("⚠️ Ingen tastetilgang: %1 – tilgangsvinduet tar over")
                        .arg(AppPermissions::gapConsoleText(gap)));
}

void KeyboardListener::keyInputChanged(KeyInputGap gap)
{
    if (!m_isRunning || gap == m_saidGap)
        return;
    m_saidGap = gap;
    if (gap != KeyInputGap::none)
        consoleLine(QStringLiteral("⚠️ Ingen tastetilgang: %1")
                        .arg(AppPermissions::gapConsoleText(gap)));
    else if (m_source)
        consoleLine(QStringLiteral("✅ Tastene leses igjen"));
    // Without a source the watchdog makes one, and says so.
}

bool KeyboardListener::createEventTap()
{
    std::unique_ptr<InputEventSource> source = m_makeSource ? m_makeSource() : nullptr;
    bool started = false;
    if (source) {
        source->setSwallowedChord(chordOf(toggleHotkey()));
        source->setKeyboardCaptured(captureMode());
        if (m_ansiForm)
            source->setAnsiForm(*m_ansiForm);
        if (m_pointScale)
            source->setPointScale(*m_pointScale);
        InputEventSource *own = source.get();
        started = source->start(
            [this, own](const RawInputEvent &event) { return handleEvent(*own, event); });
    }
    if (!started) {
        // Said once per failure streak; the watchdog keeps trying quietly.
        if (!m_reportedCreateFailure)
            consoleLine(QStringLiteral(
                "❌ Kunne ikke opprette event tap - tastene kan ikke leses fra X-serveren"));
        m_reportedCreateFailure = true;
        return false;
    }
    m_reportedCreateFailure = false;
    m_saidGap = KeyInputGap::none;
    m_source = std::move(source);
    consoleLine(QStringLiteral("✅ Tastaturlytter startet"));
    if (std::exchange(m_hadSource, true))
        m_receiver.sourceRestarted();
    return true;
}

void KeyboardListener::removeEventTap()
{
    if (!m_source)
        return;
    // stop() returns only once the source's thread no longer runs the handler, so the source
    // is released only after nothing can reach it any more.
    m_source->stop();
    m_source.reset();
}

void KeyboardListener::startWatchdog()
{
    m_retryTimer.stop();
    m_retryTimer.start(watchdogInterval, [this] { watchdogTick(); });
}

void KeyboardListener::watchdogTick()
{
    if (!m_isRunning)
        return;
    refreshDictationSources();
    if (checkAccessibilityPermissions()) {
        if (!m_source) {
            createEventTap();
        } else if (!m_source->isRunning()) {
            removeEventTap();
            createEventTap();
        }
    }
    // A delivering source says itself when it is lost, and the dictation programs are listed
    // when a key needs them: the watchdog sleeps until then.
    if (m_source && m_source->isRunning())
        m_retryTimer.stop();
}

void KeyboardListener::stop()
{
    m_retryTimer.stop();
    if (!m_isRunning)
        return;
    removeEventTap();
    // What the source read before it stopped was typed before the stop (at quit, before the
    // save): it is handed on now rather than left to turns that may never come.
    while (takeHandOff()) { }
    catchUp();
    sayStopped();
}

void KeyboardListener::sayStopped()
{
    m_isRunning = false;
    // What was dropped last is said before the end, not lost with the line that was due.
    m_dropLine.cancel();
    sayDropped();
    consoleLine(QStringLiteral("⏹ Tastaturlytter stoppet"));
}

} // namespace fingora
