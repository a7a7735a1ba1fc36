#include "ui/hub/HubBox.h"

#include "ui/hub/HubStyle.h"

#include <QMouseEvent>
#include <QPainter>

namespace fingora {

HubBox::HubBox(Qt::Orientation orientation, double spacing, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(
          orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(int(std::lround(spacing)));
}

void HubBox::add(QWidget *widget, int stretch, Qt::Alignment alignment)
{
    m_layout->addWidget(widget, stretch, alignment);
}

void HubBox::addSpacing(double points)
{
    m_layout->addSpacing(int(std::lround(points)));
}

void HubBox::addStretch(int stretch)
{
    m_layout->addStretch(stretch);
}

void HubBox::setPadding(double left, double top, double right, double bottom)
{
    m_layout->setContentsMargins(int(std::lround(left)), int(std::lround(top)),
        int(std::lround(right)), int(std::lround(bottom)));
}

void HubBox::setShape(Shape shape, double radius)
{
    m_shape = shape;
    m_radius = radius;
    update();
}

void HubBox::setFill(std::function<Color()> fill)
{
    m_fill = std::move(fill);
    update();
}

void HubBox::setStroke(std::function<Color()> stroke, double width)
{
    m_stroke = std::move(stroke);
    m_strokeWidth = width;
    update();
}

void HubBox::setPainter(
    std::function<void(QPainter &, const QRectF &, const QPainterPath &)> painter)
{
    m_painter = std::move(painter);
    update();
}

QPainterPath HubBox::shapePath() const
{
    const QRectF r = rect();
    QPainterPath path;
    switch (m_shape) {
    case Shape::none:
        path.addRect(r);
        break;
    case Shape::capsule: {
        const double radius = std::min(r.width(), r.height()) / 2;
        path.addRoundedRect(r, radius, radius);
        break;
    }
    case Shape::rounded:
        path.addRoundedRect(r, m_radius, m_radius);
        break;
    case Shape::circle:
        path.addEllipse(r);
        break;
    }
    return path;
}

void HubBox::setAction(std::function<void()> action)
{
    m_action = std::move(action);
    setAttribute(Qt::WA_Hover, bool(m_action));
    setMouseTracking(bool(m_action));
}

void HubBox::click()
{
    if (m_action && m_actionEnabled)
        m_action();
}

void HubBox::refresh()
{
    update();
}

void HubBox::paintEvent(QPaintEvent *)
{
    if (!m_fill && !m_stroke && !m_painter)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    const QPainterPath path = shapePath();
    if (m_fill)
        p.fillPath(path, HubStyle::q(m_fill()));
    if (m_painter) {
        p.save();
        m_painter(p, r, path);
        p.restore();
    }
    if (m_stroke && m_strokeWidth > 0) {
        // Drawn inside the edge: a pen of twice the width clipped to the shape.
        p.save();
        p.setClipPath(path);
        p.setPen(QPen(HubStyle::q(m_stroke()), m_strokeWidth * 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.restore();
    }
}

void HubBox::mousePressEvent(QMouseEvent *event)
{
    if (!m_action || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = shapePath().contains(event->position());
    event->setAccepted(m_pressed);
}

void HubBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_action || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool inside = shapePath().contains(event->position());
    const bool clicked = m_pressed && inside;
    m_pressed = false;
    if (clicked)
        click();
}

void HubBox::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (!m_action)
        return;
    m_hovering = true;
    if (onHover)
        onHover(true);
}

void HubBox::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (!m_action)
        return;
    m_hovering = false;
    if (onHover)
        onHover(false);
}

} // namespace fingora
