#pragma once
// The auto-hide dial of the pause demo, 88 × 88: a purple ring that empties as the four seconds
// run out, the seconds in the middle, or "∞" and "alltid på" while auto-hide is off. It does not
// count by itself: the caller sets the value.

#include <QWidget>

namespace fingora {

class TourCountdown : public QWidget {
public:
    explicit TourCountdown(QWidget *parent = nullptr);

    void set(int seconds, bool enabled);
    int seconds() const { return m_seconds; }
    bool isOn() const { return m_enabled; }
    // The share of the ring drawn: seconds ÷ 4 (limited to 0…1), a full ring when off.
    static double arcFraction(int seconds, bool enabled);
    static QString accessibleText(int seconds, bool enabled);
    static void paint(QPainter &p, const QRectF &r, int seconds, bool enabled);

    QSize sizeHint() const override { return {88, 88}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_seconds = 4;
    bool m_enabled = true;
};

} // namespace fingora
