#pragma once
// The window of the counter's hint: a dark capsule with the speedometer and one message, above
// every window, taking no clicks (they reach the window beneath) and never the focus.

#include "model/counter/CounterHintSurface.h"
#include "ui/kit/OpacityTween.h"

#include <QWidget>

namespace fingora {

class PanelWindowSystem;
class SceneView;

class CounterHintWindow : public QWidget, public CounterHintSurface {
    Q_OBJECT
public:
    explicit CounterHintWindow(PanelWindowSystem &windows, QWidget *parent = nullptr);
    ~CounterHintWindow() override;

    const QString &message() const { return m_message; }

    // CounterHintSurface.
    QSizeF setMessage(const QString &message) override;
    void setFrame(const QRectF &frame) override;
    bool isVisible() const override { return QWidget::isVisible(); }
    void orderFront() override;
    void orderOut() override;
    double alpha() const override { return m_alpha; }
    void setAlpha(double alpha) override;
    void animateAlpha(double target, double duration, std::function<void()> done) override;
    std::vector<HubScreen> screens() const override;
    std::optional<HubScreen> mainScreen() const override;
    QPointF mouseLocation() const override;

private:
    PanelWindowSystem &m_windows;
    bool m_bypass = false;
    QString m_message;
    SceneView *m_view = nullptr;
    double m_alpha = 1;
    OpacityTween m_fade;
};

} // namespace fingora
