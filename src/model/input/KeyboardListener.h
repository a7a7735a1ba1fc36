#pragma once
// The only source of keystrokes and mouse-button presses from other applications. It reads a
// system-wide input source on that source's own thread and turns what it sees into hand-offs to
// its one Receiver, run on the main queue in the order they were produced: key events, modifier
// sets, held modifier key names, clicks, the dragging flag, dictation activity, the toggle chord
// and a source delivering again. It swallows the toggle chord and, in capture mode, every key
// press but Escape and Command chords.
//
// Threads: start(), stop(), the watchdog, every accessor and every call to the receiver run on
// the main thread; the event handling runs on the source's thread and keeps some state of its own
// there without a lock. The state both share is guarded by one mutex, taken for one field at a
// time.
//
// Nothing polls while a source delivers: the watchdog retries only while none does (no
// permission yet, a failed start, a lost connection), and the running dictation programs, which
// matter only for synthesized keys and the right-Command reservation, are listed when such a
// key comes and the last list is older than the watchdog's period.
//
// The hand-offs waiting for the main thread are bounded: a source that delivers faster than the
// main thread takes them (a flood of records) has its events dropped and counted meanwhile, so
// it can neither fill the memory nor hold the main thread off its other work. Once the main
// thread catches up, it is told the modifiers, held keys and dragging state the source is in.
// What the source read before a stop is handed on before stop() returns (at quit, that is
// before the statistics are saved).
// What was dropped is said on the console once per flood (once no drop came for a second, or
// every 10 s while the flood goes on), and never more than once every 10 s.

#include "model/input/DictationInputPolicy.h"
#include "model/input/MouseClickSnapshot.h"
#include "model/keymodel/ActiveModifiers.h"
#include "model/keymodel/KeyEvent.h"
#include "model/keymodel/ToggleHotkey.h"
#include "platform/ports/InputEventSource.h"
#include "platform/ports/KeyInputGap.h"
#include "platform/ports/ProcessList.h"
#include "runtime/Scheduler.h"

#include <QSet>
#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace fingora {

class KeyboardListener {
public:
    using SourceFactory = std::function<std::unique_ptr<InputEventSource>()>;

    // Where the hand-offs go, each on the main queue.
    class Receiver {
    public:
        virtual ~Receiver() = default;
        // A key pressed: a key down, or a modifier key put down.
        virtual void keyEvent(const KeyEvent &event) = 0;
        // The modifiers shown now, at every key down and modifier change.
        virtual void activeModifiers(ActiveModifiers modifiers) = 0;
        // The modifier keys held now, by name, when they change.
        virtual void heldKeys(const QSet<QString> &held) = 0;
        // A left or right button pressed.
        virtual void mouseClick(const MouseClickSnapshot &click) = 0;
        // The left button began or stopped dragging.
        virtual void dragState(bool dragging) = 0;
        // A dictation program began typing: its keys are left out.
        virtual void dictationActivity() = 0;
        // The toggle chord was pressed (and swallowed).
        virtual void toggleHotkeyPressed() = 0;
        // A source is delivering again after one was lost (re-enabled, or replaced by the
        // watchdog): what other programs began meanwhile went unseen.
        virtual void sourceRestarted() = 0;
    };

    // `makeSource` creates the input source each time one is needed (at start, and when the
    // watchdog replaces a dead one). `receiver` takes every hand-off and must outlive the
    // listener's main-queue turns.
    KeyboardListener(Scheduler &mainQueue, SourceFactory makeSource, Receiver &receiver);
    ~KeyboardListener();
    KeyboardListener(const KeyboardListener &) = delete;
    KeyboardListener &operator=(const KeyboardListener &) = delete;

    // Whether the source may be created now (keys can be read), and what is missing when not.
    // None: always.
    void setKeyInputAccess(const KeyInputAccess *access) { m_keyInput = access; }
    // Where the running dictation programs are found; none: there are none.
    void setProcessList(const ProcessList *processes) { m_processes = processes; }

    void start();
    // Stops reading; the hand-offs of what was read before are made before it returns.
    void stop();
    // What keeps keys from being read is now `gap` (found after the start, or gone again): said
    // on the console while running. A source that runs keeps running: it is what finds out when
    // the keys can be read again.
    void keyInputChanged(KeyInputGap gap);
    bool isRunning() const { return m_isRunning; }
    // Whether a source is installed and delivering.
    bool hasSource() const { return m_source != nullptr; }

    // Shared with the source's thread; each access takes the lock for that one field.
    bool captureMode() const;
    void setCaptureMode(bool on);
    std::optional<ToggleHotkey> toggleHotkey() const;
    void setToggleHotkey(std::optional<ToggleHotkey> hotkey);
    bool reserveRightCommandForDictation() const;
    void setReserveRightCommandForDictation(bool on);
    bool leftShiftHeld() const;
    void setLeftShiftHeld(bool held);
    bool rightShiftHeld() const;
    void setRightShiftHeld(bool held);

    // What the source needs to know of the keyboard and the screen: whether the keyboard is of
    // the ANSI form, and the screen's device pixels per point. Kept for every later source too.
    void setAnsiForm(bool ansi);
    void setPointScale(double scale);

    // This program is about to type these keys itself (the tool shortcuts it sends to another
    // application): they pass through and are never reported. Main thread.
    void noteOwnSynthesizedKeys(const std::vector<std::uint16_t> &keyCodes);

    // Lists the running dictation programs now (any thread). Keys that need the list read it
    // again when it is older than the watchdog's period.
    void refreshDictationSources();
    // Whether the source may be created now.
    bool checkAccessibilityPermissions() const;
    // Hand-offs dropped because the main thread had not taken those before (any thread).
    std::uint64_t droppedHandOffs() const { return m_droppedTotal; }

    // The displayed modifier set of event flags (caps lock is not part of it).
    static ActiveModifiers convertToActiveModifiers(std::uint64_t flags);
    // The held modifier key names of raw flags, the displayed flags and the event's key code.
    static QSet<QString> heldModifierKeys(
        std::uint64_t flags, std::uint64_t displayFlags, std::uint16_t keyCode);
    // Whether a flags change of `keyCode` put its modifier down.
    static bool isModifierKeyDown(
        std::uint16_t keyCode, std::uint64_t currentFlags, std::uint64_t previousFlags);
    // At most `maxUnits` UTF-16 units of `text`, never ending inside a surrogate pair.
    static QString clippedCharacters(const QString &text, int maxUnits = 4);

    // Key codes with a meaning here.
    static constexpr std::uint16_t noKeyCode = 0xFFFF;
    static constexpr std::uint16_t escapeKeyCode = 53;
    // Seconds between the watchdog's attempts while no source delivers, and the age at which
    // the list of dictation programs is read again.
    static constexpr double watchdogInterval = 2.0;
    // The most hand-offs waiting for the main thread at once: far more than the fastest typing
    // fills while the main thread is busy for a second.
    static constexpr int maxPendingHandOffs = 256;
    // A flood is over once no hand-off was dropped for this long; its count is said then, or
    // this often while it goes on, and never more often.
    static constexpr double floodQuietSeconds = 1.0;
    static constexpr double dropLineInterval = 10.0;

private:
    struct Lifetime {
        KeyboardListener *listener;
    };

    // Source thread.
    bool handleEvent(InputEventSource &source, const RawInputEvent &event);
    void handleFlagsChangedEvent(const RawInputEvent &event);
    bool handleKeyDown(const RawInputEvent &event);
    std::uint64_t presentationFlags(const RawInputEvent &event, bool isKeyDown);
    void setDragging(bool dragging);
    KeyEvent makeKeyEvent(std::uint16_t keyCode, const QString &characters, std::uint64_t flags,
        bool isAutorepeat) const;
    template<class Fn> void handOff(Fn fn);
    template<class Fn> void post(Fn fn);
    // Main thread: the state after dropped hand-offs, when no later one has told it.
    void catchUp();
    // Main thread: makes the oldest hand-off waiting; false when none waits.
    bool takeHandOff();
    // Main thread: the end of reading said (with the drops not said yet).
    void sayStopped();

    // Main thread.
    bool createEventTap();
    void removeEventTap();
    void startWatchdog();
    void watchdogTick();
    // Under m_listingLock.
    void listDictationSources();
    // Lists the dictation programs when the list is older than the watchdog's period.
    void freshenDictationSources();

    Scheduler &m_main;
    SourceFactory m_makeSource;
    Receiver &m_receiver;
    const KeyInputAccess *m_keyInput = nullptr;
    const ProcessList *m_processes = nullptr;
    std::shared_ptr<Lifetime> m_lifetime;

    // Main thread only.
    std::unique_ptr<InputEventSource> m_source;
    std::optional<bool> m_ansiForm;
    std::optional<double> m_pointScale;
    RepeatingTimer m_retryTimer;
    bool m_isRunning = false;
    bool m_reportedCreateFailure = false;
    KeyInputGap m_saidGap = KeyInputGap::none; // what the console was told last
    bool m_hadSource = false; // a source delivered before

    // Source thread only.
    QSet<QString> m_lastHeldModifierKeys;
    ActiveModifiers m_lastModifiers;
    bool m_isDraggingNow = false;
    std::uint64_t m_previousModifierFlags = 0;
    DictationInputPolicy m_dictationPolicy;
    bool m_ignoringDictationRun = false;

    // Listing the running programs: one thread at a time (the main thread at start and on the
    // watchdog, the source's thread when a key needs the list).
    std::mutex m_listingLock;
    std::optional<double> m_dictationListedAt; // uptime of the last listing

    // Shared, under m_stateLock.
    mutable std::mutex m_stateLock;
    QSet<std::int64_t> m_dictationPIDs;
    bool m_awroRunning = false;
    bool m_reserveRightCommandForDictation = true;
    bool m_captureMode = false;
    std::optional<ToggleHotkey> m_toggleHotkey;
    bool m_leftShiftHeld = false;
    bool m_rightShiftHeld = false;
    // What the main thread missed while hand-offs were dropped: how many, and the state the
    // source was in at the last one.
    struct Dropped {
        std::uint64_t count = 0;
        ActiveModifiers modifiers;
        QSet<QString> held;
        bool dragging = false;
    };
    std::optional<Dropped> m_dropped;
    // Main thread.
    void tellMissed(const Dropped &missed);
    void sayDropped();

    // Main thread: the drops not yet said, since when, and when they were last said.
    std::uint64_t m_unsaidDrops = 0;
    double m_floodBegan = 0;
    std::optional<double> m_droppedSaidAt;
    WorkItem m_dropLine;

    // The hand-offs waiting for the main thread, in the order they were made.
    std::mutex m_queueLock;
    std::deque<std::function<void(KeyboardListener &)>> m_queue;
    std::atomic<int> m_pendingHandOffs {0};
    std::atomic<std::uint64_t> m_droppedTotal {0};
};

} // namespace fingora
