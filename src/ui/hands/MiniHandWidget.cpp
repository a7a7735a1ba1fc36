#include "ui/hands/MiniHandWidget.h"

#include "ui/hands/MiniHandPainter.h"

#include <QPainter>

namespace fingora {

MiniHandWidget::MiniHandWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void MiniHandWidget::setView(const MiniHandView &view)
{
    m_view = view;
    update();
}

void MiniHandWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Clipped to its own rectangle: a zoomed view cuts off what falls below.
    p.setClipRect(rect());
    p.drawImage(
        QPointF(0, 0), MiniHandPainter::render(m_view, QSizeF(size()), devicePixelRatioF()));
}

} // namespace fingora
