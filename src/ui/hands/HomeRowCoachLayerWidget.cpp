#include "ui/hands/HomeRowCoachLayerWidget.h"

#include "model/keymodel/PerformanceProfile.h"
#include "ui/hands/HomeRowCoachLayerPainter.h"

#include <QPaintEvent>
#include <QPainter>

namespace fingora {

namespace {

std::optional<Motion> motion(const CoachAnimation &a)
{
    switch (a.curve) {
    case CoachAnimation::Curve::none:
        return std::nullopt;
    case CoachAnimation::Curve::easeIn:
        return Motion::easeIn(a.duration);
    case CoachAnimation::Curve::easeOut:
        return Motion::easeOut(a.duration);
    case CoachAnimation::Curve::easeInOut:
        return Motion::easeInOut(a.duration);
    case CoachAnimation::Curve::spring:
        break;
    }
    return Motion::spring(a.duration, a.damping);
}

} // namespace

HomeRowCoachLayerWidget::HomeRowCoachLayerWidget(HomeRowCoach &coach, QWidget *parent)
    : QWidget(parent)
    , m_coach(coach)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (Animator *a : {&m_knobScale, &m_knobLift, &m_ringScale, &m_ringOpacity, &m_helpOpacity})
        a->setOnChange([this] { update(); });
    const auto number = [this](const Published<double> &value, Animator &animator) {
        animator.jumpTo(value());
        m_subscriptions
            += value.subscribe([this, &animator](const double &v) { follow(animator, v); });
    };
    number(coach.knobScale, m_knobScale);
    number(coach.knobLift, m_knobLift);
    number(coach.ringScale, m_ringScale);
    number(coach.ringOpacity, m_ringOpacity);
    number(coach.helpOpacity, m_helpOpacity);
    for (auto it = coach.keyGlow().cbegin(); it != coach.keyGlow().cend(); ++it)
        glow(it.key()).jumpTo(it.value());
    m_subscriptions += coach.keyGlow.subscribe([this](const QMap<QString, double> &glows) {
        for (auto it = glows.cbegin(); it != glows.cend(); ++it)
            follow(glow(it.key()), it.value());
        update();
    });
    // Tints and texts change at once.
    m_subscriptions += coach.objectWillChange.connect([this] { update(); });
}

Animator &HomeRowCoachLayerWidget::glow(const QString &label)
{
    auto &slot = m_glow[label];
    if (!slot) {
        slot = std::make_unique<Animator>(0.0);
        slot->setOnChange([this] { update(); });
    }
    return *slot;
}

void HomeRowCoachLayerWidget::follow(Animator &animator, double target)
{
    const auto m = motion(m_coach.animation());
    if (!m || !m_animate || PerformanceProfile::shared().reduceMotion()())
        animator.jumpTo(target);
    else
        animator.animateTo(target, *m);
}

void HomeRowCoachLayerWidget::setLayer(const HomeRowCoachLayer &layer)
{
    m_layer = layer;
    // Nothing is drawn while the coach rests; its start repaints through objectWillChange.
    if (m_coach.isPlaying())
        update();
}

CoachFrame HomeRowCoachLayerWidget::frame() const
{
    CoachFrame f = CoachFrame::of(m_coach);
    for (auto it = f.keyGlow.begin(); it != f.keyGlow.end(); ++it) {
        const auto a = m_glow.find(it.key());
        if (a != m_glow.end())
            it.value() = a->second->value();
    }
    f.knobScale = m_knobScale.value();
    f.knobLift = m_knobLift.value();
    f.ringScale = m_ringScale.value();
    f.ringOpacity = m_ringOpacity.value();
    f.helpOpacity = m_helpOpacity.value();
    return f;
}

void HomeRowCoachLayerWidget::paintEvent(QPaintEvent *event)
{
    if (isInlaid() || !m_coach.isPlaying())
        return;
    QPainter p(this);
    paintInlay(p, event->region());
}

void HomeRowCoachLayerWidget::paintInlay(QPainter &p, const QRegion &region)
{
    if (!m_coach.isPlaying())
        return;
    p.save();
    p.setClipRegion(region, Qt::IntersectClip);
    HomeRowCoachLayerPainter::paint(p, m_layer, frame());
    p.restore();
}

} // namespace fingora
