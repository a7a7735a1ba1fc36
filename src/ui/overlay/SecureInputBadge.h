#pragma once
// The badge over the greyed keyboard while secure keyboard input is on: a lock, a title naming
// the application when known and a line saying why no key lights. Drawn at the overlay's scale;
// it takes no clicks and is read as one item by assistive technology. It comes and goes growing
// from 92 % and fading, easing out over 0.18 s with the keyboard's dimming.

#include "model/input/SecureInputLock.h"
#include "ui/kit/Animator.h"

#include <QWidget>

namespace fingora {

class SecureInputBadge : public QWidget {
    Q_OBJECT
public:
    explicit SecureInputBadge(QWidget *parent = nullptr);
    static constexpr double transitionSeconds = 0.18;

    void setLock(const SecureInputLock &lock, double scale);
    // Brings the badge in or takes it out (it stays drawn, with its last lock, on the way out).
    void setPresent(bool present);
    bool isPresent() const { return m_present; }
    // 0: out, 1: fully in.
    double presence() const { return m_presence.value(); }
    QString title() const { return m_title; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF capsuleSize() const;
    SecureInputLock m_lock;
    double m_scale = 1;
    QString m_title;
    Animator m_presence {0};
    bool m_present = false;
};

} // namespace fingora
