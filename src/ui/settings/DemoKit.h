#pragma once
// The scaffolding of the settings window's animated miniatures: the dark stage, the schematic
// window and keyboard, the caption badge, and `DemoView`, the widget a scene draws in. A view
// runs one of two drivers while previews may animate here and nothing asks for less motion:
// a pulse that glides a value between 0 and 1 and back (each glide as long as the pause after
// it), or the three-step auto-hide timeline. Otherwise it rests in its first state.

#include "runtime/Subscription.h"
#include "ui/kit/Animator.h"
#include "ui/settings/PreviewScope.h"

#include <QTimer>
#include <QWidget>

#include <optional>

namespace fingora::DemoKit {

void paintStage(QPainter &painter, const QRectF &rect);
void paintWindow(QPainter &painter, const QRectF &frame, int lines, std::optional<int> hiddenFromLine = {});
// The keyboard with its top-left corner at `origin`.
void paintKeyboard(QPainter &painter, QPointF origin, int rows, double width);
// The small caption capsule, 5 pt inside the corner of `container` it is aligned to.
void paintCaption(QPainter &painter, const QRectF &container, const QString &text,
    Qt::Alignment corner = Qt::AlignTop | Qt::AlignRight);

} // namespace fingora::DemoKit

namespace fingora {

class DemoView : public QWidget, public PreviewAware {
public:
    enum class Driver { none, pulse, timeline };

    DemoView(Driver driver, double pulseDuration = 2.0, QWidget *parent = nullptr);
    ~DemoView() override;

    // Draws the scene smaller inside a tile `factor` × 74 pt high.
    void setScale(double factor);
    double scale() const { return m_scale; }
    // The timeline's inputs.
    void setTimeline(bool fadesFirst, double minOpacity);

    bool isAnimating() const { return m_running; }
    // The pulse: 0 (off) to 1 (on), gliding in between.
    double pulse() const { return m_pulse.value(); }
    // The timeline: its phase (0, 1, 2) and the keyboard's opacity now.
    int phase() const { return m_phase; }
    double timelineOpacity() const { return m_opacity.value(); }
    QString timelineCaption() const;

    void previewsActiveChanged() override;
    QSize sizeHint() const override;

protected:
    // The scene at its own size (the stage is `rect`).
    virtual void paintScene(QPainter &painter, const QRectF &rect) = 0;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // The timeline scene: a window and a keyboard at the timeline's opacity, with its caption.
    void paintTimeline(QPainter &painter, const QRectF &rect);

private:
    void updateRunning();
    void step();

    Driver m_driver;
    double m_duration;
    double m_scale = 1;
    bool m_fadesFirst = false;
    double m_minOpacity = 0.18;
    bool m_running = false;
    int m_phase = 0;
    Animator m_pulse {0};
    Animator m_opacity {1};
    QTimer m_timer;
    Subscription m_reduceMotion;
};

} // namespace fingora
