#pragma once
// The system-wide key source of a Wayland session. There the X server (XWayland) sees only the
// keys typed into its own clients, so keys are read from the kernel's input devices instead:
// the `struct input_event` records of every /dev/input/event* device that has letter keys, on a
// thread of the source's own. They are translated with xkbcommon through the keymap the X
// server holds for the session (which follows the session's layout), into the same events the
// X11 source makes. The kernel's own repeats are passed over: a held key repeats on the X
// server's settings, which follow the desktop's, as on X11 (see HeldKeys).
//
// The devices see every key of the machine, whoever is at it, so they are open only while the
// gate given says reading is allowed (the user's own session is the active one and the screen
// is not locked): when it closes, the devices are closed and every key held is let go.
//
// Nothing can be held back from other programs here: the toggle chord and captured keys also
// reach the application that has the focus.
//
// In place of the devices, a Unix stream socket named by FINGORA_KEY_STREAM may deliver the
// records (machines without input devices, such as test runners).

#include "platform/ports/InputEventSource.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace fingora {

// Whether keys may be read now. Set on the main thread; the sources watching it are woken.
class KeyReadingGate {
public:
    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    int watch(std::function<void()> changed);
    void unwatch(int id);

private:
    std::atomic<bool> m_open {false};
    std::mutex m_lock;
    std::map<int, std::function<void()>> m_watchers;
    int m_next = 1;
};

class EvdevInputEventSource final : public InputEventSource {
public:
    // An empty display name means $DISPLAY (the X server whose keymap translates the keys).
    explicit EvdevInputEventSource(
        std::shared_ptr<KeyReadingGate> gate, QByteArray displayName = {});
    ~EvdevInputEventSource() override;

    bool start(Handler handler) override;
    void stop() override;
    bool isRunning() const override;
    bool reenable() override;
    void setAnsiForm(bool ansi) override;

    // The stream socket named in the environment in place of the devices; empty for none.
    static QString streamPath();
    // Whether keys can be read: a key device opens for reading (or a stream is named).
    static bool inputMonitoringAvailable(const QString &deviceFolder = QStringLiteral("/dev/input"));
    // Whether this desktop session is a Wayland one.
    static bool isWaylandSession();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace fingora
