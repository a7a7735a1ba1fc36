#pragma once
// Hosts the on-screen keyboard. Each new keyboard value becomes a scene; only the areas of keys
// whose value changed are repainted. The colour wave, the caret and the pop-up Backspace's fade
// run on a frame timer that stops as soon as nothing moves, and the key the pointer rests on shows
// its help text in a bubble.

#include "model/core/Scheduler.h"
#include "model/core/Subscription.h"
#include "model/renderer/KeyboardScene.h"
#include "model/renderer/MacKeyboardView.h"
#include "model/renderer/ShortcutTooltipModifier.h"
#include "ui/renderer/KeyboardPainter.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace fingora {

class MacKeyboardWidget : public QWidget {
public:
    explicit MacKeyboardWidget(Scheduler &scheduler, QWidget *parent = nullptr);
    ~MacKeyboardWidget() override;

    void setView(const MacKeyboardView &view);
    const MacKeyboardView &view() const { return m_view; }
    const KeyboardScene &scene() const { return m_scene; }
    // What the last change asked to repaint, in widget coordinates.
    const QRegion &lastChangedRegion() const { return m_lastChanged; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPointF origin() const;
    void startFrames();
    void frame();
    void hover(std::optional<qsizetype> key);
    QRect bubbleArea(qsizetype key) const;
    bool waveSlides() const;
    void watchMotionFlags();

    Scheduler &m_scheduler;
    MacKeyboardView m_view;
    KeyboardScene m_scene;
    QRegion m_lastChanged;

    // Frames run while the wave slides or the pop-up Backspace fades.
    QTimer m_frames;
    QElapsedTimer m_clock;
    QString m_waveIdentity;
    double m_waveStart = 0;
    double m_popUpOpacity = 0;
    double m_popUpFrom = 0;
    double m_popUpStart = 0;
    RepeatingTimer m_caretTimer;
    bool m_caretOn = true;

    std::optional<qsizetype> m_hoveredKey;
    std::unique_ptr<ShortcutTooltipModifier> m_tooltip;
    Subscription m_tooltipVisible;
    SubscriptionBag m_motionFlags;
};

} // namespace fingora
