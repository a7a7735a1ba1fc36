#pragma once
// The pointer on X11, on a connection of its own read on the main thread: XInput2 raw motion
// and raw button events selected on the root window for every master device while someone
// watches (raw events arrive wherever the pointer is, also over other clients' windows), and
// the pointer's place and buttons read with a pointer query. A burst of events read at once
// calls the watchers once. Without a display the pointer stays at the origin, unpressed.

#include "platform/ports/PointerMonitor.h"
#include "runtime/Signal.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>

#include <optional>

#include <xcb/xcb.h>

class QSocketNotifier;

namespace fingora {

class X11PointerMonitor final : public QObject, public PointerMonitor {
    Q_OBJECT
public:
    // An empty display name means $DISPLAY.
    explicit X11PointerMonitor(QByteArray display = {}, QObject *parent = nullptr);
    ~X11PointerMonitor() override;

    bool isConnected() const { return m_c != nullptr; }
    PointerState state() const override;
    Subscription watch(std::function<void()> handler) override;

private:
    void select(bool on);
    void readEvents();
    // Reads what has come in, from the socket too or only what xcb has queued already; whether
    // a raw event was among it (the last answer is then dropped).
    bool drainEvents(bool readSocket) const;

    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    std::uint8_t m_xiOpcode = 0;
    bool m_selected = false;
    QSocketNotifier *m_notifier = nullptr;
    Signal<> m_moved;
    // The last answer of a pointer query, and how long ago it came.
    mutable std::optional<PointerState> m_known;
    mutable QElapsedTimer m_knownAge;
    // Watching ends with the last watcher; the subscriptions outlive nothing but this object.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
