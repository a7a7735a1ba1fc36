#pragma once
// Moves, scales and fades a widget as it is drawn, without touching its layout (an offset, a
// scale about its centre, an opacity), and can sweep one glint band across it. The views' pop-in,
// entrance, hover lift and shake all draw through it; the values come from animators on the
// shared frame clock.

#include <QGraphicsEffect>

namespace fingora {

class MotionEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit MotionEffect(QObject *parent = nullptr);

    void setOffset(double dx, double dy);
    void setScale(double scale);
    void setOpacity(double opacity);
    // The glint band's position in widths of the widget (−1.2 hides it on the left, 1.4 on the
    // right); none draws no band.
    void setGlint(std::optional<double> position);

    double dx() const { return m_dx; }
    double dy() const { return m_dy; }
    double scale() const { return m_scale; }
    double opacity() const { return m_opacity; }

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    double m_dx = 0;
    double m_dy = 0;
    double m_scale = 1;
    double m_opacity = 1;
    std::optional<double> m_glint;
};

} // namespace fingora
