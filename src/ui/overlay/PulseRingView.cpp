#include "ui/overlay/PulseRingView.h"

#include "model/overlay/KeycapsPulse.h"
#include "model/overlay/OverlayContentLayout.h"
#include "model/renderer/Color.h"
#include "ui/kit/BlurCache.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>

namespace fingora {

PulseRingView::PulseRingView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_level.setOnChange([this] { update(ringArea()); });
}

QRegion PulseRingView::ringArea() const
{
    using namespace OverlayContentLayout;
    // The line's inner half and the blur's reach (three of its radii), and a pixel for rounding,
    // from the edges; the rounded corners bend the ring inwards within their squares.
    const int reach = int(std::ceil(pulseRingLineWidth / 2 + 3 * pulseRingBlurRadius)) + 1;
    const int corner = int(std::ceil(pulseRingCornerRadius * m_overlayScale)) + reach;
    const QRect all = rect();
    QRegion clear = QRegion(all.adjusted(reach, reach, -reach, -reach));
    for (const QPoint at : {all.topLeft(), all.topRight() - QPoint(corner - 1, 0),
             all.bottomLeft() - QPoint(0, corner - 1), all.bottomRight() - QPoint(corner - 1, corner - 1)})
        clear -= QRect(at, QSize(corner, corner));
    return QRegion(all) - clear;
}

void PulseRingView::setLit(bool lit)
{
    const double target = lit ? 1.0 : 0.0;
    if (m_level.target() == target)
        return;
    m_level.animateTo(target,
        lit ? Motion::easeIn(KeycapsPulse::easeInDuration)
            : Motion::easeOut(KeycapsPulse::easeOutDuration));
}

void PulseRingView::setOverlayScale(double scale)
{
    // Asked on every evaluation of the overlay: a repaint only for a new scale of a lit ring.
    if (scale == m_overlayScale)
        return;
    const QRegion before = ringArea();
    m_overlayScale = scale;
    if (m_level.value() > 0)
        update(before | ringArea());
}

void PulseRingView::paintEvent(QPaintEvent *)
{
    const double level = m_level.value();
    if (level <= 0)
        return;
    using namespace OverlayContentLayout;
    const double radius = pulseRingCornerRadius * m_overlayScale;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), radius, radius);
    QPainterPathStroker stroker;
    stroker.setWidth(pulseRingLineWidth);
    const QPainterPath ring = stroker.createStroke(outline);
    QPainter p(this);
    p.setOpacity(pulseRingLitOpacity * level);
    const QString key = QStringLiteral("pulse:%1x%2:%3").arg(width()).arg(height()).arg(radius);
    BlurCache::paint(p, ring, key, pulseRingBlurRadius, Color(0.30, 0.70, 0.95, 1));
}

} // namespace fingora
