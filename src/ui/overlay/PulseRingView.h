#pragma once
// The ring that lights round the keycaps when their labels change: a rounded rectangle over the
// keyboard, stroked and softly blurred, fading in and out with the pulse. Takes no clicks.

#include "ui/kit/Animator.h"

#include <QRegion>
#include <QWidget>

namespace fingora {

class PulseRingView : public QWidget {
public:
    explicit PulseRingView(QWidget *parent = nullptr);

    // Lights or darkens the ring with the pulse's curves.
    void setLit(bool lit);
    void setOverlayScale(double scale);
    double level() const { return m_level.value(); }
    // Where the ring can draw: a band along the edges, wider at the corners. A change of its
    // light repaints only there, not the keyboard inside.
    QRegion ringArea() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Animator m_level;
    double m_overlayScale = 1.0;
};

} // namespace fingora
