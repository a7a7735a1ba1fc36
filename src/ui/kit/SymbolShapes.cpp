#include "ui/kit/SymbolShapes.h"

#include <QHash>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <QtMath>

#include <functional>

namespace fingora::SymbolShapes {

namespace {

// A stroke of `width` along `p`, as a filled outline with round ends.
QPainterPath stroked(const QPainterPath &p, double width, Qt::PenCapStyle cap = Qt::RoundCap,
    Qt::PenJoinStyle join = Qt::RoundJoin)
{
    QPainterPathStroker s;
    s.setWidth(width);
    s.setCapStyle(cap);
    s.setJoinStyle(join);
    return s.createStroke(p).simplified();
}

QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath p;
    bool first = true;
    for (const QPointF &pt : points) {
        if (first)
            p.moveTo(pt);
        else
            p.lineTo(pt);
        first = false;
    }
    return p;
}

QPainterPath circle(QPointF c, double r)
{
    QPainterPath p;
    p.addEllipse(c, r, r);
    return p;
}

QPainterPath roundedRect(const QRectF &r, double radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

// A five-pointed star centred at (12, 12.6).
QPainterPath starOutline()
{
    QPainterPath p;
    const QPointF c(12, 12.8);
    for (int i = 0; i < 10; ++i) {
        const double r = (i % 2 == 0) ? 10.5 : 4.6;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

QPainterPath checkmarkStroke(double width)
{
    return stroked(polyline({{7.2, 12.4}, {10.6, 15.8}, {16.8, 8.6}}), width);
}

QPainterPath flame()
{
    QPainterPath p;
    p.moveTo(12, 1.5);
    p.cubicTo(13.5, 5.5, 19.5, 8.5, 19.5, 14.5);
    p.cubicTo(19.5, 19, 16.2, 22.5, 12, 22.5);
    p.cubicTo(7.8, 22.5, 4.5, 19, 4.5, 14.8);
    p.cubicTo(4.5, 11.5, 6.3, 9.4, 7.6, 8.2);
    p.cubicTo(7.8, 10.6, 8.8, 12, 10.1, 12.6);
    p.cubicTo(9.6, 8.2, 11.2, 4.8, 12, 1.5);
    p.closeSubpath();
    return p;
}

QPainterPath flameInner()
{
    QPainterPath p;
    p.moveTo(12, 12.2);
    p.cubicTo(13.2, 14.4, 15.6, 15.6, 15.6, 18.2);
    p.cubicTo(15.6, 20.2, 14, 21.2, 12, 21.2);
    p.cubicTo(10, 21.2, 8.4, 20.2, 8.4, 18.3);
    p.cubicTo(8.4, 16.6, 9.5, 15.8, 10.2, 15.2);
    p.cubicTo(10.4, 16.2, 10.9, 16.8, 11.5, 17);
    p.cubicTo(11.2, 15.3, 11.5, 13.6, 12, 12.2);
    p.closeSubpath();
    return p;
}

QPainterPath crown()
{
    QPainterPath p = polygon(
        {{3, 8.5}, {7.6, 12.2}, {12, 5.2}, {16.4, 12.2}, {21, 8.5}, {19.2, 17.5}, {4.8, 17.5}});
    p.addRect(QRectF(4.8, 18.8, 14.4, 2.4));
    p = p.united(circle({3, 7.8}, 1.7));
    p = p.united(circle({12, 4.4}, 1.7));
    p = p.united(circle({21, 7.8}, 1.7));
    return p;
}

QPainterPath bolt()
{
    return polygon({{13.8, 1.5}, {4.2, 13.6}, {11, 13.6}, {9.6, 22.5}, {19.8, 9.8}, {12.8, 9.8}});
}

QPainterPath leaf()
{
    QPainterPath p;
    p.moveTo(4.2, 19.8);
    p.cubicTo(2.6, 11.5, 8, 4.6, 20.8, 3.2);
    p.cubicTo(21.4, 14.8, 15.2, 21.6, 6.4, 19.6);
    p.closeSubpath();
    // The vein is cut out of the leaf and the stem stands out below it.
    QPainterPath vein = stroked(polyline({{3.2, 21.6}, {7.6, 16.2}, {16.4, 7.8}}), 1.5);
    return p.subtracted(vein.intersected(p))
        .united(stroked(polyline({{2.8, 22}, {6.2, 17.8}}), 1.6));
}

QPainterPath hare()
{
    // Sitting hare facing right: body, head, two long ears, tail and a foot.
    QPainterPath body;
    body.moveTo(3.2, 19.6);
    body.cubicTo(2.4, 14.2, 6.2, 10.6, 11.2, 10.8);
    body.cubicTo(13.4, 10.9, 14.6, 11.6, 15.4, 12.4);
    body.lineTo(17.6, 15.4);
    body.cubicTo(18.8, 17.2, 18.4, 19.4, 16.4, 19.8);
    body.lineTo(5, 19.8);
    body.closeSubpath();
    QPainterPath head;
    head.addEllipse(QPointF(17.6, 10.8), 3.6, 3.1);
    QPainterPath ear1;
    ear1.moveTo(15.4, 8.6);
    ear1.cubicTo(14.6, 5.4, 14.8, 2.2, 16.4, 1.6);
    ear1.cubicTo(17.8, 1.4, 17.8, 5.2, 17.4, 8.2);
    ear1.closeSubpath();
    QPainterPath ear2;
    ear2.moveTo(17.4, 8.4);
    ear2.cubicTo(17.8, 5.4, 19.2, 2.4, 20.6, 2.6);
    ear2.cubicTo(21.8, 3, 20.4, 6.8, 19.2, 8.8);
    ear2.closeSubpath();
    QPainterPath tail = circle({2.8, 15.8}, 1.7);
    QPainterPath foot = roundedRect(QRectF(13.2, 18.6, 8.2, 2.4), 1.2);
    QPainterPath all = body.united(head).united(ear1).united(ear2).united(tail).united(foot);
    return all.subtracted(circle({18.6, 10.2}, 0.75));
}

QPainterPath fish()
{
    QPainterPath body;
    body.moveTo(21.6, 12);
    body.cubicTo(19.2, 7.2, 15.4, 5.6, 12, 5.6);
    body.cubicTo(8.4, 5.6, 5.8, 8.4, 4.8, 10.2);
    body.lineTo(1.8, 6.6);
    body.lineTo(2.6, 12);
    body.lineTo(1.8, 17.4);
    body.lineTo(4.8, 13.8);
    body.cubicTo(5.8, 15.6, 8.4, 18.4, 12, 18.4);
    body.cubicTo(15.4, 18.4, 19.2, 16.8, 21.6, 12);
    body.closeSubpath();
    QPainterPath gill = stroked(polyline({{13.2, 7.6}, {12.2, 12}, {13.2, 16.4}}), 1.1);
    return body.subtracted(circle({17.2, 10.8}, 1.15)).subtracted(gill);
}

QPainterPath graduationCap()
{
    QPainterPath top = polygon({{12, 3.4}, {23.2, 8.6}, {12, 13.8}, {0.8, 8.6}});
    QPainterPath base;
    base.moveTo(5.2, 11.4);
    base.lineTo(12, 14.6);
    base.lineTo(18.8, 11.4);
    base.lineTo(18.8, 16.4);
    base.cubicTo(17.2, 18.6, 14.8, 19.6, 12, 19.6);
    base.cubicTo(9.2, 19.6, 6.8, 18.6, 5.2, 16.4);
    base.closeSubpath();
    QPainterPath tassel = stroked(polyline({{21.4, 9.4}, {21.4, 16.4}}), 1.3);
    tassel = tassel.united(roundedRect(QRectF(20.2, 15.6, 2.4, 4), 1));
    return top.united(base).united(tassel);
}

QPainterPath wandAndStars()
{
    QPainterPath wand = stroked(polyline({{3.4, 20.6}, {14.6, 9.4}}), 2.6);
    wand = wand.united(stroked(polyline({{14.6, 9.4}, {16.4, 7.6}}), 2.6, Qt::FlatCap));
    auto sparkle = [](QPointF c, double r) {
        QPainterPath p;
        const double k = r * 0.28;
        p.moveTo(c.x(), c.y() - r);
        p.quadTo(c.x() + k, c.y() - k, c.x() + r, c.y());
        p.quadTo(c.x() + k, c.y() + k, c.x(), c.y() + r);
        p.quadTo(c.x() - k, c.y() + k, c.x() - r, c.y());
        p.quadTo(c.x() - k, c.y() - k, c.x(), c.y() - r);
        p.closeSubpath();
        return p;
    };
    return wand.united(sparkle({18.6, 5.2}, 4.2))
        .united(sparkle({8.4, 5.4}, 2.8))
        .united(sparkle({19.4, 15.4}, 2.6));
}

QPainterPath textCursor()
{
    QPainterPath p = stroked(polyline({{12, 4}, {12, 20}}), 1.9, Qt::FlatCap);
    p = p.united(stroked(polyline({{7.6, 3}, {10, 3}, {12, 4.6}, {14, 3}, {16.4, 3}}), 1.7));
    p = p.united(stroked(polyline({{7.6, 21}, {10, 21}, {12, 19.4}, {14, 21}, {16.4, 21}}), 1.7));
    return p;
}

QPainterPath timer()
{
    QPainterPath ring = circle({12, 13.4}, 8.6).subtracted(circle({12, 13.4}, 6.8));
    QPainterPath hand = stroked(polyline({{12, 13.4}, {12, 8.6}}), 2);
    hand = hand.united(circle({12, 13.4}, 1.6));
    QPainterPath knob = roundedRect(QRectF(9.6, 1.4, 4.8, 2.2), 1);
    knob = knob.united(QPainterPath(stroked(polyline({{12, 3}, {12, 5}}), 1.8)));
    QPainterPath side = stroked(polyline({{18.6, 5.6}, {20, 7}}), 1.8);
    return ring.united(hand).united(knob).united(side);
}

QPainterPath characterBubble()
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(1.8, 2.6, 20.4, 15.2), 5, 5);
    bubble.addPolygon(QPolygonF(QList<QPointF> {{6, 16}, {5.2, 21.8}, {11.6, 16}}));
    bubble = bubble.simplified();
    QPainterPath glyph = stroked(polyline({{8, 14.2}, {12, 5.6}, {16, 14.2}}), 1.8);
    glyph = glyph.united(stroked(polyline({{9.6, 11}, {14.4, 11}}), 1.6));
    return bubble.subtracted(glyph);
}

QPainterPath lockBody()
{
    return roundedRect(QRectF(4.2, 10.4, 15.6, 11.6), 2.6);
}

QPainterPath lockFill()
{
    QPainterPath shackle;
    shackle.moveTo(7.6, 11);
    shackle.lineTo(7.6, 7.4);
    shackle.cubicTo(7.6, 4.8, 9.6, 2.8, 12, 2.8);
    shackle.cubicTo(14.4, 2.8, 16.4, 4.8, 16.4, 7.4);
    shackle.lineTo(16.4, 11);
    return lockBody().united(stroked(shackle, 2.2, Qt::FlatCap));
}

QPainterPath lockOpen()
{
    QPainterPath shackle;
    shackle.moveTo(15.4, 11);
    shackle.lineTo(15.4, 7.4);
    shackle.cubicTo(15.4, 4.8, 17.4, 2.8, 19.8, 2.8);
    shackle.cubicTo(22.2, 2.8, 24, 4.8, 24, 7.4);
    shackle.lineTo(24, 8.8);
    QPainterPath body = roundedRect(QRectF(1.4, 10.4, 15.6, 11.6), 2.6)
                            .subtracted(roundedRect(QRectF(3.2, 12.2, 12, 8), 1.4));
    return body.united(stroked(shackle, 2, Qt::RoundCap));
}

QPainterPath chartBars()
{
    QPainterPath p;
    p.addRoundedRect(QRectF(4.2, 11.2, 3.6, 7.6), 1, 1);
    p.addRoundedRect(QRectF(10.2, 4.4, 3.6, 14.4), 1, 1);
    p.addRoundedRect(QRectF(16.2, 8.4, 3.6, 10.4), 1, 1);
    p = p.simplified();
    return p.united(stroked(polyline({{2.2, 21.2}, {21.8, 21.2}}), 1.7));
}

QPainterPath sliders()
{
    QPainterPath p;
    const double ys[3] = {5, 12, 19};
    const double knobs[3] = {8, 16, 10};
    for (int i = 0; i < 3; ++i) {
        p = p.united(stroked(polyline({{2.4, ys[i]}, {21.6, ys[i]}}), 1.6));
        p = p.united(circle({knobs[i], ys[i]}, 2.7));
    }
    return p;
}

QPainterPath seal()
{
    QPainterPath p;
    const QPointF c(12, 12);
    const int bumps = 12;
    for (int i = 0; i <= bumps * 2; ++i) {
        const double r = (i % 2 == 0) ? 10.8 : 9.2;
        const double a = -M_PI / 2 + i * M_PI / bumps;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

QPainterPath infinity()
{
    QPainterPath p;
    p.moveTo(12, 12);
    p.cubicTo(14.2, 8.6, 16.2, 7.4, 18.2, 7.4);
    p.cubicTo(20.8, 7.4, 22.6, 9.4, 22.6, 12);
    p.cubicTo(22.6, 14.6, 20.8, 16.6, 18.2, 16.6);
    p.cubicTo(16.2, 16.6, 14.2, 15.4, 12, 12);
    p.cubicTo(9.8, 8.6, 7.8, 7.4, 5.8, 7.4);
    p.cubicTo(3.2, 7.4, 1.4, 9.4, 1.4, 12);
    p.cubicTo(1.4, 14.6, 3.2, 16.6, 5.8, 16.6);
    p.cubicTo(7.8, 16.6, 9.8, 15.4, 12, 12);
    return stroked(p, 2.3);
}

QPainterPath mapFill()
{
    QPainterPath p = polygon({{2, 5.6}, {8.2, 3.2}, {8.2, 18.4}, {2, 20.8}});
    p.addPolygon(QPolygonF(QList<QPointF> {{9.6, 3.2}, {14.4, 5.6}, {14.4, 20.8}, {9.6, 18.4}}));
    p.addPolygon(QPolygonF(QList<QPointF> {{15.8, 5.6}, {22, 3.2}, {22, 18.4}, {15.8, 20.8}}));
    return p.simplified();
}

QPainterPath listNumber()
{
    QPainterPath p;
    for (double y : {5.0, 12.0, 19.0})
        p = p.united(stroked(polyline({{9.4, y}, {21.6, y}}), 2));
    // Small figures 1, 2 and 3 at the left.
    p = p.united(stroked(polyline({{3.2, 3.8}, {4.6, 3}, {4.6, 7}}), 1.2));
    p = p.united(stroked(
        polyline({{3, 10.6}, {4, 9.8}, {5.4, 10.2}, {5.2, 11.4}, {3, 14}, {5.8, 14}}), 1.2));
    p = p.united(stroked(
        polyline({{3, 16.8}, {5.4, 16.8}, {4.2, 18.6}, {5.6, 19.4}, {5.2, 21}, {3, 21}}), 1.2));
    return p;
}

QPainterPath document(QRectF r)
{
    return roundedRect(r, 2).subtracted(roundedRect(r.adjusted(1.6, 1.6, -1.6, -1.6), 1));
}

QPainterPath docOnDoc()
{
    QPainterPath back = document(QRectF(7.4, 1.8, 13.6, 16.4));
    QPainterPath front = roundedRect(QRectF(3, 5.8, 13.6, 16.4), 2);
    QPainterPath inner = roundedRect(QRectF(4.6, 7.4, 10.4, 13.2), 1);
    return back.subtracted(front).united(front.subtracted(inner));
}

QPainterPath docOnClipboard()
{
    QPainterPath board = roundedRect(QRectF(3.2, 3.4, 14.2, 18.6), 2.2)
                             .subtracted(roundedRect(QRectF(4.8, 5, 11, 15.4), 1.2));
    QPainterPath clip = roundedRect(QRectF(6.8, 1.6, 7, 3.8), 1.2);
    QPainterPath sheet = roundedRect(QRectF(10.8, 9.6, 11, 13.4), 1.6);
    QPainterPath sheetInner = roundedRect(QRectF(12.4, 11.2, 7.8, 10.2), 0.8);
    return board.united(clip).subtracted(sheet).united(sheet.subtracted(sheetInner));
}

QPainterPath circleWith(bool plus)
{
    QPainterPath c = circle({12, 12}, 10.6);
    QPainterPath bar = stroked(polyline({{7, 12}, {17, 12}}), 2.2);
    if (plus)
        bar = bar.united(stroked(polyline({{12, 7}, {12, 17}}), 2.2));
    return c.subtracted(bar);
}

QPainterPath heartShape()
{
    QPainterPath p;
    p.moveTo(12, 21);
    p.cubicTo(5.4, 16.2, 2, 12.6, 2, 8.4);
    p.cubicTo(2, 5.4, 4.3, 3.2, 7.1, 3.2);
    p.cubicTo(9.1, 3.2, 10.9, 4.3, 12, 6.1);
    p.cubicTo(13.1, 4.3, 14.9, 3.2, 16.9, 3.2);
    p.cubicTo(19.7, 3.2, 22, 5.4, 22, 8.4);
    p.cubicTo(22, 12.6, 18.6, 16.2, 12, 21);
    p.closeSubpath();
    return p;
}

QPainterPath infinityCircle()
{
    QTransform t;
    t.translate(12, 12);
    t.scale(0.7, 0.7);
    t.translate(-12, -12);
    return circle({12, 12}, 11).subtracted(t.map(infinity()));
}

// Outlined squares stacked from the back (lower left) to the front (upper right); each front
// square hides what lies behind it.
QPainterPath squareStack(int layers)
{
    const double step = 3.4;
    const double side = 19.6 - (layers - 1) * step;
    QPainterPath out;
    for (int i = 0; i < layers; ++i) {
        const QRectF box(2.2 + i * step, 2.2 + (layers - 1 - i) * step, side, side);
        const QPainterPath face = roundedRect(box, 2.6);
        out = out.subtracted(face).united(
            face.subtracted(roundedRect(box.adjusted(1.8, 1.8, -1.8, -1.8), 1.2)));
    }
    return out;
}

// A closed letter; the flap's fold is cut out of the face.
QPainterPath envelope()
{
    return roundedRect(QRectF(2, 5, 20, 14.5), 2.6)
        .subtracted(stroked(polyline({{3.4, 6.6}, {12, 13.2}, {20.6, 6.6}}), 1.7));
}

// "</>": two angle brackets and the slash between them.
QPainterPath codeBrackets()
{
    return stroked(polyline({{7.6, 6.6}, {2.4, 12}, {7.6, 17.4}}), 2.2)
        .united(stroked(polyline({{16.4, 6.6}, {21.6, 12}, {16.4, 17.4}}), 2.2))
        .united(stroked(polyline({{14.2, 4.2}, {9.8, 19.8}}), 2.2));
}

// A speech bubble in `r` whose tail leaves its lower corner on the given side.
QPainterPath speechBubble(const QRectF &r, bool tailLeft)
{
    QPainterPath p = roundedRect(r, 3.6);
    const double x = tailLeft ? r.left() + 3.2 : r.right() - 3.2;
    const double dx = tailLeft ? -1 : 1;
    return p.united(polygon({{x, r.bottom() - 3}, {x + dx * 0.4, r.bottom() + 3.4},
                        {x - dx * 4.6, r.bottom() - 0.4}}))
        .simplified();
}

// Two people talking: the front bubble (lower left) stands clear of the one behind it.
QPainterPath twoBubbles()
{
    const QPainterPath back = speechBubble(QRectF(8.8, 2.4, 13.4, 9.6), false);
    const QPainterPath front = speechBubble(QRectF(1.8, 8.6, 13.6, 9.8), true);
    return back.subtracted(stroked(front, 3)).united(front);
}

// A ring with an "i" in it.
QPainterPath infoCircle()
{
    QPainterPath ring = circle({12, 12}, 10).subtracted(circle({12, 12}, 8.3));
    ring.addPath(circle({12, 7.4}, 1.35));
    ring.addPath(roundedRect(QRectF(10.9, 10.2, 2.2, 7.6), 1.1));
    return ring;
}

// A disc with an exclamation mark cut out of it.
QPainterPath exclamationDisc()
{
    QPainterPath mark = roundedRect(QRectF(10.8, 5.6, 2.4, 8.4), 1.2);
    mark.addPath(circle({12, 17.2}, 1.45));
    return circle({12, 12}, 10).subtracted(mark);
}

// A hand pointing up with its index finger, the nail cut out of the fingertip.
QPainterPath pointingHand()
{
    const QPainterPath finger = roundedRect(QRectF(8.2, 1.6, 4.6, 12.4), 2.3);
    const QPainterPath fist = roundedRect(QRectF(6.4, 10.2, 12.2, 12.2), 3.6);
    const QPainterPath knuckles = roundedRect(QRectF(12.2, 8.6, 6.4, 5.2), 2.4);
    const QPainterPath thumb = stroked(polyline({{7.2, 16.8}, {4.2, 13.6}}), 3.4);
    const QPainterPath nail = roundedRect(QRectF(9.4, 2.8, 2.2, 3.2), 1.1);
    return finger.united(fist).united(knuckles).united(thumb).simplified().subtracted(nail);
}

// The outline of an application's icon, drawn in dashes: a program without an icon of its own.
QPainterPath dashedApp()
{
    QPainterPathStroker s;
    s.setWidth(1.6);
    s.setCapStyle(Qt::FlatCap);
    s.setDashPattern({1.4, 1.0}); // in stroke widths
    return s.createStroke(roundedRect(QRectF(3.5, 3.5, 17, 17), 4.6)).simplified();
}

const QHash<QString, std::function<QPainterPath()>> &table()
{
    static const QHash<QString, std::function<QPainterPath()>> t = {
        {"graduationcap.fill", graduationCap},
        {"hand.point.up.left.fill", pointingHand},
        {"info.circle", infoCircle},
        {"exclamationmark.circle.fill", exclamationDisc},
        {"app.dashed", dashedApp},
        {"envelope.fill", envelope},
        {"chevron.left.forwardslash.chevron.right", codeBrackets},
        {"bubble.left.and.bubble.right.fill", twoBubbles},
        {"wand.and.stars", wandAndStars},
        {"fish.fill", fish},
        {"text.cursor", textCursor},
        {"timer", timer},
        {"character.bubble", characterBubble},
        {"lock.fill", lockFill},
        {"lock.open", lockOpen},
        {"chart.bar.xaxis", chartBars},
        {"xmark",
            [] {
                return stroked(polyline({{5.6, 5.6}, {18.4, 18.4}}), 2.6)
                    .united(stroked(polyline({{18.4, 5.6}, {5.6, 18.4}}), 2.6));
            }},
        {"chevron.right",
            [] {
                return stroked(polyline({{8.6, 3.8}, {16.4, 12}, {8.6, 20.2}}), 2.6);
            }},
        {"chevron.up",
            [] {
                return stroked(polyline({{3.8, 15.4}, {12, 7.6}, {20.2, 15.4}}), 2.6);
            }},
        {"chevron.left",
            [] {
                return stroked(polyline({{15.4, 3.8}, {7.6, 12}, {15.4, 20.2}}), 2.6);
            }},
        {"chevron.up",
            [] {
                return stroked(polyline({{3.8, 15.4}, {12, 7.6}, {20.2, 15.4}}), 2.6);
            }},
        {"chevron.down",
            [] {
                return stroked(polyline({{3.8, 8.6}, {12, 16.4}, {20.2, 8.6}}), 2.6);
            }},
        {"leaf.fill", leaf},
        {"hare.fill", hare},
        {"hare", [] { return stroked(hare(), 1.2); }},
        {"bolt.fill", bolt},
        {"bolt", [] { return stroked(bolt(), 1.6); }},
        {"crown.fill", crown},
        {"crown", [] { return stroked(crown(), 1.4); }},
        {"slider.horizontal.3", sliders},
        {"checkmark.seal.fill", [] { return seal().subtracted(checkmarkStroke(2.4)); }},
        {"checkmark.seal", [] { return stroked(seal(), 1.6).united(checkmarkStroke(2)); }},
        {"flame.fill", flame},
        {"flame", [] { return stroked(flame(), 1.6).united(flameInner()); }},
        {"map.fill", mapFill},
        {"star.fill", starOutline},
        {"star", [] { return stroked(starOutline(), 1.7, Qt::RoundCap, Qt::RoundJoin); }},
        {"infinity", infinity},
        {"infinity.circle.fill", infinityCircle},
        {"heart", [] { return stroked(heartShape(), 1.8); }},
        // A solid heart of the same outline (the icon themes' "heart.fill" is drawn open).
        {"suit.heart.fill", heartShape},
        {"square.stack", [] { return squareStack(2); }},
        {"square.stack.3d.up", [] { return squareStack(3); }},
        {"play.fill",
            [] {
                return polygon({{6.4, 3.2}, {20.4, 12}, {6.4, 20.8}});
            }},
        {"list.number", listNumber},
        {"arrowtriangle.right.fill",
            [] {
                return polygon({{6.4, 3.6}, {19.6, 12}, {6.4, 20.4}});
            }},
        {"arrowtriangle.down.fill",
            [] {
                return polygon({{3.6, 6.4}, {20.4, 6.4}, {12, 19.6}});
            }},
        {"doc.on.doc", docOnDoc},
        {"doc.on.clipboard", docOnClipboard},
        {"target",
            [] {
                return circle({12, 12}, 10.4)
                    .subtracted(circle({12, 12}, 8.6))
                    .united(circle({12, 12}, 6.4).subtracted(circle({12, 12}, 4.6)))
                    .united(circle({12, 12}, 2.4));
            }},
        {"minus.circle.fill", [] { return circleWith(false); }},
        {"plus.circle.fill", [] { return circleWith(true); }},
        // Key legends of the keyboard editor that the themes lack.
        {"pawprint.fill",
            [] {
                QPainterPath paw;
                paw.addEllipse(QRectF(6.6, 11.6, 10.8, 9.2));
                for (const QPointF c : {QPointF(4.6, 10.2), QPointF(8.8, 5.6), QPointF(15.2, 5.6),
                         QPointF(19.4, 10.2)})
                    paw.addEllipse(c, 2.3, 2.9);
                return paw.simplified();
            }},
        {"cup.and.saucer.fill",
            [] {
                QPainterPath cup;
                cup.moveTo(4.4, 7.4);
                cup.lineTo(16.6, 7.4);
                cup.lineTo(16.6, 12.6);
                cup.cubicTo(16.6, 15.8, 14.2, 17.4, 10.5, 17.4);
                cup.cubicTo(6.8, 17.4, 4.4, 15.8, 4.4, 12.6);
                cup.closeSubpath();
                return cup.united(stroked(circle({17.4, 10.6}, 2.4), 1.6))
                    .united(roundedRect(QRectF(2.4, 18.8, 17.2, 1.8), 0.9));
            }},
        {"option", [] { return stroked(polyline({{3, 7}, {8.6, 7}, {15.4, 17}, {21, 17}}), 2)
                        .united(stroked(polyline({{14.2, 7}, {21, 7}}), 2)); }},
        {"shift.fill",
            [] {
                return polygon({{12, 3.2}, {21.2, 12.6}, {16, 12.6}, {16, 20.4}, {8, 20.4},
                    {8, 12.6}, {2.8, 12.6}});
            }},
        {"escape",
            [] {
                QPainterPath arc;
                arc.arcMoveTo(QRectF(4, 4, 16, 16), 120);
                arc.arcTo(QRectF(4, 4, 16, 16), 120, 300);
                return stroked(arc, 2)
                    .united(stroked(polyline({{3.4, 3.4}, {10.4, 10.4}}), 2))
                    .united(polygon({{2.6, 2.6}, {9.6, 2.6}, {2.6, 9.6}}));
            }},
        {"star.square",
            [] {
                QTransform smaller;
                smaller.translate(12, 12.3);
                smaller.scale(0.55, 0.55);
                smaller.translate(-12, -12);
                return stroked(roundedRect(QRectF(3, 3, 18, 18), 4), 1.8)
                    .united(smaller.map(starOutline()));
            }},
    };
    return t;
}

} // namespace

std::optional<QPainterPath> path(const QString &symbolName)
{
    const auto it = table().constFind(symbolName);
    if (it == table().constEnd())
        return std::nullopt;
    return (*it)();
}

bool has(const QString &symbolName)
{
    return table().contains(symbolName);
}

} // namespace fingora::SymbolShapes
