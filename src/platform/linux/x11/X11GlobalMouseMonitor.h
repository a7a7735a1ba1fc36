#pragma once
// Mouse presses and scrolls of other applications on X11: XInput 2 raw button events selected
// on the root through a connection of its own, read on the main thread. A press takes the
// pointer's place and the window under it; wheel steps (buttons 4 to 7) count as scrolls of
// one step each, never as touchpad pixels. Presses on this program's own windows are left out.

#include "platform/ports/GlobalMouseMonitor.h"
#include "runtime/Signal.h"

#include <QByteArray>
#include <QObject>

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>

class QSocketNotifier;

namespace fingora {

class X11ScreenScale;

class X11GlobalMouseMonitor final : public QObject, public GlobalMouseMonitor {
    Q_OBJECT
public:
    // The window number under a point (AX, logical), or 0.
    using WindowAt = std::function<std::uint32_t(QPointF)>;

    X11GlobalMouseMonitor(const X11ScreenScale &scale, std::int64_t ownPid, WindowAt windowAt,
        QByteArray display = {});
    ~X11GlobalMouseMonitor() override;

    std::optional<Subscription> monitor(
        std::function<void(const GlobalMouseEvent &)> handler) override;

private:
    bool connectOnce();
    void readEvents();

    const X11ScreenScale &m_scale;
    std::int64_t m_ownPid;
    WindowAt m_windowAt;
    QByteArray m_display;
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    std::uint8_t m_xiOpcode = 0;
    xcb_atom_t m_pidAtom = 0;
    xcb_atom_t m_wmStateAtom = XCB_ATOM_NONE;
    QSocketNotifier *m_notifier = nullptr;
    Signal<GlobalMouseEvent> m_events;
};

} // namespace fingora
