#include "ui/hands/HandRigPainter.h"

#include "model/hands/HandGeometry.h"
#include "model/hands/HandRig.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/SerialFills.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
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

// Draws one hand in the hand's own coordinates: the fill, the tip marks, the outline and the
// glow, each layer laid down at the hand's opacity.
void drawLayers(QPainter &p, const HandLook &look, const HandShapes &shapes, const RigTransform &tf)
{
    const DrawHand &hand = look.hand;
    const double alpha = look.opacity;
    const QRectF bounds = shapeBounds(shapes).adjusted(-3, -3, 3, 3);
    const auto view = [&](const HandJoint &j) { return tf.point(j.x, j.y); };
    const auto fingerLook = [&](const QString &name) -> const HandLook::Finger * {
        for (const HandLook::Finger &f : look.fingers) {
            if (f.name == name)
                return &f;
        }
        return nullptr;
    };

    // Fill: palm and fingers, each finger in its own colour fading into the hand colour.
    {
        Layer layer(bounds, look.dpr);
        auto lp = layer.painter();
        lp->fillPath(shapes.palm, look.fill);
        for (const auto &[name, paths] : shapes.fingers) {
            QBrush brush(look.fill);
            const HandLook::Finger *f = fingerLook(name);
            if (f && f->tip) {
                if (f->flat) {
                    brush = QBrush(*f->tip);
                } else {
                    const HandJoints &joints = hand.F.value(name);
                    QLinearGradient g(view(joints.last()), view(joints.first()));
                    g.setColorAt(0, *f->tip);
                    g.setColorAt(0.45, *f->tip);
                    g.setColorAt(1, look.fill);
                    brush = QBrush(g);
                }
            }
            for (const QPainterPath &path : paths)
                lp->fillPath(path, brush);
        }
        lp.reset();
        layer.composite(p, alpha);
    }

    // Tip marks of the circle style.
    p.save();
    p.setOpacity(alpha);
    for (const auto &[name, paths] : shapes.fingers) {
        const HandLook::Finger *f = fingerLook(name);
        if (!f || !f->mark)
            continue;
        const HandJoints &joints = hand.F.value(name);
        const QPainterPath mark = tipMark(view(joints.last()),
            view(joints.at(joints.size() - 2)), tf.radius(joints.last().r));
        p.fillPath(mark, *f->mark);
        p.strokePath(mark, QPen(QColor::fromRgbF(1, 1, 1, 0.35f), 0.6));
    }
    p.restore();

    // Outline: the stroke of every shape, erased inside the hand, so only the silhouette stays.
    {
        Layer layer(bounds, look.dpr);
        auto lp = layer.painter();
        QPainterPath all = shapes.palm;
        for (const auto &[name, paths] : shapes.fingers) {
            for (const QPainterPath &path : paths)
                all.addPath(path);
        }
        lp->strokePath(all, QPen(look.stroke, 2.5));
        lp->setCompositionMode(QPainter::CompositionMode_DestinationOut);
        fillAll(*lp, shapes, Qt::black);
        lp.reset();
        layer.composite(p, alpha);
    }

    // Glow of the pressing finger from its tip, hidden where later fingers lie over it.
    if (!look.glow || !hand.activeName)
        return;
    const HandJoints joints = hand.F.value(*hand.activeName);
    const QList<QPainterPath> *active = shapes.finger(*hand.activeName);
    if (joints.size() < 2 || !active)
        return;
    const QStringList &order = HandGeometry::zOrder();
    const qsizetype at = order.indexOf(*hand.activeName);
    Layer layer(bounds, look.dpr);
    auto lp = layer.painter();
    for (const QPainterPath &path : *active)
        lp->fillPath(path, Qt::white);
    QLinearGradient g(view(joints.last()), view(joints.first()));
    g.setColorAt(0, look.glow->first);
    g.setColorAt(0.62, look.glow->second);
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

HandShapes shapesOf(const HandLook &look, const RigTransform &tf)
{
    const DrawHand &hand = look.hand;
    if (hand.isRest)
        return RestGeometryCache::shared().shapes(
            hand.F, hand.side, look.functionRow, look.numberRow, tf);
    return computeHandShapes(hand.F, tf);
}

// The letter's box round its centre: wide enough for the two characters it may show.
QRectF letterBox(QPointF centre)
{
    return QRectF(centre - QPointF(40, 20), QSizeF(80, 40));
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
        const QRectF box = letterBox(letter->centre);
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

HandLook look(const HandRigView &rig, const DrawHand &hand, QSizeF size, double dpr, double hueTurns)
{
    const Canvas c {rig, size, dpr, hueTurns};
    const DisplaySettings &s = rig.input.settings;
    const HandSettings &h = s.hands;
    const RigTransform tf = rig.transform();
    const auto view = [&](const HandJoint &j) { return tf.point(j.x, j.y); };
    HandLook out;
    out.hand = hand;
    out.anchor = tf.appA;
    out.kbScale = tf.kbScale;
    out.functionRow = s.effectiveShowFunctionRow;
    out.numberRow = s.effectiveShowNumberRow;
    out.offset = rig.offset(hand.side);
    out.canvas = size;
    out.dpr = dpr;
    out.opacity = rig.fillOpacity(hand);
    out.fill = c.tint(rig.effectiveHandFill());
    out.stroke = c.tint(rig.effectiveHandStroke(), rig.strokeOpacity(hand));
    const bool circles = h.handPerFingerStyle == PerFingerStyle::circle;
    for (auto it = hand.F.cbegin(); it != hand.F.cend(); ++it) {
        const QString &name = it.key();
        const HandJoints &joints = it.value();
        const auto finger = HandRig::finger(hand.side, name);
        const auto color = finger ? rig.perFingerColor(*finger) : std::nullopt;
        if (!h.handPerFingerColors || name == QLatin1String("thumb") || !color)
            continue;
        HandLook::Finger f {name};
        if (circles) {
            if (joints.size() < 2)
                continue;
            const QPointF tip = view(joints.last());
            f.mark = rig.rgbMode() ? c.tint(rig.rgbWaveColor(tip.x(), size.width()), 0.62)
                                   : c.tint(*color, 0.55);
        } else if (joints.size() >= 2) {
            const QPointF tip = view(joints.last());
            f.tip = c.tint(rig.rgbMode() ? rig.rgbWaveColor(tip.x(), size.width()) : *color);
        } else {
            f.tip = c.tint(*color);
            f.flat = true;
        }
        out.fingers.append(f);
    }
    if (hand.activeName) {
        const HandJoints joints = hand.F.value(*hand.activeName);
        if (joints.size() >= 2) {
            const QPointF tip = view(joints.last());
            if (const auto glow = rig.glowColor(hand, tip.x(), size.width()))
                out.glow = std::pair(c.tint(*glow, 0.85), c.tint(*glow, 0));
        }
    }
    return out;
}

HandPicture drawHand(const HandLook &look)
{
    const RigTransform tf(look.anchor, look.kbScale);
    const HandShapes shapes = shapesOf(look, tf);
    if (shapes.fingers.isEmpty() && shapes.palm.isEmpty())
        return {};
    // The layers reach 3 points round the shapes, and are laid down on a pixel grid of their
    // own: a pixel more each way holds all they touch.
    const QRectF bounds = shapeBounds(shapes).adjusted(-3, -3, 3, 3).translated(look.offset);
    const double dpr = look.dpr;
    const QRect canvas(QPoint(0, 0), QSize(int(std::ceil(look.canvas.width() * dpr)),
                                         int(std::ceil(look.canvas.height() * dpr))));
    const QRect pixels
        = QRectF(bounds.topLeft() * dpr, bounds.size() * dpr).toAlignedRect().adjusted(-1, -1, 1, 1)
        & canvas;
    if (pixels.isEmpty())
        return {};
    HandPicture out {QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied), pixels};
    out.image.setDevicePixelRatio(dpr);
    out.image.fill(Qt::transparent);
    QPainter p(&out.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(-QPointF(pixels.topLeft()) / dpr + look.offset);
    drawLayers(p, look, shapes, tf);
    return out;
}

std::optional<TintableHand> tintable(const HandLook &look)
{
    if (look.glow)
        return std::nullopt;
    for (const HandLook::Finger &f : look.fingers) {
        // A tip fades into the fill: linear in the tip's colour only at equal opacities.
        if (f.tip && (f.tip->alpha() != 255 || look.fill.alpha() != 255))
            return std::nullopt;
    }
    // Every colour enters a pixel linearly at a fixed opacity: the hand with its finger colours
    // black gives the rest, and one finger's colour white instead adds how much of it shows.
    const auto painted = [](std::optional<QColor> &c, bool white) {
        if (c) {
            const int alpha = c->alpha();
            c = white ? QColor(255, 255, 255, alpha) : QColor(0, 0, 0, alpha);
        }
    };
    const auto withWhite = [&](const QString &white) {
        HandLook probe = look;
        for (HandLook::Finger &f : probe.fingers) {
            painted(f.tip, f.name == white);
            painted(f.mark, f.name == white);
        }
        return probe;
    };
    TintableHand out;
    out.blackTips = drawHand(withWhite(QString()));
    for (const HandLook::Finger &f : look.fingers) {
        if (!f.tip && !f.mark)
            continue;
        const HandPicture shown = drawHand(withWhite(f.name));
        if (shown.pixels != out.blackTips.pixels)
            return std::nullopt;
        QImage amount(shown.image.size(), QImage::Format_Alpha8);
        QRect area;
        for (int y = 0; y < amount.height(); ++y) {
            const auto *with = reinterpret_cast<const QRgb *>(shown.image.constScanLine(y));
            const auto *without = reinterpret_cast<const QRgb *>(out.blackTips.image.constScanLine(y));
            uchar *to = amount.scanLine(y);
            int first = -1;
            int last = -1;
            for (int x = 0; x < amount.width(); ++x) {
                to[x] = uchar(std::max(0, qGreen(with[x]) - qGreen(without[x])));
                if (to[x] != 0) {
                    last = x;
                    if (first < 0)
                        first = x;
                }
            }
            if (first >= 0)
                area |= QRect(first, y, last - first + 1, 1);
        }
        out.tipPixels |= area.translated(out.blackTips.pixels.topLeft());
        out.tips.append({f.name, amount, area});
    }
    return out;
}

namespace {

// Adds each finger's colour of `look` where it shows, over the picture with black tips.
void addTips(QImage &image, const TintableHand &hand, const HandLook &look)
{
    for (const TintableHand::Tip &t : hand.tips) {
        const auto finger = std::find_if(look.fingers.cbegin(), look.fingers.cend(),
            [&](const HandLook::Finger &f) { return f.name == t.finger; });
        if (finger == look.fingers.cend() || !(finger->tip || finger->mark))
            continue;
        const QRgb tip = (finger->tip ? *finger->tip : *finger->mark).rgb();
        for (int y = t.area.top(); y <= t.area.bottom(); ++y) {
            const uchar *a = t.amount.constScanLine(y);
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = t.area.left(); x <= t.area.right(); ++x) {
                const uint m = a[x];
                if (m == 0)
                    continue;
                const QRgb p = line[x];
                const auto add = [m](uint base, uint c) { return std::min(255u, base + (m * c + 127) / 255); };
                line[x] = qRgba(add(qRed(p), qRed(tip)), add(qGreen(p), qGreen(tip)),
                    add(qBlue(p), qBlue(tip)), qAlpha(p));
            }
        }
    }
}

} // namespace

HandPicture tinted(const TintableHand &hand, const HandLook &look)
{
    HandPicture out = hand.blackTips;
    out.image.detach();
    addTips(out.image, hand, look);
    return out;
}

void retint(HandPicture &picture, const TintableHand &hand, const HandLook &look)
{
    // Back to black tips where any colour lies, then the new colours over them.
    const QImage &black = hand.blackTips.image;
    for (const TintableHand::Tip &t : hand.tips) {
        for (int y = t.area.top(); y <= t.area.bottom(); ++y) {
            const auto *from = reinterpret_cast<const QRgb *>(black.constScanLine(y));
            auto *to = reinterpret_cast<QRgb *>(picture.image.scanLine(y));
            std::copy(from + t.area.left(), from + t.area.right() + 1, to + t.area.left());
        }
    }
    addTips(picture.image, hand, look);
}

QRect marksPixels(const HandRigView &rig, const QList<DrawHand> &hands, double dpr)
{
    QRectF area;
    if (const auto ring = rig.ring(hands)) {
        const double r = ring->radius + ring->lineWidth;
        area |= QRectF(ring->centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
    }
    if (const auto cross = rig.cross()) {
        const double r = cross->halfSize + cross->lineWidth;
        area |= QRectF(cross->centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
    }
    if (const auto letter = rig.letter(hands))
        area |= letterBox(letter->centre).adjusted(-2, -2, 2, 2);
    if (area.isEmpty())
        return {};
    return QRectF(area.topLeft() * dpr, area.size() * dpr).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void compose(QImage &canvas, QSizeF size, const QRect &pixels, const HandRigView &rig,
    const QList<DrawHand> &hands, const QList<HandPicture> &pictures, double hueTurns)
{
    const QRect area = pixels & canvas.rect();
    if (area.isEmpty())
        return;
    const double dpr = canvas.devicePixelRatio();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(canvas.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, QRgb(0));
    }
    const QRectF clip(QPointF(area.topLeft()) / dpr, QSizeF(area.size()) / dpr);
    {
        QPainter p(&canvas);
        p.setClipRect(clip);
        for (const HandPicture &picture : pictures) {
            if (picture.pixels.intersects(area))
                p.drawImage(QPointF(picture.pixels.topLeft()) / dpr, picture.image);
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        drawMarks(p, Canvas {rig, size, dpr, hueTurns}, hands);
    }
    if (rig.floatFadeEnabled()) {
        // The lowest 76 points fade out, so the hands seem to float in from below.
        const double height = std::max(size.height(), 1.0);
        const double from = std::max(0.0, (height - 76 * rig.kbScale) / height);
        QLinearGradient fade(0, 0, 0, height);
        fade.setColorAt(0, Qt::white);
        fade.setColorAt(from, Qt::white);
        fade.setColorAt(1, Qt::transparent);
        // Above the fade the mask keeps every pixel as it is: only the rows below are worked,
        // from a few pixels early so no step of the gradient is missed.
        const double top = std::max(0.0, std::floor(from * height * dpr) - 2) / dpr;
        QPainter m(&canvas);
        m.setClipRect(clip);
        m.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        m.fillRect(QRectF(0, top, size.width(), std::max(0.0, size.height() - top)), fade);
    }
}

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
    const QList<DrawHand> hands = rig.adjustedHands();
    QList<HandLook> looks;
    for (const DrawHand &hand : hands)
        looks.append(look(rig, hand, size, dpr, hueTurns));
    QList<HandPicture> pictures;
    runWithSerialFills([&] {
        for (const HandLook &l : looks)
            pictures.append(drawHand(l));
    });
    compose(canvas, size, canvas.rect(), rig, hands, pictures, hueTurns);
    return canvas;
}

} // namespace fingora::HandRigPainter
