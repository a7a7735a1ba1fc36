#include "ui/hub/PracticeEffects.h"

#include "ui/hub/HubBox.h"
#include "ui/kit/Animator.h"
#include "ui/kit/MotionEffect.h"

#include <QEvent>
#include <QPointer>

#include <cmath>
#include <numbers>

namespace fingora {

namespace {

// Runs `start` once, when the widget first shows (at once when it is already visible).
class FirstShow : public QObject {
public:
    FirstShow(QWidget *widget, std::function<void()> start)
        : QObject(widget)
        , m_start(std::move(start))
    {
        if (widget->isVisible())
            fire();
        else
            widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            fire();
        }
        return false;
    }

private:
    void fire()
    {
        if (auto s = std::exchange(m_start, nullptr))
            s();
    }
    std::function<void()> m_start;
};

// Animators that live as long as their widget.
class Drivers : public QObject {
public:
    explicit Drivers(QWidget *widget)
        : QObject(widget)
        , effect(PracticeEffects::motion(widget))
    { }
    static Drivers *of(QWidget *widget)
    {
        for (QObject *o : widget->children()) {
            if (auto *d = dynamic_cast<Drivers *>(o))
                return d;
        }
        return new Drivers(widget);
    }
    void apply()
    {
        if (!effect)
            return;
        const double p = pop.value();
        const double r = rise.value();
        effect->setScale(popping ? 0.01 + 0.99 * p : 1.0);
        double opacity = 1;
        if (popping)
            opacity *= std::clamp(p, 0.0, 1.0);
        if (rising)
            opacity *= std::clamp(r, 0.0, 1.0);
        if (fading)
            opacity *= std::clamp(fade.value(), 0.0, 1.0);
        effect->setOpacity(opacity);
        effect->setOffset(shake, (rising ? 12 * (1 - r) : 0) - 2 * lift.value());
        if (glinting)
            effect->setGlint(
                glint.value() < 1.4 ? std::optional<double>(glint.value()) : std::nullopt);
    }

    QPointer<MotionEffect> effect;
    Animator pop {0};
    Animator rise {0};
    Animator lift {0};
    Animator glint {-1.2};
    Animator fade {0};
    double shake = 0;
    bool fading = false;
    bool popping = false;
    bool rising = false;
    bool glinting = false;
};

} // namespace

namespace PracticeEffects {

MotionEffect *motion(QWidget *widget)
{
    if (auto *e = qobject_cast<MotionEffect *>(widget->graphicsEffect()))
        return e;
    auto *e = new MotionEffect(widget);
    widget->setGraphicsEffect(e);
    return e;
}

void popIn(QWidget *widget, double delay)
{
    Drivers *d = Drivers::of(widget);
    d->popping = true;
    d->pop.setOnChange([d] { d->apply(); });
    d->apply();
    new FirstShow(
        widget, [d, delay] { d->pop.animateTo(1, Motion::spring(0.38, 0.62), false, delay); });
}

void shimmerOnce(QWidget *widget, double delay)
{
    Drivers *d = Drivers::of(widget);
    d->glinting = true;
    d->glint.setOnChange([d] { d->apply(); });
    new FirstShow(
        widget, [d, delay] { d->glint.animateTo(1.4, Motion::easeInOut(0.7), false, delay); });
}

void fadeIn(QWidget *widget, double duration)
{
    Drivers *d = Drivers::of(widget);
    d->fading = true;
    d->fade.setOnChange([d] { d->apply(); });
    d->fade.jumpTo(0);
    d->fade.animateTo(1, Motion::easeOut(duration));
}

void riseIn(QWidget *widget, double delay, HubBox *hoverSource)
{
    Drivers *d = Drivers::of(widget);
    d->rising = true;
    d->rise.setOnChange([d] { d->apply(); });
    d->lift.setOnChange([d] { d->apply(); });
    d->apply();
    new FirstShow(
        widget, [d, delay] { d->rise.animateTo(1, Motion::spring(0.42, 0.8), false, delay); });
    if (hoverSource) {
        auto previous = hoverSource->onHover;
        hoverSource->onHover = [d, previous](bool over) {
            if (previous)
                previous(over);
            d->lift.animateTo(over ? 1 : 0, Motion::easeOut(0.18));
        };
    }
}

} // namespace PracticeEffects

struct Shake::State {
    QPointer<QWidget> widget;
    double amount;
    double swings;
    Animator value {0};
    double target = 0;
};

Shake::Shake(QWidget *widget, double amount, double swings)
    : m_state(new State {widget, amount, swings})
{
    m_state->value.setOnChange([s = m_state] {
        if (!s->widget)
            return;
        Drivers *d = Drivers::of(s->widget);
        d->shake = s->amount * std::sin(s->value.value() * std::numbers::pi * s->swings * 2);
        d->apply();
    });
}

Shake::~Shake()
{
    delete m_state;
}

void Shake::step()
{
    // A step during a running shake raises the target by one more step.
    m_state->target += 1;
    m_state->value.animateTo(m_state->target, Motion::linear(0.35));
}

double Shake::offset() const
{
    return m_state->amount
        * std::sin(m_state->value.value() * std::numbers::pi * m_state->swings * 2);
}

} // namespace fingora
