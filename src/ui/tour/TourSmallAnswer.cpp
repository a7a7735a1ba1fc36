#include "ui/tour/TourSmallAnswer.h"

#include "ui/tour/TourRadio.h"
#include "ui/tour/TourStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace fingora {

namespace {
constexpr double gap = 8;
} // namespace

TourSmallAnswer::TourSmallAnswer(
    const QString &title, std::function<void()> action, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

void TourSmallAnswer::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setAccessibleDescription(selected ? QStringLiteral("Valgt") : QString());
    update();
}

QSize TourSmallAnswer::sizeHint() const
{
    const QFontMetricsF m(TourStyle::font(13, FontWeight::medium));
    return QSize(int(std::ceil(14 + TourRadio::size + gap + m.horizontalAdvance(text()) + 14)),
        int(10 + TourRadio::size + 10));
}

void TourSmallAnswer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF r = QRectF(rect());
    TourStyle::roundedRect(p, r, 9, TourStyle::white.opacity(m_selected ? 1 : 0.35),
        m_selected ? TourStyle::accent : TourStyle::line, 1);
    TourRadio::paint(p, QPointF(14, r.center().y() - TourRadio::size / 2), m_selected);
    const double x = 14 + TourRadio::size + gap;
    TourStyle::text(p, QRectF(x, 0, r.width() - x - 14, r.height()), text(),
        TourStyle::font(13, FontWeight::medium), TourStyle::ink, Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace fingora
