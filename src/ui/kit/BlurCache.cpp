#include "ui/kit/BlurCache.h"

#include <QByteArray>
#include <QCache>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace fingora::BlurCache {

namespace {

struct Entry {
    QImage image;
    QPointF origin;
};

QCache<QString, Entry> &cache()
{
    static QCache<QString, Entry> c(32 * 1024 * 1024);
    return c;
}

struct ShadowEntry {
    QByteArray coverage;
    QImage shadow;
};

QCache<QString, ShadowEntry> &shadows()
{
    static QCache<QString, ShadowEntry> c(4 * 1024 * 1024);
    return c;
}

// One horizontal box pass of radius r over rows of `channels` floats a pixel (or over columns).
void boxPass(std::vector<float> &src, std::vector<float> &dst, int w, int h, int r, bool vertical,
             int channels)
{
    const int n = vertical ? h : w;
    const int lines = vertical ? w : h;
    const float norm = 1.0f / float(2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> size_t {
            const int x = vertical ? line : i;
            const int y = vertical ? i : line;
            return (size_t(y) * size_t(w) + size_t(x)) * size_t(channels);
        };
        float acc[4] = {0, 0, 0, 0};
        for (int i = 0; i <= std::min(r, n - 1); ++i) {
            for (int k = 0; k < channels; ++k)
                acc[k] += src[at(i) + k];
        }
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < channels; ++k)
                dst[at(i) + k] = acc[k] * norm;
            const int out = i - r;
            const int in = i + r + 1;
            for (int k = 0; k < channels; ++k) {
                if (out >= 0)
                    acc[k] -= src[at(out) + k];
                if (in < n)
                    acc[k] += src[at(in) + k];
            }
        }
    }
}

// Three box passes of width sqrt(4 sigma^2 + 1) approximate a Gaussian of that sigma.
void gaussian(std::vector<float> &a, int w, int h, double sigma, int channels)
{
    std::vector<float> b(a.size());
    const int r = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, b, w, h, r, false, channels);
        boxPass(b, a, w, h, r, true, channels);
    }
}

int level(float v)
{
    return std::clamp(int(std::lround(v)), 0, 255);
}

} // namespace

void blurImage(QImage &image, double radiusPx)
{
    if (radiusPx < 0.5 || image.isNull())
        return;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = image.width(), h = image.height();
    std::vector<float> a(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
            a[i] = float(qRed(line[x]));
            a[i + 1] = float(qGreen(line[x]));
            a[i + 2] = float(qBlue(line[x]));
            a[i + 3] = float(qAlpha(line[x]));
        }
    }
    gaussian(a, w, h, radiusPx, 4);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
            const int al = level(a[i + 3]);
            line[x] = qRgba(std::min(level(a[i]), al), std::min(level(a[i + 1]), al),
                            std::min(level(a[i + 2]), al), al);
        }
    }
}

QImage shadowOf(const QImage &image, double radiusPx, const Color &color)
{
    // A shadow is one colour times the shape's coverage, and blurring is linear: blurring the
    // coverage alone gives the same picture for a quarter of the work.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = source.width(), h = source.height();
    QByteArray coverage(qsizetype(w) * h, Qt::Uninitialized);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < w; ++x)
            coverage[qsizetype(y) * w + x] = char(qAlpha(line[x]));
    }
    // A moving legend draws the same coverage on every frame (its colour may change, not its
    // shape): its shadow is blurred once.
    const QString key = QStringLiteral("shadow|%1x%2|%3|%4|%5|%6")
                            .arg(w)
                            .arg(h)
                            .arg(radiusPx, 0, 'f', 3)
                            .arg(color.toQColor().rgba(), 8, 16)
                            .arg(image.devicePixelRatio(), 0, 'f', 2)
                            .arg(qHash(coverage), 0, 16);
    if (ShadowEntry *e = shadows().object(key); e && e->coverage == coverage)
        return e->shadow;
    std::vector<float> a(size_t(w) * size_t(h));
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = float(quint8(coverage[qsizetype(i)]));
    if (radiusPx >= 0.5 && !source.isNull())
        gaussian(a, w, h, radiusPx, 1);
    const QColor c = color.toQColor();
    const float ca = float(c.alphaF());
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float cover = a[size_t(y) * size_t(w) + size_t(x)] / 255.0f * ca;
            const int al = level(cover * 255);
            line[x] = qRgba(std::min(level(cover * float(c.red())), al),
                            std::min(level(cover * float(c.green())), al),
                            std::min(level(cover * float(c.blue())), al), al);
        }
    }
    out.setDevicePixelRatio(image.devicePixelRatio());
    shadows().insert(key, new ShadowEntry {coverage, out},
                     int(out.sizeInBytes() + coverage.size()));
    return out;
}

QImage blurred(const QPainterPath &path, const QString &shapeKey, double radius,
               const Color &color, double dpr, QPointF *origin)
{
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(shapeKey).arg(radius, 0, 'f', 2)
                            .arg(color.toQColor().rgba(), 8, 16).arg(dpr, 0, 'f', 2);
    if (Entry *e = cache().object(key)) {
        if (origin)
            *origin = e->origin;
        return e->image;
    }
    const double margin = 3 * std::max(radius, 0.0) + 1;
    const QRectF bounds = path.boundingRect().adjusted(-margin, -margin, margin, margin);
    const QSize px(std::max(1, int(std::ceil(bounds.width() * dpr))),
                   std::max(1, int(std::ceil(bounds.height() * dpr))));
    QImage img(px, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(dpr, dpr);
        p.translate(-bounds.topLeft());
        p.fillPath(path, color.toQColor());
    }
    blurImage(img, radius * dpr);
    img.setDevicePixelRatio(dpr);
    auto *entry = new Entry{img, bounds.topLeft()};
    cache().insert(key, entry, int(img.sizeInBytes()));
    if (origin)
        *origin = bounds.topLeft();
    return img;
}

void paint(QPainter &painter, const QPainterPath &path, const QString &shapeKey, double radius,
           const Color &color, QPointF offset)
{
    if (color.alpha() <= 0)
        return;
    if (radius <= 0.01) {
        painter.fillPath(path.translated(offset), color.toQColor());
        return;
    }
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QPointF origin;
    // The cached image is made for the path at its own position; a key drawn elsewhere with
    // the same shape key reuses it, so the path is normalised to its bounding box first.
    const QPointF at = path.boundingRect().topLeft();
    const QImage img = blurred(path.translated(-at), shapeKey, radius, color, dpr, &origin);
    painter.drawImage(origin + at + offset, img);
}

int cachedCount()
{
    return int(cache().count());
}

void clear()
{
    cache().clear();
    shadows().clear();
}

} // namespace fingora::BlurCache
