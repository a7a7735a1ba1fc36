#pragma once
// The desktop's windows on X11, as the window manager keeps them (EWMH): the client list in
// stacking order with each window's _NET_WM_PID and its frame (the client's geometry grown by
// _NET_FRAME_EXTENTS); minimised windows (_NET_WM_STATE_HIDDEN), unmapped ones (other desktops)
// and fully transparent ones are not on screen; the active window; the screens, each less the
// struts of the panels and docks along its edges; and the size of another application's window
// changed through the window manager (_NET_MOVERESIZE_WINDOW), the request waiting a moment for
// the server to show the new size. Uses a connection of its own; any thread, except screens()
// (main thread).
//
// The active window, the shown windows and each window read are kept and followed by the
// server's events (the root's properties, the structure of every window read and of the
// windows it sits in), so that reading them again while nothing changed asks the server
// nothing: the placement reads the front window on every key. The windows' own properties
// (state, opacity, frame extents) are not followed, since toolkits write one of them on every
// key; a window's answer is read again at the latest keptAnswerLife after it was read. The
// change count moves with each of those events and with each answer found changed when it is
// read again.

#include "platform/ports/WindowList.h"

#include <QByteArray>
#include <QObject>

#include <xcb/xcb.h>

#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <optional>

class QSocketNotifier;

namespace fingora {

class X11ScreenScale;

class X11WindowList final : public QObject, public WindowList {
    Q_OBJECT
public:
    // An empty display name means $DISPLAY. `scale` converts device pixels; it must outlive
    // this object.
    explicit X11WindowList(const X11ScreenScale &scale, QByteArray display = {});
    ~X11WindowList() override;

    bool isConnected() const { return m_c != nullptr; }

    std::vector<ListedWindow> visibleWindows() override;
    std::optional<std::uint32_t> activeWindow() override;
    std::optional<ListedWindow> window(std::uint32_t id) override;
    std::vector<ScreenInfo> screens() override;
    // Moves with every event that drops a kept answer, and with every answer that differs when
    // it is read again for its age.
    std::optional<std::uint64_t> changeCount() override;
    static constexpr std::chrono::milliseconds keptAnswerLife {2000};
    bool isResizable(std::uint32_t id) override;
    bool requestFrameSize(std::uint32_t id, QSizeF size) override;

    // The top-level window under a point of the root (device pixels), as a listed window
    // number; none over the desktop. Any thread.
    std::optional<ListedWindow> windowAt(QPointF pointAX);

private:
    struct Geometry {
        QRectF client; // root coordinates, device pixels
        double left = 0, right = 0, top = 0, bottom = 0; // frame extents
    };
    std::optional<Geometry> geometryOf(xcb_window_t window);
    std::optional<ListedWindow> listed(xcb_window_t window);
    bool hasState(xcb_window_t window, xcb_atom_t state);
    std::vector<xcb_window_t> stackingTopFirst();
    QRectF visibleFrameOf(const QRectF &screenDevice);
    void readEvents();
    // Takes in the events the server sent so far and forgets what they changed. Under
    // m_cacheLock.
    void takeEvents();
    // Reads the windows' answers again once the oldest is keptAnswerLife old. Under
    // m_cacheLock.
    void refreshOldAnswers();
    // The shown windows as the server has them now. Under m_cacheLock.
    std::vector<ListedWindow> readVisibleWindows();
    // Asks for the window's changes and those of the windows it sits in, once per window.
    // Under m_cacheLock.
    void follow(xcb_window_t window);
    void readStruts();

    const X11ScreenScale &m_scale;
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    QRectF m_rootRect;
    QSocketNotifier *m_notifier = nullptr;

    xcb_atom_t m_stacking = 0, m_clientList = 0, m_active = 0, m_pid = 0, m_frameExtents = 0;
    xcb_atom_t m_state = 0, m_hidden = 0, m_maxVert = 0, m_fullscreen = 0, m_opacity = 0;
    xcb_atom_t m_allowed = 0, m_actionResize = 0, m_moveResize = 0, m_workAreaAtom = 0;
    xcb_atom_t m_strutPartial = 0, m_strut = 0, m_windowType = 0, m_typeDesktop = 0;

    // Reserved bands along the root's edges (device pixels), read again when the client list or
    // the work area changes.
    struct Strut {
        double left = 0, right = 0, top = 0, bottom = 0;
        double leftStart = 0, leftEnd = 0, rightStart = 0, rightEnd = 0;
        double topStart = 0, topEnd = 0, bottomStart = 0, bottomEnd = 0;
    };
    std::mutex m_cacheLock; // guards the kept answers below and the reading of events
    std::optional<std::optional<std::uint32_t>> m_activeKept;
    std::optional<std::vector<ListedWindow>> m_visibleKept;
    std::map<xcb_window_t, std::optional<ListedWindow>> m_windowsKept;
    std::set<xcb_window_t> m_followed;
    std::chrono::steady_clock::time_point m_keptSince;
    std::uint64_t m_changes = 0;

    std::mutex m_strutMutex;
    std::optional<std::vector<Strut>> m_struts;
    std::optional<QRectF> m_workArea;
};

} // namespace fingora
