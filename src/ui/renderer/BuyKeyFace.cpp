#include "ui/renderer/BuyKeyFace.h"

#include "ui/kit/BlurCache.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/SymbolIcons.h"

#include <QFontMetricsF>

namespace fingora {

namespace {

QFont faceFont(const BuyKeyFace &f)
{
    return FontRoles::font(FontRoles::Role::system, f.scale * f.fontSize, FontWeight::bold);
}

} // namespace

QSizeF BuyKeyFace::sizeHint() const
{
    const QFontMetricsF fm(faceFont(*this));
    const double s = scale;
    double w = fm.horizontalAdvance(text);
    if (icon)
        w += fm.height() + 7 * s;
    return {w + 2 * s * horizontalPadding, fm.height() + 2 * s * verticalPadding};
}

QMarginsF BuyKeyFace::overhang() const
{
    const QRectF frame(0, 0, 1, 1);
    QRectF ink = frame;
    for (const BuyKeyInteraction i : {BuyKeyInteraction {false, false},
             BuyKeyInteraction {true, false}, BuyKeyInteraction {false, true}}) {
        const BuyKeyPalette::Geometry g = BuyKeyPalette::geometry(i, scale);
        const QRectF wall = frame.translated(g.wallOffset);
        // The blur cache draws a shadow out to three deviations (half its radius each).
        const double blur = 1.5 * g.shadowRadius;
        ink |= frame.translated(0, g.faceDy);
        ink |= wall;
        ink |= wall.translated(g.shadowOffset).adjusted(-blur, -blur, blur, blur);
    }
    // A point more for the anti-aliased edges.
    ink.adjust(-1, -1, 1, 1);
    return {frame.left() - ink.left(), frame.top() - ink.top(), ink.right() - frame.right(),
        ink.bottom() - frame.bottom()};
}

void BuyKeyFace::paint(QPainter &p, const QRectF &frame, const BuyKeyInteraction &i) const
{
    paint(p, frame, BuyKeyPalette::look(i, scale));
}

void BuyKeyFace::paint(QPainter &p, const QRectF &frame, const BuyKeyPalette::Look &look) const
{
    const double s = scale;
    const BuyKeyPalette::Geometry &g = look.geometry;
    const RoundedKeyShape outline{std::min(shape.radius, frame.height() / 2), shape.continuous};
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF wall = frame.translated(g.wallOffset);
    const QPainterPath wallPath = KeyShapes::path(outline, wall);
    BlurCache::paint(p, wallPath,
                     QStringLiteral("buykey:%1x%2:%3").arg(frame.width()).arg(frame.height()).arg(outline.radius),
                     g.shadowRadius / 2, g.shadowColor, g.shadowOffset);
    p.fillPath(wallPath, BuyKeyPalette::wall.toQColor());

    const QRectF face = frame.translated(0, g.faceDy);
    const QPainterPath facePath = KeyShapes::path(outline, face);
    p.fillPath(facePath, look.face.toQGradient(face));
    if (g.innerShadowColor.alpha() > 0) {
        // An inner shadow: the outside of the face, blurred, shows inside along the top edge.
        p.save();
        p.setClipPath(facePath);
        QPainterPath ring;
        ring.addRect(face.adjusted(-20 * s, -20 * s, 20 * s, 20 * s));
        ring = ring.subtracted(facePath);
        BlurCache::paint(p, ring, QStringLiteral("buykey-inner:%1x%2").arg(face.width()).arg(face.height()),
                         g.innerShadowRadius / 2, g.innerShadowColor, {0, g.innerShadowDy});
        p.restore();
    }
    QPen rimPen(QBrush(look.rim.toQGradient(face)), g.rimWidth);
    p.strokePath(KeyShapes::path(outline, face, g.rimWidth / 2), rimPen);

    const QFont font = faceFont(*this);
    const QFontMetricsF fm(font);
    const double textW = fm.horizontalAdvance(text);
    const double iconW = icon ? fm.height() : 0;
    const double contentW = textW + (icon ? iconW + g.spacing : 0);
    double x = face.center().x() - contentW / 2;
    if (icon) {
        SymbolIcons::paint(p, *icon, QRectF(x, face.center().y() - iconW / 2, iconW, iconW),
                           Color(1, 1, 1));
        x += iconW + g.spacing;
    }
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(x, face.top(), textW + 1, face.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.restore();
}

} // namespace fingora
