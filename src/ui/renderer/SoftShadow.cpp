#include "ui/renderer/SoftShadow.h"

#include <QImage>

#include <cmath>

namespace fingora::SoftShadow {

namespace {

// Three box blurs approximate a gaussian; runs on the alpha channel of a premultiplied image.
void boxBlur(QImage &img, int r)
{
    if (r < 1)
        return;
    const int w = img.width();
    const int h = img.height();
    std::vector<int> line(std::max(w, h));
    for (int pass = 0; pass < 2; ++pass) {
        const bool horizontal = pass == 0;
        const int outer = horizontal ? h : w;
        const int inner = horizontal ? w : h;
        for (int o = 0; o < outer; ++o) {
            for (int i = 0; i < inner; ++i) {
                const int x = horizontal ? i : o;
                const int y = horizontal ? o : i;
                line[i] = qAlpha(reinterpret_cast<const QRgb *>(img.constScanLine(y))[x]);
            }
            int sum = 0;
            for (int i = -r; i <= r; ++i)
                sum += line[std::clamp(i, 0, inner - 1)];
            for (int i = 0; i < inner; ++i) {
                const int x = horizontal ? i : o;
                const int y = horizontal ? o : i;
                const int a = sum / (2 * r + 1);
                reinterpret_cast<QRgb *>(img.scanLine(y))[x] = qRgba(0, 0, 0, a);
                sum += line[std::min(i + r + 1, inner - 1)] - line[std::max(i - r, 0)];
            }
        }
    }
}

} // namespace

void paint(QPainter &painter, const QPainterPath &shape, const Color &color, double radius)
{
    if (color.alpha() <= 0)
        return;
    const double device = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF box
        = shape.boundingRect().adjusted(-2 * radius, -2 * radius, 2 * radius, 2 * radius);
    const double px = std::max(1.0, device * std::abs(painter.transform().m11()));
    QImage mask(int(std::ceil(box.width() * px)), int(std::ceil(box.height() * px)),
        QImage::Format_ARGB32_Premultiplied);
    if (mask.isNull())
        return;
    mask.fill(Qt::transparent);
    {
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.scale(px, px);
        m.translate(-box.topLeft());
        m.fillPath(shape, Qt::black);
    }
    const int r = int(std::round(radius * px / 2));
    for (int i = 0; i < 3; ++i)
        boxBlur(mask, std::max(1, r / 2));
    // Tint: keep the blurred alpha, take the colour.
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(Qt::transparent);
    {
        QPainter t(&tinted);
        t.drawImage(0, 0, mask);
        t.setCompositionMode(QPainter::CompositionMode_SourceIn);
        t.fillRect(tinted.rect(), color.toQColor());
    }
    painter.drawImage(box, tinted);
}

} // namespace fingora::SoftShadow
