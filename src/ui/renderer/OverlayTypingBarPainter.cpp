#include "ui/renderer/OverlayTypingBarPainter.h"

#include "ui/renderer/ModeFonts.h"

#include <QFontMetricsF>

#include <algorithm>

namespace fingora::OverlayTypingBarPainter {

namespace {

QFont font(const OverlayTypingBar &bar)
{
    QFont f = ModeFonts::monospaced(
        bar.fontSize(), bar.showsPlaceholder() ? FontWeight::regular : FontWeight::medium);
    f.setItalic(bar.showsPlaceholder());
    return f;
}

// The text as it fits: typed text loses its start, the placeholder its end.
QString fitted(const OverlayTypingBar &bar)
{
    const QFontMetricsF metrics(font(bar));
    return metrics.elidedText(bar.displayText(),
        bar.showsPlaceholder() ? Qt::ElideRight : Qt::ElideLeft, bar.maxTextWidth());
}

double textWidth(const OverlayTypingBar &bar)
{
    return std::min(QFontMetricsF(font(bar)).horizontalAdvance(fitted(bar)), bar.maxTextWidth());
}

} // namespace

QSizeF size(const OverlayTypingBar &bar)
{
    const QFontMetricsF metrics(font(bar));
    double w = textWidth(bar);
    double h = metrics.height();
    if (bar.showCursor) {
        w += OverlayTypingBar::cursorWidth;
        h = std::max(h, OverlayTypingBar::cursorHeight);
    }
    return QSizeF(w + 2 * bar.horizontalPadding(), h + 2 * bar.verticalPadding());
}

QRectF pillRect(const OverlayTypingBar &bar, const QRectF &area)
{
    const QSizeF s = size(bar);
    return QRectF(area.center().x() - s.width() / 2, area.center().y() - s.height() / 2, s.width(),
        s.height());
}

void paint(QPainter &painter, const OverlayTypingBar &bar, const QRectF &area, bool caretOn)
{
    const QRectF pill = pillRect(bar, area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPainterPath outline = ModeFonts::roundedRect(pill, bar.cornerRadius());
    painter.fillPath(outline, bar.fillColor().toQColor());
    const double half = OverlayTypingBar::borderWidth / 2;
    painter.setPen(QPen(bar.borderColor().toQColor(), OverlayTypingBar::borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(
        ModeFonts::roundedRect(pill.adjusted(half, half, -half, -half), bar.cornerRadius() - half));

    const QRectF content = pill.adjusted(bar.horizontalPadding(), bar.verticalPadding(),
        -bar.horizontalPadding(), -bar.verticalPadding());
    const double w = textWidth(bar);
    painter.setFont(font(bar));
    painter.setPen(bar.textColor().toQColor());
    painter.drawText(QRectF(content.left(), content.top(), w, content.height()),
        Qt::AlignLeft | Qt::AlignVCenter, fitted(bar));
    if (bar.showCursor && caretOn) {
        const QRectF caret(content.left() + w,
            content.center().y() - OverlayTypingBar::cursorHeight / 2,
            OverlayTypingBar::cursorWidth, OverlayTypingBar::cursorHeight);
        QColor c = bar.cursorColor().toQColor();
        c.setAlphaF(c.alphaF() * OverlayTypingBar::cursorOpacity);
        painter.fillRect(caret, c);
    }
    painter.restore();
}

} // namespace fingora::OverlayTypingBarPainter
