#include "ui/renderer/ShortcutTooltipBubble.h"

#include "ui/kit/BlurCache.h"
#include "ui/renderer/ModeFonts.h"

#include <QFontMetricsF>
#include <QTextOption>

namespace fingora {

namespace {

constexpr double padX = 9;
constexpr double padY = 6;
constexpr double radius = 9;
// Wide enough that a short help text stays on one line; longer ones wrap to two.
constexpr double maxTextWidth = 220;

QFont bubbleFont()
{
    return ModeFonts::system(11, FontWeight::semibold);
}

QRectF textBox(const QString &text)
{
    const QFontMetricsF m(bubbleFont());
    QRectF r = m.boundingRect(
        QRectF(0, 0, maxTextWidth, 1000), Qt::AlignHCenter | Qt::TextWordWrap, text);
    r.setHeight(std::min(r.height(), 2 * m.lineSpacing()));
    return r;
}

} // namespace

QRectF ShortcutTooltipBubble::rect(QPointF topCentre) const
{
    const QRectF t = textBox(text);
    const double w = t.width() + 2 * padX;
    const double h = t.height() + 2 * padY;
    return QRectF(topCentre.x() - w / 2, topCentre.y(), w, h);
}

void ShortcutTooltipBubble::paint(QPainter &painter, QPointF topCentre) const
{
    const QRectF r = rect(topCentre);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPainterPath outline = ModeFonts::roundedRect(r, radius);
    // A soft shadow: black at 0.32, 8 points of blur, 4 points down.
    BlurCache::paint(painter, outline,
        QStringLiteral("bubble:%1x%2").arg(r.width()).arg(r.height()), 8.0 / 2,
        Color::gray(0, 0.32), QPointF(0, 4));
    painter.fillPath(outline, QColor::fromRgbF(0, 0, 0, 0.86));
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.18), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ModeFonts::roundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5));
    painter.setFont(bubbleFont());
    painter.setPen(Qt::white);
    painter.drawText(
        r.adjusted(padX, padY, -padX, -padY), Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.restore();
}

} // namespace fingora
