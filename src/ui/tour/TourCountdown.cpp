#include "ui/tour/TourCountdown.h"

#include "ui/kit/FontRoles.h"
#include "ui/tour/TourStyle.h"

#include <QPainter>

#include <algorithm>

namespace fingora {

TourCountdown::TourCountdown(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(88, 88);
    set(4, true);
}

void TourCountdown::set(int seconds, bool enabled)
{
    if (seconds == m_seconds && enabled == m_enabled && !accessibleName().isEmpty())
        return;
    m_seconds = seconds;
    m_enabled = enabled;
    setAccessibleName(accessibleText(seconds, enabled));
    update();
}

double TourCountdown::arcFraction(int seconds, bool enabled)
{
    return enabled ? std::clamp(seconds / 4.0, 0.0, 1.0) : 1.0;
}

QString TourCountdown::accessibleText(int seconds, bool enabled)
{
    return enabled ? QString::number(seconds) + QStringLiteral(" sekunder til skjuling")
                   : QStringLiteral("Automatisk skjuling er av");
}

void TourCountdown::paint(QPainter &p, const QRectF &r, int seconds, bool enabled)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = r.adjusted(2.5, 2.5, -2.5, -2.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(TourStyle::purple.opacity(0.12).toQColor(), 5));
    p.drawEllipse(ring);
    const double fraction = arcFraction(seconds, enabled);
    if (fraction > 0) {
        p.setPen(QPen(TourStyle::purple.opacity(0.6).toQColor(), 5, Qt::SolidLine, Qt::RoundCap));
        // From twelve o'clock, clockwise.
        p.drawArc(ring, 90 * 16, -int(std::lround(fraction * 360 * 16)));
    }
    const Color tint = TourStyle::purple.opacity(0.75);
    QFont number = FontRoles::font(FontRoles::Role::rounded, 36, FontWeight::semibold);
    number.setStyleHint(QFont::Monospace);
    const QString big = enabled ? QString::number(seconds) : QStringLiteral("∞");
    const QString small = enabled ? QStringLiteral("sekunder") : QStringLiteral("alltid på");
    const double top = r.center().y() - (40 + 2 + 12) / 2.0;
    TourStyle::text(p, QRectF(r.left(), top, r.width(), 40), big, number, tint, Qt::AlignCenter);
    TourStyle::text(p, QRectF(r.left(), top + 42, r.width(), 12), small, TourStyle::font(10), tint,
        Qt::AlignCenter);
    p.restore();
}

void TourCountdown::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, rect(), m_seconds, m_enabled);
}

} // namespace fingora
