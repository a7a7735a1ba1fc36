#pragma once
// The coach's cue over the keyboard. Every value the coach publishes moves the way the coach
// says (at once, along an ease, or on a spring) on the shared frame clock; the layer draws the
// values as they move. Takes no pointer input.

#include "model/hands/HomeRowCoachLayer.h"
#include "runtime/Subscription.h"
#include "ui/kit/Animator.h"
#include "ui/renderer/KeyboardInlay.h"

#include <QWidget>

#include <map>
#include <memory>

namespace fingora {

class HomeRowCoachLayerWidget : public QWidget, public KeyboardInlay {
public:
    // `coach` must outlive the widget.
    explicit HomeRowCoachLayerWidget(HomeRowCoach &coach, QWidget *parent = nullptr);

    void setLayer(const HomeRowCoachLayer &layer);
    const HomeRowCoachLayer &layer() const { return m_layer; }
    // The values as drawn now.
    CoachFrame frame() const;
    // Draws final values only (the gallery).
    void setAnimationsEnabled(bool enabled) { m_animate = enabled; }

    QWidget *inlayWidget() override { return this; }
    void paintInlay(QPainter &painter, const QRegion &region) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow(Animator &animator, double target);
    Animator &glow(const QString &label);

    HomeRowCoach &m_coach;
    HomeRowCoachLayer m_layer;
    bool m_animate = true;
    std::map<QString, std::unique_ptr<Animator>> m_glow;
    Animator m_knobScale {1};
    Animator m_knobLift {0};
    Animator m_ringScale {1};
    Animator m_ringOpacity {0};
    Animator m_helpOpacity {0};
    SubscriptionBag m_subscriptions;
};

} // namespace fingora
