#include "ui/renderer/ShortcutTooltipBubble.h"

#include "ui/kit/BlurCache.h"
#include "ui/renderer/ModeFonts.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <memory>

namespace fingora {

namespace {

constexpr double radius = 9;

QFont bubbleFont()
{
    return ModeFonts::system(11, FontWeight::semibold);
}

// The text broken into lines at the wrap width, cut after the last line the bubble shows. Each
// kept line lies at x = 0; its own natural width tells how far to move it to centre it.
struct WrappedText {
    std::unique_ptr<QTextLayout> layout;
    int lineCount = 0;
    double width = 0;
    double height = 0;
};

WrappedText wrap(const QString &text)
{
    WrappedText w;
    QString laidOut = text;
    // Hard breaks of the help text start a new line, as wrapping does.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    w.layout = std::make_unique<QTextLayout>(laidOut, bubbleFont());
    QTextOption option;
    // Lines break between words only; a single word wider than the bubble is shortened (below).
    option.setWrapMode(QTextOption::WordWrap);
    w.layout->setTextOption(option);
    w.layout->setCacheEnabled(true);
    w.layout->beginLayout();
    double y = 0;
    while (w.lineCount < ShortcutTooltipBubble::maxLines) {
        QTextLine line = w.layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(ShortcutTooltipBubble::maxTextWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        w.width = std::max(
            w.width, std::min(line.naturalTextWidth(), ShortcutTooltipBubble::maxTextWidth));
        ++w.lineCount;
    }
    w.layout->endLayout();
    w.height = w.lineCount > 0 ? y : QFontMetricsF(bubbleFont()).height();
    return w;
}

// The text of a kept line; one wider than the bubble (a single long word) ends in an ellipsis.
QString lineText(const WrappedText &w, int i)
{
    const QTextLine line = w.layout->lineAt(i);
    const QString text = w.layout->text()
                             .mid(line.textStart(), line.textLength())
                             .remove(QChar::LineSeparator)
                             .trimmed();
    return line.naturalTextWidth() > ShortcutTooltipBubble::maxTextWidth
        ? QFontMetricsF(bubbleFont())
              .elidedText(text, Qt::ElideRight, ShortcutTooltipBubble::maxTextWidth)
        : text;
}

} // namespace

QStringList ShortcutTooltipBubble::lines() const
{
    const WrappedText w = wrap(text);
    QStringList out;
    for (int i = 0; i < w.lineCount; ++i)
        out << lineText(w, i);
    return out;
}

QRectF ShortcutTooltipBubble::rect(QPointF topCentre) const
{
    const WrappedText t = wrap(text);
    const double w = std::ceil(t.width) + 2 * paddingX;
    const double h = std::ceil(t.height) + 2 * paddingY;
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
    painter.setPen(Qt::white);
    // Only the kept lines are drawn, each centred on its own: nothing is clipped mid-line.
    const WrappedText t = wrap(text);
    const QPointF textTopLeft(r.left() + paddingX, r.top() + paddingY);
    const double textWidth = r.width() - 2 * paddingX;
    for (int i = 0; i < t.lineCount; ++i) {
        const QTextLine line = t.layout->lineAt(i);
        if (line.naturalTextWidth() > maxTextWidth) {
            painter.setFont(bubbleFont());
            painter.drawText(
                QRectF(textTopLeft + QPointF(0, line.y()), QSizeF(textWidth, line.height())),
                Qt::AlignCenter, lineText(t, i));
            continue;
        }
        const double dx = (textWidth - line.naturalTextWidth()) / 2;
        line.draw(&painter, textTopLeft + QPointF(dx, 0));
    }
    painter.restore();
}

} // namespace fingora
