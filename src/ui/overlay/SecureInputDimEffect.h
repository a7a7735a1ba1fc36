#pragma once
// The effect over the keyboard and its pulse ring: dims them while secure input is on (their
// colours lose saturation and they turn partly transparent, easing in and out together with the
// secure-input badge), and cuts the see-through hole round the pointer into them in
// hide-on-hover mode. With neither, the keyboard is drawn straight.

#include "model/overlay/PointerApertureStyle.h"
#include "ui/kit/Animator.h"

#include <QGraphicsEffect>
#include <QPointF>

#include <optional>

namespace fingora {

class SecureInputDimEffect : public QGraphicsEffect {
public:
    explicit SecureInputDimEffect(QObject *parent = nullptr);

    void setDimmed(bool dimmed);
    // 0: full colour and opacity; 1: fully dimmed.
    double amount() const { return m_amount.value(); }

    // The hole's centre in unit coordinates of the keyboard (0 to 1, top left); none: no hole.
    void setAperture(std::optional<QPointF> unitCenter, const PointerApertureStyle &style);
    std::optional<QPointF> aperture() const { return m_aperture; }

protected:
    void draw(QPainter *painter) override;

private:
    // On only while it changes what is drawn.
    void follow();

    Animator m_amount;
    std::optional<QPointF> m_aperture;
    PointerApertureStyle m_style;
};

} // namespace fingora
