#include "ui/overlay/SecureInputDimEffect.h"

#include "model/overlay/OverlayContentLayout.h"

#include <QPainter>

namespace fingora {

SecureInputDimEffect::SecureInputDimEffect(QObject *parent)
    : QGraphicsEffect(parent)
{
    m_amount.setOnChange([this] { update(); });
}

void SecureInputDimEffect::setDimmed(bool dimmed)
{
    const double target = dimmed ? 1.0 : 0.0;
    if (m_amount.target() == target)
        return;
    m_amount.animateTo(target, Motion::easeOut(OverlayContentLayout::secureInputAnimation));
}

void SecureInputDimEffect::draw(QPainter *painter)
{
    const double amount = m_amount.value();
    if (amount <= 0) {
        drawSource(painter);
        return;
    }
    using namespace OverlayContentLayout;
    const double saturation = 1.0 - (1.0 - secureInputSaturation) * amount;
    const double opacity = 1.0 - (1.0 - secureInputOpacity) * amount;
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset);
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->setOpacity(painter->opacity() * opacity);
    painter->drawImage(offset, image);
    painter->restore();
}

} // namespace fingora
