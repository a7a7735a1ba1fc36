#pragma once
// What floating panels need of the window system beyond the toolkit: whether they must bypass
// the window manager, whether translucency shows, the window's opacity (the toolkit stops
// passing changes on once the window is shown), where a panel takes pointer input (clicks
// elsewhere reach the windows below), and keeping a panel above every other window.

#include <QRect>
#include <QRegion>
#include <QtGui/qwindowdefs.h>

#include <optional>

namespace fingora {

class PanelWindowSystem {
public:
    virtual ~PanelWindowSystem() = default;

    // True when a panel must bypass the window manager: it would put a frame round a frameless
    // tool window (the frame swallows clicks), or no window manager runs to keep it on top.
    virtual bool panelsBypassWindowManager() = 0;
    // Whether a compositor runs; without one, alpha has no visible effect.
    virtual bool compositing() = 0;
    // The window's opacity, 0 to 1, as a compositor applies it.
    virtual void setOpacity(WId window, double opacity) = 0;
    // Limits the window's pointer input to `region` (window-relative device pixels); none:
    // the whole window.
    virtual void setInputRegion(WId window, const std::optional<QRegion> &region) = 0;
    // Keeps a shown window above the others, on every desktop and off the taskbar and pager.
    // A window that bypasses the window manager is raised again whenever another window is
    // mapped or restacked. Ends with `release`.
    virtual void keepOnTop(WId window, bool bypassesWindowManager) = 0;
    virtual void release(WId window) = 0;
    // Our own panels' order among themselves (dimmer < overlay < counter < hub): whenever one is
    // kept on top, the panels of higher levels are raised over it again. Unset: level 0.
    virtual void setStackingLevel(WId window, int level) { (void)window, (void)level; }
    // While on, the panels kept on top go under every other window and stay there, leaving a
    // window another program opens for us (the desktop's file chooser) in front; switched off,
    // they come back on top.
    virtual void yieldToOtherWindows(bool yield) = 0;
    // While set, a window another program opens for one of ours (a dialog kept above it, as the
    // desktop's file chooser is) that comes out larger than `bounds` is made to fit them: no
    // larger than they are, about its own centre, moved inside them. Device pixels of the
    // screens. None: such windows are left as they come.
    virtual void fitWindowsOpenedForUs(const std::optional<QRect> &bounds) { (void)bounds; }
};

} // namespace fingora
