#include "ui/tour/TourWindowBar.h"

#include "ui/tour/TourStyle.h"

#include <QPainter>

namespace fingora {

TourWindowBar::TourWindowBar(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    setFixedHeight(int(height));
}

void TourWindowBar::paint(QPainter &p, const QRectF &r, const QString &title)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, Color(0, 0, 0, 0.035).toQColor());
    const Color dots[] = {TourStyle::red, TourStyle::orange, TourStyle::green};
    double x = r.left() + 12;
    p.setPen(Qt::NoPen);
    for (const Color &c : dots) {
        p.setBrush(c.opacity(0.5).toQColor());
        p.drawEllipse(QRectF(x, r.center().y() - 3, 6, 6));
        x += 11;
    }
    // Centred between the dots and the right edge.
    const QRectF titleRect(x, r.top(), r.right() - 12 - x, r.height());
    TourStyle::text(p, titleRect, title, TourStyle::font(10), TourStyle::muted,
        Qt::AlignCenter | Qt::TextSingleLine);
    p.restore();
}

void TourWindowBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect(), m_title);
}

} // namespace fingora
