#pragma once
// Dims the keyboard while secure input is on: its colours lose saturation and it turns partly
// transparent, easing in and out together with the secure-input badge.

#include "ui/kit/Animator.h"

#include <QGraphicsEffect>

namespace fingora {

class SecureInputDimEffect : public QGraphicsEffect {
public:
    explicit SecureInputDimEffect(QObject *parent = nullptr);

    void setDimmed(bool dimmed);
    // 0: full colour and opacity; 1: fully dimmed.
    double amount() const { return m_amount.value(); }

protected:
    void draw(QPainter *painter) override;

private:
    Animator m_amount;
};

} // namespace fingora
