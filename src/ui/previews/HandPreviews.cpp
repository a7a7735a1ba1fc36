#include "ui/previews/HandPreviews.h"

#include "model/hands/HandGeometry.h"
#include "model/hands/HandRig.h"
#include "model/renderer/FingerColors.h"
#include "ui/hands/MiniHandPainter.h"
#include "ui/previews/KeyPreviews.h"
#include "ui/renderer/ModeFonts.h"
#include "ui/settings/SettingsStyle.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace fingora {

using SettingsStyle::qcolor;

namespace {

double handDeviceScale(const QPainter &p)
{
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    return dpr * std::max(std::abs(p.transform().m11()), 0.01);
}

void fillHandRounded(QPainter &p, const QRectF &r, double radius, const QColor &color)
{
    p.fillPath(ModeFonts::roundedRect(r, radius), color);
}

// Palm and finger shapes of one pose, fingers in the drawing order of the canvas pictures.
QList<QPainterPath> handShapes(const FingerMap &pose, const FitHandTransform &tf)
{
    QList<QPainterPath> shapes;
    const QPainterPath palm = HandGeometry::palmPath(pose, tf);
    if (!palm.isEmpty())
        shapes << palm;
    for (const char *name : {"thumb", "pinky", "ring", "middle", "index"}) {
        const auto it = pose.constFind(QString::fromLatin1(name));
        if (it != pose.cend() && !it->isEmpty())
            shapes << HandGeometry::capsuleShapes(*it, tf);
    }
    return shapes;
}

void drawHandLetter(QPainter &p, QPointF centre, const QString &text, FontWeight weight,
    const QColor &color)
{
    const QRectF box(centre.x() - 20, centre.y() - 10, 40, 20);
    p.setFont(SettingsStyle::systemFont(11, weight));
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
}

} // namespace

void paintMiniHands(QPainter &p, const QRectF &r, const MiniHandView &view)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const double k = handDeviceScale(p);
    const QImage image = MiniHandPainter::render(view, r.size(), k);
    p.drawImage(QRectF(r.topLeft(), r.size()), image);
}

MiniHandView handFadePreview(bool fading)
{
    MiniHandView v;
    v.floatFade = fading;
    return v;
}

MiniHandView perFingerStylePreview(PerFingerStyle style)
{
    MiniHandView v;
    v.perFinger = true;
    v.perFingerStyle = style;
    return v;
}

MiniHandView perFingerColorPreview(bool perFinger)
{
    MiniHandView v;
    v.perFinger = perFinger;
    return v;
}

void HandsExtendPreview::paint(QPainter &p, const QRectF &r) const
{
    // The small keyboard stays at the top: three rows of ten keys on a dark plate, 31 high.
    const QRectF plate(r.left(), r.top(), r.width(), 31);
    fillHandRounded(p, plate, 5, qcolor(Color::gray(0.18)));
    const QRectF rows = plate.adjusted(4, 4, -4, -4);
    const double keyW = std::max((rows.width() - 9) / 10, 0.0);
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 10; ++i)
            fillHandRounded(p, QRectF(rows.left() + i * (keyW + 1), rows.top() + row * 8, keyW, 7), 1,
                qcolor(Color::gray(0.32)));
    }
    // Without reaching below, the hands keep off the bottom band.
    const QRectF hands = extend ? r : r.adjusted(0, 0, 0, -14);
    p.save();
    p.setClipRect(hands, Qt::IntersectClip);
    paintMiniHands(p, hands, MiniHandView());
    p.restore();
}

QList<HomeKeyColumn> HomeHandPreview::defaultColumns()
{
    return {{"pinky", "A"}, {"ring", "S"}, {"middle", "D"}, {"index", "F"}};
}

void HomeHandPreview::paint(QPainter &p, const QRectF &r) const
{
    const bool bare = kind == Kind::fingertipLetter;
    // The keyed pictures are 64 high and clipped to it; the bare one fills what it is given.
    const QRectF canvas = bare ? r : QRectF(r.left(), r.center().y() - 32, r.width(), 64);
    const double width = canvas.width();
    const FingerMap pose = HandRig::restPose(Hand::left);
    const QRectF box = HandGeometry::boundingBox({pose});
    if (box.width() <= 0)
        return;
    const double s = std::min((width - 16) / box.width(), 0.26);
    // A zero-size first layout gives no scale: draw nothing rather than a mirrored hand.
    if (!(s > 0))
        return;
    const double ox = canvas.left() + (width - box.width() * s) / 2 - box.left() * s;
    const double oy = canvas.top() + (bare ? 12 : 8) - box.top() * s;
    const FitHandTransform tf(s, QPointF(ox, oy));

    struct Placed {
        QString name;
        QString label;
        QPointF tip;
    };
    QList<Placed> placed;
    double keyTop = -1e9;
    for (const HomeKeyColumn &col : cols) {
        const auto it = pose.constFind(col.name);
        if (it == pose.cend() || it->isEmpty())
            continue;
        const QPointF tip = tf.point(it->last().x, it->last().y);
        placed.append({col.name, col.label, tip});
        keyTop = std::max(keyTop, tip.y() - 4);
    }
    if (placed.isEmpty())
        keyTop = canvas.top() + 12;

    p.save();
    if (!bare)
        p.setClipRect(canvas, Qt::IntersectClip);
    if (!bare) {
        for (const Placed &key : placed) {
            const QRectF cap(key.tip.x() - 11, keyTop, 22, 22);
            const bool isPressed = kind == Kind::pressedKeyOnTop && key.name == pressed;
            fillHandRounded(p, cap, 4,
                isPressed ? qcolor(Color(0.35, 0.51, 1.0), 0.55) : qcolor(Color::gray(0.28)));
            const bool letterUnder = kind == Kind::pressedKeyOnTop || !flag;
            if (letterUnder)
                drawHandLetter(p, cap.center(), key.label, FontWeight::semibold,
                    SettingsStyle::white(0.9));
        }
    }

    const QList<QPainterPath> shapes = handShapes(pose, tf);
    p.setOpacity(p.opacity() * 0.82);
    const Color fill = bare ? Color::gray(0.3) : Color(0.5, 0.55, 0.8);
    paintThroughLayer(p, canvas, [&](QPainter &lp) {
        for (const QPainterPath &shape : shapes)
            lp.fillPath(shape, qcolor(fill));
    });
    paintThroughLayer(p, canvas, [&](QPainter &lp) {
        QPainterPath all;
        for (const QPainterPath &shape : shapes)
            all.addPath(shape);
        if (bare) {
            lp.strokePath(all, QPen(SettingsStyle::white(0.5), 1));
            return;
        }
        lp.strokePath(all, QPen(qcolor(Color(0.35, 0.51, 1.0)), 1.2));
        if (kind == Kind::seeThroughLetters) {
            // Only the silhouette's outer edge stays: no seams across the letters below.
            lp.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            for (const QPainterPath &shape : shapes)
                lp.fillPath(shape, Qt::black);
        }
    });

    if (flag) {
        switch (kind) {
        case Kind::pressedKeyOnTop:
            for (const Placed &key : placed) {
                if (key.name == pressed) {
                    drawHandLetter(p, QPointF(key.tip.x(), keyTop + 11), key.label,
                        FontWeight::bold, Qt::white);
                    break;
                }
            }
            break;
        case Kind::seeThroughLetters:
            for (const Placed &key : placed)
                drawHandLetter(p, QPointF(key.tip.x(), keyTop + 11), key.label, FontWeight::bold,
                    Qt::white);
            break;
        case Kind::fingertipLetter:
            for (const Placed &key : placed) {
                if (key.label == QLatin1String("F"))
                    drawHandLetter(p, key.tip, key.label, FontWeight::bold, Qt::white);
            }
            break;
        }
    }
    p.restore();
}

void ActiveFingerSwatch::paint(QPainter &p, const QRectF &r) const
{
    const FingerMap pose = HandRig::restPose(Hand::right);
    const HandJoints joints = pose.value(QStringLiteral("index"));
    if (joints.size() < 2)
        return;
    const QRectF box = HandGeometry::boundingBox({FingerMap {{QStringLiteral("index"), joints}}});
    if (box.width() <= 0 || box.height() <= 0)
        return;
    const double W = r.width();
    const double H = r.height();
    double s = 0;
    double oy = 0;
    if (anchorTop) {
        s = (H - 3) / box.height();
        oy = 7 - box.top() * s;
    } else {
        s = std::min((W - 6) / box.width(), (H - 6 - headroom) / box.height());
        oy = (H - box.height() * s) / 2 - box.top() * s;
    }
    // A zero-size first layout gives no scale: draw nothing rather than a mirrored finger.
    if (!(s > 0))
        return;
    const double ox = (W - box.width() * s) / 2 - box.left() * s;
    const FitHandTransform tf(s, QPointF(r.left() + ox, r.top() + oy));
    const QPointF tip = tf.point(joints.last().x, joints.last().y);
    const QPointF base = tf.point(joints.first().x, joints.first().y);

    if (part != Part::finger) {
        const double kw = std::max(15.0, s * box.width() * 2.2);
        const QRectF key(tip.x() - kw / 2, tip.y() - 5.5, kw, 11);
        const QPainterPath shape = ModeFonts::roundedRect(key, 3);
        p.fillPath(shape, qcolor(Color::gray(light ? 0.82 : 0.16)));
        p.strokePath(shape, QPen(light ? SettingsStyle::black(0.25) : SettingsStyle::white(0.2), 0.6));
        p.setFont(SettingsStyle::systemFont(7, FontWeight::semibold));
        p.setPen(light ? SettingsStyle::black(0.7) : SettingsStyle::white(0.8));
        p.drawText(key, Qt::AlignCenter, QStringLiteral("J"));
        if (part == Part::key)
            return;
    }

    const QList<QPainterPath> shapes = HandGeometry::capsuleShapes(joints, tf);
    const QRectF band = r.adjusted(-2, -2, 2, 2);
    p.save();
    p.setOpacity(p.opacity() * 0.95);
    paintThroughLayer(p, band, [&](QPainter &lp) {
        QBrush brush;
        switch (mode) {
        case ActiveFingerColorMode::off:
            brush = qcolor(Color::gray(0.46));
            break;
        case ActiveFingerColorMode::finger: {
            // Pinky to index colours, from the tip to the base.
            QLinearGradient g(tip, base);
            const Finger asdf[] = {
                Finger::leftPinky, Finger::leftRing, Finger::leftMiddle, Finger::leftIndex};
            for (int i = 0; i < 4; ++i)
                g.setColorAt(i / 3.0, qcolor(FingerColors::palette()[asdf[i]]));
            brush = g;
            break;
        }
        case ActiveFingerColorMode::custom:
            brush = qcolor(custom);
            break;
        }
        for (const QPainterPath &shape : shapes)
            lp.fillPath(shape, brush);
    });
    paintThroughLayer(p, band, [&](QPainter &lp) {
        QPainterPath all;
        for (const QPainterPath &shape : shapes)
            all.addPath(shape);
        lp.strokePath(all, QPen(light ? SettingsStyle::black(0.35) : SettingsStyle::white(0.6), 1));
        lp.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        for (const QPainterPath &shape : shapes)
            lp.fillPath(shape, Qt::black);
    });
    p.restore();
}

} // namespace fingora
