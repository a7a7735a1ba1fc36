#include "ui/overlay/SecureInputDimEffect.h"

#include "model/overlay/OverlayContentLayout.h"
#include "model/overlay/PointerApertureGradient.h"

#include <QPainter>
#include <QRadialGradient>

namespace fingora {

namespace {

// Keeps the picture where the mask is opaque: the aperture gradient about `center` (device
// pixels of the picture).
void cutAperture(QImage &image, QPointF center, const PointerApertureGradient &g)
{
    QRadialGradient mask(center, g.outerRadius);
    const double inner = g.innerRadius / g.outerRadius;
    auto black = [](double opacity) { return QColor::fromRgbF(0, 0, 0, float(opacity)); };
    mask.setColorAt(0, black(g.stops.front().opacity));
    for (const auto &stop : g.stops)
        mask.setColorAt(inner + (1 - inner) * stop.location, black(stop.opacity));
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.fillRect(image.rect(), mask);
}

void desaturate(QImage &image, double saturation)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            // Rec. 709 luminance, the same for premultiplied components.
            const double l = 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
            auto mix = [&](int v) { return qBound(0, int(l + (v - l) * saturation + 0.5), 255); };
            line[x] = qRgba(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c)), qAlpha(c));
        }
    }
}

} // namespace

SecureInputDimEffect::SecureInputDimEffect(QObject *parent)
    : QGraphicsEffect(parent)
{
    // Drawn straight, the keyboard needs no effect at all: an enabled one routes every repaint
    // of the keyboard and the layers over it through itself.
    setEnabled(false);
    m_amount.setOnChange([this] {
        follow();
        update();
    });
}

void SecureInputDimEffect::follow()
{
    const bool needed = m_amount.value() > 0 || m_aperture;
    if (isEnabled() != needed)
        setEnabled(needed);
}

void SecureInputDimEffect::setDimmed(bool dimmed)
{
    const double target = dimmed ? 1.0 : 0.0;
    if (m_amount.target() == target)
        return;
    m_amount.animateTo(target, Motion::easeOut(OverlayContentLayout::secureInputAnimation));
}

void SecureInputDimEffect::setAperture(
    std::optional<QPointF> unitCenter, const PointerApertureStyle &style)
{
    if (unitCenter == m_aperture && (!unitCenter || style == m_style))
        return;
    m_aperture = unitCenter;
    m_style = style;
    follow();
    update();
}

void SecureInputDimEffect::draw(QPainter *painter)
{
    const double amount = m_amount.value();
    if (amount <= 0 && !m_aperture) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset);
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    if (m_aperture) {
        // The hole is sized in points; the picture is in device pixels.
        const QRectF logical = sourceBoundingRect(Qt::LogicalCoordinates);
        const QRectF device = sourceBoundingRect(Qt::DeviceCoordinates);
        const double scale = logical.width() > 0 ? device.width() / logical.width() : 1.0;
        const QPointF center(device.x() + m_aperture->x() * device.width(),
            device.y() + m_aperture->y() * device.height());
        cutAperture(image, center - QPointF(offset), PointerApertureGradient::make(m_style, scale));
    }
    double opacity = 1.0;
    if (amount > 0) {
        using namespace OverlayContentLayout;
        desaturate(image, 1.0 - (1.0 - secureInputSaturation) * amount);
        opacity = 1.0 - (1.0 - secureInputOpacity) * amount;
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->setOpacity(painter->opacity() * opacity);
    painter->drawImage(offset, image);
    painter->restore();
}

} // namespace fingora
