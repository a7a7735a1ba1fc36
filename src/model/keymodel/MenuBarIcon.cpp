#include "model/keymodel/MenuBarIcon.h"

#include <QIconEngine>
#include <QPainter>

#include <cmath>

namespace fingora {

namespace {

QColor ink(MenuBarIcon::Variant variant, double alpha)
{
    QColor c = variant == MenuBarIcon::Variant::dark ? QColor(Qt::white) : QColor(Qt::black);
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

QPainterPath roundedRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

class MenuBarIconEngine : public QIconEngine {
public:
    explicit MenuBarIconEngine(MenuBarIcon::Variant variant)
        : m_variant(variant)
    { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        // Drawn into a layer of its own: the bolt is erased from the icon, never from what the
        // painter already holds.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QImage layer
            = MenuBarIcon::image(m_variant, qRound(std::min(rect.width(), rect.height()) * ratio));
        layer.setDevicePixelRatio(ratio);
        const QSizeF logical = layer.deviceIndependentSize();
        painter->drawImage(QRectF(rect.x() + (rect.width() - logical.width()) / 2,
                               rect.y() + (rect.height() - logical.height()) / 2, logical.width(),
                               logical.height()),
            layer);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int pixels = std::min(size.width(), size.height());
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.drawImage(QPoint((size.width() - pixels) / 2, (size.height() - pixels) / 2),
            MenuBarIcon::image(m_variant, pixels));
        return pm;
    }

    // The sizes trays commonly ask for; any other size is drawn just as well.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int s : {16, 18, 22, 24, 32, 36, 44, 48, 64})
            sizes << QSize(s, s);
        return sizes;
    }

    QIconEngine *clone() const override { return new MenuBarIconEngine(m_variant); }

private:
    MenuBarIcon::Variant m_variant;
};

} // namespace

QIcon MenuBarIcon::make(Variant variant)
{
    return QIcon(new MenuBarIconEngine(variant));
}

QImage MenuBarIcon::image(Variant variant, int pixels)
{
    QImage image(std::max(pixels, 1), std::max(pixels, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(image.width() / side, image.height() / side);
    draw(painter, variant);
    return image;
}

void MenuBarIcon::draw(QPainter &painter, Variant variant)
{
    // The insets of the 45 degree point of a rounded corner of radius 4.5 and 3.
    const double a = 4.5 * (1 - std::sqrt(0.5));
    const double b = 3.0 * (1 - std::sqrt(0.5));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The shapes are laid out with the origin at the bottom left and y growing upward.
    painter.translate(0, side);
    painter.scale(1, -1);

    const QPainterPath outer = roundedRect(QRectF(1, 1, 16, 16), 4.5);
    painter.fillPath(outer, ink(variant, 0.33));

    // The keycap's side joins the lower corners of its top to those of the outer square; only
    // its part inside the outer square is drawn.
    const QPolygonF sidePolygon {
        {3 + b, 5 + b},
        {1 + a, 1 + a},
        {1 + a - 3, 1 + a - 3},
        {17 - a + 3, 1 + a - 3},
        {17 - a, 1 + a},
        {15 - b, 5 + b},
        {15 - b, 10.5},
        {3 + b, 10.5},
    };
    QPainterPath sidePath;
    sidePath.addPolygon(sidePolygon);
    sidePath.closeSubpath();
    painter.fillPath(sidePath.intersected(outer), ink(variant, 0.42));

    painter.fillPath(roundedRect(QRectF(3, 5, 12, 11), 3), ink(variant, 1.0));

    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(bolt(QRectF(5.6, 6.2, 6.8, 8.6)), QColor(Qt::black));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.restore();
}

QPainterPath MenuBarIcon::bolt(const QRectF &rect)
{
    static const QPointF points[]
        = {{0.62, 1.0}, {0.12, 0.42}, {0.46, 0.42}, {0.34, 0.0}, {0.88, 0.6}, {0.53, 0.6}};
    QPainterPath path;
    for (const QPointF &f : points) {
        const QPointF p(rect.left() + f.x() * rect.width(), rect.top() + f.y() * rect.height());
        if (path.elementCount() == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

} // namespace fingora
