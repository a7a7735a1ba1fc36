#pragma once
// The running applications on X11: the owners of the window manager's client windows
// (_NET_CLIENT_LIST) that are ordinary application windows the task bar shows, named by their
// installed desktop entry when one is known, else by their window class. The program's own
// process is left out.

#include "platform/ports/RunningApplicationList.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace fingora {

class X11RunningApplications final : public RunningApplicationList {
public:
    using NameLookup = std::function<std::optional<QString>(const QString &appId)>;

    // An empty display name means $DISPLAY.
    X11RunningApplications(std::int64_t ownPid, NameLookup displayName = {}, QByteArray display = {});
    ~X11RunningApplications() override;

    std::vector<RunningApplication> runningApplications() override;

private:
    bool listed(xcb_window_t window) const;

    std::int64_t m_ownPid;
    NameLookup m_displayName;
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_clientList = 0;
    xcb_atom_t m_windowType = 0;
    xcb_atom_t m_typeNormal = 0;
    xcb_atom_t m_state = 0;
    xcb_atom_t m_skipTaskbar = 0;
    xcb_atom_t m_pid = 0;
    xcb_atom_t m_gtkAppId = 0;
    xcb_atom_t m_kdeDesktopFile = 0;
};

} // namespace fingora
