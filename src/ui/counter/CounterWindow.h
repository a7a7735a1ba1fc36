#pragma once
// The speed counter's floating panel: frameless and transparent round the card, above every
// window and above the overlay keyboard (below the practice hub), on every desktop, never
// taking the keyboard focus. Dragging the card anywhere but on a button moves it. It reports
// its moves, late reports of its own moves included, and whether it is on screen.

#include "model/counter/CounterPanelSurface.h"

#include <QWidget>

namespace fingora {

class AppState;
class CounterCardView;
class NotificationCenter;
class PanelWindowSystem;

class CounterWindow : public QWidget, public CounterPanelSurface {
    Q_OBJECT
public:
    // Level of the counter among our own panels: over the overlay, under the hub.
    static constexpr int stackingLevel = 1001;

    CounterWindow(AppState &state, NotificationCenter &notifications, PanelWindowSystem &windows,
        QWidget *parent = nullptr);
    ~CounterWindow() override;

    CounterCardView *card() const { return m_card; }

    // CounterPanelSurface.
    QRectF frame() const override;
    void setFrame(const QRectF &frame) override;
    void orderFront() override;
    void orderOut() override;
    bool isVisible() const override { return QWidget::isVisible(); }
    std::vector<HubScreen> screens() const override;
    std::optional<HubScreen> mainScreen() const override;
    std::optional<HubScreen> windowScreen() const override;
    QPointF mouseLocation() const override;
    QSizeF fittingSize() override;
    void setStackingLevel(int level) override;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PanelWindowSystem &m_windows;
    bool m_bypass = false;
    int m_level = stackingLevel;
    CounterCardView *m_card = nullptr;
};

} // namespace fingora
