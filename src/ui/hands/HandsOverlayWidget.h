#pragma once
// The hands display mode: the keyboard with the drawn hands lying over it, the coach's cue layer
// while a cue plays, and the letter layers that bring legends back above the hands, all drawn
// by the keyboard in one picture. All layers share the keyboard's top-left corner; the view
// reaches below the keyboard so the hands have room. Reports where the keyboard itself is drawn.

#include "model/hands/HandsOverlayView.h"
#include "runtime/Scheduler.h"
#include "runtime/Subscription.h"

#include <QWidget>

#include <functional>

namespace fingora {

class HandRigWidget;
class HomeRowCoach;
class HomeRowCoachLayerWidget;
class MacKeyboardWidget;

class HandsOverlayWidget : public QWidget {
public:
    // `coach` may be none (no cue layer); when given it must outlive the widget.
    HandsOverlayWidget(Scheduler &scheduler, HomeRowCoach *coach, QWidget *parent = nullptr);
    ~HandsOverlayWidget() override;

    void setInput(const DisplayModeInput &input);
    const HandsOverlayView &view() const { return m_view; }
    // The tour's variant: a fitted scale and its own keyboard visibility.
    void setScaleOverride(std::optional<double> scale) { m_scaleOverride = scale; }
    void setKeyboardVisibility(double visibility) { m_keyboardVisibility = visibility; }
    void setForceHands(bool force) { m_forceHands = force; }
    // The gallery draws where every change ends.
    void setAnimationsEnabled(bool enabled);

    // The keyboard, which also draws the hands, the cue and the letter layer over its keys.
    MacKeyboardWidget *keyboard() const { return m_base; }
    HandRigWidget *hands() const { return m_hands; }
    HomeRowCoachLayerWidget *coachLayer() const { return m_coachLayer; }
    // The keyboard's own frame, without the room below it.
    QRectF keyboardRect() const;

    // Told whenever the keyboard's frame changes (in this widget's coordinates).
    std::function<void(const QRectF &)> onKeyboardRect;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLayers();

    HomeRowCoach *m_coach;
    HandsOverlayView m_view;
    std::optional<double> m_scaleOverride;
    double m_keyboardVisibility = 1;
    bool m_forceHands = false;
    MacKeyboardWidget *m_base;
    HandRigWidget *m_hands;
    HomeRowCoachLayerWidget *m_coachLayer = nullptr;
    QRectF m_reportedRect;
    // The size last asked a layout for.
    QSize m_laidOut;
    SubscriptionBag m_subscriptions;
};

} // namespace fingora
