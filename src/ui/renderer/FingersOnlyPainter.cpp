#include "ui/renderer/FingersOnlyPainter.h"

#include "model/renderer/SystemColors.h"
#include "ui/renderer/ModeFonts.h"

#include <QPainterPath>

namespace fingora {

namespace {

constexpr double captionHeight = 16;
constexpr double circleRowHeight = 40;
constexpr double thumbDiameter = 28;

double circleRowWidth()
{
    // Pinky, ring, middle and index side by side.
    return 30 + 36 + 40 + 36 + 3 * HandView::circleSpacing;
}

} // namespace

QSizeF FingersOnlyPainter::handSize()
{
    return QSizeF(circleRowWidth(),
        captionHeight + HandView::rowSpacing + circleRowHeight + HandView::rowSpacing
            + thumbDiameter);
}

FingersOnlyPainter::Presentation FingersOnlyPainter::Presentation::settled(
    const FingersOnlyView &view)
{
    Presentation p;
    for (Hand h : Hands::allCases) {
        if (const auto f = view.highlightedFinger(h))
            p.lit[std::size_t(Fingers::rawValue(*f))] = 1;
    }
    p.badgeWidth = view.badgeCollapsed() ? 0 : 1;
    return p;
}

QSizeF FingersOnlyPainter::size(const FingersOnlyView &view)
{
    return size(view, Presentation::settled(view));
}

QSizeF FingersOnlyPainter::size(const FingersOnlyView &, const Presentation &presentation)
{
    const QSizeF hand = handSize();
    const double badgeWidth = presentation.badgeWidth * KeyFeedbackBadge::width;
    const double width
        = 2 * FingersOnlyView::inset + 2 * hand.width() + badgeWidth + 2 * FingersOnlyView::spacing;
    const double height
        = 2 * FingersOnlyView::inset + std::max(hand.height(), KeyFeedbackBadge::height);
    return QSizeF(width, height);
}

void FingersOnlyPainter::paintCircle(
    QPainter &painter, const FingerCircle &circle, double lit, QPointF centre)
{
    FingerCircle rest = circle;
    rest.isHighlighted = false;
    FingerCircle on = circle;
    on.isHighlighted = true;
    on.showFeedback = on.showFeedback || circle.isHighlighted || lit > 0;
    const double scale = rest.scaleEffect() + (on.scaleEffect() - rest.scaleEffect()) * lit;
    const double d = circle.diameter();
    painter.save();
    painter.translate(centre);
    painter.scale(scale, scale);
    const QRectF box(-d / 2, -d / 2, d, d);
    painter.setPen(Qt::NoPen);
    painter.setBrush(rest.fillColor().blended(on.fillColor(), lit).toQColor());
    painter.drawEllipse(box);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(
        rest.strokeColor().blended(on.strokeColor(), lit).toQColor(), FingerCircle::strokeWidth));
    painter.drawEllipse(box);
    painter.setFont(ModeFonts::system(FingerCircle::fontSize, FontWeight::medium));
    painter.setPen(rest.textColor().blended(on.textColor(), lit).toQColor());
    painter.drawText(box.adjusted(-20, 0, 20, 0), Qt::AlignCenter, circle.text());
    painter.restore();
}

void FingersOnlyPainter::paintHand(
    QPainter &painter, const HandView &hand, const Presentation &presentation)
{
    const QSizeF size = handSize();
    painter.setFont(ModeFonts::caption());
    painter.setPen(SystemColors::secondaryLabel.toQColor());
    painter.drawText(QRectF(0, 0, size.width(), captionHeight), Qt::AlignCenter, hand.label());

    const double rowTop = captionHeight + HandView::rowSpacing;
    double x = 0;
    for (const FingerCircle &c : hand.fingerCircles()) {
        const double d = c.diameter();
        paintCircle(painter, c, presentation.lit[std::size_t(Fingers::rawValue(c.finger))],
            QPointF(x + d / 2, rowTop + circleRowHeight / 2));
        x += d + HandView::circleSpacing;
    }
    const FingerCircle thumb = hand.thumbCircle();
    const double thumbTop = rowTop + circleRowHeight + HandView::rowSpacing;
    paintCircle(painter, thumb, presentation.lit[std::size_t(Fingers::rawValue(thumb.finger))],
        QPointF(size.width() / 2 + hand.thumbOffsetX(), thumbTop + thumb.diameter() / 2));
}

void FingersOnlyPainter::paintBadge(QPainter &painter, const KeyFeedbackBadge &badge)
{
    const QRectF frame(0, 0, KeyFeedbackBadge::width, KeyFeedbackBadge::height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Color::gray(1.0, 0.1).toQColor());
    painter.drawPath(ModeFonts::roundedRect(frame, 8));

    // Tile and name side by side, centred, 8 apart.
    constexpr double spacing = 8;
    const double contentWidth = KeyFeedbackBadge::tileSize + spacing + KeyFeedbackBadge::nameWidth;
    const double left = (frame.width() - contentWidth) / 2;
    const QRectF tile(left, (frame.height() - KeyFeedbackBadge::tileSize) / 2,
        KeyFeedbackBadge::tileSize, KeyFeedbackBadge::tileSize);
    painter.setBrush(badge.tileFill().toQColor());
    painter.drawPath(ModeFonts::roundedRect(tile, 6));
    painter.setFont(ModeFonts::rounded(14, FontWeight::bold));
    painter.setPen(badge.tileTextColor().toQColor());
    painter.drawText(tile.adjusted(-4, 0, 4, 0), Qt::AlignCenter, badge.tileText());

    const QRectF name(tile.right() + spacing, 0, KeyFeedbackBadge::nameWidth, frame.height());
    const QFont nameFont = ModeFonts::system(10, FontWeight::semibold);
    painter.setFont(nameFont);
    painter.setPen(badge.fingerTextColor().toQColor());
    const QString text
        = QFontMetricsF(nameFont).elidedText(badge.fingerName(), Qt::ElideRight, name.width());
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void FingersOnlyPainter::paint(QPainter &painter, const FingersOnlyView &view)
{
    paint(painter, view, Presentation::settled(view));
}

void FingersOnlyPainter::paint(
    QPainter &painter, const FingersOnlyView &view, const Presentation &presentation)
{
    const QSizeF total = size(view, presentation);
    const QSizeF hand = handSize();
    const double rowHeight = total.height() - 2 * FingersOnlyView::inset;
    double x = FingersOnlyView::inset;
    const double top = FingersOnlyView::inset;

    const auto drawHand = [&](Hand h) {
        painter.save();
        painter.translate(x, top + (rowHeight - hand.height()) / 2);
        painter.setOpacity(painter.opacity() * view.handOpacity(h));
        paintHand(painter, view.handView(h), presentation);
        painter.restore();
        x += hand.width() + FingersOnlyView::spacing;
    };

    drawHand(Hand::left);
    const double badgeWidth = presentation.badgeWidth * KeyFeedbackBadge::width;
    if (badgeWidth > 0) {
        // The badge is clipped to its frame while that grows or shrinks, and fades with it.
        painter.save();
        painter.translate(x, top + (rowHeight - KeyFeedbackBadge::height) / 2);
        painter.setClipRect(QRectF(0, 0, badgeWidth, KeyFeedbackBadge::height), Qt::IntersectClip);
        const double resting = view.badgeCollapsed() ? (view.hubOpen ? 1.0 : view.overlayOpacity)
                                                     : view.badgeOpacity();
        painter.setOpacity(painter.opacity() * resting * presentation.badgeWidth);
        paintBadge(painter, view.badge());
        painter.restore();
        x += badgeWidth;
    }
    x += FingersOnlyView::spacing;
    drawHand(Hand::right);
}

} // namespace fingora
