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

struct CachedShadow {
    QPainterPath shape;
    Color color;
    double radius = 0;
    double pixelRatio = 1;
    QImage image;
};

// A chassis shadow is the same from one repaint to the next: keep the last few.
std::vector<CachedShadow> &cache()
{
    static std::vector<CachedShadow> entries;
    return entries;
}

QImage renderShadow(
    const QPainterPath &shape, const Color &color, double radius, double px, const QRectF &box)
{
    QImage mask(int(std::ceil(box.width() * px)), int(std::ceil(box.height() * px)),
        QImage::Format_ARGB32_Premultiplied);
    if (mask.isNull())
        return mask;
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
    // Keep the blurred coverage, take the colour.
    QPainter t(&mask);
    t.setCompositionMode(QPainter::CompositionMode_SourceIn);
    t.fillRect(mask.rect(), color.toQColor());
    return mask;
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
    auto &entries = cache();
    auto it = std::find_if(entries.begin(), entries.end(), [&](const CachedShadow &c) {
        return c.shape == shape && c.color == color && c.radius == radius && c.pixelRatio == px;
    });
    if (it == entries.end()) {
        if (entries.size() >= 8)
            entries.erase(entries.begin());
        entries.push_back({shape, color, radius, px, renderShadow(shape, color, radius, px, box)});
        it = entries.end() - 1;
    }
    painter.drawImage(box, it->image);
}

} // namespace fingora::SoftShadow
