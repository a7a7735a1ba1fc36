#include "ui/kit/ThinScrollBar.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace fingora {

ThinScrollBar::ThinScrollBar(Qt::Orientation orientation, QColor ink, QWidget *parent)
    : QScrollBar(orientation, parent)
    , m_ink(ink)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
    setMouseTracking(true);
    m_hover.setOnChange([this] { update(); });
}

void ThinScrollBar::install(QAbstractScrollArea &area, QColor ink)
{
    area.setVerticalScrollBar(new ThinScrollBar(Qt::Vertical, ink));
    area.setHorizontalScrollBar(new ThinScrollBar(Qt::Horizontal, ink));
}

QSize ThinScrollBar::sizeHint() const
{
    return orientation() == Qt::Vertical ? QSize(thickness, minimumThumb + 2 * inset)
                                         : QSize(minimumThumb + 2 * inset, thickness);
}

double ThinScrollBar::trackLength() const
{
    const int length = orientation() == Qt::Vertical ? height() : width();
    return std::max(0, length - 2 * inset);
}

double ThinScrollBar::thumbLength() const
{
    const double track = trackLength();
    const double range = double(maximum() - minimum());
    if (range <= 0)
        return track;
    const double share = double(pageStep()) / (range + pageStep());
    return std::min(track, std::max(double(minimumThumb), track * share));
}

QRectF ThinScrollBar::thumbRect() const
{
    const double track = trackLength();
    const double thumb = thumbLength();
    const double range = double(maximum() - minimum());
    const double fraction = range > 0 ? double(sliderPosition() - minimum()) / range : 0;
    const double start = inset + (track - thumb) * std::clamp(fraction, 0.0, 1.0);
    // The thumb keeps off the far edge, where the bar meets the window's border.
    if (orientation() == Qt::Vertical)
        return QRectF(inset, start, width() - 2.0 * inset - 1, thumb);
    return QRectF(start, inset, thumb, height() - 2.0 * inset - 1);
}

double ThinScrollBar::along(QPointF point) const
{
    return orientation() == Qt::Vertical ? point.y() : point.x();
}

void ThinScrollBar::paintEvent(QPaintEvent *)
{
    if (maximum() <= minimum())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF thumb = thumbRect();
    const double radius = std::min(thumb.width(), thumb.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(thumb, radius, radius);
    QColor ink = m_ink;
    const double h = std::clamp(m_hover.value(), 0.0, 1.0);
    ink.setAlphaF(std::min(1.0, ink.alphaF() * (1 + 0.6 * h)));
    p.fillPath(path, ink);
}

void ThinScrollBar::lightUp(bool lit)
{
    m_hover.animateTo(lit || m_dragging ? 1 : 0, Motion::easeOut(0.12));
}

void ThinScrollBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || maximum() <= minimum()) {
        event->ignore();
        return;
    }
    const QRectF thumb = thumbRect();
    const double at = along(event->position());
    const double start = orientation() == Qt::Vertical ? thumb.top() : thumb.left();
    const double end = orientation() == Qt::Vertical ? thumb.bottom() : thumb.right();
    if (at >= start && at <= end) {
        m_dragging = true;
        m_grab = at - start;
        setSliderDown(true);
        lightUp(true);
    } else {
        triggerAction(at < start ? SliderPageStepSub : SliderPageStepAdd);
    }
    event->accept();
}

void ThinScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    const double free = trackLength() - thumbLength();
    const double start = along(event->position()) - m_grab - inset;
    const double fraction = free > 0 ? std::clamp(start / free, 0.0, 1.0) : 0;
    setSliderPosition(minimum() + int(std::lround(fraction * (maximum() - minimum()))));
    event->accept();
}

void ThinScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        event->ignore();
        return;
    }
    m_dragging = false;
    setSliderDown(false);
    lightUp(rect().contains(event->position().toPoint()));
    event->accept();
}

void ThinScrollBar::enterEvent(QEnterEvent *)
{
    lightUp(true);
}

void ThinScrollBar::leaveEvent(QEvent *)
{
    lightUp(false);
}

} // namespace fingora
