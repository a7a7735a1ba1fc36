#pragma once
// The practice hub's floating panel: frameless, 560 × 576 points, above every window and above
// our own overlay keyboard, never taking the keyboard focus (an exercise captures the keyboard
// through the key listener instead). It hosts the hub's root view and reports its moves to the
// controller, late reports of its own moves included.

#include "model/hub/HubPanelSurface.h"

#include <QWidget>

namespace fingora {

class AppState;
class PanelWindowSystem;
class PracticeHubView;
class PracticeHubWindowController;
class Scheduler;

class HubWindow : public QWidget, public HubPanelSurface {
    Q_OBJECT
public:
    // Level of the hub among our own panels (over the overlay and the speed counter).
    static constexpr int stackingLevel = 1002;

    HubWindow(AppState &state, PracticeHubWindowController &controller, Scheduler &scheduler,
        PanelWindowSystem &windows, QWidget *parent = nullptr);
    ~HubWindow() override;

    PracticeHubView *rootView() const { return m_root; }
    bool bypassesWindowManager() const { return m_bypass; }

    // HubPanelSurface.
    QRectF frame() const override;
    void setFrame(const QRectF &frame) override;
    void orderFront() override;
    void orderOut() override;
    bool isVisible() const override { return QWidget::isVisible(); }
    std::vector<HubScreen> screens() const override;
    std::optional<HubScreen> mainScreen() const override;
    std::optional<HubScreen> windowScreen() const override;
    QPointF mouseLocation() const override;
    double neededHeight() const override;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PanelWindowSystem &m_windows;
    bool m_bypass = false;
    PracticeHubView *m_root = nullptr;
};

} // namespace fingora
