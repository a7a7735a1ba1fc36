#pragma once
// Where hand art lands in a view: the rig's transform puts the art's anchor on the A key of the
// on-screen keyboard at the keyboard's scale; the fit transform puts a box of art into a view.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace fingora {

class HandTransform {
public:
    virtual ~HandTransform() = default;
    virtual QPointF point(double x, double y) const = 0;
    virtual double radius(double r) const = 0;
};

struct RigTransform final : HandTransform {
    // The view point the art anchor (430, 410) lands on.
    QPointF appA;
    double kbScale = 1;

    RigTransform(QPointF a = {}, double scale = 1)
        : appA(a)
        , kbScale(scale)
    { }
    double k() const;
    QPointF point(double x, double y) const override;
    double radius(double r) const override;
};

struct FitHandTransform final : HandTransform {
    double scale = 1;
    QPointF offset;

    FitHandTransform(double s = 1, QPointF o = {})
        : scale(s)
        , offset(o)
    { }
    // The box centred in `size` less `padding` on every side, as large as fits.
    static FitHandTransform fit(const QRectF &bbox, const QSizeF &size, double padding);
    QPointF point(double x, double y) const override;
    double radius(double r) const override;
};

} // namespace fingora
