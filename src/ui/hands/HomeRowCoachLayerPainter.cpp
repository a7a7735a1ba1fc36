#include "ui/hands/HomeRowCoachLayerPainter.h"

#include "ui/kit/FontRoles.h"
#include "ui/renderer/ModeFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace fingora::HomeRowCoachLayerPainter {

namespace {

QColor with(const Color &c, double opacity)
{
    QColor q = c.toQColor();
    q.setAlphaF(float(std::clamp(c.alpha() * opacity, 0.0, 1.0)));
    return q;
}

QPainterPath capsule(const QRectF &r)
{
    QPainterPath p;
    const double radius = std::min(r.width(), r.height()) / 2;
    p.addRoundedRect(r, radius, radius);
    return p;
}

// A rounded frame stroked inside its outline.
void strokeInside(QPainter &p, const QRectF &r, double radius, double width, const QColor &c)
{
    const QRectF inner = r.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, width));
    p.drawPath(ModeFonts::roundedRect(inner, std::max(0.0, radius - width / 2)));
}

// Lines of `text` broken to `width`, at most `maxLines`, the last one cut short when more
// would follow.
QStringList lines(const QString &text, const QFont &font, double width, int maxLines)
{
    QStringList out;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        out << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (out.size() > maxLines) {
        QString last = out.mid(maxLines - 1).join(QLatin1Char(' '));
        out = out.mid(0, maxLines - 1);
        out << QFontMetricsF(font).elidedText(last, Qt::ElideRight, width);
    }
    return out;
}

struct Bubble {
    QRectF rect;
    double radius = 0;
    double padTop = 0;
    QStringList title;
    QStringList detail;
    QFont titleFont;
    QFont detailFont;
};

std::optional<Bubble> layoutBubble(const HomeRowCoachLayer &layer, const CoachFrame &frame)
{
    if (!frame.helpText)
        return std::nullopt;
    const double s = layer.scale;
    const bool hasDetail = frame.helpDetail.has_value();
    Bubble b;
    b.titleFont = FontRoles::font(FontRoles::Role::system, 12.5 * s, FontWeight::semibold);
    b.detailFont = FontRoles::font(FontRoles::Role::system, 11 * s, FontWeight::regular);
    const QRectF area = layer.bubbleFrame();
    const double padX = 13 * s;
    b.padTop = (hasDetail ? 8 : 5) * s;
    const double innerWidth = area.width() - 2 * padX;
    b.title = lines(*frame.helpText, b.titleFont, innerWidth, hasDetail ? 3 : 1);
    double textWidth = 0;
    for (const QString &l : b.title)
        textWidth = std::max(textWidth, QFontMetricsF(b.titleFont).horizontalAdvance(l));
    double height = b.title.size() * QFontMetricsF(b.titleFont).height();
    if (hasDetail) {
        b.detail = lines(*frame.helpDetail, b.detailFont, innerWidth, 3);
        height += 2 * s + b.detail.size() * QFontMetricsF(b.detailFont).height();
    }
    // With a detail the bubble takes the width offered; a title alone is a pill round its text.
    const double width = hasDetail ? area.width() : std::min(area.width(), textWidth + 2 * padX);
    const double bubbleHeight = height + 2 * b.padTop;
    b.rect
        = QRectF(area.center().x() - width / 2, area.bottom() - bubbleHeight, width, bubbleHeight);
    b.radius = (hasDetail ? 11 : 14) * s;
    return b;
}

void paintKey(QPainter &p, const HomeRowCoachLayer &layer, const CoachFrame &frame,
    const QString &label, const QMap<QString, QRectF> &rects)
{
    const auto glowIt = frame.keyGlow.constFind(label);
    const auto rectIt = rects.constFind(label);
    if (glowIt == frame.keyGlow.cend() || rectIt == rects.cend())
        return;
    const QRectF *rect = &*rectIt;
    const double glow = std::clamp(*glowIt, 0.0, 1.0);
    const double s = layer.scale;
    const double k = rect->width();
    const double c = 7 * s;
    const Color t = layer.color(label, frame);
    const QPointF centre = rect->center();

    p.setPen(Qt::NoPen);
    p.setBrush(with(t, glow * layer.fillFactor(label, frame)));
    p.drawPath(ModeFonts::roundedRect(*rect, c));
    strokeInside(p, *rect, c, 2 * s, with(t, glow));

    if (label != QLatin1String("F") && label != QLatin1String("J"))
        return;
    const double lift = frame.knobLift;
    // The contact shadow stays on the key while the knob rises.
    const QPointF shadowAt = centre + QPointF(0, k / 2 - 8 * s + 2.5 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0, 0, 0, float(std::clamp(0.35 * lift, 0.0, 1.0))));
    p.drawEllipse(shadowAt, 11 * s, 2.5 * s);

    const QPointF knobAt = centre + QPointF(0, k / 2 - 8 * s - 4 * s * lift);
    const QSizeF knobSize((20 + 2 * lift) * s, (5 + 4 * lift) * s);
    p.save();
    p.translate(knobAt);
    p.scale(frame.knobScale, frame.knobScale);
    const QRectF knob(QPointF(-knobSize.width() / 2, -knobSize.height() / 2), knobSize);
    // The knob's glow: a soft halo of its own colour.
    const double haloOpacity = std::max(glow, lift);
    for (int i = 3; i >= 1; --i) {
        const double grow = 2.0 * s * i;
        p.setBrush(with(t, haloOpacity * 0.12));
        p.drawPath(capsule(knob.adjusted(-grow, -grow, grow, grow)));
    }
    p.setBrush(with(t, std::max(glow, 0.95 * lift)));
    p.drawPath(capsule(knob));
    p.setBrush(QColor::fromRgbF(1, 1, 1, float(std::clamp(0.55 * lift, 0.0, 1.0))));
    p.drawPath(capsule(QRectF(knob.left() + 3 * s, knob.top(), knob.width() - 6 * s, 2 * s)));
    p.restore();

    p.save();
    p.translate(centre);
    p.scale(frame.ringScale, frame.ringScale);
    p.translate(-centre);
    strokeInside(p, *rect, c, 3 * s, with(t, std::clamp(frame.ringOpacity, 0.0, 1.0)));
    p.restore();
}

} // namespace

QRectF bubbleRect(const HomeRowCoachLayer &layer, const CoachFrame &frame)
{
    const auto b = layoutBubble(layer, frame);
    return b ? b->rect : QRectF();
}

void paint(QPainter &p, const HomeRowCoachLayer &layer, const CoachFrame &frame)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QMap<QString, QRectF> rects = layer.keyRects();
    for (const QString &label : HomeRowCoach::homeKeys())
        paintKey(p, layer, frame, label, rects);

    if (const auto b = layoutBubble(layer, frame)) {
        const double s = layer.scale;
        const double opacity = std::clamp(frame.helpOpacity, 0.0, 1.0);
        p.setOpacity(opacity);
        // It slides up into place as it fades in.
        p.translate(0, 4 * s * (1 - opacity));
        const QPainterPath shape = ModeFonts::roundedRect(b->rect, b->radius);
        p.setPen(Qt::NoPen);
        p.fillPath(shape, QColor::fromRgbF(0, 0, 0, 0.82f));
        strokeInside(p, b->rect, b->radius, 0.5 * s, QColor::fromRgbF(1, 1, 1, 0.14f));
        double y = b->rect.top() + b->padTop;
        const auto drawLines = [&](const QStringList &ls, const QFont &font, const QColor &color) {
            p.setFont(font);
            p.setPen(color);
            const double h = QFontMetricsF(font).height();
            for (const QString &l : ls) {
                p.drawText(QRectF(b->rect.left(), y, b->rect.width(), h), Qt::AlignCenter, l);
                y += h;
            }
        };
        drawLines(b->title, b->titleFont, Qt::white);
        if (!b->detail.isEmpty()) {
            y += 2 * s;
            drawLines(b->detail, b->detailFont, QColor::fromRgbF(1, 1, 1, 0.72f));
        }
    }
    p.restore();
}

} // namespace fingora::HomeRowCoachLayerPainter
