#pragma once
// Floating panels on X11. Requests on the panels' own windows go through the toolkit's
// connection, so they follow the window's creation in order; a second connection of our own
// watches the root window's children, so a panel that bypasses the window manager (and so is
// not kept above by it) is raised again as soon as another program's window is mapped or stacked
// over it. The program's own menus, tooltips and lists open over the panels and stay there: the
// user just asked for them.
// The input region is the window's XShape input shape. Without an X display every call does
// nothing and the answers are the safe ones (bypass, no compositor).

#include "platform/ports/PanelWindowSystem.h"

#include <QObject>
#include <QHash>
#include <QSet>

#include <cstdint>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace fingora {

class X11PanelWindowSystem : public QObject, public PanelWindowSystem {
    Q_OBJECT
public:
    explicit X11PanelWindowSystem(QObject *parent = nullptr);
    ~X11PanelWindowSystem() override;

    // Whether the toolkit runs on an X display.
    bool isConnected() const { return m_connection != nullptr; }
    // The running window manager's name (its _NET_WM_NAME); empty without one.
    QString windowManagerName();

    bool panelsBypassWindowManager() override;
    bool compositing() override;
    void setOpacity(WId window, double opacity) override;
    void setInputRegion(WId window, const std::optional<QRegion> &region) override;
    void keepOnTop(WId window, bool bypassesWindowManager) override;
    void release(WId window) override;
    void setStackingLevel(WId window, int level) override;
    void yieldToOtherWindows(bool yield) override;
    void fitWindowsOpenedForUs(const std::optional<QRect> &bounds) override;

private:
    std::uint32_t atom(const char *name);
    bool startWatching();
    void stopWatching();
    void readStackingEvents();
    void raiseKept();
    // The frame (or the window itself) of a shown window the manager handles; none for one
    // that bypasses it, is not shown or is gone.
    std::optional<std::uint32_t> managedTopLevel(WId window);
    // Whether the toolkit's connection made the window (X hands each client its own id range).
    bool isOwnWindow(std::uint32_t window) const;
    // Raises our panels of a higher level than `window` over it, lowest first.
    void raiseAbove(WId window);
    // The client window in a window the watch saw mapped (itself, or the one in the manager's
    // frame); none when it holds none.
    std::optional<std::uint32_t> clientIn(std::uint32_t window, int depth = 0);
    // Fits the client to the bounds when it was opened for one of our windows.
    void fitIfOpenedForUs(std::uint32_t mapped);

    void *m_connection = nullptr; // the toolkit's, not owned
    std::uint32_t m_root = 0;
    int m_screen = 0;
    std::uint32_t m_ownIdBase = 0;
    std::uint32_t m_ownIdMask = 0;
    void *m_watch = nullptr; // our own
    std::unique_ptr<QSocketNotifier> m_notifier;
    QSet<WId> m_kept;
    QHash<WId, int> m_levels;
    bool m_yielding = false;
    std::optional<QRect> m_fitBounds;
};

} // namespace fingora
