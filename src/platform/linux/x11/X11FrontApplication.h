#pragma once
// The front application on X11: the window manager's _NET_ACTIVE_WINDOW, followed on the main
// thread through a connection of its own. The application is the window's _NET_WM_PID, its id
// the desktop-file id (GTK's application id or KDE's desktop file) or else the window class,
// lower-cased, its name the installed application's name when one is known, else the window
// class. A window that is no longer mapped is the front of no application.

#include "platform/ports/FrontApplication.h"
#include "runtime/Signal.h"

#include <QByteArray>
#include <QObject>

#include <xcb/xcb.h>

#include <functional>

class QSocketNotifier;

namespace fingora {

class X11FrontApplication final : public QObject, public FrontApplication {
    Q_OBJECT
public:
    using NameLookup = std::function<std::optional<QString>(const QString &appId)>;

    // An empty display name means $DISPLAY; `displayName` names an application by its id.
    explicit X11FrontApplication(QByteArray display = {}, NameLookup displayName = {});
    ~X11FrontApplication() override;

    bool isConnected() const { return m_c != nullptr; }
    std::optional<RunningApplication> frontmostApplication() const override { return m_front; }
    Subscription onActivated(
        std::function<void(const std::optional<RunningApplication> &)> handler) override;

private:
    void readEvents();
    // Whether the active window changed.
    bool readActiveWindow(bool tell);
    void setFront(std::optional<RunningApplication> front, bool tell);
    std::optional<RunningApplication> applicationOf(xcb_window_t window) const;

    NameLookup m_displayName;
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_activeWindowAtom = 0;
    xcb_atom_t m_pidAtom = 0;
    xcb_atom_t m_gtkAppIdAtom = 0;
    xcb_atom_t m_kdeDesktopFileAtom = 0;
    QSocketNotifier *m_notifier = nullptr;
    xcb_window_t m_activeWindow = 0;
    bool m_activeShown = false;
    std::optional<RunningApplication> m_front;
    Signal<std::optional<RunningApplication>> m_activated;
};

} // namespace fingora
