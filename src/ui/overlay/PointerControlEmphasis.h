#pragma once
// Dims a control of the overlay while clicks fall through the keyboard (hide-on-hover mode) and
// brings it to full opacity while the pointer is over it, easing over 0.12 s. The root view
// configures every control's emphasis at once from the settings.

#include "ui/kit/Animator.h"

#include <QObject>

class QGraphicsOpacityEffect;
class QWidget;

namespace fingora {

class PointerControlEmphasis : public QObject {
    Q_OBJECT
public:
    static constexpr double hoverDuration = 0.12;

    // Gives `control` its emphasis (owned by the control); the control's opacity follows it.
    static PointerControlEmphasis *attach(QWidget *control);
    // Every emphasis in `root`'s tree: whether controls rest dimmed, and at which opacity.
    static void configure(QWidget *root, bool enabled, double idleOpacity);

    double opacity() const { return m_opacity.value(); }
    bool hovering() const { return m_hovering; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit PointerControlEmphasis(QWidget *control);
    double targetOpacity() const;
    void retarget(bool animated);

    QWidget *m_control;
    QGraphicsOpacityEffect *m_effect;
    Animator m_opacity {1.0};
    bool m_enabled = false;
    double m_idleOpacity = 0.5;
    bool m_hovering = false;
};

} // namespace fingora
