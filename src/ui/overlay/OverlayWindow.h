#pragma once
// The floating panel that carries the on-screen keyboard: frameless, above every other window,
// never taking the keyboard focus; in hide-on-hover mode clicks fall through the keyboard to the
// window below, everywhere but on its controls. It hosts the overlay's root view and follows
// its size. Its behaviour (moves, fades, drags, size
// follow) is `OverlayPanel`'s; the window applies it: frames in NS coordinates through the one
// coordinate helper, alpha as the window's opacity animated on the shared frame clock (without
// a compositor the opacity does not show, so fades come down to showing and hiding), and the
// click-taking region as the window's input shape.

#include "model/overlay/OverlayPanel.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QScreen;

namespace fingora {

class OverlayContentView;
class PanelWindowSystem;
class PointerMonitor;
class Scheduler;

class OverlayWindow : public QWidget {
    Q_OBJECT
public:
    // Above the screen dimmer, below the speed counter and the practice hub.
    static constexpr int stackingLevel = 1000;

    // Builds the panel at the remembered origin, not yet on screen. `state`, `scheduler`,
    // `windows` and `pointer` must outlive the window; without a pointer monitor the panel
    // never knows where the pointer is.
    OverlayWindow(const OverlayStateLinks &state, Scheduler &scheduler, PanelWindowSystem &windows,
        PointerMonitor *pointer = nullptr, QWidget *parent = nullptr);
    ~OverlayWindow() override;

    OverlayPanel &panel() { return *m_panel; }
    OverlayContentView *contentView() const { return m_content; }
    // Whether the window bypasses the window manager (then it keeps itself on top).
    bool bypassesWindowManager() const { return m_bypass; }

    // The panel's call surface.
    void performAutomaticMove(QPointF to, bool animated)
    {
        m_panel->performAutomaticMove(to, animated);
    }
    void setFrameOrigin(QPointF origin) { m_panel->setFrameOrigin(origin); }
    void fadeInAndShow(double duration, bool manual) { m_panel->fadeInAndShow(duration, manual); }
    void fadeOutAndHide(double duration) { m_panel->fadeOutAndHide(duration); }
    void setVisibleAlpha(double alpha, double duration)
    {
        m_panel->setVisibleAlpha(alpha, duration);
    }
    void orderFront() { m_panel->orderFront(); }
    void makeKeyAndOrderFront() { m_panel->makeKeyAndOrderFront(); }
    void orderOut() { m_panel->orderOut(); }

    // The height of the primary screen, which the two coordinate spaces turn about.
    static double primaryScreenHeight();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    class Surface;
    friend class Surface;

    // Follows the work area of `screen` (none: of no screen).
    void followWorkArea(QScreen *screen);

    PanelWindowSystem &m_windows;
    bool m_bypass = false;
    bool m_editing = false;
    // A press the panel took as the click on "Show controls": its release goes with it.
    bool m_swallowRelease = false;
    std::unique_ptr<Surface> m_surface;
    std::unique_ptr<OverlayPanel> m_panel;
    OverlayContentView *m_content = nullptr;
    QMetaObject::Connection m_workArea;
};

} // namespace fingora
