#pragma once
// The bump lesson's drawing: the F and J key caps side by side, each with its raised bar, and a
// fingertip in the finger's colour that glides onto the bar, rests there and slides back in a
// five-second cycle that follows the monotonic clock, not the page's arrival (2 s apart, 3 s
// touching). Under reduced motion the fingertips rest on the bars.

#include "model/renderer/Color.h"
#include "ui/kit/Animator.h"

#include <QTimer>
#include <QWidget>

namespace fingora {

class TourBumpLesson : public QWidget {
public:
    explicit TourBumpLesson(QWidget *parent = nullptr);

    // Touching while the phase of the clock in its five-second cycle is past 2 s.
    static bool touching(qint64 ms, bool reduceMotion);
    // The monotonic clock the cycle follows, in milliseconds.
    static qint64 clockMs();
    static QString caption(bool touching);
    bool isTouching() const { return m_touching; }
    // Shows a fixed state without animation (the gallery).
    void setFixedState(bool touching);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void evaluate();
    void paintTile(QPainter &p, const QRectF &frame, const QString &key, const QString &name,
        const Color &color) const;

    bool m_touching = false;
    bool m_fixed = false;
    Animator m_move;
    QTimer m_timer;
};

} // namespace fingora
