#include "ui/tour/SketchWindow.h"

#include <QPainter>
#include <QPainterPath>

namespace fingora::SketchWindow {

void paint(QPainter &p, const QRectF &bounds, const Style &style,
    const std::function<void(const Layout &)> &inside)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = bounds.adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath window;
    window.addRoundedRect(r, style.radius, style.radius);
    p.fillPath(window, style.fill);
    p.save();
    p.setClipPath(window);
    Layout layout;
    layout.bar = QRectF(r.left(), r.top(), r.width(), style.barHeight);
    layout.body = QRectF(r.left(), layout.bar.bottom(), r.width(), style.bodyHeight);
    layout.side = QRectF(layout.body.left(), layout.body.top(), style.sidebarWidth, style.bodyHeight);
    layout.pane = QRectF(layout.side.right(), layout.body.top(),
        layout.body.right() - layout.side.right(), style.bodyHeight);
    inside(layout);
    p.restore();
    p.setPen(QPen(style.outline, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(window);
}

} // namespace fingora::SketchWindow
