#include "platform/linux/x11/X11RunningApplications.h"

#include "platform/linux/x11/X11WindowProperties.h"

#include <algorithm>

namespace fingora {

X11RunningApplications::X11RunningApplications(
    std::int64_t ownPid, NameLookup displayName, QByteArray display)
    : m_ownPid(ownPid)
    , m_displayName(std::move(displayName))
{
    const auto connected = x11::connectToDisplay(display);
    if (!connected)
        return;
    m_c = connected->connection;
    m_root = connected->root;
    m_clientList = x11::internAtom(m_c, "_NET_CLIENT_LIST");
    m_windowType = x11::internAtom(m_c, "_NET_WM_WINDOW_TYPE");
    m_typeNormal = x11::internAtom(m_c, "_NET_WM_WINDOW_TYPE_NORMAL");
    m_state = x11::internAtom(m_c, "_NET_WM_STATE");
    m_skipTaskbar = x11::internAtom(m_c, "_NET_WM_STATE_SKIP_TASKBAR");
    const auto atoms = x11::ApplicationAtoms::intern(m_c);
    m_pid = atoms.pid;
    m_gtkAppId = atoms.gtkApplicationId;
    m_kdeDesktopFile = atoms.kdeDesktopFile;
}

X11RunningApplications::~X11RunningApplications()
{
    if (m_c)
        xcb_disconnect(m_c);
}

bool X11RunningApplications::listed(xcb_window_t window) const
{
    // Dialogs, docks, splash screens and tool windows are not applications of their own; a
    // window without a type is an ordinary one.
    const auto types = x11::cardinals(m_c, window, m_windowType, XCB_ATOM_ATOM, 16);
    if (!types.empty() && types.front() != m_typeNormal)
        return false;
    const auto states = x11::cardinals(m_c, window, m_state, XCB_ATOM_ATOM, 64);
    return std::find(states.begin(), states.end(), m_skipTaskbar) == states.end();
}

std::vector<RunningApplication> X11RunningApplications::runningApplications()
{
    std::vector<RunningApplication> apps;
    if (!m_c || xcb_connection_has_error(m_c))
        return apps;
    for (const xcb_window_t window : x11::cardinals(m_c, m_root, m_clientList, XCB_ATOM_WINDOW, 4096)) {
        if (!listed(window))
            continue;
        auto app = x11::applicationOf(m_c, window, {m_pid, m_gtkAppId, m_kdeDesktopFile});
        if (!app || app->appId.isEmpty() || (m_ownPid && app->pid == m_ownPid))
            continue;
        if (std::any_of(apps.begin(), apps.end(),
                [&](const RunningApplication &seen) { return seen.appId == app->appId; }))
            continue;
        if (m_displayName) {
            if (const auto name = m_displayName(app->appId))
                app->localizedName = *name;
        }
        apps.push_back(*app);
    }
    return apps;
}

} // namespace fingora
