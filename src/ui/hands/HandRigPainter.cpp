#include "ui/hands/HandRigPainter.h"

#include "model/hands/HandGeometry.h"
#include "model/hands/HandRig.h"
#include "ui/kit/FontRoles.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>
#include <memory>
#include <numbers>

namespace fingora::HandRigPainter {

namespace {

struct Canvas {
    const HandRigView &rig;
    QSizeF size;
    double dpr = 1;
    double hueTurns = 0;

    // The colour with its hue turned by the colour cycle.
    QColor tint(const Color &c, double opacity = 1) const
    {
        Color out = c;
        if (hueTurns != 0 && c.saturation() > 0) {
            const Color::Hsb h = c.hsb();
            out = Color::fromHSB(h.hue + hueTurns, h.saturation, h.brightness, h.alpha);
        }
        QColor q = out.toQColor();
        q.setAlphaF(float(std::clamp(q.alphaF() * opacity, 0.0, 1.0)));
        return q;
    }
};

// A transparent image over `bounds` (points) to draw one layer of a hand into.
struct Layer {
    QImage image;
    QRectF bounds;

    Layer(const QRectF &area, double dpr)
        : bounds(area)
    {
        const QSize pixels(std::max(1, int(std::ceil(area.width() * dpr))),
            std::max(1, int(std::ceil(area.height() * dpr))));
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
    }
    // A painter in the hand's coordinates.
    std::unique_ptr<QPainter> painter()
    {
        auto p = std::make_unique<QPainter>(&image);
        p->setRenderHint(QPainter::Antialiasing);
        p->translate(-bounds.topLeft());
        return p;
    }
    void composite(QPainter &onto, double opacity) const
    {
        onto.save();
        onto.setOpacity(opacity);
        onto.drawImage(bounds.topLeft(), image);
        onto.restore();
    }
};

QRectF shapeBounds(const HandShapes &shapes)
{
    QRectF r = shapes.palm.boundingRect();
    for (const auto &[name, paths] : shapes.fingers) {
        for (const QPainterPath &p : paths)
            r |= p.boundingRect();
    }
    return r;
}

void fillAll(QPainter &p, const HandShapes &shapes, const QBrush &brush)
{
    p.fillPath(shapes.palm, brush);
    for (const auto &[name, paths] : shapes.fingers) {
        for (const QPainterPath &path : paths)
            p.fillPath(path, brush);
    }
}

// A drop-shaped mark past a fingertip, pointing the way the finger points.
QPainterPath tipMark(QPointF tip, QPointF before, double r)
{
    const QPointF d = tip - before;
    const double len = std::max(std::hypot(d.x(), d.y()), 0.001);
    const QPointF u = d / len;
    const double w = 0.64 * r;
    const double h = 0.7 * r;
    QPainterPath local;
    local.moveTo(0, -h);
    local.cubicTo(-0.92 * w, -h, -w, -0.35 * h, -w, 0.15 * h);
    local.cubicTo(-w, 0.72 * h, -0.5 * w, h, 0, h);
    local.cubicTo(0.5 * w, h, w, 0.72 * h, w, 0.15 * h);
    local.cubicTo(w, -0.35 * h, 0.92 * w, -h, 0, -h);
    local.closeSubpath();
    QTransform t;
    const QPointF at = tip + u * 0.06 * r;
    t.translate(at.x(), at.y());
    t.rotateRadians(std::atan2(u.y(), u.x()) - std::numbers::pi / 2);
    return t.map(local);
}

void drawHand(QPainter &p, const Canvas &c, const DrawHand &hand, const RigTransform &tf)
{
    const HandRigView &rig = c.rig;
    const DisplaySettings &s = rig.input.settings;
    const HandSettings &h = s.hands;
    const HandShapes computed = hand.isRest ? HandShapes() : computeHandShapes(hand.F, tf);
    const HandShapes &shapes = hand.isRest ? RestGeometryCache::shared().shapes(hand.F, hand.side,
                                   s.effectiveShowFunctionRow, s.effectiveShowNumberRow, tf)
                                           : computed;
    if (shapes.fingers.isEmpty() && shapes.palm.isEmpty())
        return;
    const double alpha = rig.fillOpacity(hand);
    const QRectF bounds = shapeBounds(shapes).adjusted(-3, -3, 3, 3);
    const Color fill = rig.effectiveHandFill();
    const auto view = [&](const HandJoint &j) { return tf.point(j.x, j.y); };

    // Fill: palm and fingers, each finger in its own colour fading into the hand colour.
    {
        Layer layer(bounds, c.dpr);
        auto lp = layer.painter();
        lp->fillPath(shapes.palm, c.tint(fill));
        for (const auto &[name, paths] : shapes.fingers) {
            QBrush brush(c.tint(fill));
            const auto finger = HandRig::finger(hand.side, name);
            const auto color = finger ? rig.perFingerColor(*finger) : std::nullopt;
            if (h.handPerFingerColors && h.handPerFingerStyle != PerFingerStyle::circle
                && name != QLatin1String("thumb") && color) {
                const HandJoints &joints = hand.F.value(name);
                if (joints.size() >= 2) {
                    const QPointF tip = view(joints.last());
                    const Color top
                        = rig.rgbMode() ? rig.rgbWaveColor(tip.x(), c.size.width()) : *color;
                    QLinearGradient g(tip, view(joints.first()));
                    g.setColorAt(0, c.tint(top));
                    g.setColorAt(0.45, c.tint(top));
                    g.setColorAt(1, c.tint(fill));
                    brush = QBrush(g);
                } else {
                    brush = QBrush(c.tint(*color));
                }
            }
            for (const QPainterPath &path : paths)
                lp->fillPath(path, brush);
        }
        lp.reset();
        layer.composite(p, alpha);
    }

    // Tip marks of the circle style.
    if (h.handPerFingerColors && h.handPerFingerStyle == PerFingerStyle::circle) {
        p.save();
        p.setOpacity(alpha);
        for (const auto &[name, paths] : shapes.fingers) {
            const HandJoints &joints = hand.F.value(name);
            const auto finger = HandRig::finger(hand.side, name);
            const auto color = finger ? rig.perFingerColor(*finger) : std::nullopt;
            if (name == QLatin1String("thumb") || joints.size() < 2 || !color)
                continue;
            const QPointF tip = view(joints.last());
            const QPainterPath mark
                = tipMark(tip, view(joints.at(joints.size() - 2)), tf.radius(joints.last().r));
            const QColor markColor = rig.rgbMode()
                ? c.tint(rig.rgbWaveColor(tip.x(), c.size.width()), 0.62)
                : c.tint(*color, 0.55);
            p.fillPath(mark, markColor);
            p.strokePath(mark, QPen(QColor::fromRgbF(1, 1, 1, 0.35f), 0.6));
        }
        p.restore();
    }

    // Outline: the stroke of every shape, erased inside the hand, so only the silhouette stays.
    {
        Layer layer(bounds, c.dpr);
        auto lp = layer.painter();
        QPainterPath all = shapes.palm;
        for (const auto &[name, paths] : shapes.fingers) {
            for (const QPainterPath &path : paths)
                all.addPath(path);
        }
        lp->strokePath(all, QPen(c.tint(rig.effectiveHandStroke(), rig.strokeOpacity(hand)), 2.5));
        lp->setCompositionMode(QPainter::CompositionMode_DestinationOut);
        fillAll(*lp, shapes, Qt::black);
        lp.reset();
        layer.composite(p, alpha);
    }

    // Glow of the pressing finger from its tip, hidden where later fingers lie over it.
    if (!hand.activeName)
        return;
    const HandJoints joints = hand.F.value(*hand.activeName);
    if (joints.size() < 2)
        return;
    const QPointF tip = view(joints.last());
    const auto glow = rig.glowColor(hand, tip.x(), c.size.width());
    const QList<QPainterPath> *active = shapes.finger(*hand.activeName);
    if (!glow || !active)
        return;
    const QStringList &order = HandGeometry::zOrder();
    const qsizetype at = order.indexOf(*hand.activeName);
    Layer layer(bounds, c.dpr);
    auto lp = layer.painter();
    for (const QPainterPath &path : *active)
        lp->fillPath(path, Qt::white);
    QLinearGradient g(tip, view(joints.first()));
    g.setColorAt(0, c.tint(*glow, 0.85));
    g.setColorAt(0.62, c.tint(*glow, 0));
    lp->setCompositionMode(QPainter::CompositionMode_SourceIn);
    lp->fillRect(bounds, g);
    lp->setCompositionMode(QPainter::CompositionMode_DestinationOut);
    for (qsizetype i = (at < 0 ? 1 : at + 1); i < order.size(); ++i) {
        if (const QList<QPainterPath> *over = shapes.finger(order[i])) {
            for (const QPainterPath &path : *over)
                lp->fillPath(path, Qt::black);
        }
    }
    lp.reset();
    layer.composite(p, alpha);
}

void drawMarks(QPainter &p, const Canvas &c, const QList<DrawHand> &hands)
{
    const HandRigView &rig = c.rig;
    if (const auto ring = rig.ring(hands)) {
        p.setBrush(c.tint(ring->color, 0.16));
        p.setPen(QPen(c.tint(ring->color, 0.95), ring->lineWidth));
        p.drawEllipse(ring->centre, ring->radius, ring->radius);
    }
    if (const auto cross = rig.cross()) {
        const QPointF o = cross->centre;
        const double s = cross->halfSize;
        p.setPen(QPen(c.tint(Color(0.95, 0.3, 0.3)), cross->lineWidth));
        p.drawLine(o + QPointF(-s, -s), o + QPointF(s, s));
        p.drawLine(o + QPointF(s, -s), o + QPointF(-s, s));
    }
    if (const auto letter = rig.letter(hands)) {
        p.setFont(FontRoles::font(FontRoles::Role::system, 13, FontWeight::bold));
        const QRectF box(letter->centre - QPointF(40, 20), QSizeF(80, 40));
        // A soft halo in the text's own readable colour keeps it legible on any finger.
        const QColor halo = c.tint(letter->textColor.readableText(), 0.7 / 4);
        p.setPen(halo);
        for (const QPointF d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
            p.drawText(box.translated(d), Qt::AlignCenter, letter->text);
        p.setPen(c.tint(letter->textColor));
        p.drawText(box, Qt::AlignCenter, letter->text);
    }
}

} // namespace

void paint(QPainter &painter, const HandRigView &rig, QSizeF size, double dpr, double hueTurns)
{
    painter.drawImage(QPointF(0, 0), render(rig, size, dpr, hueTurns));
}

QImage render(const HandRigView &rig, QSizeF size, double dpr, double hueTurns)
{
    QImage canvas(QSize(std::max(1, int(std::ceil(size.width() * dpr))),
                      std::max(1, int(std::ceil(size.height() * dpr)))),
        QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(dpr);
    canvas.fill(Qt::transparent);
    const Canvas c {rig, size, dpr, hueTurns};
    const QList<DrawHand> hands = rig.adjustedHands();
    const RigTransform tf = rig.transform();
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        for (const DrawHand &hand : hands) {
            p.save();
            p.translate(rig.offset(hand.side));
            drawHand(p, c, hand, tf);
            p.restore();
        }
        drawMarks(p, c, hands);
    }
    if (rig.floatFadeEnabled()) {
        // The lowest 76 points fade out, so the hands seem to float in from below.
        const double height = std::max(size.height(), 1.0);
        QLinearGradient fade(0, 0, 0, height);
        fade.setColorAt(0, Qt::white);
        fade.setColorAt(std::max(0.0, (height - 76 * rig.kbScale) / height), Qt::white);
        fade.setColorAt(1, Qt::transparent);
        QPainter m(&canvas);
        m.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        m.fillRect(QRectF(QPointF(0, 0), size), fade);
    }
    return canvas;
}

} // namespace fingora::HandRigPainter
