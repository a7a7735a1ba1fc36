#include "ui/kit/MotionEffect.h"

#include <QLinearGradient>
#include <QPainter>

namespace fingora {

namespace {
// Room for a spring's overshoot and a shake beyond the widget's own rectangle.
constexpr double kMargin = 24;
} // namespace

MotionEffect::MotionEffect(QObject *parent)
    : QGraphicsEffect(parent)
{ }

void MotionEffect::setOffset(double dx, double dy)
{
    if (dx == m_dx && dy == m_dy)
        return;
    m_dx = dx;
    m_dy = dy;
    update();
}

void MotionEffect::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    updateBoundingRect();
    update();
}

void MotionEffect::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

void MotionEffect::setGlint(std::optional<double> position)
{
    if (position == m_glint)
        return;
    m_glint = position;
    update();
}

QRectF MotionEffect::boundingRectFor(const QRectF &rect) const
{
    const double grow = std::max(0.0, m_scale - 1) * std::max(rect.width(), rect.height());
    return rect.adjusted(-kMargin - grow, -kMargin - grow, kMargin + grow, kMargin + grow);
}

void MotionEffect::draw(QPainter *painter)
{
    if (m_opacity <= 0.001 || m_scale <= 0.0001)
        return;
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull())
        return;
    const QRectF source = sourceBoundingRect(Qt::LogicalCoordinates);
    const QPointF centre = source.center();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(painter->opacity() * std::min(1.0, m_opacity));
    painter->translate(centre + QPointF(m_dx, m_dy));
    painter->scale(m_scale, m_scale);
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    if (m_glint) {
        // One band 0.45 of the width wide, clear at both ends, clipped to the widget.
        const double w = source.width();
        const double left = source.left() + *m_glint * w;
        QLinearGradient g(QPointF(left, 0), QPointF(left + 0.45 * w, 0));
        g.setColorAt(0, QColor(255, 255, 255, 0));
        g.setColorAt(0.5, QColor(255, 255, 255, int(0.55 * 255)));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        painter->setClipRect(source);
        painter->fillRect(QRectF(left, source.top(), 0.45 * w, source.height()), g);
    }
    painter->restore();
}

} // namespace fingora
