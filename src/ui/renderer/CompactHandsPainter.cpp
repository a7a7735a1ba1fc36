#include "ui/renderer/CompactHandsPainter.h"

#include "model/renderer/SystemColors.h"
#include "ui/renderer/ModeFonts.h"

#include <QCoreApplication>

namespace fingora::CompactHandsPainter {

namespace {

constexpr double dotRowHeight = 26;
constexpr double thumbSize = 18;
constexpr double letterHeight = 13;

double rowWidth()
{
    return 18 + 22 + 26 + 22 + 3 * CompactHandView::dotSpacing;
}

void paintDot(QPainter &p, const CompactHandView::Dot &dot, QPointF centre)
{
    p.save();
    p.translate(centre);
    p.scale(dot.scaleEffect, dot.scaleEffect);
    const QRectF box(-dot.diameter / 2, -dot.diameter / 2, dot.diameter, dot.diameter);
    p.setPen(Qt::NoPen);
    p.setBrush(dot.fill.toQColor());
    p.drawEllipse(box);
    if (dot.outline && dot.outline->alpha() > 0) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(dot.outline->toQColor(), CompactHandView::outlineWidth));
        p.drawEllipse(box);
    }
    p.restore();
}

// The dots of one hand in screen order, with their centres relative to the hand's top-left.
QList<QPair<Finger, QPointF>> dotPlaces(Hand hand)
{
    const CompactHandView view {hand};
    QList<QPair<Finger, QPointF>> out;
    double x = 0;
    for (const auto &dot : view.fingerDots()) {
        out.append({dot.finger, QPointF(x + dot.diameter / 2, dotRowHeight / 2)});
        x += dot.diameter + CompactHandView::dotSpacing;
    }
    const double thumbY = dotRowHeight + CompactHandView::rowSpacing + thumbSize / 2;
    out.append({view.thumbDot().finger, QPointF(rowWidth() / 2 + view.thumbOffsetX(), thumbY)});
    return out;
}

} // namespace

QSizeF handSize()
{
    return QSizeF(rowWidth(),
        dotRowHeight + CompactHandView::rowSpacing + thumbSize + CompactHandView::rowSpacing
            + letterHeight);
}

QSizeF size()
{
    return QSizeF(2 * handSize().width() + FingersAndColorsView::handSpacing, handSize().height());
}

QPointF dotCentre(Finger finger)
{
    const Hand hand = Fingers::hand(finger);
    const double offset
        = hand == Hand::left ? 0 : handSize().width() + FingersAndColorsView::handSpacing;
    for (const auto &[f, at] : dotPlaces(hand)) {
        if (f == finger)
            return at + QPointF(offset, 0);
    }
    return {};
}

LitAmounts settled(const FingersAndColorsView &view)
{
    LitAmounts lit {};
    for (Hand h : Hands::allCases) {
        if (const auto f = view.highlightedFinger(h))
            lit[std::size_t(Fingers::rawValue(*f))] = 1;
    }
    return lit;
}

void paintHand(QPainter &p, const CompactHandView &hand, const LitAmounts &lit)
{
    const auto places = dotPlaces(hand.hand);
    CompactHandView rest = hand;
    rest.highlightedFinger.reset();
    const auto restDots = rest.fingerDots();
    for (std::size_t i = 0; i < restDots.size(); ++i) {
        const Finger f = restDots[i].finger;
        CompactHandView on = hand;
        on.highlightedFinger = f;
        on.showFeedback = true;
        const auto litDot = on.fingerDots()[i];
        const double a = lit[std::size_t(Fingers::rawValue(f))];
        CompactHandView::Dot dot = restDots[i];
        dot.fill = restDots[i].fill.blended(litDot.fill, a);
        dot.outline = Color().blended(*litDot.outline, a);
        dot.scaleEffect = hand.showFeedback || a > 0 ? 1 + (litDot.scaleEffect - 1) * a : 1;
        paintDot(p, dot, places[qsizetype(i)].second);
    }
    // The thumb dot has no animation of its own.
    paintDot(p, hand.thumbDot(), places.last().second);
    p.setFont(ModeFonts::system(10, FontWeight::medium));
    p.setPen(SystemColors::secondaryLabel.toQColor());
    const double top = handSize().height() - letterHeight;
    p.drawText(QRectF(0, top, handSize().width(), letterHeight), Qt::AlignCenter, hand.letter());
}

void paint(QPainter &p, const FingersAndColorsView &view)
{
    paint(p, view, settled(view));
}

void paint(QPainter &p, const FingersAndColorsView &view, const LitAmounts &lit)
{
    double x = 0;
    for (Hand h : Hands::allCases) {
        p.save();
        p.translate(x, 0);
        p.setOpacity(p.opacity() * view.handOpacity(h));
        paintHand(p, view.handView(h), lit);
        p.restore();
        x += handSize().width() + FingersAndColorsView::handSpacing;
    }
}

} // namespace fingora::CompactHandsPainter
