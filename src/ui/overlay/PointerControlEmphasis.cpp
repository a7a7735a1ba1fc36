#include "ui/overlay/PointerControlEmphasis.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace fingora {

PointerControlEmphasis::PointerControlEmphasis(QWidget *control)
    : QObject(control)
    , m_control(control)
    , m_effect(new QGraphicsOpacityEffect(control))
{
    m_effect->setOpacity(1.0);
    control->setGraphicsEffect(m_effect);
    control->installEventFilter(this);
    m_opacity.setOnChange([this] { m_effect->setOpacity(m_opacity.value()); });
}

PointerControlEmphasis *PointerControlEmphasis::attach(QWidget *control)
{
    return new PointerControlEmphasis(control);
}

void PointerControlEmphasis::configure(QWidget *root, bool enabled, double idleOpacity)
{
    for (auto *emphasis : root->findChildren<PointerControlEmphasis *>()) {
        if (emphasis->m_enabled == enabled && emphasis->m_idleOpacity == idleOpacity)
            continue;
        emphasis->m_enabled = enabled;
        emphasis->m_idleOpacity = idleOpacity;
        emphasis->retarget(false);
    }
}

double PointerControlEmphasis::targetOpacity() const
{
    return m_enabled && !m_hovering ? m_idleOpacity : 1.0;
}

void PointerControlEmphasis::retarget(bool animated)
{
    const double target = targetOpacity();
    if (!animated) {
        m_opacity.jumpTo(target);
        m_effect->setOpacity(target);
        return;
    }
    if (m_opacity.target() != target || m_opacity.value() != target)
        m_opacity.animateTo(target, Motion::easeOut(hoverDuration));
}

bool PointerControlEmphasis::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_control
        && (event->type() == QEvent::Enter || event->type() == QEvent::Leave
            || event->type() == QEvent::Hide)) {
        const bool hovering = event->type() == QEvent::Enter;
        if (hovering != m_hovering) {
            m_hovering = hovering;
            retarget(true);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace fingora
