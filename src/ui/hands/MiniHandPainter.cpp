#include "ui/hands/MiniHandPainter.h"

#include "model/hands/HandGeometry.h"
#include "model/hands/HandRig.h"
#include "model/renderer/FingerColors.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace fingora::MiniHandPainter {

namespace {

QColor with(const Color &c, double opacity)
{
    QColor q = c.toQColor();
    q.setAlphaF(float(std::clamp(c.alpha() * opacity, 0.0, 1.0)));
    return q;
}

QImage layer(const QImage &like)
{
    QImage image(like.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(like.devicePixelRatio());
    image.fill(Qt::transparent);
    return image;
}

void drawHand(QPainter &canvas, const QImage &like, const MiniHandView &view, Hand side,
    const FingerMap &f, const FitHandTransform &tf)
{
    const QPainterPath palm = HandGeometry::palmPath(f, tf);
    QList<std::pair<QString, QList<QPainterPath>>> fingers;
    for (const QString &name : HandGeometry::zOrder()) {
        if (f.contains(name) && !(view.hideThumb && name == QLatin1String("thumb")))
            fingers.append({name, HandGeometry::capsuleShapes(f.value(name), tf)});
    }
    const bool circleDots = view.perFinger && view.perFingerStyle == PerFingerStyle::circle;
    const auto paletteColor = [](std::optional<Finger> finger) {
        return finger ? FingerColors::palette()[*finger] : Color::gray(0.5);
    };

    {
        QImage fill = layer(like);
        QPainter p(&fill);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(palm, with(view.fillColor, 1));
        for (const auto &[name, paths] : fingers) {
            const auto finger = HandRig::finger(side, name);
            const Color c
                = view.perFinger && !circleDots && name != QLatin1String("thumb") && finger
                ? paletteColor(finger)
                : view.fillColor;
            for (const QPainterPath &path : paths)
                p.fillPath(path, with(c, 1));
        }
        p.end();
        canvas.setOpacity(view.fillOpacity);
        canvas.drawImage(QPointF(0, 0), fill);
        canvas.setOpacity(1);
    }

    if (circleDots) {
        for (auto it = f.cbegin(); it != f.cend(); ++it) {
            const auto finger = HandRig::finger(side, it.key());
            if (it.key() == QLatin1String("thumb") || it->isEmpty() || !finger)
                continue;
            const HandJoint tip = it->last();
            const double r = tf.radius(tip.r) * 0.8;
            canvas.setBrush(with(paletteColor(finger), 0.95));
            canvas.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.5f), 0.5));
            canvas.drawEllipse(tf.point(tip.x, tip.y), r, r);
        }
    }

    {
        QImage outline = layer(like);
        QPainter p(&outline);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath all = palm;
        for (const auto &[name, paths] : fingers) {
            for (const QPainterPath &path : paths)
                all.addPath(path);
        }
        p.strokePath(all, QPen(with(view.strokeColor, view.strokeOpacity), 1.4));
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        p.fillPath(palm, Qt::black);
        for (const auto &[name, paths] : fingers) {
            for (const QPainterPath &path : paths)
                p.fillPath(path, Qt::black);
        }
        p.end();
        canvas.drawImage(QPointF(0, 0), outline);
    }

    const auto lit = view.highlight(side, f);
    if (!lit)
        return;
    const HandJoints joints = f.value(*view.activeFingerName);
    QImage glow = layer(like);
    QPainter p(&glow);
    p.setRenderHint(QPainter::Antialiasing);
    for (const QPainterPath &path : HandGeometry::capsuleShapes(joints, tf))
        p.fillPath(path, Qt::white);
    QLinearGradient g(
        tf.point(joints.last().x, joints.last().y), tf.point(joints.first().x, joints.first().y));
    g.setColorAt(0, with(*lit, 0.85));
    g.setColorAt(0.62, with(*lit, 0));
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRectF(-2000, -2000, 4000, 4000), g);
    p.end();
    canvas.drawImage(QPointF(0, 0), glow);
}

} // namespace

QImage render(const MiniHandView &view, QSizeF size, double dpr)
{
    QImage image(QSize(std::max(1, int(std::ceil(size.width() * dpr))),
                     std::max(1, int(std::ceil(size.height() * dpr)))),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    const auto tf = view.transform(size);
    if (!tf)
        return image;
    {
        QPainter canvas(&image);
        canvas.setRenderHint(QPainter::Antialiasing);
        for (const auto &[side, pose] : view.poses())
            drawHand(canvas, image, view, side, pose, *tf);
    }
    if (view.floatFade) {
        QLinearGradient fade(0, 0, 0, size.height());
        fade.setColorAt(0, Qt::white);
        fade.setColorAt(0.6, Qt::white);
        fade.setColorAt(1, Qt::transparent);
        QPainter m(&image);
        m.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        m.fillRect(QRectF(QPointF(0, 0), size), fade);
    }
    return image;
}

} // namespace fingora::MiniHandPainter
